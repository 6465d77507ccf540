// Render textures: exact bytes in and out, nodes drawn at their own place,
// and the eraser blend that cuts holes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gfx_support.h"
#include "graphics/texture_cache.h"
#include "nodes/render_texture.h"

using namespace qe;
using gfxtest::argb;
using gfxtest::at;

namespace {

// 4 x 3 straight RGBA with opaque and fully transparent pixels.
std::vector<std::uint8_t> picture() {
    // The vector starts zeroed, so a pixel the loop skips stays 0, 0, 0, 0 with no further write.
    std::vector<std::uint8_t> px(4 * 3 * 4);
    for (int i = 0; i < 12; ++i) {
        std::uint8_t* p = &px[i * 4];
        // This skips i = 2 and i = 7, that is (2, 0) and (3, 1). With alpha only 0 or 255,
        // premultiplying and dividing back change no byte, which is what lets the round trip be
        // compared exactly.
        if (i % 5 == 2) continue;  // transparent: 0, 0, 0, 0
        p[0] = std::uint8_t(i * 20), p[1] = std::uint8_t(255 - i * 7), p[2] = std::uint8_t(i * i);
        p[3] = 255;
    }
    return px;
}

// Anchoring at the corner makes the position the sprite's bottom-left point, so whole-number
// positions cover whole pixels and no resampling blurs the bytes. The other sprites here keep
// their default anchor and are placed by their centre.
RefPtr<Sprite> cornerSprite(Texture2D* tex) {
    auto s = Sprite::createWithTexture(tex);
    s->setAnchorPoint({0, 0});
    s->setPosition(0, 0);
    return s;
}

}  // namespace

// Sends the picture through a straight texture, the framebuffer and back out through newImage(),
// and compares all 48 bytes. A flipped row, a swapped channel or a rounding slip would each show
// up.
TEST(GfxRenderTexture, BytesRoundTripExactly) {
    auto px = picture();
    auto tex = Texture2D::createWithRGBA(px.data(), 4, 3);
    EXPECT_EQ(tex->rgba(), px);
    auto rt = RenderTexture::create(4, 3);
    ASSERT_TRUE(rt);
    rt->beginWithClear(Color4B{0, 0, 0, 0});
    // The temporary sprite lives only to the end of this statement, so drawNode must not rely on
    // the caller keeping the node until end().
    rt->drawNode(cornerSprite(tex.get()).get());
    rt->end();
    auto img = rt->newImage();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 4);
    EXPECT_EQ(img->height(), 3);
    EXPECT_FALSE(img->premultiplied());
    EXPECT_EQ(img->data(), px);  // upright: row 0 of the image is the top
    // The sprite's texture was refreshed at end() with the same pixels
    // (premultiplied: identical for opaque and empty pixels).
    EXPECT_EQ(rt->getSprite()->getTexture()->rgba(), px);
    EXPECT_TRUE(rt->getSprite()->getTexture()->hasPremultipliedAlpha());
}

