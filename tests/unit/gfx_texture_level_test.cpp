// Pre-shrunk texture levels: their sizes, the rule that picks one, the box
// filter, what a far-shrunk picture looks like with them, and their memory.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/renderer.h"
#include "graphics/texture.h"

using namespace qe;

namespace {

RefPtr<Texture2D> words(int w, int h, std::vector<std::uint32_t> px, bool opaque = false) {
    return Texture2D::createWithARGB(std::move(px), w, h, opaque);
}

// One-texel black and white squares: the worst case for shrinking.
RefPtr<Texture2D> checkerboard(int n) {
    std::vector<std::uint32_t> px(std::size_t(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            px[std::size_t(y) * n + x] = (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
    return words(n, n, std::move(px), true);
}

// The quad's centre region, where every pixel is covered fully.
void greyInside(const Framebuffer& fb, int x0, int y0, int x1, int y1, int& lo, int& hi) {
    lo = 255, hi = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int g = int((fb.pixels()[std::size_t(y) * fb.width() + x] >> 8) & 0xFF);
            lo = std::min(lo, g), hi = std::max(hi, g);
        }
}

}  // namespace

TEST(GfxTextureLevels, EachLevelHalvesRoundingUpDownToOnePixel) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> levels;  // from level 1 to the last
    } cases[] = {
        {64, 64, {{32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}, {1, 1}}},
        {5, 3, {{3, 2}, {2, 1}, {1, 1}}},
        {1, 7, {{1, 4}, {1, 2}, {1, 1}}},
        {33, 10, {{17, 5}, {9, 3}, {5, 2}, {3, 1}, {2, 1}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto tex = words(c.w, c.h, std::vector<std::uint32_t>(std::size_t(c.w) * c.h, 0xFF102030u));
        for (std::size_t k = 1; k <= c.levels.size(); ++k) {
            const Texture2D::Level* l = tex->level(int(k));
            ASSERT_NE(l, nullptr) << "level " << k;
            EXPECT_EQ(std::make_pair(l->width, l->height), c.levels[k - 1]) << "level " << k;
            int lw, lh;
            Texture2D::levelSize(c.w, c.h, int(k), lw, lh);
            EXPECT_EQ(std::make_pair(lw, lh), c.levels[k - 1]) << "levelSize " << k;
            EXPECT_EQ(l->argb, std::vector<std::uint32_t>(std::size_t(lw) * lh, 0xFF102030u))
                << "a flat picture stays flat";
        }
        EXPECT_EQ(tex->level(int(c.levels.size()) + 1), nullptr) << "nothing past 1 x 1";
        EXPECT_EQ(tex->level(0), nullptr);
    }
}

TEST(GfxTextureLevels, BoxFilterAveragesTheAreaEachTexelCovers) {
    // 2 x 2 into 1: the plain mean, rounded, premultiplied channels alike.
    auto even = words(2, 2, {0xFF000000u, 0xFFFFFFFFu, 0x80804020u, 0x00000000u});
    const std::uint32_t mean = even->level(1)->argb[0];
    EXPECT_EQ(mean >> 24, std::uint32_t(std::lround((255 + 255 + 128 + 0) / 4.0)));
    EXPECT_EQ((mean >> 16) & 255, std::uint32_t(std::lround((0 + 255 + 128 + 0) / 4.0)));
    EXPECT_EQ(mean & 255, std::uint32_t(std::lround((0 + 255 + 32 + 0) / 4.0)));

    // 3 into 2: each texel covers one and a half, so 2/3 of its own and 1/3
    // of the middle one.
    auto odd = words(3, 1, {0xFF000000u, 0xFF5A5A5Au, 0xFFF0F0F0u}, true);
    const auto& l = odd->level(1)->argb;
    EXPECT_EQ(l[0], 0xFF000000u | 0x1E1E1Eu);  // 90 / 3 = 30
    EXPECT_EQ(l[1], 0xFF000000u | 0xBEBEBEu);  // 90 / 3 + 240 * 2 / 3 = 190

    // Opaque stays opaque, premultiplied colour never exceeds alpha.
    std::vector<std::uint32_t> noise(37 * 23);
    for (std::size_t i = 0; i < noise.size(); ++i) {
        const std::uint32_t a = (i * 97) % 256, h = std::uint32_t(i * 2654435761u);
        noise[i] = (a << 24) | ((h & 255) * a / 255 << 16) | (((h >> 8) & 255) * a / 255 << 8) |
                   ((h >> 16) & 255) * a / 255;
    }
    auto mixed = words(37, 23, noise);
    auto solid = checkerboard(37);
    for (int k = 1; mixed->level(k); ++k) {
        for (std::uint32_t p : mixed->level(k)->argb)
            for (int s = 0; s < 24; s += 8) ASSERT_LE((p >> s) & 255, p >> 24) << "level " << k;
        for (std::uint32_t p : solid->level(k)->argb) ASSERT_EQ(p >> 24, 255u) << "level " << k;
    }
}

TEST(GfxTextureLevels, TheRuleKeepsTheRemainingScaleInHalfToOne) {
    struct Case {
        int w, h;
        double sx, sy;
        int level;
    } cases[] = {
        {64, 64, 0.125, 0.125, 2},  // 64 px drawn at 8: the 16-px level at scale 1/2
        {64, 64, 0.49, 0.49, 1},        {64, 64, 0.3, 0.1, 1}, {64, 64, 0.26, 0.26, 1},
        {64, 64, 0.5, 0.1, 0},  // one side not shrunk enough: the texture itself
        {64, 64, 0.1, 0.5, 0},          {64, 64, 0.7, 0.7, 0}, {5, 5, 0.45, 0.45, 1},
        {64, 64, 1e-4, 1e-4, 6},  // the 1 x 1 level is the last
        {64, 64, std::nan(""), 0.1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texture2D::levelFor(c.w, c.h, c.sx, c.sy), c.level)
            << c.w << "x" << c.h << " at " << c.sx << ", " << c.sy;
    // Every size and scale: the larger remaining scale lands in [1/2, 1)
    // unless the last level is reached.
    for (int w : {1, 2, 3, 7, 16, 33, 64, 100})
        for (int h : {1, 5, 64})
            for (double s = 0.01; s < 0.5; s += 0.0137) {
                const int k = Texture2D::levelFor(w, h, s, s * 0.7);
                if (w == 1 && h == 1) {
                    EXPECT_EQ(k, 0);
                    continue;
                }
                int lw, lh;
                Texture2D::levelSize(w, h, k, lw, lh);
                const double remaining = std::max(s * w / lw, s * 0.7 * h / lh);
                EXPECT_LT(remaining, 1.0) << w << "x" << h << " at " << s;
                if (lw > 1 || lh > 1) {
                    EXPECT_GE(remaining, 0.5) << w << "x" << h << " at " << s;
                }
            }
}

TEST(GfxTextureLevels, AFarShrunkCheckerboardIsSmoothGrey) {
    auto board = checkerboard(64);
    const Rect src(0, 0, 64, 64);
    for (float degrees : {0.f, 30.f}) {
        SCOPED_TRACE(degrees);
        Framebuffer fb(40, 40);
        fb.clear(Color4B{255, 0, 0, 255});
        Renderer r(fb);
        // 64 texels onto 8 pixels, placed so that upright every pixel
        // centre falls on one texel's centre: all black or all white
        // without the pre-shrunk copy.
        r.drawTexture(*board, src,
                      Affine::translation(20 + 1 / 16.f, 20 + 1 / 16.f) *
                          Affine::rotation(degrees) * Affine::scale(0.125f, 0.125f) *
                          Affine::translation(-32, -32),
                      255, {}, BlendFunc::premultiplied());
        int lo, hi;
        greyInside(fb, 18, 18, 22, 22, lo, hi);
        EXPECT_GE(lo, 120);
        EXPECT_LE(hi, 135);
    }
}

TEST(GfxTextureLevels, LevelsAreCountedAndFreedWithTheirPictures) {
    const std::size_t before = Texture2D::allLevelBytes();
    Framebuffer fb(64, 64);
    {
        auto board = checkerboard(64);
        Renderer r(fb);
        const Rect whole(0, 0, 64, 64);
        r.drawTexture(*board, whole, Affine::scale(0.6f, 0.6f), 255, {},
                      BlendFunc::premultiplied());
        EXPECT_EQ(board->levelBytes(), 0u) << "not shrunk by half: no level";
        r.drawTexture(*board, Rect(0, 0, 32, 32), Affine::scale(0.2f, 0.2f), 255, {},
                      BlendFunc::premultiplied());
        EXPECT_EQ(board->levelBytes(), 0u) << "part of a sheet: no level";
        r.drawTexture(*board, whole, Affine::scale(0.125f, 0.125f), 255, {},
                      BlendFunc::premultiplied());
        const std::size_t twoLevels = (32 * 32 + 16 * 16) * 4;
        EXPECT_EQ(board->levelBytes(), twoLevels);
        EXPECT_EQ(Texture2D::allLevelBytes(), before + twoLevels);
        r.drawTexture(*board, whole, Affine::scale(0.125f, 0.125f), 255, {},
                      BlendFunc::premultiplied());
        EXPECT_EQ(board->levelBytes(), twoLevels) << "made once";

        // New pixels make the copies stale: they go.
        std::vector<std::uint32_t> grey(64 * 64, 0xFF808080u);
        board->updateFromARGB(grey.data(), 64, 64);
        EXPECT_EQ(board->levelBytes(), 0u);
        EXPECT_EQ(Texture2D::allLevelBytes(), before);
        r.drawTexture(*board, whole, Affine::scale(0.125f, 0.125f), 255, {},
                      BlendFunc::premultiplied());
        EXPECT_EQ(board->level(2)->argb[0], 0xFF808080u);
        EXPECT_EQ(Texture2D::allLevelBytes(), before + twoLevels);
    }
    EXPECT_EQ(Texture2D::allLevelBytes(), before) << "freed with the texture";
}
