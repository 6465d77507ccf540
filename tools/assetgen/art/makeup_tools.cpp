// The makeup dressing table, its fifty tools, the sponge, the room behind the
// girl and the choice-list cells of the makeup stage. Tools that paint keep
// their working end where the game puts the brush tip: the left end of the
// horizontal ones (pen, shadow brush, blush brushes; the game tilts them 45°
// clockwise) and the top of the upright ones (lash brushes, lipsticks; tilted
// 45° the other way).

#include "makeup_tools.h"

#include <cairo.h>

#include <cmath>
#include <string>

#include "../registry.h"
#include "makeup_draw.h"
#include "makeup_face.h"
#include "makeup_jewels.h"
#include "makeup_ornaments.h"

namespace assetgen::makeup {

namespace tools {

// Fills the current path with a gradient running down from y0 to y1, then outlines it. The caller
// builds the path first and passes its top and bottom as y0 and y1, since the shading is not
// worked out from the path itself.
inline void shape(cairo_t* cr, const Color& c, double y0, double y1, double line = 2.6) {
    linearFill(cr, 0, y0, 0, y1, c.lighter(0.3), c.darker(0.86));
    strokeWith(cr, c.darker(0.6), line);
}

// The bright stop at 35% between two dark ends is what reads as a rounded metal surface: from y0 =
// 0 to y1 = 10 the glint falls at 3.5. Beyond y0 and y1 the end colours carry on, so a path may be
// a little larger than the range.
inline void metal(cairo_t* cr, const Color& c, double y0, double y1, double line = 2.0) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    Color hi = c.lighter(0.6), lo = c.darker(0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, lo.r, lo.g, lo.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.35, hi.r, hi.g, hi.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, c.darker(0.85).r, c.darker(0.85).g, c.darker(0.85).b,
                                      1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source pattern, so this only gives up the local
    // one.
    cairo_pattern_destroy(p);
    strokeWith(cr, c.darker(0.55), line);
}

// Same as `metal` but shaded across x (for upright tools).
inline void metalX(cairo_t* cr, const Color& c, double x0, double x1, double line = 2.0) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    Color hi = c.lighter(0.6), lo = c.darker(0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, lo.r, lo.g, lo.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.35, hi.r, hi.g, hi.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, c.darker(0.85).r, c.darker(0.85).g, c.darker(0.85).b,
                                      1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeWith(cr, c.darker(0.55), line);
}

// Sideways counterpart of shape for upright parts, with the light band at 30% of the way from x0
// to x1 and the shade on the right edge.
inline void shapeX(cairo_t* cr, const Color& c, double x0, double x1, double line = 2.6) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    Color a = c.lighter(0.15), b = c.lighter(0.45), d = c.darker(0.82);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.3, b.r, b.g, b.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, d.r, d.g, d.b, 1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeWith(cr, c.darker(0.6), line);
}

const Color kGold = rgb(0xF7C443);
const Color kSilver = rgb(0xCBD3E0);

// ---- page 1: comb and lens box --------------------------------------------------

void drawComb(cairo_t* cr, int w, int h) {
    const Color c = rgb(0xFF8FB8);
    // Teeth hang from the spine.
    for (int i = 0; i < 22; ++i) {
        // Teeth are 4.6 wide at a pitch of 7.6, leaving gaps of 3. The last one ends at 18 + 21 *
        // 7.6 + 4.6 = 182.2 whatever w is, so a different canvas width needs a new pitch or count.
        double x = 18 + i * 7.6;
        // Odd teeth stop 4 units short of the even ones, at h - 10 instead of h - 6.
        style::roundedRect(cr, x, 26, 4.6, h - 32.0 - (i % 2) * 4, 2.3);
        shape(cr, c, 26, h, 1.4);
    }
    // The spine is drawn after the teeth and reaches down to y = 34, hiding their tops, which
    // start at 26.
    style::roundedRect(cr, 6, 6, w - 12, 28, 14);
    shape(cr, c, 6, 34, 2.8);
    style::gloss(cr, w * 0.35, 13, w * 0.22, 3.5, 0.6);
    heartPath(cr, w - 30, 20, 8);
    shape(cr, rgb(0xFFE98A), 12, 28, 1.6);
}

// Builds the cup from the outside in, with the radii as fractions of r. For r = 40 that gives a
// white well of 28, a lens of 20.8, iris spokes from 8.8 to 18.4 and a pupil of 7.2, so the spokes
// touch neither the pupil nor the lens rim.
inline void lensCup(cairo_t* cr, double cx, double cy, double r, const Color& cap,
                    const Color& iris) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    shape(cr, cap, cy - r, cy + r, 2.8);
    cairo_arc(cr, cx, cy, r * 0.7, 0, 2 * M_PI);
    setColor(cr, style::kWhite, 0.9);
    cairo_fill(cr);
    // A lens inside, with its iris pattern.
    cairo_arc(cr, cx, cy, r * 0.52, 0, 2 * M_PI);
    radialFill(cr, cx, cy, r * 0.1, r * 0.52, iris.lighter(0.4), iris.darker(0.7));
    strokeWith(cr, iris.darker(0.5), 1.6);
    // The twelve spokes, 30 degrees apart, gather in one path and are stroked together after the
    // loop.
    for (int k = 0; k < 12; ++k) {
        double a = k * M_PI / 6;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.22, cy + std::sin(a) * r * 0.22);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.46, cy + std::sin(a) * r * 0.46);
    }
    strokeWith(cr, iris.lighter(0.5).withAlpha(0.7), 1.2);
    cairo_arc(cr, cx, cy, r * 0.18, 0, 2 * M_PI);
    setColor(cr, rgb(0x2A1E24));
    cairo_fill(cr);
    style::gloss(cr, cx - r * 0.2, cy - r * 0.22, r * 0.12, r * 0.09, 0.9);
}

