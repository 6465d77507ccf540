// The dress-up room: its backdrop, the frame behind the item list on the
// right edge, the frame behind the category bar and the ten category buttons.
//
// The girl stands at the window centre with her soles at y 790 (from the
// top), so the backdrop puts a round fitting pedestal there and keeps the
// centre calm. The item list frame hangs on the right edge (x 628..768,
// y 258..848) and the category bar covers the bottom 100 points.

#include "rooms_dress.h"

#include "rooms_common.h"

namespace assetgen::rooms {

// ---------------------------------------------------------------------------
// Backdrop pieces.

inline void dressWall(cairo_t* cr, double w, double floorY) {
    // The wall stops at floorY; wainscot and dressFloor then paint over its lower part and the
    // area below it.
    cairo_rectangle(cr, 0, 0, w, floorY);
    fillVertical(cr, 0, floorY, rgb(0xEBDDFB), rgb(0xFBE4F1));
    // Wide soft stripes.
    for (int i = 0; i < 8; ++i) {
        // Eight stripes at a pitch of 96 fill a 768 wide canvas: the first covers x 30..66, the
        // last 702..738.
        cairo_rectangle(cr, i * 96 + 30, 0, 36, floorY);
        fill(cr, style::kWhite.withAlpha(0.28));
    }
    // Small flowers in a staggered grid.
    for (int row = 0; row * 70 < floorY - 150; ++row)
        for (int col = 0; col < 9; ++col) {
            // With floorY 700 the rows run from 0 to 7, so y goes from 40 to 530 and stays above
            // the wainscot at 560. Even rows start at 48, the middle of a stripe (30 + 18); odd
            // rows start at 0, midway between stripes. The ninth column lets odd rows reach the
            // right edge at 8 * 96 = 768.
            double x = col * 96 + (row % 2 ? 0 : 48), y = 40 + row * 70;
            frameart::blossom(cr, x, y, 9, style::kWhite.withAlpha(0.55),
                              style::kPink.withAlpha(0.5), row * 0.4);
        }
}

// Paints the panelling from `top` down to the floor line. It must run after dressWall, which would
// otherwise cover it, and before dressFloor, which trims the skirting board.
inline void wainscot(cairo_t* cr, double w, double top, double floorY) {
    cairo_rectangle(cr, 0, top, w, floorY - top);
    fillVertical(cr, top, floorY, rgb(0xFFF7FB), rgb(0xF6DDEB));
    // The rail starts at -4 and is 8 wider than the canvas, so its outline shows along the top and
    // bottom but its two ends fall outside the picture.
    cairo_rectangle(cr, -4, top - 8, w + 8, 14);
    inked(cr, rgb(0xFFFFFF), top - 8, top + 6, 2);
    for (int i = 0; i < 6; ++i) {
        // Six panels at a pitch of 128 span 768. With top 560 and floorY 700 each one is 92 high,
        // from y 584 to 676, leaving 24 free above and below.
        style::roundedRect(cr, 18 + i * 128, top + 24, 100, floorY - top - 48, 10);
        strokeKeep(cr, rgb(0xE6B9D2), 3);
        fill(cr, style::kWhite.withAlpha(0.35));
    }
    // The skirting reaches 2 units below floorY. The floor is painted afterwards from floorY down,
    // so it covers that strip and the lower outline.
    cairo_rectangle(cr, -4, floorY - 12, w + 8, 14);
    inked(cr, rgb(0xF4C9DD), floorY - 12, floorY + 2, 2);
}

inline void dressFloor(cairo_t* cr, double w, double h, double floorY) {
    cairo_rectangle(cr, 0, floorY, w, h - floorY);
    fillVertical(cr, floorY, h, rgb(0xF7C9D3), rgb(0xEFA9BC));
    // Boards converging on the room's centre.
    cairo_save(cr);
    // The clip keeps the ends of the slanted board lines from poking above the floor line onto the
    // skirting.
    cairo_rectangle(cr, 0, floorY, w, h - floorY);
    cairo_clip(cr);
    for (int i = -10; i <= 20; ++i) {
        // Each board line is pulled towards the centre by 0.45 at the back and spread by 1.6 at
        // the front, so a spacing of 64 becomes 28.8 at floorY and 102.4 at h. The range of i is
        // wide enough for the back edge: on a 768 canvas the outermost lines start at about x -77
        // and 787.
        double xb = i * 64.0;
        cairo_move_to(cr, w / 2 + (xb - w / 2) * 0.45, floorY);
        cairo_line_to(cr, w / 2 + (xb - w / 2) * 1.6, h);
    }
    stroke(cr, rgb(0xDB8FA6).withAlpha(0.55), 2);
    // The gaps between the cross lines grow by 20 each time (40, 60, 80, 100), which makes the
    // floor seem to come closer.
    for (double y : {floorY + 40, floorY + 100, floorY + 180, floorY + 280}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    stroke(cr, rgb(0xDB8FA6).withAlpha(0.3), 1.5);
    cairo_restore(cr);
}

// The arched alcove behind the girl, lit from above.
inline void alcove(cairo_t* cr, double cx, double top, double halfW, double bottom) {
    // Builds the arch outline, widened by `grow`. The arc's centre stays at top + halfW while its
    // radius grows, so the sides and the crown move out by the same amount and the foot stays at
    // `bottom`. With top 120 and halfW 178 the crown is at y 120 for grow 0 and at y 104 for grow
    // 16.
    auto path = [&](double grow) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - halfW - grow, bottom);
        cairo_line_to(cr, cx - halfW - grow, top + halfW);
        cairo_arc(cr, cx, top + halfW, halfW + grow, M_PI, 2 * M_PI);
        cairo_line_to(cr, cx + halfW + grow, bottom);
        cairo_close_path(cr);
    };
    // The arch is layered from the largest outline inwards. The inner fill covers the middle of
    // the gold shape and leaves a band 16 units wide, so this order must be kept.
    path(16);
    inked(cr, style::kGold, top - 16, bottom, 2.5);
    path(4);
    stroke(cr, style::kGold.darker(0.8), 2);
    path(0);
    // The final true keeps the path, so the stroke that follows can outline the same shape.
    fillVertical(cr, top, bottom, rgb(0xCFE0FF), rgb(0xF1EEFF), true);
    stroke(cr, kInk, 2);
    cairo_save(cr);
    path(0);
    cairo_clip(cr);
    style::softDisc(cr, cx, top + halfW * 0.9, halfW * 1.4, style::kWhite.withAlpha(0.55));
    // Hanging hearts inside the arch.
    for (int i = 0; i < 5; ++i) {
        // The five strings are spread evenly around cx, from -0.7 to +0.7 of halfW, and odd ones
        // hang 36 lower. All begin at the crown's height, so the clip hides whatever lies above
        // the curve: for i = 1 x is 321.7, the arch edge is near y 131, and the string shows from
        // there to y 206.
        double x = cx - halfW * 0.7 + i * halfW * 0.35;
        double len = 50 + (i % 2) * 36;
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, top + len);
        stroke(cr, style::kWhite.withAlpha(0.8), 1.5);
        heartPath(cr, x, top + len + 8, 18);
        fillKeep(cr, i % 2 ? style::kRose.lighter(0.3) : style::kWhite);
        stroke(cr, kInk.withAlpha(0.6), 1.2);
    }
    // Ends the clip before the gem is drawn, because the gem straddles the crown and its upper
    // half would be cut off.
    cairo_restore(cr);
    // Gold keystone gem.
    heartPath(cr, cx, top - 4, 30);
    inked(cr, style::kRose, top - 19, top + 11, 2);
    style::gloss(cr, cx - 5, top - 10, 4, 3);
}

