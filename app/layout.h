// The two scales that map the art's 768 x 1024 design onto the window:
// full-height pictures (backgrounds, the street, the figures) follow the
// height, buttons and boxes follow the width. Each screen keeps its own
// placement fractions as constexpr values in a layout header beside it,
// read by the game, the art generator and the tests alike.
#pragma once

#include "engine.h"

constexpr float kDesignWidth = 768.f;
constexpr float kDesignHeight = 1024.f;

inline float artScaleH(qe::Size win) { return win.height / kDesignHeight; }
inline float artScaleW(qe::Size win) { return win.width / kDesignWidth; }
// The width scale unrounded, for places computed in double: W / 768 is a
// float only when W is a multiple of 3, and the stages that place in double
// keep that precision until the final float. (H / 1024 is always exact.)
inline double artScaleWDouble(qe::Size win) { return double(win.width) / kDesignWidth; }
