// Software renderer: composites textured quads into a premultiplied 32-bit
// framebuffer with pixman. Nodes call drawTexture() from draw().
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "graphics/texture.h"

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
    std::uint32_t* pixels() { return pixels_.data(); }
    const std::uint32_t* pixels() const { return pixels_.data(); }
    void clear(Color4B c);
    void* nativeHandle() const { return native_; }
    // Straight RGBA, rows top down (for screenshots and tests).
    std::vector<std::uint8_t> readRGBA() const;

private:
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
    void* native_ = nullptr;
};

class Renderer {
public:
    explicit Renderer(Framebuffer& target);
    Framebuffer& target() { return *target_; }
    // Draws `src` (texture pixels, origin top-left of the texture) mapped by
    // `toWorld` from a quad of src.size at content origin (0, 0), y up, into
    // the target whose world origin is bottom-left.
    void drawTexture(const Texture2D& texture, const Rect& src, const Affine& toWorld,
                     std::uint8_t opacity, Color3B tint, BlendFunc blend);
    // A solid rectangle (content space quad of `size`).
    void drawRect(Size size, const Affine& toWorld, Color4B color);

private:
    Framebuffer* target_;
    std::vector<std::uint32_t> scratch_;  // tinted sources, reused between draws
};

}  // namespace qe
