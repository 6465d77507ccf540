// Where the toolbar's buttons sit, as fractions of the window (x of W, y of
// H), read by the toolbar and its tests.
#pragma once

namespace tool_bar_layout {

// All buttons share one row.
inline constexpr float kRowY = 0.8f;
// The settings button, where home, sound and restart fold into.
inline constexpr float kSetX = 0.0811808f;
// Home when the fan is spread (right of settings).
inline constexpr float kHomeOpenX = 0.239852f;
inline constexpr float kLeftX = 0.837638f, kRightX = 0.940959f;
// The fan's column below settings steps by the sound button's height plus
// this gap, in design points.
inline constexpr float kSlotGap = 10;
// Drawing order in the toolbar: the settings and sound pictures over the
// buttons; its leaving curtain over everything (scenes/curtain.h).
inline constexpr int kZButtons = 2, kZIcons = 3;

}  // namespace tool_bar_layout
