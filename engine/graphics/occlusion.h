// What later opaque pictures hide in a band of a replayed frame, so the
// draws under them are drawn only beside it.
//
// A pixel that a later draw sets without reading it (an opaque run of a
// copy blended plainly, an opaque copy) shows nothing of the draws before,
// so those draws may skip it: the frame stays the same, byte for byte. Per
// band, each occluding draw contributes the columns that it covers opaquely
// on every row of the band; a draw is then hidden in the widest run of
// such columns that the draws after it cover together.
#pragma once

#include <vector>

#include "graphics/renderer.h"

namespace qe {

struct HiddenColumns {
    int x0 = 0, x1 = 0;  // [x0, x1) on every row of the band; empty when x1 <= x0
};

// For each command from `start` on, the columns of `band` it may leave
// undrawn (one entry per command of the list; those before `start` empty).
std::vector<HiddenColumns> hiddenColumns(const std::vector<DrawList::Command>& cmds,
                                         std::size_t start, const PixelBox& band);

}  // namespace qe
