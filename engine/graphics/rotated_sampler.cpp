// Rotated-quad compositing: exact spans per row, pixman's bilinear
// arithmetic, and an AVX2 inner loop chosen at run time, else an SSE2 one
// (also WebAssembly SIMD's, through emscripten's SSE2 headers).
//
// pixman maps pixel (X, Y) by transforming its centre (X + 1/2, Y + 1/2)
// in 16.16 with rounding, then steps by the matrix's first column along the
// row. Both give, for every pixel, u = m0 X + m1 Y + m2 + h exactly, where h
// is the rounded half-pixel term; so a pixel's sample depends only on its
// own coordinates and a row can be cut into spans anywhere.
//
// The bilinear weights are pixman's 7-bit ones, w = (u - 1/2) >> 9 & 127;
// with weights (128 - w, w) the blended channel is the 4-texel sum >> 14,
// which is pixman's 8-bit-weight sum >> 16 (its weights are ours doubled).
#include "graphics/rotated_sampler.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define QE_ROTATED_X86 1
#include <immintrin.h>
#endif
#if defined(__SSE2__)
#define QE_ROTATED_SSE2 1
#include <emmintrin.h>
#endif

namespace qe::rotated {

namespace {

std::atomic<std::uint64_t> gDrawn{0};

constexpr std::int64_t kOne = 65536;

// The least X with a + X k >= lo, for k > 0: a guess in floating point,
// then made exact (a row's bounds without integer divisions).
std::int64_t firstAtLeast(std::int64_t a, std::int64_t k, double invK, std::int64_t lo) {
    std::int64_t x = std::int64_t(double(lo - a) * invK);  // within one of the answer
    while (a + x * k < lo) ++x;
    while (a + (x - 1) * k >= lo) --x;
    return x;
}

// The X of [xa, xb) with lo <= a + X k < hi; invK = 1 / |k|.
void solve(std::int64_t a, std::int64_t k, double invK, std::int64_t lo, std::int64_t hi,
           std::int64_t& xa, std::int64_t& xb) {
    if (k == 0) {
        const bool in = a >= lo && a < hi;
        xa = in ? INT64_MIN / 4 : 0;
        xb = in ? INT64_MAX / 4 : 0;
    } else if (k > 0) {
        xa = firstAtLeast(a, k, invK, lo);
        xb = firstAtLeast(a, k, invK, hi);
    } else {
        // Decreasing: a + X k < t is -a + X (-k) >= 1 - t.
        xa = firstAtLeast(-a, -k, invK, 1 - hi);
        xb = firstAtLeast(-a, -k, invK, 1 - lo);
    }
}

struct Ctx {
    const std::uint32_t* src;
    int stride, w, h;
    std::int32_t ux, uy;  // per pixel along a row
    std::uint8_t mask[4];
    std::uint64_t mask64;  // the mask in fields (see expand)
};

// The portable code keeps a pixel as four 16-bit fields of one 64-bit word
// (b, r, g, a from the bottom), so one multiply serves all four channels.
constexpr std::uint64_t kFields = 0x00FF00FF00FF00FFull;

inline std::uint64_t expand(std::uint32_t p) {
    const std::uint64_t x = p;
    return (x | (x << 24)) & kFields;
}
inline std::uint32_t pack(std::uint64_t x) { return std::uint32_t(x | (x >> 24)); }

// Fields holding up to 65025 (a product of two channels) + 128, rounded
// divided by 255 as pixman does: (t + (t >> 8)) >> 8.
inline std::uint64_t div255(std::uint64_t t) {
    t += 0x0080008000800080ull;
    return ((t + ((t >> 8) & kFields)) >> 8) & kFields;
}
inline std::uint64_t mulAll(std::uint64_t x, std::uint64_t a) { return div255(x * a); }
inline std::uint64_t mulEach(std::uint64_t x, std::uint64_t m) {
    return div255((x & 0xFFFFu) * (m & 0xFFFFu) + (x & 0xFFFF0000u) * ((m >> 16) & 0xFFFFu) +
                  (x & 0xFFFF00000000ull) * ((m >> 32) & 0xFFFFu) +
                  (x & 0xFFFF000000000000ull) * (m >> 48));
}
inline std::uint64_t addSat(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t s = a + b;
    return (s | (((s >> 8) & 0x0001000100010001ull) * 0xFF)) & kFields;
}

// pixman's bilinear blend of four texels (in fields): across, then down in
// 32-bit fields, each channel truncated.
inline std::uint64_t bilerp(std::uint32_t tl, std::uint32_t tr, std::uint32_t bl, std::uint32_t br,
                            std::uint64_t dx, std::uint64_t dy) {
    const std::uint64_t top = expand(tl) * (128 - dx) + expand(tr) * dx;  // fields <= 32640
    const std::uint64_t bottom = expand(bl) * (128 - dx) + expand(br) * dx;
    constexpr std::uint64_t k32 = 0x0000FFFF0000FFFFull, kByte = 0x000000FF000000FFull;
    const std::uint64_t bg = (((top & k32) * (128 - dy) + (bottom & k32) * dy) >> 14) & kByte;
    const std::uint64_t ra =
        ((((top >> 16) & k32) * (128 - dy) + ((bottom >> 16) & k32) * dy) >> 14) & kByte;
    return bg | (ra << 16);
}

// pixman's combiners: the source times the mask, then the operator; every
// product rounded as x * a / 255, sums saturated.
template <Op op, bool masked>
inline std::uint32_t composite(std::uint64_t s, std::uint32_t d, std::uint64_t mask) {
    if (masked) s = mulEach(s, mask);
    if (op == Op::Add) return pack(addSat(s, expand(d)));
    const std::uint64_t kept = mulAll(expand(d), 255 - (s >> 48));
    return pack(op == Op::Over ? addSat(s, kept) : kept);
}

// Pixels whose four texels may leave the view: transparent outside it.
template <Op op, bool masked>
void edgeSpan(const Ctx& c, std::int32_t u, std::int32_t v, std::uint32_t* d, int n) {
    auto texel = [&](int x, int y) -> std::uint32_t {
        return unsigned(x) < unsigned(c.w) && unsigned(y) < unsigned(c.h)
                   ? c.src[std::size_t(y) * c.stride + x]
                   : 0u;
    };
    for (int i = 0; i < n; ++i, u += c.ux, v += c.uy) {
        const int x = u >> 16, y = v >> 16;
        const std::uint64_t s = bilerp(texel(x, y), texel(x + 1, y), texel(x, y + 1),
                                       texel(x + 1, y + 1), (u >> 9) & 127, (v >> 9) & 127);
        if (s) d[i] = composite<op, masked>(s, d[i], c.mask64);
    }
}

// Pixels whose four texels all lie in the view.
template <Op op, bool masked>
void interiorPortable(const Ctx& c, std::int32_t u, std::int32_t v, std::uint32_t* d, int n) {
    for (int i = 0; i < n; ++i, u += c.ux, v += c.uy) {
        const std::uint32_t* p = c.src + std::size_t(v >> 16) * c.stride + (u >> 16);
        const std::uint64_t s =
            bilerp(p[0], p[1], p[c.stride], p[c.stride + 1], (u >> 9) & 127, (v >> 9) & 127);
        if (s) d[i] = composite<op, masked>(s, d[i], c.mask64);
    }
}

#ifdef QE_ROTATED_SSE2

// The SSE2 loop keeps to instructions WebAssembly SIMD has one for (no
// byte shuffles or unsigned-by-signed multiplies, which emscripten would
// spell out in several): 16-bit products, dot products for the vertical
// blend, and the texel pairs fetched with scalar loads.

// x * a / 255 rounded, in 16-bit lanes holding 0..255.
inline __m128i mul16(__m128i x, __m128i a) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
inline __m128i rb(__m128i p) { return _mm_and_si128(p, _mm_set1_epi32(0x00FF00FF)); }
inline __m128i ag(__m128i p) {
    return _mm_and_si128(_mm_srli_epi32(p, 8), _mm_set1_epi32(0x00FF00FF));
}

// Two pixels' channels (8 16-bit lanes) blended across: l (128 - dx) + r dx,
// at most 255 * 128 per lane. `w` holds each pixel's dx in its four lanes.
inline __m128i across(__m128i l, __m128i r, __m128i w) {
    return _mm_add_epi16(_mm_mullo_epi16(l, _mm_sub_epi16(_mm_set1_epi16(128), w)),
                         _mm_mullo_epi16(r, w));
}

// One pixel's four channels blended down, (top (128 - dy) + bottom dy) >> 14,
// from its (top, bottom) lanes interleaved; `w` is (128 - dy, dy) in every
// 32-bit lane.
inline __m128i down(__m128i pairs, __m128i w) {
    return _mm_srai_epi32(_mm_madd_epi16(pairs, w), 14);
}

// The bilinear samples of four pixels at (u + k ux, v + k uy), all texels in
// the view.
inline __m128i sample4(const Ctx& c, std::int32_t u, std::int32_t v) {
    std::int32_t dx[4], wy[4];
    long long top[4], bottom[4];
    for (int k = 0; k < 4; ++k) {
        const std::uint32_t* p = c.src + std::size_t(v >> 16) * c.stride + (u >> 16);
        std::memcpy(&top[k], p, 8);
        std::memcpy(&bottom[k], p + c.stride, 8);
        dx[k] = (u >> 9) & 127;
        const std::int32_t dy = (v >> 9) & 127;
        wy[k] = (128 - dy) | (dy << 16);
        u = std::int32_t(std::uint32_t(u) + std::uint32_t(c.ux));
        v = std::int32_t(std::uint32_t(v) + std::uint32_t(c.uy));
    }
    // (left, right) pairs of pixels 0 1 and 2 3, split into lefts and rights.
    auto lefts = [](__m128i a, __m128i b) {
        return _mm_castps_si128(
            _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
    };
    auto rights = [](__m128i a, __m128i b) {
        return _mm_castps_si128(
            _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
    };
    const __m128i t01 = _mm_set_epi64x(top[1], top[0]), t23 = _mm_set_epi64x(top[3], top[2]);
    const __m128i b01 = _mm_set_epi64x(bottom[1], bottom[0]),
                  b23 = _mm_set_epi64x(bottom[3], bottom[2]);
    const __m128i tl = lefts(t01, t23), tr = rights(t01, t23);
    const __m128i bl = lefts(b01, b23), br = rights(b01, b23);
    const __m128i zero = _mm_setzero_si128();
    // dx of pixels 0 1 (2 3) in their four 16-bit lanes each.
    const __m128i d = _mm_setr_epi32(dx[0], dx[1], dx[2], dx[3]);
    const __m128i d01 = _mm_shuffle_epi32(d, _MM_SHUFFLE(1, 1, 0, 0));
    const __m128i d23 = _mm_shuffle_epi32(d, _MM_SHUFFLE(3, 3, 2, 2));
    const __m128i w01 = _mm_or_si128(d01, _mm_slli_epi32(d01, 16));
    const __m128i w23 = _mm_or_si128(d23, _mm_slli_epi32(d23, 16));
    const __m128i top01 = across(_mm_unpacklo_epi8(tl, zero), _mm_unpacklo_epi8(tr, zero), w01);
    const __m128i top23 = across(_mm_unpackhi_epi8(tl, zero), _mm_unpackhi_epi8(tr, zero), w23);
    const __m128i bot01 = across(_mm_unpacklo_epi8(bl, zero), _mm_unpacklo_epi8(br, zero), w01);
    const __m128i bot23 = across(_mm_unpackhi_epi8(bl, zero), _mm_unpackhi_epi8(br, zero), w23);
    const __m128i y = _mm_setr_epi32(wy[0], wy[1], wy[2], wy[3]);
    const __m128i r0 = down(_mm_unpacklo_epi16(top01, bot01), _mm_shuffle_epi32(y, 0x00));
    const __m128i r1 = down(_mm_unpackhi_epi16(top01, bot01), _mm_shuffle_epi32(y, 0x55));
    const __m128i r2 = down(_mm_unpacklo_epi16(top23, bot23), _mm_shuffle_epi32(y, 0xAA));
    const __m128i r3 = down(_mm_unpackhi_epi16(top23, bot23), _mm_shuffle_epi32(y, 0xFF));
    return _mm_packus_epi16(_mm_packs_epi32(r0, r1), _mm_packs_epi32(r2, r3));
}

template <Op op, bool masked>
inline __m128i composite4(__m128i s, __m128i dst, __m128i maskRB, __m128i maskAG) {
    if (masked) s = _mm_or_si128(mul16(rb(s), maskRB), _mm_slli_epi32(mul16(ag(s), maskAG), 8));
    if (op == Op::Add) return _mm_adds_epu8(dst, s);
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), _mm_or_si128(a, _mm_slli_epi32(a, 16)));
    const __m128i kept = _mm_or_si128(mul16(rb(dst), ia), _mm_slli_epi32(mul16(ag(dst), ia), 8));
    return op == Op::Over ? _mm_adds_epu8(s, kept) : kept;
}

template <Op op, bool masked>
void interiorSse2(const Ctx& c, std::int32_t u, std::int32_t v, std::uint32_t* d, int n) {
    const __m128i maskRB = _mm_set1_epi32(std::int32_t((unsigned(c.mask[0]) << 16) | c.mask[2]));
    const __m128i maskAG = _mm_set1_epi32(std::int32_t((unsigned(c.mask[3]) << 16) | c.mask[1]));
    const std::uint32_t ux4 = std::uint32_t(c.ux) * 4u, uy4 = std::uint32_t(c.uy) * 4u;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = sample4(c, u, v);
        u = std::int32_t(std::uint32_t(u) + ux4);
        v = std::int32_t(std::uint32_t(v) + uy4);
        // All transparent: nothing changes.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(s, _mm_setzero_si128())) == 0xFFFF) continue;
        auto* at = reinterpret_cast<__m128i*>(d + i);
        _mm_storeu_si128(at, composite4<op, masked>(s, _mm_loadu_si128(at), maskRB, maskAG));
    }
    if (i < n) interiorPortable<op, masked>(c, u, v, d + i, n - i);
}

#endif

#ifdef QE_ROTATED_X86

#define QE_AVX2 __attribute__((target("avx2")))
#define QE_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

// x * a / 255 rounded, in 16-bit lanes holding 0..255.
QE_AVX2_INLINE __m256i mul16(__m256i x, __m256i a) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, a), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Red and blue (alpha and green) of each pixel in 16-bit lanes.
QE_AVX2_INLINE __m256i rb(__m256i p) { return _mm256_and_si256(p, _mm256_set1_epi32(0x00FF00FF)); }
QE_AVX2_INLINE __m256i ag(__m256i p) {
    return _mm256_and_si256(_mm256_srli_epi32(p, 8), _mm256_set1_epi32(0x00FF00FF));
}

