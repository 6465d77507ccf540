// List cells of the dress-up lists ("_dress_faxing%d.png", "_xiezi%d.png",
// ...): each shows the very picture the girl wears, found by drawing the item
// once on her canvas, measuring its opaque bounds and drawing it again fitted
// into a rounded card. The lists whose first cell takes the item off get a
// "nothing" cell: the first item greyed out behind a no-sign.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <functional>

#include "dress_acc_common.h"

namespace assetgen::dress::acc {

namespace thumbs {

// Every list cell is 80 points wide (the list scales it to its cell width).
inline constexpr int kCellW = 80;
inline constexpr int kCellH = 120;

using ItemFn = std::function<void(cairo_t*)>;

// Where on her canvas to look for the item: for pairs (earrings, bracelets)
// only the one on the viewer's right is shown.
struct Region {
    double x0 = 0, y0 = 0, x1 = kBodyW, y1 = kBodyH;
};
inline constexpr Region kWhole{};
inline constexpr Region kRightSide{kAxisX + 20, 0, double(kBodyW), double(kBodyH)};

struct Thumb {
    ItemFn item;             // the item on her canvas
    ItemFn under;            // drawn first (not measured), e.g. her head under hair
    Region region = kWhole;  // part of the canvas shown
    double maxScale = 3.0;   // small items are enlarged at most this much
    double pad = 0;          // extra canvas pixels around the measured bounds
};

// Opaque bounds (alpha above a small threshold) of `item` inside `reg`.
inline Box measure(const ItemFn& item, const Region& reg) {
    Box b;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kBodyW, kBodyH);
    cairo_t* cr = cairo_create(s);
    item(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const int xa = std::max(0, int(reg.x0)), xb = std::min(kBodyW, int(std::ceil(reg.x1)));
    const int ya = std::max(0, int(reg.y0)), yb = std::min(kBodyH, int(std::ceil(reg.y1)));
    for (int y = ya; y < yb; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(d + std::size_t(y) * stride);
        for (int x = xa; x < xb; ++x)
            if ((row[x] >> 24) > 12) b.add(x, y, x + 1, y + 1);
    }
    cairo_surface_destroy(s);
    return b;
}

// The card behind every cell: soft cream to pink, rounded, pink rim.
inline void cardPath(cairo_t* cr, int w, int h) { style::roundedRect(cr, 3, 4, w - 6, h - 8, 16); }

inline void card(cairo_t* cr, int w, int h) {
    cardPath(cr, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, h - 4);
    cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.992, 0.973, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 0.918, 0.949, 1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setc(cr, style::rgb(0xF2A0C0));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Sets up cr so that the box `b` (her canvas) fills the cell's inner area.
inline void fit(cairo_t* cr, int w, int h, Box b, double maxScale, double pad) {
    b.x0 -= pad, b.y0 -= pad, b.x1 += pad, b.y1 += pad;
    const double iw = w - 18, ih = h - 22;
    const double k = std::min({iw / std::max(1.0, b.w()), ih / std::max(1.0, b.h()), maxScale});
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -(b.x0 + b.x1) / 2, -(b.y0 + b.y1) / 2);
}

// Clips to the part of her canvas the cell shows.
inline void clipRegion(cairo_t* cr, const Region& reg) {
    cairo_rectangle(cr, reg.x0, reg.y0, reg.x1 - reg.x0, reg.y1 - reg.y0);
    cairo_clip(cr);
}

inline void drawCell(cairo_t* cr, int w, int h, const Thumb& t) {
    card(cr, w, h);
    Box b = measure(t.item, t.region);
    if (b.empty()) return;
    cairo_save(cr);
    cardPath(cr, w, h);
    cairo_clip(cr);
    fit(cr, w, h, b, t.maxScale, t.pad);
    clipRegion(cr, t.region);
    if (t.under) t.under(cr);
    t.item(cr);
    cairo_restore(cr);
}

// "Nothing worn": the first item as a pale ghost under a rose no-sign.
inline void drawNoneCell(cairo_t* cr, int w, int h, const Thumb& t) {
    card(cr, w, h);
    Box b = measure(t.item, t.region);
    if (!b.empty()) {
        cairo_save(cr);
        cardPath(cr, w, h);
        cairo_clip(cr);
        cairo_push_group(cr);
        fit(cr, w, h, b, t.maxScale * 0.8, t.pad + std::max(b.w(), b.h()) * 0.12);
        clipRegion(cr, t.region);
        t.item(cr);
        cairo_pattern_t* ghost = cairo_pop_group(cr);
        cairo_set_source_rgba(cr, 0.72, 0.68, 0.76, 0.55);
        cairo_mask(cr, ghost);
        cairo_pattern_destroy(ghost);
        cairo_restore(cr);
    }
    const double cx = w / 2.0, cy = h / 2.0, r = 25;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_move_to(cr, cx - r * 0.7071, cy - r * 0.7071);
        cairo_line_to(cr, cx + r * 0.7071, cy + r * 0.7071);
        if (pass == 0) {
            setc(cr, style::kWhite.withAlpha(0.9));
            cairo_set_line_width(cr, 10);
        } else {
            setc(cr, style::kRose);
            cairo_set_line_width(cr, 6);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Her bare body under shoes and bracelets.
inline void bareBody(cairo_t* cr) { drawBody(cr); }

// Her head and shoulders in plain skin with a sleepy smile: what a hairstyle
// is shown on, so hair that lies behind her does not look cut.
inline void mannequin(cairo_t* cr) {
    cairo_save(cr);
    drawBody(cr);
    drawUnderwearTop(cr);
    std::vector<Path> head = {[](cairo_t* k) { faceSilhouette(k); },
                              [](cairo_t* k) { earSilhouette(k, -1); },
                              [](cairo_t* k) { earSilhouette(k, 1); }};
    shape(cr, head, {dress::kSkin, 1.3, 0.3, true, dress::kSkinLine});
    // Closed eyes and a smile.
    line(
        cr,
        [](cairo_t* k) {
            for (int s : {-1, 1}) {
                double ex = kAxisX + s * kEyeDX;
                cairo_move_to(k, ex - 6, kEyeY);
                cairo_curve_to(k, ex - 3, kEyeY + 4, ex + 3, kEyeY + 4, ex + 6, kEyeY);
            }
            cairo_move_to(k, kAxisX - 6, kMouthY - 1);
            cairo_curve_to(k, kAxisX - 3, kMouthY + 3, kAxisX + 3, kMouthY + 3, kAxisX + 6,
                           kMouthY - 1);
        },
        style::kBrown, 1.6);
    for (int s : {-1, 1})
        style::softDisc(cr, kAxisX + s * 30, kEyeY + 14, 8, style::kPink.withAlpha(0.45));
    cairo_restore(cr);
}

}  // namespace thumbs

}  // namespace assetgen::dress::acc