TEST(GfxRenderTexture, BeginKeepsClearReplacesAndSpriteRefreshesAtEnd) {
    auto rt = RenderTexture::create(2, 2);
    // The framebuffer holds this premultiplied, as 128, 64, 0, 128. Reading back gives 128 * 255 /
    // 128 = 255 and 64 * 255 / 128 = 127.5, rounded to 128, so this colour survives the trip
    // exactly.
    rt->beginWithClear(Color4B{255, 128, 0, 128});
    rt->end();
    const std::vector<std::uint8_t> orange = {255, 128, 0, 128, 255, 128, 0, 128,
                                              255, 128, 0, 128, 255, 128, 0, 128};
    EXPECT_EQ(rt->newImage()->data(), orange);

    std::uint8_t blue[4] = {0, 0, 255, 255};
    auto dot = Texture2D::createWithRGBA(blue, 1, 1);
    auto s = cornerSprite(dot.get());
    s->setPosition(1, 1);  // top-right pixel
    rt->begin();           // keeps the orange
    rt->drawNode(s.get());
    // Not shown until end().
    EXPECT_EQ(rt->getSprite()->getTexture()->rgba()[4 * 1 + 2], 0);
    rt->end();
    auto data = rt->newImage()->data();
    // Bytes 4 to 7 are pixel x = 1 of row 0, the top-right one the dot was placed on with y
    // pointing up.
    EXPECT_EQ(std::vector<std::uint8_t>(data.begin() + 4, data.begin() + 8),
              (std::vector<std::uint8_t>{0, 0, 255, 255}));
    // Bytes from 8 on are the bottom row, which the dot does not reach. They must still be orange,
    // showing that begin() without a clear kept the earlier picture.
    EXPECT_EQ(std::vector<std::uint8_t>(data.begin() + 8, data.end()),
              std::vector<std::uint8_t>(orange.begin() + 8, orange.end()));
    // Index 6 is the blue byte of the top-right pixel. It read 0 while the pass was open and reads
    // 255 only now that end() has refreshed the texture.
    EXPECT_EQ(rt->getSprite()->getTexture()->rgba()[4 * 1 + 2], 255);

    // Called outside a begin/end pair, clear() has no later end() to rely on, so it must update
    // both the framebuffer and the sprite's texture itself.
    rt->clear(Color4B{0, 0, 0, 0});
    EXPECT_EQ(rt->newImage()->data(), std::vector<std::uint8_t>(16, 0));
    EXPECT_EQ(rt->getSprite()->getTexture()->rgba(), std::vector<std::uint8_t>(16, 0));
}

TEST(GfxRenderTexture, NodesAreDrawnAtTheirOwnPlaceScaleAndVisibility) {
    std::uint8_t white[4] = {255, 255, 255, 255};
    auto dot = Texture2D::createWithRGBA(white, 1, 1);
    auto parent = Node::create();
    parent->setPosition(100, 100);  // ignored: the node is drawn at its own position
    auto s = Sprite::createWithTexture(dot.get());
    parent->addChild(s.get());
    s->setPosition(2, 1);  // centre of a 2x2 square: x 1..3, y 0..2
    s->setScale(2);
    auto rt = RenderTexture::create(4, 4);
    rt->beginWithClear(Color4B{0, 0, 0, 0});
    rt->drawNode(s.get());
    rt->end();
    auto data = rt->newImage()->data();
    // Rows count from the top and y from the bottom, so the square's y 0..2 lies on rows 2 and 3
    // of this 4-high target. Only the alpha byte, at offset 3 of each pixel, is compared.
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(data[(row * 4 + x) * 4 + 3], (x >= 1 && x < 3 && row >= 2) ? 255 : 0)
                << x << "," << row;

    // Drawing a hidden node directly must still respect its visibility: after the new clear all 64
    // bytes stay 0.
    s->setVisible(false);
    rt->beginWithClear(Color4B{0, 0, 0, 0});
    rt->drawNode(s.get());
    rt->end();
    EXPECT_EQ(rt->newImage()->data(), std::vector<std::uint8_t>(64, 0));
}

// With source factor ZERO the eraser's own colour is dropped, and the picture is scaled by 1 -
// alpha. At alpha 128 the red becomes 200 * 127 / 255 = 99.6, stored as 100, and the picture's
// alpha 255 becomes 127.
TEST(GfxRenderTexture, EraserBlendCutsByItsAlpha) {
    auto rt = RenderTexture::create(3, 1);
    rt->beginWithClear(Color4B{200, 100, 50, 255});
    rt->end();
    // Eraser picture: opaque, half, empty (premultiplied file texture).
    auto img = Image::create(3, 1, {9, 9, 9, 255, 5, 5, 5, 128, 0, 0, 0, 0}, true);
    auto eraserTex = Texture2D::createWithImage(*img);
    auto eraser = cornerSprite(eraserTex.get());
    eraser->setBlendFunc({gl::ZERO, gl::ONE_MINUS_SRC_ALPHA});
    // A plain begin() is needed here, since a clear would leave no picture to cut into.
    rt->begin();
    rt->drawNode(eraser.get());
    rt->end();
    // Premultiplied bytes: the picture times (1 - eraser alpha).
    EXPECT_EQ(rt->getSprite()->getTexture()->rgba(),
              (std::vector<std::uint8_t>{0, 0, 0, 0, 100, 50, 25, 127, 200, 100, 50, 255}));
}