void drawLensBox(cairo_t* cr, int w, int h) {
    // The bridge between the two cups.
    style::roundedRect(cr, w * 0.3, h * 0.38, w * 0.4, h * 0.28, 8);
    shape(cr, rgb(0xC9A7F2), h * 0.38, h * 0.66);
    // The cup radius is fixed while the centres follow w, so the cups stay apart only while 0.46w
    // exceeds 80, that is from a width of about 174. The subscripts count from zero: these are the
    // colours drawEyeCell shows for index 3 and 7.
    lensCup(cr, w * 0.27, h * 0.52, 40, rgb(0x7CC2FF), kEyeColors[2]);
    lensCup(cr, w * 0.73, h * 0.52, 40, rgb(0xFF8FB8), kEyeColors[6]);
}

// ---- page 2: pen, shadow palette, shadow brush ----------------------------------

void drawPen(cairo_t* cr, int w, int h) {
    // Everything is placed around this centre line, and the nib's point stays at x = 4 for any w.
    // The barrel stretches with w; the nib, the cone and the three bands keep fixed places.
    const double cy = h / 2.0;
    const Color body = rgb(0x9A6BD6);
    // Fine felt nib at the far left.
    cairo_move_to(cr, 4, cy);
    cairo_curve_to(cr, 10, cy - 4, 18, cy - 6, 26, cy - 7);
    cairo_line_to(cr, 26, cy + 7);
    cairo_curve_to(cr, 18, cy + 6, 10, cy + 4, 4, cy);
    cairo_close_path(cr);
    shape(cr, rgb(0x3A2A3A), cy - 7, cy + 7, 1.6);
    // Cone.
    cairo_move_to(cr, 24, cy - 8);
    cairo_line_to(cr, 54, cy - 15);
    cairo_line_to(cr, 54, cy + 15);
    cairo_line_to(cr, 24, cy + 8);
    cairo_close_path(cr);
    metal(cr, kSilver, cy - 15, cy + 15);
    // Barrel.
    style::roundedRect(cr, 52, cy - 17, w - 60.0, 34, 14);
    shape(cr, body, cy - 17, cy + 17, 2.8);
    for (int i = 0; i < 3; ++i) {
        style::roundedRect(cr, 92 + i * 40, cy - 17, 10, 34, 3);
        setColor(cr, rgb(0xFFB0D8), 0.9);
        cairo_fill(cr);
    }
    style::roundedRect(cr, w - 40.0, cy - 17, 6, 34, 2);
    metal(cr, kGold, cy - 17, cy + 17, 1.4);
    style::gloss(cr, w * 0.55, cy - 9, w * 0.3, 3, 0.55);
    hair::star(cr, w - 22.0, cy, 9, rgb(0xFFE98A));
}

// One pan of eye shadow, used by both the palette and the list cells so that a colour looks alike
// in the two. The metal rim adds 3 to r, so a pan takes up 2 * (r + 3) units across.
inline void pan(cairo_t* cr, double cx, double cy, double r, const Color& c, bool shimmer) {
    cairo_arc(cr, cx, cy, r + 3, 0, 2 * M_PI);
    metal(cr, kSilver, cy - r, cy + r, 1.4);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // The gradient's centre is moved up and left of the pan's, which puts the light on that side.
    radialFill(cr, cx - r * 0.3, cy - r * 0.3, r * 0.1, r * 1.2, c.lighter(0.3), c.darker(0.85));
    // The disc is still the current path after the fill; dropping it keeps it out of the shimmer
    // fills.
    cairo_new_path(cr);
    if (shimmer)
        for (int k = 0; k < 6; ++k) {
            // Steps of 1.1 radians end at 5.5, short of a full turn, so the six specks don't
            // overlap and their spacing isn't quite even.
            double a = k * 1.1;
            style::ellipse(cr, cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.45, 1.4, 1.4);
            setColor(cr, style::kWhite, 0.9);
            cairo_fill(cr);
        }
    style::gloss(cr, cx - r * 0.3, cy - r * 0.35, r * 0.35, r * 0.18, 0.5);
}

