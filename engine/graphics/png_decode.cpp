// PNG decoding. Textures (the premultiplied word form) of 8-bit RGB and
// RGBA without interlacing, which is all of our art, take our own path:
// libdeflate inflates the whole image data at once into the end of the
// texture's own storage, and each row is then unfiltered into a small row
// buffer and premultiplied into its final place, which lies at or before
// the filtered row it came from, so nothing of the picture's size is ever
// allocated twice (bench/decode_bench.cpp compares it with the decoders
// that could do this job).
//
// Every other layout, and the straight RGBA form, goes through stb_image,
// the fastest of the general decoders on our pictures. stb_image allocates
// the finished picture itself; its allocator hooks hand it the caller's
// buffer instead for the one allocation of exactly the picture's size, so
// the pixels land where they stay and are never copied. Should the decoder
// ever take that buffer for something else (or drop it), the picture comes
// back in its own allocation and is copied over: slower, still correct.
#include "graphics/png_decode.h"

#include <libdeflate.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace qe::png {
namespace {

// Pictures larger than this are refused rather than allocated: a damaged
// header must not make us reserve gigabytes.
constexpr int kMaxSide = 16384;
// ... and so are pictures of more pixels than the largest sheet (64 MiB).
constexpr std::size_t kMaxPixels = std::size_t(4096) * 4096;

struct Landing {
    void* at = nullptr;
    std::size_t size = 0;
    bool taken = false;     // handed to the decoder
    bool released = false;  // the decoder freed or moved it
};
thread_local Landing tLanding;

void* hookMalloc(std::size_t n) {
    Landing& l = tLanding;
    if (l.at && !l.taken && n == l.size) {
        l.taken = true;
        return l.at;
    }
    return std::malloc(n);
}

void hookFree(void* p) {
    if (p && p == tLanding.at) {
        tLanding.released = true;
        return;
    }
    std::free(p);
}

void* hookRealloc(void* p, std::size_t n) {
    Landing& l = tLanding;
    if (!p || p != l.at) return std::realloc(p, n);
    void* moved = std::malloc(n);
    if (moved) {
        std::memcpy(moved, p, std::min(n, l.size));
        l.released = true;
    }
    return moved;
}

}  // namespace
}  // namespace qe::png

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#define STBI_MALLOC(sz) qe::png::hookMalloc(sz)
#define STBI_REALLOC(p, sz) qe::png::hookRealloc(p, sz)
#define STBI_FREE(p) qe::png::hookFree(p)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuseless-cast"
#endif
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace qe::png {
namespace {

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

// stb_image checks neither chunk CRCs nor the zlib checksum, so a damaged
// file would decode to garbage without a word: check every chunk's CRC up
// to IEND first (about a millisecond for all our pictures).
bool chunksIntact(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 8;
    while (size - at >= 12) {
        const std::uint32_t length = bigEndian32(data + at);
        if (length > size - at - 12) return false;
        const std::uint8_t* type = data + at + 4;
        const std::uint32_t crc = libdeflate_crc32(0, type, std::size_t(length) + 4);
        if (crc != bigEndian32(type + 4 + length)) return false;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += std::size_t(length) + 12;
    }
    return false;  // ends without IEND: cut short
}

// What the checks found in the header of a file that passed them.
struct Header {
    int width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
};

// The checks every file passes before any pixel is allocated. On failure
// `why` says what is wrong.
bool checkFile(const std::uint8_t* data, std::size_t size, Header& header, const char*& why) {
    auto fail = [&](const char* reason) {
        why = reason;
        return false;
    };
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0) return fail("not a PNG file");
    if (size > std::size_t(0x7FFFFFFF)) return fail("file too large");
    if (!chunksIntact(data, size)) return fail("damaged or cut short (chunk check failed)");
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, int(size), &w, &h, &channels))
        return fail(stbi_failure_reason());
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return fail("picture too large");
    if (std::size_t(w) * std::size_t(h) > kMaxPixels) return fail("picture too large");
    // Deflate packs at most 1032 bytes into one: a header promising more
    // rows (a filter byte and the pixels at the header's depth each) than
    // the file could inflate to is damage, refused before the pixels are
    // allocated (a 100-byte file must not cost 64 MiB). The header is the
    // first chunk, whole, as the chunk check made sure.
    static constexpr int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};  // by colour type
    if (size < 33 || std::memcmp(data + 12, "IHDR", 4) != 0) return fail("no header chunk first");
    const int depth = data[24], type = data[25];
    const std::size_t bitsPerPixel = std::size_t(depth) * (type <= 6 ? kChannels[type] : 1);
    const std::size_t rowBytes =
        1 + (std::size_t(w) * std::max<std::size_t>(bitsPerPixel, 1) + 7) / 8;
    if (std::size_t(h) * rowBytes / 1032 > size)
        return fail("picture larger than its data could hold");
    header = Header{w, h, depth, type, data[28]};
    return true;
}

