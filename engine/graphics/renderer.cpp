// Software compositing with pixman.
//
// A draw maps the framebuffer back into the texture: P = view <- framebuffer,
// where "view" is a pixman image over just the source rectangle of the
// texture (so sheet neighbours never bleed in) and the framebuffer has row 0
// at the top (world y up is flipped here). Only the pixels of the quad's
// bounding box are composited.
//
// Paths, fastest first:
//  - scale 1, no rotation: the quad is snapped to whole pixels and blitted
//    without a transform;
//  - upright at one of the run's fixed scales (the window's art scales): the
//    picture's copy resampled once at that scale is blitted from the quad's
//    first pixel; blended plainly, only its runs that are not clear are
//    touched and its opaque runs are copied;
//  - the eraser's blend at scale 1: our own row loop (erase_rows.h);
//  - mirrored / quarter-turned at scale 1: nearest-neighbour transform;
//  - anything else: bilinear transform (edge-padded when axis aligned, so a
//    stretched 1-pixel frame stays solid up to its edges);
//  - tinted sources: a per-channel (component-alpha) solid mask;
//  - blend pairs without a pixman operator: per-pixel arithmetic with the GL
//    blend equation.
//
// Blend pairs with a pixman operator, by the texture's alpha mode:
//   premultiplied (ONE, ONE_MINUS_SRC_ALPHA), straight (SRC_ALPHA,
//   ONE_MINUS_SRC_ALPHA): OVER;  (ZERO, ONE_MINUS_SRC_ALPHA): OUT_REVERSE;
//   (SRC_ALPHA, ONE), premultiplied (ONE, ONE): ADD of the premultiplied
//   source. Opacity is a solid mask.
#include "graphics/renderer.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/log.h"
#include "base/worker_pool.h"
#include "graphics/blend_rows.h"
#include "graphics/clear_bounds.h"
#include "graphics/damage.h"
#include "graphics/erase_rows.h"
#include "graphics/occlusion.h"
#include "graphics/pixel_ops.h"
#include "graphics/rotated_sampler.h"

