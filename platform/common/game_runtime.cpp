#include "platform/common/game_runtime.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/asset_folders.h"

namespace fs = std::filesystem;

#ifndef QUELLORA_DEFAULT_ASSET_DIR
#define QUELLORA_DEFAULT_ASSET_DIR "assets"
#endif

namespace {
// One to five decimal digits, nothing else (no sign, no blank).
bool side(const std::string& text, int& out) {
    if (text.empty() || text.size() > 5) return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return out >= 1 && out <= kMaxSide;
}
}  // namespace

bool parseSize(const std::string& text, int& width, int& height) {
    std::size_t x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !side(text.substr(0, x), w) || !side(text.substr(x + 1), h))
        return false;
    width = w, height = h;
    return true;
}

std::string checkOptions(const RuntimeOptions& options) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!options.assetDir.empty()) {
        const fs::path dir(options.assetDir);
        if (!fs::is_directory(dir, ec))
            return "--assets '" + options.assetDir + "' is not a folder";
        bool any = false;
        for (const char* folder : kAssetFolders) any = any || fs::is_directory(dir / folder, ec);
        if (!any)
            return "--assets '" + options.assetDir +
                   "' holds no asset tree (none of its folders, such as anniu/)";
    }
    if (!options.dataDir.empty()) {
        const fs::path dir(options.dataDir);
        if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
            return "--data '" + options.dataDir + "' is not a folder";
        fs::create_directories(dir, ec);
        if (ec) return "--data '" + options.dataDir + "' cannot be created: " + ec.message();
        // Settings are written there: prove it with a scratch file.
        std::string probe = (dir / ".quellora-probe-XXXXXX").string();
        int fd = ::mkstemp(probe.data());
        if (fd < 0)
            return "--data '" + options.dataDir + "' is not writable: " + std::strerror(errno);
        ::close(fd);
        ::unlink(probe.c_str());
    }
    return {};
}

namespace {
bool isAssetTree(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p / "anniu", ec);
}

// True when `p` lies inside the folder `dir` (both made absolute first).
bool isInside(const fs::path& p, const fs::path& dir) {
    std::error_code ec;
    fs::path a = fs::weakly_canonical(p, ec), d = fs::weakly_canonical(dir, ec);
    return !ec && std::mismatch(d.begin(), d.end(), a.begin(), a.end()).first == d.end();
}

// The asset tree: the option when given; else the installed tree beside the
// executable, in a plain install (PREFIX/bin/quellora -> PREFIX/share/quellora)
// or in Debian's layout for games (/usr/games/quellora ->
// /usr/share/games/quellora), else a tree next to it or one folder up, else,
// for an executable still in the build tree it was built in, that build's
// tree. An installed or packaged game never reads the builder's folders.
// Empty when none is there.
std::string findAssets(const std::string& requested, std::string& searched) {
    if (!requested.empty()) return requested;
    std::vector<fs::path> candidates;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path bin = exe.parent_path();
        const fs::path prefix = bin.parent_path();
        candidates = {prefix / "share" / "quellora", prefix / "share" / "games" / "quellora",
                      bin / "assets", prefix / "assets"};
        if (isInside(exe, QUELLORA_BUILD_DIR)) candidates.emplace_back(QUELLORA_DEFAULT_ASSET_DIR);
    }
    for (const fs::path& p : candidates) {
        if (isAssetTree(p)) return p.string();
        searched += (searched.empty() ? "" : ", ") + p.string();
    }
    return {};
}
}  // namespace

GameRuntime::GameRuntime(const RuntimeOptions& options, std::unique_ptr<qe::AudioBackend> audio)
    : options_(options), assetDir_(findAssets(options.assetDir, searched_)) {
    qe::AudioEngine::instance().setBackend(std::move(audio));
}

GameRuntime::~GameRuntime() { qe::Director::instance().reset(); }

bool GameRuntime::start() {
    std::error_code ec;
    if (assetDir_.empty()) {
        std::fprintf(stderr, "quellora: no asset tree found (looked in %s); pass --assets DIR\n",
                     searched_.c_str());
        return false;
    }
    if (!fs::is_directory(assetDir_, ec)) {
        std::fprintf(stderr,
                     "quellora: asset folder '%s' not found (build the 'assets' target or pass "
                     "--assets DIR)\n",
                     assetDir_.c_str());
        return false;
    }
    qe::FileUtils::instance().setAssetRoot(assetDir_);
    if (!options_.dataDir.empty()) {
        fs::create_directories(options_.dataDir, ec);
        qe::UserDefault::instance().setFilePath(
            (fs::path(options_.dataDir) / "settings.txt").string());
    }
    auto& director = qe::Director::instance();
    // First surface creation: the view gets the window size, then the
    // application launches.
    if (!director.hasView()) director.setFrameSize(options_.width, options_.height);
    return app_.run() == 0;
}

void GameRuntime::step(float dt) { qe::Director::instance().frame(dt); }
void GameRuntime::enterBackground() { app_.applicationDidEnterBackground(); }
void GameRuntime::enterForeground() { app_.applicationWillEnterForeground(); }
