// A picture ready to draw. Decoded files are stored premultiplied; textures
// made from raw RGBA bytes keep them straight and draw with
// (SRC_ALPHA, ONE_MINUS_SRC_ALPHA).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "base/geometry.h"
#include "base/live_count.h"
#include "base/ref.h"
#include "graphics/image.h"

namespace qe {

// Texture2D::live(): textures in existence.
class Texture2D : public Ref, public LiveCount<Texture2D> {
public:
    // Keeps a copy of the image's pixels in the image's own alpha mode.
    static RefPtr<Texture2D> createWithImage(const Image& image);
    // Raw straight-alpha RGBA bytes, width * height * 4, rows top down.
    static RefPtr<Texture2D> createWithRGBA(const std::uint8_t* rgba, int width, int height);
    // Takes renderer-native premultiplied a8r8g8b8 words, width * height,
    // rows top down, without copying them. `opaque`: the caller knows every
    // alpha is 255 (the decoder finds out while converting).
    static RefPtr<Texture2D> createWithARGB(PixelWords argb, int width, int height,
                                            bool opaque = false);
    // A premultiplied picture whose every texel is clear (0), counted as
    // edited from the start (as a render texture's is). A large one is made
    // of fresh zero pages (graphics/zero_pages.h): nothing is written.
    static RefPtr<Texture2D> createClear(int width, int height);
    // The same from plain words, copied once.
    static RefPtr<Texture2D> createWithARGB(const std::vector<std::uint32_t>& argb, int width,
                                            int height, bool opaque = false);
    ~Texture2D() override;

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return Size(float(width_), float(height_)); }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    // Every pixel has alpha 255, so drawing it over anything is a copy.
    // Known from the pixels handed in; false when unknown.
    bool isOpaque() const { return opaque_; }
    // Upright RGBA bytes exactly as uploaded.
    const std::vector<std::uint8_t>& rgba() const {
        if (rgbaStale_) syncRGBA();
        return rgba_;
    }
    // Renderer-private representation (a pixman image, premultiplied).
    void* nativeHandle() const { return native_; }
    // Names what the texture shows now: every change of its pixels (any
    // update below) gives it a new value, and no other texture, alive or
    // freed, ever had that value, so a texture freed and another made at
    // the same address never look alike. Frames compare it to find what
    // changed.
    std::uint64_t contentId() const { return contentId_; }
    // Texels [x0, x1) x [y0, y1), rows from the top.
    struct TexelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // The texels that may differ between content `since` (an earlier
    // contentId() of this texture) and now: true with their bounding
    // rectangle when every change since then is known and touched only part
    // of the picture (region updates of the same size); false when that is
    // not known (a whole new picture, too many changes ago, or `since` was
    // never this texture's).
    bool changedSince(std::uint64_t since, TexelRect& rect) const;
    // Replaces the pixels (same size or new), e.g. after a context loss.
    void update(const std::uint8_t* rgba, int width, int height, bool premultiplied);
    // Replaces the pixels with renderer-native premultiplied a8r8g8b8 words,
    // rows top down (render textures); the texture becomes premultiplied.
    void updateFromARGB(const std::uint32_t* argb, int width, int height, bool opaque = false);
    // The same for the pixels [x0, x1) x [y0, y1) only (rows from the top) of
    // a picture of this texture's size; any other size replaces everything.
    void updateFromARGB(const std::uint32_t* argb, int width, int height, int x0, int y0, int x1,
                        int y1);
    // Replaces only the pixels of the rectangle at column x, row y (row 0 on
    // top) of width * height pixels, from raw straight RGBA bytes: `rgba`
    // is the rectangle's top-left pixel and rows lie `rowBytes` apart, so a
    // canvas hands in its own buffer at the changed spot and nothing else is
    // touched. A premultiplied texture premultiplies the bytes on the way
    // in. The part outside the texture is ignored.
    void updateRegion(const std::uint8_t* rgba, int x, int y, int width, int height,
                      std::size_t rowBytes);

