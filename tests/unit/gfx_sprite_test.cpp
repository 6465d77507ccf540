// Sprites and sprite sheets: where a trimmed frame lands inside its canvas,
// what each way of giving a sprite a picture keeps, and sheet files good
// and bad.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "gfx_support.h"
#include "graphics/sprite_frame_cache.h"
#include "graphics/texture_cache.h"
#include "nodes/sprite.h"

using namespace qe;
using gfxtest::argb;
using gfxtest::at;
using gfxtest::LogCapture;
using gfxtest::ScratchAssets;

namespace {

// 8x8 sheet: a 2x2 red block at (4, 2) and a 3x1 green bar at (0, 6),
// everything else transparent.
std::vector<std::uint8_t> sheetPixels() {
    // Zero bytes are transparent black, so only the two shapes written below have any alpha.
    std::vector<std::uint8_t> px(8 * 8 * 4, 0);
    auto set = [&](int x, int y, std::uint8_t r, std::uint8_t g) {
        // Four bytes a pixel, eight pixels a row: (4, 2) starts at byte (2 * 8 + 4) * 4 = 80.
        std::uint8_t* p = &px[(y * 8 + x) * 4];
        p[0] = r, p[1] = g, p[2] = 0, p[3] = 255;
    };
    for (int y = 2; y < 4; ++y)
        for (int x = 4; x < 6; ++x) set(x, y, 255, 0);
    for (int x = 0; x < 3; ++x) set(x, 6, 0, 255);
    return px;
}

// Two usable frames and two broken ones. outside.png runs from 6 to 10 on a sheet 8 pixels wide,
// and garbled.png gives its size one number instead of two. Loads of this sheet therefore count 2,
// and a change to an entry here shifts the counts the tests expect.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>bar.png</key>
        <dict>
            <key>frame</key><string>{{0,6},{3,1}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>sourceSize</key><string>{3,1}</string>
        </dict>
        <key>block.png</key>
        <dict>
            <key>frame</key><string>{{4,2},{2,2}}</string>
            <key>offset</key><string>{1,1}</string>
            <key>sourceSize</key><string>{6,6}</string>
        </dict>
        <key>outside.png</key>
        <dict>
            <key>frame</key><string>{{6,6},{4,4}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>sourceSize</key><string>{4,4}</string>
        </dict>
        <key>garbled.png</key>
        <dict>
            <key>frame</key><string>{{1,2},{3}}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>textureFileName</key><string>sheet.png</string>
        <key>size</key><string>{8,8}</string>
    </dict>
</dict>
</plist>
)";

class GfxSprite : public ::testing::Test {
protected:
    // The sheet names its picture in textureFileName, so both files have to be in the scratch
    // folder before a test loads it.
    void SetUp() override {
        assets.writePng("sheet.png", 8, 8, sheetPixels());
        assets.write("sheet.plist", kSheet);
    }
    // Both caches are shared by the whole process. Emptying them keeps one test from finding
    // frames or textures loaded from another test's folder.
    void TearDown() override {
        SpriteFrameCache::instance().removeAll();
        TextureCache::instance().removeAllTextures();
    }
    // Built before SetUp and destroyed after TearDown, so the folder is the asset root for the
    // whole test and the old root comes back afterwards.
    ScratchAssets assets;
};

constexpr std::uint32_t kRed = argb(255, 0, 0, 255);

}  // namespace

TEST_F(GfxSprite, SheetFramesAreReadAndBrokenEntriesSkipped) {
    LogCapture log;
    EXPECT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"), 2);
    // Each skipped entry is named in the log once, and the good frames beside it still load.
    EXPECT_EQ(log.count("outside.png"), 1);
    EXPECT_EQ(log.count("garbled.png"), 1);
    SpriteFrame* f = SpriteFrameCache::instance().spriteFrameByName("block.png");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getRect(), Rect(4, 2, 2, 2));
    EXPECT_EQ(f->getOffset(), Vec2(1, 1));
    EXPECT_EQ(f->getOriginalSize(), Size(6, 6));
    // The frame shares the texture cached under the picture's file name instead of holding a
    // second copy.
    EXPECT_EQ(f->getTexture(), TextureCache::instance().textureForKey("sheet.png"));
    EXPECT_TRUE(f->getTexture()->hasPremultipliedAlpha());
}