namespace qe {

namespace {

pixman_image_t* pix(void* p) { return static_cast<pixman_image_t*>(p); }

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

bool near(double v, double target, double eps = 1e-4) { return std::fabs(v - target) < eps; }
bool isUnitOrZero(double v) { return near(v, 0) || near(v, 1) || near(v, -1); }

// The linear part only moves pixel centres onto pixel centres: a signed
// permutation (identity, mirror, quarter turns).
bool isPixelExact(const M& m) {
    if (!isUnitOrZero(m.a) || !isUnitOrZero(m.b) || !isUnitOrZero(m.c) || !isUnitOrZero(m.d))
        return false;
    return near(std::fabs(m.a * m.d - m.b * m.c), 1);
}

using Box = PixelBox;

Box intersect(Box b, const Box& c) {
    b.x0 = std::max(b.x0, c.x0), b.y0 = std::max(b.y0, c.y0);
    b.x1 = std::min(b.x1, c.x1), b.y1 = std::min(b.y1, c.y1);
    return b;
}

int clampInt(double v) { return std::isnan(v) ? 0 : int(std::clamp(v, -1.0e8, 1.0e8)); }

// Pixels covered by the image under `toFb` of the rectangle [x0,x1)x[y0,y1).
// Axis-aligned quads take the pixels whose centres lie inside (the GL rule);
// others the whole bounding box (uncovered pixels composite nothing).
Box coverBox(const M& toFb, double x0, double y0, double x1, double y1, bool axisAligned) {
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

pixman_fixed_t fx(double v) { return pixman_fixed_t(std::llround(v * 65536.0)); }

enum class Op { Over, Add, OutReverse, Slow };

Op classify(BlendFunc b, bool premultiplied) {
    using namespace gl;
    if (b.src == ONE && b.dst == ONE_MINUS_SRC_ALPHA && premultiplied) return Op::Over;
    if (b.src == SRC_ALPHA && b.dst == ONE_MINUS_SRC_ALPHA && !premultiplied) return Op::Over;
    if (b.src == ZERO && b.dst == ONE_MINUS_SRC_ALPHA) return Op::OutReverse;
    if (b.src == SRC_ALPHA && b.dst == ONE) return Op::Add;
    if (b.src == ONE && b.dst == ONE && premultiplied) return Op::Add;
    return Op::Slow;
}

pixman_op_t pixmanOp(Op op) {
    switch (op) {
        case Op::Add:
            return PIXMAN_OP_ADD;
        case Op::OutReverse:
            return PIXMAN_OP_OUT_REVERSE;
        default:
            return PIXMAN_OP_OVER;
    }
}

bool knownFactor(unsigned f) {
    using namespace gl;
    switch (f) {
        case ZERO:
        case ONE:
        case SRC_COLOR:
        case ONE_MINUS_SRC_COLOR:
        case SRC_ALPHA:
        case ONE_MINUS_SRC_ALPHA:
        case DST_ALPHA:
        case ONE_MINUS_DST_ALPHA:
        case DST_COLOR:
        case ONE_MINUS_DST_COLOR:
            return true;
        default:
            return false;
    }
}

// GL blend factor for channel `ch` (3 = alpha) of source s and destination d.
float factor(unsigned f, const float* s, const float* d, int ch) {
    using namespace gl;
    switch (f) {
        case ZERO:
            return 0;
        case ONE:
            return 1;
        case SRC_COLOR:
            return s[ch];
        case ONE_MINUS_SRC_COLOR:
            return 1 - s[ch];
        case SRC_ALPHA:
            return s[3];
        case ONE_MINUS_SRC_ALPHA:
            return 1 - s[3];
        case DST_ALPHA:
            return d[3];
        case ONE_MINUS_DST_ALPHA:
            return 1 - d[3];
        case DST_COLOR:
            return d[ch];
        case ONE_MINUS_DST_COLOR:
            return 1 - d[ch];
        default:
            return 0;
    }
}

inline void unpack(std::uint32_t v, float* out) {
    constexpr float k = 1.f / 255.f;
    out[0] = float((v >> 16) & 0xFF) * k;
    out[1] = float((v >> 8) & 0xFF) * k;
    out[2] = float(v & 0xFF) * k;
    out[3] = float(v >> 24) * k;
}

inline std::uint32_t pack(const float* c) {
    auto q = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return (q(c[3]) << 24) | (q(c[0]) << 16) | (q(c[1]) << 8) | q(c[2]);
}

// Per-pixel compositing for what pixman cannot express: tinted sources and
// arbitrary GL blend pairs. `P` maps framebuffer pixel centres into the
// view image; the quad is [qx0,qx1)x[qy0,qy1) in view coordinates.
struct SlowDraw {
    const std::uint32_t* bits;
    int stride;  // in pixels
    int vw, vh;
    bool bilinear, premultiplied;
    double qx0, qy0, qx1, qy1;
    float tint[3], opacity;
    Op op;  // a mapped operator done by hand, or Slow for the GL equation
    BlendFunc blend;

    void sample(double x, double y, float* out) const {
        if (!bilinear) {
            int ix = std::clamp(int(std::floor(x)), 0, vw - 1);
            int iy = std::clamp(int(std::floor(y)), 0, vh - 1);
            unpack(bits[std::size_t(iy) * stride + ix], out);
            return;
        }
        x -= 0.5, y -= 0.5;
        double flx = std::floor(x), fly = std::floor(y);
        float wx = float(x - flx), wy = float(y - fly);
        int x0 = std::clamp(int(flx), 0, vw - 1), x1 = std::clamp(int(flx) + 1, 0, vw - 1);
        int y0 = std::clamp(int(fly), 0, vh - 1), y1 = std::clamp(int(fly) + 1, 0, vh - 1);
        float p00[4], p10[4], p01[4], p11[4];
        unpack(bits[std::size_t(y0) * stride + x0], p00);
        unpack(bits[std::size_t(y0) * stride + x1], p10);
        unpack(bits[std::size_t(y1) * stride + x0], p01);
        unpack(bits[std::size_t(y1) * stride + x1], p11);
        for (int i = 0; i < 4; ++i) {
            float top = p00[i] + (p10[i] - p00[i]) * wx;
            float bottom = p01[i] + (p11[i] - p01[i]) * wx;
            out[i] = top + (bottom - top) * wy;
        }
    }

    void run(std::uint32_t* fb, int fbStride, const Box& box, const M& P) const {
        for (int y = box.y0; y < box.y1; ++y) {
            std::uint32_t* row = fb + std::size_t(y) * fbStride;
            for (int x = box.x0; x < box.x1; ++x) {
                double sx, sy;
                P.apply(x + 0.5, y + 0.5, sx, sy);
                if (sx < qx0 || sx >= qx1 || sy < qy0 || sy >= qy1) continue;
                float t[4];
                sample(sx, sy, t);
                // The colour the GL pipeline would see: premultiplied texels
                // are modulated by (tint * opacity, opacity), straight ones by
                // (tint, opacity).
                float s[4];
                if (premultiplied) {
                    for (int i = 0; i < 3; ++i) s[i] = t[i] * tint[i] * opacity;
                } else {
                    float inv = t[3] > 0 ? 1.f / t[3] : 0.f;
                    for (int i = 0; i < 3; ++i) s[i] = std::min(1.f, t[i] * inv) * tint[i];
                }
                s[3] = t[3] * opacity;
                float d[4], r[4];
                unpack(row[x], d);
                if (op == Op::Slow) {
                    for (int i = 0; i < 4; ++i)
                        r[i] =
                            s[i] * factor(blend.src, s, d, i) + d[i] * factor(blend.dst, s, d, i);
                } else {
                    if (!premultiplied)
                        for (int i = 0; i < 3; ++i) s[i] *= s[3];
                    for (int i = 0; i < 4; ++i)
                        r[i] = op == Op::Add          ? s[i] + d[i]
                               : op == Op::OutReverse ? d[i] * (1 - s[3])
                                                      : s[i] + d[i] * (1 - s[3]);
                }
                row[x] = pack(r);
            }
        }
    }
};

}  // namespace

// --- Framebuffer ---------------------------------------------------------------

Framebuffer::Framebuffer(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    pixels_.assign(std::size_t(width_) * height_, 0u);
    if (width_ > 0 && height_ > 0)
        native_ =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_, pixels_.data(), width_ * 4);
}

Framebuffer::~Framebuffer() {
    if (native_) pixman_image_unref(pix(native_));
}

void Framebuffer::clear(Color4B c) {
    const std::uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
    std::fill(pixels_.begin(), pixels_.end(), px::toARGB(rgba, false));
}

std::vector<std::uint8_t> Framebuffer::readRGBA() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) px::fromARGBStraight(pixels_[i], &out[i * 4]);
    return out;
}

// --- Renderer ------------------------------------------------------------------

Renderer::Renderer(Framebuffer& target)
    : target_(&target),
      dest_(target.nativeHandle()),
      area_{0, 0, target.width(), target.height()} {}

Renderer::Renderer(Framebuffer& target, DrawList& list) : Renderer(target) { record_ = &list; }

Renderer::Renderer(Framebuffer& target, PixelBox area)
    : target_(&target), area_(intersect(area, {0, 0, target.width(), target.height()})) {
    // A pixman image of its own over the same pixels: bands drawn at once
    // on several threads never share one.
    if (target.width() > 0 && target.height() > 0) {
        dest_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, target.width(), target.height(),
                                         target.pixels(), target.width() * 4);
        ownDest_ = true;
    }
    if (area_.empty()) area_ = Box{};
}

Renderer::~Renderer() {
    if (ownDest_ && dest_) pixman_image_unref(pix(dest_));
}

PixelBox Renderer::clip() const { return clips_.empty() ? area_ : intersect(clips_.back(), area_); }

