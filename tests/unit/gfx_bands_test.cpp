// A recorded frame replayed in bands on several threads, starting under the
// last opaque picture that covers a band, gives exactly the pixels of one
// immediate draw; an opaque picture copied gives exactly what blending it
// over gives.
#include <gtest/gtest.h>

#include <cmath>

#include "base/engine_context.h"
#include "base/worker_pool.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "nodes/layer.h"
#include "nodes/sprite.h"

using namespace qe;

namespace {

constexpr int kW = 97, kH = 131;  // odd sizes: bands of unequal height

// Art-like picture: a soft-edged blob with colour gradients.
RefPtr<Texture2D> blob(int w, int h, unsigned seed) {
    std::vector<std::uint32_t> words(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
            const double r = std::sqrt(dx * dx + dy * dy) * 2;
            const unsigned a = r < 0.7 ? 255 : r < 1 ? unsigned((1 - r) / 0.3 * 255) : 0;
            auto ch = [&](unsigned v) { return (v & 255) * a / 255; };
            words[std::size_t(y) * w + x] = (a << 24) | (ch(x * 5 + seed) << 16) |
                                            (ch(y * 7 + seed * 3) << 8) | ch(x + y + seed);
        }
    return Texture2D::createWithARGB(std::move(words), w, h);
}

RefPtr<Texture2D> opaquePicture(int w, int h, bool markOpaque) {
    std::vector<std::uint32_t> words(std::size_t(w) * h);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = 0xFF000000u | std::uint32_t((i * 2654435761u) & 0xFFFFFF);
    return Texture2D::createWithARGB(std::move(words), w, h, markOpaque);
}

std::vector<std::uint32_t> pixels(const Framebuffer& fb) {
    return {fb.pixels(), fb.pixels() + std::size_t(fb.width()) * fb.height()};
}

// Every kind of draw: an opaque backdrop (copied, and a band start), upright
// and scaled and turned and mirrored and tinted sprites, additive and
// unusual blends, solid rectangles upright and turned, a clipped group, and
// an opaque picture wider than the frame clipped to a small window (it
// covers no band: what lies under it shows around the window).
RefPtr<Node> busyScene(Texture2D* backdrop, Texture2D* art) {
    auto root = Node::create();
    auto bg = Sprite::createWithTexture(backdrop);
    bg->setPosition(kW / 2.f, kH / 2.f);
    root->addChild(bg.get(), -2);
    auto window = Node::create();
    window->setContentSize(Size(30, 20));
    window->setPosition(10, 50);
    window->setClipToBounds(true);
    auto cover = Sprite::createWithTexture(backdrop);
    cover->setPosition(kW / 2.f - 10, 15);
    cover->setScale(1.2f, 0.5f);
    window->addChild(cover.get());
    root->addChild(window.get(), 0);
    struct Place {
        float x, y, scaleX, scaleY, rotation;
        std::uint8_t opacity;
        Color3B tint;
        BlendFunc blend;
    } places[] = {
        {20, 30, 1, 1, 0, 255, {}, BlendFunc::premultiplied()},
        {50.5f, 60.25f, 1.3f, 0.8f, 0, 200, {}, BlendFunc::premultiplied()},
        {70, 90, 1, 1, 33, 255, {}, BlendFunc::premultiplied()},
        {40, 100, -1, 1, 0, 255, {255, 120, 60}, BlendFunc::premultiplied()},
        {60, 40, 0.6f, 0.6f, 120, 180, {90, 200, 255}, BlendFunc::additive()},
        {30, 70, 1, 1, 90, 255, {}, {gl::DST_COLOR, gl::ONE_MINUS_SRC_ALPHA}},
        {80, 20, 2, 2, 10, 255, {}, {gl::ZERO, gl::ONE_MINUS_SRC_ALPHA}},
    };
    for (const Place& p : places) {
        auto s = Sprite::createWithTexture(art);
        s->setPosition(p.x, p.y);
        s->setScale(p.scaleX, p.scaleY);
        s->setRotation(p.rotation);
        s->setOpacity(p.opacity);
        s->setColor(p.tint);
        s->setBlendFunc(p.blend);
        root->addChild(s.get(), 1);
    }
    auto rect = LayerColor::create(Color4B{10, 200, 30, 140});
    rect->setContentSize(Size(30, 20));
    rect->setPosition(5, 5);
    root->addChild(rect.get(), 2);
    auto turned = LayerColor::create(Color4B{250, 250, 0, 255});
    turned->setContentSize(Size(25, 12));
    turned->setPosition(60, 110);
    turned->setRotation(25);
    root->addChild(turned.get(), 2);
    auto group = Node::create();
    group->setContentSize(Size(40, 35));
    group->setPosition(30, 45);
    group->setClipToBounds(true);
    auto inside = Sprite::createWithTexture(art);
    inside->setPosition(10, 10);
    inside->setScale(1.7f);
    group->addChild(inside.get());
    root->addChild(group.get(), 3);
    return root;
}

}  // namespace

