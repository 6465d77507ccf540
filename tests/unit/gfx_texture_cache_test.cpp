// Texture cache: synchronous loads, keyed images, reloads, and asynchronous
// loads whose completions arrive once each, on the engine thread, also for
// files that are missing or broken.
#include <gtest/gtest.h>

#include <thread>

#include "base/cpu.h"
#include "gfx_support.h"
#include "graphics/pixel_ops.h"
#include "graphics/renderer.h"
#include "graphics/texture_cache.h"

using namespace qe;
using gfxtest::LogCapture;
using gfxtest::ScratchAssets;

namespace {

class GfxTextureCache : public ::testing::Test {
protected:
    void TearDown() override {
        TextureCache::instance().waitForWorkers();
        TextureCache::instance().dispatchCompletions();
        TextureCache::instance().removeAllTextures();
    }
    ScratchAssets assets;
};

std::vector<std::uint8_t> pixels(int w, int h, std::uint8_t seed) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = std::uint8_t(seed + i * 3);
    return px;
}

}  // namespace

TEST_F(GfxTextureCache, SyncLoadsArePremultipliedAndCached) {
    assets.writePng("a.png", 2, 1, {255, 128, 0, 128, 10, 20, 30, 255});
    auto& cache = TextureCache::instance();
    Texture2D* t = cache.addImage("a.png");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->hasPremultipliedAlpha());
    EXPECT_EQ(t->rgba(), (std::vector<std::uint8_t>{128, 64, 0, 128, 10, 20, 30, 255}));
    EXPECT_EQ(cache.addImage("a.png"), t);
    EXPECT_EQ(cache.textureForKey("a.png"), t);

    LogCapture log;
    EXPECT_EQ(cache.addImage("missing.png"), nullptr);
    EXPECT_EQ(log.count("missing asset: missing.png"), 1);
    assets.write("broken.png", "\x89PNG\r\n\x1a\nnot really");
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(log.count("broken.png"), 1);
    EXPECT_EQ(cache.textureForKey("broken.png"), nullptr);
}

TEST_F(GfxTextureCache, KeyedImagesArePremultipliedAndRemovable) {
    auto& cache = TextureCache::instance();
    auto img = Image::create(1, 1, {255, 128, 0, 128}, false);
    RefPtr<Texture2D> t = cache.addImage(*img, "markedface.png");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->hasPremultipliedAlpha());
    EXPECT_EQ(t->rgba(), (std::vector<std::uint8_t>{128, 64, 0, 128}));
    EXPECT_FALSE(img->premultiplied());  // the caller's image is untouched
    cache.removeTextureForKey("markedface.png");
    EXPECT_EQ(cache.textureForKey("markedface.png"), nullptr);
    EXPECT_EQ(t->referenceCount(), 1);  // lives on through the reference handed back
    EXPECT_EQ(t->pixelsWide(), 1);
}

// Premultiplied textures keep one copy of their pixels and still give the
// bytes back exactly; straight ones keep theirs; an update may be fed the
// texture's own bytes, also at a new size.
TEST(GfxTexture, BytesComeBackExactlyAndSelfUpdatesAreSafe) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < 4 * 4; ++i) {
        std::uint8_t a = std::uint8_t(40 + i * 13);
        px.insert(px.end(), {std::uint8_t(a / 2), std::uint8_t(a / 3), a, a});  // premultiplied
    }
    auto pre = Texture2D::createWithImage(*Image::create(4, 4, px, true));
    EXPECT_EQ(pre->rgba(), px);
    pre->update(pre->rgba().data(), 4, 2, true);
    EXPECT_EQ(pre->pixelsHigh(), 2);
    EXPECT_EQ(pre->rgba(), std::vector<std::uint8_t>(px.begin(), px.begin() + 4 * 2 * 4));

    const std::vector<std::uint8_t> straight = {200, 100, 50, 128, 9, 8, 7, 1};
    auto raw = Texture2D::createWithRGBA(straight.data(), 2, 1);
    EXPECT_EQ(raw->rgba(), straight);
    raw->update(raw->rgba().data(), 1, 1, false);
    EXPECT_EQ(raw->rgba(), std::vector<std::uint8_t>(straight.begin(), straight.begin() + 4));
}