// `cy` is the centre of the top ellipse. The side adds 28 below it, so with cy 788 and ry 44 the
// top spans y 744..832 and the front edge of the base reaches y 860.
inline void pedestal(cairo_t* cr, double cx, double cy, double rx, double ry) {
    frameart::groundShadow(cr, cx, cy + 36, rx * 1.1, ry * 1.1, 0.3);
    // Side band.
    cairo_move_to(cr, cx - rx, cy);
    // The band is left with a straight upper edge at cy, which the top ellipse hides when it is
    // painted over it.
    cairo_line_to(cr, cx - rx, cy + 28);
    cairo_save(cr);
    // The scale turns a unit circle into the base ellipse. Restoring before the stroke keeps the
    // path but drops the scale, so the outline has an even width.
    cairo_translate(cr, cx, cy + 28);
    cairo_scale(cr, rx, ry);
    // With y pointing down, going backwards from pi to 0 passes through the lowest point, which
    // gives the front half of the rim. It starts where the left side line ended.
    cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
    cairo_restore(cr);
    cairo_line_to(cr, cx + rx, cy);
    cairo_close_path(cr);
    fillHorizontal(cr, cx - rx, cx + rx, style::kGold.darker(0.85), style::kGold.lighter(0.3),
                   true);
    stroke(cr, kInk, 2.5);
    // Top.
    style::ellipse(cr, cx, cy, rx, ry);
    fillRadial(cr, cx, cy - ry * 0.3, rx, rgb(0xFFD6E6), style::kPink, true);
    stroke(cr, kInk, 2.5);
    style::ellipse(cr, cx, cy, rx * 0.86, ry * 0.8);
    cairo_set_dash(cr, (const double[]){7, 6}, 2, 0);
    stroke(cr, style::kWhite.withAlpha(0.9), 2);
    // The dash pattern belongs to the cairo context, so it has to be cleared or later strokes
    // would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Clothes rack on the left with hanging garments.
inline void clothesRack(cairo_t* cr, double x0, double x1, double railY, double floorY) {
    // Stands.
    for (double x : {x0 + 8, x1 - 8}) {
        style::roundedRect(cr, x - 5, railY, 10, floorY - railY, 5);
        inked(cr, style::kGold, railY, floorY, 2);
        style::ellipse(cr, x, floorY, 26, 7);
        inked(cr, style::kGold.darker(0.9), floorY - 7, floorY + 7, 2);
    }
    // Garments hanging from the rail.
    struct G {
        int kind;
        Color c;
    };
    // Kind 0 is a dress, 1 a blouse and anything else a skirt. The loop below reads n entries, so
    // n must not exceed the length of this list.
    const G gs[] = {{0, style::kSky},
                    {1, style::kPink},
                    {2, style::kLemon},
                    {0, style::kMint},
                    {1, style::kLilac}};
    int n = 5;
    // The first and last garments hang 20 inside the rack's ends. For x 22..200 the step is 138 /
    // 4 = 34.5, less than a garment's width, so each one partly covers its left neighbour. n must
    // be at least 2, or this divides by zero.
    double step = (x1 - x0 - 40) / (n - 1);
    for (int i = 0; i < n; ++i) {
        double cx = x0 + 20 + i * step, top = railY + 30;
        // Hanger.
        cairo_move_to(cr, cx, railY);
        cairo_curve_to(cr, cx + 8, railY + 2, cx + 8, railY + 14, cx, railY + 16);
        stroke(cr, kInk, 2);
        // The hanger's arms drop from the hook's end at railY + 16 to its shoulders at railY + 30,
        // which is also the `top` that the garments are measured from.
        cairo_move_to(cr, cx - 24, top);
        cairo_line_to(cr, cx, railY + 16);
        cairo_line_to(cr, cx + 24, top);
        stroke(cr, kInk, 2.5);
        const G& g = gs[i];
        if (g.kind == 0) {  // dress
            // The outline runs down the right side, along the hem and back up the left with the
            // same offsets negated, so a change to one side needs the matching change on the
            // other.
            cairo_move_to(cr, cx - 14, top);
            cairo_line_to(cr, cx + 14, top);
            cairo_line_to(cr, cx + 12, top + 50);
            cairo_curve_to(cr, cx + 30, top + 100, cx + 38, top + 140, cx + 40, top + 170);
            cairo_curve_to(cr, cx + 10, top + 178, cx - 10, top + 178, cx - 40, top + 170);
            cairo_curve_to(cr, cx - 38, top + 140, cx - 30, top + 100, cx - 12, top + 50);
            cairo_close_path(cr);
            inked(cr, g.c, top, top + 175, 2.5);
            cairo_move_to(cr, cx - 12, top + 50);
            cairo_line_to(cr, cx + 12, top + 50);
            stroke(cr, g.c.darker(0.7), 3);
        } else if (g.kind == 1) {  // blouse
            cairo_move_to(cr, cx - 22, top - 2);
            cairo_line_to(cr, cx + 22, top - 2);
            cairo_line_to(cr, cx + 36, top + 30);
            cairo_line_to(cr, cx + 24, top + 36);
            cairo_line_to(cr, cx + 22, top + 96);
            cairo_line_to(cr, cx - 22, top + 96);
            cairo_line_to(cr, cx - 24, top + 36);
            cairo_line_to(cr, cx - 36, top + 30);
            cairo_close_path(cr);
            inked(cr, g.c, top, top + 96, 2.5);
            for (int b = 0; b < 3; ++b) {
                // Three buttons sit 20, 44 and 68 below the top, inside the blouse's 96 long body.
                circle(cr, cx, top + 20 + b * 24, 3);
                fill(cr, style::kWhite);
            }
        } else {  // skirt
            cairo_move_to(cr, cx - 20, top + 4);
            cairo_line_to(cr, cx + 20, top + 4);
            cairo_line_to(cr, cx + 36, top + 90);
            cairo_curve_to(cr, cx + 12, top + 98, cx - 12, top + 98, cx - 36, top + 90);
            cairo_close_path(cr);
            inked(cr, g.c, top, top + 96, 2.5);
            for (int k = -2; k <= 2; ++k) {
                // The pleats fan out from 5 apart near the waist to 13 apart at the hem, following
                // the skirt's flare.
                cairo_move_to(cr, cx + k * 5, top + 10);
                cairo_line_to(cr, cx + k * 13, top + 90);
            }
            stroke(cr, g.c.darker(0.75), 1.5);
        }
    }
    // Rail over the hangers' hooks.
    style::roundedRect(cr, x0 - 6, railY - 6, x1 - x0 + 12, 12, 6);
    inked(cr, style::kGold, railY - 6, railY + 6, 2);
}

// A tall oval standing mirror.
inline void standMirror(cairo_t* cr, double cx, double cy, double rx, double ry, double floorY) {
    // The legs are traced twice because a stroke uses up the path. The 9 wide ink line under the 5
    // wide gold one leaves an outline of 2 on each side.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, cx + s * rx * 0.5, cy + ry * 0.8);
        cairo_line_to(cr, cx + s * rx * 0.95, floorY);
    }
    stroke(cr, kInk, 9);
    for (int s : {-1, 1}) {
        cairo_move_to(cr, cx + s * rx * 0.5, cy + ry * 0.8);
        cairo_line_to(cr, cx + s * rx * 0.95, floorY);
    }
    stroke(cr, style::kGold, 5);
    // The frame is a full ellipse 12 larger than the glass. It hides the upper ends of the legs,
    // and the glass painted over it leaves only a gold ring.
    style::ellipse(cr, cx, cy, rx + 12, ry + 12);
    inked(cr, style::kGold, cy - ry, cy + ry, 2.5);
    style::ellipse(cr, cx, cy, rx, ry);
    fillVertical(cr, cy - ry, cy + ry, rgb(0xDDF1FF), rgb(0xC5D6F5), true);
    stroke(cr, kInk, 2);
    cairo_save(cr);
    style::ellipse(cr, cx, cy, rx, ry);
    cairo_clip(cr);
    for (double t : {-0.5, -0.1}) {
        // Each streak is a slanted band a quarter of rx wide. With rx 64 and t = -0.5 it runs from
        // cx - 32..cx - 16 at the bottom to cx + 25.6..cx + 41.6 at the top; the clip trims it to
        // the oval.
        cairo_move_to(cr, cx + rx * t, cy + ry);
        cairo_line_to(cr, cx + rx * (t + 0.9), cy - ry);
        cairo_line_to(cr, cx + rx * (t + 1.15), cy - ry);
        cairo_line_to(cr, cx + rx * (t + 0.25), cy + ry);
        cairo_close_path(cr);
    }
    fill(cr, style::kWhite.withAlpha(0.4));
    cairo_restore(cr);
    // The heart is centred on the frame's top edge, at cy - ry - 12.
    heartPath(cr, cx, cy - ry - 12, 26);
    inked(cr, style::kRose, cy - ry - 25, cy - ry, 2);
}

