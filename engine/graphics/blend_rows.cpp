/*
 * Blends a row four pixels at a time where SSE2 is available, then finishes the last n % 4 pixels,
 * or the whole row without it, one by one in scalar code.
 */
#include "graphics/blend_rows.h"

#include "graphics/pixel_ops.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qe::rows {

namespace {

inline std::uint32_t overPixel(std::uint32_t s, std::uint32_t d) {
    const unsigned a = s >> 24;
    if (a == 255) return s;
    // Tests the whole word, not just alpha: colour above a zero alpha still adds to d.
    if (s == 0) return d;
    const unsigned k = 255 - a;
    std::uint32_t out = 0;
    for (int c = 0; c < 32; c += 8) {
        const unsigned v = ((s >> c) & 0xFF) + px::mulDiv255((d >> c) & 0xFF, k);
        out |= std::uint32_t(v > 255 ? 255 : v) << c;
    }
    return out;
}

}  // namespace

void over(const std::uint32_t* src, std::uint32_t* dst, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), alphas = _mm_set1_epi32(int(0xFF000000u));
    const __m128i full = _mm_set1_epi16(0xFF), half = _mm_set1_epi16(0x80);
    const __m128i spread = _mm_set1_epi16(0x0101);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Colour bytes are masked to zero on both sides and so compare equal; 0xFFFF therefore
        // means all four alphas are 255.
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(s, alphas), alphas));
        if (opaque == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(s, zero)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        auto half4 = [&](__m128i s16, __m128i d16) {
            __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
            a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
            // The high half of t * 0x0101 is (t + (t >> 8)) >> 8. With d = 200 and alpha 128, t =
            // 200 * 127 + 128 = 25528, which gives 100.
            const __m128i t = _mm_adds_epu16(_mm_mullo_epi16(d16, _mm_xor_si128(a, full)), half);
            return _mm_adds_epu8(s16, _mm_mulhi_epu16(t, spread));
        };
        const __m128i lo = half4(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half4(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) dst[i] = overPixel(src[i], dst[i]);
}

}  // namespace qe::rows
