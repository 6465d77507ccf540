// Face spa frames at 768 x 1024 with the real generated assets, on one
// core: an idle frame, a frame carrying a 100-point rinse stroke (the
// sweep's eraser dabs into the composite, then the frame), and a tool pick
// (the snapshot and the full composite redraw), each on its own and all
// three side by side in one run with their ratios to the idle frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/game_bench.h"
#include "stages/face_spa/face_make.h"
#include "stages/face_spa/face_spa_layout.h"

namespace {

// The running game in the face spa, past its curtain and slide-in.
std::unique_ptr<headless::Runner> startSpa() {
    auto runner = gamebench::startAtTitle();
    if (!runner) return nullptr;
    qe::Director::instance().replaceScene(FaceMake::scene().get());
    runner->frames(70);
    if (!headless::runningLayer<FaceMake>()) return nullptr;
    return runner;
}

void BM_FaceSpaIdle(benchmark::State& state) {
    auto runner = startSpa();
    if (!runner) return state.SkipWithError("no face spa");
    for (auto _ : state) runner->frames(1);
}
BENCHMARK(BM_FaceSpaIdle)->Unit(benchmark::kMillisecond);

// The sponge spreads the first mask, the first shower bakes it and is held
// on the face; every iteration is one move event of 100 points (100 eraser
// dabs) and its frame.
// The sponge spreads the first mask, the first shower bakes it and is held
// on the face at (230, 400), the finger down.
void holdShowerOnTheFace(headless::Runner& runner, FaceMake* spa) {
    qe::Vec2 sponge = spa->m_pItems[spa::kSponge]->getPosition();
    runner.touchDown(sponge.x, sponge.y);
    runner.touchMove(sponge.x, sponge.y + 20);
    runner.touchMove(230, 470);
    runner.touchMove(530, 470);
    runner.touchUp(530, 470);
    runner.frames(10);
    qe::Vec2 shower = spa->m_pItems[spa::kShower1]->getPosition();
    runner.touchDown(shower.x, shower.y);
    runner.touchMove(shower.x, shower.y + 20);
    runner.touchMove(230, 400);
}

void BM_FaceSpaRinseStroke(benchmark::State& state) {
    auto runner = startSpa();
    if (!runner) return state.SkipWithError("no face spa");
    holdShowerOnTheFace(*runner, headless::runningLayer<FaceMake>());
    bool right = true;
    for (auto _ : state) {
        runner->touchMove(right ? 330 : 230, 400);
        right = !right;
    }
    runner->touchUp(230, 400);
}
BENCHMARK(BM_FaceSpaRinseStroke)->Unit(benchmark::kMillisecond);

using gamebench::median;
using gamebench::millisecondsOf;

// The three in turn in one loop, so the machine's state is the same for
// each: a stroke frame, an idle frame (the finger held still, the spray
// still running), a sponge pick (after which the shower is current again
// and an untimed frame shows the pick). The counters are medians in
// milliseconds and their ratios to the idle frame.
void BM_FaceSpaStrokeAndPickOverIdle(benchmark::State& state) {
    auto runner = startSpa();
    if (!runner) return state.SkipWithError("no face spa");
    FaceMake* spa = headless::runningLayer<FaceMake>();
    holdShowerOnTheFace(*runner, spa);
    const qe::Vec2 sponge = spa->m_pItems[spa::kSponge]->getPosition();
    std::vector<double> idle, stroke, pick;
    bool right = true;
    for (auto _ : state) {
        stroke.push_back(millisecondsOf([&] { runner->touchMove(right ? 330 : 230, 400); }));
        right = !right;
        idle.push_back(millisecondsOf([&] { runner->frames(1); }));
        pick.push_back(millisecondsOf([&] {
            spa->m_nLastTool = -1;
            spa->ToolsTouch(sponge);
        }));
        spa->m_nCurTool = spa::kShower1;
        // The pick redrew the whole composite: its frame is not the stroke's.
        runner->frames(1);
    }
    runner->touchUp(230, 400);
    const double i = median(idle), s = median(stroke), p = median(pick);
    state.counters["idle_ms"] = i;
    state.counters["stroke_ms"] = s;
    state.counters["pick_ms"] = p;
    state.counters["stroke_ratio"] = i > 0 ? s / i : 0;
    state.counters["pick_ratio"] = i > 0 ? p / i : 0;
}
BENCHMARK(BM_FaceSpaStrokeAndPickOverIdle)->Unit(benchmark::kMillisecond)->Iterations(200);

// The sweep's part alone: 100 eraser dabs between one begin and end.
void BM_FaceSpaEraserDabs(benchmark::State& state) {
    auto runner = startSpa();
    if (!runner) return state.SkipWithError("no face spa");
    FaceMake* spa = headless::runningLayer<FaceMake>();
    qe::RenderTexture* composite = spa->m_pComposite.get();
    for (auto _ : state) {
        composite->begin();
        for (int i = 0; i < 100; ++i) {
            spa->m_pEraser->setPosition(230.f + float(i), 400);
            composite->drawNode(spa->m_pEraser.get());
        }
        composite->end();
    }
}
BENCHMARK(BM_FaceSpaEraserDabs)->Unit(benchmark::kMillisecond);

// Picking the sponge when another tool rebuilt the composite last: the
// snapshot through the texture cache and the full redraw.
void BM_FaceSpaToolPick(benchmark::State& state) {
    auto runner = startSpa();
    if (!runner) return state.SkipWithError("no face spa");
    FaceMake* spa = headless::runningLayer<FaceMake>();
    qe::Vec2 sponge = spa->m_pItems[spa::kSponge]->getPosition();
    for (auto _ : state) {
        spa->m_nLastTool = -1;
        spa->ToolsTouch(sponge);
    }
}
BENCHMARK(BM_FaceSpaToolPick)->Unit(benchmark::kMillisecond);

}  // namespace
