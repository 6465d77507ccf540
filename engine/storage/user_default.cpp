#include "storage/user_default.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    std::FILE* f = std::fopen(path_.c_str(), "rb");
    if (!f) {
        // A first start has no file yet; anything else is worth a line.
        if (errno != ENOENT)
            logWarning("settings: cannot read " + path_ + ": " + std::strerror(errno));
        return;
    }
    std::string text;
    char chunk[4096];
    std::size_t n;
    // Never more than one byte past the limit: the path might name something
    // endless.
    while (text.size() <= kMaxFileSize && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        text.append(chunk, n);
    bool failed = std::ferror(f) != 0;
    int err = errno;
    std::fclose(f);
    if (failed) {
        logWarning("settings: cannot read " + path_ + ": " + std::strerror(err));
        return;
    }
    Parsed parsed = parse(text);
    values_ = std::move(parsed.values);
    if (parsed.tooLarge) {
        logWarningf("settings: %s is damaged: more than %zu bytes; starting from the defaults",
                    path_.c_str(), kMaxFileSize);
    } else if (parsed.badLines > 0) {
        logWarningf(
            "settings: %s is damaged: ignored %d bad line(s), the first at line %d; kept %zu "
            "value(s)",
            path_.c_str(), parsed.badLines, parsed.firstBad, values_.size());
    } else {
        return;
    }
    // Replace the damaged file by what was kept: the next start reads a
    // clean file instead of reporting the same damage again.
    save();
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
        logError("settings: refused the key \"" + key + "\"");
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
        logError("settings: cannot create " + dir.string() + ": " + ec.message());
        return false;
    }

    std::string text;
    for (const auto& [key, value] : values_) text += key + "=" + std::to_string(value) + "\n";

    // A leftover temporary file of an interrupted write is simply replaced:
    // only a complete file is ever renamed over the real one.
    const std::string tmp = path_ + ".tmp";
    auto fail = [&](const char* what) {
        int err = errno;
        logError("settings: cannot save " + path_ + " (" + what + "): " + std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open");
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
