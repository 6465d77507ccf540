// The game in a web page. The page's glue (shell/quellora.js) fetches the
// asset tree into the game's file system, then drives the game through the
// functions below, in one of two modes:
//  - real time: the page steps the game by the time that passed, sends touches,
//    the back key and the page's visibility, and draws what changed;
//  - test (index.html?test): nothing moves on its own; scripts in the headless
//    runner's language play from launch at 1/60 s a frame, exactly as
//    `quellora --headless` plays them, and frames are its PNG bytes.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "bench/frame_probe.h"
#include "engine.h"
#include "graphics/pixel_ops.h"
#include "platform/common/game_runtime.h"
#include "platform/common/host_bridge_local.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/script.h"
#include "platform/web/frame_rows.h"
#include "platform/web/web_audio_backend.h"

namespace {

constexpr const char* kAssetRoot = "/assets";
constexpr const char* kDataDir = "/data";
constexpr const char* kTestDataDir = "/test-data";
constexpr const char* kFrameFile = "/tmp/quellora-frame.png";

}  // namespace

// The page's side of the calls below is JavaScript: kept from clang-format,
// which would read it as C++.
// clang-format off
EM_JS(void, quelloraConsole, (int level, const char* line), {
    const text = UTF8ToString(line);
    if (level >= 3) console.error(text);
    else if (level == 2) console.warn(text);
    else console.log(text);
});

// The settings text kept in the browser ("" when there is none), and its
// replacement after every save.
EM_JS(char*, quelloraStoredSettings, (), {
    let text = "";
    try {
        text = globalThis.localStorage.getItem("quellora.settings") || "";
    } catch (e) {
        console.warn("quellora: settings: the browser keeps none here (" + e + ")");
    }
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});
EM_JS(void, quelloraStoreSettings, (const char* text), {
    try {
        globalThis.localStorage.setItem("quellora.settings", UTF8ToString(text));
    } catch (e) {
        console.warn("quellora: settings: cannot keep them in the browser (" + e + ")");
    }
});

EM_JS(void, quelloraEvent, (const char* type, const char* name), {
    const events = globalThis.quellora && globalThis.quellora.events;
    const event = {type: UTF8ToString(type)};
    if (name) event.name = UTF8ToString(name);
    if (events) events.push(event);
});

// The game has ended: the page stops its loop and invites to play again.
EM_JS(void, quelloraEnded, (), {
    if (globalThis.quelloraGlue) globalThis.quelloraGlue.ended();
});
// clang-format on