// A round hat box with a ribbon.
inline void hatBox(cairo_t* cr, double cx, double bottom, double rx, double hgt, const Color& c) {
    // `bottom` is the centre line of the base, not its lowest point: the curved front reaches ry
    // further down. A box with rx 46 and bottom 800 therefore ends near y 813.
    double ry = rx * 0.28;
    cairo_move_to(cr, cx - rx, bottom - hgt);
    cairo_line_to(cr, cx - rx, bottom);
    cairo_save(cr);
    cairo_translate(cr, cx, bottom);
    cairo_scale(cr, rx, ry);
    cairo_arc_negative(cr, 0, 0, 1, M_PI, 0);
    cairo_restore(cr);
    cairo_line_to(cr, cx + rx, bottom - hgt);
    cairo_close_path(cr);
    fillHorizontal(cr, cx - rx, cx + rx, c.darker(0.88), c.lighter(0.25), true);
    stroke(cr, kInk, 2.5);
    // The ribbon is ry longer than the box's height so that it reaches the curved front edge; its
    // upper end disappears under the lid, drawn next.
    cairo_rectangle(cr, cx - 7, bottom - hgt, 14, hgt + ry);
    fill(cr, style::kWhite.withAlpha(0.85));
    style::ellipse(cr, cx, bottom - hgt, rx + 3, ry + 1);
    inked(cr, c.lighter(0.35), bottom - hgt - ry, bottom - hgt + ry, 2.5);
    // Bow.
    for (int s : {-1, 1}) {
        style::ellipse(cr, cx + s * 11, bottom - hgt - 6, 11, 7);
        inkedFlat(cr, style::kWhite, 1.5);
    }
    circle(cr, cx, bottom - hgt - 6, 5);
    inkedFlat(cr, style::kWhite, 1.5);
}

