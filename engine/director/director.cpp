#include "director/director.h"

#include "actions/action.h"
#include "base/log.h"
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
    next_ = scene;
}

void Director::applyPendingScene() {
    if (!next_) return;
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
}

void Director::frame(float dt) {
    if (!animating_) return;
    applyPendingScene();
    ActionManager::instance().update(dt);
    Scheduler::instance().update(dt);
    TextureCache::instance().dispatchCompletions();
    drawScene();
    time_ += dt;
    ++frames_;
}

void Director::drawScene() {
    if (!framebuffer_) return;
    frameList_.clear();
    if (running_) {
        Renderer recorder(*framebuffer_, frameList_);
        running_->visit(recorder, Affine::identity());
    }
    Renderer::replay(frameList_, *framebuffer_, Color4B{0, 0, 0, 255}, threads_);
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
    framebuffer_.reset();
    hasView_ = false;
    threads_ = 0;
    winSize_ = Size();
    interval_ = 1.0 / 60.0;
    time_ = 0;
    animating_ = true;
    frames_ = 0;
}

}  // namespace qe
