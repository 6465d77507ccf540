// The game's name as bubbly, hand-drawn lettering. Every glyph is a stroke
// skeleton built from lines and arcs; the letter is the skeleton stroked fat
// in several layers (shadow, white sticker rim, dark outline, colour, shine),
// so no font is needed and the look matches the rest of the rounded art.
#pragma once

#include <cairo.h>

#include <cmath>
#include <vector>

#include "frame_common.h"

namespace assetgen::frameart {

// Glyph skeletons in units of the x-height: baseline at y = 0, y grows down,
// so the x-height line is y = -1. `left`/`right` are the skeleton's extents.
struct Glyph {
    char ch;
    double left, right;
};

inline void glyphPath(cairo_t* cr, char ch) {
    switch (ch) {
        case 'Q':
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, 0.72, -0.74);
            cairo_scale(cr, 0.66, 0.74);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_close_path(cr);
            cairo_move_to(cr, 0.86, -0.3);
            cairo_curve_to(cr, 1.04, -0.06, 1.24, 0.07, 1.5, 0.02);
            break;
        case 'u':
            cairo_move_to(cr, 0.08, -1.0);
            cairo_line_to(cr, 0.08, -0.42);
            cairo_arc_negative(cr, 0.45, -0.42, 0.37, M_PI, 0);
            cairo_line_to(cr, 0.82, -1.0);
            cairo_move_to(cr, 0.82, -1.0);
            cairo_line_to(cr, 0.82, 0.0);
            break;
        case 'e':
            cairo_move_to(cr, 0.12, -0.5);
            cairo_line_to(cr, 0.92, -0.5);
            cairo_arc_negative(cr, 0.5, -0.5, 0.42, 0, -1.74 * M_PI);
            break;
        case 'l':
            cairo_move_to(cr, 0.12, -1.5);
            cairo_line_to(cr, 0.12, -0.3);
            cairo_curve_to(cr, 0.12, -0.05, 0.26, 0.01, 0.42, -0.05);
            break;
        case 'o':
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.5, -0.5, 0.46, 0, 2 * M_PI);
            cairo_close_path(cr);
            break;
        case 'r':
            cairo_move_to(cr, 0.1, -1.0);
            cairo_line_to(cr, 0.1, 0.0);
            cairo_move_to(cr, 0.1, -0.5);
            cairo_curve_to(cr, 0.16, -0.86, 0.44, -1.04, 0.74, -0.92);
            break;
        case 'a':
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.47, -0.5, 0.43, 0, 2 * M_PI);
            cairo_close_path(cr);
            cairo_move_to(cr, 0.9, -0.98);
            cairo_line_to(cr, 0.9, -0.24);
            cairo_curve_to(cr, 0.9, -0.04, 0.97, 0.01, 1.07, -0.03);
            break;
        default:
            break;
    }
}

inline Glyph glyphInfo(char ch) {
    switch (ch) {
        case 'Q':
            return {ch, 0.06, 1.5};
        case 'u':
            return {ch, 0.08, 0.82};
        case 'e':
            return {ch, 0.08, 0.92};
        case 'l':
            return {ch, 0.12, 0.42};
        case 'o':
            return {ch, 0.04, 0.96};
        case 'r':
            return {ch, 0.1, 0.74};
        case 'a':
            return {ch, 0.04, 1.07};
        default:
            return {ch, 0.0, 0.6};
    }
}

struct LetterLayout {
    double x, y, angle;  // origin (baseline, left of the glyph box) and tilt
    char ch;
    Color color;
};

// A small tiara, drawn on the capital; (cx, baseY) is its bottom centre.
inline void tiara(cairo_t* cr, double cx, double baseY, double w, double angle) {
    using namespace style;
    cairo_save(cr);
    cairo_translate(cr, cx, baseY);
    cairo_rotate(cr, angle);
    double h = w * 0.62;
    cairo_move_to(cr, -w * 0.5, 0);
    cairo_line_to(cr, -w * 0.56, -h * 0.72);
    cairo_line_to(cr, -w * 0.28, -h * 0.38);
    cairo_line_to(cr, 0, -h);
    cairo_line_to(cr, w * 0.28, -h * 0.38);
    cairo_line_to(cr, w * 0.56, -h * 0.72);
    cairo_line_to(cr, w * 0.5, 0);
    cairo_close_path(cr);
    cairo_path_t* crown = cairo_copy_path(cr);
    strokeKeep(cr, kWhite, w * 0.22);
    strokeKeep(cr, kInk, w * 0.1);
    fillVertical(cr, -h, 0, kLemon, kGold);
    cairo_append_path(cr, crown);
    cairo_path_destroy(crown);
    cairo_new_path(cr);
    // Jewels on the band and on the tips.
    circle(cr, 0, -h * 0.22, w * 0.09);
    fill(cr, kRose);
    circle(cr, -w * 0.3, -h * 0.16, w * 0.06);
    circle(cr, w * 0.3, -h * 0.16, w * 0.06);
    fill(cr, kSky);
    for (double t : {-0.56, 0.0, 0.56}) {
        circle(cr, w * t, t == 0.0 ? -h : -h * 0.72, w * 0.075);
        strokeKeep(cr, kInk, w * 0.04);
        fill(cr, kWhite);
    }
    gloss(cr, -w * 0.22, -h * 0.45, w * 0.06, w * 0.12, 0.7);
    cairo_restore(cr);
}