TEST_F(GfxSprite, BrokenOrMissingSheetsAddNothing) {
    // The tags are never closed, so the parse itself fails; the next sheet is well formed but
    // names a picture that isn't there.
    assets.write("notxml.plist", "<plist><dict><key>frames</key>");
    assets.write("nopicture.plist",
                 "<plist version=\"1.0\"><dict><key>frames</key><dict/><key>metadata</key>"
                 "<dict><key>textureFileName</key><string>gone.png</string></dict></dict></plist>");
    LogCapture log;
    auto& cache = SpriteFrameCache::instance();
    EXPECT_EQ(cache.addSpriteFramesWithFile("notxml.plist"), 0);
    EXPECT_EQ(cache.addSpriteFramesWithFile("nopicture.plist"), 0);
    EXPECT_EQ(cache.addSpriteFramesWithFile("absent.plist"), 0);
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(log.count("missing asset: absent.plist"), 1);
    EXPECT_EQ(log.count("missing asset: gone.png"), 1);
    EXPECT_EQ(log.count("notxml.plist"), 1);

    // "nan" and "inf" parse as numbers but are no place on a picture.
    std::string nan = kSheet;
    // 13 is the length of the text replaced, block.png's whole frame rectangle.
    nan.replace(nan.find("{{4,2},{2,2}}"), 13, "{{nan,2},{2,2}}");
    // The longer search text lands on bar.png's sourceSize: in its frame rectangle {3,1} is
    // followed by another brace, not by the closing tag.
    nan.replace(nan.find("{3,1}</string>\n        </dict>"), 5, "{inf,1}");
    assets.write("nan.plist", nan);
    // The other two entries are still broken, so now none of the four is usable.
    EXPECT_EQ(cache.addSpriteFramesWithFile("nan.plist"), 0);
    EXPECT_EQ(log.count("block.png is malformed"), 1);
    EXPECT_EQ(log.count("bar.png is malformed"), 1);
}

TEST_F(GfxSprite, NonFinitePlacementDrawsNothing) {
    auto s = Sprite::create("sheet.png");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One bad value per case. The other values would put the 8x8 picture squarely over the target,
    // so an empty result can only come from the bad one.
    struct Case {
        float x, y, scale;
    } cases[] = {{nan, 4, 1}, {4, inf, 1}, {4, 4, nan}, {4, 4, inf}};
    for (const Case& c : cases) {
        Framebuffer fb(8, 8);
        Renderer r(fb);
        s->setPosition(c.x, c.y);
        s->setScale(c.scale);
        s->visit(r, Affine::identity());
        EXPECT_EQ(gfxtest::countOther(fb, 0), 0) << c.x << " " << c.y << " " << c.scale;
    }
}

TEST_F(GfxSprite, TrimmedFrameIsDrawnAtItsOffsetInsideTheCanvas) {
    ASSERT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"), 2);
    auto s = Sprite::createWithSpriteFrameName("block.png");
    EXPECT_EQ(s->getContentSize(), Size(6, 6));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setPosition(3, 3);  // canvas covers world [0,6] x [0,6]
    EXPECT_EQ(s->boundingBox(), Rect(0, 0, 6, 6));

    // Trimmed 2x2 sits 1 right and 1 up of the canvas centre: world [3,5]^2,
    // rows 1..2 of a 6-row target.
    struct Case {
        bool flipX, flipY;
        int x0, row0;
    } cases[] = {{false, false, 3, 1}, {true, false, 1, 1}, {false, true, 3, 3}};
    // A flip mirrors the offset about the canvas centre (3, 3) as well as the picture. Unflipped,
    // the block is centred at (4, 4); flipX moves it to x = 2, so columns 1..2. flipY moves it to
    // y = 2, world [1,3], which is rows 3..4 because rows count down from the top.
    for (const Case& c : cases) {
        // Both flips are set on every pass, since the cases share one sprite and would otherwise
        // inherit the last one's state.
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        Framebuffer fb(6, 6);
        Renderer r(fb);
        s->visit(r, Affine::identity());
        for (int row = 0; row < 6; ++row)
            for (int x = 0; x < 6; ++x) {
                bool in = x >= c.x0 && x < c.x0 + 2 && row >= c.row0 && row < c.row0 + 2;
                // The block's edges fall on whole pixels, so each pixel is either full red or
                // untouched and can be compared exactly.
                EXPECT_EQ(at(fb, x, row), in ? kRed : 0u)
                    << x << "," << row << " flip " << c.flipX << c.flipY;
            }
    }
}

