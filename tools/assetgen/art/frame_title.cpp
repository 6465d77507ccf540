// The loading splash, the title background and the two jars at its bottom.
//
// The title background is a salon vanity: striped wallpaper, a draped
// curtain, and a big bulb-lit mirror behind the start button. The jars
// (two full-width pictures that share one position at the window bottom)
// stand on the vanity: a cream jar on the left and an apothecary jar on the
// right; between them an open powder compact that the magic particles rise
// from, drawn with the left jar so the particles pass over it.
#include "frame_title.h"

#include <cairo.h>

#include <cmath>

#include "frame_common.h"
#include "frame_letters.h"

namespace assetgen::frameart {

namespace {

using title_layout::kMagicX;
using title_layout::kMagicY;

// Paints the back layer by laying stripes 48 wide at every 96 units over a vertical gradient, then
// a motif column down the middle of each stripe. Color b only tints the gradient, because it goes
// on at 55 % opacity.
inline void wallpaper(cairo_t* cr, int w, int h, const Color& a, const Color& b) {
    using namespace style;
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, a.lighter(0.2), a);
    const double sw = 48;
    // The rectangles pile up in one path and are filled together after the loop. Stripes start at
    // x = 0, 96, 192 and so on, so the first one touches the left edge; the last may run past w
    // and is cut by the picture.
    for (double x = 0; x < w; x += sw * 2) {
        cairo_rectangle(cr, x, 0, sw, h);
    }
    fill(cr, b.withAlpha(0.55));
    // Tiny hearts and dots on the lighter stripes.
    for (double x = sw / 2; x < w; x += sw * 2)
        for (double y = 30, i = 0; y < h; y += 64, ++i) {
            // Row i sits at y = 30 + 64 * i, with a dot in even rows and a heart in odd ones. The
            // counter shares its declaration with y and is therefore a double, so it needs the
            // cast before the remainder can be taken.
            if (int(i) % 2)
                heartPath(cr, x, y, 12);
            else
                circle(cr, x, y, 3.5);
            fill(cr, kWhite.withAlpha(0.7));
        }
}

// Draws one curtain from the wall at edgeX inwards. Every horizontal offset is multiplied by side,
// so 1 makes the curtain grow rightwards from the left wall and -1 gives its mirror image from the
// right wall.
inline void drape(cairo_t* cr, double edgeX, int side, double h, const Color& c) {
    using namespace style;
    // A curtain hanging from the top, gathered by a ribbon at 60 % height.
    double w = 120, tieY = h * 0.6;
    // The outline is kept in a lambda because it is needed twice, once to paint the cloth and once
    // to clip the folds. With w = 120 it is 120 wide at the top, 38.4 at the tie and 74.4 at the
    // hem.
    auto shape = [&] {
        cairo_move_to(cr, edgeX, 0);
        cairo_line_to(cr, edgeX + side * w, 0);
        cairo_curve_to(cr, edgeX + side * w * 0.9, tieY * 0.5, edgeX + side * w * 0.45, tieY * 0.85,
                       edgeX + side * w * 0.32, tieY);
        cairo_curve_to(cr, edgeX + side * w * 0.5, tieY + 60, edgeX + side * w * 0.7, h - 40,
                       edgeX + side * w * 0.62, h);
        cairo_line_to(cr, edgeX, h);
        cairo_close_path(cr);
    };
    shape();
    // Ink goes down before the color on the same path, so an opaque fill covers the inner half of
    // the line and about 1.5 of its 3 units stay visible outside. The other outlined shapes here
    // follow the same order; swapping the two calls would make the lines look heavier.
    strokeKeep(cr, kInk, 3);
    fillHorizontal(cr, edgeX, edgeX + side * w, c.darker(0.85), c.lighter(0.25));
    // Folds.
    cairo_save(cr);
    shape();
    cairo_clip(cr);
    // Each fold is two curves that meet at the tie. For i = 3 the line starts 79.2 from the wall,
    // narrows to 36 at the tie, just inside the 38.4 of cloth there, and ends at 64.8 on the hem.
    // The clip trims whatever strays outside the curtain.
    for (int i = 1; i < 4; ++i) {
        double fx = edgeX + side * w * 0.22 * i;
        cairo_move_to(cr, fx, 0);
        cairo_curve_to(cr, fx, tieY * 0.6, edgeX + side * w * 0.2 * (i * 0.6), tieY * 0.9,
                       edgeX + side * w * 0.1 * i, tieY);
        cairo_move_to(cr, edgeX + side * w * 0.1 * i, tieY);
        cairo_curve_to(cr, edgeX + side * w * 0.14 * i, tieY + 80, edgeX + side * w * 0.2 * i,
                       h - 60, edgeX + side * w * 0.18 * i, h);
    }
    stroke(cr, c.darker(0.75).withAlpha(0.6), 3);
    cairo_restore(cr);
    // Ribbon tie with a bow.
    double bx = edgeX + side * w * 0.3, by = tieY;
    // For the right curtain bx lies to the left of edgeX, so the smaller x and the absolute
    // distance are taken to keep the width positive. On both sides the band is 36 + 8 = 44 wide
    // and reaches 4 units beyond the wall.
    roundedRect(cr, std::min(edgeX, bx) - 4, by - 8, std::abs(bx - edgeX) + 8, 16, 6);
    strokeKeep(cr, kInk, 2.5);
    fill(cr, kGold);
    for (int s : {-1, 1}) {
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx + s * 14, by - 22, bx + s * 32, by - 12, bx + s * 28, by);
        cairo_curve_to(cr, bx + s * 32, by + 12, bx + s * 14, by + 20, bx, by);
        cairo_close_path(cr);
        strokeKeep(cr, kInk, 2.5);
        fill(cr, kGold.lighter(0.2));
    }
    // The knot comes last because it hides the point where the two loops meet.
    circle(cr, bx, by, 6);
    strokeKeep(cr, kInk, 2);
    fill(cr, kGold);
}

