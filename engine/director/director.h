// Runs the scene: one frame = input events (delivered by the front end
// before calling frame()), then actions, then updates and timers, then
// async completions, then draw.
#pragma once

#include <functional>
#include <memory>

#include "base/geometry.h"
#include "base/singleton.h"
#include "graphics/renderer.h"
#include "nodes/layer.h"

namespace qe {

class Director {
public:
    static Director& instance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The drawing surface ("view"): window size in points = pixels.
    bool hasView() const { return hasView_; }
    void setFrameSize(int width, int height);
    Size getWinSize() const { return winSize_; }

    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame; the old scene gets its
    // exit call then and is released.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Advances the game by dt seconds and draws into the framebuffer. When
    // the animation is stopped nothing advances and nothing is drawn.
    void frame(float dt);
    // Draws the running scene into the framebuffer without advancing time:
    // the scene is recorded, then drawn in horizontal bands in parallel.
    void drawScene();
    // Threads a frame is drawn on: 0 (the default) one per usable core.
    void setDrawThreads(int threads) { threads_ = threads < 0 ? 0 : threads; }
    Framebuffer& framebuffer() { return *framebuffer_; }
    unsigned long frameCount() const { return frames_; }
    // Total game time advanced so far.
    double time() const { return time_; }

    // Tears everything down (scene, caches, dispatchers): tests and exit.
    void reset();

private:
    friend Director& singleton<Director>();
    Director();
    void applyPendingScene();
    bool hasView_ = false;
    Size winSize_;
    RefPtr<Scene> running_, next_;
    double interval_ = 1.0 / 60.0, time_ = 0;
    bool animating_ = true;
    unsigned long frames_ = 0;
    std::unique_ptr<Framebuffer> framebuffer_;
    DrawList frameList_;
    int threads_ = 0;
};

// The game's application object: the engine calls these hooks.
class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Calls applicationDidFinishLaunching (the front end then drives frames).
    int run() { return applicationDidFinishLaunching() ? 0 : 1; }
};

}  // namespace qe
