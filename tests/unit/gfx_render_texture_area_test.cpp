// Redrawing only an area of a render texture: the pixels inside are cleared
// and drawn exactly as a full redraw draws them, the rest stays byte for byte,
// and the texture the sprite shows follows both.
#include <gtest/gtest.h>

#include "gfx_support.h"
#include "nodes/render_texture.h"

using namespace qe;

namespace {

// w x h straight RGBA, opaque, every pixel distinct.
std::vector<std::uint8_t> gradient(int w, int h, std::uint8_t blue) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (int i = 0; i < w * h; ++i) {
        px[i * 4] = std::uint8_t(i * 9), px[i * 4 + 1] = std::uint8_t(255 - i * 5);
        px[i * 4 + 2] = blue, px[i * 4 + 3] = 255;
    }
    return px;
}

RefPtr<Sprite> spriteAt(Texture2D* tex, Vec2 p, float scale) {
    auto s = Sprite::createWithTexture(tex);
    s->setAnchorPoint({0, 0});
    s->setPosition(p);
    s->setScale(scale);
    return s;
}

// An opaque 8 x 6 back picture at the origin and a 3 x 2 front one, every
// other pixel half transparent, scaled by 1.7 at `frontAt`: placed off the
// pixel grid, so an area's edges cut through blended and filtered pixels.
struct Pictures {
    static constexpr int W = 8, H = 6;
    RefPtr<Texture2D> back, front;
    RefPtr<Sprite> backSprite, frontSprite;
    Pictures(std::uint8_t frontBlue, Vec2 frontAt) {
        auto backPx = gradient(W, H, 40), frontPx = gradient(3, 2, frontBlue);
        for (std::size_t i = 3; i < frontPx.size(); i += 8) frontPx[i] = 128;
        back = Texture2D::createWithRGBA(backPx.data(), W, H);
        front = Texture2D::createWithRGBA(frontPx.data(), 3, 2);
        backSprite = spriteAt(back.get(), {0, 0}, 1);
        frontSprite = spriteAt(front.get(), frontAt, 1.7f);
    }
};

// `got` has the bytes of `full` in pixel columns 1..4, rows 2..5 (rows from
// the top: window x 1..5, y 0..4 of a 6-row picture) and those of `before`
// everywhere else.
void expectFullInsideColumns1To4Rows2To5(const std::vector<std::uint8_t>& got,
                                         const std::vector<std::uint8_t>& full,
                                         const std::vector<std::uint8_t>& before, int W, int H) {
    int inside = 0;
    for (int row = 0; row < H; ++row)
        for (int col = 0; col < W; ++col) {
            const bool in = col >= 1 && col < 5 && row >= 2 && row < 6;
            inside += in;
            const std::size_t at = (std::size_t(row) * W + col) * 4;
            const auto& want = in ? full : before;
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(got[at + k], want[at + k]) << "pixel " << col << "," << row;
        }
    EXPECT_EQ(inside, 16);
}

}  // namespace

TEST(GfxRenderTextureArea, OnlyTheAreaIsRedrawnAndItMatchesAFullRedraw) {
    const Pictures p(200, {1.5f, 0.75f});
    const int W = p.W, H = p.H;
    Sprite *backSprite = p.backSprite.get(), *frontSprite = p.frontSprite.get();

    // What a full redraw gives after the front sprite has moved.
    auto full = RenderTexture::create(W, H);
    full->beginWithClear(Color4B{0, 0, 0, 0});
    full->drawNode(backSprite);
    full->drawNode(frontSprite);
    full->end();
    const auto fullBytes = full->newImage()->data();

    // The same picture before the move, then only an area redrawn.
    auto rt = RenderTexture::create(W, H);
    frontSprite->setPosition(4, 3);
    rt->beginWithClear(Color4B{0, 0, 0, 0});
    rt->drawNode(backSprite);
    rt->drawNode(frontSprite);
    rt->end();
    const auto beforeBytes = rt->newImage()->data();
    frontSprite->setPosition(1.5f, 0.75f);
    // Window x 1..5, y 0..4: pixel columns 1..4, rows 2..5 (rows from the top).
    rt->beginWithClear(Color4B{0, 0, 0, 0}, Rect(1, 0, 4, 4));
    rt->drawNode(backSprite);
    rt->drawNode(frontSprite);
    rt->end();
    const auto areaBytes = rt->newImage()->data();

    expectFullInsideColumns1To4Rows2To5(areaBytes, fullBytes, beforeBytes, W, H);
    EXPECT_NE(fullBytes, beforeBytes) << "the fixture moves something";
    // The sprite's texture shows exactly the picture.
    EXPECT_EQ(rt->getSprite()->getTexture()->rgba(), areaBytes);

    // Draws stay inside the area: a sprite drawn over everything changes
    // nothing outside it; an area outside the picture changes nothing.
    rt->beginWithClear(Color4B{0, 0, 0, 0}, Rect(-10, -10, 5, 5));
    rt->drawNode(backSprite);
    rt->end();
    EXPECT_EQ(rt->newImage()->data(), areaBytes);
    EXPECT_EQ(rt->getSprite()->getTexture()->rgba(), areaBytes);
}

// begin(area) keeps the picture: an eraser drawn across the area's edge cuts
// inside it exactly as an unclipped draw does, and nothing outside; an
// eraser wholly inside gives the unclipped bytes everywhere. Both in the
// picture and in the texture it shows (half-cut pixels: the texture's
// straight bytes are its own rounding of the premultiplied ones).
TEST(GfxRenderTextureArea, BeginWithAnAreaKeepsThePictureAndDrawsOnlyInside) {
    const Pictures p(0, {0.5f, 0.75f});
    const int W = p.W, H = p.H;
    Sprite *backSprite = p.backSprite.get(), *eraser = p.frontSprite.get();
    eraser->setBlendFunc({0, 771});
    struct Bytes {
        std::vector<std::uint8_t> picture, shown;
    };
    // The back picture, then the eraser drawn with begin() or begin(*area).
    auto erased = [&](const Rect* area, bool erase = true) {
        auto rt = RenderTexture::create(W, H);
        rt->beginWithClear(Color4B{0, 0, 0, 0});
        rt->drawNode(backSprite);
        rt->end();
        if (erase) {
            area ? rt->begin(*area) : rt->begin();
            rt->drawNode(eraser);
            rt->end();
        }
        return Bytes{rt->newImage()->data(), rt->getSprite()->getTexture()->rgba()};
    };
    const Bytes before = erased(nullptr, false), full = erased(nullptr);
    ASSERT_NE(full.picture, before.picture);

    const Rect edge(1, 0, 4, 4);
    const Bytes cutAtEdge = erased(&edge);
    expectFullInsideColumns1To4Rows2To5(cutAtEdge.picture, full.picture, before.picture, W, H);
    expectFullInsideColumns1To4Rows2To5(cutAtEdge.shown, full.shown, before.shown, W, H);
    const Rect all(-1, -1, 10, 8);
    const Bytes inside = erased(&all);
    EXPECT_EQ(inside.picture, full.picture);
    EXPECT_EQ(inside.shown, full.shown);
}
