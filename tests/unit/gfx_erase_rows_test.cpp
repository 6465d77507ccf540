// The eraser's row loop against pixman's OUT_REVERSE: the same bytes for
// clear, opaque and soft source pixels, any opacity, rows of every length
// the vector loop splits (with ragged ends), destinations already clear;
// and the renderer's erase draws (whole pixels, off the target's edges,
// under a clip) against pixman compositing the same rectangle.
#include <gtest/gtest.h>
#include <pixman.h>

#include <random>
#include <vector>

#include "graphics/erase_rows.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"

using namespace qe;

namespace {

// Premultiplied words: a third clear, a third opaque, the rest soft.
std::vector<std::uint32_t> brush(std::size_t n, std::mt19937& rng) {
    std::vector<std::uint32_t> out(n);
    for (auto& p : out) {
        const unsigned kind = rng() % 3;
        const std::uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
        auto ch = [&] { return std::uint32_t(rng() % 256) * a / 255; };
        p = a << 24 | ch() << 16 | ch() << 8 | ch();
    }
    return out;
}

// pixman's OUT_REVERSE of `src` (w x h, stride w) onto `dst` at (x, y),
// through a solid mask of `opacity` when it is under 255.
void pixmanErase(const std::vector<std::uint32_t>& src, int w, int h,
                 std::vector<std::uint32_t>& dst, int dw, int dh, int x, int y,
                 std::uint8_t opacity, int clipX0 = 0, int clipY0 = 0, int clipX1 = 1 << 20,
                 int clipY1 = 1 << 20) {
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h,
                                                 const_cast<std::uint32_t*>(src.data()), w * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, dw, dh, dst.data(), dw * 4);
    pixman_image_t* m = nullptr;
    if (opacity != 255) {
        pixman_color_t c{0, 0, 0, std::uint16_t(opacity * 257)};
        m = pixman_image_create_solid_fill(&c);
    }
    const int x0 = std::max({x, clipX0, 0}), y0 = std::max({y, clipY0, 0});
    const int x1 = std::min({x + w, clipX1, dw}), y1 = std::min({y + h, clipY1, dh});
    if (x1 > x0 && y1 > y0)
        pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, s, m, d, x0 - x, y0 - y, 0, 0, x0, y0,
                                 x1 - x0, y1 - y0);
    if (m) pixman_image_unref(m);
    pixman_image_unref(d);
    pixman_image_unref(s);
}

}  // namespace

TEST(GfxEraseRows, RowsGivePixmansBytes) {
    std::mt19937 rng(11);
    struct Case {
        const char* what;
        int n;
        std::uint8_t opacity;
        bool clearDst;  // every other destination pixel already clear
    } cases[] = {
        {"one pixel", 1, 255, false},
        {"three: the tail alone", 3, 255, false},
        {"four: one vector step", 4, 255, false},
        {"ragged", 37, 255, false},
        {"long", 1031, 255, false},
        {"half opacity", 1031, 128, false},
        {"opacity 1", 37, 1, false},
        {"opacity 0", 37, 0, false},
        {"opacity 254", 1031, 254, false},
        {"clear destinations", 1031, 255, true},
        {"clear destinations, faded", 1031, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint32_t> src = brush(std::size_t(c.n), rng), dst(std::size_t(c.n));
        for (std::size_t i = 0; i < dst.size(); ++i) dst[i] = c.clearDst && i % 2 ? 0 : rng();
        // Runs of four alike, as the vector loop takes them.
        for (int i = 0; i < std::min(c.n, 24); ++i)
            src[std::size_t(i)] = i < 8 ? 0 : i < 16 ? 0xFF000000u : 0x80402010u;
        std::vector<std::uint32_t> want = dst, got = dst;
        pixmanErase(src, c.n, 1, want, c.n, 1, 0, 0, c.opacity);
        rows::outReverse(src.data(), got.data(), c.n, c.opacity);
        EXPECT_EQ(got, want);
    }
}

TEST(GfxEraseRows, EraseDrawsGivePixmansBytes) {
    constexpr int kW = 61, kH = 47, kSize = 23;
    std::mt19937 rng(5);
    const std::vector<std::uint32_t> words = brush(std::size_t(kSize) * kSize, rng);
    auto tex = Texture2D::createWithARGB(words, kSize, kSize);
    std::vector<std::uint32_t> backdrop(std::size_t(kW) * kH);
    for (auto& p : backdrop) p = rng() % 4 == 0 ? 0 : rng() | 0xFF000000u;
    struct Case {
        const char* what;
        float x, y;  // the picture's bottom-left, window points (y up)
        std::uint8_t opacity;
        bool clip;  // under a clip of [10, 40) x [8, 30) pixels
    } cases[] = {
        {"inside", 12, 9, 255, false},
        {"a fractional position snaps to whole pixels", 12.3f, 9.6f, 255, false},
        {"off the left and top", -7, 30, 255, false},
        {"off the right and bottom", 50, -9, 255, false},
        {"faded", 20, 11, 100, false},
        {"clipped", 4, 3, 255, true},
        {"clipped and faded", 30, 20, 180, true},
        {"wholly outside", 70, 60, 255, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Framebuffer fb(kW, kH);
        std::copy(backdrop.begin(), backdrop.end(), fb.pixels());
        Renderer r(fb);
        if (c.clip) r.pushClip(Rect(10, float(kH - 30), 30, 22));
        r.drawTexture(*tex, Rect(0, 0, kSize, kSize), Affine::translation(c.x, c.y), c.opacity,
                      Color3B{}, BlendFunc::erase());
        // The same rectangle composited by pixman: its top-left pixel is
        // where the quad's first pixel centre falls.
        std::vector<std::uint32_t> want = backdrop;
        const int left = int(std::ceil(c.x - 0.5f - 1e-7f));
        const int top = int(std::ceil(float(kH) - (c.y + kSize) - 0.5f - 1e-7f));
        if (c.clip)
            pixmanErase(words, kSize, kSize, want, kW, kH, left, top, c.opacity, 10, 8, 40, 30);
        else
            pixmanErase(words, kSize, kSize, want, kW, kH, left, top, c.opacity);
        EXPECT_EQ(std::vector<std::uint32_t>(fb.pixels(), fb.pixels() + kW * kH), want);
    }
}
