// The shared look of every picture: a soft, cheerful palette, rounded shapes,
// clean darker outlines and gentle top-lit shading. Families use these so the
// whole game reads as one hand.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace assetgen::style {

struct Color {
    double r, g, b, a = 1.0;
    Color darker(double k = 0.72) const { return {r * k, g * k, b * k, a}; }
    Color lighter(double k = 0.35) const {
        return {r + (1 - r) * k, g + (1 - g) * k, b + (1 - b) * k, a};
    }
    Color withAlpha(double na) const { return {r, g, b, na}; }
};

constexpr Color rgb(int hex, double a = 1.0) {
    return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, a};
}

// Palette.
inline constexpr Color kPink = rgb(0xFF8FB8);
inline constexpr Color kRose = rgb(0xF2557F);
inline constexpr Color kPeach = rgb(0xFFC7A8);
inline constexpr Color kSkin = rgb(0xFDDCC7);
inline constexpr Color kSkinShade = rgb(0xF1BFA4);
inline constexpr Color kLilac = rgb(0xC9A7F2);
inline constexpr Color kPurple = rgb(0x9A6BD6);
inline constexpr Color kMint = rgb(0x9EE6C8);
inline constexpr Color kTeal = rgb(0x4DBFB0);
inline constexpr Color kSky = rgb(0x9FD8FF);
inline constexpr Color kBlue = rgb(0x5E9CF0);
inline constexpr Color kLemon = rgb(0xFFE98A);
inline constexpr Color kGold = rgb(0xF7C443);
inline constexpr Color kOrange = rgb(0xFFA35C);
inline constexpr Color kCream = rgb(0xFFF6E6);
inline constexpr Color kWhite = rgb(0xFFFFFF);
inline constexpr Color kBrown = rgb(0x8A5A44);
inline constexpr Color kHair = rgb(0x6B3F2A);
inline constexpr Color kInk = rgb(0x5A3448);  // outline colour

inline void set(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

inline void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

inline void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Fills the current path with a top-lit vertical gradient of `base` between
// y0 and y1, keeping the path.
inline void shadeFill(cairo_t* cr, const Color& base, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    Color hi = base.lighter(0.3), lo = base.darker(0.88);
    cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, hi.a);
    cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, lo.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// Strokes the current path with a round-joined outline darker than `base`,
// then clears the path.
inline void outline(cairo_t* cr, const Color& base, double width = 3.0) {
    set(cr, base.darker(0.6));
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Fill with shading, then outline: the standard way to draw a shape.
inline void paintShape(cairo_t* cr, const Color& base, double y0, double y1, double line = 3.0) {
    shadeFill(cr, base, y0, y1);
    outline(cr, base, line);
}

// A small white gloss highlight, the "shiny" touch on bottles and buttons.
inline void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55) {
    ellipse(cr, cx, cy, rx, ry);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

// Soft radial blob (glow, blush, mist): `c` at the centre fading to clear.
inline void softDisc(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A five-pointed star path centred on (cx, cy).
inline void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner,
                     int points = 5) {
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2) ? rInner : rOuter;
        double a = -M_PI / 2 + i * M_PI / points;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

}  // namespace assetgen::style
