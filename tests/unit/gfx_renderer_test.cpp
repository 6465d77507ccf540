// The compositor: exact premultiplied bytes of each blend path, where a quad
// lands (y up, texture row 0 on top), and what it must leave alone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "gfx_support.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "nodes/sprite.h"

using namespace qe;
using gfxtest::argb;
using gfxtest::at;
using gfxtest::show;

namespace {

// The bytes are taken as already premultiplied, so a colour channel should not exceed its pixel's
// alpha. For straight bytes the tests call Texture2D::createWithRGBA instead.
RefPtr<Texture2D> premultipliedTexture(int w, int h, std::vector<std::uint8_t> rgba) {
    auto img = Image::create(w, h, std::move(rgba), true);
    return Texture2D::createWithImage(*img);
}

RefPtr<Texture2D> solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return premultipliedTexture(1, 1, {r, g, b, a});
}

// Writes the word unchanged into every pixel, so it must already be premultiplied.
// Framebuffer::clear differs: it takes a straight colour and multiplies it.
void fill(Framebuffer& fb, std::uint32_t word) {
    std::fill(fb.pixels(), fb.pixels() + fb.width() * fb.height(), word);
}

constexpr BlendFunc kOver = BlendFunc::premultiplied();
// A default Color3B is white, and multiplying by white changes nothing, so this stands for no
// tint.
constexpr Color3B kWhite{};

}  // namespace

// Each case blends one texel onto one pixel. For OVER at opacity 128 the source 100, 50, 0, 128
// first shrinks to 50, 25, 0, 64, then the blue below becomes 200 * 191 / 255 = 149.8, stored as
// 150.
TEST(GfxRenderer, BlendPathsGiveExactPremultipliedBytes) {
    auto half = solid(100, 50, 0, 128);  // premultiplied
    auto opaque = solid(200, 100, 255, 255);
    // Unlike `half`, this colour is not multiplied by its alpha. With (ONE, ONE_MINUS_SRC_ALPHA)
    // its red is therefore added as the full 255, while the straight blend at opacity 128 gives
    // 255 * 64 / 255 = 64.
    std::uint8_t straightRed[4] = {255, 0, 0, 128};
    auto straight = Texture2D::createWithRGBA(straightRed, 1, 1);
    ASSERT_FALSE(straight->hasPremultipliedAlpha());
    struct Case {
        const char* what;
        Texture2D* tex;
        std::uint8_t opacity;
        // The tint scales colour only, never alpha. In the tinted ADD case, opacity 128 turns
        // alpha 128 into 64, so the result's alpha is 100 + 64 = 164 whatever the tint.
        Color3B tint;
        BlendFunc blend;
        // Both words are premultiplied pixels. Sums stop at 255, as in the ADD case where 200 +
        // 100 gives 255, and (DST_COLOR, ZERO) multiplies the two, 200 * 100 / 255 = 78.
        std::uint32_t dst, expected;
    } cases[] = {
        {"OVER", half.get(), 255, kWhite, kOver, argb(0, 0, 200, 255), argb(100, 50, 100, 255)},
        {"OVER at opacity 128", half.get(), 128, kWhite, kOver, argb(0, 0, 200, 255),
         argb(50, 25, 150, 255)},
        {"ADD saturates", half.get(), 255, kWhite, BlendFunc::additive(), argb(200, 0, 10, 100),
         argb(255, 50, 10, 228)},
        {"OUT_REVERSE keeps 1 - alpha",
         half.get(),
         255,
         kWhite,
         {gl::ZERO, gl::ONE_MINUS_SRC_ALPHA},
         argb(200, 100, 50, 255),
         argb(100, 50, 25, 127)},
        {"OUT_REVERSE ignores the tint",
         half.get(),
         255,
         Color3B{0, 0, 0},
         {gl::ZERO, gl::ONE_MINUS_SRC_ALPHA},
         argb(200, 100, 50, 255),
         argb(100, 50, 25, 127)},
        {"slow path: (DST_COLOR, ZERO) multiplies",
         opaque.get(),
         255,
         kWhite,
         {gl::DST_COLOR, gl::ZERO},
         argb(100, 255, 50, 255),
         argb(78, 100, 50, 255)},
        {"slow path: (ONE, ONE_MINUS_SRC_ALPHA) on straight texels",
         straight.get(),
         255,
         kWhite,
         {gl::ONE, gl::ONE_MINUS_SRC_ALPHA},
         argb(0, 0, 0, 255),
         argb(255, 0, 0, 255)},
        {"straight texture at half opacity", straight.get(), 128, kWhite, BlendFunc::straight(),
         argb(0, 0, 0, 255), argb(64, 0, 0, 255)},
        {"tint multiplies colour", opaque.get(), 255, Color3B{255, 0, 128}, kOver,
         argb(0, 0, 0, 255), argb(200, 0, 128, 255)},
        {"tinted OVER keeps the source's own alpha", half.get(), 255, Color3B{0, 255, 0}, kOver,
         argb(0, 0, 200, 255), argb(0, 50, 100, 255)},
        {"tinted ADD at opacity 128", half.get(), 128, Color3B{0, 255, 0}, BlendFunc::additive(),
         argb(200, 0, 10, 100), argb(200, 25, 10, 164)},
        {"opacity 0 draws nothing", opaque.get(), 0, kWhite, kOver, argb(1, 2, 3, 255),
         argb(1, 2, 3, 255)},
    };
    for (const Case& c : cases) {
        // A new pixel for each case keeps one blend's result from becoming the next one's
        // background.
        Framebuffer fb(1, 1);
        fill(fb, c.dst);
        Renderer r(fb);
        r.drawTexture(*c.tex, Rect(0, 0, 1, 1), Affine::identity(), c.opacity, c.tint, c.blend);
        EXPECT_EQ(show(at(fb, 0, 0)), show(c.expected)) << c.what;
    }
}

