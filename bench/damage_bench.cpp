// A frame at rest against the same frame drawn whole, for the title, the
// street and the five stages, at 768 x 1024 with the real generated assets
// on one thread (timed in that thread's CPU time). Both kinds of frame alternate in one loop (the
// machine's state is the same for both); each follows a 1/60 s step of the game. Counters: medians
// in milliseconds of the step and of the two draws, the draws' ratio and the whole frames' (step +
// draw), the mean share of the frame that was damaged and the share of resting frames that still
// fell back to a full redraw. The label is the last resting frame's damage.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/action.h"
#include "bench/game_bench.h"
#include "director/scheduler.h"
#include "platform/headless/headless_runner.h"
#include "scenes/street.h"
#include "stages/dress_up/dress_up.h"
#include "stages/face_spa/face_make.h"
#include "stages/makeup/make_up.h"
#include "stages/mask_workshop/mian_mo_make.h"
#include "stages/show/king.h"

namespace {

// CPU time of this thread: everything is drawn on it (one draw thread), and
// a machine shared with other work stretches wall time, not this.
double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}
double millisecondsOf(const std::function<void()>& fn) {
    const double t0 = threadMs();
    fn();
    return threadMs() - t0;
}
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One step of the game without its draw: actions and schedules.
void step() {
    constexpr float kDt = 1.f / 60.f;
    qe::ActionManager::instance().update(kDt);
    qe::Scheduler::instance().update(kDt);
}

std::string boxesText(const std::vector<qe::PixelBox>& boxes) {
    std::string s;
    for (const qe::PixelBox& b : boxes) {
        if (!s.empty()) s += ' ';
        s += std::to_string(b.x1 - b.x0);
        s += 'x';
        s += std::to_string(b.y1 - b.y0);
        s += '@';
        s += std::to_string(b.x0);
        s += ',';
        s += std::to_string(b.y0);
    }
    return s.empty() ? std::string("none") : s;
}

// `scene`: null for the title. Settles 150 frames (curtains, slide-ins),
// then steps the game and draws, alternately only what changed and whole.
void restFrame(benchmark::State& state, std::function<qe::RefPtr<qe::Scene>()> scene) {
    auto runner = gamebench::startAtTitle();
    if (!runner) return state.SkipWithError("no assets");
    auto& director = qe::Director::instance();
    if (scene) director.replaceScene(scene().get());
    runner->frames(150);
    director.setDrawThreads(1);
    const double frameArea =
        double(director.framebuffer().width()) * director.framebuffer().height();
    std::vector<double> update, rest, full;
    double damaged = 0;
    unsigned long fellBack = 0;
    for (auto _ : state) {
        update.push_back(millisecondsOf(step));
        const unsigned long fullBefore = director.damageStats().full;
        rest.push_back(millisecondsOf([&] { director.drawScene(); }));
        fellBack += director.damageStats().full - fullBefore;
        damaged += double(qe::boxArea(director.frameDamage())) / frameArea;
        state.SetLabel(boxesText(director.frameDamage()));
        step();
        director.setDamageTracking(false);
        full.push_back(millisecondsOf([&] { director.drawScene(); }));
        director.setDamageTracking(true);
    }
    director.setDrawThreads(0);
    const double u = median(update), r = median(rest), f = median(full);
    const double n = double(std::max<std::size_t>(rest.size(), 1));
    state.counters["update_ms"] = u;
    state.counters["rest_ms"] = r;
    state.counters["full_ms"] = f;
    state.counters["ratio"] = f > 0 ? r / f : 0;
    state.counters["frame_ratio"] = u + f > 0 ? (u + r) / (u + f) : 0;
    state.counters["damage_pct"] = 100 * damaged / n;
    state.counters["fallback_pct"] = 100 * double(fellBack) / n;
}

template <class T>
std::function<qe::RefPtr<qe::Scene>()> stage() {
    return [] { return T::scene(); };
}

BENCHMARK_CAPTURE(restFrame, title, nullptr)
    ->Name("BM_RestFrame/title")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(restFrame, street, [] { return Street::scene(); })
    ->Name("BM_RestFrame/street")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(restFrame, workshop, stage<MianMoMake>())
    ->Name("BM_RestFrame/workshop")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(restFrame, spa, stage<FaceMake>())
    ->Name("BM_RestFrame/spa")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(restFrame, makeup, stage<MakeUp>())
    ->Name("BM_RestFrame/makeup")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(restFrame, dress_up, stage<DressUp>())
    ->Name("BM_RestFrame/dress_up")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(restFrame, show, stage<King>())
    ->Name("BM_RestFrame/show")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

}  // namespace

namespace {

// Painting in the makeup stage: lipstick 1 held over the lips, each move one
// dab, the composite's region refresh and the frame; drawn in part and
// whole alternately, as above. The composite covers most of the frame, so
// only its changed texels keep the damage small.
void BM_PaintingFrame(benchmark::State& state) {
    auto runner = gamebench::startAtTitle();
    if (!runner) return state.SkipWithError("no assets");
    auto& director = qe::Director::instance();
    director.replaceScene(MakeUp::scene().get());
    runner->frames(90);
    MakeUp* m = headless::runningLayer<MakeUp>();
    if (!m) return state.SkipWithError("no makeup stage");
    for (int k = 0; k < 5 && m->m_nPage != 6; ++k) {
        runner->drag(600, 60, 300, 60, 0.1f);
        runner->frames(8);
    }
    const qe::Vec2 p = m->m_pItems[24]->getPosition();
    runner->touchDown(p.x, p.y);
    for (int k = 1; k <= 8; ++k) runner->touchMove(p.x, p.y + 12.f * k);
    runner->touchMove(430, 408);
    if (!m->m_bDragging) return state.SkipWithError("no stroke");
    director.setDrawThreads(1);
    std::vector<double> part, whole;
    double damaged = 0;
    float x = 430;
    for (auto _ : state) {
        x = x > 470 ? 400 : x + 3;
        part.push_back(millisecondsOf([&] { runner->touchMove(x, 408); }));
        damaged += double(qe::boxArea(director.frameDamage())) / (768.0 * 1024.0);
        state.SetLabel(boxesText(director.frameDamage()));
        x = x > 470 ? 400 : x + 3;
        director.setDamageTracking(false);
        whole.push_back(millisecondsOf([&] { runner->touchMove(x, 408); }));
        director.setDamageTracking(true);
    }
    director.setDrawThreads(0);
    const double a = median(part), b = median(whole);
    state.counters["part_ms"] = a;
    state.counters["full_ms"] = b;
    state.counters["ratio"] = b > 0 ? a / b : 0;
    state.counters["damage_pct"] = 100 * damaged / double(std::max<std::size_t>(part.size(), 1));
}
BENCHMARK(BM_PaintingFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
