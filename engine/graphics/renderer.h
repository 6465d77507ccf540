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

// Pixels [x0, x1) x [y0, y1) of a framebuffer, row 0 at the top.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelBox&) const = default;
};

class Renderer {
public:
    explicit Renderer(Framebuffer& target);
    Framebuffer& target() { return *target_; }

    // The clip: no draw writes a pixel outside it. It starts as the whole
    // target; pushClip narrows it to its intersection with a window-space
    // rectangle (points, y up; a pixel is inside when its centre is, the rule
    // axis-aligned quads use) and popClip restores the one before. Nodes that
    // clip their subtree push on the way in and pop on the way out.
    void pushClip(const Rect& world);
    void popClip();
    PixelBox clip() const;

    // Draws `src` (texture pixels, origin top-left of the texture) mapped by
    // `toWorld` from a quad of src.size at content origin (0, 0), y up, into
    // the target whose world origin is bottom-left.
    void drawTexture(const Texture2D& texture, const Rect& src, const Affine& toWorld,
                     std::uint8_t opacity, Color3B tint, BlendFunc blend);
    // A solid rectangle (content space quad of `size`).
    void drawRect(Size size, const Affine& toWorld, Color4B color);

private:
    PixelBox clipped(PixelBox b) const;

    Framebuffer* target_;
    std::vector<PixelBox> clips_;         // innermost last; empty = whole target
    std::vector<std::uint32_t> scratch_;  // tinted sources, reused between draws
};

}  // namespace qe
