// The makeup stage at 768 x 1024 on one core with the real assets: an idle
// frame against a painting frame (one dab, the lip canvas upload, the
// composite redraw and the whole frame's draw), measured side by side in one
// run, and the two painting steps on their own.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/game_bench.h"
#include "stages/makeup/make_up.h"

namespace {

std::unique_ptr<headless::Runner> startMakeUp() {
    auto runner = gamebench::startAtTitle();
    if (!runner) return nullptr;
    qe::Director::instance().replaceScene(MakeUp::scene().get());
    runner->frames(90);  // table slid in, curtain gone
    return runner;
}

// Picks lipstick 1 (page 6) and pulls it off the table onto the lips, finger
// kept down: from here every move is one dab on the lip canvas.
bool holdLipstickOverTheLips(headless::Runner& runner) {
    MakeUp* m = headless::runningLayer<MakeUp>();
    if (!m) return false;
    for (int k = 0; k < 5; ++k) {
        runner.drag(600, 60, 300, 60, 0.1f);
        runner.frames(8);
    }
    if (m->m_nPage != 6) return false;
    const qe::Vec2 p = m->m_pItems[24]->getPosition();
    runner.touchDown(p.x, p.y);
    for (int k = 1; k <= 8; ++k) runner.touchMove(p.x, p.y + 12.f * k);
    runner.touchMove(430, 408);
    return m->m_bDragging && m->m_nCurTool == 24;
}

using gamebench::median;
using gamebench::millisecondsOf;

// Idle: the sponge bobs, nothing is painted; the frame is drawn.
void BM_MakeUpIdleFrame(benchmark::State& state) {
    auto runner = startMakeUp();
    if (!runner || !headless::runningLayer<MakeUp>()) return state.SkipWithError("no assets");
    for (auto _ : state) runner->frames(1);
}
BENCHMARK(BM_MakeUpIdleFrame)->Unit(benchmark::kMillisecond);

// Painting: one move event (a dab at the lipstick's tip) and the frame that
// uploads the lip canvas, redraws the composite and draws everything.
void BM_MakeUpPaintingFrame(benchmark::State& state) {
    auto runner = startMakeUp();
    if (!runner || !holdLipstickOverTheLips(*runner)) return state.SkipWithError("no stroke");
    float x = 430;
    for (auto _ : state) {
        x = x > 470 ? 400 : x + 3;
        runner->touchMove(x, 408);
    }
}
BENCHMARK(BM_MakeUpPaintingFrame)->Unit(benchmark::kMillisecond);

// Both kinds of frame alternately in one loop, so the machine's state is the
// same for both; the counters are medians in milliseconds and their ratio.
// Arg 0: frames drawn only where they changed, as the game draws them (an
// idle frame then costs next to nothing, so the ratio is large). Arg 1:
// every frame drawn whole, which shows what painting adds to a frame.
void BM_MakeUpPaintingOverIdle(benchmark::State& state) {
    auto runner = startMakeUp();
    if (!runner || !holdLipstickOverTheLips(*runner)) return state.SkipWithError("no stroke");
    MakeUp* m = headless::runningLayer<MakeUp>();
    const bool whole = state.range(0) != 0;
    auto& director = qe::Director::instance();
    std::vector<double> idle, painting;
    float x = 430;
    for (auto _ : state) {
        x = x > 470 ? 400 : x + 3;
        if (whole) director.invalidate();
        painting.push_back(millisecondsOf([&] { runner->touchMove(x, 408); }));
        // The same frame without the stroke: the finger holds still over the
        // table's edge, so the refresh does not run.
        m->m_bTouchDown = false;
        if (whole) director.invalidate();
        idle.push_back(millisecondsOf([&] { runner->frames(1); }));
        m->m_bTouchDown = true;
    }
    const double i = median(idle), p = median(painting);
    state.counters["idle_ms"] = i;
    state.counters["painting_ms"] = p;
    state.counters["ratio"] = i > 0 ? p / i : 0;
}
BENCHMARK(BM_MakeUpPaintingOverIdle)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);

// The painting steps alone, on the lip canvas (180 x 110): a dab touches the
// 30 x 30 square of its disc; an upload copies the canvas's own pixels.
void BM_MakeUpDab(benchmark::State& state) {
    auto runner = startMakeUp();
    MakeUp* m = runner ? headless::runningLayer<MakeUp>() : nullptr;
    if (!m) return state.SkipWithError("no assets");
    DrawImage& lip = *m->m_pLipCanvas;
    const qe::Vec2 c = lip.position();
    float dx = 0;
    for (auto _ : state) {
        dx = dx > 40 ? -40 : dx + 1;
        lip.updateBrushImage({c.x + dx, c.y});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MakeUpDab)->Unit(benchmark::kMicrosecond);

void BM_MakeUpCanvasUpload(benchmark::State& state) {
    auto runner = startMakeUp();
    MakeUp* m = runner ? headless::runningLayer<MakeUp>() : nullptr;
    if (!m) return state.SkipWithError("no assets");
    // A dab first, so there is something to upload (BM_MakeUpDab is the dab).
    DrawImage* lip = m->m_pLipCanvas.get();
    for (auto _ : state) {
        lip->updateBrushImage(lip->position());
        benchmark::DoNotOptimize(lip->updateImage());
    }
}
BENCHMARK(BM_MakeUpCanvasUpload)->Unit(benchmark::kMicrosecond);

void BM_MakeUpCompositeRedraw(benchmark::State& state) {
    auto runner = startMakeUp();
    MakeUp* m = runner ? headless::runningLayer<MakeUp>() : nullptr;
    if (!m) return state.SkipWithError("no assets");
    for (auto _ : state) m->freshVisit();
}
BENCHMARK(BM_MakeUpCompositeRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
