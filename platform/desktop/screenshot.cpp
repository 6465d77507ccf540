/*
 * Turns a rendered frame into a PNG file without holding up the caller. save() copies the pixels,
 * picks the folder and takes the time on the calling thread, then starts a worker that runs
 * write(), which converts, encodes and renames. The workers get their own copies of everything and
 * touch no member; the mutex guards only the list of threads, which wait() and the destructor
 * join.
 */
#include "platform/desktop/screenshot.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

fs::path ScreenshotSaver::picturesFolder() {
    if (const char* dir = std::getenv("XDG_PICTURES_DIR"); dir && *dir) return dir;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / "Pictures";
    return {};
}

fs::path ScreenshotSaver::datedPath(const fs::path& folder, std::time_t when) {
    std::tm local{};
    // The _r form fills our own struct; plain localtime shares one buffer between threads, and
    // this runs on workers.
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "quellora-%Y-%m-%d-%H%M%S", &local);
    std::error_code ec;
    fs::path path = folder / (std::string(stamp) + ".png");
    // A second picture in the same second gets "-2", the next "-3"; the bound on n keeps the
    // search finite.
    for (int n = 2; fs::exists(path, ec) && n < 1000; ++n)
        path = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    return path;
}

fs::path ScreenshotSaver::write(const fs::path& folder, std::time_t when,
                                const std::vector<std::uint32_t>& argb, int width, int height) {
    if (folder.empty()) {
        qe::logError(
            "screenshot not saved: no pictures folder (neither XDG_PICTURES_DIR nor HOME is set)");
        return {};
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // is_directory resets ec, so a path that exists but is something else arrives here without an
    // error, hence the fixed text in the message.
    if (ec || !fs::is_directory(folder, ec)) {
        qe::logError("screenshot not saved: cannot use the folder " + folder.string() + ": " +
                     (ec ? ec.message() : std::string("not a folder")));
        return {};
    }
    std::vector<std::uint8_t> rgba(argb.size() * 4);
    for (std::size_t i = 0; i < argb.size(); ++i) qe::px::fromARGBStraight(argb[i], &rgba[i * 4]);
    auto image = qe::Image::create(width, height, std::move(rgba), false);
    const fs::path path = datedPath(folder, when);
    // A picture is either whole under its name or not there at all.
    fs::path part = path;
    // The temporary file sits in the same folder, so the rename stays within one file system and
    // needs no copying.
    part += ".part";
    if (!image || !image->savePng(part.string(), true)) {
        qe::logError("screenshot not saved: cannot write " + path.string() +
                     " (is the folder writable and not full?)");
        fs::remove(part, ec);
        return {};
    }
    fs::rename(part, path, ec);
    if (ec) {
        qe::logError("screenshot not saved: cannot name it " + path.string() + ": " + ec.message());
        fs::remove(part, ec);
        return {};
    }
    qe::log(qe::LogLevel::Info, "screenshot saved: " + path.string());
    return path;
}

void ScreenshotSaver::save(const qe::Framebuffer& frame) {
    const int w = frame.width(), h = frame.height();
    std::vector<std::uint32_t> argb(frame.pixels(), frame.pixels() + std::size_t(w) * h);
    fs::path folder = folder_.empty() ? picturesFolder() : folder_;
    std::time_t now = std::time(nullptr);
    std::lock_guard lock(mutex_);
    workers_.emplace_back([folder = std::move(folder), now, argb = std::move(argb), w, h] {
        write(folder, now, argb, w, h);
    });
}
