// Draws hidden under later opaque runs are drawn only beside them: the
// replayed frame (one band, many bands, a few areas) is the same, byte for
// byte, as the draws made one by one into the whole target, and the hidden
// columns are those the later copies cover opaquely.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "graphics/occlusion.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"

using namespace qe;

namespace {

constexpr int kW = 90, kH = 70;
constexpr double kScale = 1.5;

// A w x h picture: an opaque block in [ox0, ox1) x [oy0, oy1), soft
// noise around it and clear borders.
RefPtr<Texture2D> picture(int w, int h, int ox0, int oy0, int ox1, int oy1, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint32_t> words(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool core = x >= ox0 && x < ox1 && y >= oy0 && y < oy1;
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const std::uint32_t a = core ? 255 : edge ? 0 : rng() % 256;
            auto ch = [&] { return std::uint32_t(rng() % 256) * a / 255; };
            words[std::size_t(y) * w + x] = a << 24 | ch() << 16 | ch() << 8 | ch();
        }
    return Texture2D::createWithARGB(words, w, h);
}

struct Draw {
    const Texture2D* tex;
    float x, y, sx, sy;
    std::uint8_t opacity;
    BlendFunc blend;
};

void drawAll(Renderer& r, const std::vector<Draw>& draws) {
    for (const Draw& d : draws)
        r.drawTexture(*d.tex, Rect(0, 0, float(d.tex->pixelsWide()), float(d.tex->pixelsHigh())),
                      Affine{d.sx, 0, 0, d.sy, d.x, d.y}, d.opacity, Color3B{}, d.blend);
    r.drawRect(Size(30, 6), Affine::translation(5, 40), Color4B{20, 200, 90, 255});
    r.drawRect(Size(12, 12), Affine::rotation(30) * Affine::translation(60, 10),
               Color4B{200, 20, 90, 160});
}

std::vector<std::uint32_t> words(const Framebuffer& fb) {
    return {fb.pixels(), fb.pixels() + std::size_t(fb.width()) * fb.height()};
}

}  // namespace

TEST(GfxOcclusion, HiddenDrawsLeaveTheFrameAsDrawnOneByOne) {
    Renderer::setFixedScales({kScale});
    const auto big = picture(56, 44, 4, 3, 50, 40, 1), soft = picture(30, 30, 0, 0, 0, 0, 2),
               strip = picture(60, 10, 2, 1, 58, 9, 3);
    const float s = float(kScale);
    const BlendFunc plain = BlendFunc::premultiplied();
    const std::vector<Draw> draws = {
        {soft.get(), 3, 5, 2.2f, 2.1f, 255, plain},  // resampled, bilinear
        {soft.get(), 20, 14.4f, s, s, 255, plain},   // a copy at the fixed scale
        {soft.get(), 40, 30, 1, 1, 200, BlendFunc::erase()},
        {soft.get(), 30, 8, 0.7f, 0.9f, 255, BlendFunc{gl::SRC_ALPHA, gl::ONE}},
        {big.get(), 4.3f, 2, s, s, 255, plain},   // hides most of the above
        {soft.get(), 10, 20, s, s, 120, plain},   // faded: hides nothing
        {strip.get(), -6, 25, s, s, 255, plain},  // off the left edge, hides a band
        {soft.get(), 50, 40, 1, 1, 255, plain},
    };
    Framebuffer want(kW, kH);
    want.clear(Color4B{0, 0, 0, 255});
    {
        Renderer r(want);
        drawAll(r, draws);
    }
    DrawList list;
    Framebuffer scratch(kW, kH);
    {
        Renderer recorder(scratch, list);
        drawAll(recorder, draws);
    }
    // Some draws are hidden somewhere, or the test shows nothing.
    bool anyHidden = false;
    for (int y = 0; y + 8 <= kH; y += 8)
        for (const HiddenColumns& h : hiddenColumns(list.commands(), 0, PixelBox{0, y, kW, y + 8}))
            anyHidden |= h.x1 > h.x0;
    EXPECT_TRUE(anyHidden);
    for (int bands : {1, 3, 8}) {
        SCOPED_TRACE(std::to_string(bands) + " bands");
        Framebuffer fb(kW, kH);
        Renderer::replayInBands(list, fb, Color4B{0, 0, 0, 255}, bands);
        EXPECT_EQ(words(fb), words(want));
    }
    Framebuffer areas(kW, kH);
    Renderer::replay(list, areas, Color4B{0, 0, 0, 255}, 2);
    std::fill(areas.pixels(), areas.pixels() + 200, 0xFF123456u);
    Renderer::replayAreas(list, areas, Color4B{0, 0, 0, 255},
                          {PixelBox{0, 0, 90, 3}, PixelBox{13, 2, 37, 4}}, 2);
    EXPECT_EQ(words(areas), words(want));
    Renderer::setFixedScales({});
}

TEST(GfxOcclusion, ColumnsAreThoseCoveredOnEveryRow) {
    Renderer::setFixedScales({kScale});
    // Opaque texels [4, 50) x [3, 40): pixels [x + 6, x + 75) or so at 1.5.
    const auto big = picture(56, 44, 4, 3, 50, 40, 1);
    DrawList list;
    Framebuffer scratch(kW, kH);
    {
        Renderer recorder(scratch, list);
        recorder.drawRect(Size(10, 10), Affine::translation(0, 0), Color4B{1, 2, 3, 255});
        recorder.drawTexture(*big, Rect(0, 0, 56, 44), Affine{1.5f, 0, 0, 1.5f, 2, 2}, 255,
                             Color3B{}, BlendFunc::premultiplied());
    }
    ASSERT_NE(list.commands()[1].plan.scaled, nullptr) << "drawn from its copy";
    const auto inside = hiddenColumns(list.commands(), 0, PixelBox{0, 20, kW, 30});
    EXPECT_EQ(inside[1].x1, inside[1].x0) << "the last draw hides nothing";
    const HiddenColumns h = inside[0];
    ASSERT_GT(h.x1, h.x0);
    // Every hidden pixel is opaque in the copy's draw alone.
    Framebuffer fb(kW, kH);
    fb.clear(Color4B{0, 0, 0, 0});
    Renderer(fb).drawTexture(*big, Rect(0, 0, 56, 44), Affine{1.5f, 0, 0, 1.5f, 2, 2}, 255,
                             Color3B{}, BlendFunc::premultiplied());
    for (int y = 20; y < 30; ++y)
        for (int x = h.x0; x < h.x1; ++x)
            ASSERT_EQ(fb.pixels()[std::size_t(y) * kW + x] >> 24, 255u) << x << ", " << y;
    EXPECT_GE(h.x1 - h.x0, 60);
    // A band reaching past the picture's rows is not hidden at all.
    EXPECT_EQ(hiddenColumns(list.commands(), 0, PixelBox{0, 0, kW, 30})[0].x1,
              hiddenColumns(list.commands(), 0, PixelBox{0, 0, kW, 30})[0].x0);
    Renderer::setFixedScales({});
}
