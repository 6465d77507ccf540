#include "platform/headless/headless_runner.h"

#include <cxxabi.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <typeinfo>

#include "app/game_state.h"
#include "app/state_json.h"
#include "base/cpu.h"
#include "platform/common/host_bridge_local.h"
#include "scenes/exit_dialog.h"
#include "stages/stage_layer.h"

namespace headless {

namespace {
constexpr float kStep = 1.0f / 60.0f;
constexpr int kFinger = 1;

// __cxa_demangle returns a malloc'd buffer, so it is released with free; when it fails the raw
// name is used.
std::string demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? out.get() : name;
}

qe::Json toJson(const std::vector<std::string>& items) {
    qe::Json out = qe::Json::array();
    for (const std::string& item : items) out.push_back(item);
    return out;
}

// Null when the current backend is of another type; state() then reports no music and no audio
// calls.
qe::RecordingAudioBackend* recorder() {
    return dynamic_cast<qe::RecordingAudioBackend*>(&qe::AudioEngine::instance().backend());
}
}  // namespace

// Looks only at the scene's direct children and returns the first layer among them.
qe::Layer* runningLayer() {
    qe::Scene* scene = qe::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* layer = dynamic_cast<qe::Layer*>(child.get())) return layer;
    return nullptr;
}

std::string runningSceneName() {
    qe::Scene* scene = qe::Director::instance().getRunningScene();
    if (!scene) return "";
    if (qe::Layer* layer = runningLayer()) return demangle(typeid(*layer).name());
    return demangle(typeid(*scene).name());
}

// line stays 0 when shot() is called directly rather than from a script, and the error message
// then leaves it out.
struct Runner::PendingShot {
    std::future<bool> done;
    std::string file;
    int line = 0;
};

Runner::Runner(const RuntimeOptions& options)
    : context_(options.threads), runtime_(options, std::make_unique<qe::RecordingAudioBackend>()) {
    context_.setLogSink([this](qe::LogLevel level, const std::string& line) {
        std::lock_guard lock(logMutex_);
        log_.push(line);
        if (level >= qe::LogLevel::Warning) std::fprintf(stderr, "%s\n", line.c_str());
    });
    hostbridge::clearCalls();
    // No native dialog here: the exit question is asked in the frame, and
    // its "yes" is recorded (a run lasts as long as its script).
    hostbridge::setAlertHandler(nullptr);
    hostbridge::setQuitHandler(nullptr);
    // Scripted time: the game's clock is the seconds this run has stepped,
    // so every run of a script draws the same numbers.
    context_.setClockSource([this] { return std::int64_t(steps_ / 60); });
}

Runner::~Runner() {
    std::string ignored;
    finishShots(ignored);
    // The session is torn down after this body, when the log and the step
    // count the sink and the clock read are gone: its last lines go to stderr.
    context_.setClockSource(nullptr);
    context_.setLogSink(nullptr);
}

bool Runner::start() { return runtime_.start(); }

std::vector<std::string> Runner::logLines() const {
    std::lock_guard lock(logMutex_);
    return log_.kept();
}

void Runner::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Scripted time is game time: a background decode started in one
        // frame is done by the next, however fast this machine is, so
        // every run of a script sees the same frames.
        qe::TextureCache::instance().waitForWorkers();
        runtime_.step(kStep);
        // Counted after the step, so the first frame sees clock 0 and the 61st is the first to see
        // 1.
        ++steps_;
    }
}

// Each touch event is followed by one frame, so the game handles it before the next arrives; a tap
// therefore takes two frames.
void Runner::touchDown(float x, float y) {
    qe::TouchDispatcher::instance().touchBegan(kFinger, {x, y});
    frames(1);
}
void Runner::touchMove(float x, float y) {
    qe::TouchDispatcher::instance().touchMoved(kFinger, {x, y});
    frames(1);
}
void Runner::touchUp(float x, float y) {
    qe::TouchDispatcher::instance().touchEnded(kFinger, {x, y});
    frames(1);
}
void Runner::tap(float x, float y) {
    touchDown(x, y);
    touchUp(x, y);
}

