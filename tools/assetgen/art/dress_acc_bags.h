// The ten bags ("bao%d.png"), on the girl's canvas. Most hang from her right
// hand (the viewer's right) by their handle; the round bag hangs on a long
// strap across her body, the clutch is tucked under her hand.
#pragma once

#include <cairo.h>

namespace assetgen::dress::acc {
namespace bags {

void draw(cairo_t* cr, int n, bool worn = true);

}  // namespace bags
}  // namespace assetgen::dress::acc
