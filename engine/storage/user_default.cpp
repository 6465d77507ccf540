#include "storage/user_default.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/log.h"

namespace qe {

namespace {

// We only ever write plain keys: a blank or control character in one (" VoiceState ")
// means the file was edited or damaged, and it is reported as such rather than
// kept under a name nothing asks for.
bool validKey(const std::string& key) {
    if (key.empty()) return false;
    for (unsigned char c : key)
        if (c == '=' || c <= ' ' || c == 0x7f) return false;
    return true;
}

std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool parseInt(const std::string& text, int& out) {
    std::string t = trim(text);
    if (t.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(t.c_str(), &end, 10);
    if (errno != 0 || end != t.c_str() + t.size() || v < INT_MIN || v > INT_MAX) return false;
    out = int(v);
    return true;
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

}  // namespace

UserDefault& UserDefault::instance() { return singleton<UserDefault>(); }

UserDefault::UserDefault() : path_(defaultFilePath()) {}

std::string UserDefault::defaultFilePath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Relative values are to be ignored, as the base directory rules say.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/quellora/settings.txt";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.config/quellora/settings.txt";
    return "quellora-settings.txt";
}

void UserDefault::setFilePath(const std::string& path) {
    path_ = path;
    values_.clear();
    loaded_ = false;
}

void UserDefault::load() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    removeLeftovers();
    // Opened without blocking and read only when it is a plain file: the
    // path may name a pipe nobody writes to, or a device.
    int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A first start has no file yet; anything else is worth a line.
        if (errno != ENOENT)
            logWarning("settings: cannot read " + shownPath(path_) + ": " + std::strerror(errno));
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        logWarning("settings: " + shownPath(path_) +
                   " is not a plain file; starting from the defaults");
        return;
    }
    std::string text;
    char chunk[4096];
    ssize_t n = 0;
    // Never more than one chunk past the limit.
    while (text.size() <= kMaxFileSize && (n = ::read(fd, chunk, sizeof chunk)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(chunk, std::size_t(n));
    }
    int err = errno;
    ::close(fd);
    if (n < 0) {
        logWarning("settings: cannot read " + shownPath(path_) + ": " + std::strerror(err));
        return;
    }
    Parsed parsed = parse(text);
    values_ = std::move(parsed.values);
    if (text.empty()) {
        // Never written so (a file with nothing to keep is removed).
        logWarningf("settings: %s is empty; starting from the defaults", shownPath(path_).c_str());
    } else if (parsed.tooLarge) {
        logWarningf("settings: %s is damaged: more than %zu bytes; starting from the defaults",
                    shownPath(path_).c_str(), kMaxFileSize);
    } else if (parsed.badLines > 0) {
        logWarningf(
            "settings: %s is damaged: ignored %d bad line(s), the first at line %d; kept %zu "
            "value(s)",
            shownPath(path_).c_str(), parsed.badLines, parsed.firstBad, values_.size());
    } else {
        return;
    }
    // Replace the damaged file by what was kept: the next start reads a
    // clean file instead of reporting the same damage again.
    save();
}

void UserDefault::removeLeftovers() const {
    // "settings.txt.XXXXXX" of a write that was killed: an hour old, it is
    // no other game's write in progress.
    namespace fs = std::filesystem;
    const fs::path file(path_);
    const std::string prefix = file.filename().string() + ".";
    std::error_code ec;
    const auto before = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
            it->is_regular_file(ec) && it->last_write_time(ec) < before)
            fs::remove(it->path(), ec);
    }
}

UserDefault::Parsed UserDefault::parse(const std::string& text) {
    Parsed out;
    if (text.size() > kMaxFileSize) {
        out.tooLarge = true;
        return out;
    }
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        std::string line =
            text.substr(pos, eol == std::string::npos ? std::string::npos : eol - pos);
        pos = eol == std::string::npos ? text.size() : eol + 1;
        ++lineNo;
        if (trim(line).empty()) continue;
        std::size_t eq = line.find('=');
        int value = 0;
        std::string key = eq == std::string::npos ? std::string() : line.substr(0, eq);
        if (eq == std::string::npos || !validKey(key) || !parseInt(line.substr(eq + 1), value)) {
            if (out.badLines++ == 0) out.firstBad = lineNo;
            continue;
        }
        out.values[key] = value;
    }
    return out;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    load();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool UserDefault::setIntegerForKey(const std::string& key, int value) {
    if (!validKey(key)) {
        logError("settings: refused the key \"" + shownPath(key) + "\"");
        return false;
    }
    load();
    values_[key] = value;
    return save();
}

bool UserDefault::save() const {
    namespace fs = std::filesystem;
    fs::path file(path_);
    fs::path dir = file.parent_path();
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);
    if (ec) {
        logError("settings: cannot create " + shownPath(dir.string()) + ": " + ec.message());
        return false;
    }

    // Nothing to keep: no file, which reads as no values without a line.
    if (values_.empty()) {
        if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
            logError("settings: cannot remove " + shownPath(path_) + ": " + std::strerror(errno));
            return false;
        }
        return true;
    }
    std::string text;
    for (const auto& [key, value] : values_) text += key + "=" + std::to_string(value) + "\n";

    // A temporary file of its own for every write, in the same folder: two
    // games on one settings folder never write into each other's file, and
    // only a complete file is ever renamed over the real one (the last
    // rename wins). A leftover of an interrupted write is never read.
    std::string tmp = path_ + ".XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    auto fail = [&](const char* what) {
        int err = errno;
        logError("settings: cannot save " + shownPath(path_) + " (" + what +
                 "): " + std::strerror(err));
        if (fd >= 0) ::unlink(tmp.c_str());
        return false;
    };
    if (fd < 0) return fail("open");
    // mkostemp makes the file private; a settings file is readable as before.
    ::fchmod(fd, 0644);
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        errno = err;
        return fail("write");
    }
    if (::close(fd) != 0) return fail("close");
    if (::rename(tmp.c_str(), path_.c_str()) != 0) return fail("rename");
    // Make the rename itself durable.
    int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    if (saved_) saved_(text);
    return true;
}

}  // namespace qe