TEST(GfxRenderer, TextureRowZeroIsOnTopAndWorldYPointsUp) {
    // red green on the top row, blue white below
    auto tex = premultipliedTexture(
        2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    Framebuffer fb(4, 4);
    fill(fb, 0);
    Renderer r(fb);
    // Content bottom-left at world (1, 1): covers rows 1..2 (row = H - y).
    r.drawTexture(*tex, Rect(0, 0, 2, 2), Affine::translation(1, 1), 255, kWhite, kOver);
    EXPECT_EQ(at(fb, 1, 1), argb(255, 0, 0, 255));
    EXPECT_EQ(at(fb, 2, 1), argb(0, 255, 0, 255));
    EXPECT_EQ(at(fb, 1, 2), argb(0, 0, 255, 255));
    EXPECT_EQ(at(fb, 2, 2), argb(255, 255, 255, 255));
    // Exactly four changed pixels means that nothing spilled past the quad; the checks above cover
    // only the four it should touch.
    EXPECT_EQ(gfxtest::countOther(fb, 0), 4);

    // A sub-rectangle: only its pixels are sampled, never a neighbour's.
    fill(fb, 0);
    // The source rectangle counts rows from the top of the texture, so (1, 1) picks the white
    // bottom-right texel. The quad itself is placed with y up and lands on row 3.
    r.drawTexture(*tex, Rect(1, 1, 1, 1), Affine::translation(0, 0), 255, kWhite, kOver);
    EXPECT_EQ(at(fb, 0, 3), argb(255, 255, 255, 255));
    EXPECT_EQ(gfxtest::countOther(fb, 0), 1);
}

TEST(GfxRenderer, QuarterTurnAndMirrorArePixelExact) {
    std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 0, 255, 255};  // [red blue]
    auto tex = premultipliedTexture(2, 1, px);
    Framebuffer fb(4, 4);
    Renderer r(fb);

    // 90 degrees clockwise: the left pixel goes to the top.
    fill(fb, 0);
    // The rotation is applied before the translation. It takes (x, y) to (y, -x), so the quad ends
    // up over x 1..2 and y 1..3, with the red texel at y 2..3, which is row 1.
    r.drawTexture(*tex, Rect(0, 0, 2, 1), Affine::translation(1, 3) * Affine::rotation(90), 255,
                  kWhite, kOver);
    EXPECT_EQ(at(fb, 1, 1), argb(255, 0, 0, 255));
    EXPECT_EQ(at(fb, 1, 2), argb(0, 0, 255, 255));
    EXPECT_EQ(gfxtest::countOther(fb, 0), 2);

    // Mirrored in x about the quad's own width.
    fill(fb, 0);
    // This matrix maps x to 2 - x and leaves y alone, so red moves from 0..1 to 1..2 and blue
    // takes its place.
    r.drawTexture(*tex, Rect(0, 0, 2, 1), Affine{-1, 0, 0, 1, 2, 0}, 255, kWhite, kOver);
    EXPECT_EQ(at(fb, 0, 3), argb(0, 0, 255, 255));
    EXPECT_EQ(at(fb, 1, 3), argb(255, 0, 0, 255));
    EXPECT_EQ(gfxtest::countOther(fb, 0), 2);
}

