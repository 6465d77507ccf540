/*
 * Turns a built asset tree into RGBA pictures in memory and measures them. The manifest, read once
 * at construction, decides whether a name is decoded from its own file or cut out of a sheet and
 * put back on its full canvas. Decoded pictures, sheets and sheet descriptions stay cached in the
 * library object without locking, so lookups belong on one thread. The measuring functions visit
 * canvas pixels and weigh or test their alpha, most of them against a region predicate.
 */
#include "asset_pictures.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace assettest {

Image readPng(const fs::path& p, std::string* error) {
    png_image pi;
    // libpng's simplified API needs a zeroed struct with the version set before the first call.
    std::memset(&pi, 0, sizeof pi);
    pi.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&pi, p.c_str())) {
        if (error) *error = pi.message;
        return {};
    }
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it: four bytes per pixel here.
    pi.format = PNG_FORMAT_RGBA;
    Image img;
    img.px.resize(PNG_IMAGE_SIZE(pi));
    if (!png_image_finish_read(&pi, nullptr, img.px.data(), 0, nullptr)) {
        if (error) *error = pi.message;
        png_image_free(&pi);
        return {};
    }
    img.w = int(pi.width), img.h = int(pi.height);
    return img;
}

void writePng(const fs::path& p, const Image& img) {
    fs::create_directories(p.parent_path());
    png_image pi;
    std::memset(&pi, 0, sizeof pi);
    pi.version = PNG_IMAGE_VERSION;
    pi.width = png_uint_32(img.w);
    pi.height = png_uint_32(img.h);
    pi.format = PNG_FORMAT_RGBA;
    png_image_write_to_file(&pi, p.c_str(), 0, img.px.data(), 0, nullptr);
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Colours are weighted by their alpha and divided by the resulting alpha, because neither image is
// premultiplied. White with alpha 128 over opaque black gives 255 * 128 / 255 = 128 with alpha
// 255.
void over(Image& dst, const Image& src) {
    if (src.w != dst.w || src.h != dst.h) return;
    for (std::size_t i = 0; i < dst.px.size(); i += 4) {
        const double a = src.px[i + 3] / 255.0, b = dst.px[i + 3] / 255.0;
        const double oa = a + b * (1 - a);
        // Both pixels are fully transparent; dividing by oa would fail, so dst keeps its bytes.
        if (oa <= 0) continue;
        for (int c = 0; c < 3; ++c)
            dst.px[i + c] =
                std::uint8_t(std::lround((src.px[i + c] * a + dst.px[i + c] * b * (1 - a)) / oa));
        dst.px[i + 3] = std::uint8_t(std::lround(oa * 255));
    }
}

// Each line holds name, kind and place, separated by tabs; shorter lines are skipped. The place is
// a folder for kind "file" and a sheet description for any other kind. A missing manifest leaves
// both maps empty, which ok() reports.
Library::Library(fs::path root) : root_(std::move(root)) {
    std::ifstream in(root_ / "manifest.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::stringstream ss(line);
        std::string name, kind, where;
        if (std::getline(ss, name, '\t') && std::getline(ss, kind, '\t') &&
            std::getline(ss, where, '\t'))
            (kind == "file" ? files_ : frames_)[name] = where;
    }
}

// The returned reference stays valid across later lookups, since inserting into a std::map does
// not move its elements.
const Image& Library::get(const std::string& name) {
    auto hit = cache_.find(name);
    if (hit != cache_.end()) return hit->second;
    Image img;
    if (auto f = files_.find(name); f != files_.end())
        img = readPng(root_ / f->second / name);
    else if (auto fr = frames_.find(name); fr != frames_.end())
        img = frame(fr->second, name);
    // Empty results are cached too, so a failed name is not tried again.
    return cache_[name] = std::move(img);
}

// Undoes the trimming: a 4x4 frame with offset (-3,3) on a 10x10 canvas gets left = 3 - 3 = 0 and
// top = 3 - 3 = 0. Any failed step gives an empty image.
Image Library::frame(const std::string& plist, const std::string& name) {
    // Drops the six characters of ".plist".
    const std::string sheet = plist.substr(0, plist.size() - 6);
    if (!sheets_.count(sheet)) sheets_[sheet] = readPng(root_ / "anniu" / (sheet + ".png"));
    if (!texts_.count(sheet)) texts_[sheet] = slurp(root_ / "anniu" / plist);
    const std::string& text = texts_[sheet];
    // The surrounding tags keep "a.png" from matching inside "ba.png".
    const std::string key = "<key>" + name + "</key>";
    auto at = text.find(key);
    if (at == std::string::npos) return {};
    static const std::regex entry(
        "^\\s*<dict>\\s*<key>frame</key><string>\\{\\{(\\d+),(\\d+)\\},\\{(\\d+),(\\d+)\\}\\}"
        "</string>\\s*<key>offset</key><string>\\{(-?\\d+),(-?\\d+)\\}</string>\\s*"
        "<key>sourceSize</key><string>\\{(\\d+),(\\d+)\\}</string>");
    std::smatch m;
    // The match results point into this string, so it must outlive m.
    const std::string rest = text.substr(at + key.size(), 400);
    if (!std::regex_search(rest, m, entry)) return {};
    int v[8];
    for (int i = 0; i < 8; ++i) v[i] = std::stoi(m[i + 1].str());
    const Image& s = sheets_[sheet];
    if (s.empty()) return {};
    Image img;
    img.w = v[6], img.h = v[7];
    img.px.assign(std::size_t(img.w) * img.h * 4, 0);
    // offset = trimmed centre - canvas centre, y up
    const int left = (img.w - v[2]) / 2 + v[4], top = (img.h - v[3]) / 2 - v[5];
    for (int y = 0; y < v[3]; ++y)
        for (int x = 0; x < v[2]; ++x) {
            const int tx = left + x, ty = top + y, sx = v[0] + x, sy = v[1] + y;
            if (tx < 0 || ty < 0 || tx >= img.w || ty >= img.h) continue;
            // The description may name pixels beyond the sheet; those stay transparent.
            if (sx >= s.w || sy >= s.h) continue;
            std::memcpy(img.at(tx, ty), s.at(sx, sy), 4);
        }
    return img;
}

Library& library() {
    static Library l(QUELLORA_ASSET_DIR);
    return l;
}

Region box(double x0, double y0, double x1, double y1) {
    return [=](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}
Region disc(double cx, double cy, double r) {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) <= r; };
}
// Mirrors the point instead of the region: with axis 100, x = 90 is tested as 110.
Region bothSides(double axis, Region right) {
    return [=](double x, double y) { return right(x, y) || right(2 * axis - x, y); };
}

// Regions are asked about pixel centres, hence the added 0.5. Alpha up to 25 is ignored as
// invisible, and 26 (0.102) already counts.
Landing land(const Image& img, const Region& where) {
    Landing l;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const double a = img.alpha(x, y) / 255.0;
            if (a < 0.1) continue;
            l.total += a;
            if (where(x + 0.5, y + 0.5)) l.inside += a;
        }
    return l;
}

// Only the part of the region on the canvas is counted; if there is none, the result is 0.
double coverage(const Image& img, const Region& where) {
    double n = 0, hit = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (where(x + 0.5, y + 0.5)) {
                ++n;
                if (img.alpha(x, y) >= 128) ++hit;
            }
    return n > 0 ? hit / n : 0;
}

// A negative toX means the full width. With no matching pixel the starting values remain, so x1
// stays -1 and empty() holds.
Bounds bounds(const Image& img, int fromX, int toX, int minAlpha) {
    Bounds b;
    if (toX < 0) toX = img.w;
    for (int y = 0; y < img.h; ++y)
        for (int x = fromX; x < toX; ++x)
            if (img.alpha(x, y) >= minAlpha) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
            }
    return b;
}

}  // namespace assettest
