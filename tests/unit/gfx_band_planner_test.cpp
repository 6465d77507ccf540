// The band planner: bands tile their area row for row whatever its size and
// the thread count, follow the cost of the draws, and start under the last
// opaque draw that covers them outside any clip, which spares their clear.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "graphics/band_planner.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"

using namespace qe;
using bands::Band;

namespace {

const Color4B kOpaque{10, 20, 30, 255};

std::string text(const PixelBox& b) {
    std::string s = "[";
    for (int v : {b.x0, b.y0, b.x1, b.y1}) s += std::to_string(v) + " ";
    return s + ")";
}

// The bands tile `area`: as wide as it, top to bottom without a gap or an
// overlap, down to its last row, each of kMinRows rows or more (one band
// when the area has fewer).
void expectTiles(const std::vector<Band>& bands, const PixelBox& area, const std::string& what) {
    ASSERT_FALSE(bands.empty()) << what;
    int y = area.y0;
    for (const Band& b : bands) {
        EXPECT_EQ(b.box.x0, area.x0) << what << " " << text(b.box);
        EXPECT_EQ(b.box.x1, area.x1) << what << " " << text(b.box);
        EXPECT_EQ(b.box.y0, y) << what << " " << text(b.box);
        if (area.y1 - area.y0 >= bands::kMinRows) {
            EXPECT_GE(b.box.y1 - b.box.y0, bands::kMinRows) << what << " " << text(b.box);
        }
        y = b.box.y1;
    }
    EXPECT_EQ(y, area.y1) << what << ": the last row";
}

// A full-frame opaque rectangle (a backdrop), then a blended one over the
// top rows and a turned one lower down.
void busy(Renderer& r, int w, int h) {
    r.drawRect(Size(float(w), float(h)), Affine::identity(), kOpaque);
    r.drawRect(Size(float(w), 20), Affine::translation(0, float(h - 20)), {200, 0, 0, 128});
    r.drawRect(Size(30, 30), Affine::translation(40, 40) * Affine::rotation(30), {0, 200, 0, 255});
}

TEST(BandPlanner, BandsTileUnevenAreasForAnyThreadCount) {
    Framebuffer fb(97, 131);
    DrawList list;
    {
        Renderer r(fb, list);
        busy(r, fb.width(), fb.height());
    }
    const struct {
        PixelBox area;
        const char* what;
    } areas[] = {
        {{0, 0, 97, 131}, "odd frame"},
        {{5, 7, 61, 7 + 8 * 5 + 7}, "offset, height 8n + 7"},
        {{0, 123, 97, 131}, "exactly kMinRows rows"},
        {{3, 60, 40, 65}, "fewer rows than kMinRows"},
        {{0, 0, 97, 1}, "one row"},
    };
    for (const auto& a : areas)
        for (int threads : {1, 2, 3, 8, 32}) {
            std::string what = a.what;
            what += ", threads: ";
            what += std::to_string(threads);
            expectTiles(bands::plan(list, a.area, threads), a.area, what);
            expectTiles(bands::planAreas(list, {0, 0, 97, 131}, {a.area}, threads), a.area,
                        what + " (areas)");
        }
    for (int count : {1, 2, 3, 7, 16, 1000}) {
        const PixelBox frame{0, 0, 97, 131};
        const auto bands = bands::planCount(list, frame, count);
        expectTiles(bands, frame, std::to_string(count) + " bands");
        EXPECT_LE(int(bands.size()), std::min(count, 131 / bands::kMinRows));
    }
    EXPECT_TRUE(bands::plan(list, {0, 0, 0, 131}, 4).empty());
    EXPECT_TRUE(bands::planCount(list, {10, 10, 10, 20}, 4).empty());
}

TEST(BandPlanner, OneThreadDrawsOneBandManyGetSeveralEach) {
    Framebuffer fb(120, 200);  // smaller than a core's cache
    DrawList list;
    {
        Renderer r(fb, list);
        busy(r, fb.width(), fb.height());
    }
    const PixelBox frame{0, 0, 120, 200};
    const auto one = bands::plan(list, frame, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].box, frame);
    for (int threads : {2, 4, 6}) {
        const auto many = bands::plan(list, frame, threads);
        EXPECT_EQ(int(many.size()), threads * bands::kBandsPerThread) << threads;
        expectTiles(many, frame, std::to_string(threads) + " threads");
        // The same list is cut the same way again.
        const auto again = bands::plan(list, frame, threads);
        ASSERT_EQ(again.size(), many.size());
        for (std::size_t i = 0; i < many.size(); ++i) EXPECT_EQ(again[i].box, many[i].box);
    }
    // A frame bigger than a core's cache is cut even for one thread.
    Framebuffer big(1080, 1920);
    DrawList bigList;
    {
        Renderer r(big, bigList);
        busy(r, big.width(), big.height());
    }
    const PixelBox bigFrame{0, 0, 1080, 1920};
    const auto cut = bands::plan(bigList, bigFrame, 1);
    EXPECT_GT(cut.size(), 1u);
    expectTiles(cut, bigFrame, "big frame, one thread");
}