// stb_image into `out`, resized to the picture's RGBA bytes.
template <class Pixels>
bool decodeWithStb(const std::uint8_t* data, std::size_t size, int& width, int& height, Pixels& out,
                   std::string& error) {
    Header header;
    const char* why = nullptr;
    if (checkFile(data, size, header, why)) {
        int w = 0, h = 0, channels = 0;
        const std::size_t bytes = std::size_t(header.width) * header.height * 4;
        out.resize(bytes / sizeof(out[0]));
        tLanding = Landing{out.data(), bytes};
        stbi_uc* got = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
        const Landing landing = tLanding;
        tLanding = Landing{};
        if (got) {
            if (got != landing.at) {
                std::memcpy(out.data(), got, bytes);
                std::free(got);
            }
            width = w;
            height = h;
            return true;
        }
        why = stbi_failure_reason();
    }
    error = why;
    Pixels().swap(out);
    return false;
}

// round(c * a / 255), the rounding of px::mulDiv255, without a branch.
inline std::uint32_t mulDiv255(std::uint32_t c, std::uint32_t a) {
    const std::uint32_t t = c * a + 128;
    return (t + (t >> 8)) >> 8;
}

// Straight RGBA (or RGB) bytes of one row to premultiplied native words.
// Returns the AND of the alphas. Branch-free so that it vectorises.
template <int kBytes>
std::uint32_t premultiplyRow(const std::uint8_t* row, int width, std::uint32_t* out) {
    std::uint32_t allAlpha = 255;
    for (int x = 0; x < width; ++x, row += kBytes) {
        const std::uint32_t a = kBytes == 4 ? row[3] : 255;
        allAlpha &= a;
        out[x] = (a << 24) | (mulDiv255(row[0], a) << 16) | (mulDiv255(row[1], a) << 8) |
                 mulDiv255(row[2], a);
    }
    return allAlpha;
}