void drawPalette(cairo_t* cr, int w, int h) {
    // Open lid standing behind, with its mirror.
    style::roundedRect(cr, 12, 4, w - 24, 40, 14);
    shape(cr, rgb(0xFF8FB8), 4, 44);
    style::roundedRect(cr, 22, 10, w - 44, 26, 9);
    linearFill(cr, 22, 10, w - 22, 36, rgb(0xE8F4FF), rgb(0xB8D8F2));
    // Without this the mirror's outline would be stroked in white along with the two glints.
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 12);
    cairo_line_to(cr, 46, 34);
    cairo_move_to(cr, 74, 12);
    cairo_line_to(cr, 66, 26);
    strokeWith(cr, style::kWhite.withAlpha(0.8), 3);
    // Base with ten pans.
    style::roundedRect(cr, 4, 38, w - 8, h - 42, 18);
    shape(cr, rgb(0xFFB0D0), 38, h);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 5; ++col) {
            // Numbers the pans row by row from zero: row 1, column 2 is entry 7, the one
            // drawShadowCell draws for index 8. Both shadow tables need at least ten entries.
            int i = row * 5 + col;
            // A pan with its rim is 34 wide, so the pitches of 36.5 and 36 leave gaps of 2.5 and
            // 2. The last column ends at 32 + 4 * 36.5 + 17 = 195, independent of w.
            pan(cr, 32 + col * 36.5, 60 + row * 36, 14, kShadowColors[i], kShadowShimmer[i]);
        }
}

// Shadow brush: a long handle with a small rounded head at the left; the
// chosen colour shows on the bristle tip.
void drawShadowBrush(cairo_t* cr, int w, int h, const Color* tip) {
    const double cy = h / 2.0;
    // Handle.
    cairo_move_to(cr, 70, cy - 7);
    cairo_curve_to(cr, 120, cy - 9, w - 20, cy - 11, w - 8.0, cy - 8);
    cairo_curve_to(cr, w - 2.0, cy - 4, w - 2.0, cy + 4, w - 8.0, cy + 8);
    cairo_curve_to(cr, w - 20, cy + 11, 120, cy + 9, 70, cy + 7);
    cairo_close_path(cr);
    shape(cr, rgb(0xC9A7F2), cy - 11, cy + 11);
    style::gloss(cr, 150, cy - 4, 50, 2.5, 0.55);
    hair::star(cr, w - 26.0, cy, 7, rgb(0xFFE98A));
    // Ferrule.
    style::roundedRect(cr, 40, cy - 9, 34, 18, 4);
    metal(cr, kSilver, cy - 9, cy + 9);
    // Bristles, soft and rounded at the tip.
    cairo_move_to(cr, 42, cy - 9);
    cairo_curve_to(cr, 26, cy - 13, 6, cy - 10, 4, cy);
    cairo_curve_to(cr, 6, cy + 10, 26, cy + 13, 42, cy + 9);
    cairo_close_path(cr);
    Color base = rgb(0xFFF1E0);
    if (tip) {
        cairo_pattern_t* p = cairo_pattern_create_linear(4, 0, 42, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, tip->r, tip->g, tip->b, 1);
        // The chosen colour stays solid for 55% of the bristles, up to about x = 25, then fades to
        // cream at the ferrule.
        cairo_pattern_add_color_stop_rgba(p, 0.55, tip->r, tip->g, tip->b, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, base.r, base.g, base.b, 1);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        strokeWith(cr, tip->darker(0.6), 2.0);
    } else {
        shape(cr, base, cy - 12, cy + 12, 2.0);
    }
    // Three hairlines that spread slightly towards the tip: the outer ones go from 5 to 6 units
    // off the centre line.
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, 40, cy + k * 5);
        cairo_line_to(cr, 16, cy + k * 6);
        strokeWith(cr, rgb(0xC8A890).withAlpha(0.5), 1.0);
    }
}

// ---- page 3: mascara tubes and lash brushes -------------------------------------

void drawTube(cairo_t* cr, int w, int h, int style) {
    const Color c = kMascaraTubeColors[style - 1], ink = kMascaraColors[style - 1];
    const double cx = w / 2.0;
    // Cap (the brush handle) on top.
    style::roundedRect(cr, cx - 15, 4, 30, 52, 10);
    metalX(cr, style == 1 ? kSilver : kGold, cx - 15, cx + 15);
    // Tube.
    style::roundedRect(cr, cx - 22, 52, 44, h - 56.0, 16);
    shapeX(cr, c, cx - 22, cx + 22, 2.8);
    // Label with the style's lashes.
    style::roundedRect(cr, cx - 16, 84, 32, 50, 8);
    setColor(cr, style::kWhite, 0.92);
    cairo_fill(cr);
    for (int k = 0; k < 5; ++k) {
        // Fans the five lashes around straight up, which is -90 degrees as y grows downwards, in
        // steps of about 21 degrees.
        double a = -M_PI / 2 + (k - 2) * 0.36;
        // Style 4 lashes grow from left to right, 8, 10.5, 13, 15.5 and 18 long; the others share
        // one length.
        double L = style == 4 ? 8 + k * 2.5 : style == 3 ? 13 : 11;
        // The roots are spread 4 apart, but the tips are measured from (cx, 114) and not from the
        // root. For k = 0 and L = 11 the lash runs from cx - 8 to about cx - 7.2, so it stands
        // almost upright. Changing the root spacing therefore also changes the slant.
        cairo_move_to(cr, cx + (k - 2) * 4, 114);
        if (style == 2)
            cairo_curve_to(cr, cx + (k - 2) * 5, 106, cx + std::cos(a) * L + 3,
                           114 + std::sin(a) * L, cx + std::cos(a) * L + 5, 116 + std::sin(a) * L);
        else
            cairo_line_to(cr, cx + std::cos(a) * L, 114 + std::sin(a) * L);
        strokeWith(cr, ink, 2.0);
        if (style == 3) {
            cairo_arc(cr, cx + std::cos(a) * L, 114 + std::sin(a) * L, 1.8, 0, 2 * M_PI);
            setColor(cr, ink);
            cairo_fill(cr);
        }
    }
    // From 9 to 171 degrees with y pointing down, this is the lower part of a circle: a closed
    // eyelid sagging to y = 127 beneath the lashes.
    cairo_arc(cr, cx, 118, 9, M_PI * 0.05, M_PI * 0.95);
    strokeWith(cr, ink, 2.2);
    if (style == 5) hair::star(cr, cx, 96, 5, rgb(0xFFE55C));
    // The comma operators keep the path, colour and fill together under the one if.
    if (style == 4) heartPath(cr, cx + 9, 94, 3.5), setColor(cr, ink), cairo_fill(cr);
    style::gloss(cr, cx - 10, 80, 4, 20, 0.55);
}