PixelBox Renderer::clipBox(const Rect& world) const {
    const M worldToFb{1, 0, 0, -1, 0, double(target_->height())};
    Box b = coverBox(worldToFb, world.minX(), world.minY(), world.maxX(), world.maxY(), true);
    if (!std::isfinite(world.minX() + world.minY() + world.maxX() + world.maxY())) b = Box{};
    return b;
}

void Renderer::pushClip(const Rect& world) {
    const Box unclipped = clipBox(world);
    if (record_) {
        DrawList::Command c;
        c.kind = DrawList::Kind::PushClip;
        c.depth = record_->depth_++;
        c.box = unclipped;
        record_->commands_.push_back(std::move(c));
    }
    Box b = intersect(unclipped, clip());
    if (b.empty()) b = Box{};  // one canonical empty box
    clips_.push_back(b);
}

void Renderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    if (record_) {
        DrawList::Command c;
        c.kind = DrawList::Kind::PopClip;
        c.depth = --record_->depth_;
        record_->commands_.push_back(std::move(c));
    }
}

PixelBox Renderer::clipped(PixelBox b) const { return intersect(b, clip()); }

namespace {

// Rotated or sheared: neither pixel-exact nor axis-aligned.
bool turned(const Renderer::TexturePlan& plan) { return !plan.exact && !plan.axisAligned; }

// The draw copies the picture: an opaque texture drawn plainly, with
// every pixel it touches sampled from inside the picture (an upright
// blit, an edge-padded axis-aligned transform, or a pixel-exact one whose
// source lies wholly in the texture). OVER of such a source is its copy.
bool opaqueCopy(const Texture2D& texture, const Renderer::TexturePlan& plan, std::uint8_t opacity,
                Color3B tint, Op op) {
    if (op != Op::Over || opacity != 255 || !(tint == Color3B{}) || !texture.isOpaque() ||
        !plan.fixedOk)
        return false;
    if (plan.identity || plan.axisAligned) return true;
    return plan.exact && plan.qx0 >= 0 && plan.qy0 >= 0 && plan.qx1 <= plan.vw &&
           plan.qy1 <= plan.vh;
}

}  // namespace

namespace {

std::vector<double> gFixedScales;

}  // namespace

void Renderer::setFixedScales(std::vector<double> scales) {
    std::erase_if(scales,
                  [](double s) { return !(s > 0) || !std::isfinite(s) || near(s, 1, 1e-9); });
    gFixedScales = std::move(scales);
}

const std::vector<double>& Renderer::fixedScales() { return gFixedScales; }

double Renderer::fixedScaleOf(double scale) {
    // Node transforms are float: a product of scales lands within a few
    // float roundings of the fixed one.
    for (double s : gFixedScales)
        if (std::fabs(scale - s) <= 1e-5 * s) return s;
    return 0;
}

namespace {

// Plans a draw of the view's copy at a fixed scale when the draw is one
// (see Renderer::setFixedScales); false to resample as usual.
bool planScaled(const Texture2D& texture, const M& P, const Texture2D::TexelRect& view, double qx0,
                double qy0, double qx1, double qy1, BlendFunc blend, Renderer::TexturePlan& plan) {
    if (gFixedScales.empty() || !texture.keepsScaled()) return false;
    if (!near(P.b, 0, 1e-9) || !near(P.c, 0, 1e-9) || P.a == 0 || P.d == 0) return false;
    const int vw = view.x1 - view.x0, vh = view.y1 - view.y0;
    // The quad must be the whole view: the copy is of whole texels.
    if (!near(qx0, 0, 1e-6) || !near(qy0, 0, 1e-6) || !near(qx1, vw, 1e-6) || !near(qy1, vh, 1e-6))
        return false;
    const double ax = 1 / std::fabs(P.a), ay = 1 / std::fabs(P.d);
    const double sx = near(ax, 1, 1e-6) ? 1 : Renderer::fixedScaleOf(ax);
    const double sy = near(ay, 1, 1e-6) ? 1 : Renderer::fixedScaleOf(ay);
    if (sx == 0 || sy == 0 || (sx == 1 && sy == 1)) return false;
    // The pixels the quad covers, as it would be resampled.
    M toFb;
    if (!P.invert(toFb)) return false;
    const Box box = coverBox(toFb, qx0, qy0, qx1, qy1, true);
    if (box.empty()) return false;
    const Texture2D::Scaled* copy = texture.scaled(view, sx, sy);
    if (!copy || box.x1 - box.x0 > copy->width || box.y1 - box.y0 > copy->height) return false;
    // Copy pixel 0 goes to the first pixel covered, or to the last when the
    // side is mirrored.
    const double a = P.a > 0 ? 1 : -1, d = P.d > 0 ? 1 : -1;
    plan.P[0] = a, plan.P[1] = 0, plan.P[2] = 0, plan.P[3] = d;
    plan.P[4] = a > 0 ? -box.x0 : box.x1;
    plan.P[5] = d > 0 ? -box.y0 : box.y1;
    plan.qx0 = 0, plan.qy0 = 0, plan.qx1 = box.x1 - box.x0, plan.qy1 = box.y1 - box.y0;
    plan.vx0 = 0, plan.vy0 = 0, plan.vw = copy->width, plan.vh = copy->height;
    plan.level = 0;
    plan.scaled = copy;
    plan.box = box;
    plan.exact = true, plan.axisAligned = true, plan.fixedOk = true;
    plan.identity = a > 0 && d > 0;
    plan.op = int(classify(blend, texture.hasPremultipliedAlpha()));
    return true;
}

}  // namespace

