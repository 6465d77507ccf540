// The ten pairs of shoes ("xiezi%d.png"), on the girl's canvas, seen from
// the front over her bare feet (dress_body.h footPath): a toe cap over the
// foot, a sole under it and, for boots, a shaft up the ankle.
#pragma once

#include <cairo.h>

namespace assetgen::dress::acc {
namespace shoes {

void draw(cairo_t* cr, int n);

}  // namespace shoes
}  // namespace assetgen::dress::acc