TEST(GfxRenderer, StretchedPixelStaysSolidToItsEdgesAndNoFurther) {
    // A 1x1 picture stretched like a full-window curtain (scaled, centred).
    auto dot = solid(0, 0, 0, 255);
    Framebuffer fb(6, 8);
    fill(fb, argb(9, 9, 9, 255));
    Renderer r(fb);
    // Read from right to left: the unit square is centred on the origin, scaled to 4 x 6, then
    // moved to (3, 4). Scaling before centring would put it elsewhere.
    const Affine curtain = Affine::translation(3, 4) * Affine::scale(4, 6) *
                           Affine::translation(-0.5f, -0.5f);  // covers x 1..5, y 1..7
    r.drawTexture(*dot, Rect(0, 0, 1, 1), curtain, 255, kWhite, kOver);
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 6; ++x) {
            // Pixels on the border must be as black as those in the middle. Filtering that mixed
            // in clear texels beyond the 1 x 1 picture would fade the edges.
            bool inside = x >= 1 && x < 5 && row >= 1 && row < 7;
            EXPECT_EQ(show(at(fb, x, row)), show(inside ? argb(0, 0, 0, 255) : argb(9, 9, 9, 255)))
                << x << "," << row;
        }
}

TEST(GfxRenderer, AStretchedViewOfOneColourBlendsLikeItsResampledDraw) {
    // A sheet: a 4 x 4 view of one colour framed by others (which must not
    // bleed in), and the same colour over a 9 x 8 view, too large to be
    // taken for one colour, so drawn by resampling.
    const std::uint8_t colour[4] = {90, 40, 20, 160};  // premultiplied
    const int W = 20, H = 12;
    std::vector<std::uint8_t> rgba(std::size_t(W) * H * 4);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // These two ranges must match the views passed to draw() below, Rect(1, 1, 4, 4) and
            // Rect(8, 2, 9, 8). If they drift apart, a view would take in frame texels and no
            // longer be one colour.
            const bool small = x >= 1 && x < 5 && y >= 1 && y < 5;
            const bool large = x >= 8 && x < 17 && y >= 2 && y < 10;
            // The frame colour changes with x and y and is far from `colour`, so a single frame
            // texel mixed in at a view's edge would alter the result.
            const std::uint8_t other[4] = {std::uint8_t(x * 12), 200, std::uint8_t(y * 20), 255};
            std::copy_n(small || large ? colour : other, 4, rgba.begin() + (y * W + x) * 4);
        }
    auto sheet = premultipliedTexture(W, H, rgba);
    // The values probe rounding, where two ways of drawing can differ by one. At opacity 1 the red
    // 90 scales to 0.35 and the alpha 160 to 0.63, on either side of a half.
    struct Case {
        std::uint8_t opacity;
        Color3B tint;
        BlendFunc blend;
    } cases[] = {{255, kWhite, kOver},
                 {251, kWhite, kOver},
                 {77, kWhite, kOver},
                 {1, kWhite, kOver},
                 {255, Color3B{255, 0, 128}, kOver},
                 {140, Color3B{10, 200, 30}, kOver},
                 {120, kWhite, BlendFunc::additive()},
                 {200, Color3B{255, 0, 128}, BlendFunc::additive()}};
    for (const Case& c : cases) {
        // Draws one view over a background that varies from pixel to pixel, so the two ways of
        // drawing are compared over many destination values and not just one.
        auto draw = [&](const Rect& view) {
            Framebuffer fb(40, 50);
            for (int i = 0; i < 40 * 50; ++i)
                fb.pixels()[i] = argb(i % 256, (i / 7) % 256, 255 - i % 200, 255);
            Renderer r(fb);
            // Over x 2..38 and y 3..47 whatever the view's size.
            const Affine toWorld = Affine::translation(2, 3) *
                                   Affine::scale(36.f / view.size.width, 44.f / view.size.height);
            // The scale divides by the view's own size, so both views fill the same 36 x 44 area
            // and their results can be compared pixel by pixel.
            r.drawTexture(*sheet, view, toWorld, c.opacity, c.tint, c.blend);
            return std::vector<std::uint32_t>(fb.pixels(), fb.pixels() + 40 * 50);
        };
        const auto small = draw(Rect(1, 1, 4, 4)), large = draw(Rect(8, 2, 9, 8));
        int differ = 0;
        // Counting the differences gives one message per case instead of up to 2000. The index
        // printed with it is row * 40 + x.
        for (std::size_t i = 0; i < small.size(); ++i) differ += small[i] != large[i];
        EXPECT_EQ(differ, 0) << "opacity " << int(c.opacity) << ", first at "
                             << std::distance(
                                    small.begin(),
                                    std::mismatch(small.begin(), small.end(), large.begin()).first);
    }
}

