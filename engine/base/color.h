/*
 * Plain colour and blend-state values, compared member by member. A default BlendFunc takes
 * colours already multiplied by their alpha.
 */
#pragma once

#include <cstdint>

namespace qe {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

// Starts fully transparent, all zeros, where a default Color3B is white.
struct Color4B {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color4B&) const = default;
};

// GL blend factor enumeration values; blend functions are (src, dst) pairs.
namespace gl {
inline constexpr unsigned ZERO = 0, ONE = 1, SRC_ALPHA = 0x0302, ONE_MINUS_SRC_ALPHA = 0x0303,
                          DST_ALPHA = 0x0304, ONE_MINUS_DST_ALPHA = 0x0305, SRC_COLOR = 0x0300,
                          ONE_MINUS_SRC_COLOR = 0x0301, DST_COLOR = 0x0306,
                          ONE_MINUS_DST_COLOR = 0x0307;
}

struct BlendFunc {
    unsigned src = gl::ONE, dst = gl::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc premultiplied() { return {gl::ONE, gl::ONE_MINUS_SRC_ALPHA}; }
    // For colours not yet multiplied by alpha: a source of 200 at alpha 128 adds about 100, where
    // premultiplied() would add all 200.
    static constexpr BlendFunc straight() { return {gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA}; }
    // Keeps the destination whole, so overlapping draws can only brighten it.
    static constexpr BlendFunc additive() { return {gl::SRC_ALPHA, gl::ONE}; }
    // Takes the source's coverage out of the destination: a rubber.
    static constexpr BlendFunc erase() { return {gl::ZERO, gl::ONE_MINUS_SRC_ALPHA}; }
};

}  // namespace qe
