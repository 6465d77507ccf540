#include "graphics/resample.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qe::resample {

namespace {

// What output pixel i of a side reads: `taps` texels from `first`, each
// with its share (shares sum to 1).
struct Taps {
    int first = 0;
    std::vector<double> share;
};

Taps tapsFor(int n, double s, int i) {
    Taps t;
    if (s < 1) {
        // The mean of [i / s, (i + 1) / s) inside the picture; a pixel wholly
        // past its end repeats the last texel.
        const double a = std::min(i / s, double(n)), b = std::min((i + 1) / s, double(n));
        if (b <= a) {
            t.first = n - 1;
            t.share = {1.0};
            return t;
        }
        t.first = std::min(int(std::floor(a)), n - 1);
        const int last = std::min(n - 1, int(std::ceil(b)) - 1);
        for (int k = t.first; k <= last; ++k)
            t.share.push_back((std::min(b, double(k + 1)) - std::max(a, double(k))) / (b - a));
        return t;
    }
    // Bilinear at the centre, edges repeated.
    const double c = std::clamp((i + 0.5) / s - 0.5, 0.0, double(n - 1));
    t.first = std::min(int(std::floor(c)), n - 1);
    const double f = c - t.first;
    t.share = {1 - f};
    if (t.first + 1 < n && f > 0) t.share.push_back(f);
    return t;
}

// A side's taps in 14-bit fixed point, `taps` per output pixel (zeros
// pad the short ones), so the passes below run without branches.
constexpr int kBits = 14;
constexpr int kOne = 1 << kBits;

struct Axis {
    int taps = 1;
    std::vector<int> first;
    std::vector<std::int32_t> weight;  // [out * taps + t]
};

Axis axisFor(int n, double s, int out) {
    std::vector<Taps> all(static_cast<std::size_t>(out));
    Axis a;
    for (int i = 0; i < out; ++i) {
        all[std::size_t(i)] = tapsFor(n, s, i);
        a.taps = std::max(a.taps, int(all[std::size_t(i)].share.size()));
    }
    a.first.resize(std::size_t(out));
    a.weight.assign(std::size_t(out) * std::size_t(a.taps), 0);
    for (int i = 0; i < out; ++i) {
        const Taps& t = all[std::size_t(i)];
        // Keep `taps` texels inside the picture: start earlier near its end.
        const int first = std::max(0, std::min(t.first, n - a.taps));
        a.first[std::size_t(i)] = first;
        std::int32_t* w = &a.weight[std::size_t(i) * std::size_t(a.taps)];
        int sum = 0, big = 0;
        for (std::size_t k = 0; k < t.share.size(); ++k) {
            const int at = t.first + int(k) - first;
            w[at] = std::int32_t(std::lround(t.share[k] * kOne));
            sum += w[at];
            if (w[at] > w[big]) big = at;
        }
        w[big] += kOne - sum;  // exactly one in all
    }
    return a;
}

inline std::uint32_t channel(std::uint32_t p, int c) { return (p >> (8 * c)) & 0xFF; }

}  // namespace

int scaledSide(int n, double scale) {
    if (n <= 0 || !(scale > 0)) return 0;
    return int(std::floor(double(n) * scale + 1e-3)) + 1;
}

void scale(const std::uint32_t* src, std::size_t stride, int w, int h, double sx, double sy,
           std::uint32_t* out) {
    const int dw = scaledSide(w, sx), dh = scaledSide(h, sy);
    if (dw <= 0 || dh <= 0) return;
    const Axis ax = axisFor(w, sx, dw), ay = axisFor(h, sy, dh);
    // Horizontal pass into rows of 16-bit channels (7 bits below the unit),
    // made once each as the vertical pass first needs them: a ring of the
    // last `ay.taps` source rows.
    const std::size_t midWidth = std::size_t(dw) * 4;
    std::vector<std::uint16_t> ring(midWidth * std::size_t(ay.taps));
    std::vector<int> ringRow(std::size_t(ay.taps), -1);
    auto midRow = [&](int j) -> const std::uint16_t* {
        const std::size_t slot = std::size_t(j % ay.taps);
        std::uint16_t* m = &ring[slot * midWidth];
        if (ringRow[slot] == j) return m;
        ringRow[slot] = j;
        const std::uint32_t* line = src + std::size_t(j) * stride;
        int x = 0;
#if defined(__SSE2__)
        // Two taps at a time: their channels interleaved, one multiply-add.
        const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi32(64);
        for (; x < dw; ++x) {
            const std::uint32_t* p = line + ax.first[std::size_t(x)];
            const std::int32_t* wt = &ax.weight[std::size_t(x) * std::size_t(ax.taps)];
            __m128i acc = round;
            int t = 0;
            for (; t + 2 <= ax.taps; t += 2) {
                const __m128i two = _mm_unpacklo_epi8(
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + t)), zero);
                const __m128i pairs = _mm_unpacklo_epi16(two, _mm_srli_si128(two, 8));
                const __m128i w =
                    _mm_set1_epi32(int(std::uint32_t(wt[t + 1]) << 16 | std::uint32_t(wt[t])));
                acc = _mm_add_epi32(acc, _mm_madd_epi16(pairs, w));
            }
            if (t < ax.taps) {
                const __m128i one =
                    _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p[t])), zero), zero);
                acc = _mm_add_epi32(acc, _mm_madd_epi16(one, _mm_set1_epi32(wt[t])));
            }
            const __m128i v = _mm_srli_epi32(acc, 7);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(m + std::size_t(x) * 4),
                             _mm_packs_epi32(v, v));
        }