// Bunting: a string of little pennants drooping between two points.
inline void bunting(cairo_t* cr, double x0, double x1, double y, double sag, int n) {
    // Gives the point at fraction t along the string. The droop 4t(1 - t) is 0 at both ends and 1
    // in the middle, where the string hangs exactly `sag` below y.
    auto at = [&](double t, double& x, double& yy) {
        x = x0 + (x1 - x0) * t;
        yy = y + sag * 4 * t * (1 - t);
    };
    cairo_move_to(cr, x0, y);
    // Control points at one and two thirds, with a drop of about 4/3 of sag, make this curve the
    // same parabola as `at` to within rounding. Changing only one of the two would detach the
    // pennants from the string.
    cairo_curve_to(cr, x0 + (x1 - x0) / 3, y + sag * 1.33, x0 + (x1 - x0) * 2 / 3, y + sag * 1.33,
                   x1, y);
    stroke(cr, kInk.withAlpha(0.7), 1.5);
    const Color cs[] = {style::kPink, style::kLemon, style::kMint, style::kSky, style::kLilac};
    for (int i = 0; i < n; ++i) {
        // The half step centres each pennant in its share of the string, so none hangs at an end.
        // For x 0..240 and n 6 they sit at x 20, 60 and so on to 220, with gaps of 12 between
        // them.
        double t = (i + 0.5) / n, x, yy;
        at(t, x, yy);
        cairo_move_to(cr, x - 14, yy - 1);
        cairo_line_to(cr, x + 14, yy - 1);
        cairo_line_to(cr, x, yy + 30);
        cairo_close_path(cr);
        // The five colours repeat, so any n works; with six pennants the last one is pink again.
        inkedFlat(cr, cs[i % 5], 1.8);
    }
}

