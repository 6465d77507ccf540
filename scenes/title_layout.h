// Where things sit on the title, read by the title scene, by the art
// generator (the compact the magic rises from) and by the tests. Plain data,
// so the generator can share it without the engine.
#pragma once

namespace title_layout {

// Centres as offsets from the window centre, in fractions of W and H.
inline constexpr double kStartDX = 0.263838, kStartDY = -0.0207756;
inline constexpr double kTitleDX = 0.00184503, kTitleDY = 0.353186;
// The title bobs by this many design points (of the height) each second.
inline constexpr float kTitleBob = 30;
// The start button pulses up to this share of the height's art scale.
inline constexpr float kStartPulse = 1.1f;

// The two jars: full-width pictures anchored at the bottom centre.
inline constexpr int kJarsW = 768, kJarsH = 360;
// The magic particles rise at this fraction of W, and at this share of the
// left jar's height above the bottom.
inline constexpr double kMagicX = 0.730627;
inline constexpr double kMagicY = 0.08;
// Drawing order: the magic rises between the two jars, above the button.
inline constexpr int kZBackground = 0, kZTitle = 1, kZStartMenu = 2, kZLeftJar = 4, kZMagic = 5,
                     kZRightJar = 6;

}  // namespace title_layout