#endif
        for (; x < dw; ++x) {
            const std::uint32_t* p = line + ax.first[std::size_t(x)];
            const std::int32_t* wt = &ax.weight[std::size_t(x) * std::size_t(ax.taps)];
            std::uint32_t acc[4] = {64, 64, 64, 64};
            for (int t = 0; t < ax.taps; ++t) {
                const std::uint32_t v = p[t], k = std::uint32_t(wt[t]);
                acc[0] += k * (v & 0xFF);
                acc[1] += k * ((v >> 8) & 0xFF);
                acc[2] += k * ((v >> 16) & 0xFF);
                acc[3] += k * (v >> 24);
            }
            for (int c = 0; c < 4; ++c)
                m[std::size_t(x) * 4 + std::size_t(c)] = std::uint16_t(acc[c] >> 7);
        }
        return m;
    };
    std::vector<std::uint32_t> acc(midWidth);
    std::vector<const std::uint16_t*> rows(std::size_t(ay.taps));
    for (int y = 0; y < dh; ++y) {
        const std::int32_t* wt = &ay.weight[std::size_t(y) * std::size_t(ay.taps)];
        const int first = ay.first[std::size_t(y)];
        for (int t = 0; t < ay.taps; ++t) rows[std::size_t(t)] = midRow(first + t);
        std::uint32_t* o = out + std::size_t(y) * std::size_t(dw);
        std::size_t i = 0;
#if defined(__SSE2__)
        // Two pixels (eight channels) at a time, two taps per multiply-add.
        const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi32(1 << 20);
        for (; i + 8 <= midWidth; i += 8) {
            __m128i lo = round, hi = round;
            int t = 0;
            for (; t + 2 <= ay.taps; t += 2) {
                const __m128i a =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[std::size_t(t)] + i));
                const __m128i b =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[std::size_t(t) + 1] + i));
                const __m128i w =
                    _mm_set1_epi32(int(std::uint32_t(wt[t + 1]) << 16 | std::uint32_t(wt[t])));
                lo = _mm_add_epi32(lo, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), w));
                hi = _mm_add_epi32(hi, _mm_madd_epi16(_mm_unpackhi_epi16(a, b), w));
            }
            if (t < ay.taps) {
                const __m128i a =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[std::size_t(t)] + i));
                const __m128i w = _mm_set1_epi32(wt[t]);
                lo = _mm_add_epi32(lo, _mm_madd_epi16(_mm_unpacklo_epi16(a, zero), w));
                hi = _mm_add_epi32(hi, _mm_madd_epi16(_mm_unpackhi_epi16(a, zero), w));
            }
            const __m128i v = _mm_packs_epi32(_mm_srli_epi32(lo, 21), _mm_srli_epi32(hi, 21));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(o + i / 4), _mm_packus_epi16(v, v));
        }
#endif
        for (std::size_t k = i; k < midWidth; ++k) {
            std::uint32_t a = 1u << 20;
            for (int t = 0; t < ay.taps; ++t) a += std::uint32_t(wt[t]) * rows[std::size_t(t)][k];
            acc[k] = a >> 21;
        }
        for (std::size_t x = i / 4; x < std::size_t(dw); ++x) {
            const std::uint32_t* a = &acc[x * 4];
            o[x] = a[0] | a[1] << 8 | a[2] << 16 | a[3] << 24;
        }
    }
}

void scaleReference(const std::uint32_t* src, std::size_t stride, int w, int h, double sx,
                    double sy, std::uint32_t* out) {
    const int dw = scaledSide(w, sx), dh = scaledSide(h, sy);
    for (int y = 0; y < dh; ++y) {
        const Taps ty = tapsFor(h, sy, y);
        for (int x = 0; x < dw; ++x) {
            const Taps tx = tapsFor(w, sx, x);
            double acc[4] = {0, 0, 0, 0};
            for (std::size_t j = 0; j < ty.share.size(); ++j)
                for (std::size_t i = 0; i < tx.share.size(); ++i) {
                    const std::uint32_t p = src[std::size_t(ty.first + int(j)) * stride +
                                                std::size_t(tx.first + int(i))];
                    for (int c = 0; c < 4; ++c)
                        acc[c] += ty.share[j] * tx.share[i] * double(channel(p, c));
                }
            std::uint32_t v = 0;
            for (int c = 0; c < 4; ++c)
                v |= std::uint32_t(std::clamp(std::floor(acc[c] + 0.5), 0.0, 255.0)) << (8 * c);
            out[std::size_t(y) * std::size_t(dw) + std::size_t(x)] = v;
        }
    }
}

