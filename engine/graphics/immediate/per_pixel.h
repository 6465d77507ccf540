// Per-pixel compositing for what pixman cannot express: tinted sources and
// arbitrary GL blend pairs, with the GL blend equation in float.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/draw_plan.h"

namespace qe::draw {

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

// Whether the GL blend equation knows factor `f`.
bool knownFactor(unsigned f);

// `P` maps framebuffer pixel centres into the view image; the quad is
// [qx0,qx1)x[qy0,qy1) in view coordinates.
struct SlowDraw {
    const std::uint32_t* bits;
    int stride;  // in pixels
    int vw, vh;
    bool bilinear, premultiplied;
    double qx0, qy0, qx1, qy1;
    float tint[3], opacity;
    Op op;  // a mapped operator done by hand, or Slow for the GL equation
    BlendFunc blend;

    void sample(double x, double y, float* out) const;
    void run(std::uint32_t* fb, int fbStride, const PixelBox& box, const M& P) const;
};

}  // namespace qe::draw