// Paints from back to front, so the order of the calls decides what covers what. Many positions
// are fixed numbers for a 768 x 1024 canvas and don't follow w and h, so another size would need
// them adjusted.
void drawDressBackground(cairo_t* cr, int w, int h) {
    const double floorY = 700, cx = w * 0.5;
    dressWall(cr, w, floorY);
    wainscot(cr, w, 560, floorY);
    dressFloor(cr, w, h, floorY);
    // Soft rug under the pedestal.
    style::ellipse(cr, cx, 820, 300, 70);
    fillRadial(cr, cx, 820, 300, rgb(0xFFFFFF, 0.6), rgb(0xFBD3E2, 0.5));
    alcove(cr, cx, 120, 178, floorY);
    bunting(cr, 0, 240, 88, 50, 6);
    bunting(cr, w - 240, w, 88, 50, 6);
    // The rack and the mirror end at y 740 and 720, below the floor line at 700, so they stand on
    // the floor in front of the wall.
    clothesRack(cr, 22, 200, 352, 740);
    hatBox(cr, 72, 800, 46, 50, style::kMint);
    // This smaller box stands on the mint one, whose lid is centred at y 750, so it must be drawn
    // second to overlap that lid.
    hatBox(cr, 80, 742, 36, 40, style::kLemon);
    standMirror(cr, 672, 450, 64, 150, 720);
    hatBox(cr, 690, 800, 48, 54, style::kLilac);
    pedestal(cr, cx, 788, 190, 44);
    // Top drape.
    valance(cr, w, 34, 26, 10, style::kRose.lighter(0.15));
    // The area runs over x 20..748 and y 140..660, since the last two lengths are a width and a
    // height. The fixed seed keeps the scatter repeatable.
    twinkles(cr, 0xD2E55, 20, 140, w - 40, 520, 16, style::kWhite, 4, 10);
}

// ---------------------------------------------------------------------------
// Frames.

void drawListFrame(cairo_t* cr, int w, int h) {
    // Flush with the window's right edge: the right corners run off canvas.
    const Color border = rgb(0xF08DB4);
    // The shape ends at w + 43 and its corner radius is 30, so the right corners only start to
    // bend at w + 13. The 14 units left free at the top make room for the bow.
    style::roundedRect(cr, 3, 14, w + 40, h - 18, 30);
    fillHorizontal(cr, 0, w, border.lighter(0.15), border.darker(0.92), true);
    stroke(cr, kInk, 3);
    // Inner panel behind the cells (list at x 20..120, y 40..550).
    style::roundedRect(cr, 13, 30, w + 40, h - 58, 20);
    fillVertical(cr, 30, h - 28, rgb(0xFFFBFD, 0.94), rgb(0xFDEAF3, 0.94), true);
    stroke(cr, border.darker(0.7), 2);
    // Stitching just inside the border.
    style::roundedRect(cr, 8, 20, w + 40, h - 30, 26);
    // The stitching runs at x 8, midway between the border's edge at 3 and the panel's at 13.
    cairo_set_dash(cr, (const double[]){6, 5}, 2, 0);
    stroke(cr, style::kWhite.withAlpha(0.9), 1.8);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Faint cell dividers every 150 units from the list's top.
    for (int i = 1; i < 4; ++i) {
        // The dividers come out at y 160, 310 and 460.
        double y = 40 + i * 150 - 30;
        cairo_move_to(cr, 26, y);
        cairo_line_to(cr, w - 6, y);
    }
    stroke(cr, border.withAlpha(0.22), 2);
    // Bow on top and a heart at the bottom.
    double bx = w * 0.55, by = 15;
    for (int s : {-1, 1}) {
        // `s` mirrors one loop of the bow to the other side. Both loops and tails start near (bx,
        // by), where the knot drawn after the loop covers the join.
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx + s * 16, by - 14, bx + s * 34, by - 10, bx + s * 32, by + 2);
        cairo_curve_to(cr, bx + s * 30, by + 12, bx + s * 14, by + 10, bx, by);
        cairo_close_path(cr);
        inked(cr, style::kRose, by - 12, by + 12, 2);
        cairo_move_to(cr, bx + s * 3, by + 4);
        cairo_line_to(cr, bx + s * 14, by + 14);
        stroke(cr, style::kRose.darker(0.7), 3);
    }
    circle(cr, bx, by, 7);
    inked(cr, style::kRose.lighter(0.2), by - 7, by + 7, 2);
    heartPath(cr, w * 0.55, h - 15, 20);
    inked(cr, style::kGold, h - 25, h - 5, 2);
}

void drawBarFrame(cairo_t* cr, int w, int h) {
    // A ribbon shelf across the bottom; the buttons sit at x 59..709,
    // y 11..91 (from the top), with the bottom corners off canvas.
    const Color border = rgb(0xB58AE6);
    // The bottom edge lies at h + 42 with a radius of 34, so the sides are still straight where
    // the canvas ends.
    style::roundedRect(cr, 2, 2, w - 4, h + 40, 34);
    fillVertical(cr, 0, h, border.lighter(0.3), border.darker(0.9), true);
    stroke(cr, kInk, 3);
    style::roundedRect(cr, 50, 7, w - 100, h - 4, 28);
    fillVertical(cr, 7, h, rgb(0xFFFBFE, 0.94), rgb(0xF1E6FB, 0.94), true);
    stroke(cr, border.darker(0.65), 2);
    // The stitching's top edge is at y 8, just inside the panel that begins at y 7, so it has to
    // be drawn after the panel to stay visible.
    style::roundedRect(cr, 8, 8, w - 16, h + 30, 28);
    cairo_set_dash(cr, (const double[]){6, 5}, 2, 0);
    stroke(cr, style::kWhite.withAlpha(0.85), 1.8);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Hearts on the end caps.
    for (double x : {27.0, w - 27.0}) {
        heartPath(cr, x, h * 0.52, 24);
        inked(cr, style::kPink, h * 0.4, h * 0.64, 2);
        style::gloss(cr, x - 5, h * 0.46, 3.5, 2.5, 0.7);
    }
}

// ---------------------------------------------------------------------------
// Category icons, drawn around (0, 0) in a box of about 56 x 56.