// The five PNG row filters undone: `cur` gets the row's bytes from the
// filtered `raw` and the previous unfiltered row `prev` (zeros above the
// first row). kBpp bytes a pixel. False for an unknown filter.
template <int kBpp>
bool unfilterRowPlain(int filter, const std::uint8_t* raw, const std::uint8_t* prev,
                      std::uint8_t* cur, std::size_t n) {
    switch (filter) {
        case 0:
            std::memcpy(cur, raw, n);
            return true;
        case 1:
            std::memcpy(cur, raw, kBpp);
            for (std::size_t i = kBpp; i < n; ++i) cur[i] = std::uint8_t(raw[i] + cur[i - kBpp]);
            return true;
        case 2:
            for (std::size_t i = 0; i < n; ++i) cur[i] = std::uint8_t(raw[i] + prev[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < kBpp; ++i) cur[i] = std::uint8_t(raw[i] + (prev[i] >> 1));
            for (std::size_t i = kBpp; i < n; ++i)
                cur[i] = std::uint8_t(raw[i] + ((cur[i - kBpp] + prev[i]) >> 1));
            return true;
        case 4:
            for (std::size_t i = 0; i < kBpp; ++i) cur[i] = std::uint8_t(raw[i] + prev[i]);
            for (std::size_t i = kBpp; i < n; ++i) {
                const int a = cur[i - kBpp], b = prev[i], c = prev[i - kBpp];
                const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                const int p = (pa <= pb && pa <= pc) ? a : pb <= pc ? b : c;
                cur[i] = std::uint8_t(raw[i] + p);
            }
            return true;
        default:
            return false;
    }
}

#if defined(__SSE2__)
// Four bytes a pixel: the filters that chain pixel to pixel (sub, average,
// Paeth) take one pixel's four channels at once.
inline __m128i loadPixel(const std::uint8_t* p) {
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}
inline void storePixel(std::uint8_t* p, __m128i v) {
    const std::int32_t w = _mm_cvtsi128_si32(v);
    std::memcpy(p, &w, 4);
}

// The Paeth predictor of four channels in 16-bit lanes: pa = |b - c|,
// pb = |a - c|, pc = |a + b - 2c|, and the first of a, b, c whose distance
// is the smallest.
inline __m128i paethPredict(__m128i a, __m128i b, __m128i c) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i dbc = _mm_sub_epi16(b, c), dac = _mm_sub_epi16(a, c);
    const __m128i pa = _mm_max_epi16(dbc, _mm_sub_epi16(zero, dbc));
    const __m128i pb = _mm_max_epi16(dac, _mm_sub_epi16(zero, dac));
    const __m128i sum = _mm_add_epi16(dbc, dac);
    const __m128i pc = _mm_max_epi16(sum, _mm_sub_epi16(zero, sum));
    const __m128i least = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
    const __m128i useA = _mm_cmpeq_epi16(least, pa);
    const __m128i useB = _mm_andnot_si128(useA, _mm_cmpeq_epi16(least, pb));
    const __m128i bc = _mm_or_si128(_mm_and_si128(useB, b), _mm_andnot_si128(useB, c));
    return _mm_or_si128(_mm_and_si128(useA, a), _mm_andnot_si128(useA, bc));
}

void unfilterChained4(int filter, const std::uint8_t* raw, const std::uint8_t* prev,
                      std::uint8_t* cur, std::size_t n) {
    const __m128i zero = _mm_setzero_si128();
    switch (filter) {
        case 1: {
            __m128i a = zero;
            for (std::size_t i = 0; i < n; i += 4) {
                a = _mm_add_epi8(a, loadPixel(raw + i));
                storePixel(cur + i, a);
            }
            return;
        }
        case 3: {
            // floor((a + b) / 2): the rounding-up average less the odd bit.
            const __m128i one = _mm_set1_epi8(1);
            __m128i a = zero;
            for (std::size_t i = 0; i < n; i += 4) {
                const __m128i b = loadPixel(prev + i);
                const __m128i avg =
                    _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
                a = _mm_add_epi8(avg, loadPixel(raw + i));
                storePixel(cur + i, a);
            }
            return;
        }
        default: {
            // Paeth, in 16-bit lanes.
            __m128i a = zero, c = zero;
            for (std::size_t i = 0; i < n; i += 4) {
                const __m128i b = _mm_unpacklo_epi8(loadPixel(prev + i), zero);
                const __m128i p = paethPredict(a, b, c);
                const __m128i x = _mm_add_epi8(_mm_packus_epi16(p, p), loadPixel(raw + i));
                storePixel(cur + i, x);
                a = _mm_unpacklo_epi8(x, zero);
                c = b;
            }
            return;
        }
    }
}

