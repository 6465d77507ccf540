/*
 * Turns finished cairo surfaces into the bytes and files of the asset tree. A surface becomes a
 * straight-alpha RGBA Image, which is either encoded whole as a PNG or first trimmed and cropped
 * to its visible pixels. writeIfChanged puts bytes on disk only when they differ from what is
 * there. Apart from the folder list, which is built once, the functions share no state, so worker
 * threads can call them at the same time on different images and paths.
 */
#include <png.h>

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "app/asset_folders.h"
#include "output.h"

namespace assetgen {

const std::vector<std::string>& assetFolders() {
    static const std::vector<std::string> folders(kAssetFolders.begin(), kAssetFolders.end());
    return folders;
}

bool isAssetFolder(const std::string& folder) {
    for (const auto& f : assetFolders())
        if (f == folder) return true;
    return false;
}

Image imageFromSurface(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        // Cairo rows may be padded, so each one is found by stride rather than by width * 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        std::uint8_t* out = img.px(0, y);
        for (int x = 0; x < w; ++x, out += 4) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            if (a == 0) continue;  // stays 0,0,0,0: clear pixels carry no stray colour
            const unsigned r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (a == 255) {
                out[0] = std::uint8_t(r), out[1] = std::uint8_t(g), out[2] = std::uint8_t(b);
            } else {
                // Cairo stores colour multiplied by alpha; PNG wants that undone. Adding a / 2
                // rounds to nearest: red 64 at alpha 128 gives (16320 + 64) / 128 = 128.
                out[0] = std::uint8_t(std::min(255u, (r * 255 + a / 2) / a));
                out[1] = std::uint8_t(std::min(255u, (g * 255 + a / 2) / a));
                out[2] = std::uint8_t(std::min(255u, (b * 255 + a / 2) / a));
            }
            out[3] = std::uint8_t(a);
        }
    }
    return img;
}

namespace {

void pngWrite(png_structp png, png_bytep data, png_size_t len) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + len);
}
void pngFlush(png_structp) {}
// libpng requires that an error handler never returns. Throwing leaves the write calls and lands
// in encodePng's catch, which frees the structs.
[[noreturn]] void pngError(png_structp, png_const_charp msg) { throw std::runtime_error(msg); }
void pngWarning(png_structp, png_const_charp) {}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& img, int compressionLevel) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png) throw std::runtime_error("png_create_write_struct failed");
    png_infop info = png_create_info_struct(png);
    try {
        if (!info) throw std::runtime_error("png_create_info_struct failed");
        png_set_write_fn(png, &out, pngWrite, pngFlush);
        png_set_compression_level(png, compressionLevel);
        png_set_IHDR(png, info, png_uint_32(img.width), png_uint_32(img.height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < img.height; ++y)
            png_write_row(png, const_cast<png_bytep>(img.px(0, y)));
        png_write_end(png, nullptr);
    } catch (...) {
        png_destroy_write_struct(&png, &info);
        throw;
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

Trim trimImage(const Image& img) {
    // The box starts inside out, so the first visible pixel sets all four edges, and x1 stays -1
    // if there is none.
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y) {
        const std::uint8_t* p = img.px(0, y);
        for (int x = 0; x < img.width; ++x, p += 4) {
            if (p[3] == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    Trim t;
    if (x1 < 0) return t;  // empty: 1x1 at the origin, offset {0,0}
    t.x = x0, t.y = y0, t.w = x1 - x0 + 1, t.h = y1 - y0 + 1;
    // The offset is (2x + w - W) / 2; keep it whole by growing the rectangle one
    // pixel towards whichever side has room, so the sprite lands exactly.
    if ((2 * t.x + t.w - img.width) % 2 != 0) {
        // Example: W = 10, x = 3, w = 5 gives 6 + 5 - 10 = 1, which is odd. There is room on the
        // right, so w becomes 6 and offsetX is 1. An odd result means w differs from W, so one
        // side has room.
        if (t.x + t.w < img.width)
            ++t.w;
        else
            --t.x, ++t.w;
    }
    if ((2 * t.y + t.h - img.height) % 2 != 0) {
        if (t.y + t.h < img.height)
            ++t.h;
        else
            --t.y, ++t.h;
    }
    t.offsetX = (2 * t.x + t.w - img.width) / 2;
    // Y is flipped against offsetX: a positive value means the sprite's centre lies above the
    // picture's. With H = 10, y = 2, h = 4 it is (10 - 4 - 4) / 2 = 1.
    t.offsetY = (img.height - 2 * t.y - t.h) / 2;
    return t;
}

// The rectangle must lie inside the image, as those from trimImage do; nothing is clipped here.
Image crop(const Image& img, int x, int y, int w, int h) {
    Image out(w, h);
    for (int row = 0; row < h; ++row)
        std::memcpy(out.px(0, row), img.px(x, y + row), std::size_t(w) * 4);
    return out;
}

bool writeIfChanged(const std::filesystem::path& path, const void* data, std::size_t size,
                    bool& changed, std::string& error) {
    namespace fs = std::filesystem;
    changed = false;
    std::error_code ec;
    // A size mismatch settles the matter without reading the file. A missing file fails the first
    // test and goes on to the write.
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == size && !ec) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> old(size);
        if (in.read(old.data(), std::streamsize(size)) &&
            (size == 0 || std::memcmp(old.data(), data, size) == 0))
            return true;
    }
    // Write beside the target and rename, so a crash never leaves half a file.
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot open " + tmp.string() + " for writing";
            return false;
        }
        out.write(static_cast<const char*>(data), std::streamsize(size));
        // Buffered data may fail only when it is handed to the system, so flush is checked before
        // the rename can replace the old file.
        if (!out.flush()) {
            error = "cannot write " + tmp.string();
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        error = "cannot rename " + tmp.string() + " to " + path.string() + ": " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    changed = true;
    return true;
}

// Single quotes pass through, so attribute values built from the result need double quotes around
// them.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace assetgen
