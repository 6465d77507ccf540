// The outfit accessories fit the dress-up girl: every layer lies on the
// body's canvas and is laid exactly on it, so a layer's own pixels are
// compared with the body's geometry (dress_girl.h) and with the other
// layers it is worn with. The list cells of every dress-up list exist.
// Composed previews go to DRESS_PREVIEW_DIR for review.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "art/dress_acc_common.h"
#include "art/dress_girl.h"
#include "art/makeup_face.h"
#include "asset_pictures.h"

namespace fs = std::filesystem;

namespace {

const fs::path kPreview = DRESS_PREVIEW_DIR;

using namespace assettest;

namespace dr = assetgen::dress;

std::string numbered(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// Topmost and lowest opaque rows within columns x0..x1 (-1 when empty).
std::pair<int, int> rowSpan(const Image& img, int x0, int x1) {
    int top = -1, bottom = -1;
    for (int y = 0; y < img.h; ++y)
        for (int x = x0; x <= x1; ++x)
            if (img.alpha(x, y) >= 128) {
                if (top < 0) top = y;
                bottom = y;
            }
    return {top, bottom};
}

const Image& bodyLayer(const std::string& name) {
    const Image& img = library().get(name);
    EXPECT_EQ(img.w, dr::kBodyW) << name << " is not on the body's canvas";
    EXPECT_EQ(img.h, dr::kBodyH) << name << " is not on the body's canvas";
    return img;
}

void writeOnBody(const std::string& label, const std::vector<std::string>& layers) {
    Image preview = library().get("girl_dress.png");
    for (const auto& l : layers) over(preview, library().get(l));
    writePng(kPreview / (label + ".png"), preview);
}

// Crowns rest on the head whatever the hairstyle: over the middle of the head
// the band reaches down into the hair (no gap) without sinking towards the
// forehead, and nothing of the crown comes down to the brows.
TEST(DressAccessories, CrownsRestOnEveryHairstyle) {
    ASSERT_TRUE(library().ok());
    const int ax = int(dr::kAxisX);
    for (int i = 1; i <= 10; ++i) {
        const std::string n = numbered("huangguan%d.png", i);
        SCOPED_TRACE(n);
        const Image& crown = bodyLayer(n);
        ASSERT_FALSE(crown.empty());
        const Bounds b = bounds(crown);
        ASSERT_FALSE(b.empty());
        EXPECT_NEAR((b.x0 + b.x1) / 2.0, dr::kAxisX, 4) << "crown off the middle of the head";
        EXPECT_LT(b.y1, dr::kBrowY - 25) << "crown comes down over the forehead";
        const int bandBottom = rowSpan(crown, ax - 3, ax + 3).second;
        for (int h = 1; h <= 10; ++h) {
            const std::string hn = numbered("dress_faxing%d.png", h);
            SCOPED_TRACE(hn);
            const int hairTop = rowSpan(bodyLayer(hn), ax - 3, ax + 3).first;
            ASSERT_GE(hairTop, 0);
            EXPECT_GE(bandBottom, hairTop) << "crown floats above the hair";
            EXPECT_LE(bandBottom - hairTop, 14) << "crown sinks into the hair";
        }
        writeOnBody("crown_" + n, {"dress_faxing6.png", n});
    }
}

// Earrings hang from the ear lobes of "face.png" at both stages' face sizes,
// and from nowhere else: the hook on each side is its topmost point.
TEST(DressAccessories, DressEarringsHangFromTheLobes) {
    ASSERT_TRUE(library().ok());
    namespace mk = assetgen::makeup;
    for (int i = 1; i <= 10; ++i) {
        const std::string n = numbered("dress_erhuan%d.png", i);
        SCOPED_TRACE(n);
        const Image& ear = bodyLayer(n);
        ASSERT_FALSE(ear.empty());
        const int ax = int(dr::kAxisX);
        for (int side : {-1, 1}) {
            SCOPED_TRACE(side < 0 ? "left" : "right");
            const Bounds b = side < 0 ? bounds(ear, 0, ax) : bounds(ear, ax, ear.w);
            ASSERT_FALSE(b.empty());
            double sx = 0, cnt = 0;
            for (int y = b.y0; y < b.y0 + 2; ++y)
                for (int x = side < 0 ? 0 : ax; x < (side < 0 ? ax : ear.w); ++x)
                    if (ear.alpha(x, y) >= 128) sx += x + 0.5, ++cnt;
            for (double scale : {dr::kFaceScaleDress, dr::kFaceScaleShow}) {
                const double lobeX = dr::faceToBodyX(mk::kAxisX + side * mk::kEarLobeDX, scale);
                const double lobeY = dr::faceToBodyY(mk::kEarLobeY, scale);
                EXPECT_NEAR(sx / cnt, lobeX, 6) << "hook beside the lobe at scale " << scale;
                EXPECT_NEAR(b.y0 + 0.5, lobeY, 6) << "hook off the lobe at scale " << scale;
            }
            EXPECT_GT(b.y1, dr::kLobeY + 5) << "nothing hangs from the lobe";
            EXPECT_LT(b.y1, dr::kShoulderY) << "earring hangs down to the shoulders";
        }
    }
    writeOnBody("earrings", {"dress_faxing3.png", "dress_erhuan2.png"});
}

// Shoes cover her feet and stay on the lower legs; bracelets sit round the
// wrists; necklaces lie round the neck base; bags are held in her right hand
// or hang at her right side.
TEST(DressAccessories, ShoesJewelleryAndBagsSitOnHer) {
    ASSERT_TRUE(library().ok());
    const Image& body = bodyLayer("girl_dress.png");
    ASSERT_FALSE(body.empty());
    const double ax = dr::kAxisX;
    // The front of the foot, below the instep (flats leave the instep bare).
    const Region toes = [&body](double x, double y) {
        return y >= dr::acc::kFootY - 2 && body.alpha(int(x), int(y)) >= 200;
    };
    for (int i = 1; i <= 10; ++i) {
        const std::string n = numbered("xiezi%d.png", i);
        SCOPED_TRACE(n);
        const Image& shoe = bodyLayer(n);
        // Sandals (6) are straps over bare toes.
        EXPECT_GE(coverage(shoe, toes), i == 6 ? 0.3 : 0.9) << "bare toes show";
        EXPECT_GE(land(shoe, box(ax - 45, dr::kKneeY, ax + 45, dr::kSoleY + 6)).share(), 0.99)
            << "shoe reaches beyond her feet and shins";
    }
    for (int i = 1; i <= 10; ++i) {
        const std::string n = numbered("shouzhuo%d.png", i);
        SCOPED_TRACE(n);
        const Image& ring = bodyLayer(n);
        for (int side : {-1, 1}) {
            const double wx = side > 0 ? dr::kWristJ.x : dr::mirrorX(dr::kWristJ.x);
            const Bounds b = side < 0 ? bounds(ring, 0, int(ax)) : bounds(ring, int(ax), ring.w);
            ASSERT_FALSE(b.empty());
            EXPECT_NEAR((b.x0 + b.x1 + 1) / 2.0, wx, 3) << "bracelet beside the wrist";
            EXPECT_LE(b.x1 - b.x0 + 1, 2 * dr::kWristJ.r + 11)
                << "bracelet much wider than the wrist";
            EXPECT_GE(b.x1 - b.x0 + 1, 2 * dr::kWristJ.r) << "bracelet narrower than the wrist";
            EXPECT_LT(b.y0, dr::kWristJ.y + 4) << "bracelet below the wrist";
            EXPECT_GT(b.y1, dr::kWristJ.y - 4) << "bracelet above the wrist";
        }
        EXPECT_GE(land(ring, bothSides(ax, disc(dr::kWristJ.x, dr::kWristJ.y + 3, 16))).share(),
                  0.97);
    }
    for (int i = 1; i <= 10; ++i) {
        const std::string n = numbered("dress_xianglian%d.png", i);
        SCOPED_TRACE(n);
        const Image& neck = bodyLayer(n);
        EXPECT_GE(land(neck, box(ax - 40, dr::kChinY + 8, ax + 40, dr::kArmpitY + 10)).share(),
                  0.99)
            << "necklace off her neck and collarbones";
        const auto [top, bottom] = rowSpan(neck, int(ax) - 1, int(ax) + 1);
        EXPECT_GE(top, int(dr::kChinY) + 8) << "necklace over her chin";
        EXPECT_LE(top, int(dr::kShoulderY) + 40) << "necklace hangs too low";
    }
    for (int i = 1; i <= 10; ++i) {
        const std::string n = numbered("bao%d.png", i);
        SCOPED_TRACE(n);
        const Image& bag = bodyLayer(n);
        EXPECT_GE(
            land(bag, box(ax - 45, dr::kShoulderY - 4, dr::kBodyW, dr::kHandJ.y + 60)).share(),
            0.99)
            << "bag away from her right side";
        if (i != 3) {  // the round bag hangs on a strap, not from her hand
            EXPECT_GE(coverage(bag, disc(dr::kHandJ.x, dr::kHandJ.y - 3, 5)), 0.5)
                << "bag not in her hand";
        }
    }
    writeOnBody("worn", {"lianyiqun2.png", "xiezi5.png", "shouzhuo2.png", "dress_xianglian2.png",
                         "bao7.png", "dress_faxing1.png", "huangguan1.png", "dress_erhuan1.png"});
}

// Every dress-up list finds a cell for each of its items, 80 points wide
// and all of one size; where the first cell takes the item off, it differs
// from the item cells.
TEST(DressAccessories, DressListCellsExist) {
    ASSERT_TRUE(library().ok());
    struct List {
        const char* pattern;
        int cells;
    };
    for (const List& l :
         {List{"_dress_faxing%d.png", 10}, List{"_huangguan%d.png", 10},
          List{"_dress_erhuan%d.png", 11}, List{"_dress_xianglian%d.png", 11},
          List{"_shangyi%d.png", 10}, List{"_xiayi%d.png", 9}, List{"_lianyiqun%d.png", 10},
          List{"_shouzhuo%d.png", 11}, List{"_xiezi%d.png", 10}, List{"_bao%d.png", 11}}) {
        SCOPED_TRACE(l.pattern);
        for (int k = 1; k <= l.cells; ++k) {
            const Image& cell = library().get(numbered(l.pattern, k));
            ASSERT_FALSE(cell.empty()) << "no cell " << k;
            EXPECT_EQ(cell.w, 80);
            EXPECT_EQ(cell.h, library().get(numbered(l.pattern, 1)).h);
        }
        if (l.cells == 11) {
            EXPECT_NE(library().get(numbered(l.pattern, 1)).px,
                      library().get(numbered(l.pattern, 2)).px);
        }
    }
}

}  // namespace