// Lash brush n of mascara style k: handle in the tube's colour at the bottom,
// brush head at the top in the mascara colour, shaped by the brush number.
void drawWand(cairo_t* cr, int w, int h, int style, int brush) {
    const Color c = kMascaraTubeColors[style - 1], ink = kMascaraColors[style - 1];
    const double cx = w / 2.0;
    // Handle (the tube cap) at the bottom.
    style::roundedRect(cr, cx - 13, h - 56.0, 26, 52, 10);
    metalX(cr, style == 1 ? kSilver : kGold, cx - 13, cx + 13);
    style::roundedRect(cr, cx - 13, h - 30.0, 26, 10, 3);
    setColor(cr, c);
    cairo_fill(cr);
    // Rod.
    style::roundedRect(cr, cx - 2.5, 50, 5, h - 104.0, 2.5);
    metalX(cr, kSilver, cx - 2.5, cx + 2.5, 1.2);
    // Head.
    auto bristles = [&](double top, double bottom, const std::function<double(double)>& halfW,
                        double bend) {
        for (double y = top; y <= bottom; y += 3) {
            double t = (y - top) / (bottom - top);
            double hw = halfW(t);
            double x = cx + bend * std::sin(t * M_PI);
            cairo_move_to(cr, x - hw, y);
            cairo_line_to(cr, x + hw, y);
        }
        strokeWith(cr, ink, 2.2);
        cairo_move_to(cr, cx, top + 2);
        for (double y = top; y <= bottom; y += 2) {
            double t = (y - top) / (bottom - top);
            cairo_line_to(cr, cx + bend * std::sin(t * M_PI), y);
        }
        strokeWith(cr, kSilver.darker(0.7), 1.6);
    };
    switch (brush) {
        case 1:  // slim straight spiral
            bristles(
                6, 54, [](double) { return 7.0; }, 0);
            break;
        case 2:  // curved
            bristles(
                6, 56, [](double t) { return 6 + 3 * std::sin(t * M_PI); }, 6);
            break;
        case 3:  // cone to a fine tip
            bristles(
                4, 56, [](double t) { return 2.5 + 9 * t; }, 0);
            break;
        default:  // big and full
            bristles(
                4, 58, [](double t) { return 9 + 5 * std::sin(t * M_PI); }, 0);
            break;
    }
    // The same star as on the tube of style 5, so that brush and tube can be matched.
    if (style == 5) hair::star(cr, cx + 12, 12, 5, rgb(0xFFE55C));
    style::gloss(cr, cx - 6, h - 44.0, 3, 12, 0.6);
}

// ---- pages 4 and 5: blush brushes and compacts ----------------------------------

void drawBlushBrush(cairo_t* cr, int w, int h, int index) {
    const Color c = kBlushColors[index - 1];
    const double cy = h / 2.0;
    // Handle, fat and rounded, to the right.
    cairo_move_to(cr, 66, cy - 6);
    cairo_curve_to(cr, 90, cy - 9, w - 14, cy - 12, w - 6.0, cy - 7);
    cairo_curve_to(cr, w - 1.0, cy - 3, w - 1.0, cy + 3, w - 6.0, cy + 7);
    cairo_curve_to(cr, w - 14, cy + 12, 90, cy + 9, 66, cy + 6);
    cairo_close_path(cr);
    shape(cr, rgb(0xFFE9B0).darker(0.95), cy - 12, cy + 12);
    style::roundedRect(cr, w - 30.0, cy - 10, 8, 20, 3);
    setColor(cr, c);
    cairo_fill(cr);
    style::gloss(cr, 96, cy - 4, 20, 2.5, 0.55);
    // Ferrule.
    cairo_move_to(cr, 46, cy - 11);
    cairo_line_to(cr, 68, cy - 7);
    cairo_line_to(cr, 68, cy + 7);
    cairo_line_to(cr, 46, cy + 11);
    cairo_close_path(cr);
    metal(cr, kGold, cy - 11, cy + 11);
    // A fluffy dome of bristles, dipped in the colour.
    cairo_move_to(cr, 48, cy - 11);
    cairo_curve_to(cr, 30, cy - 22, 2, cy - 18, 2, cy);
    cairo_curve_to(cr, 2, cy + 18, 30, cy + 22, 48, cy + 11);
    cairo_close_path(cr);
    Color base = rgb(0xFFF1E0);
    // The gradient spans the bristles exactly: full colour at x = 2, a lighter tint at about x =
    // 23 and clean cream where they enter the ferrule at 48.
    cairo_pattern_t* p = cairo_pattern_create_linear(2, 0, 48, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.lighter(0.25).r, c.lighter(0.25).g,
                                      c.lighter(0.25).b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, base.r, base.g, base.b, 1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeWith(cr, c.darker(0.65), 2.0);
    // Five faint hairs follow the dome by spreading as they near the tip: the outermost pair goes
    // from 8 to 13 units off the centre line.
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, 44, cy + k * 4);
        cairo_curve_to(cr, 30, cy + k * 6, 16, cy + k * 7, 10, cy + k * 6.5);
        strokeWith(cr, c.darker(0.8).withAlpha(0.35), 1.0);
    }
    style::gloss(cr, 18, cy - 8, 8, 3, 0.5);
}

