// Small drawing helpers shared by the title, street and toolbar art: clouds,
// sparkles, hearts, gradients and a few recurring shapes.
#pragma once

#include <cairo.h>

#include <cmath>

#include "../registry.h"
#include "../style.h"

namespace assetgen::frameart {

using style::Color;

inline void fill(cairo_t* cr, const Color& c) {
    style::set(cr, c);
    cairo_fill(cr);
}

inline void fillKeep(cairo_t* cr, const Color& c) {
    style::set(cr, c);
    cairo_fill_preserve(cr);
}

inline void stroke(cairo_t* cr, const Color& c, double w) {
    style::set(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

inline void strokeKeep(cairo_t* cr, const Color& c, double w) {
    style::set(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

inline Color mix(const Color& a, const Color& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Fills the current path with a vertical gradient through the given stops.
inline void fillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom,
                         bool keep = false) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    if (keep)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(p);
}

inline void fillHorizontal(cairo_t* cr, double x0, double x1, const Color& left, const Color& right,
                           bool keep = false) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, left.r, left.g, left.b, left.a);
    cairo_pattern_add_color_stop_rgba(p, 1, right.r, right.g, right.b, right.a);
    cairo_set_source(cr, p);
    if (keep)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Radial fill: `inner` at (cx, cy) fading to `outer` at radius r.
inline void fillRadial(cairo_t* cr, double cx, double cy, double r, const Color& inner,
                       const Color& outer, bool keep = false) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    if (keep)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(p);
}

inline void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

// A four-pointed twinkle with concave sides.
inline void sparklePath(cairo_t* cr, double cx, double cy, double r, double pinch = 0.22) {
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * pinch, cy - r * pinch, cx + r * pinch, cy - r * pinch, cx + r, cy);
    cairo_curve_to(cr, cx + r * pinch, cy + r * pinch, cx + r * pinch, cy + r * pinch, cx, cy + r);
    cairo_curve_to(cr, cx - r * pinch, cy + r * pinch, cx - r * pinch, cy + r * pinch, cx - r, cy);
    cairo_curve_to(cr, cx - r * pinch, cy - r * pinch, cx - r * pinch, cy - r * pinch, cx, cy - r);
    cairo_close_path(cr);
}

inline void sparkle(cairo_t* cr, double cx, double cy, double r, const Color& c, bool glow = true) {
    if (glow) style::softDisc(cr, cx, cy, r * 0.9, c.withAlpha(c.a * 0.45));
    sparklePath(cr, cx, cy, r);
    fill(cr, c);
}

// Heart path centred on (cx, cy), roughly `s` wide.
inline void heartPath(cairo_t* cr, double cx, double cy, double s) {
    double h = s * 0.5;
    cairo_move_to(cr, cx, cy + h * 0.95);
    cairo_curve_to(cr, cx - h * 0.35, cy + h * 0.6, cx - h * 1.05, cy + h * 0.2, cx - h,
                   cy - h * 0.3);
    cairo_curve_to(cr, cx - h * 0.95, cy - h * 0.95, cx - h * 0.2, cy - h * 1.05, cx, cy - h * 0.5);
    cairo_curve_to(cr, cx + h * 0.2, cy - h * 1.05, cx + h * 0.95, cy - h * 0.95, cx + h,
                   cy - h * 0.3);
    cairo_curve_to(cr, cx + h * 1.05, cy + h * 0.2, cx + h * 0.35, cy + h * 0.6, cx, cy + h * 0.95);
    cairo_close_path(cr);
}

// A puffy cloud whose flat bottom sits at `y`, `w` wide.
inline void cloudPath(cairo_t* cr, double x, double y, double w) {
    double h = w * 0.42;
    circle(cr, x + w * 0.22, y - h * 0.33, h * 0.38);
    circle(cr, x + w * 0.42, y - h * 0.58, h * 0.55);
    circle(cr, x + w * 0.66, y - h * 0.5, h * 0.46);
    circle(cr, x + w * 0.83, y - h * 0.28, h * 0.3);
    style::roundedRect(cr, x + w * 0.06, y - h * 0.42, w * 0.88, h * 0.42, h * 0.21);
}

inline void cloud(cairo_t* cr, double x, double y, double w, double alpha = 1.0) {
    cairo_push_group(cr);
    cloudPath(cr, x, y, w);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillVertical(cr, y - w * 0.45, y, style::kWhite, style::rgb(0xEAF2FF));
    // A soft lilac belly keeps white clouds readable on a pale sky.
    cloudPath(cr, x, y, w);
    cairo_clip(cr);
    style::ellipse(cr, x + w * 0.5, y + w * 0.05, w * 0.55, w * 0.12);
    fill(cr, style::rgb(0xDCE4FA));
    cairo_reset_clip(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Draws `fn` into a group and paints it with `alpha`, so overlapping parts of
// one translucent shape do not double up.
template <class Fn>
inline void withAlpha(cairo_t* cr, double alpha, Fn fn) {
    cairo_push_group(cr);
    fn();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// A soft drop shadow ellipse on the ground.
inline void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry,
                         double alpha = 0.25) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, ry / rx);
    style::softDisc(cr, 0, 0, rx, style::kInk.withAlpha(alpha));
    cairo_restore(cr);
}

// A five-petal blossom (for flower boxes, wallpaper and hedges).
inline void blossom(cairo_t* cr, double cx, double cy, double r, const Color& petal,
                    const Color& centre, double turn = 0.0) {
    for (int i = 0; i < 5; ++i) {
        double a = turn + i * 2 * M_PI / 5;
        circle(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.48);
    }
    fill(cr, petal);
    circle(cr, cx, cy, r * 0.36);
    fill(cr, centre);
}

// A cute face: two shiny eyes, rosy cheeks and a smile, `s` is the face size.
inline void cuteFace(cairo_t* cr, double cx, double cy, double s, const Color& ink = style::kInk) {
    double ex = s * 0.2, ey = -s * 0.04;
    for (int side : {-1, 1}) {
        style::ellipse(cr, cx + side * ex, cy + ey, s * 0.065, s * 0.09);
        fill(cr, ink);
        circle(cr, cx + side * ex + s * 0.02, cy + ey - s * 0.035, s * 0.03);
        fill(cr, style::kWhite);
        style::softDisc(cr, cx + side * ex * 1.55, cy + s * 0.12, s * 0.12,
                        style::kRose.withAlpha(0.55));
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy + s * 0.06, s * 0.13, 0.15 * M_PI, 0.85 * M_PI);
    stroke(cr, ink, std::max(1.5, s * 0.04));
}

}  // namespace assetgen::frameart
