// PNG decoding and encoding with libpng. Decoding always yields straight
// (non-premultiplied) 8-bit RGBA; the texture cache premultiplies what it
// keeps. libpng reports errors by longjmp, so every libpng call sits behind
// the setjmp of its function and nothing with a destructor is created
// between the setjmp and the calls that may jump.
#include "graphics/image.h"

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "base/log.h"
#include "graphics/pixel_ops.h"

namespace qe {

namespace {

// Pictures larger than this are refused rather than allocated: a damaged
// header must not make us reserve gigabytes.
constexpr png_uint_32 kMaxSide = 16384;
// ... and so are pictures of more pixels than the largest sheet (64 MiB).
constexpr std::size_t kMaxPixels = std::size_t(4096) * 4096;

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size, pos;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > r->size - r->pos) png_error(png, "unexpected end of data");
    std::memcpy(out, r->data + r->pos, length);
    r->pos += length;
}

// libpng's default handlers print to stderr; route messages to our log and
// keep the first error for the failure line.
struct ErrorState {
    char message[256] = "";
};

void onPngError(png_structp png, png_const_charp msg) {
    auto* st = static_cast<ErrorState*>(png_get_error_ptr(png));
    if (st && !st->message[0]) std::snprintf(st->message, sizeof st->message, "%s", msg);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Decodes into `out` (resized here). Returns false with `err` filled.
// Kept free of objects with destructors around the setjmp: `out` is owned by
// the caller and only resized before the jumping calls begin.
bool decode(const std::uint8_t* data, std::size_t size, int& w, int& h,
            std::vector<std::uint8_t>& out, ErrorState& err) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        std::snprintf(err.message, sizeof err.message, "not a PNG file");
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &err, onPngError, onPngWarning);
    if (!png) {
        std::snprintf(err.message, sizeof err.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(err.message, sizeof err.message, "out of memory");
        return false;
    }
    // Row pointers live in `out`'s storage; the array itself is malloc'd so
    // a longjmp cannot skip a destructor.
    png_bytep* volatile rows = nullptr;
    MemoryReader reader{data, size, 0};
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != png_size_t(width) * 4)
        png_error(png, "unsupported pixel layout");

    if (std::size_t(width) * height > kMaxPixels) png_error(png, "picture too large");
    out.resize(std::size_t(width) * height * 4);
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!rows) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.data() + std::size_t(y) * width * 4;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    w = int(width);
    h = int(height);
    return true;
}

}  // namespace

RefPtr<Image> Image::create(int width, int height, std::vector<std::uint8_t> rgba,
                            bool premultiplied) {
    if (width < 0 || height < 0 || rgba.size() != std::size_t(width) * height * 4) {
        logError("image: " + std::to_string(width) + "x" + std::to_string(height) +
                 " does not match " + std::to_string(rgba.size()) + " bytes");
        return nullptr;
    }
    RefPtr<Image> img(new Image);
    img->width_ = width;
    img->height_ = height;
    img->premultiplied_ = premultiplied;
    img->data_ = std::move(rgba);
    return img;
}

RefPtr<Image> Image::fromPngBytes(const std::uint8_t* data, std::size_t size) {
    ErrorState err;
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    if (!data || !decode(data, size, w, h, pixels, err)) {
        logError(std::string("image: cannot decode PNG: ") + err.message);
        return nullptr;
    }
    return create(w, h, std::move(pixels), false);
}

bool decodePngFile(const std::string& fullPath, int& width, int& height,
                   std::vector<std::uint8_t>& rgba, std::string& error) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        error = "cannot open " + fullPath;
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    ErrorState err;
    if (!decode(bytes.data(), bytes.size(), width, height, rgba, err)) {
        error = "cannot decode " + fullPath + ": " + err.message;
        return false;
    }
    return true;
}

RefPtr<Image> Image::fromPngFile(const std::string& fullPath) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    std::string error;
    if (!decodePngFile(fullPath, w, h, pixels, error)) {
        logError("image: " + error);
        return nullptr;
    }
    return create(w, h, std::move(pixels), false);
}

void Image::premultiplyAlpha() {
    if (premultiplied_) return;
    std::uint8_t* p = data_.data();
    for (std::size_t i = 0, n = data_.size(); i < n; i += 4) {
        unsigned a = p[i + 3];
        if (a == 255) continue;
        p[i] = px::mulDiv255(p[i], a);
        p[i + 1] = px::mulDiv255(p[i + 1], a);
        p[i + 2] = px::mulDiv255(p[i + 2], a);
    }
    premultiplied_ = true;
}

namespace {

void writeToFile(png_structp png, png_bytep data, png_size_t length) {
    auto* f = static_cast<std::FILE*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, f) != length) png_error(png, "write failed");
}
void flushFile(png_structp png) { std::fflush(static_cast<std::FILE*>(png_get_io_ptr(png))); }

bool encode(std::FILE* f, int width, int height, const std::uint8_t* rgba, bool fast,
            ErrorState& err) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, f, writeToFile, flushFile);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (fast) {
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    }
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba + std::size_t(y) * width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool Image::savePng(const std::string& path, bool fast) const {
    if (width_ <= 0 || height_ <= 0) {
        logError("image: refusing to save an empty picture to " + path);
        return false;
    }
    // PNG stores straight alpha.
    std::vector<std::uint8_t> straight;
    const std::uint8_t* src = data_.data();
    if (premultiplied_) {
        straight = data_;
        px::unpremultiplyRGBA(straight.data(), straight.size() / 4);
        src = straight.data();
    }
    // A half-written picture is removed, but only a plain file: the path may
    // name a device (/dev/full, /dev/stdout) that must outlive a failed write.
    struct stat before {};
    const bool special = ::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        logError("image: cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    ErrorState err;
    bool ok = encode(f, width_, height_, src, fast, err);
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        logError("image: writing " + path + " failed" +
                 (err.message[0] ? std::string(": ") + err.message : std::string()));
        if (!special) std::remove(path.c_str());
    }
    return ok;
}

}  // namespace qe
