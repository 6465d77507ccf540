// The loading splash, the title background and the two jars at its bottom,
// sized by the title's layout.
#pragma once

#include <cairo.h>

#include "scenes/title_layout.h"

namespace assetgen::frameart {

inline constexpr int kJarsW = title_layout::kJarsW, kJarsH = title_layout::kJarsH;

void drawSplash(cairo_t* cr, int w, int h);
void drawTitleBackground(cairo_t* cr, int w, int h);
void drawJarLeft(cairo_t* cr, int w, int h);
void drawJarRight(cairo_t* cr, int w, int h);

}  // namespace assetgen::frameart