namespace {

// A halved side in whole numbers: output i covers [i n / m, (i + 1) n / m)
// of n texels, m = ceil(n / 2); in units of 1/m every overlap is a whole
// number, so each texel's share is weight / denominator exactly.
struct HalfAxis {
    std::vector<int> first;
    std::vector<std::uint32_t> weight;  // three per output pixel
    std::uint32_t denominator = 1;
};

HalfAxis halfAxis(int n) {
    const int m = (n + 1) / 2;
    HalfAxis a;
    a.first.resize(std::size_t(m));
    a.weight.assign(std::size_t(m) * 3, 0);
    std::uint32_t g = std::uint32_t(n);
    for (int i = 0; i < m; ++i) {
        const long long lo = (long long)i * n, hi = (long long)(i + 1) * n;
        const int first = int(lo / m);
        a.first[std::size_t(i)] = first;
        for (int k = 0; k < 3 && first + k < n; ++k) {
            const long long s0 = (long long)(first + k) * m, s1 = s0 + m;
            const long long overlap = std::min(hi, s1) - std::max(lo, s0);
            if (overlap <= 0) continue;
            a.weight[std::size_t(i) * 3 + std::size_t(k)] = std::uint32_t(overlap);
            g = std::gcd(g, std::uint32_t(overlap));
        }
    }
    for (auto& w : a.weight) w /= g;
    a.denominator = std::uint32_t(n) / g;
    return a;
}

// Sixteen-bit fields of a 64-bit word, one per channel (b, r, g, a from the
// bottom): four pixels' sums fit, so one add serves all channels.
constexpr std::uint64_t kFields = 0x00FF00FF00FF00FFull;
inline std::uint64_t expand(std::uint32_t p) {
    const std::uint64_t x = p;
    return (x | (x << 24)) & kFields;
}
inline std::uint32_t pack(std::uint64_t x) { return std::uint32_t(x | (x >> 24)); }

}  // namespace

void halve(const std::uint32_t* src, std::size_t stride, int w, int h, std::uint32_t* out,
           std::size_t outStride) {
    if (w <= 0 || h <= 0) return;
    const int dw = (w + 1) / 2, dh = (h + 1) / 2;
    if (w % 2 == 0 && h % 2 == 0) {
        // Two by two texels: (sum + 2) / 4 per channel.
        constexpr std::uint64_t kTwo = 0x0002000200020002ull;
        for (int y = 0; y < dh; ++y) {
            const std::uint32_t* r0 = src + std::size_t(2 * y) * stride;
            const std::uint32_t* r1 = r0 + stride;
            std::uint32_t* o = out + std::size_t(y) * outStride;
            for (int x = 0; x < dw; ++x) {
                const std::uint64_t s = expand(r0[2 * x]) + expand(r0[2 * x + 1]) +
                                        expand(r1[2 * x]) + expand(r1[2 * x + 1]) + kTwo;
                o[x] = pack((s >> 2) & kFields);
            }
        }
        return;
    }
    const HalfAxis ax = halfAxis(w), ay = halfAxis(h);
    // value = sum / D (D = dx dy), rounded half up: floor((2 sum + D) / 2D).
    // The numerator stays below 2^53 and a quotient that is not whole lies at
    // least 1/2D (over 1e-8) from the next whole number, far more than the
    // division's error in double.
    const double d = double(ax.denominator) * double(ay.denominator);
    const double inv = 1.0 / (2 * d);
    std::vector<std::uint64_t> row(std::size_t(dw) * 4);
    for (int y = 0; y < dh; ++y) {
        std::fill(row.begin(), row.end(), 0);
        for (int j = 0; j < 3; ++j) {
            const std::uint32_t wy = ay.weight[std::size_t(y) * 3 + std::size_t(j)];
            if (wy == 0) continue;
            const std::uint32_t* line = src + std::size_t(ay.first[std::size_t(y)] + j) * stride;
            for (int x = 0; x < dw; ++x) {
                const std::uint32_t* p = line + ax.first[std::size_t(x)];
                const std::uint32_t* wx = &ax.weight[std::size_t(x) * 3];
                std::uint64_t* r = &row[std::size_t(x) * 4];
                for (int i = 0; i < 3; ++i) {
                    if (wx[i] == 0) continue;
                    const std::uint64_t k = std::uint64_t(wx[i]) * wy;
                    for (int c = 0; c < 4; ++c) r[c] += k * channel(p[i], c);
                }
            }
        }
        std::uint32_t* o = out + std::size_t(y) * outStride;
        for (int x = 0; x < dw; ++x) {
            std::uint32_t v = 0;
            for (int c = 0; c < 4; ++c) {
                // A whole quotient may come out a hair below: nudge it.
                const double q = std::floor(
                    (2.0 * double(row[std::size_t(x) * 4 + std::size_t(c)]) + d) * inv + 1e-9);
                v |= std::uint32_t(std::min(q, 255.0)) << (8 * c);
            }
            o[x] = v;
        }
    }
}

}  // namespace qe::resample
