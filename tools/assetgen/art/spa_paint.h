// Drawing helpers shared by the face spa and the mask workshop art: smooth
// organic outlines, bottles and jars, sparkles, and the colours of the two
// face masks (the workshop mixes them, the spa spreads them, so both files
// must agree on them).
#pragma once

#include <cairo.h>

#include <cmath>
#include <utility>
#include <vector>

#include "../registry.h"
#include "../style.h"

namespace assetgen::spa {

using style::Color;

struct Pt {
    double x, y;
};

// The first mask (flour, rose, blueberry, orange-blossom oil) is a berry pink;
// the second (flour, green tea, olive oil, honey, milk) a soft matcha green.
inline constexpr Color kMask1 = style::rgb(0xF0A3C8);
inline constexpr Color kMask1Deep = style::rgb(0xC7659B);
inline constexpr Color kMask2 = style::rgb(0xB5DD8E);
inline constexpr Color kMask2Deep = style::rgb(0x7DB35A);

inline Color maskColor(int which) { return which == 1 ? kMask1 : kMask2; }
inline Color maskDeep(int which) { return which == 1 ? kMask1Deep : kMask2Deep; }

// Runs `f` between cairo_save and cairo_restore.
template <class F>
inline void scoped(cairo_t* cr, F&& f) {
    cairo_save(cr);
    f();
    cairo_restore(cr);
}

// A closed smooth curve through `pts` (Catmull-Rom turned into Béziers).
inline void smoothClosed(cairo_t* cr, const std::vector<Pt>& pts, double tension = 1.0) {
    const std::size_t n = pts.size();
    if (n < 3) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        const Pt& p0 = pts[(i + n - 1) % n];
        const Pt& p1 = pts[i];
        const Pt& p2 = pts[(i + 1) % n];
        const Pt& p3 = pts[(i + 2) % n];
        const double k = tension / 6.0;
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k,
                       p2.x - (p3.x - p1.x) * k, p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

// An open smooth curve through `pts`.
inline void smoothOpen(cairo_t* cr, const std::vector<Pt>& pts, double tension = 1.0) {
    const std::size_t n = pts.size();
    if (n < 2) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Pt& p0 = pts[i == 0 ? 0 : i - 1];
        const Pt& p1 = pts[i];
        const Pt& p2 = pts[i + 1];
        const Pt& p3 = pts[i + 2 < n ? i + 2 : n - 1];
        const double k = tension / 6.0;
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k,
                       p2.x - (p3.x - p1.x) * k, p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
    }
}

// A blob: an ellipse whose radius wobbles a little, for paste, clouds and
// petals that should not look machine-made.
inline void blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rng& rng,
                 double wobble = 0.12, int points = 10) {
    std::vector<Pt> pts;
    for (int i = 0; i < points; ++i) {
        double a = 2 * M_PI * i / points;
        double k = 1.0 + rng.uniform(-wobble, wobble);
        pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
    }
    smoothClosed(cr, pts);
}

// A four-pointed twinkle.
inline void twinkle(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    style::set(cr, c);
    cairo_fill(cr);
}

// Fills the current path with a left-to-right gradient that makes a round
// body (bottle, jar, handle) look cylindrical, keeping the path.
inline void cylinderFill(cairo_t* cr, const Color& base, double x0, double x1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    Color a = base.darker(0.86), b = base.lighter(0.35), c = base, d = base.darker(0.8);
    cairo_pattern_add_color_stop_rgba(p, 0.0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(p, 0.3, b.r, b.g, b.b, b.a);
    cairo_pattern_add_color_stop_rgba(p, 0.65, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1.0, d.r, d.g, d.b, d.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// Standard "paint a shape" with a cylinder gradient instead of the top light.
inline void paintCylinder(cairo_t* cr, const Color& base, double x0, double x1, double line = 3.0) {
    cylinderFill(cr, base, x0, x1);
    style::outline(cr, base, line);
}

// Solid fill then outline in the standard ink of `base`.
inline void paintFlat(cairo_t* cr, const Color& base, double line = 3.0) {
    style::set(cr, base);
    cairo_fill_preserve(cr);
    style::outline(cr, base, line);
}

// A bottle silhouette standing on y1 (bottom), `w` wide, neck `nw` wide,
// shoulder at `ys`, neck top at `yn`.
inline void bottlePath(cairo_t* cr, double cx, double yn, double ys, double y1, double w, double nw,
                       double r = 10) {
    double hw = w / 2, hn = nw / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - hn, yn);
    cairo_line_to(cr, cx + hn, yn);
    cairo_line_to(cr, cx + hn, ys - (hw - hn) * 0.6);
    cairo_curve_to(cr, cx + hn, ys - (hw - hn) * 0.1, cx + hw, ys - (hw - hn) * 0.3, cx + hw,
                   ys + 4);
    cairo_line_to(cr, cx + hw, y1 - r);
    cairo_arc(cr, cx + hw - r, y1 - r, r, 0, M_PI / 2);
    cairo_arc(cr, cx - hw + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_line_to(cr, cx - hw, ys + 4);
    cairo_curve_to(cr, cx - hw, ys - (hw - hn) * 0.3, cx - hn, ys - (hw - hn) * 0.1, cx - hn,
                   ys - (hw - hn) * 0.6);
    cairo_close_path(cr);
}

// A simple label: a rounded cream panel with a coloured border.
inline void label(cairo_t* cr, double x, double y, double w, double h, const Color& border) {
    style::roundedRect(cr, x, y, w, h, std::min(w, h) * 0.3);
    style::set(cr, style::kCream);
    cairo_fill_preserve(cr);
    style::set(cr, border);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// A soft ground shadow under an object standing at (cx, y).
inline void groundShadow(cairo_t* cr, double cx, double y, double rx, double ry,
                         double alpha = 0.18) {
    scoped(cr, [&] {
        cairo_translate(cr, cx, y);
        cairo_scale(cr, rx, ry);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.35, 0.2, 0.28, alpha);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.35, 0.2, 0.28, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
}

// A small heart path.
inline void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.2, cy + s * 0.1, cx - s * 0.9, cy - s * 0.9, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 0.9, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

// A five-petal flower, used as decoration on labels and tiles.
inline void flower(cairo_t* cr, double cx, double cy, double r, const Color& petal,
                   const Color& heart) {
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        style::ellipse(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.45,
                       r * 0.45);
    }
    style::set(cr, petal);
    cairo_fill(cr);
    style::ellipse(cr, cx, cy, r * 0.32, r * 0.32);
    style::set(cr, heart);
    cairo_fill(cr);
}

// Registers one picture.
inline void addPicture(Registry& r, std::string name, Placement where, std::string folder, int w,
                       int h, DrawFn fn) {
    Picture p;
    p.name = std::move(name);
    p.placement = where;
    p.folder = std::move(folder);
    p.width = w;
    p.height = h;
    p.draw = std::move(fn);
    r.add(std::move(p));
}

}  // namespace assetgen::spa