bool Renderer::planTexture(const Texture2D& texture, const Rect& src, const Affine& toWorld,
                           BlendFunc& blend, TexturePlan& plan) const {
    const bool premultiplied = texture.hasPremultipliedAlpha();
    // The view: whole texture pixels covering the source rectangle.
    const int tw = texture.pixelsWide(), th = texture.pixelsHigh();
    const int vx0 = std::clamp(int(std::floor(src.minX())), 0, tw);
    const int vy0 = std::clamp(int(std::floor(src.minY())), 0, th);
    const int vx1 = std::clamp(int(std::ceil(src.maxX())), 0, tw);
    const int vy1 = std::clamp(int(std::ceil(src.maxY())), 0, th);
    const int vw = vx1 - vx0, vh = vy1 - vy0;
    if (vw <= 0 || vh <= 0) return false;

    // content (y up) -> view (y down); world -> framebuffer (y down).
    const M contentToView{1, 0, 0, -1, src.minX() - vx0, src.minY() - vy0 + src.size.height};
    const M worldToFb{1, 0, 0, -1, 0, double(target_->height())};
    const M contentToFb = worldToFb * M::from(toWorld);
    M fbToContent;
    if (!contentToFb.invert(fbToContent)) return false;  // degenerate (scale 0)
    M P = contentToView * fbToContent;

    // Drawn at under half size both ways: sample a pre-shrunk copy of the
    // whole picture (a sheet frame would pick up its neighbours).
    int level = 0;
    double qx0 = src.minX() - vx0, qy0 = src.minY() - vy0;
    double qx1 = qx0 + src.size.width, qy1 = qy0 + src.size.height;
    int viewW = vw, viewH = vh;
    if (planScaled(texture, P, {vx0, vy0, vx1, vy1}, qx0, qy0, qx1, qy1, blend, plan)) return true;
    if (vx0 == 0 && vy0 == 0 && vw == tw && vh == th) {
        const double sx = std::hypot(contentToFb.a, contentToFb.b);
        const double sy = std::hypot(contentToFb.c, contentToFb.d);
        level = Texture2D::levelFor(tw, th, sx, sy);
        // Made now, before bands replaying the draw on other threads need it.
        if (level > 0 && !texture.level(level)) level = 0;
        if (level > 0) {
            Texture2D::levelSize(tw, th, level, viewW, viewH);
            const double kx = double(viewW) / tw, ky = double(viewH) / th;
            P = M{kx, 0, 0, ky, 0, 0} * P;
            qx0 *= kx, qx1 *= kx, qy0 *= ky, qy1 *= ky;
        }
    }

    const bool exact = isPixelExact(P);
    if (exact) {
        // Scale 1 (possibly mirrored or turned): snap to whole pixels so the
        // picture is copied, not resampled.
        P.a = std::round(P.a), P.b = std::round(P.b), P.c = std::round(P.c), P.d = std::round(P.d);
        P.tx = std::round(P.tx), P.ty = std::round(P.ty);
    }
    const bool axisAligned = near(P.b, 0, 1e-9) && near(P.c, 0, 1e-9);
    M viewToFb;
    if (!P.invert(viewToFb)) return false;
    plan.box = coverBox(viewToFb, qx0, qy0, qx1, qy1, axisAligned || exact);
    if (plan.box.empty()) return false;

    // pixman's 16.16 transform cannot express extreme magnifications.
    const std::int64_t fa = fx(P.a), fb = fx(P.b), fc = fx(P.c), fd = fx(P.d);
    plan.fixedOk = fa * fd != fc * fb;
    plan.P[0] = P.a, plan.P[1] = P.b, plan.P[2] = P.c, plan.P[3] = P.d, plan.P[4] = P.tx,
    plan.P[5] = P.ty;
    plan.qx0 = qx0, plan.qy0 = qy0, plan.qx1 = qx1, plan.qy1 = qy1;
    plan.vx0 = vx0, plan.vy0 = vy0, plan.vw = viewW, plan.vh = viewH;
    plan.level = level;
    plan.exact = exact;
    plan.axisAligned = axisAligned;
    plan.identity = exact && P.a == 1 && P.d == 1 && P.b == 0 && P.c == 0;
    plan.op = int(classify(blend, premultiplied));
    // Large layers are often mostly clear (canvases, snapshots): only the
    // pixels that sample what is not clear are drawn. Sheet frames are
    // packed without their clear borders: a sheet is not scanned for them.
    constexpr std::int64_t kTrimPixels = 128 * 128;
    const bool whole = vx0 == 0 && vy0 == 0 && vx1 == tw && vy1 == th;
    if (whole && Op(plan.op) != Op::Slow && plan.fixedOk &&
        std::int64_t(plan.box.x1 - plan.box.x0) * (plan.box.y1 - plan.box.y0) >= kTrimPixels) {
        const Texture2D::TexelRect r = notClearTexels(texture);
        plan.shown = r.x1 > r.x0 ? texelsToPixels(plan, r, tw, th, plan.box) : PixelBox{};
        plan.trimmed = true;
    }
    return true;
}

void Renderer::drawTexture(const Texture2D& texture, const Rect& src, const Affine& toWorld,
                           std::uint8_t opacity, Color3B tint, BlendFunc blend) {
    if (!texture.nativeHandle() || !dest_ || !(src.size.width > 0) || !(src.size.height > 0) ||
        !std::isfinite(src.minX() + src.minY() + src.maxX() + src.maxY()))
        return;
    Op op = classify(blend, texture.hasPremultipliedAlpha());
    if (op == Op::Slow && (!knownFactor(blend.src) || !knownFactor(blend.dst))) {
        logWarning("renderer: unknown blend factors " + std::to_string(blend.src) + ", " +
                   std::to_string(blend.dst) + "; drawing with the texture's own blend");
        // The texture's own pair, which is always OVER.
        blend =
            texture.hasPremultipliedAlpha() ? BlendFunc::premultiplied() : BlendFunc::straight();
        op = Op::Over;
    }
    // A transparent source changes nothing under these operators.
    if (opacity == 0 && op != Op::Slow) return;
    TexturePlan plan;
    if (!planTexture(texture, src, toWorld, blend, plan)) return;
    if (record_) {
        DrawList::Command c;
        c.kind = DrawList::Kind::Texture;
        c.opacity = opacity;
        c.tint = tint;
        c.blend = blend;
        c.depth = record_->depth_;
        c.texture = const_cast<Texture2D*>(&texture);
        c.plan = plan;
        record_->commands_.push_back(std::move(c));
        return;
    }
    drawPlanned(texture, plan, opacity, tint, blend);
}

