// One texture draw into pixels (the paths are listed in painter.h).
#include <pixman.h>

#include <algorithm>
#include <cstring>

#include "base/engine_context.h"
#include "graphics/blend_rows.h"
#include "graphics/erase_rows.h"
#include "graphics/immediate/painter.h"
#include "graphics/immediate/per_pixel.h"
#include "graphics/pixel_ops.h"
#include "graphics/rotated_sampler.h"

namespace qe {

using namespace draw;
using Box = PixelBox;

namespace {

pixman_image_t* pix(void* p) { return static_cast<pixman_image_t*>(p); }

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

// The word every texel of a small view holds, if they all hold one (false
// for a larger view: not worth scanning on every draw).
bool oneWord(const std::uint32_t* bits, int stride, int w, int h, std::uint32_t& word) {
    constexpr int kMaxTexels = 64;
    if (w <= 0 || h <= 0 || w * h > kMaxTexels) return false;
    word = bits[0];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (bits[std::size_t(y) * std::size_t(stride) + std::size_t(x)] != word) return false;
    return true;
}

}  // namespace

void Painter::drawTexture(const Texture2D& texture, const TexturePlan& plan) {
    const std::uint8_t opacity = plan.opacity;
    const Color3B tint = plan.tint;
    const BlendFunc blend = plan.blend;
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
        if (rotated::draw(j, EngineContext::current().rotatedPath())) return;
    }

    if (plan.identity && op == Op::OutReverse) {
        // An eraser dab at scale 1: pixman would take its general path.
        const int dx = int(P.tx), dy = int(P.ty);
        box = intersect(box, {-dx, -dy, vw - dx, vh - dy});
        std::uint32_t* fb = target_->pixels();
        const std::size_t fbStride = std::size_t(target_->width());
        for (int y = box.y0; y < box.y1; ++y)
            rows::outReverse(viewBits + std::size_t(y + dy) * std::size_t(texStride) + box.x0 + dx,
                             fb + std::size_t(y) * fbStride + box.x0, box.x1 - box.x0,
                             plan.opacity);
        return;
    }

    pixman_transform_t t;
    t.matrix[0][0] = fx(P.a), t.matrix[0][1] = fx(P.c), t.matrix[0][2] = fx(P.tx);
    t.matrix[1][0] = fx(P.b), t.matrix[1][1] = fx(P.d), t.matrix[1][2] = fx(P.ty);
    t.matrix[2][0] = 0, t.matrix[2][1] = 0, t.matrix[2][2] = pixman_fixed_1;

    // A view of one colour stretched upright (the curtain: a 4 x 4 dot over
    // the whole window) samples that colour at every pixel, edges padded and
    // weights summing to one: pixman blends it as a solid source for the
    // same bytes, several times faster than it resamples.
    std::uint32_t word = 0;
    const bool solid =
        !plan.identity && plan.axisAligned && oneWord(viewBits, texStride, vw, vh, word);
    pixman_image_t* view = nullptr;
    if (solid) {
        auto ch = [word](int shift) { return std::uint16_t(((word >> shift) & 0xFFu) * 257); };
        const pixman_color_t c{ch(16), ch(8), ch(0), ch(24)};
        view = pixman_image_create_solid_fill(&c);
    } else {
        view = pixman_image_create_bits(PIXMAN_a8r8g8b8, vw, vh,
                                        const_cast<std::uint32_t*>(viewBits), texStride * 4);
    }
    if (!view) return;
    int sx = box.x0, sy = box.y0;  // where the box starts in the source's space
    if (solid) {
        // Nothing to place: every sample is the colour.
    } else if (plan.identity) {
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

}  // namespace qe
