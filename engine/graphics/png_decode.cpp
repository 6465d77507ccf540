// PNG decoding with stb_image, which decoded our own pictures fastest of
// the decoders we can ship (bench/decode_bench.cpp). stb_image allocates
// the finished picture itself; its allocator hooks hand it the caller's
// buffer instead for the one allocation of exactly the picture's size, so
// the pixels land where they stay and are never copied. Should the decoder
// ever take that buffer for something else (or drop it), the picture comes
// back in its own allocation and is copied over: slower, still correct.
#include "graphics/png_decode.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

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
#pragma GCC diagnostic ignored "-Wuseless-cast"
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
// to IEND first (a few milliseconds for all our pictures).
bool chunksIntact(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 8;
    while (size - at >= 12) {
        const std::uint32_t length = bigEndian32(data + at);
        if (length > size - at - 12) return false;
        const std::uint8_t* type = data + at + 4;
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, uInt(length + 4));
        if (crc != bigEndian32(type + 4 + length)) return false;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += std::size_t(length) + 12;
    }
    return false;  // ends without IEND: cut short
}

template <class Pixels>
bool decodeInto(const std::uint8_t* data, std::size_t size, int& width, int& height, Pixels& out,
                std::string& error) {
    auto fail = [&](const char* why) {
        error = why;
        Pixels().swap(out);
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
    const std::size_t bytes = std::size_t(w) * h * 4;
    out.resize(bytes / sizeof(out[0]));
    tLanding = Landing{out.data(), bytes};
    stbi_uc* got = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
    const Landing landing = tLanding;
    tLanding = Landing{};
    if (!got) return fail(stbi_failure_reason());
    if (got != landing.at) {
        std::memcpy(out.data(), got, bytes);
        std::free(got);
    }
    width = w;
    height = h;
    return true;
}

}  // namespace

bool decodeRGBA(const std::uint8_t* data, std::size_t size, int& width, int& height,
                std::vector<std::uint8_t>& out, std::string& error) {
    return decodeInto(data, size, width, height, out, error);
}

bool decodeRGBAWords(const std::uint8_t* data, std::size_t size, int& width, int& height,
                     std::vector<std::uint32_t>& out, std::string& error) {
    return decodeInto(data, size, width, height, out, error);
}

}  // namespace qe::png
