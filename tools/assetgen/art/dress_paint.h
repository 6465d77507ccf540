// Drawing kit of the dress-up art: outlined union shapes with soft shading,
// small motifs (hearts, stars, flowers, bows, gems) and fabric patterns.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

#include "../style.h"

namespace assetgen::dress {

using style::Color;
using Path = std::function<void(cairo_t*)>;

inline void setc(cairo_t* cr, const Color& c) { style::set(cr, c); }
// Blends linearly per channel, alpha included: t = 0 gives a and t = 1 gives b. t is not clamped,
// so values outside 0..1 overshoot.
inline Color mix(const Color& a, const Color& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// Outline colour for a fill: the darkened base pulled 45% towards kInk, so lines keep a hint of
// the fabric's hue.
inline Color ink(const Color& base) { return mix(base.darker(0.55), style::kInk, 0.45); }

// Starts inside out, so the first add() sets all four edges. Until then empty() is true and w()
// and h() are negative; test empty() before using them.
struct Box {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    void add(double ax0, double ay0, double ax1, double ay1) {
        x0 = std::min(x0, ax0), y0 = std::min(y0, ay0);
        x1 = std::max(x1, ax1), y1 = std::max(y1, ay1);
    }
    bool empty() const { return x1 < x0; }
    double w() const { return x1 - x0; }
    double h() const { return y1 - y0; }
};

// Measures each part by its fill, in current user coordinates and without outline width. It
// replaces the current path and leaves it empty.
inline Box pathsBox(cairo_t* cr, const std::vector<Path>& parts) {
    Box b;
    for (const auto& p : parts) {
        cairo_new_path(cr);
        p(cr);
        double x0, y0, x1, y1;
        cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
        // Cairo reports 0,0,0,0 for a path with no area; adding that would stretch the box to the
        // origin.
        if (x1 > x0) b.add(x0, y0, x1, y1);
    }
    cairo_new_path(cr);
    return b;
}

// How a shape is filled.
struct Fill {
    Color base;
    double line = 2.4;   // outline width
    double shade = 1.0;  // strength of the top-lit and side shading
    bool outline = true;
    Color line_color{-1, 0, 0};  // r < 0: derived from base
};

// Fills the union of `parts` in one colour with gentle shading, paints the
// optional decoration clipped to the union, and outlines only the outer
// silhouette (the outline is stroked first at double width, the fill covers
// the inner half, so overlapping parts show no seams).
inline void shape(cairo_t* cr, const std::vector<Path>& parts, const Fill& f,
                  const std::function<void(cairo_t*, const Box&)>& decorate = {}) {
    Box b = pathsBox(cr, parts);
    // Leaves before cairo_save, so the state stack stays balanced when the parts enclose nothing.
    if (b.empty()) return;
    cairo_save(cr);
    if (f.outline) {
        setc(cr, f.line_color.r < 0 ? ink(f.base) : f.line_color);
        // Only the outer half of the stroke survives the fill: a line of 2.4 is stroked 4.8 wide
        // and shows 2.4 outside the shape.
        cairo_set_line_width(cr, f.line * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (const auto& p : parts) {
            cairo_new_path(cr);
            p(cr);
            cairo_stroke(cr);
        }
    }
    // The group starts transparent, so its alpha is exactly the union of the parts. Drawn straight
    // onto the canvas, ATOP would also let decoration land on whatever was painted there before.
    cairo_push_group(cr);
    // A shape nested in another's decoration inherits ATOP; inside its own
    // group it must paint normally first.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    setc(cr, f.base);
    for (const auto& p : parts) {
        cairo_new_path(cr);
        p(cr);
        cairo_fill(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    // The callback draws in the same coordinates as the parts, with the box as its guide. It
    // should leave the current path empty, because the shading rectangles below are appended to
    // that path.
    if (decorate) decorate(cr, b);
    // The callback may have left another operator set; the shading must stay inside the silhouette
    // too.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    if (f.shade > 0) {
        // Top light, darker towards the hem.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, b.y0, 0, b.y1);
        // The stops scale with shade: at 0.5 the top gets 11% white, fading out at 45% of the
        // height, and the hem gets 8% of the dark tint.
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.22 * f.shade);
        cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.25, 0.1, 0.2, 0.16 * f.shade);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, b.x0, b.y0, b.w(), b.h());
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Round the form: darker at both sides, the light from the upper left.
        g = cairo_pattern_create_linear(b.x0, 0, b.x1, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.3, 0.1, 0.25, 0.10 * f.shade);
        cairo_pattern_add_color_stop_rgba(g, 0.3, 1, 1, 1, 0.06 * f.shade);
        cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.1, 0.25, 0.16 * f.shade);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, b.x0, b.y0, b.w(), b.h());
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Popping the group also brings back the state from before the push, including the operator.
    // For a shape nested in a decoration that is the outer ATOP, so the finished group is cut to
    // the outer silhouette, as its outline stroke was.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
    // The path is not part of the state that cairo_restore brings back, so it is cleared
    // explicitly.
    cairo_new_path(cr);
}