TEST(BandPlanner, CostlyRowsGetThinnerBands) {
    Framebuffer fb(100, 160);
    DrawList list;
    {
        Renderer r(fb, list);
        // A turned rectangle costs far more per pixel than the clear, and
        // lies over the top 40 rows only.
        r.drawRect(Size(60, 60), Affine::translation(50, 140) * Affine::rotation(45),
                   {0, 0, 200, 200});
    }
    const auto bands = bands::planCount(list, {0, 0, 100, 160}, 4);
    ASSERT_EQ(bands.size(), 4u);
    expectTiles(bands, {0, 0, 100, 160}, "costly top");
    EXPECT_LT(bands[0].box.y1 - bands[0].box.y0, bands[3].box.y1 - bands[3].box.y0);
}

// Where drawing each band starts and whether it is cleared, with a list
// of: [0] blended rect, [1] the cover under test, [2] blended rect.
TEST(BandPlanner, BandsStartUnderTheLastOpaqueCoverOutsideClips) {
    constexpr int kW = 64, kH = 64;
    const auto opaqueArt = [] {
        std::vector<std::uint32_t> words(std::size_t(kW) * kH, 0xFF336699u);
        return Texture2D::createWithARGB(std::move(words), kW, kH, true);
    }();
    const Color4B blended{200, 0, 0, 128};
    struct Case {
        const char* what;
        std::function<void(Renderer&)> cover;
        int coveredBands;  // of four, from the top, that start at the cover
        std::size_t first;
    };
    const Case cases[] = {
        {"opaque rect over the frame", [&](Renderer& r) { r.drawRect(Size(kW, kH), {}, kOpaque); },
         4, 1},
        {"opaque rect over the top half",
         [&](Renderer& r) {
             r.drawRect(Size(kW, kH / 2), Affine::translation(0, kH / 2), kOpaque);
         },
         2, 1},
        {"translucent rect over the frame",
         [&](Renderer& r) {
             r.drawRect(Size(kW, kH), {}, {10, 20, 30, 254});
         },
         0, 0},
        {"opaque rect a pixel short of the right edge",
         [&](Renderer& r) { r.drawRect(Size(kW - 1, kH), {}, kOpaque); }, 0, 0},
        {"opaque picture copied over the frame",
         [&](Renderer& r) {
             r.drawTexture(*opaqueArt, Rect(0, 0, kW, kH), {}, 255, {}, BlendFunc::premultiplied());
         },
         4, 1},
        {"opaque picture at opacity 254",
         [&](Renderer& r) {
             r.drawTexture(*opaqueArt, Rect(0, 0, kW, kH), {}, 254, {}, BlendFunc::premultiplied());
         },
         0, 0},
        // Clipped to the whole frame it still shows only through its clip:
        // the bands under it are cleared and drawn from the start.
        {"opaque rect inside a clip",
         [&](Renderer& r) {
             r.pushClip(Rect(0, 0, kW, kH));
             r.drawRect(Size(kW, kH), {}, kOpaque);
             r.popClip();
         },
         0, 0},
        {"opaque picture inside a clip of its top half",
         [&](Renderer& r) {
             r.pushClip(Rect(0, kH / 2, kW, kH / 2));
             r.drawTexture(*opaqueArt, Rect(0, 0, kW, kH), {}, 255, {}, BlendFunc::premultiplied());
             r.popClip();
         },
         0, 0},
    };
    for (const Case& c : cases) {
        Framebuffer fb(kW, kH);
        DrawList list;
        {
            Renderer r(fb, list);
            r.drawRect(Size(10, 10), {}, blended);
            c.cover(r);
            r.drawRect(Size(10, 10), Affine::translation(20, 20), blended);
        }
        for (const auto& bands :
             {bands::planCount(list, {0, 0, kW, kH}, 4),
              bands::planAreas(list, {0, 0, kW, kH},
                               {{0, 0, kW, 16}, {0, 16, kW, 32}, {0, 32, kW, 48}, {0, 48, kW, 64}},
                               1)}) {
            ASSERT_EQ(bands.size(), 4u) << c.what;
            for (int i = 0; i < 4; ++i) {
                const bool covered = i < c.coveredBands;
                EXPECT_EQ(bands[std::size_t(i)].clear, !covered) << c.what << ", band " << i;
                EXPECT_EQ(bands[std::size_t(i)].first, covered ? c.first : 0u)
                    << c.what << ", band " << i;
            }
        }
    }
}

TEST(BandPlanner, TheLastCoverWins) {
    Framebuffer fb(40, 40);
    DrawList list;
    {
        Renderer r(fb, list);
        r.drawRect(Size(40, 40), {}, kOpaque);  // 0
        r.pushClip(Rect(0, 0, 40, 40));         // 1
        r.drawRect(Size(40, 40), {}, kOpaque);  // 2: clipped, not a start
        r.popClip();                            // 3
        r.drawRect(Size(40, 20), {}, kOpaque);  // 4: the bottom half
        r.drawRect(Size(5, 5), {}, {1, 2, 3, 100});
    }
    const auto bands = bands::planCount(list, {0, 0, 40, 40}, 2);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_FALSE(bands[0].clear);
    EXPECT_EQ(bands[0].first, 0u);
    EXPECT_FALSE(bands[1].clear);
    EXPECT_EQ(bands[1].first, 4u);
}

}  // namespace
