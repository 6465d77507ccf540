// Necklaces ("xianglian%d.png") and earrings ("erhuan%d.png") of the makeup
// stage, drawn on the face canvas where her neck and ear lobes are; each
// picture then moves the origin onto its layer canvas.
#pragma once

#include <cairo.h>

#include <cmath>
#include <vector>

#include "makeup_draw.h"
#include "makeup_face.h"
#include "makeup_features.h"
#include "makeup_ornaments.h"

namespace assetgen::makeup {

namespace jewel {

// The same axis the hair uses, so pendants hang on the centre line and earrings mirror about it.
constexpr double A = kAxisX;

// The chain line from one side of the neck over the chest to the other.
inline std::vector<Pt> chain(double dip = kNecklaceDipY, double spread = 1.0) {
    // Two curves meet at (A, dip) with level control points on both sides, so the lowest point is
    // exactly `dip` and has no kink. `spread` widens or narrows the belly only; the ends stay at
    // the sides of the neck.
    const double top = kNeckBaseY - 4;
    Bez l{{A - kNeckHalfW + 1, top}, {A - 50 * spread, top + 44}, {A - 34 * spread, dip}, {A, dip}};
    Bez r{{A, dip}, {A + 34 * spread, dip}, {A + 50 * spread, top + 44}, {A + kNeckHalfW - 1, top}};
    return resample(sample({l, r}, 30), 80);
}

inline void shinyBall(cairo_t* cr, double x, double y, double r, const Color& c) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    // The light spot is shifted up and to the left by 0.35 r, the same direction as the gloss, so
    // the beads appear lit from one side.
    radialFill(cr, x - r * 0.35, y - r * 0.35, r * 0.1, r * 1.1, c.lighter(0.6), c.darker(0.85));
    // The rim scales with the ball but does not fall below 1: a radius of 12 gives 1.92, a radius
    // of 4 would give 0.64 and is raised to 1.
    strokeWith(cr, c.darker(0.6), std::max(1.0, r * 0.16));
    style::gloss(cr, x - r * 0.3, y - r * 0.35, r * 0.3, r * 0.22, 0.8);
}

inline void goldChain(cairo_t* cr, const std::vector<Pt>& line, const Color& c) {
    polyPath(cr, line, false);
    // The stroke uses up the path, so the line is built twice: a solid dark base, then lighter
    // dashes of 5 with gaps of 3 that look like links.
    strokeWith(cr, c.darker(0.65), 4.2);
    polyPath(cr, line, false);
    cairo_set_dash(cr, (const double[]){5, 3}, 2, 0);
    strokeWith(cr, c.lighter(0.3), 2.4);
    // The dash pattern stays set on the context, so it has to be cleared or the outlines drawn
    // afterwards would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

inline void heartGem(cairo_t* cr, double x, double y, double r, const Color& c, const Color& rim) {
    heartPath(cr, x, y, r);
    linearFill(cr, 0, y - r, 0, y + r, c.lighter(0.35), c.darker(0.8));
    // The outline takes the metal colour of the setting, not the gem's. Its width is at least 1.6,
    // which applies up to a radius of 10.
    strokeWith(cr, rim.darker(0.7), std::max(1.6, r * 0.16));
    style::gloss(cr, x - r * 0.4, y - r * 0.3, r * 0.25, r * 0.16, 0.8);
}

inline void dropGem(cairo_t* cr, double x, double y, double r, const Color& c) {
    // Teardrop hanging from (x, y - r).
    cairo_move_to(cr, x, y - r * 1.1);
    cairo_curve_to(cr, x + r * 0.5, y - r * 0.4, x + r, y + r * 0.2, x + r, y + r * 0.55);
    // With y pointing down, 0 to pi is the lower half circle. It begins exactly where the
    // right-hand curve ended, so no extra line appears, and its lowest point is y + 1.55 r.
    cairo_arc(cr, x, y + r * 0.55, r, 0, M_PI);
    cairo_curve_to(cr, x - r, y + r * 0.2, x - r * 0.5, y - r * 0.4, x, y - r * 1.1);
    cairo_close_path(cr);
    linearFill(cr, 0, y - r, 0, y + r * 1.6, c.lighter(0.5), c.darker(0.75));
    strokeWith(cr, c.darker(0.55), std::max(1.4, r * 0.12));
    // Facets.
    cairo_move_to(cr, x, y - r * 0.9);
    // A pale kite kept just inside the outline: it runs from 0.9 r above to 1.4 r below, against
    // 1.1 and 1.55 for the drop.
    cairo_line_to(cr, x - r * 0.45, y + r * 0.5);
    cairo_line_to(cr, x, y + r * 1.4);
    cairo_line_to(cr, x + r * 0.45, y + r * 0.5);
    cairo_close_path(cr);
    setColor(cr, style::kWhite, 0.3);
    cairo_fill(cr);
    style::gloss(cr, x - r * 0.35, y + r * 0.1, r * 0.2, r * 0.34, 0.7);
}

inline void moonShape(cairo_t* cr, double x, double y, double r) {
    // Builds the path only; the caller fills and outlines it. The outer arc goes round the left
    // side, and a smaller circle shifted right is followed backwards to hollow it out, so the
    // crescent opens to the right. The upper ends almost coincide, and close_path adds a short
    // edge at the lower horn.
    cairo_arc(cr, x, y, r, M_PI * 0.35, M_PI * 1.65);
    cairo_arc_negative(cr, x + r * 0.45, y - r * 0.1, r * 0.78, M_PI * 1.5, M_PI * 0.55);
    cairo_close_path(cr);
}

inline void strawberry(cairo_t* cr, double x, double y, double r, const Color& c,
                       const Color& leaf) {
    cairo_move_to(cr, x, y + r * 1.1);
    cairo_curve_to(cr, x - r * 1.3, y + r * 0.2, x - r * 1.0, y - r * 0.9, x, y - r * 0.7);
    cairo_curve_to(cr, x + r * 1.0, y - r * 0.9, x + r * 1.3, y + r * 0.2, x, y + r * 1.1);
    cairo_close_path(cr);
    linearFill(cr, 0, y - r, 0, y + r, c.lighter(0.25), c.darker(0.85));
    strokeWith(cr, c.darker(0.6), std::max(1.2, r * 0.12));
    for (int i = 0; i < 5; ++i) {
        // Five seeds from -0.64 r to 0.64 r, the second and fourth 0.4 r lower, giving a zigzag.
        double sx = x + (i - 2) * r * 0.32, sy = y + ((i % 2) ? r * 0.4 : r * 0.0);
        style::ellipse(cr, sx, sy, r * 0.07, r * 0.1);
        setColor(cr, rgb(0xFFF3A0));
        cairo_fill(cr);
    }
    // The leaves come after the body so that they overlap its top edge.
    for (int i = -1; i <= 1; ++i) {
        style::ellipse(cr, x + i * r * 0.35, y - r * 0.78, r * 0.32, r * 0.16);
        setColor(cr, leaf);
        cairo_fill_preserve(cr);
        strokeWith(cr, leaf.darker(0.6), std::max(1.0, r * 0.08));
    }
}

inline void butterfly(cairo_t* cr, double x, double y, double r, const Color& c) {
    // The lower wing is painted over the upper one, and the body comes after both sides to cover
    // the line where the wings meet.
    for (int side : {-1, 1}) {
        style::ellipse(cr, x + side * r * 0.55, y - r * 0.3, r * 0.62, r * 0.5);
        linearFill(cr, 0, y - r, 0, y, c.lighter(0.35), c.darker(0.85));
        strokeWith(cr, c.darker(0.6), 1.8);
        style::ellipse(cr, x + side * r * 0.42, y + r * 0.35, r * 0.42, r * 0.34);
        linearFill(cr, 0, y, 0, y + r, c.lighter(0.15), c.darker(0.8));
        strokeWith(cr, c.darker(0.6), 1.8);
        style::ellipse(cr, x + side * r * 0.6, y - r * 0.35, r * 0.18, r * 0.16);
        setColor(cr, style::kWhite, 0.75);
        cairo_fill(cr);
    }
    style::ellipse(cr, x, y, r * 0.13, r * 0.55);
    setColor(cr, c.darker(0.5));
    cairo_fill(cr);
}

// ---- necklaces ------------------------------------------------------------------

inline void drawNecklace(cairo_t* cr, int index) {
    // Must run before any drawing, because the positions below are face coordinates and the layer
    // shift makes them land on the picture.
    enterLayer(cr, kNecklaceLayer);
    // Looked up before the switch, so `default` means number 10 and is not a fallback for numbers
    // outside the table.
    const Jewel& j = kNecklaces[index - 1];
    const Pt dip{A, kNecklaceDipY};
    switch (index) {
        case 1: {  // pearl strand
            auto line = chain(kNecklaceDipY + 6);
            // The beads make up the whole strand, with no line beneath. An odd count leaves one
            // bead in the middle of the list.
            auto beads = resample(line, 17);
            for (auto& p : beads) shinyBall(cr, p.x, p.y, 7.5, j.main);
            break;
        }
        case 2: {  // gold chain with a heart
            goldChain(cr, chain(), j.main);
            // A small ring from dip to dip + 8 links chain and pendant; the heart is painted after
            // it and may overlap it.
            cairo_arc(cr, dip.x, dip.y + 4, 4, 0, 2 * M_PI);
            strokeWith(cr, j.main.darker(0.7), 2.4);
            heartGem(cr, dip.x, dip.y + 24, 17, j.second, j.main);
            break;
        }
        case 3: {  // silver chain with a star
            goldChain(cr, chain(), j.main);
            hair::star(cr, dip.x, dip.y + 22, 20, j.second);
            break;
        }
        case 4: {  // rainbow beads
            static const int colors[7] = {0xFF6B7E, 0xFFA35C, 0xFFE06A, 0x8EDC7A,
                                          0x7CC2FF, 0xA98CF0, 0xFF8FC0};
            auto beads = resample(chain(kNecklaceDipY + 4), 19);
            // The seven colours repeat in order along the strand, so the nineteen beads run from
            // one end to the other without mirroring.
            for (std::size_t i = 0; i < beads.size(); ++i)
                shinyBall(cr, beads[i].x, beads[i].y, 7, rgb(colors[i % 7]));
            break;
        }
        case 5: {  // daisy chain
            auto line = chain(kNecklaceDipY + 4);
            polyPath(cr, line, false);
            strokeWith(cr, rgb(0x5CAE5C), 3.0);
            auto spots = resample(line, 9);
            // Entry 4 is the middle of nine and gets the larger flower. The growing angle keeps
            // neighbours from looking identical.
            for (std::size_t i = 0; i < spots.size(); ++i)
                hair::flower(cr, spots[i].x, spots[i].y, i == 4 ? 16 : 11, j.main, j.second, 6,
                             i * 0.4);
            break;
        }
        case 6: {  // crystal drop
            goldChain(cr, chain(), j.main);
            cairo_arc(cr, dip.x, dip.y + 3, 4, 0, 2 * M_PI);
            strokeWith(cr, j.main.darker(0.7), 2.4);
            // The drop's point is at dip + 20 - 14.3 = dip + 5.7, inside the ring, which ends at
            // dip + 7.
            dropGem(cr, dip.x, dip.y + 20, 13, j.second);
            break;
        }
        case 7: {  // velvet choker with a bow
            std::vector<Pt> band;
            for (int i = 0; i <= 30; ++i) {
                double t = i / 30.0;
                // The band overhangs the neck by 2 on either side and sags by 8 in the middle, so
                // it seems to wrap around. At its centre it lies at kNeckBaseY + 6, where the bow
                // is placed.
                band.push_back({A - kNeckHalfW - 2 + t * (2 * kNeckHalfW + 4),
                                kNeckBaseY - 2 + 8 * std::sin(t * M_PI)});
            }
            ribbonPath(
                cr, band, [](double) { return 7.0; }, [](double) { return 7.0; });
            linearFill(cr, 0, kNeckBaseY - 10, 0, kNeckBaseY + 14, j.main.lighter(0.2),
                       j.main.darker(0.8));
            strokeWith(cr, j.main.darker(0.6), 2.0);
            hair::bow(cr, A, kNeckBaseY + 8, 0.42, j.main.lighter(0.15));
            heartGem(cr, A, kNeckBaseY + 34, 9, j.second, j.main);
            break;
        }
        case 8: {  // butterfly pendant
            goldChain(cr, chain(), j.main);
            butterfly(cr, dip.x, dip.y + 16, 24, j.second);
            break;
        }
        case 9: {  // crescent moon
            goldChain(cr, chain(), j.main);
            moonShape(cr, dip.x - 4, dip.y + 22, 20);
            linearFill(cr, 0, dip.y, 0, dip.y + 44, j.second.lighter(0.3), j.main);
            strokeWith(cr, j.main.darker(0.65), 2.2);
            // Placed to the right of the moon, in the opening of the crescent.
            hair::star(cr, dip.x + 16, dip.y + 14, 8, j.second);
            break;
        }
        default: {  // candy beads with a strawberry
            static const int colors[3] = {0x9EE6C8, 0xFFB0D0, 0xFFE98A};
            auto beads = resample(chain(kNecklaceDipY - 4), 15);
            for (std::size_t i = 0; i < beads.size(); ++i) {
                // Bead 7 is the middle of fifteen and is left out to make room for the strawberry.
                // Changing the number of beads means changing this index.
                if (i == 7) continue;
                double r = 7.5;
                style::roundedRect(cr, beads[i].x - r, beads[i].y - r * 0.8, 2 * r, 1.6 * r,
                                   r * 0.7);
                linearFill(cr, 0, beads[i].y - r, 0, beads[i].y + r,
                           rgb(colors[i % 3]).lighter(0.3), rgb(colors[i % 3]).darker(0.85));
                strokeWith(cr, rgb(colors[i % 3]).darker(0.6), 1.6);
            }
            strawberry(cr, dip.x, dip.y + 14, 17, j.second, rgb(0x5CC060));
            break;
        }
    }
}

// ---- earrings -----------------------------------------------------------------

inline void stud(cairo_t* cr, Pt p, const Color& c, double r = 5) { shinyBall(cr, p.x, p.y, r, c); }

inline void link(cairo_t* cr, Pt a, Pt b, const Color& c) {
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    strokeWith(cr, c.darker(0.65), 2.4);
}

// Draws one earring hanging from `lobe`. `side` is -1 or 1 and mirrors the tilts and the small
// star of the dangles; designs that ignore it, such as the cherries and the moon, look the same on
// both ears.
inline void earring(cairo_t* cr, int index, Pt lobe, int side) {
    const Jewel& j = kEarrings[index - 1];
    const Color gold = rgb(0xF7C443);
    switch (index) {
        case 1:  // pearl drops
            stud(cr, lobe, j.second, 4.5);
            link(cr, lobe, lobe + Pt{0, 16}, j.second);
            // The centre is 28 down with radius 12, so the top of the pearl meets the end of the
            // link at 16.
            shinyBall(cr, lobe.x, lobe.y + 28, 12, j.main);
            break;
        case 2: {  // gold hoops
            // Centre and radius are both 26, so the top of the hoop passes through the lobe. The
            // 4.5 stroke over the 7.5 one leaves a dark rim of 1.5 on either edge, and the last
            // arc is a highlight at the upper left.
            cairo_arc(cr, lobe.x, lobe.y + 26, 26, 0, 2 * M_PI);
            strokeWith(cr, j.main.darker(0.7), 7.5);
            cairo_arc(cr, lobe.x, lobe.y + 26, 26, 0, 2 * M_PI);
            strokeWith(cr, j.main, 4.5);
            cairo_arc(cr, lobe.x, lobe.y + 26, 26, M_PI * 1.1, M_PI * 1.5);
            strokeWith(cr, j.second.lighter(0.5), 2.0);
            break;
        }
        case 3:  // hearts
            stud(cr, lobe, j.second, 4);
            link(cr, lobe, lobe + Pt{0, 14}, j.second);
            heartGem(cr, lobe.x, lobe.y + 30, 16, j.main, j.second);
            break;
        case 4:  // star dangles
            stud(cr, lobe, j.second, 4);
            link(cr, lobe, lobe + Pt{0, 20}, j.second);
            hair::star(cr, lobe.x, lobe.y + 36, 18, j.main, side * 0.2);
            // Subtracting `side` puts the little star towards the face on both ears.
            hair::star(cr, lobe.x - side * 16, lobe.y + 14, 7, j.second);
            break;
        case 5: {  // cherries
            Pt top = lobe + Pt{0, 2};
            Pt c1 = lobe + Pt{-10.0, 44}, c2 = lobe + Pt{13.0, 38};
            cairo_move_to(cr, top.x, top.y);
            // The stems end 10 above the cherry centres, inside their radius of 11, so the
            // cherries painted later hide the ends. The second move_to starts a separate line, and
            // one stroke draws both stems.
            cairo_curve_to(cr, top.x - 2, top.y + 18, c1.x, c1.y - 24, c1.x, c1.y - 10);
            cairo_move_to(cr, top.x, top.y);
            cairo_curve_to(cr, top.x + 4, top.y + 14, c2.x, c2.y - 22, c2.x, c2.y - 10);
            strokeWith(cr, j.second.darker(0.8), 2.6);
            style::ellipse(cr, top.x + 8, top.y + 2, 9, 4.5);
            setColor(cr, j.second);
            cairo_fill(cr);
            shinyBall(cr, c1.x, c1.y, 11, j.main);
            shinyBall(cr, c2.x, c2.y, 11, j.main);
            break;
        }
        case 6:  // flower studs
            hair::flower(cr, lobe.x, lobe.y + 6, 18, j.main, j.second, 5, side * 0.3);
            break;
        case 7:  // teardrop crystals
            stud(cr, lobe, j.second, 4.5);
            link(cr, lobe, lobe + Pt{0, 14}, j.second);
            dropGem(cr, lobe.x, lobe.y + 30, 12, j.main);
            break;
        case 8:  // little bows
            hair::bow(cr, lobe.x, lobe.y + 8, 0.36, j.main, side * 0.15);
            shinyBall(cr, lobe.x, lobe.y + 34, 6, j.second);
            // The link fits between bow and ball: it stops at 28, and the ball's top is at 34 - 6
            // = 28.
            link(cr, lobe + Pt{0, 14}, lobe + Pt{0, 28}, gold);
            break;
        case 9:  // moon and star
            stud(cr, lobe, j.second, 4);
            link(cr, lobe, lobe + Pt{0, 12}, j.second);
            moonShape(cr, lobe.x, lobe.y + 32, 18);
            linearFill(cr, 0, lobe.y + 12, 0, lobe.y + 52, j.main.lighter(0.3), rgb(0xF7C443));
            strokeWith(cr, rgb(0xC8961C), 2.0);
            hair::star(cr, lobe.x + 12, lobe.y + 40, 7, j.second);
            break;
        default:  // strawberries
            stud(cr, lobe, gold, 4);
            link(cr, lobe, lobe + Pt{0, 12}, gold);
            strawberry(cr, lobe.x, lobe.y + 30, 16, j.main, j.second);
            break;
    }
}

inline void drawEarrings(cairo_t* cr, int index) {
    // Entered once, before the loop, because both earrings belong to the same layer.
    enterLayer(cr, kEarringLayer);
    for (int side : {-1, 1}) earring(cr, index, {A + side * kEarLobeDX, kEarLobeY}, side);
}

}  // namespace jewel

}  // namespace assetgen::makeup
