// Jewellery of the dress-up girl, on her canvas: necklaces
// ("dress_xianglian%d.png"), earrings ("dress_erhuan%d.png") and bracelets
// ("shouzhuo%d.png").
//
// Necklaces and earrings show the same designs as the makeup stage's
// "xianglian%d.png" and "erhuan%d.png" (makeup_jewels.h): those are drawn on
// the face canvas and are moved here onto her neck base and ear lobes, a bit
// larger than the face's own scale so they still read at full-figure size.
#pragma once

#include <cairo.h>

namespace assetgen::dress::acc {
namespace jewels {

void necklace(cairo_t* cr, int n);
void earrings(cairo_t* cr, int n);
void bracelets(cairo_t* cr, int n);

}  // namespace jewels
}  // namespace assetgen::dress::acc
