// Persistent key/value store of integers: one small text file of
// "key=value" lines, replaced atomically on every write (temporary file in
// the same folder, flush, fsync, rename) so a crash never leaves it half
// written. A damaged file costs one log line; its good lines are kept and
// the file is rewritten with them, so the damage is reported once.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "base/singleton.h"

namespace qe {

class UserDefault {
public:
    static UserDefault& instance();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;
    // Default: $XDG_CONFIG_HOME/quellora/settings.txt (or ~/.config/...).
    // Switching the file drops the values read from the previous one.
    void setFilePath(const std::string& path);
    // The default path as the environment gives it now.
    static std::string defaultFilePath();
    const std::string& filePath() const { return path_; }
    // Runs after every successful save with the text written, for a front
    // end that keeps the settings somewhere else too (the browser's storage).
    void setSavedHandler(std::function<void(const std::string& text)> handler) {
        saved_ = std::move(handler);
    }

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    // Returns false (and logs) when the file could not be written; the
    // value is kept in memory either way. Keys are non-empty and hold no
    // '=', blank or control character (such a key is refused, with a log line).
    bool setIntegerForKey(const std::string& key, int value);

    // What a settings text holds: its good values and how many lines were
    // bad (a key with blanks or control characters, a value that is not a
    // decimal int). A text over kMaxFileSize is bad as a whole.
    struct Parsed {
        std::map<std::string, int> values;
        int badLines = 0, firstBad = 0;
        bool tooLarge = false;
    };
    static constexpr std::size_t kMaxFileSize = 64 * 1024;
    static Parsed parse(const std::string& text);

private:
    friend UserDefault& singleton<UserDefault>();
    UserDefault();
    void load();
    bool save() const;
    std::string path_;
    std::map<std::string, int> values_;
    bool loaded_ = false;
    std::function<void(const std::string&)> saved_;
};

}  // namespace qe
