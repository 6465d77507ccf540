// Large draws touch only the pixels that may sample a texel that is not
// clear: the bounds of such texels (found by a scan, grown by region
// updates), and frames drawn with them the same, byte for byte, as the
// same draws over the whole box (the pixels left out would not change).
#include <gtest/gtest.h>

#include <vector>

#include "graphics/clear_bounds.h"
#include "graphics/damage.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"

using namespace qe;

namespace {

constexpr int kW = 200, kH = 160, kTex = 160;

// A clear kTex x kTex picture with a soft patch at [px, px + 20) x [py, py +
// 12); with `corners`, its first and last texels are not clear either, so
// its bounds are all of it and a draw of it is not trimmed.
RefPtr<Texture2D> patch(int px, int py, std::uint32_t word, bool corners = false) {
    std::vector<std::uint32_t> words(std::size_t(kTex) * kTex, 0);
    for (int y = py; y < py + 12; ++y)
        for (int x = px; x < px + 20; ++x)
            words[std::size_t(y) * kTex + x] = (x + y) % 3 ? word : 0xFF204060u;
    if (corners) words.front() = words.back() = 0x40102030u;
    return Texture2D::createWithARGB(words, kTex, kTex);
}

std::vector<std::uint32_t> backdrop() {
    std::vector<std::uint32_t> out(std::size_t(kW) * kH);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
    return out;
}

bool sameRect(Texture2D::TexelRect a, Texture2D::TexelRect b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

}  // namespace

TEST(GfxClearBounds, BoundsAreScannedThenGrownByRegionUpdates) {
    auto tex = patch(30, 50, 0x80402010u);
    EXPECT_TRUE(sameRect(notClearTexels(*tex), {30, 50, 50, 62}));
    std::vector<std::uint32_t> none(std::size_t(kTex) * kTex, 0);
    auto clear = Texture2D::createWithARGB(none, kTex, kTex);
    const Texture2D::TexelRect empty = notClearTexels(*clear);
    EXPECT_LE(empty.x1, empty.x0);
    // A texel of colour above its zero alpha counts: ADD would show it.
    none[std::size_t(7) * kTex + 9] = 0x00300000u;
    EXPECT_TRUE(
        sameRect(notClearTexels(*Texture2D::createWithARGB(none, kTex, kTex)), {9, 7, 10, 8}));
    // A region update grows the bounds by its rectangle (never shrinks them).
    const std::uint8_t red[4 * 4 * 4] = {255, 0, 0, 255};
    tex->updateRegion(red, 100, 120, 4, 4, 16);
    EXPECT_TRUE(sameRect(notClearTexels(*tex), {30, 50, 104, 124}));
    // A whole new picture is scanned again.
    std::vector<std::uint32_t> one(std::size_t(kTex) * kTex, 0);
    one[std::size_t(3) * kTex + 140] = 0xFFFFFFFFu;
    tex->updateFromARGB(one.data(), kTex, kTex);
    EXPECT_TRUE(sameRect(notClearTexels(*tex), {140, 3, 141, 4}));
}

TEST(GfxClearBounds, TrimmedDrawsLeaveTheFrameAsWholeDrawsWould) {
    // Each case against the same picture with two corner texels more, drawn
    // over its whole box: every pixel that cannot sample a corner is the same.
    struct Case {
        const char* what;
        int px, py;
        std::uint32_t word;
        Affine at;
        std::uint8_t opacity;
        Color3B tint;
        BlendFunc blend;
    } cases[] = {
        {"at scale 1",
         70,
         60,
         0x80402010u,
         Affine::translation(10, 0),
         255,
         {},
         BlendFunc::premultiplied()},
        {"magnified, bilinear",
         70,
         60,
         0x80402010u,
         Affine{1.3f, 0, 0, 1.2f, -20, -10},
         255,
         {},
         BlendFunc::premultiplied()},
        {"shrunk, faded and tinted",
         70,
         60,
         0x80402010u,
         Affine{0.8f, 0, 0, 0.9f, 30, 5},
         150,
         {255, 100, 50},
         BlendFunc::premultiplied()},
        {"turned",
         70,
         60,
         0x80402010u,
         Affine::rotation(25) * Affine{1.1f, 0, 0, 1.1f, 40, -30},
         255,
         {},
         BlendFunc::premultiplied()},
        {"mirrored",
         70,
         60,
         0x80402010u,
         Affine{-1, 0, 0, 1, 180, 0},
         255,
         {},
         BlendFunc::premultiplied()},
        {"erased",
         70,
         60,
         0x80402010u,
         Affine{1.25f, 0, 0, 1.25f, 0, -20},
         255,
         {},
         BlendFunc::erase()},
        {"added colour above zero alpha, at the padded edge",
         0,
         140,
         0x00400000u,
         Affine{1.2f, 0, 0, 1.1f, 0, -12},
         255,
         {},
         BlendFunc{gl::ONE, gl::ONE}},
    };
    const Rect src(0, 0, kTex, kTex);
    const std::vector<std::uint32_t> under = backdrop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto tex = patch(c.px, c.py, c.word), whole = patch(c.px, c.py, c.word, true);
        auto drawn = [&](const Texture2D& t) {
            Framebuffer fb(kW, kH);
            std::copy(under.begin(), under.end(), fb.pixels());
            Renderer(fb).drawTexture(t, src, c.at, c.opacity, c.tint, c.blend);
            return std::vector<std::uint32_t>(fb.pixels(), fb.pixels() + kW * kH);
        };
        auto planOf = [&](const Texture2D& t, DrawList& list) {
            Framebuffer scratch(kW, kH);
            Renderer(scratch, list).drawTexture(t, src, c.at, c.opacity, c.tint, c.blend);
            return list.commands().at(0).plan;
        };
        DrawList list, wholeList;
        const Renderer::TexturePlan plan = planOf(*tex, list),
                                    wholePlan = planOf(*whole, wholeList);
        ASSERT_TRUE(plan.trimmed) << "a large draw";
        const PixelBox& box = plan.box;
        const PixelBox& shown = plan.shown;
        EXPECT_LT(std::int64_t(shown.x1 - shown.x0) * (shown.y1 - shown.y0),
                  std::int64_t(box.x1 - box.x0) * (box.y1 - box.y0) / 4)
            << "most of the box is left out";
        EXPECT_EQ(wholePlan.shown, wholePlan.box) << "the reference is drawn whole";
        const PixelBox reach[2] = {
            texelsToPixels(wholePlan, {0, 0, 1, 1}, kTex, kTex, wholePlan.box),
            texelsToPixels(wholePlan, {kTex - 1, kTex - 1, kTex, kTex}, kTex, kTex, wholePlan.box)};
        const auto got = drawn(*tex), want = drawn(*whole);
        EXPECT_NE(got, under) << "the case draws something";
        int compared = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                auto in = [&](const PixelBox& b) {
                    return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
                };
                if (in(reach[0]) || in(reach[1])) continue;
                const std::size_t i = std::size_t(y) * kW + x;
                ASSERT_EQ(got[i], want[i]) << x << ", " << y;
                ++compared;
            }
        EXPECT_GT(compared, kW * kH / 2);
        // Replayed in bands it is the same as drawn at once.
        Framebuffer banded(kW, kH), direct(kW, kH);
        Renderer::replayInBands(list, banded, Color4B{0, 0, 0, 255}, 5);
        direct.clear(Color4B{0, 0, 0, 255});
        Renderer(direct).drawTexture(*tex, src, c.at, c.opacity, c.tint, c.blend);
        EXPECT_TRUE(std::equal(banded.pixels(), banded.pixels() + kW * kH, direct.pixels()));
    }
}
