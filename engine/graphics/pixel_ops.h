// Pixel conversions shared by the graphics code. One rounding rule
// everywhere, so uploads and readbacks agree byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qe::px {

// round(a * b / 255) for a, b in 0..255.
inline std::uint8_t mulDiv255(unsigned a, unsigned b) {
    unsigned t = a * b + 128;
    return std::uint8_t((t + (t >> 8)) >> 8);
}

// round(c * 255 / a), clamped; a premultiplied channel back to straight.
inline std::uint8_t unpremultiply(unsigned c, unsigned a) {
    if (a == 0) return 0;
    unsigned v = (c * 255 + a / 2) / a;
    return std::uint8_t(v > 255 ? 255 : v);
}

// In place, RGBA byte order; a = 0 gives 0, 0, 0, 0.
inline void unpremultiplyRGBA(std::uint8_t* p, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        unsigned a = p[3];
        if (a == 255) continue;
        p[0] = unpremultiply(p[0], a);
        p[1] = unpremultiply(p[1], a);
        p[2] = unpremultiply(p[2], a);
    }
}

// Premultiplied native a8r8g8b8 word from RGBA bytes (premultiplying when
// they are straight).
inline std::uint32_t toARGB(const std::uint8_t* rgba, bool premultiplied) {
    unsigned r = rgba[0], g = rgba[1], b = rgba[2], a = rgba[3];
    if (!premultiplied && a != 255) r = mulDiv255(r, a), g = mulDiv255(g, a), b = mulDiv255(b, a);
    return (std::uint32_t(a) << 24) | (r << 16) | (g << 8) | b;
}

// RGBA bytes of a premultiplied word, still premultiplied.
inline void fromARGB(std::uint32_t v, std::uint8_t* rgba) {
    rgba[0] = std::uint8_t(v >> 16);
    rgba[1] = std::uint8_t(v >> 8);
    rgba[2] = std::uint8_t(v);
    rgba[3] = std::uint8_t(v >> 24);
}

// Straight RGBA bytes of a premultiplied word.
inline void fromARGBStraight(std::uint32_t v, std::uint8_t* rgba) {
    unsigned a = v >> 24;
    if (a == 255) {
        fromARGB(v, rgba);
        return;
    }
    rgba[0] = unpremultiply((v >> 16) & 0xFF, a);
    rgba[1] = unpremultiply((v >> 8) & 0xFF, a);
    rgba[2] = unpremultiply(v & 0xFF, a);
    rgba[3] = std::uint8_t(a);
}

}  // namespace qe::px