// Draws the scalloped strip across the top edge: cloth first, then the pearls, then a tassel at
// each inner joint. The scallop width follows w, while the depth stays at 64.
inline void valance(cairo_t* cr, int w, const Color& c) {
    using namespace style;
    const int n = 8;
    double sw = double(w) / n, depth = 64;
    auto shape = [&] {
        // The path starts 10 units above the picture so that the ink along the top edge falls out
        // of sight.
        cairo_move_to(cr, 0, -10);
        cairo_line_to(cr, w, -10);
        cairo_line_to(cr, w, depth - 24);
        // The path has just come down the right side, so the scallops run from right to left: x0
        // is the right end of a scallop and x1 its left end. Both ends lie at y = 40 with control
        // points at 74, which puts the lowest point at 40 + 0.75 * 34 = 65.5.
        for (int i = n - 1; i >= 0; --i) {
            double x0 = (i + 1) * sw, x1 = i * sw;
            cairo_curve_to(cr, x0 - sw * 0.1, depth + 10, x1 + sw * 0.1, depth + 10, x1,
                           depth - 24);
        }
        cairo_close_path(cr);
    };
    shape();
    strokeKeep(cr, kInk, 3);
    fillVertical(cr, 0, depth, c.lighter(0.25), c.darker(0.85));
    // Fringe of pearls along the scallops and tassels between them.
    for (int i = 0; i < n; ++i) {
        // Five pearls per scallop, at sixths of its width; k = 0 and k = 6 are left out because
        // those points are the joints.
        for (int k = 1; k < 6; ++k) {
            double t = k / 6.0;
            double x = i * sw + sw * t;
            // The factor 4 and the division by 4 cancel out, leaving a parabola that is 0 at the
            // joints and 34 in the middle, plus an offset of 2. For k = 3 this gives 40 + 34 + 2 =
            // 76, so the pearls hang a little below the cloth.
            double y = depth - 24 + 4 * (34.0 * (1 - (2 * t - 1) * (2 * t - 1))) / 4 + 2;
            circle(cr, x, y, 3.5);
        }
    }
    fill(cr, kWhite);
    // Starts at 1 and stops before n, so tassels hang at the seven inner joints and none is cut in
    // half by the picture's sides. The cord is drawn first, then the skirt, and the bead last to
    // cover the place where they join.
    for (int i = 1; i < n; ++i) {
        double x = i * sw, y = depth - 24;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 18);
        stroke(cr, kGold.darker(0.7), 2);
        cairo_move_to(cr, x - 6, y + 34);
        cairo_line_to(cr, x - 4, y + 16);
        cairo_line_to(cr, x + 4, y + 16);
        cairo_line_to(cr, x + 6, y + 34);
        cairo_close_path(cr);
        strokeKeep(cr, kInk, 2);
        fill(cr, kGold);
        circle(cr, x, y + 14, 5);
        strokeKeep(cr, kInk, 2);
        fill(cr, kGold.lighter(0.3));
    }
}