inline void shape(cairo_t* cr, const Path& p, const Fill& f,
                  const std::function<void(cairo_t*, const Box&)>& decorate = {}) {
    shape(cr, std::vector<Path>{p}, f, decorate);
}

// A stroked detail line (seams, folds, laces) in `c`.
inline void line(cairo_t* cr, const Path& p, const Color& c, double w) {
    cairo_save(cr);
    cairo_new_path(cr);
    p(cr);
    setc(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Soft fold shadow: a wide translucent stroke.
inline void fold(cairo_t* cr, double x0, double y0, double x1, double y1, double bend,
                 double width = 4, double alpha = 0.16) {
    // There is no cairo_new_path here: anything already in the current path would be stroked along
    // with the fold.
    cairo_save(cr);
    cairo_move_to(cr, x0, y0);
    // Both control points coincide, so the middle of the curve moves by three quarters of bend: a
    // bend of 8 shifts it 6 units sideways, to the right if positive.
    double mx = (x0 + x1) / 2 + bend, my = (y0 + y1) / 2;
    cairo_curve_to(cr, mx, my, mx, my, x1, y1);
    cairo_set_source_rgba(cr, 0.3, 0.1, 0.25, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---- motif paths -----------------------------------------------------------

inline void heartPath(cairo_t* cr, double cx, double cy, double s) {
    // s: half width. Point at the bottom.
    cairo_new_sub_path(cr);
    // With s = 10 the tip lies 9.5 below cy and the notch between the lobes 4.5 above it. Like the
    // other path helpers, this only adds to the path; the caller fills or strokes.
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.6, cx - s * 1.05, cy + s * 0.15, cx - s * 1.0,
                   cy - s * 0.3);
    cairo_curve_to(cr, cx - s * 0.95, cy - s * 0.85, cx - s * 0.2, cy - s * 0.95, cx,
                   cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.95, cx + s * 0.95, cy - s * 0.85, cx + s * 1.0,
                   cy - s * 0.3);
    cairo_curve_to(cr, cx + s * 1.05, cy + s * 0.15, cx + s * 0.35, cy + s * 0.6, cx,
                   cy + s * 0.95);
    cairo_close_path(cr);
}

inline void starPath(cairo_t* cr, double cx, double cy, double r, double inner = 0.45,
                     int points = 5) {
    cairo_new_sub_path(cr);
    style::starPath(cr, cx, cy, r, r * inner, points);
}

// Rounded star (softer, for children's art).
inline void softStarPath(cairo_t* cr, double cx, double cy, double r, double inner = 0.5) {
    cairo_new_sub_path(cr);
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        // Cairo's y axis points down, so -pi/2 puts the first tip at the top. a1 is the valley
        // halfway to the next tip, a2.
        double a0 = -M_PI / 2 + i * 2 * M_PI / n;
        double a1 = a0 + M_PI / n;
        double a2 = a0 + 2 * M_PI / n;
        double ox = cx + r * std::cos(a0), oy = cy + r * std::sin(a0);
        // Only the first tip needs a move; each curve ends where the next one starts.
        if (i == 0) cairo_move_to(cr, ox, oy);
        double ix = cx + r * inner * std::cos(a1), iy = cy + r * inner * std::sin(a1);
        double nx = cx + r * std::cos(a2), ny = cy + r * std::sin(a2);
        // The valley point serves as both control points, so the edge bends towards it without
        // reaching it, which keeps the valleys round.
        cairo_curve_to(cr, ix, iy, ix, iy, nx, ny);
    }
    cairo_close_path(cr);
}

inline void circlePath(cairo_t* cr, double cx, double cy, double r) {
    // Without a new sub-path cairo_arc would draw a line from the previous point to the circle.
    // flowerPath and dots rely on this when they chain circles.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

inline void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0) {
    // The scaled transform is undone before anything is stroked, so outlines keep an even width;
    // the path itself survives the restore. Neither radius may be zero, since cairo rejects a
    // scale that cannot be inverted.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Diamond-cut gem (a rounded rhombus or a drop).
inline void gemPath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - ry);
    cairo_curve_to(cr, cx + rx * 0.3, cy - ry * 0.7, cx + rx, cy - ry * 0.2, cx + rx, cy);
    cairo_curve_to(cr, cx + rx, cy + ry * 0.2, cx + rx * 0.3, cy + ry * 0.7, cx, cy + ry);
    cairo_curve_to(cr, cx - rx * 0.3, cy + ry * 0.7, cx - rx, cy + ry * 0.2, cx - rx, cy);
    cairo_curve_to(cr, cx - rx, cy - ry * 0.2, cx - rx * 0.3, cy - ry * 0.7, cx, cy - ry);
    cairo_close_path(cr);
}

inline void dropPath(cairo_t* cr, double cx, double cy, double r, double len) {
    // Round bottom at (cx, cy), tip pointing up len above.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - len);
    cairo_curve_to(cr, cx + r * 0.4, cy - len * 0.6, cx + r, cy - r * 0.8, cx + r, cy);
    // Angles grow clockwise on the screen, so 0 to pi runs from the right side through the bottom
    // to the left.
    cairo_arc(cr, cx, cy, r, 0, M_PI);
    cairo_curve_to(cr, cx - r, cy - r * 0.8, cx - r * 0.4, cy - len * 0.6, cx, cy - len);
    cairo_close_path(cr);
}

// Petal centres sit at 0.55 r with radius 0.48 r, so r = 10 reaches 10.3 from the centre. The
// circles all run the same way, so overlaps stay filled under cairo's default winding rule.
inline void flowerPath(cairo_t* cr, double cx, double cy, double r, int petals = 5,
                       double rot = 0) {
    for (int i = 0; i < petals; ++i) {
        double a = rot + i * 2 * M_PI / petals - M_PI / 2;
        circlePath(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.48);
    }
}

// A flower with a centre, as finished art.
inline void flower(cairo_t* cr, double cx, double cy, double r, const Color& petal,
                   const Color& centre = style::kLemon, int petals = 5, double rot = 0,
                   double lw = 1.4) {
    shape(cr, [=](cairo_t* c) { flowerPath(c, cx, cy, r, petals, rot); }, {petal, lw, 0.6});
    // Drawn second, the disc hides the small gap where the petals do not quite meet in the middle.
    shape(cr, [=](cairo_t* c) { circlePath(c, cx, cy, r * 0.32); }, {centre, lw * 0.8, 0.5});
}

// Bow: two loops and a knot, optionally with tails.
inline void bow(cairo_t* cr, double cx, double cy, double s, const Color& c, double lw = 1.8,
                bool tails = true, double angle = 0) {
    // From here on the knot is the origin and s the unit, so the parts, their boxes and their
    // shading all turn with angle.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    std::vector<Path> parts;
    if (tails) {
        parts.push_back([s](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, -s * 0.15, s * 0.1);
            cairo_line_to(k, -s * 0.65, s * 1.05);
            cairo_line_to(k, -s * 0.38, s * 0.95);
            cairo_line_to(k, -s * 0.25, s * 1.15);
            cairo_line_to(k, s * 0.05, s * 0.15);
            cairo_close_path(k);
            cairo_new_sub_path(k);
            cairo_move_to(k, s * 0.15, s * 0.1);
            cairo_line_to(k, s * 0.65, s * 1.05);
            cairo_line_to(k, s * 0.38, s * 0.95);
            cairo_line_to(k, s * 0.25, s * 1.15);
            cairo_line_to(k, -s * 0.05, s * 0.15);
            cairo_close_path(k);
        });
    }
    parts.push_back([s](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 0, 0);
        cairo_curve_to(k, -s * 0.4, -s * 0.75, -s * 1.15, -s * 0.55, -s * 1.05, 0);
        cairo_curve_to(k, -s * 1.0, s * 0.5, -s * 0.4, s * 0.55, 0, 0);
        cairo_close_path(k);
        cairo_new_sub_path(k);
        cairo_move_to(k, 0, 0);
        cairo_curve_to(k, s * 0.4, -s * 0.75, s * 1.15, -s * 0.55, s * 1.05, 0);
        cairo_curve_to(k, s * 1.0, s * 0.5, s * 0.4, s * 0.55, 0, 0);
        cairo_close_path(k);
    });
    // Tails and loops go into one call, so they share a single silhouette. The knot is a separate
    // shape drawn later, which gives it its own outline on top.
    shape(cr, parts, {c, lw, 0.8});
    // Loop creases and knot.
    line(
        cr,
        [s](cairo_t* k) {
            cairo_move_to(k, -s * 0.25, -s * 0.05);
            cairo_curve_to(k, -s * 0.5, -s * 0.25, -s * 0.7, -s * 0.2, -s * 0.8, -s * 0.05);
            cairo_move_to(k, s * 0.25, -s * 0.05);
            cairo_curve_to(k, s * 0.5, -s * 0.25, s * 0.7, -s * 0.2, s * 0.8, -s * 0.05);
        },
        ink(c).withAlpha(0.55), lw * 0.6);
    shape(cr,
          [s](cairo_t* k) {
              style::roundedRect(k, -s * 0.22, -s * 0.25, s * 0.44, s * 0.5, s * 0.14);
          },
          {c.darker(0.92), lw, 0.6});
    cairo_restore(cr);
}

