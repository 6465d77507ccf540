// The face spa's numbers: where the flaws lie on the girl, the sixteen items
// of the dressing table, the page snap and the treatment geometry. Read by
// the stage and its tests.
//
// Face points are fractions of the girl picture's displayed size from the
// window centre: (0.5 W + kx Gw, 0.5 H + ky Gh), y up. Item rest points are
// fractions of the window: (0.5 W + ax W, 0.5 H + ay H + 25 W / 768).
#pragma once

#include <array>

#include "stages/page_range.h"

namespace spa {

struct FacePoint {
    double kx, ky;
};

inline constexpr FacePoint kDarkCircles = {-0.00769229, 0.02};
// Blemishes 1..7 (index 0 here is blemish 1).
inline constexpr std::array<FacePoint, 7> kBlemishes = {{{-0.0589743, 0.14},
                                                         {0.135897, 0.14},
                                                         {-0.171795, -0.01},
                                                         {0.166667, 0.01},
                                                         {0.0538462, -0.06},
                                                         {0.105128, -0.1},
                                                         {-0.0589743, -0.15}}};
// Stray hairs 0..9: 0..4 on the left, 5..9 their mirror images on the right.
inline constexpr std::array<FacePoint, 10> kHairs = {{{-0.0764102, 0.095385},
                                                      {-0.110256, 0.107692},
                                                      {-0.130769, 0.111538},
                                                      {-0.161538, 0.114615},
                                                      {-0.194359, 0.103077},
                                                      {0.0558974, 0.095385},
                                                      {0.0907693, 0.107692},
                                                      {0.110256, 0.111538},
                                                      {0.14, 0.114615},
                                                      {0.174872, 0.103077}}};
inline constexpr std::array<const char*, 5> kHairFrames = {"zamei0.png", "zamei1.png", "zamei2.png",
                                                           "zamei3.png", "zamei4.png"};
inline constexpr std::array<FacePoint, 5> kDrops = {{{-0.110256, 0.107692},
                                                     {0.151282, 0.0884615},
                                                     {0.0128205, 0.0076923},
                                                     {-0.0794872, -0.0692308},
                                                     {0.115385, -0.115385}}};

// z-orders of the scene.
inline constexpr int kZBackground = -2, kZGirl = -1, kZFace = 0, kZMarks = 2, kZMask2 = 3,
                     kZMaskRaised = 4, kZComposite = 10, kZTable = 11, kZParticles = 11,
                     kZTool = 12, kZEyeMaskTool = 13, kZAppliedEyeMask = 3, kZToolBar = 20;
// The steam rises out of the steamer's nozzle in front of the steamer itself.
inline constexpr int kZSteam = kZTool + 1;
inline constexpr int kAppliedEyeMaskTag = 100;

// The dressing table.
inline constexpr int kPages = 5;
inline constexpr int kTools = 11, kItems = 16;
inline constexpr double kItemLift = 25;  // points (x W / 768) added to every rest y
struct Item {
    const char* frame;
    int page;
    double ax, ay;
    int z;
};
// Indexed by item number (= tool number). The eye mask (4) rests on the
// plate (13): its rest point is read back from the plate.
inline constexpr std::array<Item, kItems> kTable = {{
    {"haimian1.png", 1, 0.0230769, -0.423077, kZTool},       // 0 sponge
    {"huasa.png", 1, 0.330769, -0.361538, kZTool},           // 1 first shower head
    {"shuazi2.png", 2, 0.0384615, -0.438462, kZTool},        // 2 mask brush
    {"huasa.png", 2, 0.330769, -0.361538, kZTool},           // 3 second shower head
    {"yanmo2.png", 3, -0.325641, -0.438462, kZEyeMaskTool},  // 4 eye mask, on the plate
    {"zhenglianqi.png", 3, 0.00256411, -0.388462, kZTool},   // 5 steamer
    {"maojin1.png", 3, 0.330769, -0.384615, kZTool},         // 6 towel
    {"fencizhen.png", 4, -0.212821, -0.438462, kZTool},      // 7 needle
    {"meijia.png", 4, 0.217949, -0.438462, kZTool},          // 8 tweezers
    {"fenpu.png", 5, -0.151282, -0.453846, kZTool},          // 9 powder puff
    {"fendishua.png", 5, 0.074359, -0.453846, kZTool},       // 10 foundation brush
    {"pingzi1.png", 1, -0.289744, -0.407692, kZTool},        // 11 bottle (sponge hops)
    {"pingzi2.png", 2, -0.315385, -0.4, kZTool},             // 12 bottle (brush hops)
    {"panzi.png", 3, -0.325641, -0.438462, kZTool},          // 13 plate (picks the eye mask)
    {"fendiye.png", 5, -0.325641, -0.376923, kZTool},        // 14 foundation bottle (puff hops)
    {"fenhe.png", 5, 0.289744, -0.376923, kZTool},           // 15 powder box (brush hops)
}};
// Page snap: the reference value's ranges (in W), tried in order. Past page
// 1 by up to a width still snaps to page 1, past page 5 by a width to page 5.
inline constexpr PageRange kPageRanges[] = {
    {0, 1, true, true, 1},    {1, 2, false, true, 1},   {-1, 0, true, false, 2},
    {-2, -1, true, false, 3}, {-3, -2, true, false, 4}, {-4, -3, true, false, 5},
    {-5, -4, true, false, 5},
};
// Creation (and drawing) order of the items.
inline constexpr std::array<int, kItems> kCreationOrder = {11, 0, 1, 12, 2,  3, 13, 4,
                                                           5,  6, 7, 8,  14, 9, 10, 15};
// Props and the tool that hops when they are tapped.
struct Partner {
    int prop, tool;
};
inline constexpr std::array<Partner, 4> kPartners = {{{11, 0}, {12, 2}, {14, 9}, {15, 10}}};
inline constexpr int kPlate = 13, kEyeMask = 4;
inline constexpr int kSponge = 0, kShower1 = 1, kBrush = 2, kShower2 = 3, kSteamer = 5, kTowel = 6,
                     kNeedle = 7, kTweezers = 8, kPuff = 9, kFoundationBrush = 10;

// Timing (seconds) and distances (points unless noted).
inline constexpr float kSlideSeconds = 0.5f, kSnapSeconds = 0.1f, kHopSeconds = 0.1f;
inline constexpr double kHopRise = 10;      // x W / 768
inline constexpr float kDeadZone = 10;      // touch moves within this distance are ignored
inline constexpr double kSwipeMinStep = 5;  // x W / 768: a faster horizontal step swipes
inline constexpr float kLongPressSeconds = 1.0f, kLongPressInterval = 0.1f;
inline constexpr float kTiltDegrees = 45, kTiltSeconds = 0.5f;
inline constexpr float kSteamSeconds = 2.0f;
inline constexpr float kEyeMaskRestSeconds = 1.0f, kEyeMaskLeaveSeconds = 1.0f;
inline constexpr double kCentreSquareHalf = 200;           // x H / 1024: the square Q
inline constexpr double kEyeMaskDx = 9, kEyeMaskDy = -10;  // x H / 1024, from the dark circles

// Where tools work, in content heights of the tool's picture (x W / 768):
// left by `left` and up by `up` from the tool's position.
struct Reach {
    double left, up;
};
inline constexpr Reach kShowerReach = {0, 0.35};
inline constexpr Reach kBrushReach = {1.5, 1.5};
inline constexpr Reach kFoundationReach = {1.5, 1.5};
inline constexpr Reach kNeedleReach = {3, 3};
inline constexpr Reach kTweezersReach = {1, 1};
// The mouth of the steamer's nozzle, on top of its round head: where the
// steam comes out (the art draws the nozzle there).
inline constexpr Reach kSteamerNozzle = {0, 0.37};
inline constexpr double kTowelReach = 100;  // x W / 768: the towel's wiping square
inline constexpr double kDropRun = 10;      // x W / 768: how far a drop runs down
inline constexpr float kDropRunSeconds = 2.0f, kDropFadeSeconds = 0.5f;
inline constexpr float kBlemishFadeSeconds = 0.5f;
inline constexpr float kHairFadeSeconds = 0.5f, kHairFlightSeconds = 1.0f;
inline constexpr double kHairFall = 200;  // x H / 1024
inline constexpr float kHairTurn = 180;
inline constexpr float kPinchStepSeconds = 0.1f;
inline constexpr float kFreckleFadeSeconds = 3.0f;

}  // namespace spa
