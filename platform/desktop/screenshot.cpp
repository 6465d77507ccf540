#include "platform/desktop/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include "graphics/pixel_ops.h"

namespace fs = std::filesystem;

ScreenshotSaver::ScreenshotSaver(fs::path folder) : folder_(std::move(folder)) {}

ScreenshotSaver::~ScreenshotSaver() { wait(); }

// The list is swapped out under the lock and joined after it is released, so a save() from another
// thread is not held up while a picture is being written.
void ScreenshotSaver::wait() {
    std::vector<std::thread> running;
    {
        std::lock_guard lock(mutex_);
        running.swap(workers_);
    }
    for (auto& t : running) t.join();
}

namespace {

constexpr std::string_view kKey = "XDG_PICTURES_DIR=";

bool blank(char c) { return c == ' ' || c == '\t'; }

// The value after "XDG_PICTURES_DIR=", as the shell would read it but with
// no expansion beyond a leading $HOME: "double quoted" (a backslash keeps
// the next $ ` " \ literal), 'single quoted' (all literal) or a bare word,
// then only blanks or a comment. False, with `problem`, on anything the
// shell would run or expand, or that is not a whole value.
bool readValue(std::string_view v, const std::string& home, std::string& out,
               std::string& problem) {
    std::string text;
    bool underHome = false;  // the value starts with $HOME
    std::size_t i = 0;
    auto dollar = [&]() {
        if (i == 0 || (i == 1 && v[0] == '"')) {
            if (v.substr(i, 5) == "$HOME" &&
                (i + 5 == v.size() || v[i + 5] == '/' || v[i + 5] == '"')) {
                underHome = true;
                i += 5;
                return true;
            }
        }
        problem = "only a leading $HOME may be expanded";
        return false;
    };
    if (!v.empty() && v[0] == '\'') {
        std::size_t end = v.find('\'', 1);
        if (end == std::string_view::npos) {
            problem = "the quote is not closed";
            return false;
        }
        text = std::string(v.substr(1, end - 1));
        i = end + 1;
    } else if (!v.empty() && v[0] == '"') {
        i = 1;
        for (;;) {
            if (i >= v.size()) {
                problem = "the quote is not closed";
                return false;
            }
            const char c = v[i];
            if (c == '"') {
                ++i;
                break;
            }
            if (c == '`') {
                problem = "it would run a command";
                return false;
            }
            if (c == '$') {
                if (!dollar()) return false;
                continue;
            }
            if (c == '\\' && i + 1 < v.size() && std::strchr("$`\"\\", v[i + 1])) ++i;
            text += v[i++];
        }
    } else {
        for (; i < v.size() && !blank(v[i]); ++i) {
            const char c = v[i];
            if (c == '$') {
                if (!dollar()) return false;
                --i;
                continue;
            }
            if (std::strchr("\"'`\\;&|<>(){}*?[]~", c)) {
                problem = std::string("'") + c + "' outside quotes";
                return false;
            }
            text += c;
        }
    }
    // Only blanks may follow, or a comment after a blank.
    std::size_t rest = i;
    while (rest < v.size() && blank(v[rest])) ++rest;
    if (rest < v.size() && (rest == i || v[rest] != '#')) {
        problem = "something follows the value";
        return false;
    }
    if (underHome) {
        if (home.empty()) {
            problem = "it names $HOME, which is not set";
            return false;
        }
        text = home + text;
    }
    if (text.empty()) {
        problem = "the value is empty";
        return false;
    }
    if (text[0] != '/') {
        problem = "not an absolute path nor one under $HOME";
        return false;
    }
    out = std::move(text);
    return true;
}

}  // namespace

fs::path ScreenshotSaver::picturesFromUserDirs(std::string_view text, const std::string& home,
                                               std::vector<std::string>& problems) {
    fs::path found;
    if (text.find('\0') != std::string_view::npos) {
        problems.push_back("holds a NUL byte: not a text file");
        return found;
    }
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (!line.empty() && blank(line.front())) line.remove_prefix(1);
        if (line.substr(0, kKey.size()) != kKey) continue;
        std::string value, problem;
        // The last good line wins, as the last assignment does in the shell.
        if (readValue(line.substr(kKey.size()), home, value, problem))
            found = value;
        else
            problems.push_back("line " + std::to_string(number) + ": " + problem);
    }
    return found;
}

fs::path ScreenshotSaver::userDirsFile() {
    // A relative XDG_CONFIG_HOME is invalid and ignored.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return fs::path(config) / "user-dirs.dirs";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / "user-dirs.dirs";
    return {};
}

