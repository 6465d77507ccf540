// The exit question drawn in the frame: a picture box over the dimmed game
// with a green tick ("yes, leave") and a red cross ("no, stay"). Read by the
// dialog, by the art generator (which draws the box around the buttons'
// places) and by the tests. Plain data, so the generator can share it
// without the engine.
#pragma once

namespace exit_dialog_layout {

inline constexpr const char* kBoxFrame = "tuichu_kuang.png";
inline constexpr const char* kYesFrame = "tuichu_shi.png";
inline constexpr const char* kNoFrame = "tuichu_fou.png";

// The box, centred on the window, and the two round buttons, in design
// points (shown at the width's art scale).
inline constexpr int kBoxW = 560, kBoxH = 470;
inline constexpr int kButtonSize = 170;
// Button centres as offsets from the window centre, in design points (y up).
// Yes on the left, no on the right, as in the mask workshop's dialog.
inline constexpr float kYesDX = -135, kNoDX = 135, kButtonsDY = -122;
// A pressed button shows at this opacity (of 255).
inline constexpr int kPressedOpacity = 150;

// The dim over the game: the curtain's plum black at this alpha.
inline constexpr unsigned char kDimR = 0x22, kDimG = 0x14, kDimB = 0x1E, kDimA = 176;

// The dialog sits over everything in the scene (the curtain is at 100) and
// takes touches before every button (menus take theirs at -128).
inline constexpr int kZOrder = 1000;
inline constexpr int kTouchPriority = -1024;

}  // namespace exit_dialog_layout
