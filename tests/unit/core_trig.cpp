// The engine's own sine and cosine: within a float's last place of the
// exact values everywhere a game turns things, exact on quarter turns.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/trig.h"

namespace {

// Distance in float steps between a float and the exact value.
double ulps(float got, long double exact) {
    const float near = float(exact);
    const float step =
        std::nextafter(std::fabs(near), std::numeric_limits<float>::infinity()) - std::fabs(near);
    return double(std::fabs((long double)got - exact) / step);
}

}  // namespace

TEST(CoreTrig, SinCosIsWithinAFloatStepOfTheExactValues) {
    double worst = 0;
    // Radians as the game makes them from degrees, over many turns either way.
    for (int i = -400000; i <= 400000; ++i) {
        const float r = float(i) * 0.00037f;
        float s, c;
        qe::sinCos(r, s, c);
        worst = std::max({worst, ulps(s, sinl((long double)r)), ulps(c, cosl((long double)r))});
    }
    EXPECT_LE(worst, 1.0);
    float s, c;
    qe::sinCos(0, s, c);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(c, 1.0f);
    qe::sinCos(1e30f, s, c);  // far turned: still a sine and a cosine
    EXPECT_NEAR(s * s + c * c, 1.0f, 1e-6f);
    qe::sinCos(std::numeric_limits<float>::infinity(), s, c);
    EXPECT_TRUE(std::isnan(s) && std::isnan(c));
}
