// Contact-sheet pages: every rendered picture as a labelled thumbnail on a
// checkerboard, grouped by art family and folder, for reviewing the art.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

struct ContactItem {
    std::string group;  // heading, e.g. "frame art / anniu"
    std::string name;
    int width = 0, height = 0;
    cairo_surface_t* thumb = nullptr;  // owned by the caller
};

inline constexpr int kThumbW = 184;
inline constexpr int kThumbH = 132;

// A thumbnail of `src` scaled down (never up past 2x) to fit kThumbW x kThumbH.
cairo_surface_t* makeThumbnail(cairo_surface_t* src);

// Writes "contact_001.png", ... into `dir`, removing older pages beyond the
// new count. Returns the number of pages, or -1 with `error` set.
int writeContactSheets(const std::string& dir, std::vector<ContactItem> items, std::string& error);

}  // namespace assetgen