TEST(GfxBands, ReplayInAnyNumberOfBandsMatchesOneImmediateDraw) {
    auto backdrop = opaquePicture(kW, kH, true);
    auto art = blob(23, 17, 5);
    const Color4B background{0, 0, 0, 255};
    for (bool covered : {true, false}) {
        SCOPED_TRACE(covered ? "backdrop covers the frame" : "backdrop leaves a margin");
        auto scene = busyScene(backdrop.get(), art.get());
        if (!covered) scene->getChildren()[0]->setScale(0.8f);  // cleared border shows

        Framebuffer direct(kW, kH);
        direct.clear(background);
        Renderer immediate(direct);
        scene->visit(immediate, Affine::identity());

        Framebuffer fb(kW, kH);
        DrawList list;
        Renderer recorder(fb, list);
        scene->visit(recorder, Affine::identity());
        EXPECT_EQ(pixels(fb), std::vector<std::uint32_t>(std::size_t(kW) * kH, 0u))
            << "recording draws nothing";
        // Up to more bands than the frame has room for (16 of 8 rows).
        for (int bands : {1, 2, 3, 4, 7, 16, 40}) {
            std::fill(fb.pixels(), fb.pixels() + kW * kH, 0x12345678u);  // stale pixels
            Renderer::replayInBands(list, fb, background, bands);
            EXPECT_EQ(pixels(fb), pixels(direct)) << bands << " bands";
        }
        // And on the threads of the test's engine context (four, whatever
        // the machine), bands drawn at once.
        ASSERT_EQ(EngineContext::current().pool().size(), 4);
        for (int threads : {0, 2, 4}) {
            std::fill(fb.pixels(), fb.pixels() + kW * kH, 0x12345678u);
            Renderer::replay(list, fb, background, threads);
            EXPECT_EQ(pixels(fb), pixels(direct)) << threads << " threads";
        }
    }
}

TEST(GfxBands, AnOpaquePictureCopiedEqualsItBlended) {
    auto marked = opaquePicture(31, 29, true);
    auto unmarked = opaquePicture(31, 29, false);
    ASSERT_TRUE(marked->isOpaque());
    ASSERT_FALSE(unmarked->isOpaque());
    const Affine placements[] = {
        Affine::translation(3, 4),
        Affine::translation(40.3f, 50.6f) * Affine::scale(1.37f, 0.71f),
        Affine::translation(60, 20) * Affine::scale(-1, 1),
        Affine::translation(20, 90) * Affine::rotation(90),
        Affine::translation(50, 70) * Affine::rotation(30),  // edges blend
    };
    auto art = blob(kW, kH, 9);
    for (std::size_t i = 0; i < std::size(placements); ++i) {
        Framebuffer a(kW, kH), b(kW, kH);
        Renderer ra(a), rb(b);
        const Rect all(0, 0, kW, kH);
        for (Renderer* r : {&ra, &rb})
            r->drawTexture(*art, all, Affine::identity(), 255, Color3B{},
                           BlendFunc::premultiplied());
        const Rect src(2, 3, 26, 24);  // a sub-rectangle, like a sheet frame
        ra.drawTexture(*marked, src, placements[i], 255, Color3B{}, BlendFunc::premultiplied());
        rb.drawTexture(*unmarked, src, placements[i], 255, Color3B{}, BlendFunc::premultiplied());
        EXPECT_EQ(pixels(a), pixels(b)) << "placement " << i;
    }
}
