// The dress-up room: its backdrop, the frame behind the item list on the
// right edge, the frame behind the category bar and the ten category buttons.
//
// The girl stands at the window centre with her soles at y 790 (from the
// top), so the backdrop puts a round fitting pedestal there and keeps the
// centre calm. The item list frame hangs on the right edge (x 628..768,
// y 258..848) and the category bar covers the bottom 100 points.
#pragma once

#include <cairo.h>

namespace assetgen::rooms {

// Item list frame: the list (100 x 510) sits 20 units inside the left edge
// and 40 units above the bottom edge, with the same margins right and top.
inline constexpr int kListFrameW = 140, kListFrameH = 590;
// Category bar frame: the list (650 x 80) starts at x 59 and y 9 from the
// bottom of a window-wide bar.
inline constexpr int kBarFrameW = 768, kBarFrameH = 100;
inline constexpr int kKindButton = 80;

void drawDressBackground(cairo_t* cr, int w, int h);
void drawListFrame(cairo_t* cr, int w, int h);
void drawBarFrame(cairo_t* cr, int w, int h);
void drawKindButton(cairo_t* cr, int w, int h, int kind);

}  // namespace assetgen::rooms