// Four pixels' (left, right) texel pairs, one pair per 64-bit lane, blended
// across with the 16-bit weights in `w` (low byte -(128 - dx), high -dx):
// minus each channel's a (128 - dx) + b dx, four 16-bit lanes per pixel.
QE_AVX2_INLINE __m256i across(__m256i pairs, __m256i w) {
    // b0 b1 g0 g1 r0 r1 a0 a1: left and right side by side per channel.
    const __m256i interleave =
        _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6, 3,
                         7, 8, 12, 9, 13, 10, 14, 11, 15);
    return _mm256_maddubs_epi16(_mm256_shuffle_epi8(pairs, interleave), w);
}

// Each of four pixels' 16-bit weight (lanes 0..3 of `w`) in all four 16-bit
// lanes of its 64-bit lane.
QE_AVX2_INLINE __m256i spread4(__m128i w) {
    const __m256i repeat = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9, 0, 1, 0,
                                            1, 0, 1, 0, 1, 8, 9, 8, 9, 8, 9, 8, 9);
    return _mm256_shuffle_epi8(_mm256_cvtepu32_epi64(w), repeat);
}

// Top and bottom rows blended down: (top (128 - dy) + bottom dy) >> 14 in
// 32-bit lanes, both given negated and the weights too.
QE_AVX2_INLINE __m256i down(__m256i top, __m256i bottom, __m256i w, bool high) {
    const __m256i pairs =
        high ? _mm256_unpackhi_epi16(top, bottom) : _mm256_unpacklo_epi16(top, bottom);
    return _mm256_srai_epi32(_mm256_madd_epi16(pairs, w), 14);
}