void drawCompact(cairo_t* cr, int w, int h, int index) {
    const Color c = kBlushColors[index - 1];
    const Color shell = rgb(0xFFD6E6);
    // Lid standing open behind, a mirror in it.
    style::ellipse(cr, w / 2.0, 22, w / 2.0 - 10, 19);
    shape(cr, shell.darker(0.95), 3, 41);
    style::ellipse(cr, w / 2.0, 22, w / 2.0 - 20, 12);
    linearFill(cr, 0, 10, 0, 34, rgb(0xEAF6FF), rgb(0xB8D8F2));
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2.0 - 20, 14);
    cairo_line_to(cr, w / 2.0 - 28, 26);
    strokeWith(cr, style::kWhite.withAlpha(0.85), 3);
    // Base with the powder.
    style::ellipse(cr, w / 2.0, h - 26.0, w / 2.0 - 4, 22);
    shape(cr, shell, h - 48.0, h - 4.0, 2.8);
    style::ellipse(cr, w / 2.0, h - 28.0, w / 2.0 - 16, 14);
    // The gradient reaches out to half of w, farther than the powder itself, so the darkest tone
    // isn't quite reached at most of the rim.
    radialFill(cr, w / 2.0 - 10, h - 34.0, 2, w / 2.0, c.lighter(0.3), c.darker(0.88));
    strokeWith(cr, kGold.darker(0.8), 2.0);
    heartPath(cr, w / 2.0, h - 28.0, 7);
    setColor(cr, c.lighter(0.45), 0.9);
    cairo_fill(cr);
}

// ---- pages 6 and 7: lipsticks --------------------------------------------------

void drawLipstick(cairo_t* cr, int w, int h, int index) {
    const Color c = kLipColors[index - 1];
    const double cx = w / 2.0;
    const Color caseC = rgb(0xFFF0F5);
    // Bullet, cut at a slant; its top is the tip that paints.
    cairo_move_to(cr, cx - 13, 58);
    cairo_line_to(cr, cx - 13, 20);
    // The slant leaves the highest point right of centre, around (cx + 6, 3), and not on the axis.
    cairo_curve_to(cr, cx - 13, 10, cx - 4, 4, cx + 6, 3);
    cairo_curve_to(cr, cx + 12, 3, cx + 13, 8, cx + 13, 14);
    cairo_line_to(cr, cx + 13, 58);
    cairo_close_path(cr);
    shapeX(cr, c, cx - 13, cx + 13, 2.4);
    style::gloss(cr, cx - 6, 30, 2.5, 12, 0.6);
    // Inner sleeve.
    style::roundedRect(cr, cx - 17, 54, 34, 24, 3);
    metalX(cr, kGold, cx - 17, cx + 17);
    // Case.
    style::roundedRect(cr, cx - 22, 76, 44, h - 80.0, 9);
    shapeX(cr, caseC.darker(0.97), cx - 22, cx + 22, 2.8);
    style::roundedRect(cr, cx - 22, 92, 44, 14, 2);
    setColor(cr, c);
    cairo_fill_preserve(cr);
    strokeWith(cr, c.darker(0.6), 1.6);
    style::roundedRect(cr, cx - 22, h - 16.0, 44, 8, 2);
    metalX(cr, kGold, cx - 22, cx + 22, 1.4);
    // Placed at a fixed y, as is the colour band at 92 to 106, so the case must be tall enough to
    // keep the heart clear of the gold trim at h - 16.
    heartPath(cr, cx, 124, 7);
    setColor(cr, c.lighter(0.3));
    cairo_fill(cr);
    style::gloss(cr, cx - 12, 110, 3, 18, 0.5);
}

// ---- page 8: jewellery boxes ---------------------------------------------------

