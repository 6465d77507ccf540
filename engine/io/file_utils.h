// Finds asset files by bare name through an ordered list of search folders
// below the asset root.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/singleton.h"

namespace qe {

class FileUtils {
public:
    static FileUtils& instance();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    void setAssetRoot(const std::string& root);
    const std::string& assetRoot() const { return root_; }
    // Replaces the list; folders are relative to the asset root. The root
    // itself is searched after them.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& searchPaths() const { return paths_; }

    // Full path of the first match, or "" after one log line
    // "missing asset: NAME".
    std::string fullPathForFilename(const std::string& name) const;
    // Same lookup without the warning.
    std::string findSilently(const std::string& name) const;
    // The bytes of a plain file of at most `maxBytes` (what its format can
    // need); anything else (no such file, a folder, a pipe or device, a
    // larger file) gives nothing after one log line saying why. Never
    // blocks on opening and never reads more than the limit.
    std::optional<std::vector<std::uint8_t>> readFile(const std::string& fullPath,
                                                      std::size_t maxBytes) const;

private:
    friend FileUtils& singleton<FileUtils>();
    FileUtils() = default;
    std::string root_ = ".";
    std::vector<std::string> paths_;
};

}  // namespace qe