void Renderer::drawPlanned(const Texture2D& texture, const TexturePlan& plan, std::uint8_t opacity,
                           Color3B tint, BlendFunc blend) {
    const Texture2D::Level* level = plan.level > 0 ? texture.level(plan.level) : nullptr;
    if (plan.level > 0 && !level) return;
    auto* texImage = pix(plan.scaled ? plan.scaled->native
                         : level     ? level->native
                                     : texture.nativeHandle());
    auto* fbImage = pix(dest_);
    if (!texImage || !fbImage) return;
    Box box = clipped(plan.trimmed ? plan.shown : plan.box);
    if (box.empty()) return;
    const bool premultiplied = texture.hasPremultipliedAlpha();
    const Op op = Op(plan.op);
    const bool white = tint == Color3B{};
    const bool pixmanPath = op != Op::Slow;
    const M P{plan.P[0], plan.P[1], plan.P[2], plan.P[3], plan.P[4], plan.P[5]};
    const int vw = plan.vw, vh = plan.vh;

    const auto* texBits = reinterpret_cast<const std::uint32_t*>(pixman_image_get_data(texImage));
    const int texStride = pixman_image_get_stride(texImage) / 4;
    const std::uint32_t* viewBits = texBits + std::size_t(plan.vy0) * texStride + plan.vx0;

    if (!pixmanPath || !plan.fixedOk) {
        SlowDraw s{viewBits,
                   texStride,
                   vw,
                   vh,
                   !plan.exact,
                   premultiplied,
                   plan.qx0,
                   plan.qy0,
                   plan.qx1,
                   plan.qy1,
                   {tint.r / 255.f, tint.g / 255.f, tint.b / 255.f},
                   opacity / 255.f,
                   op,
                   blend};
        s.run(target_->pixels(), target_->width(), box, P);
        return;
    }

    if (plan.scaled && plan.identity && op == Op::Over && opacity == 255 && white) {
        // A copy blended plainly: only its runs that are not clear, the
        // opaque ones copied. pixman's bytes, without touching the rest.
        const Texture2D::Scaled& c = *plan.scaled;
        const int dx = int(P.tx), dy = int(P.ty);
        std::uint32_t* fb = target_->pixels();
        const std::size_t fbStride = std::size_t(target_->width());
        for (int y = box.y0; y < box.y1; ++y) {
            const int cy = y + dy;
            const std::uint32_t* row = c.pixels.get() + std::size_t(cy) * std::size_t(c.width);
            std::uint32_t* out = fb + std::size_t(y) * fbStride;
            for (std::uint32_t k = c.rowRuns[std::size_t(cy)]; k < c.rowRuns[std::size_t(cy) + 1];
                 ++k) {
                const Texture2D::Scaled::Run& r = c.runs[k];
                const int x0 = std::max(r.x0 - dx, box.x0), x1 = std::min(r.x1 - dx, box.x1);
                if (x1 <= x0) continue;
                if (r.opaque)
                    std::memcpy(out + x0, row + x0 + dx, std::size_t(x1 - x0) * 4);
                else
                    rows::over(row + x0 + dx, out + x0, x1 - x0);
            }
        }
        return;
    }

    if (turned(plan)) {
        // Our own sampler gives pixman's bytes for the covered spans only.
        rotated::Job j;
        j.src = viewBits;
        j.srcStride = texStride;
        j.srcW = vw;
        j.srcH = vh;
        j.ringed = level != nullptr;
        const std::int32_t m[6] = {fx(P.a), fx(P.c), fx(P.tx), fx(P.b), fx(P.d), fx(P.ty)};
        std::copy(m, m + 6, j.m);
        j.dst = target_->pixels();
        j.dstStride = target_->width();
        j.x0 = box.x0, j.y0 = box.y0, j.x1 = box.x1, j.y1 = box.y1;
        j.op = op == Op::Add          ? rotated::Op::Add
               : op == Op::OutReverse ? rotated::Op::OutReverse
                                      : rotated::Op::Over;
        const bool tinted = !white && op != Op::OutReverse;
        j.mask[0] = tinted ? px::mulDiv255(tint.r, opacity) : opacity;
        j.mask[1] = tinted ? px::mulDiv255(tint.g, opacity) : opacity;
        j.mask[2] = tinted ? px::mulDiv255(tint.b, opacity) : opacity;
        j.mask[3] = opacity;
        if (rotated::draw(j)) return;
    }

    if (plan.identity && op == Op::OutReverse) {
        // An eraser dab at scale 1: pixman would take its general path.
        const int dx = int(P.tx), dy = int(P.ty);
        box = intersect(box, {-dx, -dy, vw - dx, vh - dy});
        std::uint32_t* fb = target_->pixels();
        const std::size_t fbStride = std::size_t(target_->width());
        for (int y = box.y0; y < box.y1; ++y)
            rows::outReverse(viewBits + std::size_t(y + dy) * std::size_t(texStride) + box.x0 + dx,
                             fb + std::size_t(y) * fbStride + box.x0, box.x1 - box.x0, opacity);
        return;
    }

    pixman_transform_t t;
    t.matrix[0][0] = fx(P.a), t.matrix[0][1] = fx(P.c), t.matrix[0][2] = fx(P.tx);
    t.matrix[1][0] = fx(P.b), t.matrix[1][1] = fx(P.d), t.matrix[1][2] = fx(P.ty);
    t.matrix[2][0] = 0, t.matrix[2][1] = 0, t.matrix[2][2] = pixman_fixed_1;

    pixman_image_t* view = pixman_image_create_bits(
        PIXMAN_a8r8g8b8, vw, vh, const_cast<std::uint32_t*>(viewBits), texStride * 4);
    if (!view) return;
    int sx = box.x0, sy = box.y0;  // where the box starts in the source's space
    if (plan.identity) {
        // Plain blit: clip to the source as well (the view may be smaller
        // than the quad when the rectangle leaves the texture).
        const int dx = int(P.tx), dy = int(P.ty);
        box.x0 = std::max(box.x0, -dx), box.y0 = std::max(box.y0, -dy);
        box.x1 = std::min(box.x1, vw - dx), box.y1 = std::min(box.y1, vh - dy);
        sx = box.x0 + dx, sy = box.y0 + dy;
    } else {
        pixman_image_set_transform(view, &t);
        pixman_image_set_filter(view, plan.exact ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR,
                                nullptr, 0);
        pixman_image_set_repeat(view, plan.axisAligned ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    }
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    if (w > 0 && h > 0) {
        const bool tinted = !white && op != Op::OutReverse;
        pixman_image_t* mask = nullptr;
        if (tinted) {
            // Per-channel mask (tint x opacity, opacity): the source becomes
            // (texel * tint * opacity, alpha * opacity).
            auto ch = [&](unsigned c) { return std::uint16_t(px::mulDiv255(c, opacity) * 257); };
            pixman_color_t c{ch(tint.r), ch(tint.g), ch(tint.b), std::uint16_t(opacity * 257)};
            mask = pixman_image_create_solid_fill(&c);
            pixman_image_set_component_alpha(mask, 1);
        } else if (opacity != 255) {
            pixman_color_t c{0, 0, 0, std::uint16_t(opacity * 257)};
            mask = pixman_image_create_solid_fill(&c);
        }
        if (!tinted || op == Op::Add) {
            // ADD with a per-channel mask is dst + src * mask: exact. An
            // opaque picture drawn plainly is copied, not blended.
            const pixman_op_t pop =
                opaqueCopy(texture, plan, opacity, tint, op) ? PIXMAN_OP_SRC : pixmanOp(op);
            pixman_image_composite32(pop, view, mask, fbImage, sx, sy, 0, 0, box.x0, box.y0, w, h);
        } else {
            // OVER needs the tinted source's own alpha: tint into a scratch
            // picture first, then composite that.
            scratch_.resize(std::size_t(w) * h);
            pixman_image_t* tmp =
                pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, scratch_.data(), w * 4);
            pixman_image_composite32(PIXMAN_OP_SRC, view, mask, tmp, sx, sy, 0, 0, 0, 0, w, h);
            pixman_image_composite32(PIXMAN_OP_OVER, tmp, nullptr, fbImage, 0, 0, 0, 0, box.x0,
                                     box.y0, w, h);
            pixman_image_unref(tmp);
        }
        if (mask) pixman_image_unref(mask);
    }
    pixman_image_unref(view);
}

