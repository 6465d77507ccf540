// Every PNG pixel layout a picture file may use decodes to the same
// straight RGBA bytes, and to the renderer's premultiplied words with the
// right opaque mark. The files are written here by libpng, the reference.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <vector>

#include "gfx_support.h"
#include "graphics/image.h"
#include "graphics/pixel_ops.h"
#include "graphics/png_decode.h"

using namespace qe;
using gfxtest::ScratchAssets;

namespace {

struct Layout {
    const char* name;
    int colorType, depth;
    bool interlaced;
    int w, h;
    std::vector<std::uint8_t> raw;   // packed rows in the file's own layout
    std::vector<std::uint8_t> rgba;  // what a reader must get
    std::vector<png_color> palette{};
    std::vector<png_byte> trnsAlpha{};  // palette alpha
    bool trnsColor = false;             // key colour below
    png_color_16 key{};
    int filters = PNG_ALL_FILTERS;  // the filters the writer may choose from
    std::size_t chunkBytes = 0;     // image data per chunk (0: the writer's own)
};

bool writeRaw(const std::string& path, const Layout& l) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, l.filters);
    if (l.chunkBytes) png_set_compression_buffer_size(png, l.chunkBytes);
    png_set_IHDR(png, info, png_uint_32(l.w), png_uint_32(l.h), l.depth, l.colorType,
                 l.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!l.palette.empty()) png_set_PLTE(png, info, l.palette.data(), int(l.palette.size()));
    if (!l.trnsAlpha.empty())
        png_set_tRNS(png, info, l.trnsAlpha.data(), int(l.trnsAlpha.size()), nullptr);
    if (l.trnsColor) png_set_tRNS(png, info, nullptr, 0, &l.key);
    png_write_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> rows;
    for (int y = 0; y < l.h; ++y)
        rows.push_back(const_cast<png_bytep>(l.raw.data() + std::size_t(y) * rowBytes));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

std::vector<Layout> layouts() {
    using B = std::vector<std::uint8_t>;
    std::vector<Layout> out = {
        {"gray8", PNG_COLOR_TYPE_GRAY, 8, false, 2, 2, B{0, 128, 255, 7},
         B{0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255, 7, 7, 7, 255}},
        // 1-bit gray: one byte per row, high bits first.
        {"gray1", PNG_COLOR_TYPE_GRAY, 1, false, 3, 1, B{0b10100000},
         B{255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"grayAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, 2, 1, B{200, 0, 90, 128},
         B{200, 200, 200, 0, 90, 90, 90, 128}},
        {"rgb", PNG_COLOR_TYPE_RGB, 8, false, 2, 1, B{1, 2, 3, 250, 251, 252},
         B{1, 2, 3, 255, 250, 251, 252, 255}},
        // 16 bits a channel: the high byte is kept.
        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, 1, 2,
         B{0x12, 0xFF, 0x34, 0x01, 0x56, 0x80, 0x80, 0x7F, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF},
         B{0x12, 0x34, 0x56, 0x80, 0xFF, 0, 0, 0xFF}},
        // 4-bit palette whose second entry is half transparent.
        {"palette4",
         PNG_COLOR_TYPE_PALETTE,
         4,
         false,
         3,
         1,
         B{0x01, 0x20},
         B{10, 20, 30, 255, 40, 50, 60, 128, 70, 80, 90, 255},
         {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}},
         {255, 128}},
        // RGB with a key colour that reads as transparent.
        {"rgbKey",
         PNG_COLOR_TYPE_RGB,
         8,
         false,
         2,
         1,
         B{9, 9, 9, 8, 9, 9},
         B{9, 9, 9, 0, 8, 9, 9, 255},
         {},
         {},
         true,
         png_color_16{0, 9, 9, 9, 0}},
    };
    // Interlaced: every pixel different, so a pass put in the wrong place shows.
    Layout il{"adam7", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, 9, 9, B{}, B{}};
    for (int i = 0; i < 81; ++i)
        for (int c = 0; c < 4; ++c) il.raw.push_back(std::uint8_t(i * 3 + c * 50 + (c == 3)));
    il.rgba = il.raw;
    out.push_back(il);
    return out;
}

}  // namespace

