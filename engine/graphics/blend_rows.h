// Row loops for the blends the renderer does without pixman, each giving
// pixman's bytes exactly (its rounding: x * a / 255 as (t + (t >> 8)) >> 8
// with t = x * a + 128, sums saturated at 255).
#pragma once

#include <cstdint>

namespace qe::rows {

// dst = src OVER dst for n premultiplied pixels: src + dst * (255 - src
// alpha) / 255, per channel.
void over(const std::uint32_t* src, std::uint32_t* dst, int n);

}  // namespace qe::rows