void Renderer::drawRect(Size size, const Affine& toWorld, Color4B color) {
    auto* fbImage = pix(dest_);
    if (!fbImage || size.width <= 0 || size.height <= 0 || color.a == 0) return;
    const M worldToFb{1, 0, 0, -1, 0, double(target_->height())};
    const M contentToFb = worldToFb * M::from(toWorld);
    const bool axisAligned = near(contentToFb.b, 0, 1e-9) && near(contentToFb.c, 0, 1e-9);
    const Box whole = coverBox(contentToFb, 0, 0, size.width, size.height, axisAligned);
    if (record_) {
        if (whole.empty()) return;
        DrawList::Command c;
        c.kind = DrawList::Kind::Rect;
        c.depth = record_->depth_;
        c.size = size;
        c.toWorld = toWorld;
        c.color = color;
        c.box = whole;
        c.plan.axisAligned = axisAligned;
        record_->commands_.push_back(std::move(c));
        return;
    }
    Box box = clipped(whole);
    if (box.empty()) return;
    const std::uint8_t rgba[4] = {color.r, color.g, color.b, color.a};
    const std::uint32_t argb = px::toARGB(rgba, false);
    if (axisAligned) {
        pixman_color_t c{std::uint16_t(((argb >> 16) & 0xFF) * 257),
                         std::uint16_t(((argb >> 8) & 0xFF) * 257),
                         std::uint16_t((argb & 0xFF) * 257), std::uint16_t((argb >> 24) * 257)};
        pixman_box32_t b{box.x0, box.y0, box.x1, box.y1};
        pixman_image_fill_boxes(color.a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, fbImage, &c, 1,
                                &b);
        return;
    }
    // Rotated: pixels whose centres fall inside the rectangle.
    M fbToContent;
    if (!contentToFb.invert(fbToContent)) return;
    float s[4];
    unpack(argb, s);
    std::uint32_t* fb = target_->pixels();
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            double u, v;
            fbToContent.apply(x + 0.5, y + 0.5, u, v);
            if (u < 0 || u >= size.width || v < 0 || v >= size.height) continue;
            std::uint32_t& p = fb[std::size_t(y) * target_->width() + x];
            float d[4], r[4];
            unpack(p, d);
            for (int i = 0; i < 4; ++i) r[i] = s[i] + d[i] * (1 - s[3]);
            p = pack(r);
        }
}

}  // namespace qe

