// What the whole-game benchmarks share: the game started on the generated
// assets and run to the title, drawing on one core, and the timing of single
// calls for medians measured side by side in one loop.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/game_state.h"
#include "platform/headless/headless_runner.h"

namespace gamebench {

// Null when the game does not start (no assets). Frames are drawn on one
// thread, not in bands over the machine's cores.
inline std::unique_ptr<headless::Runner> startAtTitle(int width = 768, int height = 1024) {
    resetGameState();
    RuntimeOptions options;
    options.width = width;
    options.height = height;
    options.assetDir = QUELLORA_BENCH_ASSETS;
    options.dataDir = "/tmp/quellora-bench";
    auto runner = std::make_unique<headless::Runner>(options);
    if (!runner->start()) return nullptr;
    qe::Director::instance().setDrawThreads(1);
    for (int i = 0; i < 600 && headless::runningSceneName() != "MainScene"; ++i) runner->frames(1);
    return runner;
}

inline double millisecondsOf(const std::function<void()>& fn) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace gamebench
