// The show stage: a ballroom and a rose garden behind the girl and the
// prince, and the two round buttons in the lower right corner.
//
// The couple stands between x 210 and 570 with their soles at y 860 (from
// the top); both backdrops put a floor under them there and frame them with
// an arch or windows. The lower right corner (x 640..745, y 800..1015)
// holds the buttons, so both backdrops keep it plain.
#pragma once

#include <cairo.h>

namespace assetgen::rooms {

inline constexpr int kShowButton = 100;

void drawBallroom(cairo_t* cr, int w, int h);
void drawGarden(cairo_t* cr, int w, int h);
void drawChangeBgButton(cairo_t* cr, int w, int h);
void drawPrinceButton(cairo_t* cr, int w, int h);

}  // namespace assetgen::rooms
