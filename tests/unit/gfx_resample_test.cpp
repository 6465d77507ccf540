// Resampling once: copies at a fixed scale within one unit of an exact
// resample, halved levels exact, the renderer drawing such copies pixel for
// pixel where the scaled quad lies, and the plain blend it then uses giving
// pixman's bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "graphics/blend_rows.h"
#include "graphics/renderer.h"
#include "graphics/resample.h"
#include "graphics/texture.h"

using namespace qe;

namespace {

// Premultiplied art-like pixels: clear, opaque and soft ones mixed.
std::vector<std::uint32_t> art(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint32_t> px(std::size_t(w) * h);
    for (auto& p : px) {
        const unsigned pick = rng() % 4;
        const std::uint32_t a = pick == 0 ? 0 : pick == 1 ? 255 : rng() % 256;
        auto ch = [&] { return std::uint32_t(rng() % 256) * a / 255; };
        p = a << 24 | ch() << 16 | ch() << 8 | ch();
    }
    return px;
}

int worstChannelGap(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int c = 0; c < 32; c += 8)
            worst = std::max(worst, std::abs(int((a[i] >> c) & 0xFF) - int((b[i] >> c) & 0xFF)));
    return worst;
}

// The level texel of an exact box filter, from the area each source texel
// shares with it (in units of 1/m and 1/mh), rounded half up.
std::vector<std::uint32_t> exactHalf(const std::vector<std::uint32_t>& src, int w, int h) {
    const int m = (w + 1) / 2, mh = (h + 1) / 2;
    auto overlap = [](long long i, int n, int out, long long s) {
        const long long lo = i * n, hi = (i + 1) * n;
        return std::max(0LL, std::min(hi, (s + 1) * out) - std::max(lo, s * out));
    };
    std::vector<std::uint32_t> out(std::size_t(m) * mh);
    for (int y = 0; y < mh; ++y)
        for (int x = 0; x < m; ++x) {
            long long sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < h; ++sy)
                for (int sx = 0; sx < w; ++sx) {
                    const long long k = overlap(x, w, m, sx) * overlap(y, h, mh, sy);
                    for (int c = 0; c < 4; ++c)
                        sum[c] += k * ((src[std::size_t(sy) * w + sx] >> (8 * c)) & 0xFF);
                }
            const long long d = (long long)w * h;  // the area of one output texel
            std::uint32_t v = 0;
            for (int c = 0; c < 4; ++c) v |= std::uint32_t((2 * sum[c] + d) / (2 * d)) << (8 * c);
            out[std::size_t(y) * m + x] = v;
        }
    return out;
}

// Restores the renderer's fixed scales on the way out.
struct FixedScales {
    explicit FixedScales(std::vector<double> s) { Renderer::setFixedScales(std::move(s)); }
    ~FixedScales() { Renderer::setFixedScales({}); }
};

std::vector<std::uint32_t> drawn(const Texture2D& tex, float x, float y, float scaleX, float scaleY,
                                 int W = 64, int H = 64) {
    Framebuffer fb(W, H);
    fb.clear(Color4B{0, 0, 0, 0});
    Renderer r(fb);
    const Rect src(0, 0, float(tex.pixelsWide()), float(tex.pixelsHigh()));
    r.drawTexture(tex, src, Affine{scaleX, 0, 0, scaleY, x, y}, 255, Color3B{},
                  BlendFunc::premultiplied());
    return {fb.pixels(), fb.pixels() + std::size_t(W) * H};
}

}  // namespace

TEST(GfxResample, CopiesAreWithinOneOfTheExactResample) {
    // The window art scales of the sizes the game is played at, and a
    // side drawn at 1 beside a scaled one.
    const struct {
        int w, h;
        double sx, sy;
    } cases[] = {{37, 29, 0.625, 0.78125},   {64, 48, 1.40625, 1.875}, {23, 31, 2.66797, 2.66667},
                 {40, 17, 1.0, 1.875},       {9, 1, 0.3, 3.7},         {1, 1, 2.5, 0.6},
                 {128, 96, 0.78125, 0.78125}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " +
                     std::to_string(c.sx) + " x " + std::to_string(c.sy));
        const auto src = art(c.w, c.h, unsigned(c.w * 31 + c.h));
        const int dw = resample::scaledSide(c.w, c.sx), dh = resample::scaledSide(c.h, c.sy);
        EXPECT_EQ(dw, int(std::floor(c.w * c.sx + 1e-3)) + 1);
        std::vector<std::uint32_t> fast(std::size_t(dw) * dh), exact(fast.size());
        resample::scale(src.data(), std::size_t(c.w), c.w, c.h, c.sx, c.sy, fast.data());
        resample::scaleReference(src.data(), std::size_t(c.w), c.w, c.h, c.sx, c.sy, exact.data());
        EXPECT_LE(worstChannelGap(fast, exact), 1);
        for (std::uint32_t p : fast)
            for (int s = 0; s < 24; s += 8) ASSERT_LE((p >> s) & 0xFF, p >> 24) << "premultiplied";
    }
}