TEST(GfxRenderer, RotatedBilinearDrawStaysInsideItsBox) {
    auto tex = premultipliedTexture(4, 4, std::vector<std::uint8_t>(64, 255));
    Framebuffer fb(16, 16);
    fill(fb, 0);
    Renderer r(fb);
    // Moving the square's centre to the origin first makes it turn about itself; the last
    // translation sets it in the middle of the target.
    r.drawTexture(*tex, Rect(0, 0, 4, 4),
                  Affine::translation(8, 8) * Affine::rotation(45) * Affine::translation(-2, -2),
                  255, kWhite, kOver);
    // The diagonal of a 4-px square is 5.66 px: nothing beyond 3 px of the centre.
    int touched = 0;
    for (int row = 0; row < 16; ++row)
        for (int x = 0; x < 16; ++x)
            if (at(fb, x, row) != 0) {
                ++touched;
                // Distances are taken from pixel centres, hence the added 0.5. Half the diagonal
                // is 2.83, so the limit of 3 leaves little room for a stray soft edge.
                EXPECT_LE(std::abs(x + 0.5 - 8), 3.0) << x;
                EXPECT_LE(std::abs(row + 0.5 - 8), 3.0) << row;
            }
    EXPECT_GE(touched, 12);  // about 16 px of area
    // This pixel's centre lies about 0.7 from the square's middle, well inside its half side of 2,
    // so it must have full colour with no edge softening.
    EXPECT_EQ(at(fb, 8, 8), argb(255, 255, 255, 255));
}

TEST(GfxRenderer, QuadsLeavingTheTargetAreClippedSafely) {
    std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 1, 1, 1, 255};
    auto tex = premultipliedTexture(2, 2, px);
    Framebuffer fb(4, 4);
    fill(fb, 0);
    Renderer r(fb);
    // Only the top-right texel lands, in the bottom-left pixel of the target.
    r.drawTexture(*tex, Rect(0, 0, 2, 2), Affine::translation(-1, -1), 255, kWhite, kOver);
    EXPECT_EQ(at(fb, 0, 3), argb(0, 255, 0, 255));
    EXPECT_EQ(gfxtest::countOther(fb, 0), 1);
    // Entirely outside, huge, degenerate, or a rectangle outside the texture:
    // nothing drawn, nothing read out of bounds.
    fill(fb, 0);
    r.drawTexture(*tex, Rect(0, 0, 2, 2), Affine::translation(10, 10), 255, kWhite, kOver);
    // Lies wholly to the left, over x -3..-1, and uses the slow blend pair so that this path's
    // bounds are tested as well.
    r.drawTexture(*tex, Rect(0, 0, 2, 2), Affine::translation(-3, 1), 255, kWhite,
                  {gl::DST_COLOR, gl::ZERO});
    // A zero scale flattens the quad to a line and the transform has no inverse, so no texel can
    // be looked up for a pixel.
    r.drawTexture(*tex, Rect(0, 0, 2, 2), Affine::scale(0, 1), 255, kWhite, kOver);
    r.drawTexture(*tex, Rect(5, 5, 2, 2), Affine::identity(), 255, kWhite, kOver);
    EXPECT_EQ(gfxtest::countOther(fb, 0), 0);
    r.drawTexture(*tex, Rect(0, 0, 2, 2), Affine::scale(1e9f, 1e9f), 255, kWhite, kOver);
    // The bottom-left texel, magnified past what a 16.16 transform holds.
    EXPECT_EQ(gfxtest::countOther(fb, argb(0, 0, 255, 255)), 0);
}

