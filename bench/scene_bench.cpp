// Full-redraw frames of the real title and street at 768 x 1024 with the
// real generated assets, on one thread and on four.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_state.h"
#include "platform/headless/headless_runner.h"
#include "scenes/street.h"

namespace {

std::unique_ptr<headless::Runner> startGame() {
    resetGameState();
    RuntimeOptions options;
    options.assetDir = QUELLORA_BENCH_ASSETS;
    options.dataDir = "/tmp/quellora-bench";
    auto runner = std::make_unique<headless::Runner>(options);
    if (!runner->start()) return nullptr;
    for (int i = 0; i < 600 && headless::runningSceneName() != "MainScene"; ++i) runner->frames(1);
    return runner;
}

// Arg: threads the frame is drawn on (4 wants 4 free cores).
void drawFrames(benchmark::State& state) {
    auto& director = qe::Director::instance();
    director.setDrawThreads(int(state.range(0)));
    for (auto _ : state) {
        director.invalidate();  // the whole frame, not just what changed
        director.drawScene();
        benchmark::ClobberMemory();
    }
    director.setDrawThreads(0);
}

void BM_TitleFrame(benchmark::State& state) {
    auto runner = startGame();
    if (!runner) return state.SkipWithError("no assets");
    runner->frames(90);  // curtain gone, particles running
    drawFrames(state);
}
BENCHMARK(BM_TitleFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StreetFrame(benchmark::State& state) {
    auto runner = startGame();
    if (!runner) return state.SkipWithError("no assets");
    qe::Director::instance().replaceScene(Street::scene().get());
    runner->frames(120);  // curtain gone, speech box up
    drawFrames(state);
}
BENCHMARK(BM_StreetFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole frame: actions, schedules and the draw.
void BM_StreetStep(benchmark::State& state) {
    auto runner = startGame();
    if (!runner) return state.SkipWithError("no assets");
    qe::Director::instance().replaceScene(Street::scene().get());
    runner->frames(120);
    for (auto _ : state) runner->frames(1);
}
BENCHMARK(BM_StreetStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
