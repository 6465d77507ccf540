// The dress-up room and the show stage art against the way the game places
// it: the prince stands on the girl's floor line, the list frames sit behind
// their lists, and the category and show buttons are told apart at a glance.
// Reads the built asset tree (files and the two sheets).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "art/dress_girl.h"
#include "asset_pictures.h"
#include "stages/show/show_layout.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = QUELLORA_ASSET_DIR;
constexpr double kW = 768, kH = 1024;

using namespace assettest;

Image file(const fs::path& rel) { return readPng(kRoot / rel); }

// Topmost and bottommost rows holding a clearly opaque pixel.
int topRow(const Image& img, int minAlpha = 128) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.alpha(x, y) >= minAlpha) return y;
    return -1;
}
int bottomRow(const Image& img, int minAlpha = 128) {
    for (int y = img.h - 1; y >= 0; --y)
        for (int x = 0; x < img.w; ++x)
            if (img.alpha(x, y) >= minAlpha) return y;
    return -1;
}

// Share of pixels in [x0, x1) x [y0, y1) (canvas, top down) that are opaque.
double opaqueShare(const Image& img, int x0, int y0, int x1, int y1, int minAlpha = 200) {
    int n = 0, hit = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) hit += img.alpha(x, y) >= minAlpha;
    return n ? double(hit) / n : 0;
}

}  // namespace

TEST(RoomArt, PrinceStandsBesideTheGirlOnHerFloorLine) {
    Image body = file("dressup/girl_dress.png");
    Image prince = library().get("king.png");
    ASSERT_GT(body.w, 0);
    ASSERT_GT(prince.w, 0) << "king.png missing from the sheets";
    // Sprite centres in window points, measured from the top, where the show
    // stage puts them.
    double girlCx = kW * 0.5 + kW * kShowFigure.doneFractionX,
           girlCy = kH - (kH * 0.5 + kH * kShowFigure.doneFractionY);
    double princeCx = kW * 0.5 + kW * show_layout::kPrinceFractionX,
           princeCy = kH - (kH * 0.5 + kH * show_layout::kPrinceFractionY);
    double girlSole = girlCy - body.h / 2.0 + bottomRow(body);
    double princeSole = princeCy - prince.h / 2.0 + bottomRow(prince);
    EXPECT_NEAR(princeSole, girlSole, 6.0);
    // A little taller than her head, never a giant.
    double girlSkull = girlCy - body.h / 2.0 + assetgen::dress::kSkullTop;
    double princeTop = princeCy - prince.h / 2.0 + topRow(prince);
    EXPECT_LT(princeTop, girlSkull);
    EXPECT_GT(princeTop, girlSkull - 90);
    // He stands to her right without covering her face.
    double faceRight = girlCx - body.w / 2.0 + assetgen::dress::kAxisX + 55;
    int faceRow = int(assetgen::dress::kEyeY - body.h / 2.0 + girlCy - (princeCy - prince.h / 2.0));
    int leftmost = prince.w;
    for (int x = 0; x < prince.w && leftmost == prince.w; ++x)
        for (int y = faceRow - 30; y < faceRow + 30; ++y)
            if (prince.alpha(x, y) >= 128) {
                leftmost = x;
                break;
            }
    EXPECT_GT(princeCx - prince.w / 2.0 + leftmost, faceRight);
}

TEST(RoomArt, ListFramesLieBehindTheirLists) {
    // Item list: 100 x 510 at 20 units inside the frame's left edge and 40 above
    // its bottom; the frame hangs from the right window edge.
    Image shu = library().get("biankuang shu.png");
    ASSERT_GT(shu.w, 0);
    EXPECT_GE(shu.w, 120);
    EXPECT_GE(shu.h, 550);
    int listTop = shu.h - 40 - 510;
    EXPECT_GT(opaqueShare(shu, 20, listTop, 120, shu.h - 40), 0.99) << "gaps behind the items";
    EXPECT_GT(opaqueShare(shu, 0, 0, shu.w, listTop), 0.3) << "no frame above the list";
    // Category bar: 650 x 80 at (59, 9) from the bottom left of a bar centred
    // on the window's bottom edge.
    Image heng = library().get("biankuang heng.png");
    ASSERT_GT(heng.w, 0);
    int left = int(heng.w / 2.0 - kW / 2.0 + 59);
    EXPECT_GE(left, 0);
    EXPECT_LE(left + 650, heng.w);
    EXPECT_GE(heng.h, 89);
    EXPECT_GT(opaqueShare(heng, left, heng.h - 89, left + 650, heng.h - 9), 0.99);
}

TEST(RoomArt, ButtonsAreDistinctPictures) {
    std::vector<std::pair<std::string, Image>> kinds;
    for (int k = 1; k <= 10; ++k) {
        std::string n = "dressanniu" + std::to_string(k) + ".png";
        kinds.emplace_back(n, library().get(n));
        ASSERT_EQ(kinds.back().second.w, 80) << n;
        ASSERT_EQ(kinds.back().second.h, 80) << n;
    }
    kinds.emplace_back("changeBgButton.png", library().get("changeBgButton.png"));
    kinds.emplace_back("wangzi anniu.png", library().get("wangzi anniu.png"));
    for (auto& [n, img] : kinds) ASSERT_GT(img.w, 0) << n;
    // Compare the middle of each button (the icon), where the discs differ too.
    auto differ = [](const Image& a, const Image& b) {
        double sum = 0;
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x, ++n) {
                auto pa = a.at(a.w / 2 - 20 + x, a.h / 2 - 20 + y);
                auto pb = b.at(b.w / 2 - 20 + x, b.h / 2 - 20 + y);
                for (int c = 0; c < 3; ++c) sum += std::abs(int(pa[c]) - int(pb[c]));
            }
        return sum / (n * 3);
    };
    for (std::size_t i = 0; i < kinds.size(); ++i)
        for (std::size_t j = i + 1; j < kinds.size(); ++j)
            EXPECT_GT(differ(kinds[i].second, kinds[j].second), 12.0)
                << kinds[i].first << " vs " << kinds[j].first;
}

TEST(RoomArt, StageBackdropsAreFullAndDifferent) {
    Image dress = file("dressup/background_dress.png");
    Image one = file("king/kingBackGround1.png"), two = file("king/kingBackGround2.png");
    for (const Image* img : {&dress, &one, &two}) {
        ASSERT_EQ(img->w, 768);
        ASSERT_EQ(img->h, 1024);
        EXPECT_DOUBLE_EQ(opaqueShare(*img, 0, 0, 768, 1024, 255), 1.0);
    }
    double sum = 0;
    for (std::size_t i = 0; i < one.px.size(); i += 4)
        for (int c = 0; c < 3; ++c) sum += std::abs(int(one.px[i + c]) - int(two.px[i + c]));
    EXPECT_GT(sum / (768.0 * 1024 * 3), 25.0);
}
