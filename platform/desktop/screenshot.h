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
#include <string_view>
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

    // $XDG_PICTURES_DIR when set and not empty; else the folder the
    // desktop's user-dirs file names (userDirsFile()); else $HOME/Pictures;
    // empty when none is known. A user-dirs file that cannot be used gets a
    // log line and is passed over.
    static std::filesystem::path picturesFolder();
    // $XDG_CONFIG_HOME/user-dirs.dirs (an absolute XDG_CONFIG_HOME), else
    // $HOME/.config/user-dirs.dirs; empty without HOME.
    static std::filesystem::path userDirsFile();
    // A user-dirs file larger than this is not read (they hold a few lines).
    static constexpr std::uintmax_t kUserDirsMaxBytes = 64 * 1024;
    // The folder a user-dirs file's text names in its last usable line
    // `XDG_PICTURES_DIR="$HOME/Bilder"` (or an absolute path; '#' starts a
    // comment), with a leading $HOME replaced by `home`; nothing is run and
    // nothing else expanded. Empty when no line names one; each line that
    // tries but cannot adds a reason ("line 3: ...") to `problems`.
    static std::filesystem::path picturesFromUserDirs(std::string_view text,
                                                      const std::string& home,
                                                      std::vector<std::string>& problems);
    // "quellora-YYYY-MM-DD-HHMMSS.png" in local time, with "-2", "-3", ...
    // before ".png" when the name is taken in `folder` (a first guess: a
    // save reserves its name itself).
    static std::filesystem::path datedPath(const std::filesystem::path& folder, std::time_t when);
    // The whole save, on the calling thread: straight RGBA from
    // premultiplied ARGB words, written under a temporary name it reserves
    // (so saves at once each get a name of their own) and renamed.
    // Returns the path written, or empty (after a log line) on failure.
    static std::filesystem::path write(const std::filesystem::path& folder, std::time_t when,
                                       const std::vector<std::uint32_t>& argb, int width,
                                       int height);

private:
    std::filesystem::path folder_;
    std::mutex mutex_;
    std::vector<std::thread> workers_;
};
