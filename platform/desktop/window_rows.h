// The horizontal half of the window's bilinear scaling: a window row from a
// frame row (already blended between its two frame rows). Window pixel x
// mixes frame pixels col[x] and col[x] + 1 with the next one's weight w[x]
// in 1/256; `pairs` holds the same weights as eight 16-bit lanes (256 - w
// four times, then w). Every pixel comes out opaque.
#pragma once

#include <array>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace window_rows {

// (a (256 - w) + b w) / 256 on each channel.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t rb = ((a & 0xFF00FF) * (256 - w) + (b & 0xFF00FF) * w) >> 8;
    const std::uint32_t ag = (((a >> 8) & 0xFF00FF) * (256 - w) + ((b >> 8) & 0xFF00FF) * w) >> 8;
    return (rb & 0xFF00FF) | ((ag & 0xFF00FF) << 8);
}

// Window pixels [x0, x1) into dst[0, x1 - x0). `row` is indexed by frame
// column.
inline void gather(const std::uint32_t* row, const int* col,
                   const std::array<std::int16_t, 8>* pairs, const std::uint32_t* w, int x0, int x1,
                   std::uint32_t* dst) {
    int x = x0;
#if defined(__SSE2__)
    // Two window pixels a step: both pixel pairs in one register, each
    // weighted, the halves summed (no lane overflows: the weights sum to
    // 256), the same arithmetic as mix().
    const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(int(0xFF000000u));
    for (; x + 2 <= x1; x += 2) {
        const __m128i p0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + col[x]));
        const __m128i p1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + col[x + 1]));
        const __m128i m0 =
            _mm_mullo_epi16(_mm_unpacklo_epi8(p0, zero),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs[x].data())));
        const __m128i m1 =
            _mm_mullo_epi16(_mm_unpacklo_epi8(p1, zero),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs[x + 1].data())));
        const __m128i s = _mm_add_epi16(_mm_unpacklo_epi64(m0, m1), _mm_unpackhi_epi64(m0, m1));
        const __m128i two = _mm_packus_epi16(_mm_srli_epi16(s, 8), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + (x - x0)), _mm_or_si128(two, alpha));
    }
#else
    (void)pairs;
#endif
    for (; x < x1; ++x) {
        const int k = col[x];
        dst[x - x0] = 0xFF000000u | mix(row[k], row[k + 1], w[x]);
    }
}

}  // namespace window_rows
