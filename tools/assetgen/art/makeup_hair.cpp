// The ten hairstyles of the makeup stage ("faxing%d.png"), on the face canvas.
// Hair behind her (the long back, pigtails, a ponytail) is drawn into a group
// and the girl's silhouette is cut out of it, so it shows only around her;
// the crown with its fringe, locks over the shoulders and accessories are
// drawn over the face.

#include "makeup_hair.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "makeup_draw.h"
#include "makeup_face.h"
#include "makeup_ornaments.h"

namespace assetgen::makeup {

namespace hair {

// Vertical symmetry axis of the face. Shapes below are written as offsets from it, so a mirrored
// pair is A + d and A - d, and moving the axis moves the whole hairstyle.
constexpr double A = kAxisX;

// Fills the current path as hair: top-lit gradient and a darker outline.
inline void fill(cairo_t* cr, const Color& c, double y0, double y1, double line = 3.2) {
    // The outline reuses the path that was just filled, so the gradient step has to leave it in
    // place; the stroke then uses it up. That is why callers which also want strands or shine
    // build the shape again. y0 and y1 are canvas heights chosen by the caller, not the bounds of
    // the path.
    linearFill(cr, 0, y0, 0, y1, c.lighter(0.18), c.darker(0.82));
    strokeWith(cr, c.darker(0.55), line);
}

// Thin strand lines inside the shape last built by `shape`.
inline void strands(cairo_t* cr, const std::function<void(cairo_t*)>& shape,
                    const std::vector<std::vector<Pt>>& lines, const Color& c, double w = 2.4) {
    // The shape comes as a function because clipping needs a fresh copy of the outline after
    // fill() has consumed the first one. The clip can only be undone by the restore at the end, so
    // the save must come before it. Call this with no path pending, or the leftover would join the
    // clip.
    cairo_save(cr);
    shape(cr);
    cairo_clip(cr);
    for (const auto& l : lines) {
        polyPath(cr, l, false);
        // Half-transparent lines let the gradient underneath show through, so the strands stay
        // softer than the outline.
        strokeWith(cr, c.darker(0.62).withAlpha(0.45), w);
    }
    cairo_restore(cr);
}

// The glossy ring of light across the crown, clipped to `shape`: a band along
// an arc whose lower edge is cut in little zigzags.
inline void shine(cairo_t* cr, const std::function<void(cairo_t*)>& shape, const Color& c,
                  double cy = 330, double rx = 205, double ry = 150, double a0 = 208,
                  double a1 = 332) {
    // Angles are in degrees with y pointing down, so 208 to 332 runs over the top from left to
    // right and 270 is the highest point. With the defaults the upper edge peaks at 330 - 150 =
    // 180, and the lower edge there lies 18 further down, at 198.
    cairo_save(cr);
    shape(cr);
    cairo_clip(cr);
    const int n = 48;
    std::vector<Pt> upper, lower;
    for (int i = 0; i <= n; ++i) {
        double u = double(i) / n;
        double t = (a0 + (a1 - a0) * u) * M_PI / 180;
        double fade = std::sin(u * M_PI);  // thin at both ends
        double thick = 4 + 14 * fade;
        upper.push_back({A + rx * std::cos(t), cy + ry * std::sin(t)});
        // One sample in four (i = 2, 6, 10 ...) is pulled towards the centre, which makes a single
        // tooth between straight stretches. The tooth shrinks with `fade`, so the ends of the band
        // stay smooth; at i = 26 it is about 9.9 deep.
        double zig = (i % 4 == 2) ? 10 * fade : 0;
        lower.push_back(
            {A + (rx - thick - zig) * std::cos(t), cy + (ry - thick - zig) * std::sin(t)});
    }
    // The lower edge is walked backwards so that the joined list goes out along the top and
    // returns along the bottom. In the original order the polygon would cross itself.
    std::reverse(lower.begin(), lower.end());
    upper.insert(upper.end(), lower.begin(), lower.end());
    polyPath(cr, upper, true);
    setColor(cr, c.lighter(0.55), 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Fringe edge through alternating notches and lock tips (right to left),
// appended to the current path from its current point.
inline void fringe(cairo_t* cr, const std::vector<Pt>& knots) {
    // knots: start, then tip, notch, tip, notch, ... end.
    for (std::size_t i = 1; i < knots.size(); ++i) {
        // A curve to a tip leaves vertically and arrives horizontally, while a curve to a notch
        // leaves horizontally and arrives vertically. Lock ends therefore come out rounded and the
        // gaps between them sharp. knots[0] is never emitted, so the current point must already be
        // there.
        Pt p = knots[i - 1], q = knots[i];
        bool toTip = (i % 2) == 1;  // odd knots are tips
        if (toTip)
            cairo_curve_to(cr, p.x, lerp(p, q, 0.7).y, lerp(p, q, 0.55).x, q.y, q.x, q.y);
        else
            cairo_curve_to(cr, lerp(p, q, 0.45).x, p.y, q.x, lerp(p, q, 0.3).y, q.x, q.y);
    }
}

// The crown: from the left temple over the top to the right temple, then the
// fringe back from right to left.
inline void capPath(cairo_t* cr, double topY, double side, double templeY,
                    const std::vector<Pt>& fringeKnots) {
    // The control points beside the top share its height, so the two halves meet at (A, topY) with
    // a level tangent and no kink. The `side` + 22 controls at height 290 make the crown bulge a
    // little past the temples.
    cairo_move_to(cr, A - side, templeY);
    cairo_curve_to(cr, A - side - 22, 290, A - 200, topY, A, topY);
    cairo_curve_to(cr, A + 200, topY, A + side + 22, 290, A + side, templeY);
    // Joins the temple to the first knot, usually a step of a few units, such as 236 to 232. It
    // also puts the current point where fringe() expects it. The knot list must not be empty,
    // since front() is read here.
    cairo_line_to(cr, fringeKnots.front().x, fringeKnots.front().y);
    fringe(cr, fringeKnots);
    cairo_line_to(cr, A - side, templeY);
    cairo_close_path(cr);
}

// Strands from a parting point towards every lock tip of the fringe.
inline std::vector<std::vector<Pt>> partingStrands(Pt part, const std::vector<Pt>& knots) {
    std::vector<std::vector<Pt>> out;
    // Tips sit at odd indices and the last knot is the left temple, hence the step of two and the
    // stop before the end. A list of 2n + 1 knots gives n strands.
    for (std::size_t i = 1; i + 1 < knots.size(); i += 2) {
        Pt tip = knots[i];
        // The strand stops 16 above the tip so that it does not run into the outline. Its bend
        // grows with the sideways distance and changes sign across the parting: a tip 266 to the
        // right gets about 32, one straight below gets none.
        out.push_back(arc3(part, tip - Pt{0, 16}, (tip.x - part.x) * 0.12, 20));
    }
    return out;
}

// Draws `back` as hair behind the girl: cut out wherever she is.
inline void behind(cairo_t* cr, const std::function<void(cairo_t*)>& back) {
    // The group is a separate transparent surface. Without it the DEST_OUT step would also erase
    // whatever is already on the canvas under the girl's silhouette.
    cairo_push_group(cr);
    back(cr);
    // DEST_OUT removes existing pixels according to the alpha of the source, so the source must be
    // fully opaque and its colour does not matter. `back` has to undo its own clips first, or the
    // cut would be limited to them.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    fillSilhouette(cr);
    // Popping the group also restores the state saved by the push, so the paint that follows uses
    // the caller's operator again and not DEST_OUT.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// A long back mass hanging to `endY`, `half` wide at the ends, hemline wavy
// or curly by `wave`.
inline void backMassPath(cairo_t* cr, double topY, double half, double endY, double wave = 0,
                         int scallops = 0) {
    // The outline runs clockwise from the top centre: down the right side, along the hem from
    // right to left, and up the left side. Both hem variants must start and finish 40 above endY,
    // where the straight sides end.
    cairo_move_to(cr, A, topY);
    cairo_curve_to(cr, A + 190, topY, A + half - 6, 220, A + half, 420);
    cairo_line_to(cr, A + half + 10, endY - 40);
    // `wave` counts only when there are scallops; with none, the hem is the plain two-part curve
    // below.
    if (scallops > 0) {
        double x0 = A + half + 10, x1 = A - half - 10;
        for (int i = 0; i < scallops; ++i) {
            // The hem is split into equal steps between the two bottom corners. With half 282 and
            // 6 scallops it is 584 wide, about 97 per scallop. For endY 930 and wave 40 the ends
            // lie at 890 and the controls at 970, so the lowest point is 890 + 0.75 * 80 = 950.
            double xa = x0 + (x1 - x0) * i / scallops, xb = x0 + (x1 - x0) * (i + 1) / scallops;
            double mid = (xa + xb) / 2;
            cairo_curve_to(cr, xa, endY + wave, mid, endY + wave, xb, endY - 40);
        }
    } else {
        cairo_curve_to(cr, A + half, endY, A + half * 0.4, endY + 10, A, endY);
        cairo_curve_to(cr, A - half * 0.4, endY + 10, A - half, endY, A - half - 10, endY - 40);
    }
    cairo_line_to(cr, A - half, 420);
    cairo_curve_to(cr, A - half + 6, 220, A - 190, topY, A, topY);
    cairo_close_path(cr);
}

// Width of a hanging lock: narrow where it comes from behind the ear, full in
// the middle, tapering to a point.
inline double lockWidth(double t, double w0) {
    // This is the full width, which callers halve. For w0 = 58 it starts near 33, peaks around 60
    // at t = 0.36 and ends at 1. The min() holds the sine at zero from t = 0.71 on, where it would
    // otherwise turn negative; the final + 1 keeps the tip from collapsing to nothing.
    return w0 * (0.55 + 0.5 * std::sin(M_PI * std::min(1.0, t * 1.4))) * (1 - std::pow(t, 3.5)) + 1;
}

// A lock whose spine ends curling outwards.
inline void frontLock(cairo_t* cr, const Color& c, int side, Pt top, Pt end, double w0, double bend,
                      int waves = 0, double amp = 0) {
    std::vector<Pt> spine;
    for (int i = 0; i <= 40; ++i) {
        double t = i / 40.0;
        Pt p = lerp(top, end, t);
        // The bend vanishes at both ends, while the t^4 term acts mostly near the tip and throws
        // it 26 outwards. A right-hand lock aimed at A + 284 really ends at A + 310. The wave term
        // is not multiplied by `side`, so a left and a right lock sway the same way instead of
        // mirroring.
        p.x += side * (bend * std::sin(t * M_PI) + 26 * std::pow(t, 4)) +
               (waves ? amp * std::sin(t * waves * M_PI) : 0);
        spine.push_back(p);
    }
    auto w = [=](double t) { return lockWidth(t, w0) * 0.5; };
    ribbonPath(cr, spine, w, w);
    fill(cr, c, top.y, end.y);
    // Captures by reference, which is fine because strands() calls it before the spine and width
    // go out of scope.
    auto shape = [&](cairo_t* g) { ribbonPath(g, spine, w, w); };
    std::vector<std::vector<Pt>> lines;
    for (double off : {-0.45, 0.0, 0.45}) {
        std::vector<Pt> l;
        // Leaves out the first three and last four samples, so strands stop short of the root and
        // the pointed tip. Writing i + 4 < size() avoids an unsigned subtraction.
        for (std::size_t i = 3; i + 4 < spine.size(); ++i) {
            double t = double(i) / (spine.size() - 1);
            // Offsets are fractions of the half width at that point, so the lines close up as the
            // lock narrows and remain inside it.
            l.push_back(spine[i] + normalAt(spine, i) * (off * lockWidth(t, w0) * 0.5));
        }
        lines.push_back(l);
    }
    strands(cr, shape, lines, c);
}

// A braid along a polyline: overlapping leaves leaning alternately.
inline void braid(cairo_t* cr, const std::vector<Pt>& line, double width, const Color& c,
                  int count) {
    // One more point than leaf pairs, because pair i spans pts[i] to pts[i + 1].
    auto pts = resample(line, count + 1);
    for (int i = 0; i < count; ++i) {
        Pt a = pts[i], b = pts[i + 1];
        Pt m = lerp(a, b, 0.5);
        Pt d = unit(b - a);
        double ang = std::atan2(d.y, d.x);
        double lean = (i % 2 ? 0.5 : -0.5);
        // Thins the braid steadily along the line, so its direction matters: with 9 pairs the last
        // one is drawn at about 0.78 of the starting size.
        double k = 1.0 - 0.25 * double(i) / count;
        for (int half : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, m.x + std::cos(ang + M_PI / 2) * half * width * 0.22 * k,
                            m.y + std::sin(ang + M_PI / 2) * half * width * 0.22 * k);
            // The two leaves of a pair sit on opposite sides of the line and turn opposite ways.
            // `lean` flips from one pair to the next, which gives the woven look.
            cairo_rotate(cr, ang + half * lean);
            style::ellipse(cr, 0, 0, len(b - a) * 0.75, width * 0.36 * k);
            // Cairo keeps the path in place through a restore, so the leaf stays rotated while its
            // gradient runs in upright canvas coordinates. Light therefore falls from above at any
            // angle of the braid.
            cairo_restore(cr);
            linearFill(cr, 0, m.y - width, 0, m.y + width, c.lighter(0.25), c.darker(0.85));
            strokeWith(cr, c.darker(0.55), 2.4);
        }
    }
}

// ---- the ten styles -------------------------------------------------------------

// Knots of a soft fringe from the right temple to the left one; `tips` gives
// each lock tip's (x offset from the axis, y), notches lie between them.
inline std::vector<Pt> fringeKnots(Pt right, Pt left, std::vector<Pt> tips, double notchUp) {
    // The fringe runs from the right temple to the left one.
    std::sort(tips.begin(), tips.end(), [](Pt a, Pt b) { return a.x > b.x; });
    // Builds the order that fringe() and partingStrands() rely on: temple at 0, tips at odd
    // indices, notches at even ones, temple at the end. That takes at least one tip; with none,
    // `left` would land on index 1 and be treated as a tip.
    std::vector<Pt> k{right};
    for (std::size_t i = 0; i < tips.size(); ++i) {
        k.push_back({A + tips[i].x, tips[i].y});
        // A notch lies midway between two neighbours and `notchUp` above the higher of them. Tips
        // (196, 336) and (140, 318) with 42 give a notch at A + 168, 318 - 42 = 276. The last tip
        // gets none, as the temple follows it.
        if (i + 1 < tips.size())
            k.push_back({A + (tips[i].x + tips[i + 1].x) / 2,
                         std::min(tips[i].y, tips[i + 1].y) - notchUp});
    }
    k.push_back(left);
    return k;
}

// Paints a complete crown in layers: gradient and outline, then strands from `part` to the lock
// tips, then the shine on top. `templeY` and `side` should agree with the end knots, or the
// joining lines at the temples become long and visible.
inline void crown(cairo_t* cr, const Color& c, double topY, const std::vector<Pt>& knots, Pt part,
                  double templeY = 440, double side = 236) {
    auto shape = [=](cairo_t* g) { capPath(g, topY, side, templeY, knots); };
    shape(cr);
    fill(cr, c, topY, 330);
    strands(cr, shape, partingStrands(part, knots), c);
    // The vertical radius is chosen so that the shine peaks 48 below the top of the crown: topY
    // 118 gives 330 - 118 - 48 = 164, and 330 - 164 = 166.
    shine(cr, shape, c, 330, 200, 330 - topY - 48);
}

// Hair colour shading for back masses, with vertical strands.
inline void backFill(cairo_t* cr, const std::function<void(cairo_t*)>& shape, const Color& c,
                     double top, double bottom, double half) {
    shape(cr);
    // Darkened at both ends, unlike fill(), which lightens the top, so the mass behind her reads
    // as shadow against the crown.
    linearFill(cr, 0, top, 0, bottom, c.darker(0.92), c.darker(0.72));
    strokeWith(cr, c.darker(0.5), 3.2);
    std::vector<std::vector<Pt>> lines;
    for (int i = -5; i <= 5; ++i) {
        double x = A + i * half / 5.5;
        // The factors scale the distance from the axis, so the eleven strands fan out downwards.
        // With half 272 the outermost is 247 from the axis before scaling, and goes from about 223
        // at the top to 257 at the bottom.
        lines.push_back(
            arc3({x * 0.9 + A * 0.1, top + 120}, {x * 1.04 - A * 0.04, bottom - 20}, i * 3.0, 16));
    }
    strands(cr, shape, lines, c.darker(0.85), 2.6);
}

inline void style1(cairo_t* cr) {  // long straight, side-swept fringe
    const Color c = kHairStyles[0].hair;
    // The back goes first and inside behind(); everything after it is painted straight over her.
    // The numbers in the path are repeated in backFill() for the gradient and strands, so change
    // both together.
    behind(cr, [&](cairo_t* g) {
        auto shape = [](cairo_t* h) { backMassPath(h, 112, 272, 940); };
        backFill(g, shape, c, 112, 940, 272);
    });
    // The locks are painted before the crown, so where the two meet the crown's outline lies on
    // top.
    for (int side : {-1, 1})
        frontLock(cr, c, side, {A + side * 268, 440}, {A + side * 284, 900}, 58, 12);
    auto knots = fringeKnots({A + 232, 440}, {A - 232, 440},
                             {{196, 336},
                              {140, 318},
                              {78, 312},
                              {16, 306},
                              {-50, 300},
                              {-112, 292},
                              {-168, 300},
                              {-210, 330}},
                             42);
    // The parting is 70 left of the axis, so the strands to the right are longer and bend more,
    // which gives the sweep to one side.
    crown(cr, c, 118, knots, {A - 70, 150});
}

inline void style2(cairo_t* cr) {  // twin pigtails with bows
    const Color c = kHairStyles[1].hair, bowC = kHairStyles[1].accent;
    behind(cr, [&](cairo_t* g) {
        auto shape = [](cairo_t* h) { backMassPath(h, 118, 250, 600); };
        backFill(g, shape, c, 118, 600, 250);
    });
    for (int side : {-1, 1}) {
        std::vector<Pt> spine;
        for (int i = 0; i <= 40; ++i) {
            double t = i / 40.0;
            // The tail starts 236 from the axis, swings out and ends about 326 away, with a ripple
            // that grows from zero at the root. Multiplying the whole offset by `side` makes the
            // two tails exact mirror images.
            spine.push_back({A + side * (236 + 120 * std::sin(t * 1.5) - 30 * t * t +
                                         12 * std::sin(t * 3 * M_PI) * t),
                             240 + 520 * t});
        }
        auto w = [](double t) {
            // Already a half width: about 47 at the root, about 68 near t = 0.23 and 2 at the tip.
            // The min() stops the sine at zero from t = 0.57, after which the remaining base width
            // just tapers.
            return 0.5 * (54 + 80 * std::sin(M_PI * std::min(1.0, t * 1.5 + 0.15))) *
                       (1 - std::pow(t, 3)) +
                   2;
        };
        // Drawn outside behind(), so the tails are not cut by her silhouette and may lie over the
        // shoulders.
        ribbonPath(cr, spine, w, w);
        fill(cr, c, 240, 760);
        auto shape = [&](cairo_t* g) { ribbonPath(g, spine, w, w); };
        std::vector<std::vector<Pt>> lines;
        for (double off : {-0.6, -0.2, 0.2, 0.6}) {
            std::vector<Pt> l;
            for (std::size_t i = 2; i + 3 < spine.size(); ++i) {
                double t = double(i) / (spine.size() - 1);
                l.push_back(spine[i] + normalAt(spine, i) * (off * w(t)));
            }
            lines.push_back(l);
        }
        strands(cr, shape, lines, c);
    }
    auto knots = fringeKnots({A + 232, 440}, {A - 232, 440},
                             {{200, 332},
                              {150, 312},
                              {92, 306},
                              {30, 300},
                              {-30, 300},
                              {-92, 306},
                              {-150, 312},
                              {-200, 332}},
                             40);
    crown(cr, c, 120, knots, {A, 140});
    // The bows come last to cover the tail roots, which start at the same x and only 4 lower. The
    // angle is mirrored through `side`.
    for (int side : {-1, 1}) bow(cr, A + side * 236, 236, 0.95, bowC, side * 0.35);
}

inline void style3(cairo_t* cr) {  // chin-length bob, straight fringe
    const Color c = kHairStyles[2].hair, clip = kHairStyles[2].accent;
    // The bob needs its own outline, because backMassPath() widens towards the hem, while this one
    // pulls in from 284 at the sides to 224 near the bottom.
    behind(cr, [&](cairo_t* g) {
        auto shape = [](cairo_t* h) {
            cairo_move_to(h, A, 112);
            cairo_curve_to(h, A + 200, 112, A + 282, 220, A + 284, 420);
            cairo_curve_to(h, A + 286, 560, A + 282, 640, A + 224, 668);
            cairo_curve_to(h, A + 180, 690, A + 100, 690, A, 690);
            cairo_curve_to(h, A - 100, 690, A - 180, 690, A - 224, 668);
            cairo_curve_to(h, A - 282, 640, A - 286, 560, A - 284, 420);
            cairo_curve_to(h, A - 282, 220, A - 200, 112, A, 112);
            cairo_close_path(h);
        };
        backFill(g, shape, c.lighter(0.15), 112, 690, 280);
    });
    std::vector<Pt> tips;
    // Thirteen tips 32 apart, alternating between 306 and 310, read as a nearly straight edge. The
    // notches all fall at 306 - 14 = 292.
    for (int i = 0; i <= 12; ++i) tips.push_back({-192 + i * 32.0, 306 + (i % 2) * 4.0});
    auto knots = fringeKnots({A + 232, 440}, {A - 232, 440}, tips, 14);
    // Lowers the outermost tip on either side, at index 1 and at the second to last. This is done
    // after the notches were computed, so they keep their height.
    knots[1].y = 326;
    knots[knots.size() - 2].y = 326;
    crown(cr, c.lighter(0.15), 116, knots, {A, 150});
    // A little clip holding the side.
    cairo_save(cr);
    // The clip is built around the origin so that it turns about its own centre. The transform is
    // dropped before filling, so the gradient from 250 to 275 is in canvas heights around 262.
    cairo_translate(cr, A + 168, 262);
    cairo_rotate(cr, -0.6);
    style::roundedRect(cr, -34, -9, 68, 18, 9);
    cairo_restore(cr);
    fill(cr, clip, 250, 275, 2.6);
    style::gloss(cr, A + 160, 258, 14, 4, 0.6);
}

// A springy ringlet: a lock swinging from side to side, with a curl mark at
// every turn.
inline void ringlet(cairo_t* cr, const Color& c, Pt top, double length, double w0, int turns,
                    double amp) {
    std::vector<Pt> spine;
    for (int i = 0; i <= 60; ++i) {
        double t = i / 60.0;
        // Each half wave of the sine is one turn, and the swing grows from 0.6 to the full `amp`
        // on the way down.
        spine.push_back(
            {top.x + amp * std::sin(t * turns * M_PI) * (0.6 + 0.4 * t), top.y + length * t});
    }
    auto w = [=](double t) {
        // The width pulses twice as fast as the sway: narrowest where the lock swings furthest
        // out, widest where it crosses its centre line. With w0 = 60 and 5 turns the half width
        // falls from 31 at the root to about 15 at the first turn.
        return (w0 * (1 - 0.5 * t) * (0.75 + 0.25 * std::cos(t * turns * 2 * M_PI))) * 0.5 + 1;
    };
    ribbonPath(cr, spine, w, w);
    fill(cr, c, top.y, top.y + length);
    for (int k = 1; k <= turns; ++k) {
        // The middle of turn k, where the swing is greatest. Five turns give t = 0.1, 0.3 ... 0.9
        // and samples 6, 18 ... 54. As t stays below 1, the index stays inside the 61 spine
        // points.
        double t = (k - 0.5) / turns;
        std::size_t i = std::size_t(t * 60);
        Pt p = spine[i];
        double r = w(t) * 0.9;
        double dir = (k % 2) ? 1 : -1;
        // Odd turns swing right and get an arc bulging right; even ones get the arc on the left.
        cairo_arc(cr, p.x - dir * r * 0.2, p.y, r * 0.75, dir > 0 ? -M_PI * 0.4 : M_PI * 0.6,
                  dir > 0 ? M_PI * 0.5 : M_PI * 1.5);
        strokeWith(cr, c.darker(0.62).withAlpha(0.5), 2.4);
    }
}

inline void style4(cairo_t* cr) {  // long curly
    const Color c = kHairStyles[3].hair;
    behind(cr, [&](cairo_t* g) {
        auto shape = [](cairo_t* h) {
            cairo_move_to(h, A, 104);
            cairo_curve_to(h, A + 200, 104, A + 300, 210, A + 300, 400);
            // Nine bumps of 55 lead from 400 down to 895, where the hem scallops begin. The three
            // loops depend on each other's end points, so a change to a count or step has to be
            // carried through.
            for (int i = 0; i < 9; ++i) {  // bumpy sides
                double y0 = 400 + i * 55, y1 = y0 + 55;
                cairo_curve_to(h, A + 326, y0 + 8, A + 326, y1 - 8, A + 304 + (i % 2) * 6, y1);
            }
            for (int i = 0; i < 7; ++i) {
                double x0 = A + 304 - i * 87, x1 = x0 - 87;
                cairo_curve_to(h, x0 - 10, 935, x1 + 10, 935, x1, 895);
            }
            // Counts down so that the left side is traced upwards, continuing the same turn around
            // the shape, and finishes at height 400, where the closing curve starts.
            for (int i = 8; i >= 0; --i) {
                double y1 = 400 + i * 55, y0 = y1 + 55;
                cairo_curve_to(h, A - 326, y0 - 8, A - 326, y1 + 8, A - 300, y1);
            }
            cairo_curve_to(h, A - 300, 210, A - 200, 104, A, 104);
            cairo_close_path(h);
        };
        backFill(g, shape, c, 104, 930, 300);
    });
    for (int side : {-1, 1}) {
        // The second ringlet starts lower and further out and is painted over the first, which
        // staggers the ends at 740 and 850.
        ringlet(cr, c, {A + side * 262, 440}, 300, 60, 5, 16);
        ringlet(cr, c, {A + side * 300, 520}, 330, 52, 5, 14);
    }
    std::vector<Pt> tips;
    for (int i = 0; i <= 8; ++i)
        tips.push_back({-200 + i * 50.0, (i == 0 || i == 8) ? 324.0 : 300.0});
    auto knots = fringeKnots({A + 236, 440}, {A - 236, 440}, tips, 30);
    // Repeats the layers of crown() by hand, because swirls take the place of the parting strands
    // between fill and shine.
    auto shape = [=](cairo_t* g) { capPath(g, 106, 240, 440, knots); };
    shape(cr);
    fill(cr, c, 106, 330);
    // Curl swirls on the crown instead of straight strands.
    cairo_save(cr);
    shape(cr);
    cairo_clip(cr);
    for (int i = 0; i < 8; ++i) {
        double x = A - 175 + i * 50, y = 220 + (i % 2) * 40;
        // An open arc of about 234 degrees. The centres alternate between heights 220 and 260 so
        // the swirls do not line up in a row.
        cairo_arc(cr, x, y, 20, M_PI * 0.2, M_PI * 1.5);
        strokeWith(cr, c.darker(0.62).withAlpha(0.45), 2.6);
    }
    cairo_restore(cr);
    shine(cr, shape, c, 330, 200, 176);
}

inline void style5(cairo_t* cr) {  // high side ponytail with a scrunchie
    const Color c = kHairStyles[4].hair, tie = kHairStyles[4].accent;
    behind(cr, [&](cairo_t* g) {
        auto shape = [](cairo_t* h) { backMassPath(h, 120, 244, 560); };
        backFill(g, shape, c, 120, 560, 244);
    });
    // Crown pulled back to the tie: a short soft fringe only.
    auto knots = fringeKnots(
        {A + 232, 430}, {A - 232, 430},
        {{205, 320}, {150, 272}, {60, 250}, {-40, 250}, {-130, 262}, {-190, 290}, {-215, 330}}, 26);
    // The parting sits close to the tie, so the strands look gathered towards it. The temple
    // height 430 matches the end knots above.
    crown(cr, c, 122, knots, {A + 180, 170}, 430);
    // The tail: from the tie high on the right, out and down over the shoulder.
    Bez b1{{A + 186, 166}, {A + 300, 110}, {A + 356, 240}, {A + 330, 420}};
    // The second curve starts where the first ends, and the control points around the joint lie
    // almost on one line through it, so the tail bends without a visible corner.
    Bez b2{{A + 330, 420}, {A + 310, 560}, {A + 340, 680}, {A + 300, 800}};
    auto spine = resample(sample({b1, b2}, 30), 60);
    auto w = [](double t) {
        // Half width, fullest near t = 0.2 at roughly 77, tapering to 2 at the tip. The min()
        // holds the sine at zero beyond t = 0.46.
        return 0.5 * (56 + 96 * std::sin(M_PI * std::min(1.0, t * 1.9 + 0.12))) *
                   (1 - std::pow(t, 2.6)) +
               2;
    };
    ribbonPath(cr, spine, w, w);
    fill(cr, c, 110, 800);
    auto tail = [&](cairo_t* h) { ribbonPath(h, spine, w, w); };
    std::vector<std::vector<Pt>> lines;
    for (double off : {-0.6, -0.2, 0.2, 0.6}) {
        std::vector<Pt> l;
        for (std::size_t i = 3; i + 4 < spine.size(); ++i) {
            double t = double(i) / (spine.size() - 1);
            l.push_back(spine[i] + normalAt(spine, i) * (off * w(t)));
        }
        lines.push_back(l);
    }
    strands(cr, tail, lines, c);
    // Scrunchie at the base of the tail.
    cairo_save(cr);
    // Painted after the tail to hide its root. The colours are applied before the restore here, so
    // the gradient from -30 to 30 is measured from the scrunchie's centre and tilts with it.
    cairo_translate(cr, A + 188, 168);
    cairo_rotate(cr, -0.9);
    for (int i = 0; i < 10; ++i) {
        double a = 2 * M_PI * i / 10;
        style::ellipse(cr, std::cos(a) * 30, std::sin(a) * 16, 16, 14);
        linearFill(cr, 0, -30, 0, 30, tie.lighter(0.3), tie.darker(0.85));
        strokeWith(cr, tie.darker(0.6), 2.2);
    }
    cairo_restore(cr);
}

inline void style6(cairo_t* cr) {  // two space buns
    const Color c = kHairStyles[5].hair, pin = kHairStyles[5].accent;
    behind(cr, [&](cairo_t* g) {
        auto shape = [](cairo_t* h) { backMassPath(h, 118, 250, 610); };
        backFill(g, shape, c, 118, 610, 250);
    });
    // The buns lie over the back hair but under the crown, which hides their lower part: they
    // reach from 78 to 214 and the crown begins at 126.
    for (int side : {-1, 1}) {
        double bx = A + side * 150, by = 146, r = 68;
        cairo_arc(cr, bx, by, r, 0, 2 * M_PI);
        linearFill(cr, 0, by - r, 0, by + r, c.lighter(0.25), c.darker(0.8));
        strokeWith(cr, c.darker(0.55), 3.2);
        for (int k = 0; k < 3; ++k) {
            // Three open arcs with radii of about 24, 37 and 51, each started 72 degrees further
            // round, suggest a coil.
            cairo_arc(cr, bx, by, r * (0.35 + 0.2 * k), M_PI * (0.2 + k * 0.4),
                      M_PI * (1.3 + k * 0.4));
            strokeWith(cr, c.darker(0.62).withAlpha(0.45), 2.6);
        }
        style::gloss(cr, bx - side * 18, by - 34, 22, 9, 0.45);
    }
    auto knots = fringeKnots({A + 232, 440}, {A - 232, 440},
                             {{204, 334},
                              {156, 308},
                              {100, 300},
                              {40, 296},
                              {-20, 296},
                              {-80, 300},
                              {-140, 306},
                              {-196, 328}},
                             36);
    crown(cr, c, 126, knots, {A + 10, 136});
    for (int side : {-1, 1}) {
        // Both stars sit near the rim of a bun, one below it on the outside and one above it on
        // the inside, and need the crown finished first.
        star(cr, A + side * 198, 198, 20, pin, side * 0.3);
        star(cr, A + side * 110, 92, 12, pin, -side * 0.2);
    }
}

inline void style7(cairo_t* cr) {  // side braid over the shoulder, flower clip
    const Color c = kHairStyles[6].hair;
    behind(cr, [&](cairo_t* g) {
        auto shape = [](cairo_t* h) { backMassPath(h, 114, 262, 700); };
        backFill(g, shape, c, 114, 700, 262);
    });
    // The braid starts behind the (picture's) left ear and lies over the shoulder.
    auto line = arc3({A - 262, 470}, {A - 214, 850}, 40, 30);
    // Nine pairs, drawn from the ear downwards, so the taper built into braid() points towards the
    // tie.
    braid(cr, line, 74, c, 9);
    // Hair tie and tuft at the end.
    style::ellipse(cr, A - 216, 842, 20, 10);
    setColor(cr, rgb(0xFF8FB8));
    cairo_fill_preserve(cr);
    strokeWith(cr, rgb(0xC2506E), 2.4);
    auto knots = fringeKnots({A + 232, 440}, {A - 232, 440},
                             {{210, 330},
                              {170, 300},
                              {120, 292},
                              {64, 296},
                              {6, 300},
                              {-52, 306},
                              {-110, 312},
                              {-162, 318},
                              {-206, 336}},
                             40);
    // The parting is on the side away from the braid, so the longest strands sweep towards it.
    crown(cr, c, 116, knots, {A + 80, 146});
    flower(cr, A + 168, 214, 30, kHairStyles[6].accent, rgb(0xFFD23C), 5, 0.3);
    flower(cr, A + 206, 256, 18, rgb(0xFFB0D0), rgb(0xFFD23C), 5, 0.8);
}

inline void style8(cairo_t* cr) {  // long waves with a headband
    const Color c = kHairStyles[7].hair, band = kHairStyles[7].accent;
    behind(cr, [&](cairo_t* g) {
        auto shape = [](cairo_t* h) { backMassPath(h, 112, 282, 930, 40, 6); };
        backFill(g, shape, c, 112, 930, 282);
    });
    for (int side : {-1, 1})
        frontLock(cr, c, side, {A + side * 270, 440}, {A + side * 292, 900}, 62, 8, 5, 14);
    auto knots = fringeKnots(
        {A + 234, 440}, {A - 234, 440},
        {{206, 334}, {150, 310}, {80, 300}, {10, 296}, {-60, 300}, {-130, 306}, {-196, 330}}, 34);
    crown(cr, c, 114, knots, {A - 20, 130});
    // Headband across the crown.
    std::vector<Pt> arc;
    for (int i = 0; i <= 40; ++i) {
        // From 1.08 to 1.92 of pi the arc goes left to right over the crown, with its highest
        // point at 318 - 150 = 168 for i = 20.
        double t = M_PI * (1.08 + 0.84 * i / 40.0);
        arc.push_back({A + 236 * std::cos(t), 318 + 150 * std::sin(t)});
    }
    ribbonPath(
        cr, arc, [](double) { return 11.0; }, [](double) { return 11.0; });
    fill(cr, band, 160, 300, 2.8);
    // Dots at samples 4, 12, 20, 28 and 36, symmetric about the middle one. The bow is placed on
    // sample 28 afterwards and covers that dot.
    for (int i = 4; i <= 36; i += 8) {
        style::ellipse(cr, arc[i].x, arc[i].y, 4, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
    }
    bow(cr, arc[28].x, arc[28].y - 2, 0.6, rgb(0xFF8FB8), 0.4);
}

inline void style9(cairo_t* cr) {  // short pixie with a star clip
    const Color c = kHairStyles[8].hair;
    behind(cr, [&](cairo_t* g) {
        auto shape = [](cairo_t* h) {
            cairo_move_to(h, A, 116);
            cairo_curve_to(h, A + 190, 116, A + 270, 220, A + 262, 420);
            cairo_curve_to(h, A + 258, 500, A + 200, 560, A, 560);
            cairo_curve_to(h, A - 200, 560, A - 258, 500, A - 262, 420);
            cairo_curve_to(h, A - 270, 220, A - 190, 116, A, 116);
            cairo_close_path(h);
        };
        backFill(g, shape, c, 116, 560, 260);
    });
    auto knots = fringeKnots({A + 234, 452}, {A - 234, 452},
                             {{222, 400},
                              {196, 318},
                              {140, 296},
                              {84, 292},
                              {30, 300},
                              {-30, 306},
                              {-92, 314},
                              {-150, 318},
                              {-204, 330},
                              {-226, 410}},
                             46);
    // Written out instead of calling crown(), so that the tufts can go between the strands and the
    // shine. Side 246 and height 452 give a wider, lower cap than the default.
    auto shape = [=](cairo_t* g) { capPath(g, 104, 246, 452, knots); };
    shape(cr);
    fill(cr, c, 104, 330);
    strands(cr, shape, partingStrands({A + 120, 130}, knots), c);
    // Tufts sticking up on the crown.
    for (int i = 0; i < 3; ++i) {
        // The tuft roots at 112 lie just inside the crown, whose top is at 104, so no gap opens
        // between them. The tips lean further from tuft to tuft: 22, 26 and 30 to the right.
        double x = A - 40 + i * 40;
        cairo_move_to(cr, x - 16, 112);
        cairo_curve_to(cr, x - 10, 90, x + 6, 78, x + 22 + i * 4, 70);
        cairo_curve_to(cr, x + 10, 90, x + 12, 100, x + 14, 112);
        cairo_close_path(cr);
        fill(cr, c, 70, 112, 2.6);
    }
    shine(cr, shape, c, 330, 200, 176);
    star(cr, A - 176, 262, 26, kHairStyles[8].accent, -0.2);
}

inline void style10(cairo_t* cr) {  // long princess hair, half-up with a braid crown
    const Color c = kHairStyles[9].hair, fl = kHairStyles[9].accent;
    behind(cr, [&](cairo_t* g) {
        auto shape = [](cairo_t* h) { backMassPath(h, 108, 280, 950, 30, 5); };
        backFill(g, shape, c, 108, 950, 280);
    });
    for (int side : {-1, 1})
        frontLock(cr, c, side, {A + side * 268, 440}, {A + side * 282, 905}, 56, 16, 2, 8);
    auto knots = fringeKnots({A + 234, 440}, {A - 234, 440},
                             {{204, 336},
                              {150, 312},
                              {84, 304},
                              {20, 300},
                              {-20, 300},
                              {-84, 304},
                              {-150, 312},
                              {-204, 336}},
                             40);
    crown(cr, c, 112, knots, {A, 150});
    std::vector<Pt> arc;
    for (int i = 0; i <= 40; ++i) {
        // Runs from left to right over the top, peaking at 330 - 158 = 172. braid() therefore
        // starts at the left end and thins slightly towards the right.
        double t = M_PI * (1.06 + 0.88 * i / 40.0);
        arc.push_back({A + 240 * std::cos(t), 330 + 158 * std::sin(t)});
    }
    braid(cr, arc, 50, c.lighter(0.1), 12);
    flower(cr, arc[20].x, arc[20].y, 26, fl, rgb(0xFFE98A), 5, 0.2);
    // Samples 9 and 31 are 11 steps either side of the middle flower at 20, so the small flowers
    // sit at the same height.
    flower(cr, arc[9].x, arc[9].y, 18, style::kWhite, rgb(0xFFE98A), 5, 0.5);
    flower(cr, arc[31].x, arc[31].y, 18, style::kWhite, rgb(0xFFE98A), 5, 0.9);
}

}  // namespace hair

// Picks the style from a table by number. The index is not checked and must be 1 to 10. The order
// of the table has to match kHairStyles, since style n reads its colours from entry n - 1.
void drawHair(cairo_t* cr, int index) {
    using Fn = void (*)(cairo_t*);
    static const Fn styles[10] = {hair::style1, hair::style2, hair::style3, hair::style4,
                                  hair::style5, hair::style6, hair::style7, hair::style8,
                                  hair::style9, hair::style10};
    styles[index - 1](cr);
}

}  // namespace assetgen::makeup