// The bilinear samples of eight pixels at (U, V), all texels in the view.
QE_AVX2_INLINE __m256i sample8(const Ctx& c, __m256i U, __m256i V) {
    const __m256i idx =
        _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(V, 16), _mm256_set1_epi32(c.stride)),
                         _mm256_srai_epi32(U, 16));
    const std::uint32_t* above = c.src;
    const std::uint32_t* below = c.src + c.stride;
    // Plain 64-bit loads of each (left, right) pair: quicker than gathers.
    alignas(32) std::int32_t at[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), idx);
    auto pairAt = [&](const std::uint32_t* row, int i) {
        long long q;
        std::memcpy(&q, row + at[i], 8);
        return q;
    };
    const __m256i t0 =
        _mm256_setr_epi64x(pairAt(above, 0), pairAt(above, 1), pairAt(above, 2), pairAt(above, 3));
    const __m256i t1 =
        _mm256_setr_epi64x(pairAt(above, 4), pairAt(above, 5), pairAt(above, 6), pairAt(above, 7));
    const __m256i b0 =
        _mm256_setr_epi64x(pairAt(below, 0), pairAt(below, 1), pairAt(below, 2), pairAt(below, 3));
    const __m256i b1 =
        _mm256_setr_epi64x(pairAt(below, 4), pairAt(below, 5), pairAt(below, 6), pairAt(below, 7));

    const __m256i seven = _mm256_set1_epi32(127), c128 = _mm256_set1_epi32(128);
    const __m256i dx = _mm256_and_si256(_mm256_srli_epi32(U, 9), seven);
    const __m256i dy = _mm256_and_si256(_mm256_srli_epi32(V, 9), seven);
    const __m256i zero = _mm256_setzero_si256();
    // -(128 - dx) and -dx as signed bytes of one 16-bit lane.
    const __m256i wx = _mm256_or_si256(
        _mm256_and_si256(_mm256_sub_epi32(dx, c128), _mm256_set1_epi32(0xFF)),
        _mm256_slli_epi32(_mm256_and_si256(_mm256_sub_epi32(zero, dx), _mm256_set1_epi32(0xFF)),
                          8));
    const __m256i wx0 = spread4(_mm256_castsi256_si128(wx)),
                  wx1 = spread4(_mm256_extracti128_si256(wx, 1));
    const __m256i ht0 = across(t0, wx0), ht1 = across(t1, wx1);
    const __m256i hb0 = across(b0, wx0), hb1 = across(b1, wx1);
    // -(128 - dy) and -dy as the two 16-bit halves of one 32-bit lane.
    const __m256i wy =
        _mm256_or_si256(_mm256_and_si256(_mm256_sub_epi32(dy, c128), _mm256_set1_epi32(0xFFFF)),
                        _mm256_slli_epi32(_mm256_sub_epi32(zero, dy), 16));
    const __m256i r02 =
        down(ht0, hb0, _mm256_permutevar8x32_epi32(wy, _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2)),
             false);
    const __m256i r13 = down(
        ht0, hb0, _mm256_permutevar8x32_epi32(wy, _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3)), true);
    const __m256i r46 =
        down(ht1, hb1, _mm256_permutevar8x32_epi32(wy, _mm256_setr_epi32(4, 4, 4, 4, 6, 6, 6, 6)),
             false);
    const __m256i r57 = down(
        ht1, hb1, _mm256_permutevar8x32_epi32(wy, _mm256_setr_epi32(5, 5, 5, 5, 7, 7, 7, 7)), true);
    // Bytes come out as pixels 0 1 4 5 | 2 3 6 7.
    const __m256i packed =
        _mm256_packus_epi16(_mm256_packs_epi32(r02, r13), _mm256_packs_epi32(r46, r57));
    return _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0));
}

