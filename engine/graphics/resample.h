// Resampling premultiplied a8r8g8b8 pictures once, to draw them as copies:
// a picture at a fixed scale (the art's scale for the window) and the
// halved levels of Texture2D::level().
//
// Scaled copies, each side on its own: output pixel i of a side of n texels
// drawn at s pixels per texel stands for the texels [i / s, (i + 1) / s).
// Shrinking (s < 1) takes the mean of exactly that area (a box filter over
// the part inside the picture); enlarging (s >= 1) samples the picture
// bilinearly at the pixel's centre, (i + 1/2) / s - 1/2, with the edge
// texels repeated beyond the edges, as an edge-padded bilinear transform
// draws it. Weights are 14-bit fixed point and the horizontal pass keeps 7
// bits below the unit, so every channel is within one of the exact value
// (scaleReference()); all four channels share the weights, which sum to one
// exactly, so colour never exceeds alpha and opaque stays opaque.
//
// Halved levels: each side becomes ceil(n / 2) and each texel is the box
// filter of exactly the area it covers, computed exactly in integers and
// rounded half up (two by two texels when the sides are even).
#pragma once

#include <cstddef>
#include <cstdint>

namespace qe::resample {

// Pixels of a side of n texels drawn at `scale` pixels per texel: one more
// than the whole pixels of n * scale, so that every pixel whose centre a
// quad of that length covers has one, wherever the quad starts.
int scaledSide(int n, double scale);

// The w x h picture `src` (rows `stride` words apart) at sx x sy pixels per
// texel into `out`, dw x dh words with rows dw apart, dw = scaledSide(w, sx)
// and dh = scaledSide(h, sy).
void scale(const std::uint32_t* src, std::size_t stride, int w, int h, double sx, double sy,
           std::uint32_t* out);
// The same in double precision, rounded to nearest: what scale() is
// checked against.
void scaleReference(const std::uint32_t* src, std::size_t stride, int w, int h, double sx,
                    double sy, std::uint32_t* out);

// Level k + 1 of level k: the w x h picture `src` (rows `stride` words
// apart) into (w + 1) / 2 x (h + 1) / 2 words at `out`, rows `outStride`
// apart.
void halve(const std::uint32_t* src, std::size_t stride, int w, int h, std::uint32_t* out,
           std::size_t outStride);

}  // namespace qe::resample
