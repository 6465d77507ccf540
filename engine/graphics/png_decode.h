// PNG decoding into a caller's buffer, shared by the picture loaders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qe::png {

// Decodes PNG bytes to 8-bit RGBA into `out`, resized to width * height *
// 4 bytes (1 word per pixel for the word form): the decoder writes the
// finished picture straight into that storage. False with `error` saying
// why; `out` is then empty. Any thread may call these.
bool decodeRGBA(const std::uint8_t* data, std::size_t size, int& width, int& height,
                std::vector<std::uint8_t>& out, std::string& error);
// The same, each pixel one word whose bytes are R, G, B, A in memory order.
bool decodeRGBAWords(const std::uint8_t* data, std::size_t size, int& width, int& height,
                     std::vector<std::uint32_t>& out, std::string& error);

}  // namespace qe::png