// The vanity mirror: an oval gold frame with glowing bulbs and a bow.
inline void vanityMirror(cairo_t* cr, double cx, double cy, double rx, double ry, Rng& rng) {
    using namespace style;
    // The glow goes down before the frame so that only its outer part shows. The frame is then
    // built from the outside in: a band out to rx + 26, a highlight ring at rx + 12 and the glass
    // at rx.
    style::softDisc(cr, cx, cy, std::max(rx, ry) * 1.25, kWhite.withAlpha(0.5));
    style::ellipse(cr, cx, cy + 8, rx + 26, ry + 26);
    fill(cr, kInk.withAlpha(0.18));
    style::ellipse(cr, cx, cy, rx + 26, ry + 26);
    strokeKeep(cr, kInk, 4);
    fillVertical(cr, cy - ry, cy + ry, kLemon.lighter(0.2), kGold.darker(0.85));
    style::ellipse(cr, cx, cy, rx + 12, ry + 12);
    stroke(cr, kWhite.withAlpha(0.7), 3);
    style::ellipse(cr, cx, cy, rx, ry);
    strokeKeep(cr, kGold.darker(0.6), 3);
    // This gradient needs three stops, so it is built by hand and fills the glass path that
    // strokeKeep left in place. Destroying the pattern afterwards only drops this function's
    // reference, as cairo holds its own while the pattern is the source.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.84, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 0.86, 0.82, 0.99);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.84, 0.92);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    // cairo_fill has used up the path, so the ellipse is made again for the clip. Clouds, sparkles
    // and streaks are placed by the glass's bounding box, and without the clip they would spill
    // over the gold frame.
    style::ellipse(cr, cx, cy, rx, ry);
    cairo_clip(cr);
    // A dreamy sky in the glass: clouds, sparkles and two broad shine streaks.
    cloud(cr, cx - rx * 0.95, cy - ry * 0.35, rx * 0.9, 0.9);
    cloud(cr, cx + rx * 0.1, cy + ry * 0.05, rx * 1.0, 0.85);
    cloud(cr, cx - rx * 0.6, cy + ry * 0.6, rx * 0.8, 0.8);
    for (int i = 0; i < 14; ++i)
        sparkle(cr, cx + rng.uniform(-rx, rx), cy + rng.uniform(-ry, ry), rng.uniform(5, 13),
                kWhite.withAlpha(0.9), false);
    // Each streak leans right by 0.9 * rx from bottom to top. The test against -0.3 tells the two
    // apart: the first is 0.3 * rx wide and the second 0.12 * rx, or 63 and 25.2 for rx = 210.
    // Both are filled in one go.
    for (double off : {-0.55, -0.2}) {
        cairo_move_to(cr, cx + rx * off, cy + ry);
        cairo_line_to(cr, cx + rx * (off + 0.9), cy - ry);
        cairo_line_to(cr, cx + rx * (off + 0.9 + (off < -0.3 ? 0.3 : 0.12)), cy - ry);
        cairo_line_to(cr, cx + rx * (off + (off < -0.3 ? 0.3 : 0.12)), cy + ry);
        cairo_close_path(cr);
    }
    fill(cr, kWhite.withAlpha(0.35));
    cairo_restore(cr);
    // Bulbs round the frame.
    const int n = 18;
    for (int i = 0; i < n; ++i) {
        // The half step keeps the very top free for the bow. With 18 bulbs the spacing is 20
        // degrees, so the first sits at -80 degrees and the last at 260, each 10 degrees from the
        // top. An offset of 19 centers them between the highlight ring at 12 and the outer rim at
        // 26.
        double a = -M_PI / 2 + (i + 0.5) * 2 * M_PI / n;
        double bx = cx + std::cos(a) * (rx + 19), by = cy + std::sin(a) * (ry + 19);
        style::softDisc(cr, bx, by, 28, kLemon.withAlpha(0.55));
        circle(cr, bx, by, 11.5);
        strokeKeep(cr, kGold.darker(0.6), 2.5);
        fillRadial(cr, bx - 3, by - 4, 14, kWhite, kLemon);
        gloss(cr, bx - 3.5, by - 4, 3, 2, 0.9);
    }
    // Bow on top.
    double bx = cx, by = cy - ry - 22;
    // Each side gets its loop and then its hanging tail, mirrored through s. Both start at the
    // center point, which the round knot covers after the loop.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx + s * 24, by - 38, bx + s * 60, by - 24, bx + s * 54, by);
        cairo_curve_to(cr, bx + s * 60, by + 22, bx + s * 26, by + 30, bx, by);
        cairo_close_path(cr);
        strokeKeep(cr, kInk, 3);
        fillVertical(cr, by - 34, by + 28, kPink.lighter(0.3), kRose);
        cairo_move_to(cr, bx + s * 4, by + 6);
        cairo_curve_to(cr, bx + s * 14, by + 30, bx + s * 20, by + 44, bx + s * 30, by + 56);
        cairo_line_to(cr, bx + s * 18, by + 60);
        cairo_curve_to(cr, bx + s * 12, by + 44, bx + s * 6, by + 28, bx, by + 8);
        cairo_close_path(cr);
        strokeKeep(cr, kInk, 2.5);
        fill(cr, kRose);
    }
    circle(cr, bx, by, 11);
    strokeKeep(cr, kInk, 3);
    fill(cr, kPink);
    gloss(cr, bx - 3, by - 4, 3, 2, 0.8);
}

}  // namespace

