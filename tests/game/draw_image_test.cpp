// The paint canvas: byte layout, the unscaled touch, the clamped disc, source
// changes and uploads, with exact pixel sets.
#include "widgets/draw_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "engine.h"

using namespace qe;

namespace {

using Pixel = std::pair<int, int>;  // (column, row) of the picture

// Every pixel distinct: R = column, G = row, B = 7, A = 200.
std::vector<std::uint8_t> coordinatePicture(int w, int h) {
    std::vector<std::uint8_t> p(std::size_t(w) * h * 4);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            std::uint8_t* px = &p[(std::size_t(r) * w + c) * 4];
            px[0] = std::uint8_t(c), px[1] = std::uint8_t(r), px[2] = 7, px[3] = 200;
        }
    return p;
}

std::vector<std::uint8_t> solidPicture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                       std::uint8_t a) {
    std::vector<std::uint8_t> p(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < p.size(); i += 4)
        p[i] = r, p[i + 1] = g, p[i + 2] = b, p[i + 3] = a;
    return p;
}

// Pixels of the displayed picture whose alpha is not 0.
std::set<Pixel> paintedPixels(const DrawImage& canvas) {
    std::set<Pixel> out;
    const std::uint8_t* d = canvas.getImageData();
    for (int r = 0; r < canvas.height(); ++r)
        for (int c = 0; c < canvas.width(); ++c)
            if (d[(std::size_t(r) * canvas.width() + c) * 4 + 3] != 0) out.insert({c, r});
    return out;
}

const std::uint8_t* pixelAt(const DrawImage& canvas, int c, int r) {
    return canvas.getImageData() + (std::size_t(r) * canvas.width() + c) * 4;
}

class DrawImageTest : public ::testing::Test {
protected:
    void window(int w, int h) { Director::instance().setFrameSize(w, h); }
    void SetUp() override { window(768, 1024); }
};

}  // namespace

// The dab by cases: which picture pixels end up painted, as an independent
// description of the disc (integer touch, H = 1024 so unscaling is identity).
TEST_F(DrawImageTest, DabPaintsTheClampedDisc) {
    struct Case {
        const char* name;
        int w, h;
        Vec2 centre, touch;
        int radius;
        // Expected: picture pixel (c, r) is painted.
        std::function<bool(int c, int r)> painted;
        std::size_t count;  // cross-check of the set's size
    };
    // 100 x 100 picture at (384, 512): left edge x 334, top row at Y 462.
    // A touch at (384, 512) is pixel (50, 50). The dab's square is
    // [c - r, c + r) x [r - r, r + r): the disc's rim at +r in each direction
    // lies outside it, so the integer disc of radius 15 (709 lattice points)
    // loses its rightmost and lowest point.
    auto disc = [](int cc, int cr, int rad) {
        return [=](int c, int r) {
            int dx = c - cc, dy = r - cr;
            return dx * dx + dy * dy <= rad * rad && dx < rad && dy < rad;
        };
    };
    const Case cases[] = {
        {"r 15 at the centre", 100, 100, {384, 512}, {384, 512}, 15, disc(50, 50, 15), 707},
        // Touch at pixel (2, 1): the disc crosses the top and left edges.
        {"edge-crossing disc", 100, 100, {384, 512}, {336, 561}, 5, disc(2, 1, 5), 41},
        // Exactly on the right edge (x = 434): inside, paints the left half.
        {"touch on the right border",
         100,
         100,
         {384, 512},
         {434, 512},
         3,
         [](int c, int r) {
             int dx = c - 100, dy = r - 50;
             return c < 100 && dx * dx + dy * dy <= 9 && dy < 3;
         },
         11},
        // Exactly on the bottom edge (y = 462, Y = 562 one past the last row).
        {"touch on the bottom border",
         100,
         100,
         {384, 512},
         {384, 462},
         2,
         [](int c, int r) {
             int dx = c - 50, dy = r - 100;
             return r < 100 && dx * dx + dy * dy <= 4 && dx < 2;
         },
         4},
        {"just outside the top border",
         100,
         100,
         {384, 512},
         {384, 562.01f},
         15,
         [](int, int) { return false; },
         0},
        {"just outside the left border",
         100,
         100,
         {384, 512},
         {333.99f, 512},
         15,
         [](int, int) { return false; },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pic = coordinatePicture(c.w, c.h);
        DrawImage canvas;
        canvas.InitImageData(pic.data(), c.w, c.h, c.centre, c.radius, false);
        canvas.updateBrushImage(c.touch);
        std::set<Pixel> expected;
        for (int r = 0; r < c.h; ++r)
            for (int col = 0; col < c.w; ++col)
                if (c.painted(col, r)) expected.insert({col, r});
        EXPECT_EQ(paintedPixels(canvas), expected);
        EXPECT_EQ(expected.size(), c.count);
        // Painted pixels are the source bytes of the same pixel.
        for (auto [col, r] : expected) {
            const std::uint8_t* px = pixelAt(canvas, col, r);
            ASSERT_EQ(px[0], col);
            ASSERT_EQ(px[1], r);
            ASSERT_EQ(px[3], 200);
        }
    }
}

// The touch is unscaled by H / 1024 around the centre: the same window point
// lands on different pixels on windows of different height.
TEST_F(DrawImageTest, WindowHeightChangesWhichPixelATouchHits) {
    struct Case {
        int winW, winH;
        Pixel hit;
    };
    // Centre (300, 400), picture 200 x 100 (pixel (100, 50) at the centre);
    // the touch (330, 410) is 30 right and 10 up of it, on screen.
    const Case cases[] = {
        {768, 1024, {130, 40}},  // s = 1
        {384, 512, {160, 30}},   // s = 0.5: twice as far in picture pixels
        {600, 2048, {115, 45}},  // s = 2: half as far; the width plays no part
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winH);
        window(c.winW, c.winH);
        auto pic = coordinatePicture(200, 100);
        DrawImage canvas;
        canvas.InitImageData(pic.data(), 200, 100, {300, 400}, 0, false);
        canvas.updateBrushImage({330, 410});
        EXPECT_EQ(paintedPixels(canvas), (std::set<Pixel>{}))
            << "radius 0: the half-open square is empty";
        ASSERT_TRUE(canvas.changeImageData(pic.data(), 1, false));
        canvas.updateBrushImage({330, 410});
        // Radius 1: the pixel itself and its upper and left neighbours.
        auto [hc, hr] = c.hit;
        EXPECT_EQ(paintedPixels(canvas), (std::set<Pixel>{{hc, hr}, {hc - 1, hr}, {hc, hr - 1}}));
    }
}