TEST_F(GfxSprite, MissingPicturesGiveEmptySpritesThatDrawNothing) {
    LogCapture log;
    auto a = Sprite::create("nope.png");
    auto b = Sprite::createWithSpriteFrameName("nope-frame.png");
    EXPECT_EQ(log.count("missing asset: nope.png"), 1);
    EXPECT_EQ(log.count("missing asset: nope-frame.png"), 1);
    // The file exists and starts with a PNG signature, so this sprite fails in decoding, not in
    // the file search.
    assets.write("corrupt.png", "\x89PNG\r\n\x1a\n garbage");
    auto c = Sprite::create("corrupt.png");
    // The loop borrows raw pointers; a, b and c keep the sprites alive meanwhile.
    for (Sprite* s : {a.get(), b.get(), c.get()}) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getTexture(), nullptr);
        EXPECT_EQ(s->getContentSize(), Size(0, 0));
        Framebuffer fb(2, 2);
        Renderer r(fb);
        s->setPosition(1, 1);
        s->visit(r, Affine::identity());
        EXPECT_EQ(gfxtest::countOther(fb, 0), 0);
    }
}

TEST_F(GfxSprite, TextureAndFrameSettersKeepWhatTheyPromise) {
    auto s = Sprite::create("sheet.png");
    ASSERT_TRUE(s->getTexture());
    EXPECT_EQ(s->getContentSize(), Size(8, 8));
    // Textures loaded from files are premultiplied, and the sprite takes its blend mode from its
    // texture.
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::premultiplied());

    std::vector<std::uint8_t> raw(4 * 4 * 4, 200);
    auto straight = Texture2D::createWithRGBA(raw.data(), 4, 4);
    // This rectangle fits the 4x4 texture too (1 + 3 = 4) but covers neither texture whole, so a
    // reset by setTexture would show.
    s->setTextureRect(Rect(1, 1, 3, 2));
    s->setTexture(straight.get());  // keeps the rectangle and size
    EXPECT_EQ(s->getTextureRect(), Rect(1, 1, 3, 2));
    EXPECT_EQ(s->getContentSize(), Size(3, 2));
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::straight());
    s->initWithTexture(straight.get());  // whole texture
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 4, 4));
    EXPECT_EQ(s->getContentSize(), Size(4, 4));
    s->setBlendFunc(BlendFunc::additive());
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::additive());

    ASSERT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"), 2);
    // Setting a frame replaces the texture, rectangle and size together; the size is the frame's
    // sourceSize. The name is looked up among loaded frames, so the sheet has to be loaded first.
    s->setSpriteFrame("bar.png");
    EXPECT_EQ(s->getTextureRect(), Rect(0, 6, 3, 1));
    EXPECT_EQ(s->getContentSize(), Size(3, 1));
    EXPECT_EQ(s->getTexture(), TextureCache::instance().textureForKey("sheet.png"));
    // With an explicit rectangle, the size follows the rectangle and not the 4x4 texture.
    auto t = Sprite::createWithTexture(straight.get(), Rect(0, 0, 2, 3));
    EXPECT_EQ(t->getContentSize(), Size(2, 3));
}