inline void velvetBox(cairo_t* cr, int w, int h, const Color& c, double lidH) {
    // Lid tilted open behind.
    cairo_move_to(cr, 14, lidH + 6);
    cairo_line_to(cr, 26, 6);
    cairo_line_to(cr, w - 26.0, 6);
    cairo_line_to(cr, w - 14.0, lidH + 6);
    cairo_close_path(cr);
    shape(cr, c.darker(0.92), 6, lidH + 6, 2.8);
    cairo_move_to(cr, 26, lidH + 2);
    cairo_line_to(cr, 34, 14);
    cairo_line_to(cr, w - 34.0, 14);
    cairo_line_to(cr, w - 26.0, lidH + 2);
    cairo_close_path(cr);
    setColor(cr, rgb(0xFFF0F6));
    cairo_fill(cr);
    // Body.
    style::roundedRect(cr, 6, lidH, w - 12, h - lidH - 6, 14);
    shape(cr, c, lidH, h, 3);
    style::roundedRect(cr, 16, lidH + 6, w - 32, 34, 10);
    setColor(cr, rgb(0x8E3A6E));
    cairo_fill(cr);
    style::roundedRect(cr, 6, h - 34.0, w - 12, 6, 3);
    metal(cr, kGold, h - 34.0, h - 28.0, 1.2);
    heartPath(cr, w / 2.0, h - 16.0, 8);
    metal(cr, kGold, h - 24.0, h - 8.0, 1.4);
}

void drawNecklaceBox(cairo_t* cr, int w, int h) {
    // The jewels below use fixed heights chosen for this lid height of 46, which puts the cushion
    // at 52 to 86. Changing one means moving the other.
    velvetBox(cr, w, h, rgb(0xFF8FB8), 46);
    // A pearl strand on the cushion.
    for (int i = 0; i <= 12; ++i) {
        double t = i / 12.0;
        // Thirteen pearls hang along a half sine: the ends sit at y = 58 and the middle one at 74.
        double x = 34 + t * (w - 68), y = 58 + 16 * std::sin(t * M_PI);
        jewel::shinyBall(cr, x, y, 6, rgb(0xFFF6EC));
    }
    // Drawn after the strand so the pendant overlaps the middle pearl.
    jewel::heartGem(cr, w / 2.0, 84, 10, rgb(0xFF5C8A), kGold);
    hair::star(cr, 30, 24, 7, rgb(0xFFE98A));
}

void drawEarringBox(cairo_t* cr, int w, int h) {
    // With a lid height of 40 the cushion spans 46 to 80, and the stud, wire and gem are placed to
    // hang inside that range.
    velvetBox(cr, w, h, rgb(0xB68CF0), 40);
    for (int side : {-1, 1}) {
        double x = w / 2.0 + side * 40;
        jewel::shinyBall(cr, x, 56, 4, kGold);
        cairo_move_to(cr, x, 58);
        cairo_line_to(cr, x, 64);
        strokeWith(cr, kGold.darker(0.7), 2);
        jewel::dropGem(cr, x, 74, 8, side < 0 ? rgb(0x5EB8FF) : rgb(0xFF8FB8));
    }
    hair::star(cr, w - 30.0, 22, 7, rgb(0xFFE98A));
}

// ---- table, sponge, background --------------------------------------------------

void drawTable(cairo_t* cr, int w, int h) {
    // Top surface.
    style::roundedRect(cr, -20, 6, w + 40, h + 20, 26);
    linearFill(cr, 0, 6, 0, h, rgb(0xFFF4F8), rgb(0xFFD6E6));
    strokeWith(cr, rgb(0xD87AA0), 3.5);
    // Soft painted wood grain.
    for (int i = 0; i < 6; ++i) {
        double y = 30 + i * 20;
        cairo_move_to(cr, 0, y);
        for (int x = 0; x <= w; x += 48)
            cairo_curve_to(cr, x + 12, y - 3, x + 36, y + 3, x + 48, y);
        strokeWith(cr, rgb(0xF2B8CE).withAlpha(0.35), 2.0);
    }
    // Edge trim with a lace scallop and little hearts along the front.
    cairo_rectangle(cr, 0, h - 26.0, w, 26);
    linearFill(cr, 0, h - 26.0, 0, h, rgb(0xFFA8C8), rgb(0xF27FA8));
    // Clears the trim's rectangle so that only its top edge gets the gold line.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h - 26.0);
    cairo_line_to(cr, w, h - 26.0);
    strokeWith(cr, kGold.darker(0.85), 3);
    for (int x = 0; x < w; x += 24) {
        // Zero to pi is the lower half of the circle, as y points down. A radius of 12 at a pitch
        // of 24 makes neighbours just touch, and because the arc is left open, the stroke follows
        // the curve without a line across the top.
        cairo_arc(cr, x + 12, h - 26.0, 12, 0, M_PI);
        setColor(cr, style::kWhite, 0.95);
        cairo_fill_preserve(cr);
        strokeWith(cr, rgb(0xF2B8CE), 1.2);
    }
    // Starting at 48 with a step of 96 puts the hearts below the points where two scallops meet.
    for (int x = 48; x < w; x += 96) {
        heartPath(cr, x, h - 7.0, 5.5);
        setColor(cr, style::kWhite, 0.85);
        cairo_fill(cr);
    }
    // A highlight along the top edge.
    cairo_move_to(cr, 24, 12);
    cairo_line_to(cr, w - 24.0, 12);
    strokeWith(cr, style::kWhite.withAlpha(0.8), 3);
}