fs::path ScreenshotSaver::picturesFolder() {
    if (const char* dir = std::getenv("XDG_PICTURES_DIR"); dir && *dir) return dir;
    const char* homeEnv = std::getenv("HOME");
    const std::string home = homeEnv ? homeEnv : "";
    if (const fs::path file = userDirsFile(); !file.empty()) {
        std::error_code ec;
        const bool there = fs::exists(file, ec);
        const auto size = there ? fs::file_size(file, ec) : 0;
        std::ifstream in;
        if (there && !ec && size <= kUserDirsMaxBytes) in.open(file, std::ios::binary);
        if (!there) {
            // No file: the desktop names no folder of its own.
        } else if (ec || size > kUserDirsMaxBytes) {
            qe::logWarning("pictures folder: " + qe::shownPath(file.string()) + " ignored: " +
                           (ec ? ec.message()
                               : "larger than " + std::to_string(kUserDirsMaxBytes / 1024) +
                                     " KiB, no user-dirs file is"));
        } else if (!in) {
            qe::logWarning("pictures folder: cannot read " + qe::shownPath(file.string()));
        } else {
            std::string text(std::size_t(size), '\0');
            in.read(text.data(), std::streamsize(text.size()));
            text.resize(std::size_t(in.gcount()));
            std::vector<std::string> problems;
            fs::path named = picturesFromUserDirs(text, home, problems);
            for (const std::string& p : problems)
                qe::logWarning("pictures folder: " + qe::shownPath(file.string()) + ": " + p +
                               "; XDG_PICTURES_DIR there ignored");
            if (!named.empty()) return named;
        }
    }
    if (!home.empty()) return fs::path(home) / "Pictures";
    return {};
}

namespace {

// "quellora-YYYY-MM-DD-HHMMSS.png" in local time, "-N" before ".png" for n > 1.
fs::path numberedPath(const fs::path& folder, std::time_t when, int n) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "quellora-%Y-%m-%d-%H%M%S", &local);
    std::string name = stamp;
    if (n > 1) name += '-' + std::to_string(n);
    return folder / (name + ".png");
}

constexpr int kNamesPerSecond = 999;

}  // namespace

fs::path ScreenshotSaver::datedPath(const fs::path& folder, std::time_t when) {
    std::error_code ec;
    fs::path path = numberedPath(folder, when, 1);
    for (int n = 2; fs::exists(path, ec) && n <= kNamesPerSecond; ++n)
        path = numberedPath(folder, when, n);
    return path;
}

fs::path ScreenshotSaver::write(const fs::path& folder, std::time_t when,
                                const std::vector<std::uint32_t>& argb, int width, int height) {
    if (folder.empty()) {
        qe::logError(
            "screenshot not saved: no pictures folder (none in the environment or the user-dirs "
            "file, and HOME is not set)");
        return {};
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        qe::logError("screenshot not saved: cannot use the folder " +
                     qe::shownPath(folder.string()) + ": " +
                     (ec ? ec.message() : std::string("not a folder")));
        return {};
    }
    std::vector<std::uint8_t> rgba(argb.size() * 4);
    for (std::size_t i = 0; i < argb.size(); ++i) qe::px::fromARGBStraight(argb[i], &rgba[i * 4]);
    auto image = qe::Image::create(width, height, std::move(rgba), false);
    // A picture is either whole under its name or not there at all: it is
    // written as "NAME.part" and renamed. A name is this save's once it
    // holds the name's ".part", made with O_EXCL, and the name is still free
    // after that: pictures saved at once (a burst of F12, two games) never
    // share a name or a file, and a ".part" a crash left only skips its name.
    fs::path path, part;
    int fd = -1;
    for (int n = 1; n <= kNamesPerSecond && fd < 0; ++n) {
        path = numberedPath(folder, when, n);
        part = path;
        part += ".part";
        if (fs::exists(path, ec)) continue;
        fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            qe::logError("screenshot not saved: cannot write " + qe::shownPath(part.string()) +
                         ": " + std::strerror(errno));
            return {};
        }
        if (fd >= 0 && fs::exists(path, ec)) {  // named by another save meanwhile
            ::close(fd);
            fd = -1;
            fs::remove(part, ec);
        }
    }
    if (fd < 0) {
        qe::logError("screenshot not saved: " + std::to_string(kNamesPerSecond) +
                     " pictures of this second are in " + qe::shownPath(folder.string()) +
                     " already");
        return {};
    }
    ::close(fd);
    if (!image || !image->savePng(part.string(), true)) {
        qe::logError("screenshot not saved: cannot write " + qe::shownPath(path.string()) +
                     " (is the folder writable and not full?)");
        fs::remove(part, ec);
        return {};
    }
    fs::rename(part, path, ec);
    if (ec) {
        qe::logError("screenshot not saved: cannot name it " + qe::shownPath(path.string()) + ": " +
                     ec.message());
        fs::remove(part, ec);
        return {};
    }
    qe::log(qe::LogLevel::Info, "screenshot saved: " + qe::shownPath(path.string()));
    return path;
}

void ScreenshotSaver::save(const qe::Framebuffer& frame) {
    const int w = frame.width(), h = frame.height();
    std::vector<std::uint32_t> argb(frame.pixels(), frame.pixels() + std::size_t(w) * h);
    fs::path folder = folder_.empty() ? picturesFolder() : folder_;
    std::time_t now = std::time(nullptr);
    // The writer's log lines go where the caller's do; the saver joins its
    // writers before it goes, and lives inside the front end's context.
    qe::EngineContext* context = qe::EngineContext::currentOrNull();
    std::lock_guard lock(mutex_);
    workers_.emplace_back([folder = std::move(folder), now, argb = std::move(argb), w, h, context] {
        std::optional<qe::EngineContext::Use> use;
        if (context) use.emplace(*context);
        write(folder, now, argb, w, h);
    });
}
