// The makeup stage's numbers: where the face layers sit, the fifty
// dressing-table items, the page snap, the choice lists. Read by the stage,
// the art generator and the tests, so each number lives here once.
//
// Units: "W" and "H" fractions are of the window size; "art" values are in
// the art's own points (768 x 1024 design) and are multiplied by W / 768 for
// the table, its items and the sponge, by H / 1024 for the face and the list.
#pragma once

#include <cstdint>

#include "stages/page_range.h"

namespace makeup {

// --- face layers --------------------------------------------------------
// Offsets from the window centre as fractions of the face picture's content
// size (then scaled by H / 1024).
struct FaceOffset {
    double kx, ky;
};
inline constexpr FaceOffset kEyeShadowAt{-0.0117948, 0.107692};
inline constexpr FaceOffset kEyeLineAt{-0.01, 0.098462};
inline constexpr FaceOffset kLashesAt{-0.01, 0.11};
inline constexpr FaceOffset kBlushAt{-0.0128205, 0.0076923};
inline constexpr FaceOffset kLipstickAt{-0.01, -0.05};
inline constexpr double kLipstickShiftArt = 4;  // extra x, times W / 768
inline constexpr FaceOffset kEarringsAt{-0.01, -0.07};
inline constexpr FaceOffset kNecklaceAt{0.023077, -0.335};

inline constexpr int kPenSize = 15;  // brush radius of every canvas

// --- z orders -------------------------------------------------------------
inline constexpr int kZBackground = -1;
inline constexpr int kZFace = 0;
inline constexpr int kZComposite = 10;
inline constexpr int kZTable = 12;
inline constexpr int kZListFrame = 12;
inline constexpr int kZItems = 13;
inline constexpr int kZSponge = 13;
inline constexpr int kZList = 13;
inline constexpr int kZToolBar = 20;

// --- dressing table ---------------------------------------------------------
inline constexpr int kItemCount = 50;
inline constexpr int kHomeCount = 38;  // items 0..37 fly home / are hinted
inline constexpr int kPages = 8;
inline constexpr int kSponge = 100;  // tool number of the sponge
inline constexpr int kNoTool = -1;

struct Item {
    const char* picture;
    bool frame;  // a sprite frame of the sheets (else a picture file)
    int page;
    double restX;    // fraction of W
    double restY;    // fraction of H
    double liftArt;  // added to the rest y, times W / 768
};

// Index = tool number. Three lipstick names carry a blank before ".png".
inline constexpr Item kItems[kItemCount] = {
    {"shuzi.png", false, 1, 0.235897, 0.065385, 25},
    {"meitonghe.png", false, 1, 0.758974, 0.053846, 25},
    {"yanxian bi.png", false, 2, 0.25641, 0.053846, 25},
    {"yanying he.png", false, 2, 0.676923, 0.096154, 25},
    {"yanying shua.png", false, 2, 0.805128, 0.026923, 25},
    {"_jiemaoshua1.png", true, 3, 0.109744, 0.115385, 0},
    {"_jiemaoshua2.png", true, 3, 0.192821, 0.115385, 0},
    {"_jiemaoshua3.png", true, 3, 0.270769, 0.115385, 0},
    {"_jiemaoshua4.png", true, 3, 0.349744, 0.115385, 0},
    {"_jiemaoshua5.png", true, 3, 0.4307692, 0.115385, 0},
    {"jiemaoshua1_1.png", true, 3, 0.635897, 0.092308, 0},
    {"jiemaoshua1_2.png", true, 3, 0.707692, 0.092308, 0},
    {"jiemaoshua1_3.png", true, 3, 0.779487, 0.092308, 0},
    {"jiemaoshua1_4.png", true, 3, 0.851282, 0.092308, 0},
    {"saihongshua1.png", true, 4, 0.117949, 0.016923, 45},
    {"saihongshua2.png", true, 4, 0.304615, 0.016923, 45},
    {"saihongshua3.png", true, 4, 0.4912821, 0.016923, 45},
    {"saihongshua4.png", true, 4, 0.674872, 0.016923, 45},
    {"saihongshua5.png", true, 4, 0.861538, 0.016923, 45},
    {"saihongshua6.png", true, 5, 0.117949, 0.016923, 45},
    {"saihongshua7.png", true, 5, 0.304615, 0.016923, 45},
    {"saihongshua8.png", true, 5, 0.4912821, 0.016923, 45},
    {"saihongshua9.png", true, 5, 0.674872, 0.016923, 45},
    {"saihongshua10.png", true, 5, 0.861538, 0.016923, 45},
    {"kouhongbi1.png", true, 6, 0.125128, 0.107692, 0},
    {"kouhongbi2.png", true, 6, 0.244103, 0.107692, 0},
    {"kouhongbi3.png", true, 6, 0.367179, 0.107692, 0},
    {"kouhongbi4.png", true, 6, 0.4851282, 0.107692, 0},
    {"kouhongbi5.png", true, 6, 0.605128, 0.107692, 0},
    {"kouhongbi6.png", true, 6, 0.728205, 0.107692, 0},
    {"kouhongbi7 .png", true, 6, 0.851282, 0.107692, 0},
    {"kouhongbi8 .png", true, 7, 0.125128, 0.107692, 0},
    {"kouhongbi9.png", true, 7, 0.244103, 0.107692, 0},
    {"kouhongbi10.png", true, 7, 0.367179, 0.107692, 0},
    {"kouhongbi11.png", true, 7, 0.4851282, 0.107692, 0},
    {"kouhongbi12.png", true, 7, 0.605128, 0.107692, 0},
    {"kouhongbi13 .png", true, 7, 0.728205, 0.107692, 0},
    {"kouhongbi14.png", true, 7, 0.851282, 0.107692, 0},
    {"xianglianhe.png", false, 8, 0.246154, 0.084615, 0},
    {"erhuanhe.png", false, 8, 0.779487, 0.096154, 0},
    {"saihonghe1.png", true, 4, 0.117949, 0.076923, 45},
    {"saihonghe2.png", true, 4, 0.304615, 0.076923, 45},
    {"saihonghe3.png", true, 4, 0.4912821, 0.076923, 45},
    {"saihonghe4.png", true, 4, 0.674872, 0.076923, 45},
    {"saihonghe5.png", true, 4, 0.861538, 0.076923, 45},
    {"saihonghe6.png", true, 5, 0.117949, 0.076923, 45},
    {"saihonghe7.png", true, 5, 0.304615, 0.076923, 45},
    {"saihonghe8.png", true, 5, 0.4912821, 0.076923, 45},
    {"saihonghe9.png", true, 5, 0.674872, 0.076923, 45},
    {"saihonghe10.png", true, 5, 0.861538, 0.076923, 45},
};

// The order in which the items join the stage (all at kZItems): later ones
// draw over earlier ones, so brushes lie over their boxes. The first five
// are added while the items are being made, the rest once all exist.
inline constexpr int kAddOrder[kItemCount] = {
    0,  1,  2,  3,  4,                                       // comb .. shadow brush
    39, 38,                                                  // earring, necklace box
    37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24,  // lipsticks 14..1
    49, 48, 47, 46, 45,                                      // blush boxes 10..6
    44, 43, 42, 41, 40,                                      // blush boxes 5..1
    14, 15, 16, 17, 18, 19, 20, 21, 22, 23,                  // blush brushes 1..10
    9,  8,  7,  6,  5,                                       // mascara tubes 5..1
    10, 11, 12, 13,                                          // lash brushes 1..4
};

inline constexpr float kSlideInSeconds = 1.0f;  // page 8 to page 1
inline constexpr float kSnapSeconds = 0.1f;
inline constexpr float kFlyHomeSeconds = 0.1f;

// Sponge: on the table's top edge at the left, bobbing by this much (times
// W / 768) up and back, then resting.
inline constexpr double kSpongeBobArt = 10;
inline constexpr float kSpongeBobSeconds = 0.5f;
inline constexpr float kSpongeRestSeconds = 0.5f;

// Page snap (the rules of stages/dressing_table.h). A step larger than this
// (points) is a flick.
inline constexpr float kFlickStep = 10;
// A snap shorter than this (points) leaves the items where they are.
inline constexpr float kSnapNegligible = 0.01f;
// The snap's reference items: the comb after a step to the left, the lens
// box after one to the right; a slow release puts them at these fractions
// of W.
inline constexpr int kLeftRef = 0, kRightRef = 1;
inline constexpr double kSlowLeftTarget = 0.25;
inline constexpr double kSlowRightTarget = 3 * 0.25;

// Ranges of the reference value a (in W), tested in this order; the first
// that holds gives the page; none: no snap. The second row is open at 2 W,
// unlike the face spa's.
inline constexpr PageRange kPageRanges[] = {
    {0, 1, true, true, 1},    {1, 2, false, false, 1},  {-1, 0, true, false, 2},
    {-2, -1, true, false, 3}, {-3, -2, true, false, 4}, {-4, -3, true, false, 5},
    {-5, -4, true, false, 6}, {-6, -5, true, false, 7}, {-7, -6, true, false, 8},
    {-8, -7, true, false, 8},
};

// --- touch ------------------------------------------------------------------
inline constexpr float kDeadZone = 10;      // points from the touch-down
inline constexpr double kSwipeStepArt = 5;  // times W / 768
inline constexpr float kLongPressSeconds = 1.0f;
inline constexpr float kLongPressTick = 0.1f;
inline constexpr float kTiltSeconds = 0.5f;
inline constexpr float kToolTilt = 45;          // pens, shadow brush, blush brushes
inline constexpr float kUprightToolTilt = -45;  // lash brushes, lipsticks
inline constexpr std::uint8_t kPressedOpacity = 100;
inline constexpr double kTipDiagonal = 0.7071067812590626;

// --- choice list --------------------------------------------------------------
inline constexpr double kListFrameY = 2.3 / 5;  // fraction of H (0.46)
inline constexpr float kListWidthArt = 100, kListHeightArt = 510;
inline constexpr float kCellWidthArt = 100, kCellHeightArt = 150;
inline constexpr float kListInsetXArt = 20;  // from the frame's left edge
inline constexpr float kListInsetHArt = 80;  // frame height minus this, halved
inline constexpr float kListScrollSeconds = 0.5f;
inline constexpr double kHintHopArt = 10;  // times H / 1024
inline constexpr float kHintHopSeconds = 0.1f;

struct ToolList {
    int tool;
    int cells;
    const char* pattern;  // cell pictures, numbered from 1
};
// The hair, necklace and earring patterns are the shared ones (hairName,
// nodeRingName, erHuanName); the same text is repeated here for the tests.
inline constexpr ToolList kToolLists[] = {
    {0, 10, "_dress_faxing%d.png"},  {1, 14, "_yanjing%d.png"}, {2, 10, "yanxian_%d.png"},
    {3, 10, "_yanying%d.png"},       {4, 10, "_yanying%d.png"}, {38, 11, "_dress_xianglian%d.png"},
    {39, 11, "_dress_erhuan%d.png"},
};

}  // namespace makeup