namespace {

// Brings the page's picture of the frame (its canvas) up to date, box by
// box: which boxes changed since the page last took one, and each box's
// pixels as straight RGBA when the page asks for it. A box is converted
// into one small buffer used for every box, so what the page reads is the
// bytes just written, still in the cache; a copy of the whole frame would
// be written and read cold (twice the pixels the page takes, bench/web/).
class FrameCopy {
public:
    // The boxes to put on screen (none: nothing new) as x, y, w, h; the
    // whole frame when the page missed a frame or its size changed.
    const std::vector<int>& update(qe::Director& director) {
        boxes_.clear();
        const qe::Framebuffer& fb = director.framebuffer();
        const int W = fb.width(), H = fb.height();
        const unsigned long drawn = director.drawnFrames();
        const bool whole = W != width_ || H != height_ || drawn != shown_ + 1;
        if (drawn == shown_ && !whole) return boxes_;
        if (whole)
            boxes_ = {0, 0, W, H};
        else
            for (const qe::PixelBox& b : director.frameDamage())
                if (!b.empty()) boxes_.insert(boxes_.end(), {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
        width_ = W, height_ = H;
        shown_ = drawn;
        return boxes_;
    }
    // Box `i` of the last update, w x h straight RGBA pixels, rows top
    // down; valid until the next call. Null for no such box.
    std::uint8_t* box(const qe::Framebuffer& fb, int i) {
        if (i < 0 || std::size_t(i) * 4 + 4 > boxes_.size() || fb.width() != width_ ||
            fb.height() != height_)
            return nullptr;
        const int x = boxes_[std::size_t(i) * 4], y = boxes_[std::size_t(i) * 4 + 1];
        const int w = boxes_[std::size_t(i) * 4 + 2], h = boxes_[std::size_t(i) * 4 + 3];
        if (rgba_.size() < std::size_t(w) * h * 4) rgba_.resize(std::size_t(w) * h * 4);
        for (int r = 0; r < h; ++r)
            web::toStraightRGBA(fb.pixels() + std::size_t(y + r) * width_ + x,
                                rgba_.data() + std::size_t(r) * w * 4, w);
        return rgba_.data();
    }
    const std::vector<int>& boxes() const { return boxes_; }
    // The next update gives the whole frame.
    void lost() { shown_ = ~0ul - 1; }

private:
    std::vector<std::uint8_t> rgba_;
    std::vector<int> boxes_;
    int width_ = 0, height_ = 0;
    unsigned long shown_ = ~0ul - 1;
};

struct Log {
    std::mutex mutex;
    qe::RecentLines lines{headless::Runner::kKeptLogLines};
};

// Real-time play: the game as the desktop runs it, with the page's sound,
// settings kept in the browser and the exit question asked by the page.
class Session {
public:
    Session(int width, int height)
        : runtime_(RuntimeOptions{width, height, kAssetRoot, kDataDir},
                   std::make_unique<WebAudioBackend>(kAssetRoot)) {}
    // The session is torn down after this body, when the log is gone.
    ~Session() { context_.setLogSink(nullptr); }

    bool start() {
        context_.setLogSink([this](qe::LogLevel level, const std::string& line) {
            {
                std::lock_guard lock(log_.mutex);
                log_.lines.push(line);
            }
            quelloraConsole(int(level), line.c_str());
        });
        hostbridge::clearCalls();
        hostbridge::setCallObserver([](const std::string& name) {
            quelloraConsole(1, ("host: " + name).c_str());
            quelloraEvent("host", name.c_str());
        });
        // No native box: the game asks in its own frame, and "yes" ends it here.
        hostbridge::setAlertHandler(nullptr);
        hostbridge::setQuitHandler([this] { end(); });
        restoreSettings();
        qe::UserDefault::instance().setSavedHandler(
            [](const std::string& text) { quelloraStoreSettings(text.c_str()); });
        return runtime_.start();
    }

    void step(double dt) {
        if (!ended_) runtime_.step(float(dt));
    }
    void background(bool hidden) {
        if (ended_) return;
        if (hidden)
            runtime_.enterBackground();
        else if (!qe::Director::instance().isAnimating())
            runtime_.enterForeground();
    }
    std::string state() { return headless::stateLine(seen_, log_.lines, log_.mutex); }
    bool ended() const { return ended_; }

private:
    // The page's settings text becomes the settings file the game reads.
    static void restoreSettings() {
        char* stored = quelloraStoredSettings();
        const std::string text = stored ? stored : "";
        std::free(stored);
        std::error_code ec;
        std::filesystem::create_directories(kDataDir, ec);
        const std::string path = std::string(kDataDir) + "/settings.txt";
        if (text.empty()) return;
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
    }

    // "Yes" to the exit question: the game ends the way a page can (the
    // page stops its loop and invites to play again).
    void end() {
        ended_ = true;
        qe::AudioEngine::instance().stopBackgroundMusic();
        // The last picture, without the question that was just taken down.
        qe::Director::instance().drawScene();
        qe::Director::instance().stopAnimation();
        quelloraEvent("exit", nullptr);
        quelloraEnded();
    }

    // First, so the session runs in it. The page calls every entry on its
    // one thread, the one that made the session.
    qe::EngineContext context_;
    qe::EngineContext::Use use_{context_};
    GameRuntime runtime_;
    Log log_;
    headless::StateCursor seen_;
    bool ended_ = false;
};

std::unique_ptr<Session> g_session;
std::unique_ptr<headless::Runner> g_runner;
FrameCopy g_frame;
std::string g_text;  // the last text handed to the page

const char* hand(std::string text) {
    g_text = std::move(text);
    return g_text.c_str();
}

// The frame as the headless runner's `shot` writes it, into kFrameFile.
bool writeFrame(std::string& error) {
    if (g_runner) return g_runner->shot(kFrameFile, error) && g_runner->finishShots(error);
    const qe::Framebuffer& fb = qe::Director::instance().framebuffer();
    auto image = qe::Image::create(fb.width(), fb.height(), fb.readRGBA(), false);
    if (!image || !image->savePng(kFrameFile, true)) {
        error = "cannot encode the frame";
        return false;
    }
    return true;
}

}  // namespace

extern "C" {

// Starts the game at `width` x `height` points, in test mode when `test` is
// not 0. 0 when it runs; 1 when it could not start (the reason is logged).
EMSCRIPTEN_KEEPALIVE int quellora_start(int width, int height, int test) {
    if (g_session || g_runner) return 1;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        std::fprintf(stderr, "quellora: bad size %dx%d\n", width, height);
        return 1;
    }
    if (test) {
        g_runner = std::make_unique<headless::Runner>(
            RuntimeOptions{width, height, kAssetRoot, kTestDataDir});
        return g_runner->start() ? 0 : 1;
    }
    g_session = std::make_unique<Session>(width, height);
    return g_session->start() ? 0 : 1;
}

// Real time: one frame of `dt` seconds.
EMSCRIPTEN_KEEPALIVE void quellora_step(double dt) {
    if (g_session) g_session->step(dt);
}

// A finger: phase 0 down, 1 moved, 2 up, 3 cancelled; window points,
// origin bottom-left.
EMSCRIPTEN_KEEPALIVE void quellora_touch(int phase, int id, double x, double y) {
    if (!g_session || g_session->ended()) return;
    auto& touches = qe::TouchDispatcher::instance();
    const qe::Vec2 p{float(x), float(y)};
    switch (phase) {
        case 0:
            touches.touchBegan(id, p);
            break;
        case 1:
            touches.touchMoved(id, p);
            break;
        default:
            touches.touchEnded(id, p);
            break;
    }
}

EMSCRIPTEN_KEEPALIVE void quellora_back() {
    if (g_session && !g_session->ended()) qe::KeypadDispatcher::instance().dispatchBackClicked();
}

EMSCRIPTEN_KEEPALIVE void quellora_background(int hidden) {
    if (g_session) g_session->background(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE int quellora_ended() { return g_session && g_session->ended() ? 1 : 0; }

// Test mode: plays a script from where the last one stopped. Returns 0 and
// the `state` lines it printed (one a line), or 2 and the runner's message.
EMSCRIPTEN_KEEPALIVE int quellora_run(const char* text, int size) {
    if (!g_runner) {
        hand("not in test mode");
        return 2;
    }
    std::vector<headless::Command> commands;
    std::string error;
    if (!headless::parseScript(std::string(text, std::size_t(size)), commands, error)) {
        hand(error);
        return 2;
    }
    std::ostringstream out;
    if (!g_runner->run(commands, out, error)) {
        hand(error);
        return 2;
    }
    hand(out.str());
    return 0;
}

// Test mode, for the page benchmark: the median milliseconds of `frames`
// frames of `kind` ("whole", "rest", "paint"), timed by the same code as
// the native probe's; -1 for an unknown kind or outside test mode.
EMSCRIPTEN_KEEPALIVE double quellora_time(const char* kind, int frames) {
    frameprobe::Kind k;
    if (!g_runner || !frameprobe::kindFromName(kind, k) || frames < 1) return -1;
    return frameprobe::medianFrameMs(*g_runner, k, frames);
}

// The text the last call handed back.
EMSCRIPTEN_KEEPALIVE const char* quellora_text() { return g_text.c_str(); }

// The running scene's class ("MainScene", "Street", ...).
EMSCRIPTEN_KEEPALIVE const char* quellora_scene() { return hand(headless::runningSceneName()); }

// One `state` line of the game now.
EMSCRIPTEN_KEEPALIVE const char* quellora_state() {
    if (g_runner) return hand(g_runner->state());
    if (g_session) return hand(g_session->state());
    return hand("");
}

// Writes the frame as a PNG file (the headless `shot` encoding) and returns
// its path, or "" (the reason is logged).
EMSCRIPTEN_KEEPALIVE const char* quellora_png() {
    std::string error;
    if (!(g_runner || g_session) || !writeFrame(error)) {
        std::fprintf(stderr, "quellora: %s\n", error.empty() ? "no game" : error.c_str());
        return hand("");
    }
    return hand(kFrameFile);
}

// Finds what changed since the page last drew the frame. Returns how many
// boxes (0: nothing to draw); quellora_boxes() has them as x, y, w, h and
// quellora_box_rgba(i) the pixels of box i.
EMSCRIPTEN_KEEPALIVE int quellora_present() {
    if (!qe::Director::instance().hasView()) return 0;
    return int(g_frame.update(qe::Director::instance()).size() / 4);
}
EMSCRIPTEN_KEEPALIVE const int* quellora_boxes() { return g_frame.boxes().data(); }
// Box i of the last present as straight RGBA (w * h * 4 bytes, rows top
// down), valid until the next call; null for no such box.
EMSCRIPTEN_KEEPALIVE std::uint8_t* quellora_box_rgba(int i) {
    if (!qe::Director::instance().hasView()) return nullptr;
    return g_frame.box(qe::Director::instance().framebuffer(), i);
}
// The page lost its picture (a new canvas, or one drawn over): the next
// present is whole.
EMSCRIPTEN_KEEPALIVE void quellora_lost() { g_frame.lost(); }

}  // extern "C"
