// Sine and cosine computed the same way on every build. The C libraries'
// sinf and cosf round differently in the last place for a few inputs in a
// hundred (the desktop's and the browser's do), which moves the odd pixel
// of a rotated picture; these use only arithmetic that IEEE 754 defines
// exactly, so the desktop, the headless runner and the browser draw the
// same frames.
#pragma once

namespace qe {

// sin and cos of `radians`, within an ulp of the exact values; NaN for an
// infinite or NaN angle.
void sinCos(float radians, float& sin, float& cos);

}  // namespace qe
