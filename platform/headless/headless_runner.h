// Runs the game without a window or sound device at fixed 1/60 s steps,
// driven by a script; prints `state` lines as JSON on stdout.
#pragma once

#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "base/engine_context.h"
#include "base/recent_lines.h"
#include "director/director.h"
#include "platform/common/game_runtime.h"
#include "platform/headless/script.h"

namespace headless {

// Where the last `state` line left each event list; the next line reports
// what came after.
struct StateCursor {
    std::size_t log = 0, audio = 0, host = 0;
};
// One `state` line of the game now: its events are those after `cursor`
// (log lines from `log`, read under `logMutex`; audio calls from the
// installed backend when it records them; host calls), and the cursor moves
// past them.
std::string stateLine(StateCursor& cursor, const qe::RecentLines& log, std::mutex& logMutex);

class Runner {
public:
    explicit Runner(const RuntimeOptions& options);
    ~Runner();
    bool start();
    // Executes commands; state lines go to `out`. False on a failed command
    // (e.g. a screenshot that cannot be written), with `error` set.
    bool run(const std::vector<Command>& commands, std::ostream& out, std::string& error);

    // Single steps, also used by the game tests.
    void frames(int count);
    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    void tap(float x, float y);
    void drag(float x1, float y1, float x2, float y2, float seconds);
    void back();
    void background();
    void foreground();
    bool shot(const std::string& file, std::string& error);
    // One JSON line describing the game now and the events since the last call.
    std::string state();

    // The log lines so far, the last kKeptLogLines of them (the engine may
    // log from its loader threads).
    static constexpr std::size_t kKeptLogLines = 1000;
    std::vector<std::string> logLines() const;
    // Waits for pending screenshots; false with `error` naming the first
    // that could not be written. The destructor waits too.
    bool finishShots(std::string& error);

    qe::EngineContext& context() { return context_; }

private:
    // First, so the session below runs in it: its pool draws, its sink
    // keeps the log, its clock is the script's.
    qe::EngineContext context_;
    qe::EngineContext::Use use_{context_};
    GameRuntime runtime_;
    mutable std::mutex logMutex_;
    qe::RecentLines log_{kKeptLogLines};
    StateCursor seen_;
    std::uint64_t steps_ = 0;  // frames stepped by this runner
    struct PendingShot;
    std::vector<PendingShot*> shots_;
};

// The running scene's layer class name ("MainScene", "Street", ...).
std::string runningSceneName();

// The running scene's layer of class T (a stage, the street), or null.
template <class T>
T* runningLayer() {
    qe::Scene* scene = qe::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
    return nullptr;
}

}  // namespace headless