// A paint canvas uploads only the square its dab changed: the texture takes
// the rectangle from the canvas's own buffer (rows a canvas width apart),
// clipped to the texture, and leaves every other pixel alone.
TEST(GfxTexture, RegionUpdatesReplaceOnlyTheirClippedRectangle) {
    const int tw = 4, th = 3, cw = 6;
    // Canvas 6 x 5: straight pixels, some translucent.
    std::vector<std::uint8_t> canvas;
    for (int i = 0; i < cw * 5; ++i)
        canvas.insert(canvas.end(), {std::uint8_t(200 - i), std::uint8_t(i * 7), std::uint8_t(i),
                                     std::uint8_t(i % 3 == 0 ? 128 : 255)});
    const std::vector<std::uint8_t> before(tw * th * 4, 0);  // transparent
    struct Case {
        const char* what;
        int x, y, w, h;            // the rectangle, in texture and canvas pixels alike
        std::vector<int> changed;  // texture pixels (row * 4 + column) that take the canvas
    } cases[] = {
        {"inside", 1, 1, 2, 2, {5, 6, 9, 10}},
        {"over the right and bottom edges", 3, 2, 3, 3, {11}},
        {"over the top-left corner", -1, -1, 2, 2, {0}},
        {"the whole texture", 0, 0, 4, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"beside it", 4, 0, 2, 2, {}},
        {"empty", 1, 1, 0, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto tex = Texture2D::createWithRGBA(before.data(), tw, th);
        // Texture pixel (x, y) shows canvas pixel (x + 1, y + 1).
        const std::uint8_t* start = canvas.data() + (std::size_t(c.y + 1) * cw + (c.x + 1)) * 4;
        tex->updateRegion(start, c.x, c.y, c.w, c.h, std::size_t(cw) * 4);
        std::vector<std::uint8_t> expected = before;
        for (int p : c.changed) {
            const int x = p % tw, y = p / tw;
            const std::uint8_t* src = canvas.data() + (std::size_t(y + 1) * cw + (x + 1)) * 4;
            std::copy(src, src + 4, expected.begin() + p * 4);
        }
        EXPECT_EQ(tex->rgba(), expected);
        // What is drawn changed as well: premultiplied on the way out.
        Framebuffer fb(tw, th);
        Renderer r(fb);
        r.drawTexture(*tex, Rect(0, 0, float(tw), float(th)), Affine::identity(), 255, Color3B{},
                      BlendFunc::straight());
        for (int p = 0; p < tw * th; ++p)
            EXPECT_EQ(gfxtest::at(fb, p % tw, p / tw), px::toARGB(&expected[p * 4], false)) << p;
    }

    // A premultiplied texture premultiplies what it takes.
    auto pre =
        Texture2D::createWithImage(*Image::create(2, 1, std::vector<std::uint8_t>(8, 0), true));
    const std::uint8_t half[4] = {255, 128, 0, 128};
    pre->updateRegion(half, 1, 0, 1, 1, 4);
    EXPECT_EQ(pre->rgba(), (std::vector<std::uint8_t>{0, 0, 0, 0, 128, 64, 0, 128}));

    LogCapture log;
    pre->updateRegion(nullptr, 0, 0, 1, 1, 4);
    pre->updateRegion(half, 0, 0, 2, 1, 4);  // rows shorter than the rectangle
    EXPECT_EQ(log.count("bad picture"), 2);
    EXPECT_EQ(pre->rgba(), (std::vector<std::uint8_t>{0, 0, 0, 0, 128, 64, 0, 128}));
}

TEST_F(GfxTextureCache, ReloadRedecodesFilesInPlace) {
    assets.writePng("r.png", 1, 1, {1, 2, 3, 255});
    auto& cache = TextureCache::instance();
    Texture2D* t = cache.addImage("r.png");
    ASSERT_TRUE(t);
    auto img = Image::create(1, 1, {7, 7, 7, 255}, false);
    RefPtr<Texture2D> keyed = cache.addImage(*img, "keyed");
    assets.writePng("r.png", 2, 1, {9, 8, 7, 255, 6, 5, 4, 255});
    cache.reloadAllTextures();
    EXPECT_EQ(cache.textureForKey("r.png"), t);
    EXPECT_EQ(t->pixelsWide(), 2);
    EXPECT_EQ(t->rgba(), (std::vector<std::uint8_t>{9, 8, 7, 255, 6, 5, 4, 255}));
    EXPECT_EQ(keyed->rgba(), (std::vector<std::uint8_t>{7, 7, 7, 255}));
}

TEST_F(GfxTextureCache, AsyncLoadsCompleteOnceEachOnTheEngineThread) {
    const int kGood = 8;
    std::vector<std::string> names;
    for (int i = 0; i < kGood; ++i) {
        std::string name = "g";
        name += std::to_string(i);
        names.push_back(name + ".png");
        assets.writePng(names.back(), 64, 48, pixels(64, 48, std::uint8_t(i)));
    }
    assets.writePng("cut.png", 16, 16, pixels(16, 16, 1));
    auto bytes = assets.read("cut.png");
    bytes.resize(bytes.size() / 2);  // truncated
    assets.writeBytes("cut.png", bytes);
    names.push_back("cut.png");
    names.push_back("absent.png");
    names.push_back("g0.png");  // twice: both requests complete

    auto& cache = TextureCache::instance();
    LogCapture log;
    const auto engineThread = std::this_thread::get_id();
    std::map<std::string, int> calls;
    std::map<std::string, Texture2D*> got;
    bool offThread = false;
    for (const std::string& n : names)
        cache.addImageAsync(n, [&, n](Texture2D* t) {
            ++calls[n];
            got[n] = t;
            offThread |= std::this_thread::get_id() != engineThread;
        });
    EXPECT_EQ(cache.pendingLoads(), int(names.size()));
    cache.waitForWorkers();
    // Nothing runs before the engine dispatches: no completion, and not even
    // the failure's log line, which the engine thread writes.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.count("cut.png"), 0);
    int delivered = 0;
    for (int frame = 0; frame < 3; ++frame) delivered += cache.dispatchCompletions();
    EXPECT_EQ(delivered, int(names.size()));
    EXPECT_EQ(cache.pendingLoads(), 0);
    EXPECT_FALSE(offThread);
    for (const std::string& n : names) EXPECT_EQ(calls[n], n == "g0.png" ? 2 : 1) << n;
    for (int i = 0; i < kGood; ++i) {
        Texture2D* t = cache.textureForKey(names[i]);
        ASSERT_TRUE(t) << names[i];
        EXPECT_EQ(got[names[i]], t);
        EXPECT_EQ(t->pixelsWide(), 64);
        EXPECT_TRUE(t->hasPremultipliedAlpha());
    }
    EXPECT_EQ(got["cut.png"], nullptr);
    EXPECT_EQ(got["absent.png"], nullptr);
    EXPECT_EQ(cache.textureForKey("cut.png"), nullptr);
    EXPECT_EQ(log.count("missing asset: absent.png"), 1);
    EXPECT_EQ(log.count("cut.png"), 1);

    // A file already cached still completes through the queue, not at once;
    // a completion that asks for another load gets it on a later dispatch.
    bool done = false, chained = false;
    cache.addImageAsync("g1.png", [&](Texture2D* t) {
        done = t == cache.textureForKey("g1.png");
        cache.addImageAsync("g2.png", [&](Texture2D* t2) { chained = t2 != nullptr; });
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(cache.dispatchCompletions(), 1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(chained);
    EXPECT_EQ(cache.pendingLoads(), 1);
    EXPECT_EQ(cache.dispatchCompletions(), 1);
    EXPECT_TRUE(chained);
    EXPECT_EQ(cache.pendingLoads(), 0);
}

// Preparing ahead: a good file arrives decoded with its copy made, a bad or
// missing one leaves no line and no mark, so its own loader reports it as
// before; what was queued is dropped with the cache, leaving no texture.
TEST_F(GfxTextureCache, PreparedAheadQuietlyAndDroppedWithTheCache) {
    Renderer::setFixedScales({1.5});
    auto& cache = TextureCache::instance();
    const int liveBefore = int(Texture2D::live());
    assets.writePng("ahead.png", 2, 2,
                    {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255});
    assets.write("bad.png", "\x89PNG\r\n\x1a\nnot really");
    {
        LogCapture log;
        cache.prepareInBackground("ahead.png", 1.5);
        cache.prepareInBackground("bad.png", 1.5);
        cache.prepareInBackground("gone.png", 1.5);
        EXPECT_EQ(cache.pendingLoads(), 0);  // not a load anyone waits for
        cache.waitForPreparation();
        EXPECT_EQ(log.lines().size(), 0u);
    }
    Texture2D* t = cache.textureForKey("ahead.png");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->hasScaled({0, 0, 2, 2}, 1.5, 1.5));
    const int decodedBefore = cache.filesDecodedHere();
    EXPECT_EQ(cache.addImage("ahead.png"), t);  // nothing decoded again
    EXPECT_EQ(cache.filesDecodedHere(), decodedBefore);
    {
        LogCapture log;
        EXPECT_EQ(cache.addImage("bad.png"), nullptr);
        EXPECT_EQ(cache.addImage("gone.png"), nullptr);
        EXPECT_EQ(log.count("bad.png"), 1);
        EXPECT_EQ(log.count("missing asset: gone.png"), 1);
    }

    // Queued and never run: dropped by removeAllTextures, none kept alive.
    for (int i = 0; i < 50; ++i) cache.prepareInBackground(t, {0, 0, 1 + i % 2, 1}, 1.5);
    cache.prepareInBackground("ahead2.png", 1.5);
    cache.removeAllTextures();
    cache.dispatchCompletions();
    EXPECT_EQ(int(Texture2D::live()), liveBefore);
    cache.waitForPreparation();  // returns: nothing left to wait for
    Renderer::setFixedScales({});
}

// Straight pictures: the file's own bytes, not premultiplied, decoded once
// and kept whether asked for or prepared ahead; a bad file is reported once
// by the asker and never tried again; removing the key or the cache drops
// them, so a changed file is read afresh.
TEST_F(GfxTextureCache, StraightPicturesAreKeptUntilRemoved) {
    auto& cache = TextureCache::instance();
    const std::vector<std::uint8_t> bytes{255, 128, 0, 128, 10, 20, 30, 0};
    assets.writePng("canvas.png", 2, 1, bytes);
    assets.writePng("ahead.png", 1, 1, {1, 2, 3, 4});
    assets.write("bad.png", "\x89PNG\r\n\x1a\nnot really");
    const int decoded0 = cache.filesDecodedHere();
    const Image* img = cache.straightImage("canvas.png");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->data(), bytes);
    EXPECT_FALSE(img->premultiplied());
    EXPECT_EQ(cache.straightImage("canvas.png"), img);
    EXPECT_EQ(cache.filesDecodedHere(), decoded0 + 1);
    EXPECT_EQ(cache.textureForKey("canvas.png"), nullptr);  // a picture, not a texture

    if (kThreads) {
        LogCapture log;
        cache.prepareStraightInBackground("ahead.png");
        cache.prepareStraightInBackground("bad.png");
        cache.prepareStraightInBackground("gone.png");
        cache.waitForPreparation();
        EXPECT_EQ(log.lines().size(), 0u);
        const Image* ahead = cache.straightImage("ahead.png");
        ASSERT_TRUE(ahead);
        EXPECT_EQ(ahead->data(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
        EXPECT_EQ(cache.filesDecodedHere(), decoded0 + 1);
    }
    {
        LogCapture log;
        EXPECT_EQ(cache.straightImage("bad.png"), nullptr);
        EXPECT_EQ(cache.straightImage("bad.png"), nullptr);
        EXPECT_EQ(log.count("bad.png"), 1);
        EXPECT_EQ(cache.straightImage("gone.png"), nullptr);
        EXPECT_EQ(log.count("missing asset: gone.png"), 1);
    }

    assets.writePng("canvas.png", 1, 1, {7, 7, 7, 7});
    EXPECT_EQ(cache.straightImage("canvas.png")->width(), 2);  // kept
    cache.removeTextureForKey("canvas.png");
    EXPECT_EQ(cache.straightImage("canvas.png")->data(), (std::vector<std::uint8_t>{7, 7, 7, 7}));
    assets.writePng("dropped.png", 1, 1, {1, 1, 1, 1});
    cache.prepareStraightInBackground("dropped.png");  // queued, then dropped with the rest
    cache.removeAllTextures();
    cache.dispatchCompletions();
    cache.waitForPreparation();
    const int decoded1 = cache.filesDecodedHere();
    ASSERT_TRUE(cache.straightImage("canvas.png"));
    EXPECT_EQ(cache.filesDecodedHere(), decoded1 + 1);
}

// Copies at scales that stop being fixed are freed (and those still queued
// dropped), made again the same when needed, and every copy goes with its
// texture.
TEST_F(GfxTextureCache, StaleCopiesAreFreedAndRemadeTheSame) {
    auto& cache = TextureCache::instance();
    const std::size_t before = Texture2D::allScaledBytes();
    auto img = Image::create(5, 3, pixels(5, 3, 17), false);
    RefPtr<Texture2D> t = cache.addImage(*img, "stale.png");
    ASSERT_TRUE(t);
    const Texture2D::TexelRect whole{0, 0, 5, 3};
    Renderer::setFixedScales({1.5, 2});
    const Texture2D::Scaled* a = t->scaled(whole, 1.5, 1.5);
    ASSERT_TRUE(a);
    const std::vector<std::uint32_t> first(a->pixels.get(), a->pixels.get() + a->width * a->height);
    ASSERT_TRUE(t->scaled(whole, 2, 2));
    const std::size_t both = t->scaledBytes();

    Renderer::setFixedScales({2});
    cache.prepareInBackground(t.get(), {}, 2);  // already made: nothing queued
    cache.dropStaleCopies();
    EXPECT_FALSE(t->hasScaled(whole, 1.5, 1.5));
    EXPECT_TRUE(t->hasScaled(whole, 2, 2));
    EXPECT_LT(t->scaledBytes(), both);

    Renderer::setFixedScales({1.5, 2});
    const Texture2D::Scaled* again = t->scaled(whole, 1.5, 1.5);
    ASSERT_TRUE(again);
    EXPECT_EQ(std::vector<std::uint32_t>(again->pixels.get(),
                                         again->pixels.get() + again->width * again->height),
              first);
    EXPECT_EQ(t->scaledBytes(), both);

    cache.removeTextureForKey("stale.png");
    t = nullptr;
    EXPECT_EQ(Texture2D::allScaledBytes(), before);
    Renderer::setFixedScales({});
}