TEST(GfxRenderTexture, ItsSpriteShowsThePictureCentredOnTheNode) {
    auto rt = RenderTexture::create(2, 2);
    rt->beginWithClear(Color4B{255, 0, 0, 255});
    rt->end();
    rt->setPosition(3, 3);
    Framebuffer fb(6, 6);
    Renderer r(fb);
    rt->visit(r, Affine::identity());
    for (int row = 0; row < 6; ++row)
        for (int x = 0; x < 6; ++x) {
            // A 2 x 2 picture centred on (3, 3) spans 2..4 on both axes, and in a 6-high window y
            // 2..4 is also rows 2 and 3. Pixels outside are expected to be 0 although nothing
            // fills them, so a new Framebuffer must start clear.
            bool in = x >= 2 && x < 4 && row >= 2 && row < 4;
            EXPECT_EQ(at(fb, x, row), in ? argb(255, 0, 0, 255) : 0u) << x << "," << row;
        }
    // A zero side gives a null result rather than an empty render texture, so callers have to test
    // what create() returns.
    EXPECT_FALSE(RenderTexture::create(0, 5));
}

TEST(GfxRenderTexture, RawRgbaPicturesDrawAsStraightAlpha) {
    // Half red, a colour at alpha 1, a colour at alpha 0, opaque.
    const std::vector<std::uint8_t> raw = {255, 0,   0,   128, 200, 100, 50, 1,
                                           255, 255, 255, 0,   10,  20,  30, 255};
    auto tex = Texture2D::createWithRGBA(raw.data(), 4, 1);
    ASSERT_TRUE(tex);
    EXPECT_FALSE(tex->hasPremultipliedAlpha());
    EXPECT_EQ(tex->rgba(), raw);
    auto s = cornerSprite(tex.get());
    // The sprite takes its blend from the texture: texels that are not premultiplied need their
    // colour multiplied by alpha while drawing.
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::straight());

    Framebuffer fb(4, 1);
    std::fill(fb.pixels(), fb.pixels() + 4, argb(0, 0, 255, 255));
    Renderer r(fb);
    s->visit(r, Affine::identity());
    // Each result is colour * alpha + blue * (1 - alpha). Half red gives 128 red and 127 blue; at
    // alpha 1 the red 200 * 1 / 255 = 0.78 rounds to 1 while 100 and 50 round to 0. The white at
    // alpha 0 adds nothing.
    const std::uint32_t overBlue[4] = {argb(128, 0, 127, 255), argb(1, 0, 254, 255),
                                       argb(0, 0, 255, 255), argb(10, 20, 30, 255)};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(at(fb, x, 0), overBlue[x]) << x;

    auto rt = RenderTexture::create(4, 1);
    rt->beginWithClear(Color4B{0, 0, 0, 0});
    rt->drawNode(s.get());
    rt->end();
    EXPECT_EQ(rt->getSprite()->getTexture()->rgba(),
              (std::vector<std::uint8_t>{128, 0, 0, 128, 1, 0, 0, 1, 0, 0, 0, 0, 10, 20, 30, 255}));
    // Faint colours do not survive premultiplied storage. The pixel 200, 100, 50, 1 is kept as 1,
    // 0, 0, 1, and dividing by its alpha gives 255, 0, 0, 1.
    EXPECT_EQ(rt->newImage()->data(), (std::vector<std::uint8_t>{255, 0, 0, 128, 255, 0, 0, 1, 0, 0,
                                                                 0, 0, 10, 20, 30, 255}));
}

