#include "director/director.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "actions/action.h"
#include "audio/audio_engine.h"
#include "base/engine_context.h"
#include "base/log.h"
#include "base/worker_pool.h"
#include "director/scheduler.h"
#include "graphics/sprite_frame_cache.h"
#include "graphics/texture_cache.h"
#include "input/touch.h"

namespace qe {

Director& Director::instance() { return singleton<Director>(); }

Director::Director() = default;

void Director::setFrameSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("setFrameSize: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    winSize_ = Size(float(width), float(height));
    framebuffer_ = std::make_unique<Framebuffer>(width, height);
    hasView_ = true;
    // The new buffer holds none of the last frame's pixels, and at an unchanged size the
    // signatures could still match, so a whole redraw must be forced.
    fullNext_ = true;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logError("runWithScene: null scene");
        return;
    }
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logError("replaceScene: null scene");
        return;
    }
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // Leaving a scene cleans up its actions and schedules; re-entering the
    // same one would come back dead.
    if (scene == running_.get() && !next_) {
        logWarning("replaceScene: the scene is already running");
        return;
    }
    // A second request before the next frame replaces the first. Waiting keeps the current scene
    // in place while one of its own steps asks for the change.
    next_ = scene;
}

bool Director::applyPendingScene() {
    if (!next_) return false;
    RefPtr<Scene> old = std::move(running_);
    running_ = std::move(next_);
    next_.reset();
    if (old) {
        old->onExit();
        old->cleanup();
        old.reset();  // the old scene and everything only it held go now
    }
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
    return true;
}

void Director::frame(float dt) {
    if (!animating_) return;
    const bool entered = applyPendingScene();
    if (!entered) warmDrawThreads();  // they wake while the actions and timers run
    const auto t0 = std::chrono::steady_clock::now();
    ActionManager::instance().update(dt);
    Scheduler::instance().update(dt);
    times_.update =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    TextureCache::instance().dispatchCompletions();
    // Only a picture drawn and left alone is kept up (not a new frame size's
    // blank one, nor one written into); a scene replaced on every frame still
    // gets drawn every other one.
    held_ = entered && framebuffer_ && haveLast_ && !fullNext_ && !held_;
    if (held_)
        holdEntryFrame();
    else
        drawScene();
    time_ += dt;
    ++frames_;
    AudioEngine::instance().nextFrame();
}

namespace {

constexpr Color4B kBackground{0, 0, 0, 255};
constexpr std::size_t kMaxDamageBoxes = 8;
constexpr int kNearPixels = 16;  // boxes this close are drawn as one

std::string boxesText(const std::vector<PixelBox>& boxes) {
    std::string s;
    for (const PixelBox& b : boxes)
        s += " [" + std::to_string(b.x0) + "," + std::to_string(b.y0) + " " + std::to_string(b.x1) +
             "," + std::to_string(b.y1) + ")";
    return s;
}

}  // namespace

void Director::warmDrawThreads() {
    // A scene that drew nothing, or little, last frame is likely to do the
    // same: let the threads it did not need sleep.
    if (fullNext_ || !haveLast_)
        EngineContext::current().pool().warmUp(threads_);
    else if (!damage_.empty() && lastThreads_ > 1)
        EngineContext::current().pool().warmUp(lastThreads_);
}

int Director::partialThreads(std::int64_t pixels) const {
    // Waking a thread costs tens of microseconds: a few changed pixels are
    // drawn on fewer threads.
    constexpr std::int64_t kPixelsPerThread = 256 * 1024;
    const int all = threads_ > 0 ? threads_ : EngineContext::current().pool().size();
    return int(std::clamp<std::int64_t>(1 + pixels / kPixelsPerThread, 1, all));
}