template <Op op, bool masked>
QE_AVX2_INLINE __m256i composite8(__m256i s, __m256i dst, __m256i maskRB, __m256i maskAG) {
    if (masked) {
        s = _mm256_or_si256(mul16(rb(s), maskRB), _mm256_slli_epi32(mul16(ag(s), maskAG), 8));
    }
    if (op == Op::Add) return _mm256_adds_epu8(dst, s);
    const __m256i a = _mm256_srli_epi32(s, 24);
    const __m256i ia =
        _mm256_sub_epi16(_mm256_set1_epi16(255), _mm256_or_si256(a, _mm256_slli_epi32(a, 16)));
    const __m256i kept =
        _mm256_or_si256(mul16(rb(dst), ia), _mm256_slli_epi32(mul16(ag(dst), ia), 8));
    return op == Op::Over ? _mm256_adds_epu8(s, kept) : kept;
}

template <Op op, bool masked>
QE_AVX2 void interiorAvx2(const Ctx& c, std::int32_t u, std::int32_t v, std::uint32_t* d, int n) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i ux = _mm256_set1_epi32(c.ux), uy = _mm256_set1_epi32(c.uy);
    const __m256i maskRB = _mm256_set1_epi32(std::int32_t((unsigned(c.mask[0]) << 16) | c.mask[2]));
    const __m256i maskAG = _mm256_set1_epi32(std::int32_t((unsigned(c.mask[3]) << 16) | c.mask[1]));
    for (int i = 0; i < n; i += 8) {
        // Lanes past the end repeat the last pixel (its texels are in the
        // view) and are not stored. Coordinates wrap like pixman's int32
        // steps; the ones used stay in range.
        const int left = n - i;
        const __m256i k = left >= 8 ? lane : _mm256_min_epi32(lane, _mm256_set1_epi32(left - 1));
        const __m256i base = _mm256_set1_epi32(i);
        const __m256i steps = _mm256_add_epi32(base, k);
        const __m256i U = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(steps, ux));
        const __m256i V = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(steps, uy));
        const __m256i s = sample8(c, U, V);
        if (_mm256_testz_si256(s, s)) continue;  // all transparent: nothing changes
        if (left >= 8) {
            auto* at = reinterpret_cast<__m256i*>(d + i);
            _mm256_storeu_si256(at,
                                composite8<op, masked>(s, _mm256_loadu_si256(at), maskRB, maskAG));
        } else {
            const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(left), lane);
            auto* at = reinterpret_cast<int*>(d + i);
            const __m256i dst = _mm256_maskload_epi32(at, keep);
            _mm256_maskstore_epi32(at, keep, composite8<op, masked>(s, dst, maskRB, maskAG));
        }
    }
}

