/*
 * Draws a textured quad one pixel at a time: run() maps each pixel centre into the view, sample()
 * fetches the colour there, and the tinted result is blended over the framebuffer in place. Texels
 * are read as premultiplied whatever the texture's mode, so straight textures are divided by their
 * alpha first.
 */
#include "graphics/immediate/per_pixel.h"

namespace qe::draw {

using Box = PixelBox;

// Must list the same factors as the switch in factor(), which turns an unlisted one into 0 and so
// silently drops that term.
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

namespace {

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

}  // namespace

void SlowDraw::sample(double x, double y, float* out) const {
    // Nearest texel. The clamps repeat the edge texels outside the view and need vw and vh to be
    // at least 1.
    if (!bilinear) {
        int ix = std::clamp(int(std::floor(x)), 0, vw - 1);
        int iy = std::clamp(int(std::floor(y)), 0, vh - 1);
        unpack(bits[std::size_t(iy) * stride + ix], out);
        return;
    }
    // Texel centres lie at half coordinates. For x = 2.25 the shift gives 1.75: texels 1 and 2,
    // with weight 0.75 on texel 2.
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

void SlowDraw::run(std::uint32_t* fb, int fbStride, const Box& box, const M& P) const {
    for (int y = box.y0; y < box.y1; ++y) {
        std::uint32_t* row = fb + std::size_t(y) * fbStride;
        for (int x = box.x0; x < box.x1; ++x) {
            double sx, sy;
            P.apply(x + 0.5, y + 0.5, sx, sy);
            // Half-open, so a pixel centre on an edge shared by two quads is drawn by one of them,
            // not blended twice.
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
                // Clear texels have no colour to recover and give 0 instead of a division by zero.
                float inv = t[3] > 0 ? 1.f / t[3] : 0.f;
                for (int i = 0; i < 3; ++i) s[i] = std::min(1.f, t[i] * inv) * tint[i];
            }
            s[3] = t[3] * opacity;
            float d[4], r[4];
            unpack(row[x], d);
            if (op == Op::Slow) {
                for (int i = 0; i < 4; ++i)
                    r[i] = s[i] * factor(blend.src, s, d, i) + d[i] * factor(blend.dst, s, d, i);
            } else {
                // The operators below expect premultiplied colour: a straight 0.5 at alpha 0.5
                // becomes 0.25.
                if (!premultiplied)
                    for (int i = 0; i < 3; ++i) s[i] *= s[3];
                // Sums may pass 1, as 0.75 + 0.5 does under Add; pack() clamps them to 255.
                for (int i = 0; i < 4; ++i)
                    r[i] = op == Op::Add          ? s[i] + d[i]
                           : op == Op::OutReverse ? d[i] * (1 - s[3])
                                                  : s[i] + d[i] * (1 - s[3]);
            }
            row[x] = pack(r);
        }
    }
}

}  // namespace qe::draw
