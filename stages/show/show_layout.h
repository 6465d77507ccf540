// Where the show stage puts things: full-height art, the girl and the
// prince scale by H / 1024, the two buttons by W / 768.
#pragma once

#include "stages/girl/figure_placement.h"

namespace show_layout {

// The prince, as fractions of the window from its centre.
inline constexpr double kPrinceFractionX = 0.0608856, kPrinceFractionY = -0.0290859;
// The buttons in the lower right corner: margins from the right edge and
// the bottom and the gap between them, in units of 1/768 of the width and
// 1/1024 of the height.
inline constexpr float kButtonRight = 25, kButtonBottom = 10, kButtonGap = 10;
// The pulse: up to this scale and back twice, 0.1 s each, then a 1.0-s
// pause; the prince button waits 1.0 s first, so the two take turns.
inline constexpr float kPulseScale = 1.1f, kPulseStep = 0.1f, kPulsePause = 1.0f;
// The girl's grab zone: this half-width (units of H / 1024) either side of
// the snapshot's position, half the window's height above and below.
inline constexpr float kGrabHalfWidth = 100;
// Drawing order: the background, the prince, the girl (kShowFigure), the
// buttons and the toolbar over her.
inline constexpr int kZBackground = -2, kZPrince = 0, kZButtons = 10, kZToolBar = 10;

}  // namespace show_layout

inline constexpr FigurePlacement kShowFigure{
    .layersOnBody = true,
    .bodyZ = 3,
    .faceOnBody = true,
    .faceZ = -1,
    .faceFractionX = 0.0292308,
    .faceFractionY = 0.31,
    .faceScale = 0.23f,
    .plainFace = true,
    .plainFaceZ = -2,
    .snapshotZ = 5,
    .snapshotWholeFigure = true,
    .paintedTags = {-1, -1, -1, 1, -1},
    .removeLiveBlush = true,
    .moveWhenDone = true,
    .doneFractionX = -0.145756,
    .doneFractionY = -0.0567867,
};
