// The page's copy of the frame: premultiplied a8r8g8b8 words to the straight
// RGBA bytes a canvas takes.
#pragma once

#include <cstdint>

namespace web {

void toStraightRGBA(const std::uint32_t* src, std::uint8_t* dst, int count);

}  // namespace web