TEST(GfxRenderer, ReadRGBAUnpremultipliesRowsTopDown) {
    Framebuffer fb(2, 2);
    // The colour passed in is straight and is multiplied on the way in: 128 * 128 / 255 = 64.25 is
    // stored as 64. Reading divides again, and 64 * 255 / 128 = 127.5 comes back as 128.
    fb.clear(Color4B{255, 128, 0, 128});
    EXPECT_EQ(at(fb, 0, 0), argb(128, 64, 0, 128));
    // A clear pixel has no alpha to divide by and must read as four zeros. Index 1 is the
    // top-right pixel and index 2 starts the lower row.
    fb.pixels()[1] = argb(0, 0, 0, 0);
    fb.pixels()[2] = argb(10, 20, 30, 255);
    auto rgba = fb.readRGBA();
    ASSERT_EQ(rgba.size(), 16u);
    EXPECT_EQ(std::vector<std::uint8_t>(rgba.begin(), rgba.begin() + 12),
              (std::vector<std::uint8_t>{255, 128, 0, 128, 0, 0, 0, 0, 10, 20, 30, 255}));
    // At alpha 0 the colour is multiplied away on entry, so 10, 20, 30 cannot come back and every
    // byte reads 0.
    fb.clear(Color4B{10, 20, 30, 0});
    EXPECT_EQ(fb.readRGBA(), std::vector<std::uint8_t>(16, 0));
}

TEST(GfxRenderer, DrawRectFillsWithTheStraightColourPremultiplied) {
    Framebuffer fb(4, 4);
    fill(fb, argb(0, 0, 0, 255));
    Renderer r(fb);
    r.drawRect(Size(2, 1), Affine::translation(1, 0), Color4B{255, 0, 0, 255});
    // Half blue over opaque black gives 0, 0, 128 with alpha 128 + 127 = 255. The strip at y 3..4
    // is the top row.
    r.drawRect(Size(4, 1), Affine::translation(0, 3), Color4B{0, 0, 255, 128});
    EXPECT_EQ(at(fb, 1, 3), argb(255, 0, 0, 255));
    EXPECT_EQ(at(fb, 2, 3), argb(255, 0, 0, 255));
    EXPECT_EQ(at(fb, 0, 3), argb(0, 0, 0, 255));
    EXPECT_EQ(at(fb, 0, 0), argb(0, 0, 128, 255));
    // Two pixels from the red rectangle and four from the blue strip, with no overlap between
    // them.
    EXPECT_EQ(gfxtest::countOther(fb, argb(0, 0, 0, 255)), 6);
}