TEST(GfxResample, FiltersAverageWhenShrinkingAndInterpolateWhenEnlarging) {
    // A black and white stripe pair shrunk to 5/8: each pixel the mean of the
    // 1.6 texels under it.
    std::vector<std::uint32_t> stripes(16);
    for (int x = 0; x < 16; ++x) stripes[std::size_t(x)] = x % 2 ? 0xFFFFFFFFu : 0xFF000000u;
    std::vector<std::uint32_t> out(std::size_t(resample::scaledSide(16, 0.625)) * 2);
    resample::scale(stripes.data(), 16, 16, 1, 0.625, 1.0, out.data());
    EXPECT_EQ(out[0], 0xFF606060u);  // [0, 1.6): white 0.6 of 1.6, 95.6
    EXPECT_EQ(out[1], 0xFF606060u);  // [1.6, 3.2): white 0.4 + 0.2

    // Two texels enlarged twice: bilinear between the centres, edges held.
    const std::vector<std::uint32_t> pair = {0xFF000000u, 0xFFC8C8C8u};
    std::vector<std::uint32_t> big(std::size_t(resample::scaledSide(2, 2.0)) * 2);
    resample::scale(pair.data(), 2, 2, 1, 2.0, 1.0, big.data());
    // Centres at -0.25, 0.25, 0.75, 1.25 and 1.75 texels from the first's.
    EXPECT_EQ(big[0] & 0xFF, 0u);  // before the first centre: held
    EXPECT_EQ(big[1] & 0xFF, 50u);
    EXPECT_EQ(big[2] & 0xFF, 150u);
    EXPECT_EQ(big[3] & 0xFF, 200u);  // past the last: held
    EXPECT_EQ(big[4] & 0xFF, 200u);

    // Opaque stays opaque, clear stays clear.
    const auto opaque = std::vector<std::uint32_t>(35, 0xFF336699u);
    std::vector<std::uint32_t> o(std::size_t(resample::scaledSide(7, 1.3)) *
                                 resample::scaledSide(5, 0.7));
    resample::scale(opaque.data(), 7, 7, 5, 1.3, 0.7, o.data());
    for (std::uint32_t p : o) EXPECT_EQ(p, 0xFF336699u);
}

TEST(GfxResample, HalvingIsTheExactBoxFilter) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{
             {2, 2}, {8, 6}, {5, 3}, {3, 7}, {1, 9}, {33, 10}, {17, 17}, {75, 38}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const auto src = art(w, h, unsigned(w * 7 + h));
        const int m = (w + 1) / 2, mh = (h + 1) / 2;
        std::vector<std::uint32_t> out(std::size_t(m) * mh);
        resample::halve(src.data(), std::size_t(w), w, h, out.data(), std::size_t(m));
        EXPECT_EQ(out, exactHalf(src, w, h));
    }
}

TEST(GfxResample, TextureCopiesAreMadeOnceAndDroppedWithAnEdit) {
    auto tex = Texture2D::createWithARGB(art(20, 10, 5), 20, 10);
    const Texture2D::TexelRect all{0, 0, 20, 10};
    EXPECT_FALSE(tex->hasScaled(all, 1.5, 1.5));
    const Texture2D::Scaled* c = tex->scaled(all, 1.5, 1.5);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->width, 31);
    EXPECT_EQ(c->height, 16);
    EXPECT_EQ(tex->scaled(all, 1.5, 1.5), c) << "the same copy again";
    EXPECT_EQ(tex->scaledBytes(), std::size_t(31 * 16 * 4));
    // Runs cover exactly the pixels that are not clear.
    for (int y = 0; y < c->height; ++y) {
        std::vector<bool> inRun(std::size_t(c->width), false);
        for (std::uint32_t k = c->rowRuns[std::size_t(y)]; k < c->rowRuns[std::size_t(y) + 1]; ++k)
            for (int x = c->runs[k].x0; x < c->runs[k].x1; ++x) {
                inRun[std::size_t(x)] = true;
                if (c->runs[k].opaque) {
                    EXPECT_EQ(c->pixels[std::size_t(y) * c->width + x] >> 24, 255u);
                }
            }
        for (int x = 0; x < c->width; ++x)
            if (c->pixels[std::size_t(y) * c->width + x] >> 24) {
                EXPECT_TRUE(inRun[std::size_t(x)]);
            }
    }
    EXPECT_EQ(tex->scaled({5, 5, 25, 10}, 1.5, 1.5), nullptr) << "outside the texture";
    std::vector<std::uint32_t> one(4, 0xFF000000u);
    tex->updateFromARGB(one.data(), 20, 10, 0, 0, 2, 2);
    EXPECT_FALSE(tex->keepsScaled());
    EXPECT_EQ(tex->scaledBytes(), 0u);
    EXPECT_EQ(tex->scaled(all, 1.5, 1.5), nullptr) << "a changed texture is resampled as drawn";
}

