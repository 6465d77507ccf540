// Pictures of the built asset tree for the asset tests: straight RGBA images
// read from and written to PNG, found by name the way the game finds them,
// and measured against regions of their canvas.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace assettest {

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;  // straight RGBA, rows top down
    bool empty() const { return w == 0 || h == 0; }
    const std::uint8_t* at(int x, int y) const { return &px[(std::size_t(y) * w + x) * 4]; }
    std::uint8_t* at(int x, int y) { return &px[(std::size_t(y) * w + x) * 4]; }
    int alpha(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : at(x, y)[3]; }
};

// Decodes the whole file (signature, CRCs, compressed data). An unreadable
// file gives an empty image and, if asked for, libpng's reason in `error`.
Image readPng(const std::filesystem::path& p, std::string* error = nullptr);

// Writes `img`, creating its folder.
void writePng(const std::filesystem::path& p, const Image& img);

// The bytes of a file; empty if it cannot be read.
std::string slurp(const std::filesystem::path& p);

// `src` composited over `dst` (straight alpha); nothing happens unless both
// have the same size.
void over(Image& dst, const Image& src);

// Finds pictures by name the way the game does: a file in its folder, or a
// frame of one of the sheets, put back on its full (untrimmed) canvas. Read
// once per name.
class Library {
public:
    explicit Library(std::filesystem::path root);
    bool ok() const { return !files_.empty(); }
    // An empty image for a name the manifest does not list.
    const Image& get(const std::string& name);

private:
    Image frame(const std::string& plist, const std::string& name);

    std::filesystem::path root_;
    std::map<std::string, std::string> files_, frames_;
    std::map<std::string, Image> cache_, sheets_;
    std::map<std::string, std::string> texts_;
};

// The library of QUELLORA_ASSET_DIR.
Library& library();

// Points of a canvas in pixels, x right and y down.
using Region = std::function<bool(double x, double y)>;

Region box(double x0, double y0, double x1, double y1);
Region disc(double cx, double cy, double r);
Region bothSides(double axis, Region right);  // a right-side region and its mirror image

struct Landing {
    double total = 0;  // summed alpha of the picture's visible pixels
    double inside = 0;
    double share() const { return total > 0 ? inside / total : 0; }
};

// Alpha-weighted share of the picture's pixels inside `where`.
Landing land(const Image& img, const Region& where);

// Share of the region's pixels that the picture covers with alpha >= 0.5.
double coverage(const Image& img, const Region& where);

// Bounds of the pixels with at least `minAlpha`, optionally within columns
// fromX..toX-1.
struct Bounds {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
};
Bounds bounds(const Image& img, int fromX = 0, int toX = -1, int minAlpha = 128);

}  // namespace assettest