void Runner::drag(float x1, float y1, float x2, float y2, float seconds) {
    // At least one move is sent, even for a drag of 0 seconds. A drag from x 0 to 300 in 0.5 s
    // makes 30 moves of 10 each, 32 frames in all with the press and the release.
    int steps = std::max(1, int(std::lround(seconds * 60)));
    touchDown(x1, y1);
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        touchMove(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    touchUp(x2, y2);
}

void Runner::back() {
    qe::KeypadDispatcher::instance().dispatchBackClicked();
    frames(1);
}
// Unlike the input commands, these two step no frame.
void Runner::background() { runtime_.enterBackground(); }
void Runner::foreground() { runtime_.enterForeground(); }

bool Runner::shot(const std::string& file, std::string& error) {
    // Refuse at once what cannot be opened (no such folder, no permission,
    // a folder): only a failure while writing is left for the end.
    if (std::FILE* probe = std::fopen(file.c_str(), "ab")) {
        std::fclose(probe);
    } else {
        error = "cannot write screenshot " + qe::shownPath(file) + ": " + std::strerror(errno);
        return false;
    }
    auto& director = qe::Director::instance();
    director.drawScene();
    const qe::Framebuffer& fb = director.framebuffer();
    auto image = qe::Image::create(fb.width(), fb.height(), fb.readRGBA(), false);
    if (!image) {
        error = "cannot capture the frame";
        return false;
    }
    // Encoding is slow next to a frame: do it off the engine thread (at the
    // end of the run in a build without threads).
    constexpr auto policy = qe::kThreads ? std::launch::async : std::launch::deferred;
    // The encoder's log lines are this run's.
    auto* pending = new PendingShot{std::async(policy,
                                               [image, file, context = &context_] {
                                                   qe::EngineContext::Use use(*context);
                                                   return image->savePng(file, true);
                                               }),
                                    file};
    shots_.push_back(pending);
    return true;
}

bool Runner::finishShots(std::string& error) {
    bool ok = true;
    for (PendingShot* s : shots_) {
        if (!s->done.get() && ok) {
            error = (s->line ? "line " + std::to_string(s->line) + ": " : std::string()) +
                    "could not write screenshot " + qe::shownPath(s->file);
            ok = false;
        }
        delete s;
    }
    shots_.clear();
    return ok;
}

std::string stateLine(StateCursor& cursor, const qe::RecentLines& log, std::mutex& logMutex) {
    qe::Json out;
    out["scene"] = runningSceneName();
    out["frame"] = qe::Director::instance().frameCount();
    out["globals"] = globalsState();
    out["painted"] = paintedState();
    out["exitQuestion"] = nullptr;
    if (const ExitDialog* asked = ExitDialog::shown()) {
        auto centre = [](const qe::Node* n) {
            const qe::Size s = n->getContentSize();
            return pointState(n->convertToWorldSpace({s.width / 2, s.height / 2}));
        };
        out["exitQuestion"] = {{"yes", centre(asked->m_pYes)}, {"no", centre(asked->m_pNo)}};
    }
    if (auto* stage = dynamic_cast<const StageLayer*>(runningLayer())) {
        qe::Json described = qe::Json::object();
        stage->describeStage(described);
        out["stage"] = std::move(described);
    }
    auto* audio = recorder();
    out["music"] = {
        {"track", audio ? audio->currentMusic() : ""},
        {"playing", audio && audio->musicPlaying()},
        {"paused", audio && audio->musicPaused()},
    };
    // A count below the last one seen: the list was cleared since.
    if (audio && audio->callCount() < cursor.audio) cursor.audio = 0;
    out["audio"] = toJson(audio ? audio->callsSince(cursor.audio) : std::vector<std::string>());
    cursor.audio = audio ? audio->callCount() : 0;
    if (hostbridge::callCount() < cursor.host) cursor.host = 0;
    out["host"] = toJson(hostbridge::callsSince(cursor.host));
    cursor.host = hostbridge::callCount();
    {
        std::lock_guard lock(logMutex);
        out["log"] = toJson(log.since(cursor.log));
        cursor.log = log.total();
    }
    // Replace, not throw, on bytes that are not UTF-8 (a log line quoting a
    // damaged file name must not end the run).
    return out.dump(-1, ' ', false, qe::Json::error_handler_t::replace);
}

std::string Runner::state() { return stateLine(seen_, log_, logMutex_); }

// Stops at the first command that fails. A shot whose encoding or writing fails later does not
// stop the script; it turns up in finishShots() at the end.
bool Runner::run(const std::vector<Command>& commands, std::ostream& out, std::string& error) {
    for (const Command& c : commands) {
        const float* a = c.args;
        switch (c.kind) {
            case Command::Wait:
                // Rounded to the nearest frame: 0.5 s is 30 frames, and 0.004 s is none.
                frames(int(std::lround(a[0] * 60)));
                break;
            case Command::Tap:
                tap(a[0], a[1]);
                break;
            case Command::Down:
                touchDown(a[0], a[1]);
                break;
            case Command::Move:
                touchMove(a[0], a[1]);
                break;
            case Command::Up:
                touchUp(a[0], a[1]);
                break;
            case Command::Drag:
                drag(a[0], a[1], a[2], a[3], a[4]);
                break;
            case Command::Back:
                back();
                break;
            case Command::Background:
                background();
                break;
            case Command::Foreground:
                foreground();
                break;
            case Command::Shot:
                if (!shot(c.file, error)) {
                    error = "line " + std::to_string(c.line) + ": " + error;
                    return false;
                }
                // shot() does not know the script line, so it is added to the entry just pushed.
                shots_.back()->line = c.line;
                break;
            case Command::State:
                // endl flushes, so a program reading the output through a pipe gets each state
                // before the next command runs.
                out << state() << std::endl;
                break;
        }
    }
    return finishShots(error);
}

}  // namespace headless
