// Contact-sheet pages: every rendered picture as a labelled thumbnail on a
// checkerboard, grouped by art family and folder, for reviewing the art.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "registry.h"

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

// A still of a particle description in full flow (or just after its burst),
// drawn with `texture` on a dark backdrop and fitted into a thumbnail. The
// simulation follows the description's gravity-mode rules with a fixed seed.
cairo_surface_t* makeParticlePreview(const ParticleDesc& d, cairo_surface_t* texture);

// Writes "contact_001.png", ... into `dir`, removing older pages beyond the
// new count. Returns the number of pages, or -1 with `error` set.
int writeContactSheets(const std::string& dir, std::vector<ContactItem> items, std::string& error);

}  // namespace assetgen
