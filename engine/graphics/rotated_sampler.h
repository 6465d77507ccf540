// Compositing of rotated and sheared textured quads without pixman's general
// transformed path, with the same bytes.
//
// Contract:
//  - The source is the renderer's view image (w x h premultiplied a8r8g8b8
//    texels); `m` is the renderer's 16.16 map from framebuffer pixel
//    coordinates to view coordinates, exactly as pixman is given it.
//  - Every pixel centre is mapped and sampled bilinearly the way pixman does
//    for BILINEAR with REPEAT_NONE: 7-bit weights, texels outside the view
//    are transparent, each channel truncated. A pixel is composited only
//    when its centre maps inside the sampled footprint (the view grown by
//    half a texel on every side); elsewhere the sample is transparent and
//    none of the operators below would change the pixel, so each row's span
//    is worked out exactly and the rest of the box is never visited.
//  - The sample is multiplied per channel by `mask` (r, g, b, a; 255 = no
//    change) with pixman's rounding and composited with OVER, ADD or
//    OUT_REVERSE into the box [x0, x1) x [y0, y1) of the destination.
//  - The result is the same for every implementation, and for any split of
//    the box into bands (nothing depends on where a row starts).
//  - draw() refuses (returns false, draws nothing) what it cannot match:
//    view coordinates beyond pixman's 32-bit fixed range.
#pragma once

#include <cstdint>

#include "base/engine_context.h"

namespace qe::rotated {

enum class Op : std::uint8_t { Over, Add, OutReverse };

struct Job {
    const std::uint32_t* src = nullptr;  // the view's top-left texel
    int srcStride = 0;                   // in texels
    int srcW = 0, srcH = 0;
    // The view has a ring of one transparent texel around it in memory:
    // reads just past its edges are safe and give zero.
    bool ringed = false;
    // x' = m[0] X + m[1] Y + m[2], y' = m[3] X + m[4] Y + m[5] (16.16).
    std::int32_t m[6] = {};
    std::uint32_t* dst = nullptr;
    int dstStride = 0;  // in pixels
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Op op = Op::Over;
    std::uint8_t mask[4] = {255, 255, 255, 255};  // r, g, b, a
};

// Which code draw() runs: the engine context's choice (the renderer passes
// EngineContext::rotatedPath()); see RotatedPath in base/engine_context.h.
using Impl = RotatedPath;
bool hasAvx2();
// Whether the build has the SSE2 loop (x86, and the WebAssembly SIMD build).
bool hasSse2();

// Draws the job with `path` (Portable when AVX2 or SSE2 is asked for and
// missing).
// False when it cannot be drawn exactly, or `path` is Pixman; nothing drawn.
bool draw(const Job& job, Impl path);
// Jobs draw() has drawn since the program started (tests check that a
// comparison against pixman really ran this code).
std::uint64_t drawn();

}  // namespace qe::rotated
