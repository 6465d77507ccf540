// Where things sit in the street, read by the street scene, by the art
// generator (which builds each facade around its shop's hot spot) and by the
// tests. Plain data, so the generator can share it without the engine.
#pragma once

namespace street_layout {

// The foreground panorama "streettop.png" and the slower background
// "streetBottom.png", in art pixels (both shown at the height's art scale).
inline constexpr int kTopW = 2888, kTopH = 1024;
inline constexpr int kBottomW = 2400;

// A shop's tap button, as fractions of the foreground's content size from
// its bottom-left corner, in the order of the stages it opens (1..5; the
// stage table of app/navigation.cpp gives each stage its door).
struct ShopSpot {
    double fx, fy;
};
inline constexpr ShopSpot kShops[5] = {{0.124654, 0.33795},
                                       {0.334488, 0.33795},
                                       {0.5886427, 0.401662},
                                       {0.76108, 0.432133},
                                       {0.950138, 0.4127424}};

// Where the foreground starts when the street is entered from a stage (by
// its back key or toolbar): its left edge at this fraction of its displayed
// width left of the window, by stage number. The title (0) and the show
// stage (5) start at 0 and drift instead.
inline constexpr double kStartFraction[6] = {
    0, 4.4 / 144.4, 34.6 / 144.4, 0.49445983379501385, 0.6668975069252077, 0};

// The background moves this share of the foreground's distance.
inline constexpr double kParallax = 2.0 / 3.0;
// Seconds the drift takes over the whole overflow.
inline constexpr float kDriftSeconds = 90;

// The speech box "kuang.png" when shown: centre offset from the window
// centre in fractions of W and H; hidden, it waits below the window at
// y = -H / kDialogHiddenDiv.
inline constexpr double kDialogDX = 0.00184503, kDialogDY = -0.414127;
inline constexpr float kDialogHiddenDiv = 5;
// The flower sits this many box points right of the box centre.
inline constexpr float kFlowerDX = 80;
// Drawing order: the panoramas, the speech box and the toolbar over them;
// in the foreground its shop buttons and their glows over those, in the box
// its flower.
inline constexpr int kZBackground = -1, kZForeground = 0, kZDialog = 19, kZToolBar = 20;
inline constexpr int kZShopButtons = 2, kZShopGlows = 3, kZFlower = 1;

}  // namespace street_layout
