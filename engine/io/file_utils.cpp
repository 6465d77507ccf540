/*
 * Finds asset files by name and reads whole files into memory under a size limit. A lookup tries
 * each search path under the asset root in order, then the root itself, and gives an empty string
 * for a miss. readFile() takes that result directly and returns nullopt for an empty path or any
 * failure, so callers can chain the two without a check between.
 */
#include "io/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/log.h"

namespace qe {

namespace {

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Adds a slash only where one is needed: "a" and "a/" joined with "b" both give "a/b", and an
// empty folder leaves the name as it is.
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
    // An absolute name bypasses the root and the search paths.
    if (name.front() == '/') return isRegularFile(name) ? name : "";
    // The first match wins, so an earlier folder hides a file of the same name in later ones.
    for (const std::string& folder : paths_) {
        std::string path = join(join(root_, folder), name);
        if (isRegularFile(path)) return path;
    }
    std::string path = join(root_, name);
    return isRegularFile(path) ? path : "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string path = findSilently(name);
    if (path.empty()) logWarning("missing asset: " + shownPath(name));
    return path;
}

std::optional<std::vector<std::uint8_t>> FileUtils::readFile(const std::string& fullPath,
                                                             std::size_t maxBytes) const {
    // An empty path is a lookup that already reported its miss.
    if (fullPath.empty()) return std::nullopt;
    auto fail = [&](const std::string& why) {
        logWarning("cannot read " + shownPath(fullPath) + ": " + why);
        return std::nullopt;
    };
    // O_NONBLOCK: opening a pipe nobody writes to would wait for ever.
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    // Checks the opened descriptor rather than the path, so the file tested is the one read even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a plain file");
    }
    auto tooLarge = [&](std::uintmax_t bytes) {
        ::close(fd);
        return fail("larger than the " + std::to_string(maxBytes) +
                    " bytes such a file can need (" + std::to_string(bytes) + " bytes)");
    };
    if (std::uintmax_t(st.st_size) > maxBytes) return tooLarge(std::uintmax_t(st.st_size));
    // The size may change while reading: one byte past the limit is enough
    // to know it is too large.
    std::vector<std::uint8_t> bytes(std::min<std::size_t>(std::size_t(st.st_size), maxBytes) + 1);
    std::size_t got = 0;
    for (;;) {
        // With a limit of 100, a 100-byte file gets 101 bytes of room and ends on a read of 0; a
        // 101st byte fills the buffer and is refused here.
        if (got == bytes.size()) {
            if (got > maxBytes) return tooLarge(got);
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, since close() may change errno.
            const int err = errno;
            ::close(fd);
            return fail(std::strerror(err));
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

}  // namespace qe