// Takes a composite out as a straight image, turns it into a texture through the cache and draws
// it back into the same composite. The bytes match only if the rounding each way cancels: 100 at
// alpha 128 becomes 199, and 199 * 128 / 255 = 99.9 returns to 100.
TEST(GfxRenderTexture, SnapshotThroughTheCacheRedrawsTheSameBytes) {
    // A 3 x 2 composite with opaque, half, faint and empty pixels
    // (premultiplied), its top row different from its bottom one.
    const std::vector<std::uint8_t> face = {200, 100, 50, 255, 100, 50, 25, 128, 0, 0, 0, 0,
                                            10,  20,  30, 255, 60,  0,  60, 200, 0, 0, 1, 1};
    auto faceTex = Texture2D::createWithImage(*Image::create(3, 2, face, true));
    auto composite = RenderTexture::create(3, 2);
    composite->beginWithClear(Color4B{0, 0, 0, 0});
    composite->drawNode(cornerSprite(faceTex.get()).get());
    composite->end();
    ASSERT_EQ(composite->getSprite()->getTexture()->rgba(), face);

    auto image = composite->newImage();
    ASSERT_FALSE(image->premultiplied());
    // Upright: the first bytes are the top-left pixel.
    EXPECT_EQ(std::vector<std::uint8_t>(image->data().begin(), image->data().begin() + 8),
              (std::vector<std::uint8_t>{200, 100, 50, 255, 199, 100, 50, 128}));
    auto& cache = TextureCache::instance();
    RefPtr<Texture2D> tex = cache.addImage(*image, "markedface.png");
    // Dropping the cache entry must not destroy the texture, which `tex` still holds. Releasing
    // the image next shows that the texture does not depend on it either.
    cache.removeTextureForKey("markedface.png");
    image.reset();
    ASSERT_TRUE(tex);
    EXPECT_EQ(cache.textureForKey("markedface.png"), nullptr);
    auto snapshot = Sprite::createWithTexture(tex.get());
    tex.reset();  // the sprite alone keeps it now
    // A count of 1 means neither the cache nor `tex` still holds a reference.
    EXPECT_EQ(snapshot->getTexture()->referenceCount(), 1);
    // The sprite is placed by its centre, so (1.5, 1) puts its corner at (0, 0) and it covers the
    // 3 x 2 target exactly.
    snapshot->setPosition(1.5f, 1);
    // Factor ONE adds the texels as they are, so the redraw can match `face` only if the cached
    // texture holds premultiplied texels, although the image handed in was straight.
    snapshot->setBlendFunc({gl::ONE, gl::ONE_MINUS_SRC_ALPHA});

    composite->beginWithClear(Color4B{0, 0, 0, 0});
    composite->drawNode(snapshot.get());
    composite->end();
    EXPECT_EQ(composite->getSprite()->getTexture()->rgba(), face);

    // Over a face drawn first, it is the premultiplied source-over.
    composite->beginWithClear(Color4B{0, 0, 255, 255});
    composite->drawNode(snapshot.get());
    composite->end();
    // The blue below is scaled by 1 - alpha and added: 25 + 127 = 152 for the half pixel, 60 + 55
    // = 115 at alpha 200, and 1 + 254 = 255 for the faint one.
    EXPECT_EQ(composite->getSprite()->getTexture()->rgba(),
              (std::vector<std::uint8_t>{200, 100, 50, 255, 100, 50, 152, 255, 0, 0, 255, 255,
                                         10,  20,  30, 255, 60,  0,  115, 255, 0, 0, 255, 255}));
}

TEST(GfxRenderTexture, ChildrenBelowZeroLieUnderItsPictureTheRestOver) {
    auto rt = RenderTexture::create(2, 2);
    rt->beginWithClear(Color4B{255, 0, 0, 255});
    rt->end();
    rt->setPosition(3, 3);
    std::uint8_t blue[4] = {0, 0, 255, 255}, green[4] = {0, 255, 0, 255};
    auto under = Sprite::createWithTexture(Texture2D::createWithRGBA(blue, 1, 1).get());
    under->setScale(6);  // the whole window, centred on the picture
    auto over = cornerSprite(Texture2D::createWithRGBA(green, 1, 1).get());
    // The higher child is added first on purpose, so the result has to follow the z values and not
    // the order of adding.
    rt->addChild(over.get(), 1);
    rt->addChild(under.get(), -1);
    Framebuffer fb(6, 6);
    Renderer r(fb);
    rt->visit(r, Affine::identity());
    for (int row = 0; row < 6; ++row)
        for (int x = 0; x < 6; ++x) {
            bool picture = x >= 2 && x < 4 && row >= 2 && row < 4;
            // The green child sits at (0, 0) in the node's space, which is the node's position (3,
            // 3) and not the picture's corner. It covers x 3..4 and y 3..4, which is row 2 of the
            // 6-high window.
            std::uint32_t want = x == 3 && row == 2 ? argb(0, 255, 0, 255)
                                 : picture          ? argb(255, 0, 0, 255)
                                                    : argb(0, 0, 255, 255);
            EXPECT_EQ(at(fb, x, row), want) << x << "," << row;
        }
}

