/*
 * Keeps the drawing area, the clip stack and the pixman image of a painter. Each clip is stored
 * already narrowed by those below it, so the top one alone gives the current limit.
 */
#include "graphics/immediate/painter.h"

#include <pixman.h>

namespace qe {

using namespace draw;
using Box = PixelBox;

Painter::Painter(Framebuffer& target)
    : target_(&target),
      dest_(target.nativeHandle()),
      area_{0, 0, target.width(), target.height()} {}

Painter::Painter(Framebuffer& target, PixelBox area)
    : target_(&target), area_(intersect(area, {0, 0, target.width(), target.height()})) {
    // Without pixels no image is made: dest_ stays null and ownDest_ false, so the destructor has
    // nothing to release.
    if (target.width() > 0 && target.height() > 0) {
        dest_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, target.width(), target.height(),
                                         target.pixels(), target.width() * 4);
        ownDest_ = true;
    }
    if (area_.empty()) area_ = Box{};
}

Painter::~Painter() {
    if (ownDest_ && dest_) pixman_image_unref(static_cast<pixman_image_t*>(dest_));
}

PixelBox Painter::clip() const { return clips_.empty() ? area_ : intersect(clips_.back(), area_); }

PixelBox Painter::clipped(PixelBox b) const { return intersect(b, clip()); }

void Painter::pushClip(const PixelBox& box) {
    Box b = intersect(box, clip());
    if (b.empty()) b = Box{};  // one canonical empty box
    clips_.push_back(b);
}

void Painter::popClip() {
    // A pop on an empty stack is ignored.
    if (!clips_.empty()) clips_.pop_back();
}

}  // namespace qe