// Draws "Quellora" centred on (cx, cy) (cy is the middle of the x-height),
// `width` pixels wide including its rim. Returns nothing; deterministic.
inline void drawTitleLettering(cairo_t* cr, double cx, double cy, double width) {
    using namespace style;
    static const char* kText = "Quellora";
    const Color colors[] = {
        kRose, kOrange, kGold, rgb(0x45C79A), kBlue, kPurple, kPink.darker(0.95), kRose};
    const double gap = 0.46, sw = 0.32;  // skeleton gap and stroke, in x-heights
    std::vector<Glyph> glyphs;
    double span = 0;
    for (const char* p = kText; *p; ++p) {
        Glyph g = glyphInfo(*p);
        if (!glyphs.empty()) span += gap;
        span += g.right - g.left;
        glyphs.push_back(g);
    }
    // Rim: white border adds about 0.45 x-height around the skeleton.
    double k = width / (span + sw + 0.5);
    double rim = k * 0.21;
    double x = cx - span * k / 2;
    double baseY = cy + 0.5 * k;
    std::vector<LetterLayout> letters;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        // A gentle bounce: letters alternate up and down and lean a little.
        double bob = (i % 2 ? -0.07 : 0.06) * k;
        double ang = (i % 2 ? 0.06 : -0.05);
        if (i == 0) ang = -0.08, bob = 0.02 * k;
        letters.push_back({x - g.left * k, baseY + bob, ang, g.ch, colors[i % 8]});
        x += (g.right - g.left + gap) * k;
    }
    auto path = [&](const LetterLayout& l) {
        cairo_save(cr);
        cairo_translate(cr, l.x, l.y);
        cairo_rotate(cr, l.angle);
        cairo_scale(cr, k, k);
        glyphPath(cr, l.ch);
        cairo_restore(cr);
    };
    auto strokeAll = [&](double w, const Color& c, double dx, double dy) {
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        for (auto& l : letters) path(l);
        cairo_restore(cr);
        stroke(cr, c, w);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Shadow, white sticker rim, dark outline.
    withAlpha(cr, 0.35, [&] { strokeAll(sw * k + 2 * rim, kInk, 0, k * 0.12); });
    strokeAll(sw * k + 2 * rim, kWhite, 0, 0);
    strokeAll(sw * k + rim * 0.55, kInk, 0, 0);
    // Colour with a darker lower half and a glossy upper stripe per letter.
    for (auto& l : letters) {
        cairo_push_group(cr);
        path(l);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, l.y - 1.5 * k, 0, l.y + 0.2 * k);
        Color hi = l.color.lighter(0.45), lo = l.color.darker(0.9);
        cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.55, l.color.r, l.color.g, l.color.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, 1);
        cairo_set_source(cr, p);
        cairo_set_line_width(cr, sw * k);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_pattern_destroy(p);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_save(cr);
        cairo_translate(cr, k * 0.05, k * 0.09);
        path(l);
        cairo_restore(cr);
        stroke(cr, l.color.darker(0.75).withAlpha(0.45), sw * k * 0.45);
        cairo_save(cr);
        cairo_translate(cr, -k * 0.05, -k * 0.08);
        path(l);
        cairo_restore(cr);
        stroke(cr, kWhite.withAlpha(0.6), sw * k * 0.28);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    }
    // Tiara on the capital, leaning with it.
    const LetterLayout& q = letters[0];
    double tx = q.x + 0.42 * k, ty = q.y - 1.42 * k;
    tiara(cr, tx, ty, 0.95 * k, -0.32);
    // Twinkles around the word.
    Color tw = kWhite;
    sparkle(cr, cx + span * k * 0.5 + k * 0.1, cy - k * 1.05, k * 0.26, tw);
    sparkle(cr, cx + span * k * 0.5 - k * 0.45, cy - k * 1.45, k * 0.14, kLemon);
    sparkle(cr, cx - span * k * 0.5 - k * 0.05, cy + k * 0.6, k * 0.18, tw);
    sparkle(cr, letters[3].x + 0.6 * k, cy - k * 1.45, k * 0.16, tw);
}

}  // namespace assetgen::frameart