namespace qe {

namespace {

// Pixels a command is sure to set to values that do not depend on what
// was under them (an opaque copy, an opaque axis-aligned rectangle);
// empty when it blends.
PixelBox opaqueCover(const DrawList::Command& c, bool isTexture, bool isRect) {
    if (isRect) return c.plan.axisAligned && c.color.a == 255 ? c.box : PixelBox{};
    if (!isTexture || !c.texture) return {};
    const Renderer::TexturePlan& plan = c.plan;
    if (!opaqueCopy(*c.texture, plan, c.opacity, c.tint, Op(plan.op))) return {};
    Box box = plan.box;
    if (plan.identity) {
        const int dx = int(plan.P[4]), dy = int(plan.P[5]);
        box = intersect(box, {-dx, -dy, plan.vw - dx, plan.vh - dy});
    }
    return box;
}

bool contains(const PixelBox& outer, const PixelBox& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 &&
           outer.y1 >= inner.y1;
}

bool drawsPixels(const DrawList::Command& c) {
    return c.kind == DrawList::Kind::Texture || c.kind == DrawList::Kind::Rect;
}

// Where drawing `area` starts: at the last picture that covers it whole,
// opaquely and outside any clip, for what lies under it never shows.
// `covered` tells whether there is one (then the area needs no clear).
std::size_t firstShown(const std::vector<DrawList::Command>& cmds, const PixelBox& area,
                       bool& covered) {
    covered = false;
    for (std::size_t k = cmds.size(); k-- > 0;) {
        const auto& c = cmds[k];
        if (c.depth != 0 || !drawsPixels(c)) continue;
        const bool tex = c.kind == DrawList::Kind::Texture;
        if (contains(opaqueCover(c, tex, !tex), area)) {
            covered = true;
            return k;
        }
    }
    return 0;
}

// Rough time a draw takes per pixel, in tenths of a nanosecond on one core
// (bench/render_bench.cpp): what the bands are balanced by. A turned
// picture counts the pixels of its quad, anything else those of its box.
std::int64_t costPerPixel(const DrawList::Command& c) {
    if (c.kind == DrawList::Kind::Rect) return c.plan.axisAligned ? 1 : 30;
    const Renderer::TexturePlan& plan = c.plan;
    const Op op = Op(plan.op);
    if (op == Op::Slow || !plan.fixedOk) return 60;
    const bool plain = c.opacity == 255 && c.tint == Color3B{};
    if (turned(plan)) return plain ? 15 : 20;  // our sampler
    std::int64_t cost = plan.exact ? 3 : 15;   // a copy or blend; a bilinear resample
    if (c.texture && opaqueCopy(*c.texture, plan, c.opacity, c.tint, op)) cost = 1;
    if (!plain) cost += op == Op::Over && !(c.tint == Color3B{}) ? 8 : 3;  // the mask
    return cost;
}

// Adds `weight` for each pixel a turned picture's quad covers on each row
// of `area` to `row` (one entry per row).
void addTurnedRows(const Renderer::TexturePlan& plan, const PixelBox& area, std::int64_t weight,
                   std::vector<std::int64_t>& row) {
    const M toView{plan.P[0], plan.P[1], plan.P[2], plan.P[3], plan.P[4], plan.P[5]};
    M toFb;
    if (!toView.invert(toFb)) return;
    const double qx[4] = {plan.qx0, plan.qx1, plan.qx1, plan.qx0};
    const double qy[4] = {plan.qy0, plan.qy0, plan.qy1, plan.qy1};
    double x[4], y[4];
    for (int i = 0; i < 4; ++i) toFb.apply(qx[i], qy[i], x[i], y[i]);
    const PixelBox b = intersect(plan.box, area);
    for (int py = b.y0; py < b.y1; ++py) {
        const double yc = py + 0.5;
        double lo = b.x1, hi = b.x0;
        for (int e = 0; e < 4; ++e) {
            const int f = (e + 1) % 4;
            if ((y[e] <= yc) == (y[f] <= yc)) continue;
            const double cx = x[e] + (yc - y[e]) * (x[f] - x[e]) / (y[f] - y[e]);
            lo = std::min(lo, cx), hi = std::max(hi, cx);
        }
        lo = std::max(lo, double(b.x0)), hi = std::min(hi, double(b.x1));
        if (hi > lo) row[std::size_t(py - area.y0)] += std::int64_t((hi - lo) * double(weight));
    }
}

// Cuts `area` into at most `n` bands of at least kMinRows rows, top to
// bottom, appending them to `out`. The bands cost about the same to draw;
// when `runs` divides `n` they come instead in `runs` runs of equal cost,
// one per thread, each cut into bands of shrinking cost (4:3:2:1 for four),
// so that a thread that finishes early takes the others' smallest bands and
// all finish close together. The cut depends only on the list, so a frame
// like the last one is cut the same way and each thread keeps drawing the
// rows it drew before.
constexpr int kMinRows = 8;
constexpr int kBandsPerThread = 4;
// Bands small enough that every draw of a band finds its rows in the
// core's own cache: a frame larger than the cache is otherwise streamed
// through memory once per layer drawn over it.
constexpr std::int64_t kBandBytes = std::int64_t(384) << 10;
int cacheBands(int w, int h) {
    return int(std::min<std::int64_t>(std::int64_t(w) * h * 4 / kBandBytes, h / kMinRows));
}

void addCostBands(const std::vector<DrawList::Command>& cmds, const PixelBox& area, int n,
                  std::vector<PixelBox>& out, int runs = 1) {
    const int h = area.y1 - area.y0, w = area.x1 - area.x0;
    n = std::clamp(n, 1, std::max(1, h / kMinRows));
    if (n == 1) {
        out.push_back(area);
        return;
    }
    bool covered;
    const std::size_t start = firstShown(cmds, area, covered);
    // Per-row cost, built from row-to-row changes.
    std::vector<std::int64_t> row(std::size_t(h) + 1, 0);
    std::vector<std::size_t> turnedDraws;
    if (!covered) {  // the clear
        row[0] += w;
        row[std::size_t(h)] -= w;
    }
    for (std::size_t k = start; k < cmds.size(); ++k) {
        const auto& c = cmds[k];
        if (!drawsPixels(c)) continue;
        const PixelBox b = intersect(c.kind == DrawList::Kind::Texture ? c.plan.box : c.box, area);
        if (b.empty()) continue;
        if (c.kind == DrawList::Kind::Texture && turned(c.plan)) {
            turnedDraws.push_back(k);  // added row by row below
            continue;
        }
        const std::int64_t perRow = std::int64_t(b.x1 - b.x0) * costPerPixel(c);
        row[std::size_t(b.y0 - area.y0)] += perRow;
        row[std::size_t(b.y1 - area.y0)] -= perRow;
    }
    for (int y = 1; y < h; ++y) row[std::size_t(y)] += row[std::size_t(y - 1)];
    for (const std::size_t k : turnedDraws)
        addTurnedRows(cmds[k].plan, area, costPerPixel(cmds[k]), row);
    std::int64_t total = 0;
    for (int y = 0; y < h; ++y) total += row[std::size_t(y)];
    // Band i ends at the first row where the running cost reaches its goal
    // (i/n of the total for equal bands), leaving room for the bands still
    // to come. In runs of k shrinking bands, the first j bands of a run
    // take k + (k - 1) + ... + (k - j + 1) of its k(k + 1)/2 shares.
    const int k = runs > 1 && n % runs == 0 ? n / runs : 1;
    const std::int64_t shares = std::int64_t(k) * (k + 1) / 2;
    int top = 0;
    std::int64_t sum = 0;
    int y = 0;
    for (int i = 1; i < n; ++i) {
        const int run = i / k, j = i % k;
        const std::int64_t before = std::int64_t(j) * k - std::int64_t(j) * (j - 1) / 2;
        const std::int64_t goal =
            k == 1 ? total * i / n : total * (run * shares + before) / (runs * shares);
        const int last = h - (n - i) * kMinRows;  // latest end leaving room
        while (y < top + kMinRows || (y < last && sum + row[std::size_t(y)] <= goal))
            sum += row[std::size_t(y++)];
        out.push_back({area.x0, area.y0 + top, area.x1, area.y0 + y});
        top = y;
    }
    out.push_back({area.x0, area.y0 + top, area.x1, area.y1});
}

}  // namespace

void Renderer::replay(const DrawList& list, Framebuffer& target, Color4B background, int threads) {
    const int t = threads > 0 ? std::min(threads, WorkerPool::instance().size())
                              : WorkerPool::instance().size();
    replayBands(
        list, target, background,
        std::max(t == 1 ? 1 : t * kBandsPerThread, cacheBands(target.width(), target.height())), t);
}

void Renderer::replayInBands(const DrawList& list, Framebuffer& target, Color4B background,
                             int bands) {
    replayBands(list, target, background, bands, 1);
}

void Renderer::replayBands(const DrawList& list, Framebuffer& target, Color4B background, int bands,
                           int threads) {
    const int W = target.width(), H = target.height();
    if (W <= 0 || H <= 0) return;
    std::vector<Box> boxes;
    boxes.reserve(std::size_t(std::max(bands, 1)));
    addCostBands(list.commands_, {0, 0, W, H}, bands, boxes, threads);
    replayBoxes(list, target, background, boxes, threads);
}

void Renderer::replayAreas(const DrawList& list, Framebuffer& target, Color4B background,
                           const std::vector<PixelBox>& areas, int threads) {
    const int t = threads > 0 ? std::min(threads, WorkerPool::instance().size())
                              : WorkerPool::instance().size();
    const Box frame{0, 0, target.width(), target.height()};
    std::int64_t total = 0;
    std::vector<Box> clipped;
    for (const Box& a : areas) {
        const Box b = intersect(a, frame);
        if (b.empty()) continue;
        clipped.push_back(b);
        total += std::int64_t(b.x1 - b.x0) * (b.y1 - b.y0);
    }
    if (clipped.empty()) return;
    // As in replay(): a few bands per thread, each area getting its share
    // by its pixels.
    const int want = t == 1 ? 1 : t * kBandsPerThread;
    std::vector<Box> boxes;
    for (const Box& b : clipped) {
        const std::int64_t px = std::int64_t(b.x1 - b.x0) * (b.y1 - b.y0);
        addCostBands(list.commands_, b, std::max(1, int(want * px / total)), boxes);
    }
    replayBoxes(list, target, background, boxes, t);
}

void Renderer::replayBoxes(const DrawList& list, Framebuffer& target, Color4B background,
                           const std::vector<PixelBox>& boxes, int threads) {
    const int W = target.width();
    const std::uint8_t rgba[4] = {background.r, background.g, background.b, background.a};
    const std::uint32_t clearWord = px::toARGB(rgba, false);
    const auto& cmds = list.commands_;
    // The pool hands each thread a run of neighbouring bands, the same
    // rows frame after frame, which stay in that core's cache.
    auto band = [&](int i) {
        const Box area = boxes[std::size_t(i)];
        if (area.empty()) return;
        bool covered;
        const std::size_t start = firstShown(cmds, area, covered);
        std::uint32_t* px = target.pixels();
        if (!covered)
            for (int y = area.y0; y < area.y1; ++y)
                std::fill(px + std::size_t(y) * W + area.x0, px + std::size_t(y) * W + area.x1,
                          clearWord);
        Renderer r(target, area);
        const std::vector<HiddenColumns> hidden = hiddenColumns(cmds, start, area);
        // A draw is drawn only beside what later opaque pictures hide.
        auto draw = [&](const DrawList::Command& c, const HiddenColumns& h) {
            auto one = [&] {
                if (c.kind == DrawList::Kind::Texture)
                    r.drawPlanned(*c.texture, c.plan, c.opacity, c.tint, c.blend);
                else
                    r.drawRect(c.size, c.toWorld, c.color);
            };
            if (h.x1 <= h.x0) return one();
            const Box clip = r.clip();
            for (const Box part : {Box{clip.x0, clip.y0, std::min(clip.x1, h.x0), clip.y1},
                                   Box{std::max(clip.x0, h.x1), clip.y0, clip.x1, clip.y1}}) {
                if (part.empty()) continue;
                r.clips_.push_back(part);
                one();
                r.clips_.pop_back();
            }
        };
        for (std::size_t k = start; k < cmds.size(); ++k) {
            const auto& c = cmds[k];
            switch (c.kind) {
                case DrawList::Kind::Texture:
                case DrawList::Kind::Rect:
                    draw(c, hidden[k]);
                    break;
                case DrawList::Kind::PushClip: {
                    Box b = intersect(c.box, r.clip());
                    if (b.empty()) b = Box{};
                    r.clips_.push_back(b);
                    break;
                }
                case DrawList::Kind::PopClip:
                    if (!r.clips_.empty()) r.clips_.pop_back();
                    break;
            }
        }
    };
    WorkerPool::instance().run(int(boxes.size()), band, threads);
}

}  // namespace qe