TEST_F(DrawImageTest, ShowAllDecidesTheFirstUpload) {
    auto pic = coordinatePicture(30, 20);
    for (bool showAll : {false, true}) {
        SCOPED_TRACE(showAll);
        DrawImage canvas;
        canvas.InitImageData(pic.data(), 30, 20, {100, 100}, 15, showAll);
        Sprite* sprite = canvas.updateImage();
        ASSERT_NE(sprite, nullptr);
        Texture2D* tex = sprite->getTexture();
        ASSERT_NE(tex, nullptr);
        EXPECT_EQ(tex->pixelsWide(), 30);
        EXPECT_EQ(tex->pixelsHigh(), 20);
        EXPECT_FALSE(tex->hasPremultipliedAlpha());
        EXPECT_EQ(sprite->getPosition(), Vec2(100, 100));
        EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
        std::vector<std::uint8_t> expected = pic;
        if (!showAll)
            for (std::size_t i = 3; i < expected.size(); i += 4) expected[i] = 0;
        EXPECT_EQ(tex->rgba(), expected) << "colour bytes kept, alpha per showAll";
    }
}

// Uploads after the first update the same texture in the painted rectangle
// only: its bytes follow the painting and its content id says which part
// changed.
TEST_F(DrawImageTest, UploadsFollowThePaintingAsRegionUpdates) {
    auto pic = solidPicture(40, 40, 255, 0, 0, 255);
    DrawImage canvas;
    canvas.InitImageData(pic.data(), 40, 40, {384, 512}, 5, false);
    RefPtr<Texture2D> first = canvas.updateImage()->getTexture();
    const std::uint64_t before = first->contentId();
    canvas.updateBrushImage({384, 512});
    Texture2D* second = canvas.updateImage()->getTexture();
    EXPECT_EQ(second, first.get());
    EXPECT_NE(second->contentId(), before);
    Texture2D::TexelRect part;
    ASSERT_TRUE(second->changedSince(before, part)) << "a region update, not a new picture";
    EXPECT_GE(part.x0, 14);
    EXPECT_LE(part.x1, 26);
    EXPECT_GE(part.y0, 14);
    EXPECT_LE(part.y1, 26);
    const std::uint64_t painted = second->contentId();
    canvas.updateImage();
    EXPECT_EQ(second->contentId(), painted) << "nothing painted, nothing uploaded";
    std::vector<std::uint8_t> bytes(canvas.getImageData(), canvas.getImageData() + 40 * 40 * 4);
    EXPECT_EQ(second->rgba(), bytes);
    std::size_t opaque = 0;
    for (std::size_t i = 3; i < bytes.size(); i += 4) opaque += bytes[i] != 0;
    EXPECT_EQ(opaque, std::size_t(79)) << "lattice disc of radius 5 without its +r rim points";
}

