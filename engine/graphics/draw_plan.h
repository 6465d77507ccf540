// What one draw does at every pixel, worked out once when it is asked for:
// drawn at once (graphics/immediate), recorded (graphics/draw_list.h) and
// compared between frames (graphics/damage.h) from the same fields.
//
// A plan's key part holds everything the draw's pixels depend on but its
// texture's content and the clip, and its bytes are the draw's damage key:
// a field added to it is in the key. It has no padding, so its bytes are
// exactly its fields (the static_asserts below check that).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/color.h"
#include "base/geometry.h"
#include "graphics/framebuffer.h"
#include "graphics/texture.h"

namespace qe {

struct TextureKey {
    double P[6] = {};  // framebuffer pixel centre -> view (a, b, c, d, tx, ty)
    double qx0 = 0, qy0 = 0, qx1 = 0, qy1 = 0;  // the quad in view space
    // The copy at a fixed scale sampled instead (then the view is all of
    // it), by what it is a copy of: its texel view and scales (all zero for
    // none). A copy made again of the same is the same draw.
    double scaledSx = 0, scaledSy = 0;
    Texture2D::TexelRect scaledView;
    int vx0 = 0, vy0 = 0, vw = 0, vh = 0;  // the view in the texture (or level)
    int level = 0;                         // the pre-shrunk copy sampled (0: the texture itself)
    int op = 0;                            // the blend's operator class (draw::Op)
    PixelBox box;                          // pixels it may touch, unclipped
    BlendFunc blend;
    Color3B tint;
    std::uint8_t opacity = 255;
    bool exact = false, axisAligned = false, identity = false, fixedOk = false;
};
static_assert(sizeof(TextureKey) == 12 * sizeof(double) + sizeof(Texture2D::TexelRect) +
                                        6 * sizeof(int) + sizeof(PixelBox) + sizeof(BlendFunc) +
                                        sizeof(Color3B) + 1 + 4 * sizeof(bool),
              "the damage key is the plan's bytes: no padding");

// How a texture draw maps onto the target and blends.
// Beyond its key a plan holds only what follows from the texture's content,
// so a texture painted again is still the same draw.
struct TextureContentPart {
    // The copy TextureKey::scaledView names, or null.
    const Texture2D::Scaled* scaled = nullptr;
    // A large draw that blends with a pixman operator: the part of `box`
    // that may sample a texel that is not clear (elsewhere it changes no
    // pixel), drawn instead of all of it.
    PixelBox shown;
    bool trimmed = false;
};
struct TexturePlan : TextureKey, TextureContentPart {};
// (Where pointers are 4 bytes, the plan's size is rounded up past them.)
static_assert(sizeof(TexturePlan) <=
                  sizeof(TextureKey) + sizeof(TextureContentPart) + alignof(TextureKey),
              "a texture plan holds nothing outside its key but what its content gives");

// A solid rectangle: a content space quad of `size` under `toWorld`.
struct RectPlan {
    PixelBox box;  // pixels it may touch, unclipped
    Affine toWorld;
    Size size;
    Color4B color;
    bool axisAligned = false;
    std::uint8_t unused[3] = {};  // zero: the bytes stay the fields
};
static_assert(sizeof(RectPlan) == sizeof(PixelBox) + sizeof(Affine) + sizeof(Size) +
                                      sizeof(Color4B) + sizeof(bool) + 3,
              "the damage key is the plan's bytes: no padding");

// Geometry and blend classes the planner, the immediate drawing and the
// band planner share.
namespace draw {

// Affine map in double precision: x' = a x + c y + tx, y' = b x + d y + ty.
struct M {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static M from(const Affine& f) { return {f.a, f.b, f.c, f.d, f.tx, f.ty}; }
    M operator*(const M& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    void apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
    // Fails for a degenerate or non-finite transform (a NaN position or scale
    // from game arithmetic draws nothing instead of reaching int conversions).
    bool invert(M& out) const {
        for (double v : {a, b, c, d, tx, ty})
            if (!std::isfinite(v)) return false;
        double det = a * d - b * c;
        if (det == 0 || !std::isfinite(1 / det)) return false;
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        out = {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
        return true;
    }
};

inline bool near(double v, double target, double eps = 1e-4) { return std::fabs(v - target) < eps; }

inline PixelBox intersect(PixelBox b, const PixelBox& c) {
    b.x0 = std::max(b.x0, c.x0), b.y0 = std::max(b.y0, c.y0);
    b.x1 = std::min(b.x1, c.x1), b.y1 = std::min(b.y1, c.y1);
    return b;
}

inline int clampInt(double v) { return std::isnan(v) ? 0 : int(std::clamp(v, -1.0e8, 1.0e8)); }

// Pixels covered by the image under `toFb` of the rectangle [x0,x1)x[y0,y1).
// Axis-aligned quads take the pixels whose centres lie inside (the GL rule);
// others the whole bounding box (uncovered pixels composite nothing).
inline PixelBox coverBox(const M& toFb, double x0, double y0, double x1, double y1,
                         bool axisAligned) {
    double xs[4], ys[4];
    toFb.apply(x0, y0, xs[0], ys[0]);
    toFb.apply(x1, y0, xs[1], ys[1]);
    toFb.apply(x0, y1, xs[2], ys[2]);
    toFb.apply(x1, y1, xs[3], ys[3]);
    double mnx = *std::min_element(xs, xs + 4), mxx = *std::max_element(xs, xs + 4);
    double mny = *std::min_element(ys, ys + 4), mxy = *std::max_element(ys, ys + 4);
    if (axisAligned)
        return {clampInt(std::ceil(mnx - 0.5 - 1e-7)), clampInt(std::ceil(mny - 0.5 - 1e-7)),
                clampInt(std::ceil(mxx - 0.5 - 1e-7)), clampInt(std::ceil(mxy - 0.5 - 1e-7))};
    return {clampInt(std::floor(mnx)), clampInt(std::floor(mny)), clampInt(std::ceil(mxx)),
            clampInt(std::ceil(mxy))};
}

// 16.16 fixed point, pixman's pixman_fixed_t.
inline std::int32_t fx(double v) { return std::int32_t(std::llround(v * 65536.0)); }

enum class Op { Over, Add, OutReverse, Slow };

inline Op classify(BlendFunc b, bool premultiplied) {
    using namespace gl;
    if (b.src == ONE && b.dst == ONE_MINUS_SRC_ALPHA && premultiplied) return Op::Over;
    if (b.src == SRC_ALPHA && b.dst == ONE_MINUS_SRC_ALPHA && !premultiplied) return Op::Over;
    if (b.src == ZERO && b.dst == ONE_MINUS_SRC_ALPHA) return Op::OutReverse;
    if (b.src == SRC_ALPHA && b.dst == ONE) return Op::Add;
    if (b.src == ONE && b.dst == ONE && premultiplied) return Op::Add;
    return Op::Slow;
}

// Rotated or sheared: neither pixel-exact nor axis-aligned.
inline bool turned(const TexturePlan& plan) { return !plan.exact && !plan.axisAligned; }

// The draw copies the picture: an opaque texture drawn plainly, with
// every pixel it touches sampled from inside the picture (an upright
// blit, an edge-padded axis-aligned transform, or a pixel-exact one whose
// source lies wholly in the texture). OVER of such a source is its copy.
inline bool opaqueCopy(const Texture2D& texture, const TexturePlan& plan, std::uint8_t opacity,
                       Color3B tint, Op op) {
    if (op != Op::Over || opacity != 255 || !(tint == Color3B{}) || !texture.isOpaque() ||
        !plan.fixedOk)
        return false;
    if (plan.identity || plan.axisAligned) return true;
    return plan.exact && plan.qx0 >= 0 && plan.qy0 >= 0 && plan.qx1 <= plan.vw &&
           plan.qy1 <= plan.vh;
}

}  // namespace draw

}  // namespace qe