// The sprite's texture starts clear without a copy and, while clear, takes
// only the drawn box of the framebuffer: after every step it must still show
// exactly the framebuffer, at a small size and at one large enough for
// zero pages (graphics/zero_pages.h). Pixels are opaque or clear, so the
// premultiplied texture's bytes equal the straight picture's.
TEST(GfxRenderTexture, TheSpriteShowsTheFramebufferAfterEveryStepFromAFreshStart) {
    std::vector<std::uint8_t> green(5 * 5 * 4);
    for (std::size_t i = 0; i < green.size(); i += 4)
        green[i] = 10, green[i + 1] = 200, green[i + 2] = 30, green[i + 3] = 255;
    auto tex = Texture2D::createWithRGBA(green.data(), 5, 5);
    const Color4B clear{0, 0, 0, 0}, red{255, 0, 0, 255};
    using Step = std::function<void(RenderTexture&, Node&)>;
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The position is captured by value because the returned step runs long after this call has
    // ended. The steps below capture locals by reference, which holds as they are used only within
    // this test.
    auto draw = [](float x, float y) {
        return Step([x, y](RenderTexture& rt, Node& dot) {
            dot.setPosition(x, y);
            rt.begin();
            rt.drawNode(&dot);
            rt.end();
        });
    };
    const Step clearOutside = [&](RenderTexture& rt, Node&) { rt.clear(clear); };
    // The clear colour is limited to x 2..5 and y 1..3, so the area to be copied comes from the
    // clear itself and not from a drawn node.
    const Step clearRedArea = [&](RenderTexture& rt, Node&) {
        rt.beginWithClear(red, Rect(2, 1, 3, 2));
        rt.end();
    };
    // The whole-picture clear has to wipe the earlier draw at (8, 8) from the texture too,
    // although the only node drawn in this pass lies at (0, 0).
    const Step clearThenDraw = [&](RenderTexture& rt, Node& dot) {
        rt.beginWithClear(clear);
        dot.setPosition(0, 0);
        rt.drawNode(&dot);
        rt.end();
    };
    // The 5 x 5 dot covers 1..6 on both axes, and the clip leaves x 3..6 and y 2..6 of it, which
    // is 12 of its 25 pixels.
    const Step drawClipped = [&](RenderTexture& rt, Node& dot) {
        dot.setPosition(1, 1);
        rt.begin(Rect(3, 2, 10, 10));
        rt.drawNode(&dot);
        rt.end();
    };
    // After a dot at (1, 1) this clears 9 of its 25 pixels and leaves an L-shaped rest, so the
    // area cleared is not the area drawn.
    const Step clearAreaClear = [&](RenderTexture& rt, Node&) {
        rt.beginWithClear(clear, Rect(0, 0, 4, 4));
        rt.end();
    };
    const std::vector<Case> cases = {
        {"nothing", {}},
        {"one draw", {draw(3, 2)}},
        {"draw, clear, draw elsewhere", {draw(3, 2), clearOutside, draw(20, 30)}},
        {"red area on a fresh picture", {clearRedArea}},
        {"clear and draw in one go after a draw", {draw(8, 8), clearThenDraw}},
        {"clipped draw on a fresh picture", {drawClipped, draw(30, 1)}},
        {"clear area over a draw", {draw(1, 1), clearAreaClear}},
    };
    for (const auto& [w, h] : {std::pair{40, 36}, std::pair{640, 480}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(w));
            // Each case gets its own render texture, because the clear starting state is part of
            // what is tested.
            auto rt = RenderTexture::create(w, h);
            ASSERT_TRUE(rt);
            auto dot = cornerSprite(tex.get());
            // Compares the two pictures with each other, not with fixed bytes, so it shows that
            // they agree but not that a step drew the right thing.
            auto same = [&] {
                EXPECT_EQ(rt->getSprite()->getTexture()->rgba(), rt->newImage()->data());
            };
            // Checked before any step as well; for the case without steps this is the whole test.
            same();
            for (const Step& step : c.steps) {
                step(*rt, *dot);
                same();
            }
        }
    }
}
