/*
 * Turns asset names into full paths by probing the disk, and loads whole files into memory. A
 * lookup tries the search folders in list order, then the root, and stops at the first regular
 * file; no result is stored, so a repeated lookup probes again. A miss is an empty string, which
 * readFile accepts and turns into an empty optional.
 */
#include "io/file_utils.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/log.h"

namespace qe {

namespace {

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An empty folder still works: "res" and "" give "res/", and adding "a.png" then gives "res/a.png"
// with no doubled slash.
std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace

FileUtils& FileUtils::instance() { return singleton<FileUtils>(); }

void FileUtils::setAssetRoot(const std::string& root) { root_ = root.empty() ? "." : root; }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { paths_ = paths; }

std::string FileUtils::findSilently(const std::string& name) const {
    if (name.empty()) return "";
    // An absolute name bypasses both the root and the search folders.
    if (name.front() == '/') return isRegularFile(name) ? name : "";
    for (const std::string& folder : paths_) {
        std::string path = join(join(root_, folder), name);
        if (isRegularFile(path)) return path;
    }
    std::string path = join(root_, name);
    return isRegularFile(path) ? path : "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string path = findSilently(name);
    if (path.empty()) logWarning("missing asset: " + name);
    return path;
}

std::optional<std::vector<std::uint8_t>> FileUtils::readFile(const std::string& fullPath) const {
    // An empty path is a lookup that already reported its miss.
    if (fullPath.empty()) return std::nullopt;
    std::FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) {
        logWarning("cannot read " + fullPath + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t n;
    // fread returns 0 at the end of the file and on an error alike, so ferror has to tell them
    // apart before fclose ends the stream.
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        logWarning("cannot read " + fullPath);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace qe
