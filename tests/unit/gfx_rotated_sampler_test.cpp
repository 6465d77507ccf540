// The rotated-quad sampler against pixman's transformed path: the same
// bytes, exactly, for every operator, opacity, tint, angle, scale, offset,
// clip and quad leaving the target, on the portable code and on AVX2 where
// the CPU has it. A rounding off by one anywhere shows as a differing byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/renderer.h"
#include "graphics/rotated_sampler.h"
#include "graphics/texture.h"

using namespace qe;

namespace {

// Soft-edged art with colour gradients, some texels fully transparent and
// an opaque core (premultiplied, or straight bytes for the straight blend).
RefPtr<Texture2D> art(int w, int h, bool premultiplied, unsigned seed) {
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
            const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
            // Distance from the picture's centre, doubled: 1.0 is the middle of an edge and about
            // 1.4 a corner. Sampling at texel centres (the + 0.5) makes the shape symmetric.
            const double r = std::sqrt(dx * dx + dy * dy) * 2;
            // Alpha is 255 inside radius 0.6, then falls in a straight line to 0 at 1.1. The
            // corner texel of a 16 x 12 picture lies at about 1.31 and is clear. A picture one
            // texel wide has dx = 0 throughout, so 1 x 10 reaches only 0.9 and its ends stay
            // partly visible, at alpha around 102.
            const unsigned a = r < 0.6 ? 255 : r < 1.1 ? unsigned((1.1 - r) / 0.5 * 255) : 0;
            const unsigned c[3] = {(x * 37 + seed) & 255, (y * 53 + seed * 7) & 255,
                                   ((x ^ y) * 29 + seed) & 255};
            // Rounding down keeps each colour at or below its alpha, as premultiplied pixels
            // require. Straight pixels keep full colour even where alpha is 0, so a blend that
            // forgets to weigh by alpha shows up.
            for (int i = 0; i < 3; ++i) p[i] = std::uint8_t(premultiplied ? c[i] * a / 255 : c[i]);
            p[3] = std::uint8_t(a);
        }
    if (!premultiplied) return Texture2D::createWithRGBA(rgba.data(), w, h);
    // The final true declares the bytes already premultiplied, which the loop above has done; with
    // false they would count as straight.
    return Texture2D::createWithImage(*Image::create(w, h, std::move(rgba), true));
}

// Each word gets alpha 255, and the low 24 bits of the product scatter the colours so that
// neighbouring texels differ strongly: texel 0 is 0xFF000000, texel 1 is 0xFF3779B1. The result
// depends only on the index, so each run sees the same picture.
RefPtr<Texture2D> opaqueArt(int w, int h) {
    std::vector<std::uint32_t> words(std::size_t(w) * h);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = 0xFF000000u | std::uint32_t((i * 2654435761u) & 0xFFFFFF);
    return Texture2D::createWithARGB(std::move(words), w, h, true);
}

