#include "platform/common/game_runtime.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

#ifndef QUELLORA_DEFAULT_ASSET_DIR
#define QUELLORA_DEFAULT_ASSET_DIR "assets"
#endif

bool parseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x') return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = w, height = h;
    return true;
}

namespace {
bool isAssetTree(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p / "anniu", ec);
}

// The asset tree: the option when given; else the installed tree beside the
// executable (PREFIX/bin/quellora -> PREFIX/share/quellora), else a tree next
// to it or one folder up, else the build tree's. Empty when none is there.
std::string findAssets(const std::string& requested, std::string& searched) {
    if (!requested.empty()) return requested;
    std::vector<fs::path> candidates;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path bin = exe.parent_path();
        candidates = {bin.parent_path() / "share" / "quellora", bin / "assets",
                      bin.parent_path() / "assets"};
    }
    candidates.emplace_back(QUELLORA_DEFAULT_ASSET_DIR);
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