namespace {

// The pixels of `fb` that differ from 0, as the smallest box around them,
// after checking that every pixel of that box changed.
PixelBox paintedBox(const Framebuffer& fb) {
    // The box starts inside out, with its low edges at the far side and its high edges at 0, so
    // the first painted pixel sets all four. The high edges are exclusive, hence the x + 1 and row
    // + 1 below.
    PixelBox b{fb.width(), fb.height(), 0, 0};
    int painted = 0;
    for (int row = 0; row < fb.height(); ++row)
        for (int x = 0; x < fb.width(); ++x)
            if (at(fb, x, row) != 0) {
                ++painted;
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, row);
                b.x1 = std::max(b.x1, x + 1), b.y1 = std::max(b.y1, row + 1);
            }
    // Without this an unpainted target would return the inside-out start box, which would not
    // match the empty box the cases expect.
    if (painted == 0) return {};
    // The painted count equals the area only if the box has no holes, so a draw that skipped
    // pixels inside its clip fails here even when its outline is right.
    EXPECT_EQ(painted, (b.x1 - b.x0) * (b.y1 - b.y0)) << "not a solid box";
    return b;
}

// An overload next to gfxtest::show, chosen by argument type. The four numbers take at most 11
// characters each, and with 7 of punctuation and the ending null that is 52, within the buffer.
std::string show(const PixelBox& b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "[%d,%d)x[%d,%d)", b.x0, b.x1, b.y0, b.y1);
    return buf;
}

}  // namespace

// Runs every clip against every draw path. Each path alone would cover the whole 8 x 8 target with
// non-zero pixels, so the painted box depends on the clip only.
TEST(GfxRenderer, ClipRectangleBoundsEveryDrawPath) {
    // 8 x 8 target; clip rectangles in window points (y up) and the pixel
    // box they leave writable (rows from the top): centres inside count.
    struct Case {
        const char* what;
        Rect clip;
        // Serves both as the clip the renderer reports and as the pixels painted. For y 1..5 in an
        // 8-high target the rows are 3..7. The sliver x 3.6..4.4 holds neither centre 3.5 nor 4.5,
        // so its box is empty.
        PixelBox expected;
    } cases[] = {
        {"the whole target", Rect(0, 0, 8, 8), {0, 0, 8, 8}},
        {"inside, y up", Rect(2, 1, 3, 4), {2, 3, 5, 7}},
        {"partly outside: intersected with the target", Rect(-5, 6, 8, 10), {0, 0, 3, 2}},
        {"fractional edges by pixel centres", Rect(0.4f, 0.6f, 2.2f, 1.0f), {0, 6, 3, 7}},
        {"a sliver between centres", Rect(3.6f, 0, 0.8f, 8), {}},
        {"entirely outside", Rect(10, 10, 2, 2), {}},
        {"not finite", Rect(0, 0, std::nanf(""), 8), {}},
    };
    auto opaque8 = premultipliedTexture(8, 8, std::vector<std::uint8_t>(256, 255));
    auto opaque4 = premultipliedTexture(4, 4, std::vector<std::uint8_t>(64, 255));
    // The 32 x 32 square is centred on (4, 4), and its edges stay 16 away from there at any angle.
    // The target's corners are only 5.7 away, so the turned square still covers all of it.
    const Affine rotatedCover =
        Affine::translation(4, 4) * Affine::rotation(45) * Affine::translation(-16, -16);
    struct Path {
        const char* what;
        std::function<void(Renderer&)> draw;
    } paths[] = {
        {"identity blit",
         [&](Renderer& r) {
             r.drawTexture(*opaque8, Rect(0, 0, 8, 8), Affine::identity(), 255, kWhite, kOver);
         }},
        {"bilinear scale",
         [&](Renderer& r) {
             // 4 texels at 2.5 make 10 pixels, enough to cover the target, and the uneven scale
             // keeps this from being a plain copy.
             r.drawTexture(*opaque4, Rect(0, 0, 4, 4), Affine::scale(2.5f, 2.5f), 255, kWhite,
                           kOver);
         }},
        {"slow blend pair",
         [&](Renderer& r) {
             r.drawTexture(*opaque8, Rect(0, 0, 8, 8), Affine::identity(), 255, kWhite,
                           {gl::ONE, gl::ONE});
         }},
        {"rect",
         [&](Renderer& r) {
             r.drawRect(Size(8, 8), Affine::identity(), {1, 2, 3, 255});
         }},
        {"rotated rect",
         [&](Renderer& r) {
             r.drawRect(Size(32, 32), rotatedCover, {1, 2, 3, 255});
         }},
    };
    for (const Case& c : cases)
        for (const Path& p : paths) {
            Framebuffer fb(8, 8);
            fill(fb, 0);
            Renderer r(fb);
            r.pushClip(c.clip);
            EXPECT_EQ(show(r.clip()), show(c.expected)) << c.what;
            p.draw(r);
            EXPECT_EQ(show(paintedBox(fb)), show(c.expected)) << c.what << " / " << p.what;
            r.popClip();
            // The pop must bring back the full target even after an empty clip, otherwise later
            // draws would vanish.
            EXPECT_EQ(show(r.clip()), show(PixelBox{0, 0, 8, 8})) << c.what;
        }
}

