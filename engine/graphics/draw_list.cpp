/*
 * Records draws and clip changes in call order, each stamped with the clip depth it was made at.
 */
#include "graphics/draw_list.h"

namespace qe {

void DrawList::drawTexture(const Texture2D& texture, const TexturePlan& plan) {
    Command c;
    c.kind = Kind::Texture;
    c.depth = depth_;
    c.texture = const_cast<Texture2D*>(&texture);
    c.plan = plan;
    commands_.push_back(std::move(c));
}

void DrawList::drawRect(const RectPlan& plan) {
    Command c;
    c.kind = Kind::Rect;
    c.depth = depth_;
    c.rect = plan;
    commands_.push_back(std::move(c));
}

void DrawList::pushClip(const PixelBox& box) {
    Command c;
    c.kind = Kind::PushClip;
    // Stamped before the increment, as popClip stamps after its decrement, so a pair shares one
    // depth: push 0, draws inside 1, pop 0.
    c.depth = depth_++;
    c.box = box;
    commands_.push_back(std::move(c));
}

void DrawList::popClip() {
    Command c;
    c.kind = Kind::PopClip;
    c.depth = --depth_;
    commands_.push_back(std::move(c));
}

}  // namespace qe
