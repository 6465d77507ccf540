// PNG decoding (graphics/png_decode.cpp) and encoding with libpng. Decoding
// yields straight 8-bit RGBA, or, for textures, premultiplied native words
// converted in place in the decoder's own output. libpng reports errors by longjmp, so every
// libpng call sits behind the setjmp of its function and nothing with a
// destructor is created between the setjmp and the calls that may jump.
#include "graphics/image.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/log.h"
#include "graphics/pixel_ops.h"
#include "graphics/png_decode.h"

namespace qe {

namespace {

// No picture file of ours comes near this; reading stops there, so a path
// naming something endless (a pipe, /dev/zero) ends too.
constexpr std::size_t kMaxFileBytes = std::size_t(256) << 20;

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

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    const std::string shown = shownPath(path);
    // O_NONBLOCK: opening a pipe nobody writes to would wait for ever; and
    // only a plain file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + shown + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "cannot read " + shown + ": not a plain file";
        return false;
    }
    if (std::uintmax_t(st.st_size) > kMaxFileBytes) {
        ::close(fd);
        error = "cannot read " + shown + ": larger than 256 MiB";
        return false;
    }
    // One read for a file that keeps its size; one that grows reads on in
    // chunks, up to the limit.
    bytes.resize(std::size_t(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > kMaxFileBytes) break;
            bytes.resize(std::min(bytes.size() * 2 + 65536, kMaxFileBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            error = "cannot read " + shown + ": " + std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    if (got > kMaxFileBytes) {
        error = "cannot read " + shown + ": larger than 256 MiB";
        return false;
    }
    bytes.resize(got);
    return true;
}

bool decodeStraight(const std::uint8_t* data, std::size_t size, int& w, int& h,
                    std::vector<std::uint8_t>& out, std::string& error) {
    return png::decodeRGBA(data, size, w, h, out, error);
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
    std::string error;
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    if (!decodeStraight(data, size, w, h, pixels, error)) {
        logError("image: cannot decode PNG: " + error);
        return nullptr;
    }
    return create(w, h, std::move(pixels), false);
}

bool decodePngFile(const std::string& fullPath, int& width, int& height,
                   std::vector<std::uint8_t>& rgba, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(fullPath, bytes, error)) return false;
    if (!decodeStraight(bytes.data(), bytes.size(), width, height, rgba, error)) {
        error = "cannot decode " + shownPath(fullPath) + ": " + error;
        return false;
    }
    return true;
}

bool decodePngARGB(const std::uint8_t* data, std::size_t size, DecodedPicture& out,
                   std::string& error) {
    return png::decodePremultipliedWords(data, size, out.width, out.height, out.argb, out.opaque,
                                         error);
}

bool decodePngFileARGB(const std::string& fullPath, DecodedPicture& out, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(fullPath, bytes, error)) return false;
    if (!decodePngARGB(bytes.data(), bytes.size(), out, error)) {
        error = "cannot decode " + shownPath(fullPath) + ": " + error;
        return false;
    }
    return true;
}

namespace {
std::atomic<int> filesDecodedCount{0};
}  // namespace

int Image::filesDecoded() { return filesDecodedCount.load(); }

RefPtr<Image> Image::fromPngFile(const std::string& fullPath) {
    ++filesDecodedCount;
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
        logError("image: refusing to save an empty picture to " + shownPath(path));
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
        logError("image: cannot write " + shownPath(path) + ": " + std::strerror(errno));
        return false;
    }
    ErrorState err;
    bool ok = encode(f, width_, height_, src, fast, err);
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        logError("image: writing " + shownPath(path) + " failed" +
                 (err.message[0] ? std::string(": ") + err.message : std::string()));
        if (!special) std::remove(path.c_str());
    }
    return ok;
}

}  // namespace qe