// Paints strictly from back to front, as each layer relies on covering parts of the one before.
// Horizontal places mostly follow w, but the mirror, table line, drapes and petals use fixed
// heights such as 585, 872 and 800, so a picture of another height needs these numbers adjusted
// together.
void drawTitleBackground(cairo_t* cr, int w, int h) {
    using namespace style;
    // One generator serves the bubbles, the mirror's sparkles and the sparkles in the air, in that
    // order. An extra draw in an early step shifts the random values of everything after it.
    Rng rng("background_begin.png");
    wallpaper(cr, w, h, rgb(0xFFC2D9), rgb(0xFFE3EE));
    // Soft light from above the mirror.
    style::softDisc(cr, w * 0.5, h * 0.42, w * 0.75, kWhite.withAlpha(0.45));
    // Floating bubbles.
    for (int i = 0; i < 16; ++i) {
        // The lowest bubble can reach y = 820 + 26 = 846, which stays above the table line at 872.
        double x = rng.uniform(0, w), y = rng.uniform(80, 820), r = rng.uniform(8, 26);
        circle(cr, x, y, r);
        fillRadial(cr, x - r * 0.3, y - r * 0.3, r * 1.3, kWhite.withAlpha(0.1),
                   kWhite.withAlpha(0.55));
        // The fill consumed the circle, so it is made again for the thin rim.
        circle(cr, x, y, r);
        stroke(cr, kWhite.withAlpha(0.8), 1.5);
        gloss(cr, x - r * 0.35, y - r * 0.35, r * 0.2, r * 0.14, 0.8);
    }
    // With cy = 585 and ry = 250 the frame ends at 585 + 250 + 26 = 861, just above the table at
    // 872. Making the mirror taller or moving it down would let the table, drawn next, cut into
    // the frame.
    vanityMirror(cr, w * 0.5, 585, 210, 250, rng);
    // The vanity's table top, seen from above: the jars stand on it.
    double top = 872;
    // The rectangle overshoots the picture by 10 units at the left, right and bottom, so its ink
    // shows only along the back edge of the table.
    cairo_rectangle(cr, -10, top, w + 20, h - top + 10);
    strokeKeep(cr, kInk, 3);
    fillVertical(cr, top, h, rgb(0xF9E4EE), kWhite);
    // Soft reflection of the mirror's glow on the polished top.
    cairo_save(cr);
    cairo_rectangle(cr, 0, top, w, h - top);
    cairo_clip(cr);
    // Moving the origin before scaling makes the squash work around the glow's own center. The
    // radius of 260 shrinks to 65 vertically, so the glow would start at 912 - 65 = 847; the clip
    // cuts it off at 872 and keeps it off the wall.
    cairo_translate(cr, w * 0.5, top + 40);
    cairo_scale(cr, 1.0, 0.25);
    style::softDisc(cr, 0, 0, 260, kLemon.withAlpha(0.45));
    cairo_restore(cr);
    cairo_rectangle(cr, 0, top + 1, w, 10);
    fillVertical(cr, top, top + 10, kInk.withAlpha(0.15), kInk.withAlpha(0.0));
    // Lace edge along the wall.
    for (double x = 0; x < w + 20; x += 24) {
        // Without a new sub-path cairo would join each arc to the end of the one before with a
        // straight line. As y grows downwards, the angles from 0 to pi give the lower half circle,
        // so the lace hangs from the edge; radius 12 at a spacing of 24 makes neighbors touch.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, top, 12, 0, M_PI);
    }
    strokeKeep(cr, kPink.darker(0.9), 2);
    fill(cr, kWhite);
    for (double x = 0; x < w + 20; x += 24) circle(cr, x, top + 6, 3);
    fill(cr, kPink.lighter(0.3));
    // A few petals and sparkles on the table.
    const double petals[][3] = {
        {210, 950, 0.4}, {520, 1000, -0.6}, {418, 940, 1.2}, {60, 1004, 2.0}};
    for (auto& pt : petals) {
        cairo_save(cr);
        cairo_translate(cr, pt[0], pt[1]);
        cairo_rotate(cr, pt[2]);
        heartPath(cr, 0, 0, 16);
        // The heart can be filled after the restore because cairo stores path points already
        // transformed, and the path is not part of the saved state. Only the rotation is undone,
        // ready for the next petal.
        cairo_restore(cr);
        fill(cr, kPink.withAlpha(0.8));
    }
    // Drapes and valance frame the room; the title sits over the valance.
    drape(cr, 0, 1, 800, kLilac);
    drape(cr, w, -1, 800, kLilac);
    valance(cr, w, kPurple.lighter(0.15));
    // Sparkles in the air.
    for (int i = 0; i < 22; ++i)
        sparkle(cr, rng.uniform(20, w - 20), rng.uniform(90, 840), rng.uniform(5, 14),
                i % 3 ? kWhite : kLemon);
}

