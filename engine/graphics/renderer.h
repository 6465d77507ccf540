// Software renderer: composites textured quads into a premultiplied 32-bit
// framebuffer. Nodes call drawTexture() from draw(); the renderer plans
// each draw once (how it maps onto the target and blends) and hands the
// plan to its sink: the immediate painter (graphics/immediate) or a
// DrawList recording the frame, replayed later in bands on several
// threads (graphics/band_planner.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "graphics/draw_list.h"
#include "graphics/framebuffer.h"
#include "graphics/texture.h"

namespace qe {

class Painter;

class Renderer {
public:
    // Draws into `target` at once.
    explicit Renderer(Framebuffer& target);
    // Records the draws into `list` instead (nothing is drawn); replay()
    // draws them later, in bands on several threads. The list holds a
    // reference to every texture it draws until it is cleared.
    Renderer(Framebuffer& target, DrawList& list);
    // Draws into `target` only inside `area` (a band, for replay).
    Renderer(Framebuffer& target, PixelBox area);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    Framebuffer& target() { return *target_; }

    // The clip: no draw writes a pixel outside it. It starts as the whole
    // target; pushClip narrows it to its intersection with a window-space
    // rectangle (points, y up; a pixel is inside when its centre is, the rule
    // axis-aligned quads use) and popClip restores the one before. Nodes that
    // clip their subtree push on the way in and pop on the way out.
    void pushClip(const Rect& world);
    void popClip();
    PixelBox clip() const;

    // Draws `src` (texture pixels, origin top-left of the texture) mapped by
    // `toWorld` from a quad of src.size at content origin (0, 0), y up, into
    // the target whose world origin is bottom-left.
    void drawTexture(const Texture2D& texture, const Rect& src, const Affine& toWorld,
                     std::uint8_t opacity, Color3B tint, BlendFunc blend);
    // A solid rectangle (content space quad of `size`).
    void drawRect(Size size, const Affine& toWorld, Color4B color);

    // Clears `target` to `background` and draws `list` into it, split into
    // horizontal bands drawn in parallel on at most `threads` threads (0:
    // all of the engine context's pool); a few bands per thread, so one costly band does
    // not leave the others idle. The result is the same, byte for byte, for
    // any number of bands. A band wholly covered by an opaque picture is not
    // cleared and nothing under that picture is drawn.
    static void replay(const DrawList& list, Framebuffer& target, Color4B background,
                       int threads = 0);
    // The same in exactly `bands` bands on the calling thread (tests).
    static void replayInBands(const DrawList& list, Framebuffer& target, Color4B background,
                              int bands);
    // Clears and draws `list` only inside `areas` (parts outside the target
    // are ignored), in bands on at most `threads` threads; every pixel in
    // them ends up exactly as replay() would leave it, and no pixel outside
    // them is written.
    static void replayAreas(const DrawList& list, Framebuffer& target, Color4B background,
                            const std::vector<PixelBox>& areas, int threads = 0);

    // The scales pictures are drawn at through the whole run (the window's
    // art scales), at most a few. An upright draw of a whole texture view
    // at one of them both ways (either alone when one side is drawn at 1)
    // copies the view's copy at that scale (Texture2D::scaled) pixel for
    // pixel, from the first pixel its quad covers, instead of resampling the
    // texture: the picture moves in whole pixels, as at scale 1. Engine
    // thread; setting them leaves copies at other scales unused.
    static void setFixedScales(std::vector<double> scales);
    static const std::vector<double>& fixedScales();
    // The fixed scale `scale` is drawn at (within the rounding of float
    // transforms), or 0.
    static double fixedScaleOf(double scale);

    // How a texture draw maps onto the target (graphics/draw_plan.h).
    using TexturePlan = qe::TexturePlan;

private:
    bool planTexture(const Texture2D& texture, const Rect& src, const Affine& toWorld,
                     BlendFunc& blend, TexturePlan& plan) const;
    PixelBox clipBox(const Rect& world) const;

    Framebuffer* target_;
    std::unique_ptr<Painter> painter_;  // drawing at once; null when recording
    DrawSink* sink_;                    // where planned draws go
    PixelBox area_;                     // the outermost clip
    std::vector<PixelBox> clips_;       // innermost last; empty = area_
};

}  // namespace qe
