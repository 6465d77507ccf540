// The face spa's numbers: where the flaws lie on the girl, the sixteen items
// of the dressing table, the page snap and the treatment geometry. Read by
// the stage and its tests.
//
// Face points are fractions of the girl picture's displayed size from the
// window centre: (0.5 W + kx Gw, 0.5 H + ky Gh), y up. Item rest points are
// fractions of the window: (0.5 W + ax W, 0.5 H + ay H + 25 W / 768).
#pragma once

#include <array>
#include <iterator>
#include <string_view>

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
// A face mask put away lies behind the background (kZBackground), at one of
// three depths (nearest first); only the `state` line tells them apart.
inline constexpr int kZMaskAway1 = -3, kZMaskAway2 = -4, kZMaskAway3 = -5;
inline constexpr int kAppliedEyeMaskTag = 100;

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

// The dressing table.
inline constexpr int kPages = 5;
inline constexpr double kItemLift = 25;  // points (x W / 768) added to every rest y

// What an item of the table is.
enum class Kind {
    Eraser,  // rubs the composite away along a drag: a face mask's tool
    Spot,    // a spot treatment: acts on the face sprites
    Prop,    // stays on the table; a touch on it shows or hands over its partner
};
// What a tool does beyond its row (stages/face_spa/treatments/): spreading
// or rinsing a face mask, or treating one flaw. None: only what its row says.
enum class Effect {
    None,
    SpreadFirstMask,
    RinseFirstMask,
    SpreadSecondMask,
    RinseSecondMask,
    EyeMask,
    Steam,
    WipeDrops,
    PierceBlemishes,
    PluckHairs,
    PowderFreckles,
};
// The stage's emitters: a dragged tool with a slot carries its emitter at
// its reach point.
enum class Particle { None, Spray, Powder, Foundation, Steam };
// A drag's sound, started at the first step of a drag and stopped at the
// release; each has its flag and effect id in the stage.
enum class Sound { None, Shower, Blush };

struct Item {
    const char* name;   // how partners and the stage's constants name it
    const char* frame;  // its picture on the table
    int page;
    double ax, ay;  // its rest point (see the top of this file)
    int z = kZTool;
    Kind kind = Kind::Spot;
    Effect effect = Effect::None;
    // Where it works, held: its sweep points, its emitter, its eraser dab.
    Reach reach = {0, 0};
    // Held still a second it tilts, and it tilts while dragged.
    bool longPress = false;
    // A touch on it stops what it was doing (a hop).
    bool stopsOnPick = false;
    Sound sound = Sound::None;
    Particle particle = Particle::None;
    // Props: the tool a tap on it makes hop, or, with `holdsPartner`, the
    // tool lying on it that a touch picks up instead.
    const char* partner = nullptr;
    bool holdsPartner = false;
};
// Indexed by item number: the tools first (their rest points are the
// stage's m_ptHome), then the props. The eye mask's row repeats the
// plate's page and place, so it lies on the plate.
inline constexpr Item kTable[] = {
    {.name = "sponge",
     .frame = "haimian1.png",
     .page = 1,
     .ax = 0.0230769,
     .ay = -0.423077,
     .kind = Kind::Eraser,
     .effect = Effect::SpreadFirstMask,
     .stopsOnPick = true},
    {.name = "first shower",
     .frame = "huasa.png",
     .page = 1,
     .ax = 0.330769,
     .ay = -0.361538,
     .kind = Kind::Eraser,
     .effect = Effect::RinseFirstMask,
     .reach = kShowerReach,
     .sound = Sound::Shower,
     .particle = Particle::Spray},
    {.name = "mask brush",
     .frame = "shuazi2.png",
     .page = 2,
     .ax = 0.0384615,
     .ay = -0.438462,
     .kind = Kind::Eraser,
     .effect = Effect::SpreadSecondMask,
     .reach = kBrushReach,
     .longPress = true,
     .stopsOnPick = true},
    {.name = "second shower",
     .frame = "huasa.png",
     .page = 2,
     .ax = 0.330769,
     .ay = -0.361538,
     .kind = Kind::Eraser,
     .effect = Effect::RinseSecondMask,
     .reach = kShowerReach,
     .sound = Sound::Shower,
     .particle = Particle::Spray},
    {.name = "eye mask",
     .frame = "yanmo2.png",
     .page = 3,
     .ax = -0.325641,
     .ay = -0.438462,
     .z = kZEyeMaskTool,
     .effect = Effect::EyeMask},
    {.name = "steamer",
     .frame = "zhenglianqi.png",
     .page = 3,
     .ax = 0.00256411,
     .ay = -0.388462,
     .effect = Effect::Steam,
     .reach = kSteamerNozzle,
     .particle = Particle::Steam},
    {.name = "towel",
     .frame = "maojin1.png",
     .page = 3,
     .ax = 0.330769,
     .ay = -0.384615,
     .effect = Effect::WipeDrops},
    {.name = "needle",
     .frame = "fencizhen.png",
     .page = 4,
     .ax = -0.212821,
     .ay = -0.438462,
     .effect = Effect::PierceBlemishes,
     .reach = kNeedleReach,
     .longPress = true},
    {.name = "tweezers",
     .frame = "meijia.png",
     .page = 4,
     .ax = 0.217949,
     .ay = -0.438462,
     .effect = Effect::PluckHairs,
     .reach = kTweezersReach,
     .longPress = true},
    {.name = "puff",
     .frame = "fenpu.png",
     .page = 5,
     .ax = -0.151282,
     .ay = -0.453846,
     .effect = Effect::PowderFreckles,
     .stopsOnPick = true,
     .sound = Sound::Blush,
     .particle = Particle::Powder},
    {.name = "foundation brush",
     .frame = "fendishua.png",
     .page = 5,
     .ax = 0.074359,
     .ay = -0.453846,
     .reach = kFoundationReach,
     .longPress = true,
     .stopsOnPick = true,
     .sound = Sound::Blush,
     .particle = Particle::Foundation},
    {.name = "first bottle",
     .frame = "pingzi1.png",
     .page = 1,
     .ax = -0.289744,
     .ay = -0.407692,
     .kind = Kind::Prop,
     .partner = "sponge"},
    {.name = "second bottle",
     .frame = "pingzi2.png",
     .page = 2,
     .ax = -0.315385,
     .ay = -0.4,
     .kind = Kind::Prop,
     .partner = "mask brush"},
    {.name = "plate",
     .frame = "panzi.png",
     .page = 3,
     .ax = -0.325641,
     .ay = -0.438462,
     .kind = Kind::Prop,
     .partner = "eye mask",
     .holdsPartner = true},
    {.name = "foundation bottle",
     .frame = "fendiye.png",
     .page = 5,
     .ax = -0.325641,
     .ay = -0.376923,
     .kind = Kind::Prop,
     .partner = "puff"},
    {.name = "powder box",
     .frame = "fenhe.png",
     .page = 5,
     .ax = 0.289744,
     .ay = -0.376923,
     .kind = Kind::Prop,
     .partner = "foundation brush"},
};
inline constexpr int kItems = int(std::size(kTable));

