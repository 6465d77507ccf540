// The eraser's blend (ZERO, ONE_MINUS_SRC_ALPHA: pixman's OUT_REVERSE) as
// row loops, giving pixman's bytes exactly: each channel of the
// destination times 255 minus the source's alpha (times the opacity), over
// 255, with pixman's rounding. pixman has no quick path of its own for it.
#pragma once

#include <cstdint>

namespace qe::rows {

// dst = dst * (255 - a) / 255 per channel for n pixels, a being src's alpha
// times `opacity` / 255 (when opacity is under 255). Clear source pixels
// leave the destination alone, opaque ones clear it.
void outReverse(const std::uint32_t* src, std::uint32_t* dst, int n, std::uint8_t opacity = 255);

}  // namespace qe::rows
