// The window's horizontal scaling step gives, for every pixel, exactly the
// per-channel mix of its two frame pixels, over every start, end and
// weight (the vector path takes two pixels a step, the rest one).
#include "platform/desktop/window_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(WindowRows, EveryPixelIsTheMixOfItsTwoNeighbours) {
    std::mt19937 rng(7);
    const int n = 61;
    std::vector<std::uint32_t> row(n + 4);
    for (auto& p : row) p = rng();
    row[0] = 0xFFFFFFFFu, row[1] = 0;  // the extremes of every channel
    const int out = 57;
    std::vector<int> col(out);
    std::vector<std::uint32_t> w(out);
    std::vector<std::array<std::int16_t, 8>> pairs(out);
    for (int x = 0; x < out; ++x) {
        col[x] = x == 0 ? 0 : int(rng() % (n - 1));
        w[x] = x == 1 ? 256 : x == 2 ? 0 : rng() % 257;
        const auto a = std::int16_t(w[x]), b = std::int16_t(256 - w[x]);
        pairs[x] = {b, b, b, b, a, a, a, a};
    }
    for (int x0 : {0, 1, 2, 5}) {
        for (int x1 : {x0, x0 + 1, x0 + 2, x0 + 7, out}) {
            std::vector<std::uint32_t> dst(out, 0x12345678u);
            window_rows::gather(row.data(), col.data(), pairs.data(), w.data(), x0, x1, dst.data());
            for (int x = x0; x < x1; ++x) {
                std::uint32_t want = 0xFF000000u;
                for (int shift : {0, 8, 16}) {
                    const std::uint32_t a = row[col[x]] >> shift & 255,
                                        b = row[col[x] + 1] >> shift & 255;
                    want |= ((a * (256 - w[x]) + b * w[x]) >> 8) << shift;
                }
                ASSERT_EQ(dst[x - x0], want) << "x " << x << " of [" << x0 << ", " << x1 << ")";
            }
            for (int x = x1 - x0; x < out; ++x) ASSERT_EQ(dst[x], 0x12345678u) << "past the end";
        }
    }
}
