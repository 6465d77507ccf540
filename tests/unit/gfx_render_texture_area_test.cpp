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

}  // namespace

TEST(GfxRenderTextureArea, OnlyTheAreaIsRedrawnAndItMatchesAFullRedraw) {
    const int W = 8, H = 6;
    auto backPx = gradient(W, H, 40), frontPx = gradient(3, 2, 200);
    // A half-transparent front picture, scaled and placed off the pixel grid,
    // so the area's edges cut through blended and filtered pixels.
    for (std::size_t i = 3; i < frontPx.size(); i += 8) frontPx[i] = 128;
    auto back = Texture2D::createWithRGBA(backPx.data(), W, H);
    auto front = Texture2D::createWithRGBA(frontPx.data(), 3, 2);
    auto backSprite = spriteAt(back.get(), {0, 0}, 1);
    auto frontSprite = spriteAt(front.get(), {1.5f, 0.75f}, 1.7f);

    // What a full redraw gives after the front sprite has moved.
    auto full = RenderTexture::create(W, H);
    full->beginWithClear(Color4B{0, 0, 0, 0});
    full->drawNode(backSprite.get());
    full->drawNode(frontSprite.get());
    full->end();
    const auto fullBytes = full->newImage()->data();

    // The same picture before the move, then only an area redrawn.
    auto rt = RenderTexture::create(W, H);
    frontSprite->setPosition(4, 3);
    rt->beginWithClear(Color4B{0, 0, 0, 0});
    rt->drawNode(backSprite.get());
    rt->drawNode(frontSprite.get());
    rt->end();
    const auto beforeBytes = rt->newImage()->data();
    frontSprite->setPosition(1.5f, 0.75f);
    // Window x 1..5, y 0..4: pixel columns 1..4, rows 2..5 (rows from the top).
    rt->beginWithClear(Color4B{0, 0, 0, 0}, Rect(1, 0, 4, 4));
    rt->drawNode(backSprite.get());
    rt->drawNode(frontSprite.get());
    rt->end();
    const auto areaBytes = rt->newImage()->data();

    int inside = 0;
    for (int row = 0; row < H; ++row)
        for (int col = 0; col < W; ++col) {
            const bool in = col >= 1 && col < 5 && row >= 2 && row < 6;
            inside += in;
            const std::size_t at = (std::size_t(row) * W + col) * 4;
            const auto& want = in ? fullBytes : beforeBytes;
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(areaBytes[at + k], want[at + k]) << "pixel " << col << "," << row;
        }
    EXPECT_EQ(inside, 16);
    EXPECT_NE(fullBytes, beforeBytes) << "the fixture moves something";
    // The sprite's texture shows exactly the picture.
    EXPECT_EQ(rt->getSprite()->getTexture()->rgba(), areaBytes);

    // Draws stay inside the area: a sprite drawn over everything changes
    // nothing outside it; an area outside the picture changes nothing.
    rt->beginWithClear(Color4B{0, 0, 0, 0}, Rect(-10, -10, 5, 5));
    rt->drawNode(backSprite.get());
    rt->end();
    EXPECT_EQ(rt->newImage()->data(), areaBytes);
    EXPECT_EQ(rt->getSprite()->getTexture()->rgba(), areaBytes);
}
