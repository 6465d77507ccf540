// The street panoramas: the foreground with the five shop fronts and the
// slower background behind it, sized by the street's layout.
#pragma once

#include <cairo.h>

#include "scenes/street_layout.h"

namespace assetgen::frameart {

inline constexpr int kStreetW = street_layout::kTopW, kStreetH = street_layout::kTopH;
inline constexpr int kStreetBackW = street_layout::kBottomW;

void drawStreetTop(cairo_t* cr, int w, int h);
void drawStreetBottom(cairo_t* cr, int w, int h);

}  // namespace assetgen::frameart