#endif

using SpanFn = void (*)(const Ctx&, std::int32_t, std::int32_t, std::uint32_t*, int);

template <Op op, bool masked>
void pick(Impl which, bool avx2, SpanFn& edge, SpanFn& interior) {
    edge = &edgeSpan<op, masked>;
    interior = &interiorPortable<op, masked>;
#ifdef QE_ROTATED_SSE2
    if (which == Impl::Best || which == Impl::Sse2) interior = &interiorSse2<op, masked>;
#endif
#ifdef QE_ROTATED_X86
    if (avx2) interior = &interiorAvx2<op, masked>;
#else
    (void)avx2;
#endif
    (void)which;
}

template <Op op>
void pickMasked(bool masked, Impl which, bool avx2, SpanFn& edge, SpanFn& interior) {
    if (masked)
        pick<op, true>(which, avx2, edge, interior);
    else
        pick<op, false>(which, avx2, edge, interior);
}

}  // namespace

std::uint64_t drawn() { return gDrawn.load(std::memory_order_relaxed); }

bool hasAvx2() {
#ifdef QE_ROTATED_X86
    static const bool yes = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return yes;
#else
    return false;
#endif
}

bool hasSse2() {
#ifdef QE_ROTATED_SSE2
    return true;
#else
    return false;
#endif
}