namespace {

// A round cream jar with a lid, a label and a bow (the left jar).
inline void bigCreamJar(cairo_t* cr, double cx, double bottom, double w, double h) {
    using namespace style;
    Color body = kPink, lid = kPurple;
    groundShadow(cr, cx, bottom - 2, w * 0.6, 14, 0.35);
    // The body takes the lower 72 % of the height and the lid the rest. For h = 250 the body
    // starts 180 above the bottom and the lid band reaches down to 175, so the band overlaps the
    // body by 5 and hides its flat upper edge.
    double bodyTop = bottom - h * 0.72;
    double hh = bottom - bodyTop;
    auto bodyPath = [&] {
        // Gently bulging sides, like a pot of cream.
        cairo_move_to(cr, cx - w * 0.44, bodyTop);
        cairo_curve_to(cr, cx - w * 0.56, bodyTop + hh * 0.2, cx - w * 0.56, bottom - hh * 0.12,
                       cx - w * 0.38, bottom - 4);
        cairo_line_to(cr, cx + w * 0.38, bottom - 4);
        cairo_curve_to(cr, cx + w * 0.56, bottom - hh * 0.12, cx + w * 0.56, bodyTop + hh * 0.2,
                       cx + w * 0.44, bodyTop);
        cairo_close_path(cr);
    };
    bodyPath();
    strokeKeep(cr, kInk, 4);
    fillHorizontal(cr, cx - w / 2, cx + w / 2, body.lighter(0.45), body.darker(0.85));
    // Label with a heart.
    double ly = bodyTop + (bottom - bodyTop) * 0.25, lh = (bottom - bodyTop) * 0.46;
    roundedRect(cr, cx - w * 0.34, ly, w * 0.68, lh, 16);
    strokeKeep(cr, kRose.darker(0.6), 3);
    fill(cr, kCream);
    heartPath(cr, cx, ly + lh * 0.5, lh * 0.6);
    strokeKeep(cr, kRose.darker(0.6), 3);
    fillVertical(cr, ly, ly + lh, kPink.lighter(0.2), kRose);
    gloss(cr, cx - lh * 0.12, ly + lh * 0.36, lh * 0.07, lh * 0.05, 0.8);
    for (int s : {-1, 1}) sparkle(cr, cx + s * w * 0.23, ly + lh * 0.3, 8, kGold, false);
    // Shine down the left side.
    cairo_move_to(cr, cx - w * 0.43, bodyTop + hh * 0.18);
    cairo_curve_to(cr, cx - w * 0.48, bodyTop + hh * 0.4, cx - w * 0.47, bottom - hh * 0.3,
                   cx - w * 0.41, bottom - hh * 0.16);
    stroke(cr, kWhite.withAlpha(0.6), 9);
    // Lid.
    double lidTop = bottom - h;
    // The dome's flat base lies at 14 % of the height and the band begins at 12 %, so the band
    // must be drawn after the dome to cover the seam.
    cairo_move_to(cr, cx - w * 0.42, lidTop + h * 0.14);
    cairo_curve_to(cr, cx - w * 0.36, lidTop + h * 0.02, cx + w * 0.36, lidTop + h * 0.02,
                   cx + w * 0.42, lidTop + h * 0.14);
    cairo_close_path(cr);
    strokeKeep(cr, kInk, 4);
    fillVertical(cr, lidTop, lidTop + h * 0.14, lid.lighter(0.45), lid);
    roundedRect(cr, cx - w * 0.54, lidTop + h * 0.12, w * 1.08, h * 0.18, 18);
    strokeKeep(cr, kInk, 4);
    fillVertical(cr, lidTop + h * 0.1, lidTop + h * 0.3, lid.lighter(0.35), lid.darker(0.85));
    for (int i = 0; i < 12; ++i) {
        // Dividing by 11 rather than 12 puts a bead at both ends: for w = 250 they run from cx -
        // 115 to cx + 115.
        circle(cr, cx - w * 0.46 + i * w * 0.92 / 11, lidTop + h * 0.27, 4);
    }
    fill(cr, kWhite.withAlpha(0.85));
    // Pearl knob.
    circle(cr, cx, lidTop + h * 0.07, h * 0.07);
    strokeKeep(cr, kInk, 3);
    fillRadial(cr, cx - 6, lidTop + h * 0.04, h * 0.1, kWhite, kLilac);
    gloss(cr, cx - w * 0.3, lidTop + h * 0.15, w * 0.1, h * 0.025, 0.6);
}

// An open powder compact lying on the table: the magic rises from its pan.
inline void magicCompact(cairo_t* cr, double cx, double panY, double w) {
    using namespace style;
    // Works from back to front around panY, the middle of the pan: shadow, tipped lid, hinge,
    // base, pan and powder. The base and pan measurements are repeated in magicCompactFront and
    // must be changed in both places.
    groundShadow(cr, cx, panY + 30, w * 0.6, 10, 0.35);
    // Mirror lid, tipped back.
    double lh = w * 0.62;
    style::ellipse(cr, cx, panY - lh * 0.55, w * 0.46, lh * 0.5);
    strokeKeep(cr, kInk, 3.5);
    fillVertical(cr, panY - lh, panY, kPink.lighter(0.2), kRose);
    style::ellipse(cr, cx, panY - lh * 0.55, w * 0.38, lh * 0.41);
    strokeKeep(cr, kGold.darker(0.6), 2.5);
    fillVertical(cr, panY - lh, panY - lh * 0.1, rgb(0xEAF4FF), kLilac.lighter(0.3));
    cairo_save(cr);
    style::ellipse(cr, cx, panY - lh * 0.55, w * 0.38, lh * 0.41);
    cairo_clip(cr);
    cairo_move_to(cr, cx - w * 0.3, panY);
    cairo_line_to(cr, cx + w * 0.05, panY - lh);
    cairo_line_to(cr, cx + w * 0.2, panY - lh);
    cairo_line_to(cr, cx - w * 0.15, panY);
    cairo_close_path(cr);
    fill(cr, kWhite.withAlpha(0.5));
    cairo_restore(cr);
    sparkle(cr, cx + w * 0.16, panY - lh * 0.72, 9, kWhite, false);
    // Hinge and base.
    roundedRect(cr, cx - 14, panY - 10, 28, 12, 4);
    strokeKeep(cr, kInk, 2.5);
    fill(cr, kGold);
    double bh = 26;
    roundedRect(cr, cx - w / 2, panY - 4, w, bh, bh / 2);
    strokeKeep(cr, kInk, 3.5);
    fillVertical(cr, panY - 4, panY + bh, kPink.lighter(0.1), kRose.darker(0.85));
    style::ellipse(cr, cx, panY, w * 0.5, 12);
    strokeKeep(cr, kInk, 3);
    fill(cr, kGold);
    // Glowing powder.
    style::ellipse(cr, cx, panY, w * 0.4, 8);
    fillRadial(cr, cx, panY, w * 0.4, kWhite, kPeach);
    style::softDisc(cr, cx, panY - 6, w * 0.55, kLemon.withAlpha(0.55));
    for (int i = -2; i <= 2; ++i)
        sparkle(cr, cx + i * w * 0.16, panY - 14 - (i % 2 ? 12 : 0), 6, kWhite);
}

// A tall apothecary jar of pink sparkle cream (the right jar).
inline void apothecaryJar(cairo_t* cr, double cx, double bottom, double w, double h, Rng& rng) {
    using namespace style;
    groundShadow(cr, cx, bottom - 2, w * 0.62, 12, 0.35);
    double neckY = bottom - h * 0.78, top = bottom - h;
    // The glass outline is used three times: for the pale fill, for the clip around the contents
    // and for the final ink line.
    auto glass = [&] {
        cairo_move_to(cr, cx - w * 0.3, neckY);
        cairo_curve_to(cr, cx - w * 0.56, neckY + h * 0.05, cx - w * 0.52, bottom - 4, cx - w * 0.4,
                       bottom - 4);
        cairo_line_to(cr, cx + w * 0.4, bottom - 4);
        cairo_curve_to(cr, cx + w * 0.52, bottom - 4, cx + w * 0.56, neckY + h * 0.05, cx + w * 0.3,
                       neckY);
        cairo_close_path(cr);
    };
    glass();
    strokeKeep(cr, kInk, 4);
    fill(cr, rgb(0xEAF6FF, 0.9));
    // Contents: lilac cream with floating glitter.
    cairo_save(cr);
    glass();
    cairo_clip(cr);
    double fillY = neckY + h * 0.16;
    cairo_move_to(cr, cx - w, fillY);
    // The surface is a shallow wave, as one control point lies 14 above the level and the other 14
    // below. It runs from cx - w to cx + w, wider than the jar, and leaves the trimming to the
    // clip.
    cairo_curve_to(cr, cx - w * 0.2, fillY - 14, cx + w * 0.2, fillY + 14, cx + w, fillY);
    cairo_line_to(cr, cx + w, bottom);
    cairo_line_to(cr, cx - w, bottom);
    cairo_close_path(cr);
    fillVertical(cr, fillY, bottom, kLilac.lighter(0.3), kPurple);
    for (int i = 0; i < 16; ++i) {
        double x = cx + rng.uniform(-w * 0.4, w * 0.4), y = rng.uniform(fillY + 10, bottom - 14);
        // Every third piece is a heart of fixed size; the others are dots that draw a further
        // random number for their radius. Changing this test therefore also moves the pieces that
        // follow.
        if (i % 3 == 0)
            heartPath(cr, x, y, 10);
        else
            circle(cr, x, y, rng.uniform(2, 4));
        fill(cr, i % 2 ? kWhite.withAlpha(0.85) : kPink.lighter(0.4));
    }
    cairo_restore(cr);
    // The contents have painted over the inner half of the first ink line, so the outline is
    // stroked again once the clip is gone.
    glass();
    stroke(cr, kInk, 4);
    // Shine.
    cairo_move_to(cr, cx - w * 0.34, neckY + h * 0.14);
    cairo_curve_to(cr, cx - w * 0.42, neckY + h * 0.3, cx - w * 0.42, bottom - h * 0.2,
                   cx - w * 0.34, bottom - h * 0.12);
    stroke(cr, kWhite.withAlpha(0.75), 8);
    // Neck band, lid and knob.
    roundedRect(cr, cx - w * 0.34, neckY - h * 0.06, w * 0.68, h * 0.08, 8);
    strokeKeep(cr, kInk, 3.5);
    fillVertical(cr, neckY - h * 0.06, neckY + h * 0.02, kGold.lighter(0.3), kGold.darker(0.85));
    cairo_move_to(cr, cx - w * 0.4, neckY - h * 0.06);
    cairo_curve_to(cr, cx - w * 0.4, top + h * 0.06, cx + w * 0.4, top + h * 0.06, cx + w * 0.4,
                   neckY - h * 0.06);
    cairo_close_path(cr);
    strokeKeep(cr, kInk, 3.5);
    fillVertical(cr, top, neckY, kMint.lighter(0.3), kTeal);
    circle(cr, cx, top + h * 0.04, h * 0.05);
    strokeKeep(cr, kInk, 3);
    fillRadial(cr, cx - 4, top + h * 0.02, h * 0.07, kWhite, kMint);
    // Ribbon tag.
    cairo_move_to(cr, cx + w * 0.2, neckY + 2);
    cairo_curve_to(cr, cx + w * 0.36, neckY + 30, cx + w * 0.4, neckY + 40, cx + w * 0.3,
                   neckY + 64);
    stroke(cr, kRose, 4);
    heartPath(cr, cx + w * 0.3, neckY + 72, 24);
    strokeKeep(cr, kInk, 2.5);
    fill(cr, kRose);
}

}  // namespace

