// Dresses ("lianyiqun%d.png"), tops ("shangyi%d.png") and bottoms
// ("xiayi%d.png") of the dress-up girl, full-figure layers on the body
// canvas; `n` is the picture number.
#pragma once

#include <cairo.h>

namespace assetgen::dress::clothes {

void drawDress(cairo_t* cr, int n);
void drawTop(cairo_t* cr, int n);
void drawBottom(cairo_t* cr, int n);

}  // namespace assetgen::dress::clothes
