// Immediate drawing: turns one planned draw into pixels of a framebuffer,
// inside an area and under a stack of clips.
//
// Paths, fastest first (draw_texture.cpp):
//  - scale 1, no rotation: the quad is snapped to whole pixels and blitted
//    without a transform;
//  - upright at one of the run's fixed scales (the window's art scales): the
//    picture's copy resampled once at that scale is blitted from the quad's
//    first pixel; blended plainly, only its runs that are not clear are
//    touched and its opaque runs are copied;
//  - the eraser's blend at scale 1: our own row loop (erase_rows.h);
//  - mirrored / quarter-turned at scale 1: nearest-neighbour transform;
//  - rotated or sheared: our own sampler (graphics/rotated_sampler.h);
//  - anything else: bilinear transform (edge-padded when axis aligned, so a
//    stretched 1-pixel frame stays solid up to its edges);
//  - tinted sources: a per-channel (component-alpha) solid mask;
//  - blend pairs without a pixman operator: per-pixel arithmetic with the GL
//    blend equation (per_pixel.h).
//
// Blend pairs with a pixman operator, by the texture's alpha mode:
//   premultiplied (ONE, ONE_MINUS_SRC_ALPHA), straight (SRC_ALPHA,
//   ONE_MINUS_SRC_ALPHA): OVER;  (ZERO, ONE_MINUS_SRC_ALPHA): OUT_REVERSE;
//   (SRC_ALPHA, ONE), premultiplied (ONE, ONE): ADD of the premultiplied
//   source. Opacity is a solid mask.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/draw_list.h"

namespace qe {

class Painter final : public DrawSink {
public:
    // Draws anywhere in `target`.
    explicit Painter(Framebuffer& target);
    // Draws only inside `area`, through a pixman image of its own over the
    // same pixels: painters drawing bands at once on several threads never
    // share one.
    Painter(Framebuffer& target, PixelBox area);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The area narrowed by the clips pushed.
    PixelBox clip() const;

    void drawTexture(const Texture2D& texture, const TexturePlan& plan) override;
    void drawRect(const RectPlan& plan) override;
    void pushClip(const PixelBox& box) override;
    void popClip() override;

private:
    PixelBox clipped(PixelBox b) const;

    Framebuffer* target_;
    void* dest_ = nullptr;                // pixman image drawn into
    bool ownDest_ = false;                // dest_ made for this painter
    PixelBox area_;                       // the outermost clip
    std::vector<PixelBox> clips_;         // innermost last; empty = area_
    std::vector<std::uint32_t> scratch_;  // tinted sources, reused between draws
};

}  // namespace qe