TEST(GfxResample, DrawsAtAFixedScaleCopyThePictureFromTheFirstPixelCovered) {
    auto tex = Texture2D::createWithARGB(art(16, 12, 9), 16, 12);
    const FixedScales scales({1.875, 1.40625});
    const Texture2D::Scaled* c = tex->scaled({0, 0, 16, 12}, 1.875, 1.40625);
    ASSERT_NE(c, nullptr);
    // The quad starts at x = 3.3 (first pixel centre inside: 3) and its top
    // at 64 - 10.6 - 12 * 1.40625: rows from 37 down. Pixel (3 + i, row0 + j)
    // is copy pixel (i, j).
    const float x = 3.3f, y = 10.6f;
    const auto got = drawn(*tex, x, y, 1.875f, 1.40625f);
    const double top = 64 - (y + 12 * 1.40625);
    const int x0 = int(std::ceil(x - 0.5)), x1 = int(std::ceil(x + 16 * 1.875 - 0.5));
    const int y0 = int(std::ceil(top - 0.5)), y1 = int(std::ceil(64 - y - 0.5));
    for (int py = 0; py < 64; ++py)
        for (int px = 0; px < 64; ++px) {
            const bool inside = px >= x0 && px < x1 && py >= y0 && py < y1;
            const std::uint32_t want =
                inside ? c->pixels[std::size_t(py - y0) * c->width + std::size_t(px - x0)] : 0;
            ASSERT_EQ(got[std::size_t(py) * 64 + px], want) << px << "," << py;
        }
    // Mirrored: the copy's first column lands on the last pixel covered.
    const auto flipped = drawn(*tex, x + 16 * 1.875f, y, -1.875f, 1.40625f);
    EXPECT_EQ(flipped[std::size_t(y0) * 64 + std::size_t(x1 - 1)], c->pixels[0]);
    // Any other scale, or no fixed scales, resamples as before.
    Renderer::setFixedScales({});
    const auto plain = drawn(*tex, x, y, 1.875f, 1.40625f);
    EXPECT_NE(plain, got);
    const auto otherScale = drawn(*tex, x, y, 1.9f, 1.40625f);
    Renderer::setFixedScales({1.875, 1.40625});
    EXPECT_EQ(drawn(*tex, x, y, 1.9f, 1.40625f), otherScale);
}

TEST(GfxResample, AbuttingCopiesLeaveNoGap) {
    // Two opaque strips stacked at a fractional scale and start: every row
    // between them drawn exactly once, as resampled quads share their edge.
    std::vector<std::uint32_t> red(8 * 5, 0xFFFF0000u), blue(8 * 7, 0xFF0000FFu);
    auto a = Texture2D::createWithARGB(red, 8, 5, true),
         b = Texture2D::createWithARGB(blue, 8, 7, true);
    const FixedScales scales({1.7});
    Framebuffer fb(20, 40);
    fb.clear(Color4B{0, 0, 0, 255});
    Renderer r(fb);
    const float s = 1.7f, y = 2.4f;
    r.drawTexture(*a, Rect(0, 0, 8, 5), Affine{s, 0, 0, s, 0.3f, y}, 255, Color3B{},
                  BlendFunc::premultiplied());
    r.drawTexture(*b, Rect(0, 0, 8, 7), Affine{s, 0, 0, s, 0.3f, y + 5 * s}, 255, Color3B{},
                  BlendFunc::premultiplied());
    int black = 0;
    for (int row = 0; row < 40; ++row) {
        const std::uint32_t p = fb.pixels()[std::size_t(row) * 20 + 5];
        if (row > 40 - (y + 12 * s) + 1 && row < 40 - y - 1) black += p == 0xFF000000u;
    }
    EXPECT_EQ(black, 0);
}

TEST(GfxResample, PlainBlendGivesPixmansBytes) {
    std::mt19937 rng(3);
    std::vector<std::uint32_t> src(1037), dst(1037);
    for (auto& p : src) {
        const std::uint32_t a = rng() % 3 == 0 ? 255 : rng() % 3 == 0 ? 0 : rng() % 256;
        auto ch = [&] { return std::uint32_t(rng() % 256) * a / 255; };
        p = a << 24 | ch() << 16 | ch() << 8 | ch();
    }
    for (auto& p : dst) p = rng();
    // Runs of four alike, as the vector loop takes them, and ragged ends.
    for (int i = 0; i < 64; ++i) src[std::size_t(i)] = i < 32 ? 0 : 0xFF102030u;
    // pixman's: the renderer's plain draw of a picture at scale 1.
    Framebuffer fb(1037, 1);
    std::copy(dst.begin(), dst.end(), fb.pixels());
    Renderer r(fb);
    auto tex = Texture2D::createWithARGB(src, 1037, 1);
    r.drawTexture(*tex, Rect(0, 0, 1037, 1), Affine::identity(), 255, Color3B{},
                  BlendFunc::premultiplied());
    const std::vector<std::uint32_t> want(fb.pixels(), fb.pixels() + 1037);
    std::vector<std::uint32_t> got = dst;
    rows::over(src.data(), got.data(), 1037);
    EXPECT_EQ(got, want);
}
