// Cuts a recorded frame into horizontal bands to draw in parallel: where
// each band starts drawing and whether it is cleared first. Pure: the
// bands depend only on the list, the area and the number of threads, so a
// frame like the last one is cut the same way and each thread keeps
// drawing the rows it drew before.
//
// Contracts:
//  - The bands of an area are disjoint, top to bottom, as wide as the area
//    and together cover every row of it; each has at least kMinRows rows
//    unless the area has fewer.
//  - They cost about the same to draw, by a rough cost per pixel of each
//    draw; cut for several threads they come instead in one run of equal
//    cost per thread, each cut into bands of shrinking cost, so that a
//    thread that finishes early takes the others' smallest bands.
//  - A band starts at the last draw that covers it whole, opaquely and
//    outside any clip (then it is not cleared: nothing under that draw
//    shows); else at the first draw, cleared.
#pragma once

#include <cstddef>
#include <vector>

#include "graphics/draw_list.h"

namespace qe::bands {

struct Band {
    PixelBox box;
    std::size_t first = 0;  // the command drawing starts at
    bool clear = true;      // cleared to the background before drawing
};

constexpr int kMinRows = 8;
constexpr int kBandsPerThread = 4;

// All of `area` for `threads` threads: a few bands per thread, and no
// bigger than the core's own cache holds.
std::vector<Band> plan(const DrawList& list, PixelBox area, int threads);
// `area` in at most `count` bands of equal cost, for one thread.
std::vector<Band> planCount(const DrawList& list, PixelBox area, int count);
// The parts of `areas` inside `frame` (the rest is ignored), each getting
// its share by its pixels of a few bands per thread.
std::vector<Band> planAreas(const DrawList& list, PixelBox frame,
                            const std::vector<PixelBox>& areas, int threads);

}  // namespace qe::bands
