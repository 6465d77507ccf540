// The mask workshop's numbers: where everything stands, the pictures, the
// two recipes and the timings. Read by the stage, the art generator (its
// pictures are drawn for these places) and the tests.
//
// A place is a pair of fractions. Background-relative places (`Bg`) are
// measured in the displayed size of the background picture (its content size
// times H / 1024): (W/2 + sW fx, H/2 + sH fy). Window-relative places (`Win`)
// are measured in the window: (W/2 + W fx, H/2 + H fy). y points up.
#pragma once

#include <array>

namespace workshop {

struct Frac {
    double fx, fy;
};

// Draggable objects, by their index in m_pItems: 0 the book, 1..8 the
// ingredients, 9 the stirrer.
inline constexpr int kItemCount = 10;
inline constexpr int kBookIndex = 0;
inline constexpr int kStirrerIndex = 9;
inline constexpr int kIngredientCount = 8;

struct Ingredient {
    const char* picture;     // on the shelf
    const char* pourFormat;  // pour frames 1..3
    Frac at;                 // Bg
};
// Index i + 1 in m_pItems; the ingredient's number (1..8) is the same.
inline constexpr std::array<Ingredient, kIngredientCount> kIngredients = {{
    {"mianfen.png", "mianfen%d.png", {0.106154, -0.183603}},         // 1 flour
    {"meigui.png", "meigui%d.png", {-0.198462, 0.227483}},           // 2 rose
    {"lv cha fen.png", "lvchafen%d.png", {-0.198462, 0.0150116}},    // 3 green tea powder
    {"lanmei.png", "lanmei%d.png", {0.0230769, 0.218245}},           // 4 blueberry
    {"ganlanyou.png", "ganlanyou%d.png", {-0.146154, -0.183603}},    // 5 olive oil
    {"fengmi.png", "fengmi%d.png", {0.0230769, 0.0150116}},          // 6 honey
    {"jingyou.png", "chenghuajingyou%d.png", {0.216923, 0.252887}},  // 7 essential oil
    {"niunai.png", "niunai%d.png", {0.216923, 0.0103926}},           // 8 milk
}};

inline constexpr const char* kBookPicture = "shu.png";              // frame
inline constexpr Frac kBookAt = {0.407692, -0.262125};              // Win
inline constexpr const char* kBookGlowPicture = "shu guang.png";    // file
inline constexpr const char* kStirrerPicture = "jiaoban bang.png";  // frame
inline constexpr Frac kStirrerAt = {0.290769, -0.400693};           // Win
inline constexpr float kStirrerAngle = 45.f;

inline constexpr const char* kBackgroundPicture = "beijing.png";  // file
inline constexpr const char* kTablePicture = "zhuomian.png";      // file
inline constexpr const char* kShadePicture = "hei.png";           // file
inline constexpr const char* kBowlBackPicture = "guanzi1.png";    // frame
inline constexpr const char* kBowlFrontPicture = "guanzi2.png";   // frame
inline constexpr Frac kBowlAt = {-0.0076923, -0.359122};          // Win
inline constexpr const char* kPourFirstFrame = "chenghuajingyou1.png";
inline constexpr Frac kPourAt = {-0.109231, -0.232864};  // Win
inline constexpr Frac kTitleAt = {0.00461538, 0};        // Win
inline constexpr const char* kTitleFrames[2] = {"title1.png", "title2.png"};
inline constexpr const char* kPageFrames[2] = {"book1.png", "book2.png"};
inline constexpr Frac kPage1At = {0.223077, -0.199769};  // Win, where the open pages lie
inline constexpr Frac kPage2At = {0.0353846, -0.199769};
inline constexpr const char* kFailDialogPicture = "shibai duihuakuang.png";       // frame
inline constexpr const char* kSuccessDialogPicture = "chenggong tishikuang.png";  // file
inline constexpr const char* kYesPicture = "yes.png";                             // file
inline constexpr const char* kNoPicture = "no.png";                               // file
// The success dialog's buttons, as fractions of its unscaled size measured
// from its centre.
inline constexpr Frac kYesAt = {-0.251678, -0.320312};
inline constexpr Frac kNoAt = {0.251678, -0.320312};

// z-orders.
inline constexpr int kZBackground = 0, kZTable = 2, kZGlow = 2, kZItem = 3, kZBowlBack = 3;
inline constexpr int kZPour = 10, kZReleased = 10, kZBowlFront = 11, kZStirrer = 12;
inline constexpr int kZShade = 15, kZTop = 16, kZDragged = 100;
// In the success dialog: its buttons over the picture.
inline constexpr int kZDialogButtons = 2;

// Drop zones, tested against the dragged object's position, edges included:
// ingredients x in [W/5, W/5 + 3W/5], the stirrer x in [W/4, 3W/4], both
// y in [0, H/4].
inline constexpr double kIngredientZoneLeft = 1.0 / 5, kIngredientZoneWidth = 3.0 / 5;
inline constexpr double kStirrerZoneLeft = 1.0 / 4, kStirrerZoneRight = 3.0 / 4;
inline constexpr double kZoneTop = 1.0 / 4;

// Pouring: frames 1, 2, 3 three times, one every 0.2 s.
inline constexpr float kPourStepSeconds = 0.2f;
inline constexpr int kPourEndStep = 10;

// The stirrer bobs by 10 / 768 W while ingredients wait in the bowl, and
// stirs by swinging between two window places, three times there and back.
inline constexpr double kBobHeight = 10.0 / 768;
inline constexpr float kBobSeconds = 0.5f;
inline constexpr float kStirAngle = -90.f;
inline constexpr Frac kStirRight = {0.0538461, -0.285219};  // Win, where the swing starts
inline constexpr Frac kStirLeft = {-0.08, -0.285219};
inline constexpr float kStirSwingSeconds = 0.5f;
inline constexpr int kStirSwings = 3;

// Recipes: exactly these ingredient numbers, in any order, and nothing else.
inline constexpr std::array<int, 4> kRecipe1 = {1, 2, 4, 7};
inline constexpr std::array<int, 5> kRecipe2 = {1, 3, 5, 6, 8};

// The mask animation. The mask bowl slides in from (-W/2, 150/768 W) to
// (W/5, 150/768 W) and out to (-W/2, 150/1024 H); the jar pours from
// (W/5 + 136/768 W, 322/768 W).
struct MaskArt {
    const char* bowl[3];  // empty, then the two filling pictures
    const char* jar[4];   // first picture, then the three pouring frames
};
inline constexpr MaskArt kMaskArt[2] = {
    {{"mianmo1_1.png", "mianmo1_2.png", "mianmo1_3.png"},
     {"mianmoping1_1.PNG", "mianmoping1_2.png", "mianmoping1_3.png", "mianmoping1_4.png"}},
    {{"mianmo2_1.png", "mianmo2_2.png", "mianmo2_3.png"},
     {"mianmoping2_1.png", "mianmoping2_2.png", "mianmoping2_3.png", "mianmoping2_4.png"}},
};
inline constexpr int kMaskBowlTag = 1, kMaskJarTag = 2;
inline constexpr int kZMaskBowl = 10, kZMaskJar = 11;
inline constexpr double kMaskBowlOutX = -0.5;                       // of W
inline constexpr double kMaskBowlRestX = 1.0 / 5;                   // of W
inline constexpr double kMaskBowlY = 150.0 / 768;                   // of W, sliding in and resting
inline constexpr double kMaskBowlExitY = 150.0 / 1024;              // of H, sliding out
inline constexpr double kJarDX = 136.0 / 768, kJarY = 322.0 / 768;  // of W
inline constexpr float kMaskSlideSeconds = 0.5f;
inline constexpr float kMaskStepSeconds = 0.2f;
inline constexpr int kMaskEndStep = 13;

// Dialogs open by scaling to W/768 and close by scaling to 0.
inline constexpr float kDialogSeconds = 0.1f;

// The recipe book's pages fly open from -45 degrees; the glow pulses.
inline constexpr float kPageTilt = -45.f;
inline constexpr float kBookOpenSeconds = 0.5f;
inline constexpr float kGlowHalfPulseSeconds = 0.5f;
inline constexpr int kGlowDimOpacity = 100;

}  // namespace workshop
