// PNG decoding into a caller's buffer, shared by the picture loaders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/pixel_words.h"

namespace qe::png {

// Decodes PNG bytes to 8-bit RGBA into `out`, resized to width * height *
// 4 bytes (1 word per pixel for the word form): the decoder writes the
// finished picture straight into that storage. False with `error` saying
// why; `out` is then empty. Any thread may call these.
bool decodeRGBA(const std::uint8_t* data, std::size_t size, int& width, int& height,
                std::vector<std::uint8_t>& out, std::string& error);
// The same in the renderer's layout: one premultiplied native a8r8g8b8
// word per pixel, `opaque` when every alpha is 255. 8-bit RGB and RGBA
// files without interlacing (all of our art) are inflated straight into
// `out` and unfiltered and premultiplied there row by row, so no other
// buffer of the picture's size exists at any time; other layouts go through
// decodeRGBA's decoder and are premultiplied after.
bool decodePremultipliedWords(const std::uint8_t* data, std::size_t size, int& width, int& height,
                              PixelWords& out, bool& opaque, std::string& error);

}  // namespace qe::png