// A varied premultiplied backdrop, so every operator has something to do.
void backdrop(Framebuffer& fb) {
    for (int i = 0; i < fb.width() * fb.height(); ++i) {
        // Alpha runs from 100 to 255, and taking each colour modulo a + 1 keeps it at or below
        // alpha. Pixel 20 has a = 240, r = 260 % 241 = 19, g = 620 % 241 = 138 and b = 60.
        const unsigned a = 100 + (i * 7) % 156;
        const unsigned r = (i * 13) % (a + 1), g = (i * 31) % (a + 1), b = (i * 3) % (a + 1);
        fb.pixels()[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

// Compares channel by channel, since a red byte off by one would differ by 65536 as a whole word.
// The casts to int come before the subtraction because unsigned values would wrap instead of going
// negative.
int maxChannelDiff(std::uint32_t a, std::uint32_t b) {
    int m = 0;
    for (int s = 0; s < 32; s += 8)
        m = std::max(m, std::abs(int((a >> s) & 255) - int((b >> s) & 255)));
    return m;
}

// One draw, replayed with each implementation. The texture pointer is borrowed, so the test's own
// references must outlive the cases.
struct Case {
    const char* what;
    Texture2D* tex;
    Rect src;
    Affine toWorld;
    std::uint8_t opacity;
    Color3B tint;
    BlendFunc blend;
    Rect clip;  // empty: none
};

// Positions and clips in the cases are written for this size; most quads are centred near its
// middle, at about (30, 26). Changing it can push a case off the target.
constexpr int kW = 61, kH = 53;

// Starts each time from the same backdrop, so two results differ only through the path that drew
// them. The chosen path is state of the engine context, not of the renderer: it is set before the
// draw and put back to Best afterwards, or later tests would inherit it.
std::vector<std::uint32_t> render(const Case& c, rotated::Impl impl) {
    EngineContext::current().setRotatedPath(impl);
    Framebuffer fb(kW, kH);
    backdrop(fb);
    Renderer r(fb);
    // A default Rect has zero width and so means no clip; the pop below must follow the same
    // condition to stay paired with the push.
    const bool clipped = c.clip.size.width > 0;
    if (clipped) r.pushClip(c.clip);
    r.drawTexture(*c.tex, c.src, c.toWorld, c.opacity, c.tint, c.blend);
    if (clipped) r.popClip();
    EngineContext::current().setRotatedPath(rotated::Impl::Best);
    return {fb.pixels(), fb.pixels() + kW * kH};
}

// Read from right to left: the picture's centre moves to the origin, is scaled and turned there,
// and then lands on (x, y). So w and h must be the size of the source rectangle, not of the whole
// texture: the 14 x 11 frame of the 40 x 30 sheet passes 14 and 11.
Affine turned(float x, float y, float degrees, float sx, float sy, float w, float h) {
    return Affine::translation(x, y) * Affine::rotation(degrees) * Affine::scale(sx, sy) *
           Affine::translation(-w / 2, -h / 2);
}

}  // namespace

TEST(GfxRotatedSampler, MatchesPixmanForEveryOperatorAngleScaleAndClip) {
    auto soft = art(16, 12, true, 3);
    auto straight = art(13, 9, false, 11);
    auto solid = opaqueArt(9, 7);
    auto thin = art(1, 10, true, 5);
    auto sheet = art(40, 30, true, 8);
    auto big = art(64, 48, true, 21);
    // Colour above alpha (a render texture can hold that): sums saturate.
    std::vector<std::uint32_t> wild(11 * 8);
    // Alpha is just the top byte here, unrelated to the colours: word 1 is 0x9E3779B1, with blue
    // 177 above alpha 158.
    for (std::size_t i = 0; i < wild.size(); ++i) wild[i] = std::uint32_t(i * 2654435761u);
    auto invalid = Texture2D::createWithARGB(wild, 11, 8);
    const BlendFunc over = BlendFunc::premultiplied(), add = BlendFunc::additive();
    // The first adds the source as it is. The second takes no source colour and only scales the
    // target by one minus the source alpha, so its case can pass a black tint that must change
    // nothing.
    const BlendFunc addPremultiplied{gl::ONE, gl::ONE},
        outReverse{gl::ZERO, gl::ONE_MINUS_SRC_ALPHA};
    const Rect all16(0, 0, 16, 12), all9(0, 0, 9, 7), all13(0, 0, 13, 9);
    const Rect none;
    // Besides ordinary turns, the table holds angles just off the axes (0.01 and 89.99 degrees),
    // which must still go through the sampler, and shrinks as strong as 0.14, about seven texels
    // to a pixel.
    const Case cases[] = {
        {"30 degrees, upscaled",
         soft.get(),
         all16,
         turned(30, 26, 30, 2.5f, 2.5f, 16, 12),
         255,
         {},
         over,
         none},
        {"tiny angle",
         soft.get(),
         all16,
         turned(30.3f, 26.7f, 0.01f, 1.7f, 1.7f, 16, 12),
         255,
         {},
         over,
         none},
        {"near a quarter turn",
         soft.get(),
         all16,
         turned(29.6f, 25.2f, 89.99f, 2.2f, 2, 16, 12),
         255,
         {},
         over,
         none},
        {"45 degrees at scale 1, sub-pixel offset",
         soft.get(),
         all16,
         turned(30.37f, 26.81f, 45, 1, 1, 16, 12),
         255,
         {},
         over,
         none},
        {"shrunk",
         soft.get(),
         all16,
         turned(30, 26, -120, 0.6f, 0.45f, 16, 12),
         255,
         {},
         over,
         none},
        {"much magnified",
         thin.get(),
         Rect(0, 0, 1, 10),
         turned(30, 26, 20, 30, 4, 1, 10),
         255,
         {},
         over,
         none},
        {"sheared",
         soft.get(),
         all16,
         Affine::translation(20, 15) * Affine{1.5f, 0.4f, 0.9f, 1.8f, 0, 0},
         255,
         {},
         over,
         none},
        {"opaque picture",
         solid.get(),
         all9,
         turned(30, 26, 17, 3.1f, 3.1f, 9, 7),
         255,
         {},
         over,
         none},
        {"opacity", soft.get(), all16, turned(30, 26, 75, 2, 2, 16, 12), 100, {}, over, none},
        {"tint",
         soft.get(),
         all16,
         turned(30, 26, 75, 2, 2, 16, 12),
         255,
         {255, 90, 10},
         over,
         none},
        {"tint and opacity",
         soft.get(),
         all16,
         turned(30, 26, 200, 2, 2, 16, 12),
         170,
         {40, 220, 130},
         over,
         none},
        {"straight picture",
         straight.get(),
         all13,
         turned(30, 26, 33, 2.4f, 2.4f, 13, 9),
         200,
         {},
         BlendFunc::straight(),
         none},
        {"additive, tinted, faded",
         soft.get(),
         all16,
         turned(30, 26, 140, 2.3f, 2.3f, 16, 12),
         120,
         {255, 200, 90},
         add,
         none},
        {"premultiplied ADD",
         soft.get(),
         all16,
         turned(30, 26, 10, 2.3f, 2.3f, 16, 12),
         255,
         {},
         addPremultiplied,
         none},
        {"straight additive",
         straight.get(),
         all13,
         turned(30, 26, 250, 3, 3, 13, 9),
         255,
         {},
         add,
         none},
        {"OUT_REVERSE, faded, tint ignored",
         soft.get(),
         all16,
         turned(30, 26, 60, 2.5f, 2.5f, 16, 12),
         180,
         {0, 0, 0},
         outReverse,
         none},
        {"partly outside the target",
         soft.get(),
         all16,
         turned(2, 50, 38, 3, 3, 16, 12),
         255,
         {},
         over,
         none},
        {"mostly outside the target",
         solid.get(),
         all9,
         turned(63, -4, 71, 4, 4, 9, 7),
         255,
         {},
         over,
         none},
        {"clipped",
         soft.get(),
         all16,
         turned(30, 26, 25, 3, 3, 16, 12),
         255,
         {},
         over,
         Rect(17.5f, 10.2f, 21, 19)},
        {"clipped, tinted ADD",
         soft.get(),
         all16,
         turned(30, 26, 25, 3, 3, 16, 12),
         140,
         {90, 255, 255},
         add,
         Rect(5, 30, 40, 12)},
        {"far shrunk: a pre-shrunk level, its edges",
         big.get(),
         Rect(0, 0, 64, 48),
         turned(30, 26, 23, 0.3f, 0.3f, 64, 48),
         255,
         {},
         over,
         none},
        {"far shrunk, tinted additive",
         big.get(),
         Rect(0, 0, 64, 48),
         turned(30.4f, 26.2f, 160, 0.14f, 0.2f, 64, 48),
         210,
         {255, 180, 60},
         add,
         none},
        {"colour above alpha, OVER",
         invalid.get(),
         Rect(0, 0, 11, 8),
         turned(30, 26, 41, 3, 3, 11, 8),
         255,
         {},
         over,
         none},
        {"colour above alpha, tinted ADD",
         invalid.get(),
         Rect(0, 0, 11, 8),
         turned(30, 26, 131, 3, 3, 11, 8),
         200,
         {100, 255, 30},
         add,
         none},
        {"a sheet frame with fractional bounds",
         sheet.get(),
         Rect(10.5f, 7.25f, 14, 11),
         turned(30, 26, 52, 2.2f, 2.2f, 14, 11),
         255,
         {},
         over,
         none},
    };
    // Portable code is tested on any machine, the vector versions only where the CPU reports them.
    // SSE2 is named separately because Best might never pick it on a CPU with AVX2.
    std::vector<rotated::Impl> impls = {rotated::Impl::Portable};
    if (rotated::hasAvx2()) impls.push_back(rotated::Impl::Avx2);
    if (rotated::hasSse2()) impls.push_back(rotated::Impl::Sse2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected bytes, drawn once per case and shared by all implementations.
        const auto reference = render(c, rotated::Impl::Pixman);
        const std::vector<std::uint32_t> untouched = [] {
            Framebuffer fb(kW, kH);
            backdrop(fb);
            return std::vector<std::uint32_t>(fb.pixels(), fb.pixels() + kW * kH);
        }();
        // A quad that missed the target or its clip would leave the backdrop alone on each path
        // and match without testing anything. As an ASSERT, this also ends the whole test,
        // skipping the remaining cases.
        ASSERT_NE(reference, untouched) << "the case draws something";
        for (rotated::Impl impl : impls) {
            SCOPED_TRACE(impl == rotated::Impl::Avx2   ? "AVX2"
                         : impl == rotated::Impl::Sse2 ? "SSE2"
                                                       : "portable");
            // Read right before the draw, as the counter keeps running across cases. Without the
            // check after it, a renderer that fell back to pixman would be compared with itself
            // and pass.
            const std::uint64_t before = rotated::drawn();
            const auto ours = render(c, impl);
            EXPECT_EQ(rotated::drawn(), before + 1) << "the sampler drew it, not pixman";
            // The largest gap decides the result; the number of differing pixels only tells a
            // stray rounding error from a wholly wrong draw.
            int worst = 0, off = 0;
            for (std::size_t i = 0; i < ours.size(); ++i) {
                const int d = maxChannelDiff(ours[i], reference[i]);
                worst = std::max(worst, d);
                off += d != 0;
            }
            EXPECT_EQ(worst, 0) << off << " pixels differ";
        }
    }
}

TEST(GfxRotatedSampler, UpAndAxisAlignedDrawsAreNotItsBusiness) {
    // Exact and axis-aligned draws keep their own paths (a blit, an
    // edge-padded stretch); a rotation leaves them.
    auto soft = art(16, 12, true, 3);
    Framebuffer fb(kW, kH);
    Renderer r(fb);
    const Rect src(0, 0, 16, 12);
    // Only this counter is checked here; the pixels drawn are not looked at.
    const std::uint64_t before = rotated::drawn();
    r.drawTexture(*soft, src, Affine::translation(3, 4), 255, {}, BlendFunc::premultiplied());
    r.drawTexture(*soft, src, Affine::scale(2.3f, 1.7f), 255, {}, BlendFunc::premultiplied());
    // A quarter turn keeps the edges along the axes: 16 x 12 about (30, 26) covers x 24 to 36 and
    // y 18 to 34, whole pixels. The 89.99 degree case above, by contrast, belongs to the sampler.
    r.drawTexture(*soft, src, turned(30, 26, 90, 1, 1, 16, 12), 255, {},
                  BlendFunc::premultiplied());
    EXPECT_EQ(rotated::drawn(), before);
    // The same renderer and picture at 12 degrees must move the counter by one, which shows that
    // the unchanged count above was not just a counter standing still.
    r.drawTexture(*soft, src, turned(30, 26, 12, 1, 1, 16, 12), 255, {},
                  BlendFunc::premultiplied());
    EXPECT_EQ(rotated::drawn(), before + 1);
}
