#include "contact.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "output.h"

namespace assetgen {

namespace {

constexpr int kPageW = 1600, kPageH = 1200;
constexpr int kMargin = 16;
constexpr int kCellW = kThumbW + 12;  // 196
constexpr int kCellH = kThumbH + 38;  // thumb + two text lines
constexpr int kHeaderH = 30;
constexpr int kCols = (kPageW - 2 * kMargin) / kCellW;

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.97, 0.97, 0.97);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.90);
    const int sq = 8;
    for (int j = 0; j * sq < h; ++j)
        for (int i = (j % 2); i * sq < w; i += 2)
            cairo_rectangle(cr, x + i * sq, y + j * sq, sq, sq);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Shows `text` centred at (cx, y), shrinking the font and finally cutting the
// text so it never runs into the next cell.
void label(cairo_t* cr, const std::string& text, double cx, double y, double maxW, double size) {
    std::string t = text;
    cairo_text_extents_t ext;
    for (double s = size; s >= 8; s -= 1) {
        cairo_set_font_size(cr, s);
        cairo_text_extents(cr, t.c_str(), &ext);
        if (ext.x_advance <= maxW) break;
    }
    while (ext.x_advance > maxW && t.size() > 4) {
        t = t.substr(0, t.size() - 4) + "...";
        t.erase(t.size() - 4, 1);
        cairo_text_extents(cr, t.c_str(), &ext);
    }
    cairo_move_to(cr, cx - ext.x_advance / 2, y);
    cairo_show_text(cr, t.c_str());
}

}  // namespace

cairo_surface_t* makeThumbnail(cairo_surface_t* src) {
    const int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    const double k = std::min({double(kThumbW) / w, double(kThumbH) / h, 2.0});
    const int tw = std::max(1, int(std::lround(w * k))), th = std::max(1, int(std::lround(h * k)));
    cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
    cairo_t* cr = cairo_create(t);
    cairo_scale(cr, double(tw) / w, double(th) / h);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return t;
}

int writeContactSheets(const std::string& dir, std::vector<ContactItem> items, std::string& error) {
    std::stable_sort(items.begin(), items.end(), [](const ContactItem& a, const ContactItem& b) {
        if (a.group != b.group) return a.group < b.group;
        return a.name < b.name;
    });
    int page = 0;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int y = 0;
    bool ok = true;
    auto finishPage = [&] {
        if (!cr) return;
        cairo_destroy(cr);
        cr = nullptr;
        char name[32];
        std::snprintf(name, sizeof name, "contact_%03d.png", page);
        bool changed = false;
        const std::vector<std::uint8_t> png = encodePng(imageFromSurface(surface));
        if (!writeIfChanged(std::filesystem::path(dir) / name, png.data(), png.size(), changed,
                            error))
            ok = false;
        cairo_surface_destroy(surface);
        surface = nullptr;
    };
    auto newPage = [&] {
        finishPage();
        ++page;
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageW, kPageH);
        cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_set_font_size(cr, 11);
        label(cr, "page " + std::to_string(page), kPageW - 60, kPageH - 6, 100, 11);
        y = kMargin;
    };
    auto header = [&](const std::string& group, bool continued) {
        if (!cr || y + kHeaderH + kCellH > kPageH - kMargin) newPage();
        cairo_set_source_rgb(cr, 0.35, 0.2, 0.3);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 17);
        const std::string text = group + (continued ? " (continued)" : "");
        cairo_move_to(cr, kMargin, y + 20);
        cairo_show_text(cr, text.c_str());
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        y += kHeaderH;
    };

    std::string group;
    int col = 0;
    for (const ContactItem& it : items) {
        if (!cr || it.group != group) {
            if (cr && col != 0) y += kCellH;
            group = it.group;
            col = 0;
            header(group, false);
        } else if (col == kCols) {
            col = 0;
            y += kCellH;
            if (y + kCellH > kPageH - kMargin) {
                newPage();
                header(group, true);
            }
        }
        const double x = kMargin + col * kCellW;
        const double bx = x + (kCellW - kThumbW) / 2.0;
        checkerboard(cr, bx, y, kThumbW, kThumbH);
        cairo_set_source_rgb(cr, 0.8, 0.8, 0.82);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, bx - 0.5, y - 0.5, kThumbW + 1, kThumbH + 1);
        cairo_stroke(cr);
        const int tw = cairo_image_surface_get_width(it.thumb);
        const int th = cairo_image_surface_get_height(it.thumb);
        cairo_set_source_surface(cr, it.thumb, bx + (kThumbW - tw) / 2, y + (kThumbH - th) / 2);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        label(cr, it.name, x + kCellW / 2.0, y + kThumbH + 15, kCellW - 6, 12);
        cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
        label(cr, std::to_string(it.width) + " x " + std::to_string(it.height), x + kCellW / 2.0,
              y + kThumbH + 30, kCellW - 6, 10);
        ++col;
    }
    finishPage();

    // Drop pages left from a longer earlier run.
    for (int extra = page + 1;; ++extra) {
        char name[32];
        std::snprintf(name, sizeof name, "contact_%03d.png", extra);
        std::error_code ec;
        if (!std::filesystem::remove(std::filesystem::path(dir) / name, ec)) break;
    }
    return ok ? page : -1;
}

}  // namespace assetgen