// The number of the item called `name`, -1 for none.
constexpr int find(std::string_view name) {
    for (int i = 0; i < kItems; ++i)
        if (kTable[i].name == name) return i;
    return -1;
}
// The same for constants: a name no row has is not a constant expression,
// so a misspelt one does not compile.
consteval int item(std::string_view name) {
    if (find(name) < 0) throw "no item of that name";
    return find(name);
}
inline constexpr int kSponge = item("sponge"), kShower1 = item("first shower"),
                     kBrush = item("mask brush"), kShower2 = item("second shower"),
                     kEyeMask = item("eye mask"), kSteamer = item("steamer"),
                     kTowel = item("towel"), kNeedle = item("needle"), kTweezers = item("tweezers"),
                     kPuff = item("puff"), kFoundationBrush = item("foundation brush"),
                     kFirstBottle = item("first bottle"), kPlate = item("plate");

// Each item's partner by number, -1 for none.
inline constexpr std::array<int, kItems> kPartner = [] {
    std::array<int, kItems> partner{};
    for (int i = 0; i < kItems; ++i)
        partner[std::size_t(i)] = kTable[i].partner ? find(kTable[i].partner) : -1;
    return partner;
}();

// The tools come first: their number is also their place in m_ptHome.
inline constexpr int kTools = [] {
    int n = 0;
    while (n < kItems && kTable[n].kind != Kind::Prop) ++n;
    return n;
}();

// The prop each item lies on (the eye mask on its plate), -1 for none: a
// touch reaches such an item through the prop, and a tap leaves it lying.
inline constexpr std::array<int, kItems> kLiesOn = [] {
    std::array<int, kItems> on{};
    on.fill(-1);
    for (int i = 0; i < kItems; ++i)
        if (kTable[i].holdsPartner) on[std::size_t(kPartner[std::size_t(i)])] = i;
    return on;
}();

// Creation (and drawing) order of the items.
inline constexpr std::array<int, kItems> kCreationOrder = {item("first bottle"),
                                                           item("sponge"),
                                                           item("first shower"),
                                                           item("second bottle"),
                                                           item("mask brush"),
                                                           item("second shower"),
                                                           item("plate"),
                                                           item("eye mask"),
                                                           item("steamer"),
                                                           item("towel"),
                                                           item("needle"),
                                                           item("tweezers"),
                                                           item("foundation bottle"),
                                                           item("puff"),
                                                           item("foundation brush"),
                                                           item("powder box")};

// What the stage relies on: every partner exists, props have one, the
// tools come first, an item lying on a prop rests where the prop does, and
// every item is created once.
inline constexpr bool kTableHolds = [] {
    std::array<int, kItems> created{};
    for (int i : kCreationOrder)
        if (++created[std::size_t(i)] != 1) return false;
    for (int i = 0; i < kItems; ++i) {
        const Item& it = kTable[i];
        if ((it.partner != nullptr) != (it.kind == Kind::Prop) ||
            (it.partner && kPartner[std::size_t(i)] < 0))
            return false;
        if ((i < kTools) == (it.kind == Kind::Prop)) return false;
        const Item& held = it.holdsPartner ? kTable[kPartner[std::size_t(i)]] : it;
        if (held.page != it.page || held.ax != it.ax || held.ay != it.ay) return false;
    }
    return true;
}();
static_assert(kTableHolds);

// Page snap: the reference value's ranges (in W), tried in order. Past page
// 1 by up to a width still snaps to page 1, past page 5 by a width to page 5.
inline constexpr PageRange kPageRanges[] = {
    {0, 1, true, true, 1},    {1, 2, false, true, 1},   {-1, 0, true, false, 2},
    {-2, -1, true, false, 3}, {-3, -2, true, false, 4}, {-4, -3, true, false, 5},
    {-5, -4, true, false, 5},
};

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
