// The ten hairstyles of the dress-up girl ("dress_faxing%d.png"), drawn on
// the body canvas; `n` is the style number (1..10).
#pragma once

#include <cairo.h>

namespace assetgen::dress::hair {

void drawStyle(cairo_t* cr, int n);

}  // namespace assetgen::dress::hair
