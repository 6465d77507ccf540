// The dress-up and show stages at 768 x 1024 with the real generated assets,
// on one core: building each stage (the girl, her face and its snapshot), an
// idle dress-up frame with the list open, item choices (a hairstyle with its
// frame; a dress with half a second of sparkles), and an idle show frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game_bench.h"
#include "stages/dress_up/dress_up.h"
#include "stages/show/king.h"

namespace {

// Making the stage's layer: every sprite of the girl, the face and the
// snapshot drawn once (textures already cached after the first round).
template <class T>
void BM_BuildStage(benchmark::State& state) {
    auto runner = gamebench::startAtTitle();
    if (!runner) return state.SkipWithError("no game");
    for (auto _ : state) benchmark::DoNotOptimize(T::create());
}
BENCHMARK_TEMPLATE(BM_BuildStage, DressUp)->Name("BM_BuildDressUp")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_BuildStage, King)->Name("BM_BuildShow")->Unit(benchmark::kMillisecond);

void BM_DressUpIdleWithList(benchmark::State& state) {
    auto runner = gamebench::startAtTitle();
    if (!runner) return state.SkipWithError("no game");
    qe::Director::instance().replaceScene(DressUp::scene().get());
    runner->frames(1);
    headless::runningLayer<DressUp>()->touchOnHlistByIndex(6);
    runner->frames(70);
    for (auto _ : state) runner->frames(1);
}
BENCHMARK(BM_DressUpIdleWithList)->Unit(benchmark::kMillisecond);

// Alternating two hairstyles: each iteration writes the index, refreshes
// her and draws one frame.
void BM_DressUpChooseHair(benchmark::State& state) {
    auto runner = gamebench::startAtTitle();
    if (!runner) return state.SkipWithError("no game");
    qe::Director::instance().replaceScene(DressUp::scene().get());
    runner->frames(1);
    DressUp* d = headless::runningLayer<DressUp>();
    d->touchOnHlistByIndex(0);
    runner->frames(70);
    int item = 0;
    for (auto _ : state) {
        d->touchOnListByIndex(item ^= 1);
        runner->frames(1);
    }
}
BENCHMARK(BM_DressUpChooseHair)->Unit(benchmark::kMillisecond);

// A dress chosen and the next half second of play, its sparkles included
// (30 frames per iteration).
void BM_DressUpDressAndSparkles(benchmark::State& state) {
    auto runner = gamebench::startAtTitle();
    if (!runner) return state.SkipWithError("no game");
    qe::Director::instance().replaceScene(DressUp::scene().get());
    runner->frames(1);
    DressUp* d = headless::runningLayer<DressUp>();
    d->touchOnHlistByIndex(6);
    runner->frames(70);
    int item = 0;
    for (auto _ : state) {
        d->touchOnListByIndex(item ^= 1);
        runner->frames(30);
    }
}
BENCHMARK(BM_DressUpDressAndSparkles)->Unit(benchmark::kMillisecond);

void BM_ShowIdle(benchmark::State& state) {
    auto runner = gamebench::startAtTitle();
    if (!runner) return state.SkipWithError("no game");
    qe::Director::instance().replaceScene(King::scene().get());
    runner->frames(70);
    for (auto _ : state) runner->frames(1);
}
BENCHMARK(BM_ShowIdle)->Unit(benchmark::kMillisecond);

}  // namespace
