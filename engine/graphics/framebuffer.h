// The picture the renderer draws into, and boxes of its pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "base/color.h"

namespace qe {

// W x H pixels, premultiplied ARGB in native-endian uint32 (pixman a8r8g8b8),
// row 0 at the top of the window.
class Framebuffer {
public:
    Framebuffer(int width, int height);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t* pixels() { return pixels_; }
    const std::uint32_t* pixels() const { return pixels_; }
    void clear(Color4B c);
    void* nativeHandle() const { return native_; }
    // Straight RGBA, rows top down (for screenshots and tests).
    std::vector<std::uint8_t> readRGBA() const;

private:
    std::size_t count() const { return std::size_t(width_) * height_; }
    int width_, height_;
    // Zeroed storage (graphics/zero_pages.h): a large framebuffer's pages
    // are only touched once drawn into.
    std::uint32_t* pixels_ = nullptr;
    void* native_ = nullptr;
};

// Pixels [x0, x1) x [y0, y1) of a framebuffer, row 0 at the top.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelBox&) const = default;
};

}  // namespace qe
