// Runs the scene: one frame = input events (delivered by the front end
// before calling frame()), then actions, then updates and timers, then
// async completions, then draw.
//
// The frame a replaced scene enters on draws nothing: it has paid for
// building the scene (in the events before it, usually a tap) and for
// tearing the old one down, and a first full redraw on top would overrun
// the frame. The last picture stays up (drawnFrames() does not move, so a
// front end shows nothing new), and the next frame draws the new scene
// whole. The scene's clock is not held: it enters, and its actions and
// timers run, on the frame it always did, so every later frame is the same.
//
// Drawing (drawScene()), contracts:
//  - Afterwards the framebuffer holds, byte for byte, what clearing it to
//    black and drawing the whole scene gives (a full redraw).
//  - Only what changed is drawn: the scene is recorded, its draws are
//    matched against the last frame's (graphics/damage.h), and only the
//    merged boxes (at most 8) of the draws that differ are cleared and drawn
//    again, in bands in parallel. The whole frame is drawn instead on the
//    first frame, after a frame size change or invalidate(), while tracking
//    is off, and when the boxes cover over 60 % of the frame.
//  - frameDamage() then names every pixel that call may have changed: empty
//    when nothing did, the whole frame after a full redraw; drawnFrames()
//    counts the calls, so a front end that skipped one knows to show all.
//  - Between frames the framebuffer is the director's: whoever writes into
//    it calls invalidate(). Texture pixels change only through Texture2D's
//    update calls, which the matching sees.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/singleton.h"
#include "graphics/damage.h"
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
    // Draws the running scene into the framebuffer without advancing time,
    // only where it changed (see the contracts above).
    void drawScene();
    const std::vector<PixelBox>& frameDamage() const { return damage_; }
    unsigned long drawnFrames() const { return drawn_; }
    // The next frame is drawn whole.
    void invalidate() { fullNext_ = true; }
    // Off: every frame is a full redraw (for comparisons).
    void setDamageTracking(bool on) { tracking_ = on; }
    // On: every frame drawn in part (or found unchanged) is also drawn whole
    // into a scratch framebuffer and compared; a difference is logged,
    // counted and kept (the first), and the whole frame is shown instead.
    void setDamageCheck(bool on) { damageCheck_ = on; }
    struct DamageStats {
        unsigned long full = 0, partial = 0, unchanged = 0, mismatches = 0;
        std::string firstMismatch;
    };
    const DamageStats& damageStats() const { return stats_; }
    // Where the last frame's time went, in milliseconds (benchmarks):
    // actions and timers (particles move there), recording the draw list,
    // its signature and the match against the frame before, drawing, and
    // the damage check's full redraw and comparison.
    struct FrameTimes {
        double update = 0, record = 0, match = 0, draw = 0, check = 0;
    };
    const FrameTimes& lastFrameTimes() const { return times_; }
    // Threads a frame is drawn on: 0 (the default) all of the current engine
    // context's pool (base/engine_context.h).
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
    bool applyPendingScene();  // true when a scene entered
    void holdEntryFrame();
    void checkDamage();
    void warmDrawThreads();
    int partialThreads(std::int64_t pixels) const;
    bool hasView_ = false;
    Size winSize_;
    RefPtr<Scene> running_, next_;
    double interval_ = 1.0 / 60.0, time_ = 0;
    bool animating_ = true;
    unsigned long frames_ = 0;
    std::unique_ptr<Framebuffer> framebuffer_;
    DrawList frameList_;
    int threads_ = 0;
    int lastThreads_ = 0;  // the last frame was drawn on (0: all)
    // The last frame drawn, as compared with the next one.
    FrameSignature lastFrame_;
    bool held_ = false;  // the last frame entered a scene and drew nothing
    bool haveLast_ = false, fullNext_ = false, tracking_ = true, damageCheck_ = false;
    std::vector<PixelBox> damage_;
    unsigned long drawn_ = 0;
    DamageStats stats_;
    FrameTimes times_;
    std::unique_ptr<Framebuffer> checkFrame_;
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