// Places everything from the bottom edge up, so the objects keep their size and footing if h
// changes. The compact comes last and lies over the neighbors where they meet.
void drawJarLeft(cairo_t* cr, int w, int h) {
    using namespace style;
    bigCreamJar(cr, w * 0.215, h - 10, 250, 250);
    // A lipstick and a little perfume bottle beside the cream jar.
    double px = w * 0.47, pb = h - 14;
    groundShadow(cr, px, pb, 34, 7, 0.3);
    roundedRect(cr, px - 28, pb - 66, 56, 62, 18);
    strokeKeep(cr, kInk, 3);
    fillVertical(cr, pb - 66, pb, kSky.lighter(0.4), kBlue);
    gloss(cr, px - 14, pb - 46, 5, 12, 0.7);
    roundedRect(cr, px - 9, pb - 84, 18, 20, 4);
    strokeKeep(cr, kInk, 2.5);
    fill(cr, kGold);
    circle(cr, px, pb - 94, 12);
    strokeKeep(cr, kInk, 2.5);
    fillRadial(cr, px - 3, pb - 97, 14, kWhite, kPink);
    // kMagicY counts upwards from the bottom as a share of the height, while cairo counts
    // downwards, hence 1 - kMagicY: a value of 0.25 in a picture 400 high would give y = 300.
    magicCompact(cr, w * kMagicX, h * (1 - kMagicY), 150);
}

