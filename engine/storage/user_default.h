// Persistent key/value store of integers: one small text file, replaced
// atomically on every write (temporary file, flush, rename) so a crash
// never leaves it half written.
#pragma once

#include <map>
#include <string>

namespace qe {

class UserDefault {
public:
    static UserDefault& instance();
    // Default: $XDG_CONFIG_HOME/quellora/settings.txt (or ~/.config/...).
    void setFilePath(const std::string& path);
    const std::string& filePath() const { return path_; }

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    // Returns false (and logs) when the file could not be written; the
    // value is kept in memory either way.
    bool setIntegerForKey(const std::string& key, int value);

private:
    UserDefault();
    void load();
    bool save() const;
    std::string path_;
    std::map<std::string, int> values_;
    bool loaded_ = false;
};

}  // namespace qe