inline void iconHair(cairo_t* cr) {
    const Color hair = rgb(0x9A5B3C);
    // Back hair falling past the shoulders.
    cairo_move_to(cr, -20, -14);
    // The layers matter here: back hair first, then the face on top of it, then the fringe over
    // the forehead, and the features and bow last.
    cairo_curve_to(cr, -30, 4, -28, 22, -22, 28);
    cairo_line_to(cr, 22, 28);
    cairo_curve_to(cr, 28, 22, 30, 4, 20, -14);
    cairo_close_path(cr);
    inked(cr, hair, -14, 28, 2);
    // Face.
    style::ellipse(cr, 0, 2, 15, 17);
    inked(cr, style::kSkin, -15, 19, 2);
    // Fringe and crown of the head.
    cairo_move_to(cr, -22, 4);
    cairo_curve_to(cr, -26, -20, -10, -28, 0, -28);
    cairo_curve_to(cr, 10, -28, 26, -20, 22, 4);
    cairo_curve_to(cr, 16, -8, 8, -10, 2, -6);
    cairo_curve_to(cr, -4, -10, -14, -10, -22, 4);
    cairo_close_path(cr);
    inked(cr, hair, -28, 4, 2);
    style::gloss(cr, -8, -20, 7, 3, 0.5);
    // Eyes and smile.
    for (int s : {-1, 1}) {
        circle(cr, s * 6, 4, 2.2);
        fill(cr, kInk);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 9, 4, 0.2 * M_PI, 0.8 * M_PI);
    stroke(cr, kInk, 1.5);
    // Bow.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, 16, -18);
        cairo_line_to(cr, 16 + s * 9, -26);
        cairo_line_to(cr, 16 + s * 9, -10);
        cairo_close_path(cr);
        inkedFlat(cr, style::kRose, 1.5);
    }
    circle(cr, 16, -18, 3.5);
    inkedFlat(cr, style::kRose.lighter(0.3), 1.5);
}

inline void iconCrown(cairo_t* cr) {
    // The outline goes up the left side, through three points with two dips between them, and down
    // the right. The band drawn next covers its lower edge.
    cairo_move_to(cr, -24, 16);
    cairo_line_to(cr, -27, -12);
    cairo_line_to(cr, -13, 0);
    cairo_line_to(cr, 0, -20);
    cairo_line_to(cr, 13, 0);
    cairo_line_to(cr, 27, -12);
    cairo_line_to(cr, 24, 16);
    cairo_close_path(cr);
    inked(cr, style::kGold, -20, 16, 2.2);
    style::roundedRect(cr, -25, 12, 50, 10, 4);
    inked(cr, style::kGold.darker(0.92), 12, 22, 2);
    // Each ball sits 2 above a point of the crown and so covers the sharp tip.
    for (auto [x, y] : {std::pair{-27.0, -14.0}, std::pair{0.0, -22.0}, std::pair{27.0, -14.0}}) {
        circle(cr, x, y, 4);
        inked(cr, rgb(0xFFF1A8), y - 4, y + 4, 1.5);
    }
    const Color gems[] = {style::kSky, style::kRose, style::kMint};
    for (int i = 0; i < 3; ++i) {
        // The gems land at x -14, 0 and 14, on the middle line of the band that spans y 12..22.
        double x = -14 + i * 14;
        circle(cr, x, 17, 3.5);
        inked(cr, gems[i], 13, 21, 1.2);
    }
    heartPath(cr, 0, 2, 12);
    inked(cr, style::kRose, -4, 8, 1.5);
    style::gloss(cr, -10, -2, 4, 2, 0.6);
}

inline void iconNecklace(cairo_t* cr) {
    // Pearls along a U.
    const int n = 13;
    for (int i = 0; i < n; ++i) {
        // The angle runs from 9 to 171 degrees, and dividing by n - 1 makes both ends count. The
        // first pearl is near (-23.7, -13.3) and the middle one, i = 6, is at (0, 12), just where
        // the pendant is laid over it.
        double a = M_PI * (0.05 + 0.9 * i / (n - 1));
        double x = -std::cos(a) * 24, y = -18 + std::sin(a) * 30;
        circle(cr, x, y, 4.2);
        fillRadial(cr, x - 1.5, y - 1.5, 5, style::kWhite, rgb(0xE8DDF0), true);
        stroke(cr, kInk, 1.3);
    }
    // Heart pendant.
    heartPath(cr, 0, 20, 20);
    inked(cr, style::kRose, 10, 30, 2);
    style::gloss(cr, -4, 16, 3, 2, 0.7);
}

inline void iconEarrings(cairo_t* cr) {
    for (int s : {-1, 1}) {
        double x = s * 13;
        cairo_new_sub_path(cr);
        // The hook runs over the top from the left and stops a little past the right, leaving it
        // open below. The wider ink arc drawn first shows as a 1 unit edge around the gold.
        cairo_arc(cr, x, -20, 5, M_PI, 2.2 * M_PI);
        stroke(cr, kInk, 4.5);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, -20, 5, M_PI, 2.2 * M_PI);
        stroke(cr, style::kGold, 2.5);
        circle(cr, x, -9, 4);
        inked(cr, style::kGold, -13, -5, 1.5);
        // Drop gem.
        cairo_move_to(cr, x, -4);
        cairo_curve_to(cr, x + 12, 8, x + 10, 22, x, 22);
        cairo_curve_to(cr, x - 10, 22, x - 12, 8, x, -4);
        cairo_close_path(cr);
        inked(cr, s < 0 ? style::kSky : style::kPurple.lighter(0.2), -4, 22, 2);
        style::gloss(cr, x - 3, 9, 2.5, 4, 0.7);
    }
}

