// Shared kit of the outfit accessories: where on the girl's canvas each kind
// of accessory sits, and the small metal, gem and pearl pieces they are made
// of. Everything is in body-canvas pixels (see dress_girl.h).
#pragma once

#include <cairo.h>

#include <cmath>
#include <vector>

#include "dress_body.h"
#include "dress_girl.h"
#include "dress_paint.h"

namespace assetgen::dress::acc {

// ---- anchor points ---------------------------------------------------------

// Crowns: the highest hair over the middle of the head tops out near y 96-103
// across the ten styles, so a crown's band rests at kCrownY on the axis and
// bends down by kCrownDroop at its ends, staying inside kCrownHalf so it
// clears the space buns.
inline constexpr double kCrownY = 108.0;
inline constexpr double kCrownHalf = 25.0;
inline constexpr double kCrownDroop = 5.0;

// Band centre line at horizontal offset dx from the axis.
inline double crownBaseY(double dx) {
    double t = dx / kCrownHalf;
    return kCrownY + kCrownDroop * t * t;
}

// Shoes: foot centre (per side) and the sole line.
inline double footX(int side) { return kAxisX + side * (legCentre(kAnkleY) + 2 * kU); }
inline constexpr double kFootY = kSoleY - 9 * kU;

// Bracelets sit on the wrist joint; the band is turned across the forearm.
inline double wristAngle() { return std::atan2(kWristJ.x - kElbowJ.x, kWristJ.y - kElbowJ.y); }

// ---- pieces ----------------------------------------------------------------

inline constexpr Color kGold = style::kGold;
inline constexpr Color kSilver = style::rgb(0xD8DEE8);
inline constexpr Color kRoseGold = style::rgb(0xF5B7A0);

inline Fill metal(const Color& c, double line = 1.3) {
    Fill f{c, line, 0.9};
    f.line_color = ink(c);
    return f;
}

// A round shiny bead or pearl.
inline void bead(cairo_t* cr, double x, double y, double r, const Color& c, double line = 1.0) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, r * 0.1, x, y, r);
    Color hi = c.lighter(0.6), lo = c.darker(0.82);
    cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, hi.a);
    cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, lo.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setc(cr, ink(c));
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    shine(cr, x - r * 0.32, y - r * 0.36, r * 0.3, r * 0.2, 0.85);
    cairo_restore(cr);
}

// A faceted gem (rhombus-cut) with a sparkle.
inline void gem(cairo_t* cr, double x, double y, double rx, double ry, const Color& c,
                double line = 1.0) {
    shape(
        cr, [=](cairo_t* k) { gemPath(k, x, y, rx, ry); }, {c, line, 0.9},
        [=](cairo_t* k, const Box&) {
            cairo_move_to(k, x - rx, y);
            cairo_line_to(k, x, y - ry);
            cairo_line_to(k, x, y);
            cairo_close_path(k);
            cairo_set_source_rgba(k, 1, 1, 1, 0.45);
            cairo_fill(k);
        });
    shine(cr, x - rx * 0.3, y - ry * 0.35, rx * 0.25, ry * 0.15, 0.9);
}

// A heart gem.
inline void heartGem(cairo_t* cr, double x, double y, double r, const Color& c, double line = 1.0) {
    shape(cr, [=](cairo_t* k) { heartPath(k, x, y, r); }, {c, line, 0.9});
    shine(cr, x - r * 0.45, y - r * 0.3, r * 0.25, r * 0.15, 0.85);
}

// A soft star with a shine.
inline void starCharm(cairo_t* cr, double x, double y, double r, const Color& c, double line = 1.0,
                      double rot = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rot);
    shape(cr, [=](cairo_t* k) { softStarPath(k, 0, 0, r, 0.5); }, {c, line, 0.8});
    shine(cr, -r * 0.2, -r * 0.28, r * 0.2, r * 0.12, 0.8);
    cairo_restore(cr);
}

// A crescent moon opening to the right.
inline void moonPath(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, M_PI * 0.35, M_PI * 1.65);
    cairo_arc_negative(cr, x + r * 0.45, y - r * 0.1, r * 0.78, M_PI * 1.5, M_PI * 0.55);
    cairo_close_path(cr);
}

// Antennae of the butterfly.
inline void antennae(cairo_t* cr, double x, double y, double r, const Color& c, double w) {
    line(
        cr,
        [=](cairo_t* k) {
            for (int s : {-1, 1}) {
                cairo_move_to(k, x, y - r * 0.45);
                cairo_curve_to(k, x + s * r * 0.1, y - r * 0.8, x + s * r * 0.3, y - r * 0.9,
                               x + s * r * 0.4, y - r * 0.95);
            }
        },
        ink(c), w);
}

// A butterfly, wings spread.
inline void butterfly(cairo_t* cr, double x, double y, double r, const Color& c,
                      double line = 1.0) {
    std::vector<Path> wings;
    for (int s : {-1, 1}) {
        wings.push_back([=](cairo_t* k) {
            ellipsePath(k, x + s * r * 0.5, y - r * 0.25, r * 0.55, r * 0.45, s * 0.5);
        });
        wings.push_back([=](cairo_t* k) {
            ellipsePath(k, x + s * r * 0.4, y + r * 0.35, r * 0.38, r * 0.32, -s * 0.4);
        });
    }
    shape(cr, wings, {c, line, 0.8}, [=](cairo_t* k, const Box&) {
        for (int s : {-1, 1}) {
            circlePath(k, x + s * r * 0.55, y - r * 0.28, r * 0.18);
            circlePath(k, x + s * r * 0.4, y + r * 0.35, r * 0.12);
        }
        setc(k, c.lighter(0.55));
        cairo_fill(k);
    });
    shape(cr, [=](cairo_t* k) { ellipsePath(k, x, y + r * 0.05, r * 0.12, r * 0.55); },
          {c.darker(0.6), line * 0.8, 0.4});
    antennae(cr, x, y, r, c, line);
}

// A round flower with a centre, small-scale (line widths for the body canvas).
inline void blossom(cairo_t* cr, double x, double y, double r, const Color& petal,
                    const Color& heart = style::kLemon, int petals = 5, double rot = 0) {
    flower(cr, x, y, r, petal, heart, petals, rot, std::max(0.8, r * 0.14));
}

// A leaf pointing at angle `a` (radians, 0 = right).
inline void leaf(cairo_t* cr, double x, double y, double len, double a, const Color& c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    shape(cr,
          [=](cairo_t* k) {
              cairo_new_sub_path(k);
              cairo_move_to(k, 0, 0);
              cairo_curve_to(k, len * 0.3, -len * 0.38, len * 0.75, -len * 0.3, len, 0);
              cairo_curve_to(k, len * 0.75, len * 0.3, len * 0.3, len * 0.38, 0, 0);
              cairo_close_path(k);
          },
          {c, 0.9, 0.6});
    cairo_restore(cr);
}

// Tiny glints around a piece.
inline void glint(cairo_t* cr, double x, double y, double r) {
    twinkle(cr, x, y, r, style::kWhite.withAlpha(0.95));
}

}  // namespace assetgen::dress::acc
