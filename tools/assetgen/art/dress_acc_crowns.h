// The ten crowns and tiaras ("huangguan%d.png"), on the girl's canvas. Each
// rests on the top of the head along the curved band line of
// dress_acc_common.h, above every hairstyle, and rises from there.
#pragma once

#include <cairo.h>

namespace assetgen::dress::acc {
namespace crown {

void draw(cairo_t* cr, int n);

}  // namespace crown
}  // namespace assetgen::dress::acc