    // Pre-shrunk copies, for drawing far below the texture's size. Level
    // k >= 1 halves level k - 1 (level 0 is the texture): each side becomes
    // ceil(n / 2), never below 1, and each texel is the box filter of
    // exactly the area of level k - 1 it covers (two by two texels when the
    // sides are even), premultiplied. Made on first use, kept on the
    // texture until its pixels change, freed with it. Safe to call from
    // several threads.
    struct Level {
        int width = 0, height = 0;
        // (width + 2) x (height + 2) texels, rows top down: the picture in a
        // ring of one transparent texel, so a filter reaching past its edge
        // reads zeros without bounds checks.
        std::unique_ptr<std::uint32_t[]> storage;
        std::size_t words = 0;
        void* native = nullptr;  // a pixman image over the picture alone
        int stride() const { return width + 2; }
        const std::uint32_t* pixels() const { return storage.get() + stride() + 1; }
        std::uint32_t texel(int x, int y) const {
            return pixels()[std::size_t(y) * std::size_t(stride()) + std::size_t(x)];
        }
        std::vector<std::uint32_t> picture() const;  // width x height, no ring
        Level() = default;
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
        ~Level();
    };
    // nullptr for k < 1, past the last level (1 x 1) or an empty texture.
    const Level* level(int k) const;
    // The size of level k of a w x h picture (k = 0: the picture).
    static void levelSize(int w, int h, int k, int& lw, int& lh);
    // The level to sample when w x h texels are drawn at sx x sy pixels per
    // texel: 0 unless both are below 1/2; else the smallest level still at
    // or above the drawn size, i.e. the deepest whose remaining scale
    // (sx w / lw, sy h / lh, the larger of the two) is below 1, which puts
    // it in [1/2, 1) until the 1 x 1 level.
    static int levelFor(int w, int h, double sx, double sy);
    // Bytes the levels of this texture hold, and of all textures alive.
    std::size_t levelBytes() const;
    static std::size_t allLevelBytes();

    // A copy of the texels `view` resampled once to sx x sy pixels per
    // texel (graphics/resample.h), for a picture drawn at one fixed scale:
    // the renderer then copies it pixel for pixel instead of resampling the
    // picture on every draw. Its size is resample::scaledSide() of each
    // side.
    struct Scaled {
        TexelRect view;
        double sx = 0, sy = 0;
        int width = 0, height = 0;
        std::unique_ptr<std::uint32_t[]> pixels;  // width x height, rows top down
        void* native = nullptr;                   // a pixman image over them
        bool ready = false;                       // made (under the texture's lock)
        // Each row's pixels that are not clear (alpha 0), left to right:
        // runs [x0, x1), `opaque` when every alpha in it is 255. A draw that
        // blends the copy over what is there can skip the rest and copy the
        // opaque runs; short gaps are left inside runs.
        struct Run {
            int x0, x1;
            bool opaque;
        };
        std::vector<Run> runs;
        std::vector<std::uint32_t> rowRuns;  // row y's runs: [rowRuns[y], rowRuns[y + 1])
        Scaled() = default;
        Scaled(const Scaled&) = delete;
        Scaled& operator=(const Scaled&) = delete;
        ~Scaled();
    };
    // Made on first use, by the calling thread or, when another thread is
    // making it, waited for; kept until the pixels change.
    // Null for a view outside the texture or empty, a scale that is not
    // positive, and a texture whose pixels were changed after it was made
    // (a canvas or a render texture would need a new copy for every change;
    // they are resampled as they are drawn).
    const Scaled* scaled(const TexelRect& view, double sx, double sy) const;
    // Whether that copy is made already (without making it).
    bool hasScaled(const TexelRect& view, double sx, double sy) const;
    // Whether copies are made at all: the pixels are still those it was made
    // with. (Changes happen on the engine thread, which may ask this.)
    bool keepsScaled() const { return !edited_; }
    // Frees the copies drawn at a scale (either way) that `keep` does not
    // list, waiting for any being made; they are made again if asked for.
    void dropScaledNotAt(const std::vector<double>& keep) const;
    // Bytes the copies of this texture hold, and of all textures alive.
    std::size_t scaledBytes() const;
    static std::size_t allScaledBytes();

private:
    Texture2D() = default;
    void rebuildNative();
    void syncRGBA() const;
    int width_ = 0, height_ = 0;
    bool premultiplied_ = true;
    bool opaque_ = false;
    // Filled from argb_ on first use after updateFromARGB().
    mutable std::vector<std::uint8_t> rgba_;
    mutable bool rgbaStale_ = false;
    PixelWords argb_;  // premultiplied, what the renderer samples
    void* native_ = nullptr;
    std::uint64_t contentId_ = nextContentId();
    static std::uint64_t nextContentId();
    // The last few changes, oldest first: content `from` became `to` by
    // changing `rect` (or everything when `whole`).
    struct Change {
        std::uint64_t from, to;
        TexelRect rect;
        bool whole;
    };
    std::vector<Change> changes_;
    void changed(const TexelRect* part = nullptr);
    bool edited_ = false;             // pixels changed after it was made (under the lock)
    mutable std::mutex levelsMutex_;  // guards the levels and the copies
    mutable std::vector<std::unique_ptr<Level>> levels_;  // [k - 1]
    mutable std::condition_variable scaledMade_;
    mutable std::vector<std::unique_ptr<Scaled>> scaled_;
    // Before the pixels change: drops the levels and copies (waiting for
    // any being made) and marks the texture changed.
    void beginEdit();
};

}  // namespace qe