// Two Paeth rows at once. Each pixel waits for its left neighbour, so one
// row runs at the speed of that chain; row y + 1 at pixel k - 1 needs only
// pixels of row y up to k - 1, so it runs one pixel behind row y in the
// upper half of the same registers and the two chains share the wait.
// State before step k (16-bit lanes, row y low, row y + 1 high):
// x = [cur0[k-1], cur1[k-2]] and bLast = [prev[k-1], cur0[k-2]], pixels
// left of a row being zero. prev needs four readable bytes past the row.
void unpaethPair(const std::uint8_t* raw0, const std::uint8_t* raw1, const std::uint8_t* prev,
                 std::uint8_t* cur0, std::uint8_t* cur1, std::size_t n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i first = _mm_add_epi8(loadPixel(raw0), loadPixel(prev));  // Paeth(0, b, 0) = b
    storePixel(cur0, first);
    __m128i x = _mm_unpacklo_epi8(first, zero);
    __m128i bLast = _mm_unpacklo_epi8(loadPixel(prev), zero);
    for (std::size_t k = 4; k <= n; k += 4) {
        const __m128i a = x, c = bLast;
        const __m128i b = _mm_unpacklo_epi64(_mm_unpacklo_epi8(loadPixel(prev + k), zero), x);
        const __m128i p = paethPredict(a, b, c);
        const __m128i filtered = _mm_unpacklo_epi32(loadPixel(raw0 + k), loadPixel(raw1 + k - 4));
        const __m128i got = _mm_add_epi8(_mm_packus_epi16(p, p), filtered);
        if (k < n) storePixel(cur0 + k, got);
        storePixel(cur1 + k - 4, _mm_srli_si128(got, 4));
        x = _mm_unpacklo_epi8(got, zero);
        bLast = b;
    }
}
#endif

// None and up have no chain from pixel to pixel, and their plain loops
// vectorise.
template <int kBpp>
bool unfilterRow(int filter, const std::uint8_t* raw, const std::uint8_t* prev, std::uint8_t* cur,
                 std::size_t n) {
#if defined(__SSE2__)
    if (kBpp == 4 && (filter == 1 || filter == 3 || filter == 4)) {
        unfilterChained4(filter, raw, prev, cur, n);
        return true;
    }
#endif
    return unfilterRowPlain<kBpp>(filter, raw, prev, cur, n);
}