inline void iconTop(cairo_t* cr) {
    cairo_move_to(cr, -10, -22);
    cairo_curve_to(cr, -5, -16, 5, -16, 10, -22);
    cairo_line_to(cr, 26, -14);
    cairo_line_to(cr, 30, 0);
    cairo_line_to(cr, 19, 3);
    cairo_line_to(cr, 18, 24);
    cairo_line_to(cr, -18, 24);
    cairo_line_to(cr, -19, 3);
    cairo_line_to(cr, -30, 0);
    cairo_line_to(cr, -26, -14);
    cairo_close_path(cr);
    inked(cr, style::kSky, -22, 24, 2.2);
    heartPath(cr, 0, 6, 16);
    fill(cr, style::kPink);
    // Two separate seam lines, from the armpits up into the shoulders, share one stroke.
    cairo_move_to(cr, -19, 3);
    cairo_line_to(cr, -21, -8);
    cairo_move_to(cr, 19, 3);
    cairo_line_to(cr, 21, -8);
    stroke(cr, style::kSky.darker(0.7), 1.5);
}

inline void iconBottom(cairo_t* cr) {
    // Trousers with turned-up hems.
    cairo_move_to(cr, -18, -24);
    cairo_line_to(cr, 18, -24);
    cairo_line_to(cr, 22, 24);
    cairo_line_to(cr, 5, 24);
    // This point between the legs, at y -6, is what splits the shape into two trouser legs.
    cairo_line_to(cr, 0, -6);
    cairo_line_to(cr, -5, 24);
    cairo_line_to(cr, -22, 24);
    cairo_close_path(cr);
    inked(cr, style::kBlue, -24, 24, 2.2);
    cairo_rectangle(cr, -18, -24, 36, 7);
    inkedFlat(cr, style::kBlue.darker(0.85), 1.8);
    circle(cr, 0, -20.5, 2);
    fill(cr, style::kGold);
    for (int s : {-1, 1}) {
        cairo_move_to(cr, s * 22, 18);
        cairo_line_to(cr, s * 5, 18);
    }
    stroke(cr, style::kBlue.lighter(0.4), 2.5);
    cairo_move_to(cr, -11, -12);
    cairo_curve_to(cr, -10, -8, -6, -8, -4, -10);
    cairo_move_to(cr, 11, -12);
    cairo_curve_to(cr, 10, -8, 6, -8, 4, -10);
    stroke(cr, style::kBlue.lighter(0.5), 1.5);
}

inline void iconDress(cairo_t* cr) {
    // Bodice with straps and a full skirt.
    cairo_move_to(cr, -9, -26);
    cairo_line_to(cr, -9, -16);
    cairo_move_to(cr, 9, -26);
    cairo_line_to(cr, 9, -16);
    stroke(cr, kInk, 4);
    cairo_move_to(cr, -11, -17);
    cairo_curve_to(cr, -4, -13, 4, -13, 11, -17);
    cairo_line_to(cr, 9, -3);
    cairo_curve_to(cr, 22, 8, 28, 18, 30, 26);
    cairo_curve_to(cr, 10, 30, -10, 30, -30, 26);
    cairo_curve_to(cr, -28, 18, -22, 8, -9, -3);
    cairo_close_path(cr);
    inked(cr, style::kPink, -17, 28, 2.2);
    cairo_move_to(cr, -9, -3);
    cairo_curve_to(cr, -3, 0, 3, 0, 9, -3);
    stroke(cr, style::kRose, 3);
    for (int k = -2; k <= 2; ++k) {
        // The folds start 3 apart under the waist and end 10 apart at the hem, like the flare of
        // the skirt.
        cairo_move_to(cr, k * 3, 2);
        cairo_line_to(cr, k * 10, 26);
    }
    stroke(cr, style::kPink.darker(0.8), 1.3);
    // Scalloped hem.
    for (int i = 0; i < 6; ++i) circle(cr, -25 + i * 10, 27, 3);
    fill(cr, style::kWhite);
}

inline void iconBracelet(cairo_t* cr) {
    // A bangle seen at a slant, beads around it.
    style::ellipse(cr, 0, 4, 24, 14);
    stroke(cr, kInk, 9);
    style::ellipse(cr, 0, 4, 24, 14);
    stroke(cr, style::kGold, 5.5);
    const Color cs[] = {style::kRose, style::kSky, style::kMint, style::kLilac, style::kLemon};
    for (int i = 0; i < 10; ++i) {
        // Beads are 36 degrees apart, shifted by 0.3 radians. With the test below, i = 0..4 are
        // drawn and i = 5..9 are skipped (i = 5 has a sine of about -0.3), so each of the five
        // colours shows once.
        double a = i * 2 * M_PI / 10 + 0.3;
        double x = std::cos(a) * 24, y = 4 + std::sin(a) * 14;
        if (std::sin(a) < -0.2) continue;  // beads behind stay hidden
        circle(cr, x, y, 5.5);
        inked(cr, cs[i % 5], y - 5, y + 5, 1.5);
        style::gloss(cr, x - 1.5, y - 2, 1.8, 1.3, 0.8);
    }
    // A charm hanging from the front.
    cairo_move_to(cr, 0, 18);
    cairo_line_to(cr, 0, 22);
    stroke(cr, kInk, 1.5);
    frameart::sparklePath(cr, 0, -14, 8);
    inkedFlat(cr, style::kLemon, 1.3);
}

