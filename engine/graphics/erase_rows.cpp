/*
 * Fades a row of pixels by the source's alpha: an SSE2 loop takes groups of four, and a scalar
 * loop finishes the last few, or does the whole row without SSE2. Both leave alone pixels that are
 * clear on either side and store zero under full alpha, and the vector loop hands over nothing but
 * its index.
 */
#include "graphics/erase_rows.h"

#include "graphics/pixel_ops.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qe::rows {

namespace {

// Each byte is shifted down, scaled and put back on its own, so no channel carries into its
// neighbour.
inline std::uint32_t keep(std::uint32_t d, unsigned k) {
    std::uint32_t out = 0;
    for (int c = 0; c < 32; c += 8) out |= std::uint32_t(px::mulDiv255((d >> c) & 0xFF, k)) << c;
    return out;
}

}  // namespace

void outReverse(const std::uint32_t* src, std::uint32_t* dst, int n, std::uint8_t opacity) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), alphas = _mm_set1_epi32(int(0xFF000000u));
    const __m128i full = _mm_set1_epi16(0xFF), half = _mm_set1_epi16(0x80);
    const __m128i spread = _mm_set1_epi16(0x0101), mask = _mm_set1_epi16(opacity);
    // x * y / 255 per 16-bit lane, pixman's rounding.
    auto mul = [&](__m128i x, __m128i y) {
        // Adding 128 and then taking 257/65536 divides by 255 with rounding: 200 * 128 = 25600,
        // plus 128 is 25728, giving 100. The largest product, 65025, still fits the lane.
        return _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(x, y), half), spread);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), alphas);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // Already erased (a sweep goes over the same pixels again and again).
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(d, zero)) == 0xFFFF) continue;
        if (opacity == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(s, alphas)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), zero);
            continue;
        }
        auto half4 = [&](__m128i s16, __m128i d16) {
            // Lane 3 of each pixel is its alpha, copied over all four lanes; the XOR with 255
            // below is then 255 - a.
            __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
            a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
            if (opacity != 255) a = mul(a, mask);
            return mul(d16, _mm_xor_si128(a, full));
        };
        const __m128i lo = half4(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half4(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        unsigned a = src[i] >> 24;
        if (opacity != 255) a = px::mulDiv255(a, opacity);
        if (a == 0 || dst[i] == 0) continue;
        dst[i] = a == 255 ? 0 : keep(dst[i], 255 - a);
    }
}

}  // namespace qe::rows
