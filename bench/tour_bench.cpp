// A tour of a fresh game, as a player makes it: the title, the street, and
// each of the five stages entered from the street for the first time and
// left with the back key. Frames are paced at 60 per second as the window
// paces them, so the loading threads have the gaps between frames a device
// gives them; each frame is timed from its events (the tap that builds a
// stage included) to the end of its draw. Run pinned to one core
// (`taskset -c N`) for the figures of a phone. Counters: the worst frame,
// the median, how many frames went over 1/60 s, and each entry's worst
// frame (the tap and the four frames after it) and its tap's handler alone
// (building the stage's nodes). BM_TourRevisits goes round the five stages
// twice more after that and counts the worst of those entries per stage
// (`*_revisit_entry_ms`, `*_revisit_tap_ms`): what a stage built again
// costs once the pictures of its first visit are in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/navigation.h"
#include "bench/game_bench.h"
#include "scenes/main_scene.h"
#include "scenes/street.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);
constexpr double kFrameMs = 1000.0 / 60.0;

class PacedTour {
public:
    explicit PacedTour(headless::Runner& runner) : runner_(runner), next_(Clock::now()) {}
    // One frame: `events` (touches, a tap's handler) and then the frame.
    double frame(const std::function<void()>& events = nullptr) {
        std::this_thread::sleep_until(next_);
        const auto t0 = Clock::now();
        if (events) events();
        lastEvents_ = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        runner_.frames(1);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        next_ = std::max(t0 + kFrame, Clock::now());
        times_.push_back(ms);
        if (ms > worst_) worst_ = ms, worstAt_ = where_;
        return ms;
    }
    void wait(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) frame();
    }
    // The entry's frame (its `events`) and the four after it; the worst.
    // `handler`: the time of the events alone (building the stage).
    double enter(const std::string& name, const std::function<void()>& events,
                 double* handler = nullptr) {
        where_ = name;
        double worst = frame(events);
        if (handler) *handler = lastEvents_;
        for (int i = 0; i < 4; ++i) worst = std::max(worst, frame());
        where_ = name + " (after entry)";
        return worst;
    }
    const std::vector<double>& times() const { return times_; }
    double worst() const { return worst_; }
    const std::string& worstAt() const { return worstAt_; }

private:
    headless::Runner& runner_;
    Clock::time_point next_;
    std::vector<double> times_;
    double worst_ = 0, lastEvents_ = 0;
    std::string where_ = "title", worstAt_;
};

void tour(benchmark::State& state, int width, int height, int rounds) {
    for (auto _ : state) {
        auto runner = gamebench::startAtTitle(width, height);
        if (!runner) return state.SkipWithError("no assets");
        qe::Director::instance().setDrawThreads(0);  // as the game draws
        PacedTour t(*runner);
        t.wait(1);
        auto* title = headless::runningLayer<MainScene>();
        if (!title) return state.SkipWithError("no title");
        const double street = t.enter("street", [title] { title->menuCloseCallback(nullptr); });
        t.wait(1);
        struct Stop {
            const char* name;
            int stage;
        };
        const Stop stops[] = {{"workshop", kStageMaskWorkshop},
                              {"face_spa", kStageFaceSpa},
                              {"makeup", kStageMakeup},
                              {"dress_up", kStageDressUp},
                              {"show", kStageShow}};
        for (int round = 0; round < rounds; ++round) {
            const std::string suffix = round == 0 ? "" : "_revisit";
            for (const Stop& s : stops) {
                Street* st = headless::runningLayer<Street>();
                if (!st) return state.SkipWithError("not on the street");
                double handler = 0;
                const double entry = t.enter(
                    s.name + suffix, [st, &s] { st->goToStage(s.stage); }, &handler);
                double& worstEntry = state.counters[s.name + suffix + "_entry_ms"];
                double& worstTap = state.counters[s.name + suffix + "_tap_ms"];
                worstEntry = std::max(double(worstEntry), entry);
                worstTap = std::max(double(worstTap), handler);
                t.wait(2);
                t.enter(std::string("street from ") + s.name,
                        [] { qe::KeypadDispatcher::instance().dispatchBackClicked(); });
                t.wait(1);
            }
        }
        const auto& v = t.times();
        state.counters["street_entry_ms"] = street;
        state.counters["worst_ms"] = t.worst();
        state.counters["median_ms"] = gamebench::median(v);
        state.counters["frames"] = double(v.size());
        state.counters["over_16_7"] =
            double(std::count_if(v.begin(), v.end(), [](double ms) { return ms > kFrameMs; }));
        state.SetLabel("worst: " + t.worstAt());
    }
}

// One stage entered again and again from the street, once its first visit
// and everything prepared ahead are done, frames back to back: the median
// of the tap's handler (building the stage) and of the worst of the tap's
// frame and the four after it. Run pinned to one core.
void revisit(benchmark::State& state, int stage, int width, int height) {
    auto runner = gamebench::startAtTitle(width, height);
    if (!runner) return state.SkipWithError("no assets");
    qe::Director::instance().setDrawThreads(0);
    qe::TextureCache::instance().waitForPreparation();
    auto* title = headless::runningLayer<MainScene>();
    if (!title) return state.SkipWithError("no title");
    title->menuCloseCallback(nullptr);
    runner->frames(90);
    std::vector<double> taps, entries;
    for (auto _ : state) {
        Street* st = headless::runningLayer<Street>();
        if (!st) return state.SkipWithError("not on the street");
        double entry = 0;
        const double tap = gamebench::millisecondsOf([&] { st->goToStage(stage); });
        entry = tap + gamebench::millisecondsOf([&] { runner->frames(1); });
        for (int i = 0; i < 4; ++i)
            entry = std::max(entry, gamebench::millisecondsOf([&] { runner->frames(1); }));
        state.PauseTiming();
        taps.push_back(tap);
        entries.push_back(entry);
        runner->frames(60);
        qe::KeypadDispatcher::instance().dispatchBackClicked();
        runner->frames(90);
        state.ResumeTiming();
    }
    // The first is the first visit: the others are revisits.
    if (taps.size() > 1) {
        state.counters["first_tap_ms"] = taps.front();
        state.counters["first_entry_ms"] = entries.front();
        taps.erase(taps.begin());
        entries.erase(entries.begin());
    }
    state.counters["tap_ms"] = gamebench::median(taps);
    state.counters["entry_ms"] = gamebench::median(entries);
}

void revisitArgs(benchmark::internal::Benchmark* b) {
    for (int stage : {kStageMaskWorkshop, kStageFaceSpa, kStageMakeup, kStageDressUp, kStageShow})
        for (auto [w, h] : {std::pair{768, 1024}, std::pair{1080, 1920}}) b->Args({stage, w, h});
}

BENCHMARK_CAPTURE(tour, 768x1024, 768, 1024, 1)
    ->Name("BM_Tour/768x1024")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(tour, 1080x1920, 1080, 1920, 1)
    ->Name("BM_Tour/1080x1920")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(tour, revisits_768x1024, 768, 1024, 3)
    ->Name("BM_TourRevisits/768x1024")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(tour, revisits_1080x1920, 1080, 1920, 3)
    ->Name("BM_TourRevisits/1080x1920")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// Arguments: the stage id, the window's width and height.
void BM_StageRevisit(benchmark::State& state) {
    revisit(state, int(state.range(0)), int(state.range(1)), int(state.range(2)));
}
BENCHMARK(BM_StageRevisit)
    ->Apply(revisitArgs)
    ->ArgNames({"stage", "w", "h"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);

}  // namespace