// A small white shine on a shape.
inline void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.7,
                  double angle = -0.5) {
    // The operator is inherited, so inside a decorate callback the shine is clipped to the shape.
    cairo_save(cr);
    ellipsePath(cr, cx, cy, rx, ry, angle);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Twinkle: a four-pointed sparkle.
inline void twinkle(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    cairo_save(cr);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Control points at 0.12 r pull each side almost to the centre, which leaves four thin rays.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    setc(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- fabric patterns (paint inside a decorate callback: operator ATOP) -----

inline void dots(cairo_t* cr, const Box& b, double step, double r, const Color& c,
                 double phase = 0) {
    setc(cr, c);
    int row = 0;
    // Rows 0.866 of a step apart, with every other row shifted by half a step, form an even
    // triangular grid: at step 10, neighbours are 10 apart in every direction. Starting a step
    // outside the box lets edge dots be cut off. step must be positive or the loop never ends.
    for (double y = b.y0 - step; y < b.y1 + step; y += step * 0.866, ++row) {
        double off = (row % 2) ? step / 2 : 0;
        for (double x = b.x0 - step + off + phase; x < b.x1 + step; x += step)
            circlePath(cr, x, y, r);
    }
    // One fill for the whole pattern, so translucent dots that overlap do not build up.
    cairo_fill(cr);
}

// step runs from the start of one stripe to the start of the next: step 12 with width 5 leaves
// gaps of 7. A positive phase leaves that much bare before the first stripe; step must be
// positive.
inline void stripes(cairo_t* cr, const Box& b, double step, double width, const Color& c,
                    bool vertical = false, double phase = 0) {
    setc(cr, c);
    if (vertical) {
        for (double x = b.x0 + phase; x < b.x1; x += step)
            cairo_rectangle(cr, x, b.y0, width, b.h());
    } else {
        for (double y = b.y0 + phase; y < b.y1; y += step)
            cairo_rectangle(cr, b.x0, y, b.w(), width);
    }
    cairo_fill(cr);
}

inline void plaid(cairo_t* cr, const Box& b, double step, const Color& a, const Color& bcol) {
    cairo_save(cr);
    setc(cr, a.withAlpha(0.45));
    for (double x = b.x0; x < b.x1; x += step) cairo_rectangle(cr, x, b.y0, step * 0.35, b.h());
    // The two directions are filled separately so that the crossings come out denser: two layers
    // of 0.45 cover about 70%. A single path would make them flat.
    cairo_fill(cr);
    setc(cr, a.withAlpha(0.45));
    for (double y = b.y0; y < b.y1; y += step) cairo_rectangle(cr, b.x0, y, b.w(), step * 0.35);
    cairo_fill(cr);
    setc(cr, bcol);
    cairo_set_line_width(cr, 1.2);
    // Bands cover the first 0.35 of each step, so 0.7 puts the thin line near the middle of the
    // gap: with step 20, bands span 0 to 7 and the line is at 14.
    for (double x = b.x0 + step * 0.7; x < b.x1; x += step) {
        cairo_move_to(cr, x, b.y0);
        cairo_line_to(cr, x, b.y1);
    }
    for (double y = b.y0 + step * 0.7; y < b.y1; y += step) {
        cairo_move_to(cr, b.x0, y);
        cairo_line_to(cr, b.x1, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Scattered motifs on a jittered grid, deterministic.
template <typename F>
inline void scatter(const Box& b, double step, F&& f, double jitter = 0.25) {
    int row = 0;
    for (double y = b.y0 + step * 0.4; y < b.y1 + step * 0.5; y += step * 0.9, ++row) {
        double off = (row % 2) ? step / 2 : 0;
        int col = 0;
        for (double x = b.x0 + off; x < b.x1 + step * 0.5; x += step, ++col) {
            // The fractional part of a large sine acts as a hash of row and column, so a cell gets
            // the same offset on each run. It is then mapped to plus or minus jitter * step: at
            // most 5 for step 20 and jitter 0.25.
            double jx = std::sin(row * 12.9898 + col * 78.233) * 43758.5453;
            jx = (jx - std::floor(jx) - 0.5) * 2 * jitter * step;
            double jy = std::sin(row * 39.346 + col * 11.135) * 24634.6345;
            jy = (jy - std::floor(jy) - 0.5) * 2 * jitter * step;
            // The third argument lets f vary the motif per cell. It repeats once a row has more
            // than 31 columns: row 0, column 31 and row 1, column 0 both give 31. Positions may
            // fall outside the box.
            f(x + jx, y + jy, row * 31 + col);
        }
    }
}

// A scalloped (lace or ruffle) edge hanging below the polyline hemPts.
inline void scallopPath(cairo_t* cr, const std::vector<std::pair<double, double>>& pts,
                        double depth) {
    // A single point has no segment to hang a scallop from, so nothing is added to the path.
    if (pts.size() < 2) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].first, pts[0].second - depth * 0.2);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        auto [x0, y0] = pts[i - 1];
        auto [x1, y1] = pts[i];
        double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        // Each segment becomes one scallop made of two curves that meet at its lowest point, 1.2
        // depth below the middle of the segment: 12 for a depth of 10.
        cairo_curve_to(cr, x0, y0 + depth * 0.9, mx - (x1 - x0) * 0.1, my + depth * 1.25, mx,
                       my + depth * 1.2);
        cairo_curve_to(cr, mx + (x1 - x0) * 0.1, my + depth * 1.25, x1, y1 + depth * 0.9, x1, y1);
    }
    // Returns along the hem 0.2 depth above it, so the edge overlaps the cloth. The decrement
    // inside the test lets the unsigned index reach 0: three points are visited as 2, 1, 0.
    for (std::size_t i = pts.size(); i-- > 0;)
        cairo_line_to(cr, pts[i].first, pts[i].second - depth * 0.2);
    cairo_close_path(cr);
}

// Points along a downward-bowed hem from (x0, y) to (x1, y), sagging `sag` in
// the middle, with n segments.
inline std::vector<std::pair<double, double>> hemPoints(double x0, double x1, double y, double sag,
                                                        int n) {
    // Yields n + 1 points, which scallopPath turns into n scallops. The sine is zero at both ends;
    // with sag 10 and n = 4 the drops are 0, 7.1, 10, 7.1, 0. n must be at least 1, as t divides
    // by it.
    std::vector<std::pair<double, double>> v;
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        double x = x0 + (x1 - x0) * t;
        v.push_back({x, y + sag * std::sin(t * M_PI)});
    }
    return v;
}

}  // namespace assetgen::dress