void Director::drawScene() {
    if (!framebuffer_) return;
    warmDrawThreads();  // awake by the time the scene is recorded and matched
    using Clock = std::chrono::steady_clock;
    auto t = Clock::now();
    auto lap = [&t] {
        const auto now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - t).count();
        t = now;
        return ms;
    };
    times_.match = times_.draw = times_.check = 0;
    frameList_.clear();
    if (running_) {
        Renderer recorder(*framebuffer_, frameList_);
        running_->visit(recorder, Affine::identity());
    }
    times_.record = lap();
    const int W = framebuffer_->width(), H = framebuffer_->height();
    FrameSignature frame = FrameSignature::of(frameList_, W, H);
    bool full = !tracking_ || fullNext_ || !haveLast_ || lastFrame_.width() != W ||
                lastFrame_.height() != H;
    if (!full) {
        damage_ = mergeBoxes(changedBoxes(lastFrame_, frame), kMaxDamageBoxes, kNearPixels);
        full = boxArea(damage_) * 10 > std::int64_t(W) * H * 6;
    }
    times_.match = lap();
    if (full) {
        Renderer::replay(frameList_, *framebuffer_, kBackground, threads_);
        damage_.assign(1, PixelBox{0, 0, W, H});
        lastThreads_ = threads_;
        ++stats_.full;
        times_.draw = lap();
    } else {
        lastThreads_ = partialThreads(boxArea(damage_));
        if (!damage_.empty())
            Renderer::replayAreas(frameList_, *framebuffer_, kBackground, damage_, lastThreads_);
        ++(damage_.empty() ? stats_.unchanged : stats_.partial);
        times_.draw = lap();
        if (damageCheck_) checkDamage();
        times_.check = lap();
    }
    lastFrame_ = std::move(frame);
    haveLast_ = true;
    fullNext_ = false;
    ++drawn_;
}

void Director::holdEntryFrame() {
    // Recording the scene once sees its textures for the first time (their
    // bounds of texels that are not clear) here rather than in the next
    // frame's full redraw.
    const auto t0 = std::chrono::steady_clock::now();
    frameList_.clear();
    Renderer recorder(*framebuffer_, frameList_);
    running_->visit(recorder, Affine::identity());
    frameList_.clear();
    times_.match = times_.draw = times_.check = 0;
    times_.record =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    damage_.clear();
    fullNext_ = true;
}

void Director::checkDamage() {
    const int W = framebuffer_->width(), H = framebuffer_->height();
    if (!checkFrame_ || checkFrame_->width() != W || checkFrame_->height() != H)
        checkFrame_ = std::make_unique<Framebuffer>(W, H);
    Renderer::replay(frameList_, *checkFrame_, kBackground, threads_);
    const std::uint32_t* got = framebuffer_->pixels();
    const std::uint32_t* want = checkFrame_->pixels();
    const std::size_t n = std::size_t(W) * H;
    // Index of the first differing pixel; in a frame 480 wide, 1000 is reported as (40, 2).
    std::size_t at = 0;
    while (at < n && got[at] == want[at]) ++at;
    if (at == n) return;
    char line[160];
    std::snprintf(line, sizeof line,
                  "damage check: frame %lu differs from a full redraw at (%d, %d): %08x, not %08x;"
                  " damage:",
                  drawn_, int(at % std::size_t(W)), int(at / std::size_t(W)), got[at], want[at]);
    // Built before damage_ is overwritten below, so the log names the boxes that were really
    // drawn.
    const std::string text = line + (damage_.empty() ? std::string(" none") : boxesText(damage_));
    logError(text);
    if (stats_.mismatches++ == 0) stats_.firstMismatch = text;
    // Show the right frame, and judge the next one on its own.
    std::copy(want, want + n, framebuffer_->pixels());
    damage_.assign(1, PixelBox{0, 0, W, H});
}

void Director::reset() {
    // Deliver what the loaders finished while their owners still exist.
    TextureCache::instance().waitForWorkers();
    TextureCache::instance().dispatchCompletions();
    next_.reset();
    if (running_) {
        RefPtr<Scene> old = std::move(running_);
        old->onExit();
        old->cleanup();
    }
    ActionManager::instance().clear();
    Scheduler::instance().clear();
    TouchDispatcher::instance().removeAllDelegates();
    KeypadDispatcher::instance().clear();
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAllTextures();
    frameList_.clear();
    Renderer::setFixedScales({});
    framebuffer_.reset();
    hasView_ = false;
    threads_ = 0;
    lastThreads_ = 0;
    lastFrame_ = FrameSignature();
    haveLast_ = false;
    held_ = false;
    fullNext_ = false;
    tracking_ = true;
    damageCheck_ = false;
    damage_.clear();
    drawn_ = 0;
    stats_ = DamageStats();
    checkFrame_.reset();
    winSize_ = Size();
    interval_ = 1.0 / 60.0;
    time_ = 0;
    animating_ = true;
    frames_ = 0;
}

}  // namespace qe
