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

class DrawList;

class Renderer {
public:
    // Draws into `target` at once.
    explicit Renderer(Framebuffer& target);
    // Records the draws into `list` instead (nothing is drawn); replay()
    // draws them later, in bands on several threads. The list holds a
    // reference to every texture it draws until it is cleared.
    Renderer(Framebuffer& target, DrawList& list);
    // Draws into `target` only inside `area` (a band, for replay).
    Renderer(Framebuffer& target, PixelBox area);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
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

    // Clears `target` to `background` and draws `list` into it, split into
    // horizontal bands drawn in parallel on at most `threads` threads (0:
    // one per usable core); a few bands per thread, so one costly band does
    // not leave the others idle. The result is the same, byte for byte, for
    // any number of bands. A band wholly covered by an opaque picture is not
    // cleared and nothing under that picture is drawn.
    static void replay(const DrawList& list, Framebuffer& target, Color4B background,
                       int threads = 0);
    // The same in exactly `bands` bands on the calling thread (tests).
    static void replayInBands(const DrawList& list, Framebuffer& target, Color4B background,
                              int bands);
    // Clears and draws `list` only inside `areas` (parts outside the target
    // are ignored), in bands on at most `threads` threads; every pixel in
    // them ends up exactly as replay() would leave it, and no pixel outside
    // them is written.
    static void replayAreas(const DrawList& list, Framebuffer& target, Color4B background,
                            const std::vector<PixelBox>& areas, int threads = 0);

    // The scales pictures are drawn at through the whole run (the window's
    // art scales), at most a few. An upright draw of a whole texture view
    // at one of them both ways (either alone when one side is drawn at 1)
    // copies the view's copy at that scale (Texture2D::scaled) pixel for
    // pixel, from the first pixel its quad covers, instead of resampling the
    // texture: the picture moves in whole pixels, as at scale 1. Engine
    // thread; setting them leaves copies at other scales unused.
    static void setFixedScales(std::vector<double> scales);
    static const std::vector<double>& fixedScales();
    // The fixed scale `scale` is drawn at (within the rounding of float
    // transforms), or 0.
    static double fixedScaleOf(double scale);

    // How a texture draw maps onto the target, worked out once.
    struct TexturePlan;

private:
    friend class DrawList;
    static void replayBands(const DrawList& list, Framebuffer& target, Color4B background,
                            int bands, int threads);
    static void replayBoxes(const DrawList& list, Framebuffer& target, Color4B background,
                            const std::vector<PixelBox>& boxes, int threads);
    PixelBox clipped(PixelBox b) const;
    bool planTexture(const Texture2D& texture, const Rect& src, const Affine& toWorld,
                     BlendFunc& blend, TexturePlan& plan) const;
    void drawPlanned(const Texture2D& texture, const TexturePlan& plan, std::uint8_t opacity,
                     Color3B tint, BlendFunc blend);
    PixelBox clipBox(const Rect& world) const;

    Framebuffer* target_;
    DrawList* record_ = nullptr;
    void* dest_ = nullptr;                // pixman image drawn into
    bool ownDest_ = false;                // dest_ made for this renderer
    PixelBox area_;                       // the outermost clip
    std::vector<PixelBox> clips_;         // innermost last; empty = area_
    std::vector<std::uint32_t> scratch_;  // tinted sources, reused between draws
};

struct Renderer::TexturePlan {
    double P[6] = {};  // framebuffer pixel centre -> view (a, b, c, d, tx, ty)
    double qx0 = 0, qy0 = 0, qx1 = 0, qy1 = 0;  // the quad in view space
    int vx0 = 0, vy0 = 0, vw = 0, vh = 0;       // the view in the texture (or level)
    int level = 0;  // the pre-shrunk copy sampled (0: the texture itself)
    // The copy at a fixed scale sampled instead (then the view is all of it).
    const Texture2D::Scaled* scaled = nullptr;
    PixelBox box;  // pixels it may touch, unclipped
    // A large draw that blends with a pixman operator: the part of `box`
    // that may sample a texel that is not clear (elsewhere it changes no
    // pixel), drawn instead of all of it. Not part of what the draw is:
    // it follows from the texture's content.
    PixelBox shown;
    bool trimmed = false;
    bool exact = false, axisAligned = false, identity = false, fixedOk = false;
    int op = 0;  // the blend's operator class
};

// A recorded frame: what a Renderer in record mode was asked to draw.
class DrawList {
public:
    void clear() {
        commands_.clear();
        depth_ = 0;
    }
    bool empty() const { return commands_.empty(); }
    std::size_t size() const { return commands_.size(); }

    // What the renderer keeps of each draw (its own business).
    enum class Kind : std::uint8_t { Texture, Rect, PushClip, PopClip };
    struct Command {
        Kind kind = Kind::Texture;
        std::uint8_t opacity = 255;
        Color3B tint;
        BlendFunc blend;
        int depth = 0;  // clips pushed around it
        RefPtr<Texture2D> texture;
        Renderer::TexturePlan plan;
        // Rect: its size, transform and colour; PushClip: box only.
        Size size;
        Affine toWorld;
        Color4B color;
        PixelBox box;
    };
    const std::vector<Command>& commands() const { return commands_; }

private:
    friend class Renderer;
    std::vector<Command> commands_;
    int depth_ = 0;
};

}  // namespace qe