inline void iconShoes(cairo_t* cr) {
    // A pump with a heel, side view, toe to the left.
    cairo_move_to(cr, -28, 14);
    cairo_curve_to(cr, -30, 4, -22, 0, -12, 2);
    cairo_curve_to(cr, -2, 4, 6, -2, 12, -12);
    cairo_curve_to(cr, 16, -20, 26, -20, 28, -12);
    cairo_line_to(cr, 27, 2);
    cairo_line_to(cr, 24, 22);
    cairo_line_to(cr, 19, 22);
    cairo_line_to(cr, 18, 10);
    cairo_curve_to(cr, 6, 12, -6, 16, -16, 18);
    cairo_curve_to(cr, -22, 19, -27, 18, -28, 14);
    cairo_close_path(cr);
    inked(cr, style::kRose, -20, 22, 2.2);
    // Opening.
    cairo_move_to(cr, -12, 3);
    cairo_curve_to(cr, -2, 8, 10, 2, 24, -10);
    stroke(cr, style::kRose.darker(0.6), 2);
    // Bow on the toe.
    for (int s : {-1, 1}) {
        // The two loops leave a gap of 1 between them, which the gold centre covers.
        style::ellipse(cr, -16 + s * 6, 3, 5.5, 4);
        inkedFlat(cr, style::kWhite, 1.4);
    }
    circle(cr, -16, 3, 2.5);
    fill(cr, style::kGold);
    style::gloss(cr, 16, -12, 5, 2.5, 0.6);
}

inline void iconBag(cairo_t* cr) {
    // The handle is drawn before the body, which hides its ends at y -6.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -6, 15, M_PI, 2 * M_PI);
    stroke(cr, kInk, 7);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -6, 15, M_PI, 2 * M_PI);
    stroke(cr, style::kGold, 3.5);
    cairo_move_to(cr, -22, -6);
    cairo_line_to(cr, 22, -6);
    cairo_line_to(cr, 27, 22);
    cairo_curve_to(cr, 10, 26, -10, 26, -27, 22);
    cairo_close_path(cr);
    inked(cr, style::kLilac, -6, 24, 2.2);
    // Flap with a clasp.
    cairo_move_to(cr, -22, -6);
    cairo_line_to(cr, 22, -6);
    cairo_line_to(cr, 20, 4);
    cairo_curve_to(cr, 8, 10, -8, 10, -20, 4);
    cairo_close_path(cr);
    inked(cr, style::kPurple.lighter(0.25), -6, 10, 2);
    // The clasp is centred at y 8, close to the flap's lowest point, so it overlaps both the flap
    // and the body.
    heartPath(cr, 0, 8, 11);
    inked(cr, style::kGold, 3, 13, 1.5);
}

void drawKindButton(cairo_t* cr, int w, int h, int kind) {
    // Disc colours run through the palette so neighbours differ.
    const Color discs[10] = {rgb(0xFFD3A8), rgb(0xB58AE6), rgb(0x9FD8FF), rgb(0xFFB3CF),
                             rgb(0x9EE6C8), rgb(0xFFE98A), rgb(0xC9A7F2), rgb(0xFFC7A8),
                             rgb(0xA8E0F0), rgb(0xFF9EBB)};
    // Raising the disc by 1.5 leaves more room below for the shadow that candyDisc drops by 0.07
    // R. In a 100 x 100 picture R is 46 and the shadow ends near y 97.7.
    double cx = w * 0.5, cy = h * 0.5 - 1.5, R = std::min(w, h) * 0.46;
    // `kind` counts from 1 and must not be lower, since 0 would give the index -1. Values above 10
    // reuse the colours but get the bag icon from the default case.
    double r = candyDisc(cr, cx, cy, R, discs[(kind - 1) % 10]);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 1);
    // The icons are drawn for a disc of radius 33, so this fits them to the real one: for a 100
    // unit button r is 37.72 and the scale about 1.14.
    double k = r / 33.0;
    cairo_scale(cr, k, k);
    switch (kind) {
        case 1:
            iconHair(cr);
            break;
        case 2:
            iconCrown(cr);
            break;
        case 3:
            iconNecklace(cr);
            break;
        case 4:
            iconEarrings(cr);
            break;
        case 5:
            iconTop(cr);
            break;
        case 6:
            iconBottom(cr);
            break;
        case 7:
            iconDress(cr);
            break;
        case 8:
            iconBracelet(cr);
            break;
        case 9:
            iconShoes(cr);
            break;
        default:
            iconBag(cr);
            break;
    }
    // Must come before the gloss, which takes its position and radius in canvas units rather than
    // icon units.
    cairo_restore(cr);
    candyGloss(cr, cx, cy, r, 0.4);
}

}  // namespace assetgen::rooms
