#include "base/trig.h"

#include <cmath>
#include <limits>

namespace qe {

namespace {

// pi/2 in two parts: the first 33 bits, so k * kHalfPiHigh is exact for
// every k of the reduction below, and the rest.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 0.636619772367581343076;
constexpr double kTwoPi = 6.28318530717958647692;
// Beyond this k * kHalfPiHigh is no longer exact; such angles are first
// brought into one turn (exactly, by fmod, up to the turn's own rounding).
constexpr double kLargest = 1 << 20;

// Taylor series on [-pi/4, pi/4] in double: the first term left out is
// below 1e-13, far under a float's last place.
double sinPoly(double r) {
    const double r2 = r * r;
    return r +
           r * r2 *
               (-1.0 / 6 +
                r2 * (1.0 / 120 +
                      r2 * (-1.0 / 5040 + r2 * (1.0 / 362880 + r2 * (-1.0 / 39916800 +
                                                                     r2 * (1.0 / 6227020800.0))))));
}

double cosPoly(double r) {
    const double r2 = r * r;
    return 1 + r2 * (-1.0 / 2 +
                     r2 * (1.0 / 24 +
                           r2 * (-1.0 / 720 +
                                 r2 * (1.0 / 40320 + r2 * (-1.0 / 3628800 +
                                                           r2 * (1.0 / 479001600 +
                                                                 r2 * (-1.0 / 87178291200.0)))))));
}

}  // namespace

void sinCos(float radians, float& sin, float& cos) {
    double x = radians;
    if (!std::isfinite(x)) {
        sin = cos = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    if (std::fabs(x) > kLargest) x = std::fmod(x, kTwoPi);
    // x = k pi/2 + r with |r| <= pi/4.
    const double k = std::nearbyint(x * kTwoOverPi);
    const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
    const double s = sinPoly(r), c = cosPoly(r);
    switch (static_cast<long long>(k) & 3) {
        case 0:
            sin = float(s), cos = float(c);
            break;
        case 1:
            sin = float(c), cos = float(-s);
            break;
        case 2:
            sin = float(-s), cos = float(-c);
            break;
        default:
            sin = float(-c), cos = float(s);
            break;
    }
}

}  // namespace qe