TEST(GfxPngDecode, EveryLayoutGivesTheSameBytesAndWords) {
    ScratchAssets dir;
    for (const Layout& l : layouts()) {
        SCOPED_TRACE(l.name);
        const std::string path = dir.path(std::string(l.name) + ".png");
        ASSERT_TRUE(writeRaw(path, l));
        auto img = Image::fromPngFile(path);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width(), l.w);
        EXPECT_EQ(img->height(), l.h);
        EXPECT_EQ(img->data(), l.rgba);

        DecodedPicture pic;
        std::string error;
        ASSERT_TRUE(decodePngFileARGB(path, pic, error)) << error;
        ASSERT_EQ(pic.argb.size(), l.rgba.size() / 4);
        bool opaque = true;
        for (std::size_t i = 0; i < pic.argb.size(); ++i) {
            EXPECT_EQ(pic.argb[i], px::toARGB(&l.rgba[i * 4], false)) << "pixel " << i;
            opaque = opaque && l.rgba[i * 4 + 3] == 255;
        }
        EXPECT_EQ(pic.opaque, opaque);
    }
}

TEST(GfxPngDecode, DamagedFilesFailWithAReasonAndNoPixels) {
    ScratchAssets dir;
    const Layout l = layouts()[3];
    const std::string good = dir.path("good.png");
    ASSERT_TRUE(writeRaw(good, l));
    std::vector<std::uint8_t> bytes = dir.read("good.png");
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"signature only", {bytes.begin(), bytes.begin() + 8}},
        {"truncated", {bytes.begin(), bytes.end() - 20}},
        {"not a png", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.writeBytes("bad.png", c.bytes);
        DecodedPicture pic;
        std::string error;
        EXPECT_FALSE(decodePngFileARGB(dir.path("bad.png"), pic, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(pic.argb.empty());
    }
    DecodedPicture pic;
    std::string error;
    EXPECT_FALSE(decodePngFileARGB(dir.path("no-such.png"), pic, error));
    EXPECT_NE(error.find("no-such.png"), std::string::npos);
}

namespace {

// Rows that make every filter's predictors differ: noise, smooth ramps in
// both directions and runs of one value, with alphas of 0, 255 and between.
std::vector<std::uint8_t> testPixels(int w, int h, int channels, unsigned seed) {
    std::vector<std::uint8_t> px;
    unsigned r = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                r = r * 1103515245u + 12345u;
                const unsigned noise = (r >> 16) & 255;
                const unsigned v = (y % 3 == 0)   ? noise
                                   : (y % 3 == 1) ? unsigned(x * 37 + y * 11 + c * 60)
                                                  : unsigned(255 - x * 5 - c);
                px.push_back(std::uint8_t(c == 3 && x % 4 == 0 ? (x % 8 ? 0 : 255) : v));
            }
    return px;
}

}  // namespace

// Our own path (8-bit RGB and RGBA) against the pixels the file was written
// from, under each filter the writer may use, with the image data in one
// chunk and in many small ones.
TEST(GfxPngDecode, EveryFilterAndChunkingGivesTheWrittenPixels) {
    ScratchAssets dir;
    const struct {
        const char* name;
        int filters;
    } filters[] = {{"none", PNG_FILTER_NONE},   {"sub", PNG_FILTER_SUB},
                   {"up", PNG_FILTER_UP},       {"average", PNG_FILTER_AVG},
                   {"paeth", PNG_FILTER_PAETH}, {"any", PNG_ALL_FILTERS}};
    const struct { int w, h; } sizes[] = {{1, 1}, {1, 6}, {7, 5}, {33, 9}};
    for (int colorType : {PNG_COLOR_TYPE_RGB_ALPHA, PNG_COLOR_TYPE_RGB})
        for (const auto& f : filters)
            for (const auto& size : sizes)
                for (std::size_t chunk : {std::size_t(0), std::size_t(7)}) {
                    const int channels = colorType == PNG_COLOR_TYPE_RGB ? 3 : 4;
                    SCOPED_TRACE(std::string(f.name) + " channels " + std::to_string(channels) +
                                 " " + std::to_string(size.w) + "x" + std::to_string(size.h) +
                                 " chunk " + std::to_string(chunk));
                    Layout l{"", colorType, 8, false, size.w, size.h, {}, {}};
                    l.raw = testPixels(size.w, size.h, channels, unsigned(size.w * 7 + chunk));
                    l.filters = f.filters;
                    l.chunkBytes = chunk;
                    const std::string path = dir.path("f.png");
                    ASSERT_TRUE(writeRaw(path, l));
                    DecodedPicture pic;
                    std::string error;
                    ASSERT_TRUE(decodePngFileARGB(path, pic, error)) << error;
                    ASSERT_EQ(pic.width, size.w);
                    ASSERT_EQ(pic.height, size.h);
                    ASSERT_EQ(pic.argb.size(), std::size_t(size.w) * size.h);
                    bool opaque = true;
                    for (std::size_t i = 0; i < pic.argb.size(); ++i) {
                        const std::uint8_t* p = &l.raw[i * channels];
                        const std::uint8_t rgba[4] = {p[0], p[1], p[2],
                                                      channels == 4 ? p[3] : std::uint8_t(255)};
                        opaque = opaque && rgba[3] == 255;
                        ASSERT_EQ(pic.argb[i], px::toARGB(rgba, false)) << "pixel " << i;
                    }
                    EXPECT_EQ(pic.opaque, opaque);
                }
}

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
}

void putChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& body) {
    put32(out, std::uint32_t(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// A w x h RGBA file whose image data inflates to `rows` exactly as given
// (filter bytes included), every chunk's checksum right.
std::vector<std::uint8_t> handMadePng(const std::vector<std::uint8_t>& rows, std::uint32_t w = 2,
                                      std::uint32_t h = 2) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, w);
    put32(header, h);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    putChunk(out, "IHDR", header);
    std::vector<std::uint8_t> packed(compressBound(uLong(rows.size())));
    uLongf packedSize = uLongf(packed.size());
    compress(packed.data(), &packedSize, rows.data(), uLong(rows.size()));
    packed.resize(packedSize);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace

// Image data that passes every checksum and still does not fit the header
// fails like any damaged file; our own path must not make up pixels.
TEST(GfxPngDecode, ImageDataThatDoesNotFitTheHeaderFails) {
    const std::vector<std::uint8_t> row = {0, 1, 2, 3, 4, 5, 6, 7, 8};  // filter none
    std::vector<std::uint8_t> good = row;
    good.insert(good.end(), row.begin(), row.end());
    std::vector<std::uint8_t> badFilter = good;
    badFilter[9] = 5;
    const struct {
        const char* name;
        std::vector<std::uint8_t> rows;
        bool decodes;
    } cases[] = {
        {"both rows", good, true},
        {"one row short", row, false},
        {"unknown filter", badFilter, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> file = handMadePng(c.rows);
        DecodedPicture pic;
        std::string error;
        EXPECT_EQ(decodePngARGB(file.data(), file.size(), pic, error), c.decodes) << error;
        EXPECT_EQ(error.empty(), c.decodes);
        if (c.decodes) {
            ASSERT_EQ(pic.argb.size(), 4u);
            EXPECT_EQ(pic.argb[0], px::toARGB(&row[1], false));
            EXPECT_EQ(pic.argb[3], px::toARGB(&row[5], false));
        } else {
            EXPECT_TRUE(pic.argb.empty());
        }
    }
}

// A header larger than any picture we take says so, whichever side it is.
TEST(GfxPngDecode, APictureOverTheSizeLimitSaysItIsTooLarge) {
    const std::uint32_t sizes[][2] = {{16385, 1}, {1, 20000}, {100000, 100000}, {8192, 4096}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const std::vector<std::uint8_t> file = handMadePng(std::vector<std::uint8_t>(64), w, h);
        DecodedPicture pic;
        std::string error;
        EXPECT_FALSE(decodePngARGB(file.data(), file.size(), pic, error));
        EXPECT_EQ(error, "picture too large");
        int iw = 0, ih = 0;
        std::vector<std::uint8_t> rgba;
        EXPECT_FALSE(png::decodeRGBA(file.data(), file.size(), iw, ih, rgba, error));
        EXPECT_EQ(error, "picture too large");
    }
}
