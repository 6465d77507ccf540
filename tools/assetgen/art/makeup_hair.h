// The ten hairstyles of the makeup stage ("faxing%d.png"), on the face
// canvas; `index` is the style number (1..10).
#pragma once

#include <cairo.h>

namespace assetgen::makeup {

void drawHair(cairo_t* cr, int index);

}  // namespace assetgen::makeup
