// Every PNG pixel layout a picture file may use decodes to the same
// straight RGBA bytes, and to the renderer's premultiplied words with the
// right opaque mark. The files are written here by libpng, the reference.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <vector>

#include "gfx_support.h"
#include "graphics/image.h"
#include "graphics/pixel_ops.h"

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