namespace {

// The front half of the compact's base, drawn again in front of the
// particles so the magic seems to come out of the compact.
inline void magicCompactFront(cairo_t* cr, double cx, double panY, double w) {
    using namespace style;
    cairo_save(cr);
    // The clip lets through only what lies lower than 5 units below the pan's center. The base
    // ends at panY + 22 and the pan's rim at panY + 12, so the front lip is repainted while the
    // powder's middle stays open.
    cairo_rectangle(cr, cx - w, panY + 5, 2 * w, 60);
    cairo_clip(cr);
    double bh = 26;
    roundedRect(cr, cx - w / 2, panY - 4, w, bh, bh / 2);
    strokeKeep(cr, kInk, 3.5);
    fillVertical(cr, panY - 4, panY + bh, kPink.lighter(0.1), kRose.darker(0.85));
    style::ellipse(cr, cx, panY, w * 0.5, 12);
    strokeKeep(cr, kInk, 3);
    fill(cr, kGold);
    cairo_restore(cr);
    // Seam between the front rim and the glowing pan.
    cairo_save(cr);
    cairo_rectangle(cr, cx - w, panY + 5, 2 * w, 60);
    cairo_clip(cr);
    style::ellipse(cr, cx, panY, w * 0.4, 8);
    stroke(cr, kGold.darker(0.7), 2);
    cairo_restore(cr);
    for (int i = 0; i < 5; ++i) {
        // Five pearls at steps of 0.15 * w, from cx - 45 to cx + 45 for w = 150, with every second
        // one 2 units lower.
        double gx = cx - w * 0.3 + i * w * 0.15;
        circle(cr, gx, panY + 13 + (i % 2) * 2, 2.5);
    }
    fill(cr, kWhite.withAlpha(0.9));
}

}  // namespace