bool draw(const Job& j, Impl which) {
    if (!j.src || !j.dst || j.srcW <= 0 || j.srcH <= 0 || j.x1 <= j.x0 || j.y1 <= j.y0)
        return true;  // nothing to draw
    if (which == Impl::Pixman) return false;
    const std::int64_t m0 = j.m[0], m1 = j.m[1], m2 = j.m[2], m3 = j.m[3], m4 = j.m[4], m5 = j.m[5];
    // The rounded half-pixel term of pixman's centre mapping, less the half
    // texel its bilinear filter takes off.
    const std::int64_t hu = (((m0 + m1) * 0x8000 + 0x8000) >> 16) - 0x8000;
    const std::int64_t hv = (((m3 + m4) * 0x8000 + 0x8000) >> 16) - 0x8000;
    auto U = [&](std::int64_t x, std::int64_t y) { return m0 * x + m1 * y + m2 + hu; };
    auto V = [&](std::int64_t x, std::int64_t y) { return m3 * x + m4 * y + m5 + hv; };
    // Every coordinate of the box must fit pixman's 32-bit fixed point (and
    // our int32 lanes); the extremes are at the corners.
    constexpr std::int64_t kLimit = std::int64_t(1) << 30;
    for (std::int64_t x : {std::int64_t(j.x0), std::int64_t(j.x1 - 1)})
        for (std::int64_t y : {std::int64_t(j.y0), std::int64_t(j.y1 - 1)})
            if (std::abs(U(x, y)) >= kLimit || std::abs(V(x, y)) >= kLimit) return false;
    if (std::abs(m0) >= kLimit || std::abs(m3) >= kLimit) return false;

    Ctx c{j.src, j.srcStride, j.srcW, j.srcH, std::int32_t(m0), std::int32_t(m3), {}, 0};
    std::copy(j.mask, j.mask + 4, c.mask);
    c.mask64 = expand((std::uint32_t(j.mask[3]) << 24) | (std::uint32_t(j.mask[0]) << 16) |
                      (std::uint32_t(j.mask[1]) << 8) | j.mask[2]);
    const bool masked =
        j.mask[0] != 255 || j.mask[1] != 255 || j.mask[2] != 255 || j.mask[3] != 255;
    const bool avx2 = (which == Impl::Best || which == Impl::Avx2) && hasAvx2();
    SpanFn edge = nullptr, interior = nullptr;
    switch (j.op) {
        case Op::Over:
            pickMasked<Op::Over>(masked, which, avx2, edge, interior);
            break;
        case Op::Add:
            pickMasked<Op::Add>(masked, which, avx2, edge, interior);
            break;
        case Op::OutReverse:
            pickMasked<Op::OutReverse>(masked, which, avx2, edge, interior);
            break;
    }
    const std::int64_t W = j.srcW, H = j.srcH;
    const double invU = m0 ? 1.0 / double(std::abs(m0)) : 0,
                 invV = m3 ? 1.0 / double(std::abs(m3)) : 0;
    for (int y = j.y0; y < j.y1; ++y) {
        const std::int64_t u0 = U(0, y), v0 = V(0, y);
        // Where the footprint covers pixel centres: the sample can be opaque.
        std::int64_t a0, b0, a1, b1;
        solve(u0, m0, invU, -kOne, W * kOne, a0, b0);
        solve(v0, m3, invV, -kOne, H * kOne, a1, b1);
        const std::int64_t fa = std::max({a0, a1, std::int64_t(j.x0)});
        const std::int64_t fb = std::min({b0, b1, std::int64_t(j.x1)});
        if (fa >= fb) continue;
        // Where all four texels lie inside the view (or its ring).
        std::int64_t ia = fa, ib = fb;
        if (!j.ringed) {
            solve(u0, m0, invU, 0, (W - 1) * kOne, a0, b0);
            solve(v0, m3, invV, 0, (H - 1) * kOne, a1, b1);
            ia = std::max({a0, a1, fa}), ib = std::min({b0, b1, fb});
            if (ia >= ib) ia = ib = fb;
        }
        std::uint32_t* row = j.dst + std::size_t(y) * j.dstStride;
        auto run = [&](SpanFn fn, std::int64_t from, std::int64_t to) {
            if (to > from)
                fn(c, std::int32_t(u0 + m0 * from), std::int32_t(v0 + m3 * from), row + from,
                   int(to - from));
        };
        run(edge, fa, ia);
        run(interior, ia, ib);
        run(edge, ib, fb);
    }
    gDrawn.fetch_add(1, std::memory_order_relaxed);
    return true;
}

}  // namespace qe::rotated
