// Face spa frames at 768 x 1024 with the real generated assets, on one
// core: an idle frame, a frame carrying a 100-point rinse stroke (the
// sweep's eraser dabs into the composite, then the frame), and a tool pick
// (the snapshot and the full composite redraw), each on its own and all
// three side by side in one run with their ratios to the idle frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/game_bench.h"
#include "director/director.h"
#include "input/touch.h"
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

// Where a stroke frame's time goes, medians in milliseconds over one loop:
// the move event (100 eraser dabs into the composite and its region
// upload), the upload alone (the same area uploaded with nothing drawn),
// then the frame: actions and timers (the spray's particles), recording
// the draw list, damage matching (signature, match and merge), drawing
// the damage. `match_share` is matching over the whole stroke.
void BM_FaceSpaStrokeParts(benchmark::State& state) {
    auto runner = startSpa();
    if (!runner) return state.SkipWithError("no face spa");
    FaceMake* spa = headless::runningLayer<FaceMake>();
    holdShowerOnTheFace(*runner, spa);
    auto& director = qe::Director::instance();
    qe::RenderTexture* composite = spa->m_pComposite.get();
    qe::Texture2D* shown = composite->getSprite()->getTexture();
    std::vector<double> event, upload, particles, record, match, draw, whole;
    bool right = true;
    for (auto _ : state) {
        const float x = right ? 330 : 230;
        right = !right;
        const std::uint64_t before = shown->contentId();
        const double e = millisecondsOf([&] {
            qe::TouchDispatcher::instance().touchMoved(1, {x, 400});
        });
        const double f = millisecondsOf([&] { runner->frames(1); });
        const qe::Director::FrameTimes& t = director.lastFrameTimes();
        event.push_back(e), particles.push_back(t.update), record.push_back(t.record);
        match.push_back(t.match), draw.push_back(t.draw), whole.push_back(e + f);
        // The texels the dabs changed, uploaded again with nothing drawn.
        qe::Texture2D::TexelRect r;
        if (!shown->changedSince(before, r)) continue;
        const float h = float(composite->pixelsHigh());
        const qe::Rect area(float(r.x0), h - float(r.y1), float(r.x1 - r.x0), float(r.y1 - r.y0));
        upload.push_back(millisecondsOf([&] {
            composite->begin(area);
            composite->end();
        }));
    }
    runner->touchUp(230, 400);
    const double w = median(whole), m = median(match);
    state.counters["stroke_ms"] = w;
    state.counters["event_ms"] = median(event);
    state.counters["upload_ms"] = median(upload);
    state.counters["particles_ms"] = median(particles);
    state.counters["record_ms"] = median(record);
    state.counters["match_ms"] = m;
    state.counters["draw_ms"] = median(draw);
    state.counters["match_share"] = w > 0 ? m / w : 0;
}
BENCHMARK(BM_FaceSpaStrokeParts)->Unit(benchmark::kMillisecond)->Iterations(300);

// The sweep's part alone: 100 eraser dabs between one begin and end, into
// the union of their boxes as the sweep draws them (the upload is of that).
void BM_FaceSpaEraserDabs(benchmark::State& state) {
    auto runner = startSpa();
    if (!runner) return state.SkipWithError("no face spa");
    FaceMake* spa = headless::runningLayer<FaceMake>();
    qe::RenderTexture* composite = spa->m_pComposite.get();
    qe::Sprite* eraser = spa->m_pEraser.get();
    eraser->setBlendFunc(qe::BlendFunc::erase());
    eraser->setPosition(230, 400);
    const qe::Rect first = eraser->boundingBox();  // the last is 99 points right
    const qe::Rect area(first.minX(), first.minY(), first.size.width + 99, first.size.height);
    for (auto _ : state) {
        composite->begin(area);
        for (int i = 0; i < 100; ++i) {
            eraser->setPosition(230.f + float(i), 400);
            composite->drawNode(eraser);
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
