// Helpers shared by the dress-up room and the show stage: candy buttons,
// inked shapes, a perspective floor and small decorations.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "frame_common.h"

namespace assetgen::rooms {

using frameart::circle;
using frameart::fill;
using frameart::fillHorizontal;
using frameart::fillKeep;
using frameart::fillRadial;
using frameart::fillVertical;
using frameart::heartPath;
using frameart::mix;
using frameart::sparkle;
using frameart::stroke;
using frameart::strokeKeep;
using style::Color;
using style::kInk;
using style::rgb;

// Fills the current path with top-lit shading of `base` and strokes it in
// the shared ink colour.
inline void inked(cairo_t* cr, const Color& base, double y0, double y1, double line = 2.5) {
    style::shadeFill(cr, base, y0, y1);
    stroke(cr, kInk, line);
}

// Flat fill with an ink outline.
inline void inkedFlat(cairo_t* cr, const Color& base, double line = 2.5) {
    fillKeep(cr, base);
    stroke(cr, kInk, line);
}

// A round candy button: soft shadow, white rim, a coloured disc with a gloss
// cap. Returns the disc's radius so icons can be sized to it.
inline double candyDisc(cairo_t* cr, double cx, double cy, double R, const Color& disc) {
    circle(cr, cx, cy + R * 0.07, R);
    fill(cr, kInk.withAlpha(0.28));
    circle(cr, cx, cy, R);
    fillVertical(cr, cy - R, cy + R, style::kWhite, rgb(0xF3E6F0), true);
    stroke(cr, kInk, std::max(2.0, R * 0.055));
    double r = R * 0.82;
    circle(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, disc.lighter(0.3), disc.darker(0.88), true);
    stroke(cr, disc.darker(0.7), 1.5);
    return r;
}

// The gloss over a candy disc, drawn after the icon so the icon shines too.
inline void candyGloss(cairo_t* cr, double cx, double cy, double r, double alpha = 0.55) {
    cairo_save(cr);
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    style::ellipse(cr, cx, cy - r * 0.62, r * 0.78, r * 0.42);
    fillVertical(cr, cy - r, cy - r * 0.2, style::kWhite.withAlpha(alpha),
                 style::kWhite.withAlpha(0.02));
    cairo_restore(cr);
}

// Scalloped valance across the top: a row of half discs hanging from y.
inline void valance(cairo_t* cr, double w, double y, double depth, int scallops, const Color& c) {
    double step = w / scallops;
    cairo_move_to(cr, -4, -4);
    cairo_line_to(cr, w + 4, -4);
    cairo_line_to(cr, w + 4, y);
    for (int i = scallops - 1; i >= 0; --i) {
        double x0 = i * step;
        cairo_curve_to(cr, x0 + step * 0.85, y + depth * 1.3, x0 + step * 0.15, y + depth * 1.3, x0,
                       y);
    }
    cairo_close_path(cr);
    fillVertical(cr, 0, y + depth, c.lighter(0.25), c.darker(0.9), true);
    stroke(cr, kInk, 2.5);
    // Bead at every scallop point.
    for (int i = 0; i <= scallops; ++i) {
        circle(cr, i * step, y + 2, 5);
        fillKeep(cr, style::kGold);
        stroke(cr, kInk, 1.5);
    }
}

// A gathered side curtain hanging from the top, tied back at `tieY`.
// side -1 hangs at the left edge, +1 at the right edge of a canvas `w` wide.
inline void sideCurtain(cairo_t* cr, double w, int side, double width, double tieY, double bottom,
                        const Color& c) {
    cairo_save(cr);
    if (side > 0) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    double tieX = width * 0.45;
    cairo_move_to(cr, -4, -4);
    cairo_line_to(cr, width, -4);
    cairo_curve_to(cr, width * 0.95, tieY * 0.5, tieX + 10, tieY - 60, tieX, tieY);
    cairo_curve_to(cr, tieX + 14, tieY + 60, width * 0.8, bottom - 80, width * 0.9, bottom);
    cairo_line_to(cr, -4, bottom);
    cairo_close_path(cr);
    fillHorizontal(cr, 0, width, c.darker(0.9), c.lighter(0.2), true);
    stroke(cr, kInk, 2.5);
    // Folds.
    for (double t : {0.3, 0.6}) {
        cairo_move_to(cr, width * t, 10);
        cairo_curve_to(cr, width * t * 0.9, tieY * 0.6, tieX * t * 1.4, tieY - 30, tieX * t * 1.6,
                       tieY);
        cairo_move_to(cr, tieX * t * 1.6, tieY + 10);
        cairo_curve_to(cr, width * t * 1.1, tieY + 120, width * t * 1.3, bottom - 60,
                       width * t * 1.35, bottom - 4);
    }
    stroke(cr, c.darker(0.75).withAlpha(0.6), 2);
    // Golden tie-back.
    style::roundedRect(cr, -4, tieY - 9, tieX + 14, 18, 9);
    inked(cr, style::kGold, tieY - 9, tieY + 9, 2);
    circle(cr, tieX + 8, tieY, 11);
    inked(cr, style::kGold, tieY - 11, tieY + 11, 2);
    cairo_restore(cr);
}

// Scatter of twinkles in a rectangle, seeded by `seed`.
inline void twinkles(cairo_t* cr, std::uint64_t seed, double x, double y, double w, double h, int n,
                     const Color& c, double rMin = 4, double rMax = 9) {
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        double px = x + rng.uniform() * w, py = y + rng.uniform() * h;
        double r = rng.uniform(rMin, rMax);
        double a = rng.uniform(0.45, 0.9);
        sparkle(cr, px, py, r, c.withAlpha(a));
    }
}

