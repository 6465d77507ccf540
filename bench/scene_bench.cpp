// Full-redraw frames of the real title and street at 768 x 1024 with the
// real generated assets, on one thread and on four.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/game_bench.h"
#include "scenes/street.h"

namespace {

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
    auto runner = gamebench::startAtTitle();
    if (!runner) return state.SkipWithError("no assets");
    runner->frames(90);  // curtain gone, particles running
    drawFrames(state);
}
BENCHMARK(BM_TitleFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StreetFrame(benchmark::State& state) {
    auto runner = gamebench::startAtTitle();
    if (!runner) return state.SkipWithError("no assets");
    qe::Director::instance().replaceScene(Street::scene().get());
    runner->frames(120);  // curtain gone, speech box up
    drawFrames(state);
}
BENCHMARK(BM_StreetFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The street drawn whole on one thread and on four in turns of ten frames,
// so that both see the same machine: the medians of each and their ratio
// (four_over_one). The first frame of a four-thread turn finds the other
// threads asleep, as an idle game leaves them; it is kept apart
// (cold_four_ms), and the rest measure the drawing. Wants 4 free cores.
void BM_StreetFrameOneVsFour(benchmark::State& state) {
    auto runner = gamebench::startAtTitle();
    if (!runner) return state.SkipWithError("no assets");
    qe::Director::instance().replaceScene(Street::scene().get());
    runner->frames(120);
    auto& director = qe::Director::instance();
    auto timed = [&](int threads) {
        director.setDrawThreads(threads);
        director.invalidate();  // the whole frame
        const auto t0 = std::chrono::steady_clock::now();
        director.drawScene();
        benchmark::ClobberMemory();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
            .count();
    };
    constexpr int kTurn = 10;
    std::vector<double> one, four, cold;
    for (auto _ : state) {
        for (int i = 0; i < kTurn; ++i) one.push_back(timed(1));
        for (int i = 0; i < kTurn; ++i) (i == 0 ? cold : four).push_back(timed(4));
    }
    director.setDrawThreads(0);
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double m1 = median(one), m4 = median(four);
    state.counters["one_ms"] = m1;
    state.counters["four_ms"] = m4;
    state.counters["four_over_one"] = m4 / m1;
    state.counters["cold_four_ms"] = median(cold);
}
BENCHMARK(BM_StreetFrameOneVsFour)->Unit(benchmark::kMillisecond)->Iterations(200);

// A whole frame: actions, schedules and the draw.
void BM_StreetStep(benchmark::State& state) {
    auto runner = gamebench::startAtTitle();
    if (!runner) return state.SkipWithError("no assets");
    qe::Director::instance().setDrawThreads(0);  // as the game draws: every usable core
    qe::Director::instance().replaceScene(Street::scene().get());
    runner->frames(120);
    for (auto _ : state) runner->frames(1);
}
BENCHMARK(BM_StreetStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