// The compact's position and its width of 150 must equal those in drawJarLeft, and both pictures
// need the same size, or the front lip will not line up with the compact behind it.
void drawJarRight(cairo_t* cr, int w, int h) {
    magicCompactFront(cr, w * kMagicX, h * (1 - kMagicY), 150);
    Rng rng("guanZi2.png");
    apothecaryJar(cr, w * 0.9, h - 8, 140, 270, rng);
}

// The loading splash, drawn on a 768 x 1024 design and scaled up; the
// picture is scaled to cover the window, so everything that matters keeps
// to the middle 560 points.
void drawSplash(cairo_t* cr, int w, int h) {
    using namespace style;
    // From here on all coordinates are in the 768 x 1024 design; a 1536 x 2048 picture gives a
    // factor of 2 both ways, and other proportions stretch the drawing. The scale is not undone,
    // so it is still set on cr when the function returns.
    cairo_scale(cr, w / 768.0, h / 1024.0);
    const double W = 768, H = 1024;
    Rng rng("Default@2x.png");
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_pattern_t* p =
        cairo_pattern_create_radial(W / 2, H * 0.42, 40, W / 2, H * 0.45, H * 0.75);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.98);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 1.0, 0.78, 0.88);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.78, 0.64, 0.93);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Soft light rays from the middle.
    withAlpha(cr, 0.25, [&] {
        for (int i = 0; i < 18; ++i) {
            // Eighteen rays 20 degrees apart, each 0.14 radians or about 8 degrees wide. Their
            // length of 1024 exceeds the roughly 682 units to the farthest corner, so the round
            // ends never show.
            double a = i * M_PI / 9;
            cairo_move_to(cr, W / 2, H * 0.45);
            cairo_arc(cr, W / 2, H * 0.45, H, a - 0.07, a + 0.07);
            cairo_close_path(cr);
        }
        fill(cr, kWhite);
    });
    // Bokeh.
    for (int i = 0; i < 26; ++i) {
        double x = rng.uniform(0, W), y = rng.uniform(0, H), r = rng.uniform(12, 46);
        circle(cr, x, y, r);
        fill(cr, (i % 3 ? kWhite : kLemon).withAlpha(rng.uniform(0.15, 0.35)));
    }
    drawTitleLettering(cr, W / 2, H * 0.36, 540);
    // A heart-shaped compact mirror under the title.
    double cx = W / 2, cy = H * 0.58;
    // Three hearts are stacked: a shadow 8 units lower, the gold frame and the smaller glass. The
    // gradients span about half of each heart's size above and below the center.
    heartPath(cr, cx, cy + 8, 230);
    fill(cr, kInk.withAlpha(0.2));
    heartPath(cr, cx, cy, 230);
    strokeKeep(cr, kInk, 4);
    fillVertical(cr, cy - 115, cy + 115, kLemon, kGold.darker(0.9));
    heartPath(cr, cx, cy + 2, 186);
    strokeKeep(cr, kGold.darker(0.6), 3);
    fillVertical(cr, cy - 90, cy + 90, rgb(0xBFE3FF), kPink.lighter(0.45));
    cairo_save(cr);
    // The glass path is made again for the clip because the fill consumed it; the clip keeps the
    // clouds off the gold frame.
    heartPath(cr, cx, cy + 2, 186);
    cairo_clip(cr);
    cloud(cr, cx - 100, cy + 10, 130, 0.9);
    cloud(cr, cx + 10, cy + 60, 120, 0.9);
    cairo_restore(cr);
    cairo_save(cr);
    heartPath(cr, cx, cy + 2, 186);
    cairo_clip(cr);
    cairo_move_to(cr, cx - 70, cy + 80);
    cairo_line_to(cr, cx + 10, cy - 80);
    cairo_line_to(cr, cx + 40, cy - 80);
    cairo_line_to(cr, cx - 40, cy + 80);
    cairo_close_path(cr);
    fill(cr, kWhite.withAlpha(0.5));
    cairo_restore(cr);
    // These come after the clip is lifted, so a sparkle may cross the frame or lie outside the
    // heart.
    sparkle(cr, cx + 34, cy - 22, 16, kWhite, false);
    sparkle(cr, cx + 96, cy - 90, 18, kWhite);
    sparkle(cr, cx - 110, cy + 10, 12, kLemon);
    // Three waiting dots.
    const Color dots[] = {kRose, kPurple, kTeal};
    for (int i = 0; i < 3; ++i) {
        // Subtracting 1 centers the row: the dots land at x = 340, 384 and 428.
        double dx = cx + (i - 1) * 44, dy = H * 0.76;
        circle(cr, dx, dy + 3, 13);
        fill(cr, kInk.withAlpha(0.2));
        circle(cr, dx, dy, 13);
        strokeKeep(cr, kWhite, 4);
        fillVertical(cr, dy - 13, dy + 13, dots[i].lighter(0.3), dots[i]);
    }
}

}  // namespace assetgen::frameart