TEST(GfxRenderer, NestedClipsIntersectAndPopRestores) {
    Framebuffer fb(8, 8);
    Renderer r(fb);
    r.popClip();  // nothing to pop: harmless
    EXPECT_EQ(show(r.clip()), show(PixelBox{0, 0, 8, 8}));
    r.pushClip(Rect(1, 1, 5, 5));  // rows 2..6
    r.pushClip(Rect(4, 0, 4, 3));  // x 4..7, rows 5..7
    // The first clip is x 1..6 on rows 2..7 and the second x 4..8 on rows 5..8. A push narrows the
    // current clip and does not replace it, which leaves x 4..6 on rows 5..7.
    EXPECT_EQ(show(r.clip()), show(PixelBox{4, 5, 6, 7}));
    r.pushClip(Rect(0, 7, 1, 1));  // disjoint: nothing at all
    EXPECT_TRUE(r.clip().empty());
    r.popClip();
    r.popClip();
    // Two pops undo the empty and the narrowed clip, and the first one must return exactly as it
    // was, not as an intersection with what came later.
    EXPECT_EQ(show(r.clip()), show(PixelBox{1, 2, 6, 7}));
}

TEST(GfxRenderer, ANodeClipsItsSubtreeToItsContentRectangle) {
    auto tex = premultipliedTexture(4, 4, std::vector<std::uint8_t>(64, 255));
    // A 3 x 2 clipping node at (2, 1), scaled by 2 in x: it clips to
    // x 2..8, y 1..3 of the window. Its child overhangs on every side; the
    // sibling drawn after it is not clipped.
    auto root = Node::create();
    auto box = Node::create();
    box->setContentSize(Size(3, 2));
    box->setPosition(2, 1);
    // The scale also applies to the clip: 3 wide becomes 6, so the window area is x 2..8, and y
    // 1..3 is rows 5..7 of the 8-high target.
    box->setScale(2, 1);
    box->setClipToBounds(true);
    auto child = Sprite::createWithTexture(tex.get());
    child->setScale(4);
    child->setPosition(1.5f, 1);
    box->addChild(child.get());
    // Added after the box and so drawn after its subtree; it would be missing if the box's clip
    // were still in force. Centred on (0.5, 7.5), it fills just the top-left pixel.
    auto sibling = Sprite::createWithTexture(tex.get(), Rect(0, 0, 1, 1));
    sibling->setPosition(0.5f, 7.5f);
    root->addChild(box.get());
    root->addChild(sibling.get());

    Framebuffer fb(10, 8);
    fill(fb, 0);
    Renderer r(fb);
    root->visit(r, Affine::identity());
    EXPECT_EQ(at(fb, 0, 0), argb(255, 255, 255, 255));  // the sibling
    // Wipes the sibling's pixel once it has been checked, since paintedBox would otherwise stretch
    // to include it and report a box that is not solid.
    fb.pixels()[0] = 0;
    EXPECT_EQ(show(paintedBox(fb)), show(PixelBox{2, 5, 8, 7}));
    EXPECT_EQ(show(r.clip()), show(PixelBox{0, 0, 10, 8}));  // popped again

    // Switched off, the child overhangs.
    box->setClipToBounds(false);
    fill(fb, 0);
    root->visit(r, Affine::identity());
    // The clipped picture had 6 * 2 pixels plus the sibling's one, 13 in all. More than that means
    // the child now reaches beyond the box.
    EXPECT_GT(gfxtest::countOther(fb, 0), 6 * 2 + 1);
}
