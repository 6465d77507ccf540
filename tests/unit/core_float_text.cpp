// The browser build's float printer against the standard library's: the
// numbers of a `state` line must read the same from both builds.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "base/float_text.h"

namespace {

double viaToChars(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, v);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

}  // namespace

TEST(CoreFloatText, ShortestDecimalReadsAsToCharsDoes) {
    std::vector<float> values = {0.1f,
                                 0.2f,
                                 0.3f,
                                 1.0f / 3,
                                 1e10f,
                                 1e-10f,
                                 123456.7f,
                                 -2.5f,
                                 0.0f,
                                 -0.0f,
                                 1.0f,
                                 768,
                                 1024,
                                 16777216.0f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min()};
    // Powers of two have lopsided rounding intervals, where the nearest
    // decimal of a length may not read back but its neighbour does.
    for (int e = -149; e <= 127; ++e) values.push_back(std::ldexp(1.0f, e));
    std::mt19937 random(7);
    for (int i = 0; i < 100000; ++i) {
        const float v = std::bit_cast<float>(std::uint32_t(random()));
        if (std::isfinite(v)) values.push_back(v);
    }
    // Game-sized numbers: positions, scales and times.
    for (int i = 0; i < 30000; ++i) values.push_back(float(i) / 60.0f);
    int wrong = 0;
    for (float v : values) {
        const double got = std::strtod(qe::shortestDecimal(v).c_str(), nullptr);
        if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(viaToChars(v)) &&
            ++wrong <= 5)
            ADD_FAILURE() << "for " << std::bit_cast<std::uint32_t>(v) << ": "
                          << qe::shortestDecimal(v);
    }
    EXPECT_EQ(wrong, 0);
}
