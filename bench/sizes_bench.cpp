// Every scene's full redraw at the four window sizes the game is played at
// (a small phone, the art's own 768 x 1024, a tall phone, a large tablet),
// on one thread with the real generated assets, settled for 150 frames
// first (curtains, slide-ins). Counters: the median draw in milliseconds
// (this thread's CPU time) and its cost per pixel in nanoseconds, which
// compares with 768 x 1024's to show what drawing at another scale costs.
#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <vector>

#include "bench/game_bench.h"
#include "scenes/street.h"
#include "stages/dress_up/dress_up.h"
#include "stages/face_spa/face_make.h"
#include "stages/makeup/make_up.h"
#include "stages/mask_workshop/mian_mo_make.h"
#include "stages/show/king.h"

namespace {

double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// `scene`: null for the title.
void fullRedraw(benchmark::State& state, std::function<qe::RefPtr<qe::Scene>()> scene) {
    const int width = int(state.range(0)), height = int(state.range(1));
    auto runner = gamebench::startAtTitle(width, height);
    if (!runner) return state.SkipWithError("no assets");
    auto& director = qe::Director::instance();
    if (scene) director.replaceScene(scene().get());
    runner->frames(150);
    director.setDrawThreads(1);
    std::vector<double> ms;
    for (auto _ : state) {
        director.invalidate();  // the whole frame
        const double t0 = threadMs();
        director.drawScene();
        ms.push_back(threadMs() - t0);
        benchmark::ClobberMemory();
    }
    director.setDrawThreads(0);
    const double m = gamebench::median(ms);
    state.counters["draw_ms"] = m;
    state.counters["ns_per_px"] = m * 1e6 / (double(width) * height);
}

template <class T>
std::function<qe::RefPtr<qe::Scene>()> stage() {
    return [] { return T::scene(); };
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({480, 800})->Args({768, 1024})->Args({1080, 1920})->Args({2048, 2732});
    b->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond)->Iterations(40);
}

BENCHMARK_CAPTURE(fullRedraw, title, nullptr)->Name("BM_FullRedraw/title")->Apply(sizes);
BENCHMARK_CAPTURE(fullRedraw, street, [] { return Street::scene(); })
    ->Name("BM_FullRedraw/street")
    ->Apply(sizes);
BENCHMARK_CAPTURE(fullRedraw, workshop, stage<MianMoMake>())
    ->Name("BM_FullRedraw/workshop")
    ->Apply(sizes);
BENCHMARK_CAPTURE(fullRedraw, spa, stage<FaceMake>())->Name("BM_FullRedraw/spa")->Apply(sizes);
BENCHMARK_CAPTURE(fullRedraw, makeup, stage<MakeUp>())->Name("BM_FullRedraw/makeup")->Apply(sizes);
BENCHMARK_CAPTURE(fullRedraw, dress_up, stage<DressUp>())
    ->Name("BM_FullRedraw/dress_up")
    ->Apply(sizes);
BENCHMARK_CAPTURE(fullRedraw, show, stage<King>())->Name("BM_FullRedraw/show")->Apply(sizes);

}  // namespace
