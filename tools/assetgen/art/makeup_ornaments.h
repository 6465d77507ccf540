// Small ornaments on the makeup face's hair and jewels: a bow, a flower and
// a star, each centred on (cx, cy).
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "makeup_draw.h"

namespace assetgen::makeup {

namespace hair {

// Works in a space scaled by s, so stroke widths are divided by s to keep the outline the same on
// the canvas: at s = 0.5 the 3.0 becomes 6.0 and scales back to 3. A zero s would break both the
// division and the transform. The shading turns with tilt, as the gradients are set inside the
// rotation.
inline void bow(cairo_t* cr, double cx, double cy, double s, const Color& c, double tilt = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    cairo_scale(cr, s, s);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, side * 20, -34, side * 60, -30, side * 58, 0);
        cairo_curve_to(cr, side * 60, 30, side * 20, 34, 0, 0);
        cairo_close_path(cr);
        linearFill(cr, 0, -30, 0, 30, c.lighter(0.3), c.darker(0.85));
        strokeWith(cr, c.darker(0.6), 3.0 / s);
        // Ribbon tails.
        cairo_move_to(cr, side * 6, 8);
        cairo_line_to(cr, side * 26, 52);
        cairo_line_to(cr, side * 14, 48);
        cairo_line_to(cr, side * 4, 56);
        cairo_close_path(cr);
        linearFill(cr, 0, 8, 0, 56, c, c.darker(0.8));
        strokeWith(cr, c.darker(0.6), 2.4 / s);
        style::gloss(cr, side * 34, -12, 10, 5, 0.5);
    }
    // The knot goes on last to cover the point where both loops and tails meet.
    style::ellipse(cr, 0, 0, 13, 15);
    linearFill(cr, 0, -15, 0, 15, c.lighter(0.2), c.darker(0.8));
    strokeWith(cr, c.darker(0.6), 3.0 / s);
    cairo_restore(cr);
}

// Petals of radius 0.5r sit 0.55r from the centre, so the flower reaches 1.05r; five of them are
// 72 degrees apart and overlap. The heart fills the gap left in the middle. A petals value of zero
// draws the heart alone.
inline void flower(cairo_t* cr, double cx, double cy, double r, const Color& petal,
                   const Color& heart, int petals = 5, double rot = 0) {
    for (int i = 0; i < petals; ++i) {
        double a = rot + 2 * M_PI * i / petals;
        style::ellipse(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.5,
                       r * 0.5);
        setColor(cr, petal);
        cairo_fill_preserve(cr);
        strokeWith(cr, petal.darker(0.7), std::max(1.2, r * 0.09));
    }
    style::ellipse(cr, cx, cy, r * 0.32, r * 0.32);
    setColor(cr, heart);
    cairo_fill_preserve(cr);
    strokeWith(cr, heart.darker(0.7), std::max(1.0, r * 0.07));
}

inline void star(cairo_t* cr, double cx, double cy, double r, const Color& c, double rot = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rot);
    style::starPath(cr, 0, 0, r, r * 0.48);
    // Cairo's restore brings back the transform but keeps the path, so the star stays rotated
    // while the gradient and gloss below use upright canvas coordinates.
    cairo_restore(cr);
    linearFill(cr, 0, cy - r, 0, cy + r, c.lighter(0.35), c.darker(0.88));
    strokeWith(cr, c.darker(0.6), std::max(1.5, r * 0.12));
    style::gloss(cr, cx - r * 0.2, cy - r * 0.3, r * 0.22, r * 0.14, 0.6);
}

}  // namespace hair

}  // namespace assetgen::makeup
