// F12 in the desktop game: the current frame saved as a PNG in the user's
// pictures folder under a dated name. The engine thread only copies the
// frame's pixels; converting, encoding and writing happen on a worker, and
// the outcome is one log line: the file's path, or why nothing was saved
// (no folder, an unwritable or full one). The game goes on either way.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine.h"

class ScreenshotSaver {
public:
    // Pictures go to `folder`, or, when empty, to picturesFolder() at the
    // time of each save.
    explicit ScreenshotSaver(std::filesystem::path folder = {});
    // Waits for the saves still running.
    ~ScreenshotSaver();
    ScreenshotSaver(const ScreenshotSaver&) = delete;
    ScreenshotSaver& operator=(const ScreenshotSaver&) = delete;

    // Copies the frame now and saves it on a worker.
    void save(const qe::Framebuffer& frame);
    // Waits for every save started so far.
    void wait();

    // $XDG_PICTURES_DIR when set and not empty, else $HOME/Pictures; empty
    // when neither is known.
    static std::filesystem::path picturesFolder();
    // "quellora-YYYY-MM-DD-HHMMSS.png" in local time, with "-2", "-3", ...
    // before ".png" when the name is taken in `folder`.
    static std::filesystem::path datedPath(const std::filesystem::path& folder, std::time_t when);
    // The whole save, on the calling thread: straight RGBA from
    // premultiplied ARGB words, written under a temporary name and renamed.
    // Returns the path written, or empty (after a log line) on failure.
    static std::filesystem::path write(const std::filesystem::path& folder, std::time_t when,
                                       const std::vector<std::uint32_t>& argb, int width,
                                       int height);

private:
    std::filesystem::path folder_;
    std::mutex mutex_;
    std::vector<std::thread> workers_;
};