// Asks for huge pages under a picture's storage before it is first
// touched: a 4 MiB picture then costs two page faults instead of a
// thousand when it is filled, and as few when it is freed. Only whole
// aligned 2 MiB stretches inside the storage qualify, so this never adds
// memory. A hint: where the system says no, nothing changes.
void adviseHugePages([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(at) + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(at) + bytes) & ~(kHuge - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

struct Inflater {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    ~Inflater() { libdeflate_free_decompressor(d); }
};

enum class Fast { Done, Declined };

// Our own path for 8-bit RGB and RGBA without interlacing or key colour, on
// a file that passed checkFile. Declined (out then holds nothing of use)
// for any other layout and for image data that does not inflate to exactly
// the header's rows or uses an unknown filter, so that the general decoder
// gives such a file the answer and the message it always gave.
template <int kBpp>
Fast decodeOwn(const std::uint8_t* data, std::size_t size, const Header& header, PixelWords& out,
               bool& opaque) {
    const std::size_t w = std::size_t(header.width), h = std::size_t(header.height);
    const std::size_t stride = w * kBpp, filtered = h * (stride + 1);
    // The image data, joined when it comes in several chunks.
    std::vector<std::uint8_t> joined;
    const std::uint8_t* idat = nullptr;
    std::size_t idatBytes = 0, idatChunks = 0;
    for (std::size_t at = 8; at + 12 <= size;) {
        const std::size_t length = bigEndian32(data + at);
        const std::uint8_t* type = data + at + 4;
        if (std::memcmp(type, "IEND", 4) == 0) break;
        if (std::memcmp(type, "tRNS", 4) == 0 || std::memcmp(type, "CgBI", 4) == 0)
            return Fast::Declined;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (++idatChunks == 1) {
                idat = type + 4;
                idatBytes = length;
            } else {
                if (idatChunks == 2) joined.assign(idat, idat + idatBytes);
                joined.insert(joined.end(), type + 4, type + 4 + length);
            }
        }
        at += length + 12;
    }
    if (idatChunks == 0) return Fast::Declined;
    if (idatChunks > 1) idat = joined.data(), idatBytes = joined.size();

    // The filtered rows go at the end of the picture's storage: row y of
    // the words then ends at or before the start of filtered row y + 1.
    // PixelWords grows without zero-filling: inflation and the rows written
    // over it cover every word that is kept.
    const std::size_t bytes = std::max(w * h * 4, filtered);
    if (out.capacity() < (bytes + 3) / 4) {
        PixelWords().swap(out);
        out.reserve((bytes + 3) / 4);
        adviseHugePages(out.data(), out.capacity() * 4);
    }
    out.resize((bytes + 3) / 4);
    std::uint8_t* const base = reinterpret_cast<std::uint8_t*>(out.data());
    std::uint8_t* raw = base + out.size() * 4 - filtered;
    thread_local Inflater inflater;
    if (!inflater.d || libdeflate_zlib_decompress(inflater.d, idat, idatBytes, raw, filtered,
                                                  nullptr) != LIBDEFLATE_SUCCESS)
        return Fast::Declined;

    // Three rows of straight pixels (the last one done and up to two new),
    // each with four spare bytes for the Paeth pairs to read.
    const std::size_t pitch = stride + 16;
    std::vector<std::uint8_t> rows(3 * pitch, 0);
    std::uint8_t *prev = rows.data(), *cur = prev + pitch;
    [[maybe_unused]] std::uint8_t* next = cur + pitch;  // the pairs' second row
    std::uint32_t allAlpha = 255;
    for (std::size_t y = 0; y < h; ++y, raw += stride + 1) {
#if defined(__SSE2__)
        if (kBpp == 4 && raw[0] == 4 && y + 1 < h && raw[stride + 1] == 4) {
            unpaethPair(raw + 1, raw + stride + 2, prev, cur, next, stride);
            allAlpha &= premultiplyRow<kBpp>(cur, int(w), out.data() + y * w);
            allAlpha &= premultiplyRow<kBpp>(next, int(w), out.data() + (y + 1) * w);
            std::swap(prev, next);
            ++y, raw += stride + 1;
            continue;
        }
#endif
        if (!unfilterRow<kBpp>(raw[0], raw + 1, prev, cur, stride)) return Fast::Declined;
        allAlpha &= premultiplyRow<kBpp>(cur, int(w), out.data() + y * w);
        std::swap(prev, cur);
    }
    out.resize(w * h);
    opaque = allAlpha == 255;
    return Fast::Done;
}

// Straight RGBA words, as stb_image leaves them, to premultiplied native
// words in place. Returns the AND of all alphas.
std::uint32_t premultiplyWords(std::uint32_t* words, std::size_t count) {
    constexpr bool little = std::endian::native == std::endian::little;
    constexpr int rs = little ? 0 : 24, gs = little ? 8 : 16, bs = little ? 16 : 8,
                  as = little ? 24 : 0;
    std::uint32_t allAlpha = 255;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t v = words[i];
        const std::uint32_t a = (v >> as) & 0xFF;
        allAlpha &= a;
        words[i] = (a << 24) | (mulDiv255((v >> rs) & 0xFF, a) << 16) |
                   (mulDiv255((v >> gs) & 0xFF, a) << 8) | mulDiv255((v >> bs) & 0xFF, a);
    }
    return allAlpha;
}

}  // namespace

bool decodeRGBA(const std::uint8_t* data, std::size_t size, int& width, int& height,
                std::vector<std::uint8_t>& out, std::string& error) {
    return decodeWithStb(data, size, width, height, out, error);
}

bool decodePremultipliedWords(const std::uint8_t* data, std::size_t size, int& width, int& height,
                              PixelWords& out, bool& opaque, std::string& error) {
    Header header;
    const char* why = nullptr;
    if (!checkFile(data, size, header, why)) {
        error = why;
        PixelWords().swap(out);
        return false;
    }
    if (header.depth == 8 && header.interlace == 0 &&
        (header.colourType == 6 || header.colourType == 2)) {
        const Fast done = header.colourType == 6 ? decodeOwn<4>(data, size, header, out, opaque)
                                                 : decodeOwn<3>(data, size, header, out, opaque);
        if (done == Fast::Done) {
            width = header.width;
            height = header.height;
            return true;
        }
    }
    if (!decodeWithStb(data, size, width, height, out, error)) return false;
    opaque = premultiplyWords(out.data(), out.size()) == 255;
    return true;
}

}  // namespace qe::png