// A floor seen from standing height: `draw(col, row, quad)` paints each tile
// quad between the horizon-facing edge y0 and the front edge of the canvas.
// The floor starts at y0 and runs to yBottom; tiles are `cols` across at the
// back edge, converging on the vanishing point (vx, vy).
template <class Tile>
inline void perspectiveFloor(cairo_t* cr, double w, double y0, double yBottom, double vx, double vy,
                             int cols, int rows, Tile tile) {
    // Depth 1 at the back edge; rows get deeper towards the viewer.
    double d0 = y0 - vy, d1 = yBottom + 120 - vy;
    double tileW = w / cols;
    int extra = cols * 2;  // tiles widen towards the front, so reach past the edges
    for (int j = 0; j < rows; ++j) {
        double ya = vy + d0 + (d1 - d0) * std::pow(double(j) / rows, 1.35);
        double yb = vy + d0 + (d1 - d0) * std::pow(double(j + 1) / rows, 1.35);
        double ka = (ya - vy) / d0, kb = (yb - vy) / d0;
        for (int i = -extra; i < cols + extra; ++i) {
            double xl = i * tileW - vx, xr = (i + 1) * tileW - vx;
            cairo_move_to(cr, vx + xl * ka, ya);
            cairo_line_to(cr, vx + xr * ka, ya);
            cairo_line_to(cr, vx + xr * kb, yb);
            cairo_line_to(cr, vx + xl * kb, yb);
            cairo_close_path(cr);
            tile(i, j);
        }
    }
}

// A small five-petal rose-like flower with a dark outline.
inline void flower(cairo_t* cr, double cx, double cy, double r, const Color& petal,
                   double turn = 0) {
    for (int i = 0; i < 5; ++i) {
        double a = turn + i * 2 * M_PI / 5;
        circle(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.5);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    strokeKeep(cr, kInk.withAlpha(0.8), 1.5);
    fill(cr, petal);
    circle(cr, cx, cy, r * 0.34);
    fill(cr, style::kLemon);
}

// A rose seen from above: spiral of petals.
inline void rose(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    circle(cr, cx, cy, r);
    fillRadial(cr, cx - r * 0.2, cy - r * 0.2, r * 1.2, c.lighter(0.3), c.darker(0.85), true);
    stroke(cr, kInk.withAlpha(0.85), 1.5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.62, 0.2 * M_PI, 1.5 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + r * 0.08, cy, r * 0.32, 1.2 * M_PI, 2.6 * M_PI);
    stroke(cr, c.darker(0.6), 1.4);
}

// A leaf pointing at angle `a`.
inline void leaf(cairo_t* cr, double x, double y, double len, double a, const Color& c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.35, len * 0.75, -len * 0.3, len, 0);
    cairo_curve_to(cr, len * 0.75, len * 0.3, len * 0.3, len * 0.35, 0, 0);
    cairo_close_path(cr);
    fillKeep(cr, c);
    stroke(cr, kInk.withAlpha(0.8), 1.3);
    cairo_restore(cr);
}

}  // namespace assetgen::rooms