void drawSponge(cairo_t* cr, int w, int h) {
    const Color c = rgb(0xFFC2D6);
    // A rounded wedge with a soft pore texture.
    cairo_move_to(cr, 10, h - 8.0);
    cairo_curve_to(cr, 4, h - 40.0, 30, 8, 66, 8);
    cairo_curve_to(cr, 100, 8, w - 4.0, 30, w - 8.0, h - 14.0);
    cairo_curve_to(cr, w - 10.0, h - 4.0, 20, h - 2.0, 10, h - 8.0);
    cairo_close_path(cr);
    shape(cr, c, 8, h, 3);
    // The generator is given the same name on each call, so nothing here varies the pores. Adding
    // or reordering a draw would shift the ones after it.
    Rng rng("haimian.png");
    for (int i = 0; i < 38; ++i) {
        double x = rng.uniform(22, w - 22), y = rng.uniform(24, h - 16);
        style::ellipse(cr, x, y, rng.uniform(1.5, 3.2), rng.uniform(1.2, 2.6));
        setColor(cr, c.darker(0.85), 0.45);
        cairo_fill(cr);
    }
    style::gloss(cr, 50, 22, 22, 6, 0.6);
}

// Paints from back to front, and the order matters: the wainscot comes last and hides whatever
// reaches below h - 260, including the bottom of the mirror, whose frame ends at y = 770, when h
// is under 1030.
void drawBackground(cairo_t* cr, int w, int h) {
    // Striped wall.
    cairo_rectangle(cr, 0, 0, w, h);
    linearFill(cr, 0, 0, 0, h, rgb(0xFDE6F0), rgb(0xF4D2EC));
    cairo_new_path(cr);
    for (int x = 0; x < w; x += 64) {
        cairo_rectangle(cr, x, 0, 30, h);
        setColor(cr, style::kWhite, 0.35);
        cairo_fill(cr);
    }
    Rng rng("background_makeover.png");
    for (int i = 0; i < 26; ++i) {
        // The upper limit of 80 keeps the sparkles' centres below the valance, whose scallops end
        // at 72.
        double x = rng.uniform(10, w - 10), y = rng.uniform(80, h - 180);
        twinklePath(cr, x, y, rng.uniform(5, 10));
        setColor(cr, style::kWhite, 0.7);
        cairo_fill(cr);
    }
    // The big round mirror with light bulbs behind the girl.
    const double mx = kAxisX + 8, my = 430, mr = 318;
    // The shadow is drawn into the context handed to the callback, not into cr, so that only this
    // disc is blurred.
    blurred(cr, w, h, 10, [&](cairo_t* g) {
        cairo_arc(g, mx, my + 10, mr + 24, 0, 2 * M_PI);
        setColor(g, rgb(0xB07AA8), 0.35);
        cairo_fill(g);
    });
    // The frame is 22 wide, from 318 to 340. The glass is drawn over its inner part next.
    cairo_arc(cr, mx, my, mr + 22, 0, 2 * M_PI);
    metal(cr, kGold, my - mr, my + mr, 3);
    cairo_arc(cr, mx, my, mr, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_linear(mx - mr, my - mr, mx + mr, my + mr);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.93, 0.97, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.78, 0.84, 0.97, 1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeWith(cr, kGold.darker(0.7), 3);
    // The glare bands run well past the glass, so they are clipped to it; the restore lifts the
    // clip before the bulbs are drawn on the frame.
    cairo_save(cr);
    cairo_arc(cr, mx, my, mr, 0, 2 * M_PI);
    cairo_clip(cr);
    for (int k = 0; k < 3; ++k) {
        // From left to right the bands get wider and fainter: 40, 50 and 60 units at 0.45, 0.35
        // and 0.25 opacity.
        double x0 = mx - 240 + k * 70;
        cairo_move_to(cr, x0, my - mr);
        cairo_line_to(cr, x0 + 40 + k * 10, my - mr);
        cairo_line_to(cr, x0 - 220, my + mr);
        cairo_line_to(cr, x0 - 260 - k * 10, my + mr);
        cairo_close_path(cr);
        setColor(cr, style::kWhite, 0.45 - k * 0.1);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    for (int i = 0; i < 16; ++i) {
        double a = -M_PI / 2 + 2 * M_PI * i / 16;
        // A distance of mr + 11 is the middle of the frame, and a bulb of radius 11 fills its
        // width exactly. The first of the sixteen sits at the top, with 22.5 degrees between them.
        double bx = mx + std::cos(a) * (mr + 11), by = my + std::sin(a) * (mr + 11);
        style::softDisc(cr, bx, by, 26, rgb(0xFFF6C0, 0.7));
        cairo_arc(cr, bx, by, 11, 0, 2 * M_PI);
        radialFill(cr, bx - 3, by - 3, 1, 12, rgb(0xFFFFFF), rgb(0xFFE98A));
        strokeWith(cr, kGold.darker(0.7), 1.6);
    }
    // A scalloped valance along the top.
    cairo_rectangle(cr, 0, 0, w, 40);
    linearFill(cr, 0, 0, 0, 40, rgb(0xFF9EC4), rgb(0xF27FA8));
    cairo_new_path(cr);
    for (int x = 0; x < w; x += 64) {
        cairo_arc(cr, x + 32, 40, 32, 0, M_PI);
        linearFill(cr, 0, 40, 0, 72, rgb(0xF27FA8), rgb(0xE0608E));
        strokeWith(cr, rgb(0xC2506E), 2.0);
        heartPath(cr, x + 32, 54, 6);
        setColor(cr, style::kWhite, 0.85);
        cairo_fill(cr);
    }
    // Drawn after the scallops to cover the seam between them and the band above.
    cairo_move_to(cr, 0, 40);
    cairo_line_to(cr, w, 40);
    strokeWith(cr, kGold.darker(0.85), 3);
    // Wainscot behind the table.
    cairo_rectangle(cr, 0, h - 260.0, w, 260);
    linearFill(cr, 0, h - 260.0, 0, h, rgb(0xE8C8F0), rgb(0xD0A8E0));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h - 260.0);
    cairo_line_to(cr, w, h - 260.0);
    strokeWith(cr, style::kWhite.withAlpha(0.9), 6);
}

// ---- list cells -------------------------------------------------------------------

inline void cellCard(cairo_t* cr, int w, int h) {
    style::roundedRect(cr, 3, 4, w - 6, h - 8, 16);
    linearFill(cr, 0, 4, 0, h - 4, rgb(0xFFFDF8), rgb(0xFFEAF2));
    strokeWith(cr, rgb(0xF2A0C0), 3);
}

// Index counts from 1. The lens has a fixed radius of 31 with its white rim and is centred in the
// cell, so only the card follows the cell's size.
void drawEyeCell(cairo_t* cr, int w, int h, int index) {
    cellCard(cr, w, h);
    const Color c = kEyeColors[index - 1];
    const double cx = w / 2.0, cy = h / 2.0, r = 27;
    // A coloured lens: iris pattern, pupil and sparkle as the eye will show it.
    cairo_arc(cr, cx, cy, r + 4, 0, 2 * M_PI);
    setColor(cr, style::kWhite);
    cairo_fill_preserve(cr);
    strokeWith(cr, rgb(0xD0D8E8), 2);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // Dark at the top, the plain colour just above the middle and light at the bottom, which gives
    // the iris its depth.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
    Color d = c.darker(0.5), l = c.lighter(0.45);
    cairo_pattern_add_color_stop_rgba(p, 0, d.r, d.g, d.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, l.r, l.g, l.b, 1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeWith(cr, c.darker(0.4), 2.4);
    Color pc = mix(c.darker(0.25), rgb(0x1E1420), 0.6);
    // Colour 14 has a star for a pupil; the others get a round one. Both branches only build the
    // path, and the shared fill below paints it.
    if (index == 14)
        style::starPath(cr, cx, cy + 1, 13, 6);
    else
        cairo_arc(cr, cx, cy + 1, 11, 0, 2 * M_PI);
    setColor(cr, pc);
    cairo_fill(cr);
    setColor(cr, style::kWhite);
    // Colours 7 and 9 swap the round sparkle for a heart and a twinkle. The white set above stays
    // the source for this shape and for the small second highlight.
    if (index == 7)
        heartPath(cr, cx - 9, cy - 9, 8);
    else if (index == 9)
        twinklePath(cr, cx - 9, cy - 9, 10);
    else
        style::ellipse(cr, cx - 9, cy - 9, 8, 7);
    cairo_fill(cr);
    style::ellipse(cr, cx + 10, cy + 11, 3.5, 3.5);
    cairo_fill(cr);
}

// The swatch has fixed coordinates, from x = 14 to 66 and down to y = 101 with the dab, so only
// the dab is centred by w. Index counts from 1.
void drawLinerCell(cairo_t* cr, int w, int h, int index) {
    cellCard(cr, w, h);
    const Color c = kLineColors[index - 1];
    // A swatch of liner: a lid line sweeping into a wing.
    cairo_move_to(cr, 14, 72);
    cairo_curve_to(cr, 24, 50, 50, 44, 66, 40);
    // Comes back from the wing's tip to a point 4 below the start, which makes the line thin at
    // both ends and full in between.
    cairo_curve_to(cr, 60, 50, 48, 62, 14, 76);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill_preserve(cr);
    strokeWith(cr, c.darker(0.7), 1.4);
    cairo_move_to(cr, 22, 64);
    cairo_curve_to(cr, 32, 54, 46, 50, 58, 46);
    strokeWith(cr, c.lighter(0.55).withAlpha(0.7), 1.4);
    // A dab of the colour, as on a swatch card.
    cairo_arc(cr, w / 2.0, 92, 9, 0, 2 * M_PI);
    setColor(cr, c);
    cairo_fill_preserve(cr);
    strokeWith(cr, c.darker(0.7), 1.4);
    style::gloss(cr, w / 2.0 - 3, 89, 3, 2, 0.6);
}

void drawShadowCell(cairo_t* cr, int w, int h, int index) {
    cellCard(cr, w, h);
    // Index 1 is entry 0, the palette's top left pan. The radius of 26 against the palette's 14
    // enlarges the powder, but the shimmer specks keep their size.
    pan(cr, w / 2.0, h / 2.0, 26, kShadowColors[index - 1], kShadowShimmer[index - 1]);
}

}  // namespace tools

}  // namespace assetgen::makeup
