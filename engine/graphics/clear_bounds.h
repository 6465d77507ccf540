// The texels of a texture that are not clear (all zero), as a bounding
// rectangle: a draw that blends with a pixman operator leaves every pixel
// that samples only clear texels as it was, so it need not touch them.
//
// Known per texture content (Texture2D::contentId): found by a scan of the
// pixels once, then grown by the rectangles of region updates since
// (Texture2D::changedSince), which may leave it larger than the texels
// that are not clear, never smaller.
#pragma once

#include "graphics/texture.h"

namespace qe {

// Empty (x1 <= x0) when every texel is clear.
Texture2D::TexelRect notClearTexels(const Texture2D& texture);

}  // namespace qe
