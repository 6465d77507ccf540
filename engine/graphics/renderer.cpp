// Planning: each draw is worked out once, here, into a plan (how it maps
// onto the target and blends, graphics/draw_plan.h) and handed to the
// renderer's sink, which draws it at once (graphics/immediate) or records it
// (graphics/draw_list.h).
//
// A draw maps the framebuffer back into the texture: P = view <- framebuffer,
// where "view" is a pixman image over just the source rectangle of the
// texture (so sheet neighbours never bleed in) and the framebuffer has row 0
// at the top (world y up is flipped here). Only the pixels of the quad's
// bounding box are composited.
#include "graphics/renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/log.h"
#include "graphics/clear_bounds.h"
#include "graphics/damage.h"
#include "graphics/immediate/painter.h"
#include "graphics/immediate/per_pixel.h"

namespace qe {

using namespace draw;

namespace {

bool isUnitOrZero(double v) { return near(v, 0) || near(v, 1) || near(v, -1); }

// The linear part only moves pixel centres onto pixel centres: a signed
// permutation (identity, mirror, quarter turns).
bool isPixelExact(const M& m) {
    if (!isUnitOrZero(m.a) || !isUnitOrZero(m.b) || !isUnitOrZero(m.c) || !isUnitOrZero(m.d))
        return false;
    return near(std::fabs(m.a * m.d - m.b * m.c), 1);
}

using Box = PixelBox;

}  // namespace

Renderer::Renderer(Framebuffer& target)
    : target_(&target),
      painter_(std::make_unique<Painter>(target)),
      sink_(painter_.get()),
      area_{0, 0, target.width(), target.height()} {}

Renderer::Renderer(Framebuffer& target, DrawList& list)
    : target_(&target), sink_(&list), area_{0, 0, target.width(), target.height()} {}

Renderer::Renderer(Framebuffer& target, PixelBox area)
    : target_(&target),
      painter_(std::make_unique<Painter>(target, area)),
      sink_(painter_.get()),
      area_(painter_->clip()) {}

Renderer::~Renderer() = default;

PixelBox Renderer::clip() const { return clips_.empty() ? area_ : intersect(clips_.back(), area_); }

PixelBox Renderer::clipBox(const Rect& world) const {
    const M worldToFb{1, 0, 0, -1, 0, double(target_->height())};
    Box b = coverBox(worldToFb, world.minX(), world.minY(), world.maxX(), world.maxY(), true);
    if (!std::isfinite(world.minX() + world.minY() + world.maxX() + world.maxY())) b = Box{};
    return b;
}

void Renderer::pushClip(const Rect& world) {
    const Box unclipped = clipBox(world);
    sink_->pushClip(unclipped);
    Box b = intersect(unclipped, clip());
    if (b.empty()) b = Box{};  // one canonical empty box
    clips_.push_back(b);
}

void Renderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    sink_->popClip();
}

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
                double qy0, double qx1, double qy1, BlendFunc blend, TexturePlan& plan) {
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
    plan.scaledView = copy->view;
    plan.scaledSx = copy->sx, plan.scaledSy = copy->sy;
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
    if (!texture.nativeHandle() || !target_->nativeHandle() || !(src.size.width > 0) ||
        !(src.size.height > 0) || !std::isfinite(src.minX() + src.minY() + src.maxX() + src.maxY()))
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
    plan.opacity = opacity;
    plan.tint = tint;
    plan.blend = blend;
    sink_->drawTexture(texture, plan);
}

void Renderer::drawRect(Size size, const Affine& toWorld, Color4B color) {
    if (!target_->nativeHandle() || size.width <= 0 || size.height <= 0 || color.a == 0) return;
    const M worldToFb{1, 0, 0, -1, 0, double(target_->height())};
    const M contentToFb = worldToFb * M::from(toWorld);
    const bool axisAligned = near(contentToFb.b, 0, 1e-9) && near(contentToFb.c, 0, 1e-9);
    const Box whole = coverBox(contentToFb, 0, 0, size.width, size.height, axisAligned);
    if (whole.empty()) return;
    RectPlan plan;
    plan.box = whole;
    plan.toWorld = toWorld;
    plan.size = size;
    plan.color = color;
    plan.axisAligned = axisAligned;
    sink_->drawRect(plan);
}

}  // namespace qe