TEST_F(DrawImageTest, SourceChangesAffectOnlyLaterDabs) {
    auto red = solidPicture(60, 20, 255, 0, 0, 255);
    auto blue = solidPicture(60, 20, 0, 0, 255, 128);
    DrawImage canvas;
    // H = 1024: picture columns 0..59 at x 354..413, rows 0..19 at Y 502..521.
    canvas.InitImageData(red.data(), 60, 20, {384, 512}, 5, false);
    canvas.updateBrushImage({364, 512});  // pixel (10, 10)
    ASSERT_TRUE(canvas.changeImageData(blue.data(), 5, false));
    canvas.updateBrushImage({370, 512});  // pixel (16, 10): overlaps the first disc
    const std::uint8_t kRed[4] = {255, 0, 0, 255}, kBlue[4] = {0, 0, 255, 128};
    EXPECT_TRUE(std::equal(kRed, kRed + 4, pixelAt(canvas, 7, 10))) << "only the old dab";
    EXPECT_TRUE(std::equal(kBlue, kBlue + 4, pixelAt(canvas, 13, 10))) << "repainted";
    EXPECT_TRUE(std::equal(kBlue, kBlue + 4, pixelAt(canvas, 19, 10))) << "only the new dab";
    EXPECT_EQ(pixelAt(canvas, 30, 10)[3], 0) << "never painted";
    EXPECT_EQ(pixelAt(canvas, 30, 10)[0], 255) << "colour bytes of the hidden start picture stay";
}

TEST_F(DrawImageTest, ClearedSourceErasesToFourZeroBytes) {
    auto pic = solidPicture(50, 50, 10, 20, 30, 255);
    DrawImage canvas;
    canvas.InitImageData(pic.data(), 50, 50, {384, 512}, 15, true);
    EXPECT_EQ(paintedPixels(canvas).size(), std::size_t(2500)) << "showAll: fully shown";
    ASSERT_TRUE(canvas.changeImageData(nullptr, 15, true));
    canvas.updateBrushImage({384, 512});  // pixel (25, 25)
    const std::uint8_t* erased = pixelAt(canvas, 25, 25);
    EXPECT_EQ(std::vector<std::uint8_t>(erased, erased + 4),
              (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(paintedPixels(canvas).size(), std::size_t(2500 - 707));
    const std::uint8_t* kept = pixelAt(canvas, 0, 0);
    EXPECT_EQ(std::vector<std::uint8_t>(kept, kept + 4),
              (std::vector<std::uint8_t>{10, 20, 30, 255}));
}

TEST_F(DrawImageTest, BadCallsChangeNothingButTheRadius) {
    DrawImage empty;
    auto pic = solidPicture(4, 4, 1, 2, 3, 4);
    EXPECT_FALSE(empty.changeImageData(pic.data(), 9, false));
    EXPECT_EQ(empty.brushRadius(), 9);
    EXPECT_FALSE(empty.isInited());
    empty.updateBrushImage({384, 512});  // no pictures: nothing to paint, no crash
    Sprite* s = empty.updateImage();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));

    // A missing picture (null) never becomes a source.
    DrawImage canvas;
    canvas.InitImageData(nullptr, 4, 4, {384, 512}, 15, true);
    EXPECT_FALSE(canvas.isInited());
    canvas.InitImageData(pic.data(), 4, 4, {384, 512}, 15, true);
    EXPECT_FALSE(canvas.changeImageData(nullptr, 3, false));
    EXPECT_EQ(canvas.brushRadius(), 3);
    EXPECT_EQ(std::vector<std::uint8_t>(canvas.getSourceData(), canvas.getSourceData() + 64), pic);
}
