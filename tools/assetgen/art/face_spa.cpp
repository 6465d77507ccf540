// Face spa art: the spa room, the girl with her towel, the flaw sprites that
// sit on her face, the two face masks and the sixteen dressing-table items.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "../registry.h"
#include "../style.h"
#include "spa_paint.h"

namespace assetgen {
namespace {

using namespace style;
using spa::Pt;
using spa::scoped;
using namespace spa::girl;

// Evaluates a closed Catmull-Rom curve (the one smoothClosed draws) at
// segment i, parameter t.
Pt curvePoint(const std::vector<Pt>& p, std::size_t i, double t) {
    // Segment i runs from p[i] to p[i + 1], with all indices wrapping round the closed loop.
    // Adding n before subtracting 1 keeps the unsigned index from going below zero at i = 0, where
    // the previous point is the last one. The list must not be empty and i must be below n.
    const std::size_t n = p.size();
    const Pt& p0 = p[(i + n - 1) % n];
    const Pt& p1 = p[i];
    const Pt& p2 = p[(i + 1) % n];
    const Pt& p3 = p[(i + 2) % n];
    // The curve's tangent at p1 is half of p2 - p0, and a Bézier handle is a third of the tangent,
    // hence the division by 6. With p0.x = 0, p1.x = 10 and p2.x = 40 the first handle lies at 10
    // + 40 / 6, about 16.7.
    Pt c1 = {p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6};
    Pt c2 = {p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6};
    double u = 1 - t;
    // At t = 0 this gives p1 and at t = 1 it gives p2, so one segment's end is the next one's
    // start. maskRegion relies on that when it samples the outline without repeating points.
    return {u * u * u * p1.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p2.x,
            u * u * u * p1.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p2.y};
}

// A tapered stroke along a cubic Bézier, filled as a polygon: wide at the
// start, thin at the end (hairs, lashes).
void taperedCurve(cairo_t* cr, Pt a, Pt c1, Pt c2, Pt b, double w0, double w1) {
    // Samples the curve at 25 points and collects two rails, one on each side, which are then
    // joined into one closed outline. The function only adds to the path: the caller sets the
    // colour and fills, as drawEye and drawStrayHair do.
    const int n = 24;
    std::vector<Pt> left, right;
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n, u = 1 - t;
        Pt p = {u * u * u * a.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * b.x,
                u * u * u * a.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * b.y};
        // The derivative of the Bézier gives the direction of travel. Turning it by 90 degrees,
        // (-d.y, d.x), and dividing by its length gives the unit normal along which the rails are
        // pushed outwards.
        Pt d = {3 * u * u * (c1.x - a.x) + 6 * u * t * (c2.x - c1.x) + 3 * t * t * (b.x - c2.x),
                3 * u * u * (c1.y - a.y) + 6 * u * t * (c2.y - c1.y) + 3 * t * t * (b.y - c2.y)};
        double len = std::hypot(d.x, d.y);
        // The derivative vanishes where a handle coincides with its end point. Dividing by 1 then
        // leaves a zero offset, so both rails meet on the curve there and no NaN gets into the
        // path.
        if (len < 1e-9) len = 1;
        // Half the width at this point, since each rail moves out by its own half. For a lash
        // going from 3.2 to 0.8 the full width at t = 0.5 is 2.0, so each rail sits 1.0 from the
        // curve.
        double w = (w0 + (w1 - w0) * t) / 2;
        left.push_back({p.x - d.y / len * w, p.y + d.x / len * w});
        right.push_back({p.x + d.y / len * w, p.y - d.x / len * w});
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, left[0].x, left[0].y);
    for (auto& p : left) cairo_line_to(cr, p.x, p.y);
    cairo_arc(cr, b.x, b.y, w1 / 2, 0, 2 * M_PI);
    // The second rail is walked backwards, from the tip to the root, so that the outline goes
    // round the stroke. Taken forwards it would cross over itself.
    for (int i = n; i >= 0; --i) cairo_line_to(cr, right[i].x, right[i].y);
    cairo_close_path(cr);
}

// ---------------------------------------------------------------------------
// The girl.

void drawHairBack(cairo_t* cr) {
    // Long hair falling behind the shoulders; the towel hides the top.
    std::vector<Pt> hair = {{kAxisX, 230}, {560, 260}, {618, 380}, {628, 520},
                            {640, 660},    {612, 780}, {560, 800}, {500, 760},
                            {kAxisX, 740}, {252, 760}, {192, 800}, {140, 780},
                            {112, 660},    {124, 520}, {134, 380}, {192, 260}};
    // The points come in left and right pairs whose x values add up to 752, for example 618 and
    // 134, which makes the hair symmetrical about x = 376. Move both points of a pair together to
    // keep it so.
    spa::smoothClosed(cr, hair);
    paintShape(cr, kHair, 250, 800, 3.5);
    // Glossy strands.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Three strands on each side, stepping outwards from 205 to 221 and 237 pixels off the axis.
    // Each further one is thinner (5, 4, 3), less bright and shorter at both ends, so the shine
    // fades towards the edge of the hair.
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 3; ++k) {
            double x = kAxisX + side * (205 + k * 16);
            cairo_move_to(cr, x, 470 + k * 20);
            cairo_curve_to(cr, x + side * 14, 560, x + side * 6, 650, x + side * 20, 730 - k * 10);
            set(cr, kHair.lighter(0.28 - k * 0.06));
            cairo_set_line_width(cr, 5 - k);
            cairo_stroke(cr);
        }
    }
}

// Paints from back to front: the neck, the chin's shadow on it, the robe over its lower end, then
// the lapels and the cloth texture. drawFace comes afterwards and covers the top of the neck, so
// the neck can start well above the chin.
void drawBody(cairo_t* cr) {
    // Neck.
    cairo_move_to(cr, kAxisX - 40, 670);
    cairo_line_to(cr, kAxisX - 44, 800);
    cairo_line_to(cr, kAxisX + 44, 800);
    cairo_line_to(cr, kAxisX + 40, 670);
    cairo_close_path(cr);
    paintShape(cr, kSkinC, 670, 800, 3);
    // Shadow the chin throws on the neck.
    scoped(cr, [&] {
        // The clip is as wide as the neck's lower end, 88 pixels, and keeps the soft shadow from
        // spreading over the hair beside it. It has to stay inside scoped, because a cairo clip
        // can be narrowed but not widened again except by restoring the saved state.
        cairo_rectangle(cr, kAxisX - 44, 670, 88, 60);
        cairo_clip(cr);
        spa::groundShadow(cr, kAxisX, 700, 60, 30, 0.35);
    });
    // Fluffy spa robe with crossed lapels.
    const Color robe = rgb(0xFFFFFF), robeShade = rgb(0xF3E6F0);
    // The robe begins and ends 4 pixels below the canvas. The 3.5 pixel outline reaches less than
    // 2 pixels from the path, so no line shows along the bottom edge of the picture.
    cairo_move_to(cr, 90, kGirlH + 4);
    cairo_curve_to(cr, 96, 880, 140, 800, 250, 776);
    cairo_line_to(cr, kAxisX - 48, 768);
    cairo_line_to(cr, kAxisX, 880);
    cairo_line_to(cr, kAxisX + 48, 768);
    cairo_line_to(cr, 502, 776);
    cairo_curve_to(cr, 612, 800, 656, 880, 662, kGirlH + 4);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 770, 0, kGirlH);
    cairo_pattern_add_color_stop_rgb(p, 0, robe.r, robe.g, robe.b);
    cairo_pattern_add_color_stop_rgb(p, 1, robeShade.r, robeShade.g, robeShade.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context keeps its own reference to the pattern once it is the source, so ours can be
    // dropped before the drawing is finished. Without the destroy each picture would leak its
    // gradients.
    cairo_pattern_destroy(p);
    outline(cr, rgb(0xD9B8CC), 3.5);
    // Lapels, pink trimmed.
    for (int side = -1; side <= 1; side += 2) {
        // Each lapel starts at the neck on its own side and ends 10 to 40 pixels past the axis on
        // the other side, so the two cross. The loop paints the right one last, which puts it on
        // top.
        cairo_move_to(cr, kAxisX + side * 48, 768);
        cairo_line_to(cr, kAxisX + side * 80, 772);
        cairo_line_to(cr, kAxisX - side * 10, kGirlH + 4);
        cairo_line_to(cr, kAxisX - side * 40, kGirlH + 4);
        cairo_line_to(cr, kAxisX + side * 4, 900);
        cairo_close_path(cr);
        set(cr, kPink.lighter(0.25));
        cairo_fill_preserve(cr);
        outline(cr, kPink, 3);
    }
    // Terry-cloth texture.
    Rng rng(std::string("robe"));
    for (int i = 0; i < 160; ++i) {
        double x = rng.uniform(110, 640), y = rng.uniform(800, 1020);
        // Drops specks in a wedge beside the axis: 50 pixels off it, a speck at y = 820 is skipped
        // because it is above 830, while one at 840 stays. Both coordinates are drawn before the
        // test, so a skipped speck uses up its two random numbers and fewer than 160 may be
        // painted.
        if (std::fabs(x - kAxisX) < 90 && y < 780 + (x < kAxisX ? kAxisX - x : x - kAxisX))
            continue;
        style::ellipse(cr, x, y, 3, 2);
        set(cr, rgb(0xE8D5E2, 0.55));
        cairo_fill(cr);
    }
}

// side is -1 for the left ear and 1 for the right one; it turns the inner fold so that it bulges
// towards the face. drawFace paints the ears before the face shape, which then covers their inner
// edges.
void drawEar(cairo_t* cr, double cx, double side) {
    style::ellipse(cr, cx, 508, 17, 27);
    paintShape(cr, kSkinC, 480, 535, 3);
    cairo_move_to(cr, cx + side * 5, 490);
    cairo_curve_to(cr, cx - side * 8, 496, cx - side * 8, 520, cx + side * 4, 526);
    set(cr, kSkinDeep);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// side is 1 for kEyeL and -1 for kEyeR, the reverse of the sign that drawEar and drawBrow take.
// With it c.x - side * kEyeRx is the outer corner and c.x + side * kEyeRx the inner one, so one
// set of lash curves serves both eyes.
void drawEye(cairo_t* cr, Pt c, double side) {
    // White of the eye.
    style::ellipse(cr, c.x, c.y, kEyeRx, kEyeRy);
    set(cr, kWhite);
    // Keeping the path matters here: the same ellipse becomes the clip just below, so that the
    // iris and the lid shadow stay within the white of the eye.
    cairo_fill_preserve(cr);
    scoped(cr, [&] {
        cairo_clip(cr);
        // Iris and pupil, looking a little towards the nose.
        double ix = c.x - side * 3, iy = c.y + 3;
        cairo_pattern_t* p = cairo_pattern_create_radial(ix, iy - 6, 2, ix, iy, 23);
        Color a = rgb(0xB07BD8), b = rgb(0x6B3FA0);
        cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
        cairo_set_source(cr, p);
        cairo_arc(cr, ix, iy, 23, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_arc(cr, ix, iy, 12, 0, 2 * M_PI);
        set(cr, rgb(0x2E1A3A));
        cairo_fill(cr);
        cairo_arc(cr, ix - 9, iy - 9, 7, 0, 2 * M_PI);
        set(cr, kWhite);
        cairo_fill(cr);
        cairo_arc(cr, ix + 8, iy + 9, 3.2, 0, 2 * M_PI);
        cairo_fill(cr);
        // Upper lid shadow.
        style::ellipse(cr, c.x, c.y - kEyeRy - 4, kEyeRx + 6, 12);
        set(cr, rgb(0xE8C2B0, 0.6));
        cairo_fill(cr);
    });
    // The clip used up the ellipse, so it is built again for the rim. Stroking it outside the
    // clipped block lets the full width of the line show instead of its inner half.
    style::ellipse(cr, c.x, c.y, kEyeRx, kEyeRy);
    set(cr, kLine.withAlpha(0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Upper lash line, thick, flicking out at the outer corner.
    double ox = c.x - side * kEyeRx, ix = c.x + side * kEyeRx;
    cairo_move_to(cr, ix + side * 2, c.y + 2);
    cairo_curve_to(cr, ix, c.y - kEyeRy - 6, ox, c.y - kEyeRy - 8, ox - side * 4, c.y - 4);
    set(cr, kLine);
    cairo_set_line_width(cr, 5.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        // The three lashes are rooted 6, 15 and 24 pixels in from the outer corner, each 2.5
        // pixels higher than the one before, to follow the rise of the lid. Their tips point
        // outwards, 14 pixels beyond the root.
        double bx = ox + side * (6 + k * 9), by = c.y - kEyeRy + 2 + k * -2.5;
        taperedCurve(cr, {bx, by}, {bx - side * 6, by - 6}, {bx - side * 10, by - 8},
                     {bx - side * 14, by - 10 + k * 2}, 3.2, 0.8);
        set(cr, kLine);
        cairo_fill(cr);
    }
    // Soft lower lash line.
    cairo_move_to(cr, ox + side * 6, c.y + 12);
    cairo_curve_to(cr, ox + side * 14, c.y + kEyeRy + 2, ix - side * 14, c.y + kEyeRy + 2,
                   ix - side * 4, c.y + 16);
    set(cr, kLine.withAlpha(0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Turns the brow's centre line into a closed band by shifting each point up and down by half the
// local width. The right brow uses the same points mirrored, so a change to kBrowLine alters both.
// The line needs at least two points, since t divides by the size less one.
void drawBrow(cairo_t* cr, double side) {
    std::vector<Pt> top, bottom;
    for (std::size_t i = 0; i < kBrowLine.size(); ++i) {
        double t = double(i) / (kBrowLine.size() - 1);
        double w = 7.5 * (1 - t) + 4.0 * t;  // a heavy inner end reads as a frown
        Pt p = kBrowLine[i];
        if (side > 0) p.x = mirrorX(p.x);
        top.push_back({p.x, p.y - w / 2});
        bottom.push_back({p.x, p.y + w / 2});
    }
    std::vector<Pt> loop = top;
    // The lower edge is added in reverse so that the loop goes out along the top and back along
    // the bottom. The counter is an int because an unsigned one could never fall below zero and
    // the loop would not end.
    for (int i = int(bottom.size()) - 1; i >= 0; --i) loop.push_back(bottom[i]);
    spa::smoothClosed(cr, loop, 0.6);
    set(cr, kBrow);
    cairo_fill(cr);
}

void drawFace(cairo_t* cr) {
    // The same outline function also bounds the towel's shadow in drawTowel and the paste in
    // maskRegion. Reshaping the face therefore moves those with it.
    auto outlinePts = faceOutline();
    drawEar(cr, kAxisX - 174, -1);
    drawEar(cr, kAxisX + 174, 1);
    spa::smoothClosed(cr, outlinePts);
    // The inner circle is centred 30 pixels higher than the outer one, which pulls the highlight
    // up to the forehead. The plain skin tone is reached at 0.7 and the deep one only towards the
    // rim.
    cairo_pattern_t* p = cairo_pattern_create_radial(kAxisX, 470, 60, kAxisX, 500, 260);
    cairo_pattern_add_color_stop_rgb(p, 0, kSkinC.lighter(0.3).r, kSkinC.lighter(0.3).g,
                                     kSkinC.lighter(0.3).b);
    cairo_pattern_add_color_stop_rgb(p, 0.7, kSkinC.r, kSkinC.g, kSkinC.b);
    cairo_pattern_add_color_stop_rgb(p, 1, kSkinDeep.r, kSkinDeep.g, kSkinDeep.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, kSkinDeep, 3.5);
    // Cheek blush.
    softDisc(cr, kEyeL.x - 12, 552, 42, rgb(0xFF8FA8, 0.38));
    softDisc(cr, kEyeR.x + 12, 552, 42, rgb(0xFF8FA8, 0.38));
    // The features go on after the skin and the blush. The brows are not covered by the eyes' own
    // shading, as the lid shadow is clipped to the eye.
    drawBrow(cr, -1);
    drawBrow(cr, 1);
    drawEye(cr, kEyeL, 1);
    drawEye(cr, kEyeR, -1);
    // Button nose: a soft shaded tip with two tiny nostrils.
    softDisc(cr, kNose.x + 3, kNose.y + 3, 15, kSkinDeep.darker(0.9).withAlpha(0.55));
    style::gloss(cr, kNose.x - 2, kNose.y - 3, 6, 5, 0.75);
    for (int side = -1; side <= 1; side += 2) {
        style::ellipse(cr, kNose.x + side * 6, kNose.y + 8, 2.6, 1.8);
        set(cr, kSkinDeep.darker(0.7));
        cairo_fill(cr);
    }
    // Happy open smile.
    const double mx = kMouth.x, my = kMouth.y;
    cairo_move_to(cr, mx - 36, my - 10);
    cairo_curve_to(cr, mx - 14, my + 2, mx + 14, my + 2, mx + 36, my - 10);
    cairo_curve_to(cr, mx + 30, my + 28, mx - 30, my + 28, mx - 36, my - 10);
    cairo_close_path(cr);
    set(cr, rgb(0xC2405E));
    cairo_fill_preserve(cr);
    scoped(cr, [&] {
        cairo_clip_preserve(cr);
        style::ellipse(cr, mx, my + 20, 18, 9);
        set(cr, rgb(0xFF8FA3));
        cairo_fill(cr);
        cairo_rectangle(cr, mx - 36, my - 12, 72, 10);
        set(cr, kWhite);
        cairo_fill(cr);
    });
    outline(cr, rgb(0xC2405E), 3);
}

// The order is what hides the joins: the hair lies behind everything, the robe covers the hair on
// the shoulders, and the face covers the top of the neck. The towel is not part of this picture;
// face_mask.png adds it in a separate call.
void drawGirl(cairo_t* cr) {
    drawHairBack(cr);
    drawBody(cr);
    drawFace(cr);
}

// ---------------------------------------------------------------------------
// The towel turban (its own picture, on top of everything on the face).

void towelOuterPath(cairo_t* cr) {
    // Goes up the left side, over the crown and down the right, then returns from R to L along the
    // forehead in 40 short steps of towelEdgeY. That last stretch leaves the face open below the
    // towel. The path is built anew by drawTowel for the fill, the clip and the outline.
    const double L = kTowelInnerL, R = kTowelInnerR;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, L, 458);
    cairo_curve_to(cr, 196, 470, 170, 466, 160, 446);
    cairo_curve_to(cr, 140, 380, 140, 300, 168, 236);
    cairo_curve_to(cr, 200, 150, 290, 112, kAxisX, 112);
    // The right half mirrors the left. The plain numbers 462 and 552 are the partners of 290 and
    // 200 above, each pair adding up to 752, and must be changed along with them.
    cairo_curve_to(cr, 462, 112, 552, 150, mirrorX(168), 236);
    cairo_curve_to(cr, mirrorX(140), 300, mirrorX(140), 380, mirrorX(160), 446);
    cairo_curve_to(cr, mirrorX(170), 466, mirrorX(196), 470, R, 458);
    cairo_line_to(cr, R, towelEdgeY(R));
    for (int i = 1; i <= 40; ++i) {
        double x = R + (L - R) * i / 40.0;
        cairo_line_to(cr, x, towelEdgeY(x));
    }
    cairo_close_path(cr);
}

// Scatters n small specks, about half of them dark and half white, with their centres inside the
// given box. It sets no clip of its own, so a caller whose shape is not a box has to clip first,
// as drawTowel and drawBunchedTowel do.
void terry(cairo_t* cr, Rng& rng, int n, double x0, double y0, double x1, double y1) {
    for (int i = 0; i < n; ++i) {
        double x = rng.uniform(x0, x1), y = rng.uniform(y0, y1);
        style::ellipse(cr, x, y, rng.uniform(2, 3.5), rng.uniform(1.5, 2.5));
        set(cr, rng.uniform() < 0.5 ? kTowelDeep.withAlpha(0.35) : kWhite.withAlpha(0.45));
        cairo_fill(cr);
    }
}

// Works from the skin outwards: the shadow on the forehead, the puff, the band laid over it, the
// outline and last the knot. One rng runs through all the terry calls, so changing the number of
// specks in one of them shifts the pattern in those that follow.
void drawTowel(cairo_t* cr) {
    Rng rng(std::string("toujin.png"));
    // Soft shadow the towel casts on the forehead.
    scoped(cr, [&] {
        // Limits the shadow to the face, since the picture is a transparent overlay and a shadow
        // beside the cheeks would darken whatever lies behind the girl.
        spa::smoothClosed(cr, faceOutline());
        cairo_clip(cr);
        // Three faint strokes, each 4 wide, centred 2, 4 and 6 pixels below the edge. They cover 0
        // to 4, 2 to 6 and 4 to 8, so the overlaps in the middle are darker than the outer part
        // and the shadow looks soft.
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, kTowelInnerL, towelEdgeY(kTowelInnerL));
            for (int k = 1; k <= 40; ++k) {
                double x = kTowelInnerL + (kTowelInnerR - kTowelInnerL) * k / 40.0;
                cairo_line_to(cr, x, towelEdgeY(x) + 2 + i * 2);
            }
            set(cr, rgb(0xD98F8F, 0.12));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    });
    // The puff of the turban.
    towelOuterPath(cr);
    paintShape(cr, kTowel, 112, 470, 4);
    scoped(cr, [&] {
        towelOuterPath(cr);
        cairo_clip(cr);
        terry(cr, rng, 900, 140, 110, 620, 470);
        // The front band that wraps the forehead: a fold line above it.
        cairo_move_to(cr, 150, 330);
        // The band is drawn as a rough shape that reaches down to y = 480 on both sides. The clip
        // to the towel's outline cuts it to the real forehead edge, so towelEdgeY does not have to
        // be followed here.
        cairo_curve_to(cr, 220, 272, 300, 262, kAxisX, 268);
        cairo_curve_to(cr, 452, 262, 532, 272, mirrorX(150), 330);
        cairo_line_to(cr, mirrorX(150), 480);
        cairo_line_to(cr, 150, 480);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 262, 0, 370);
        Color a = kTowel.lighter(0.3), b = kTowel.darker(0.95);
        cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, 0.95);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // The band is 95 percent opaque and has almost hidden the first specks, so it gets its own
        // layer of texture.
        terry(cr, rng, 500, 140, 262, 620, 470);
        // The upper curve of the band is repeated on its own because only the fold should be
        // stroked, not the sides and the bottom of the band.
        cairo_move_to(cr, 150, 330);
        cairo_curve_to(cr, 220, 272, 300, 262, kAxisX, 268);
        cairo_curve_to(cr, 452, 262, 532, 272, mirrorX(150), 330);
        set(cr, kTowelDeep.darker(0.8));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        // Two white stripes along the lower edge of the band.
        for (int s = 0; s < 2; ++s) {
            cairo_new_path(cr);
            for (int k = 0; k <= 40; ++k) {
                double x = kTowelInnerL + (kTowelInnerR - kTowelInnerL) * k / 40.0;
                // Both stripes follow the forehead edge, 12 and 24 pixels above it, so they bend
                // with the towel if towelEdgeY is changed.
                double y = towelEdgeY(x) - 12 - s * 12;
                if (k == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            set(cr, kWhite.withAlpha(0.75));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
        // Fold creases on the puff.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        const double creases[][4] = {
            {230, 200, 300, 150}, {320, 220, 380, 160}, {450, 210, 500, 165}, {190, 270, 230, 220}};
        for (auto& c : creases) {
            cairo_move_to(cr, c[0], c[1]);
            cairo_curve_to(cr, c[0] + 10, c[1] - 30, c[2] - 20, c[3], c[2], c[3]);
            set(cr, kTowelDeep.withAlpha(0.7));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        style::gloss(cr, 290, 170, 60, 22, 0.35);
    });
    // The outline comes after the texture and outside the clip. Inside it, the outer half of the 4
    // pixel line would be cut away and the specks could lie over the rest.
    towelOuterPath(cr);
    outline(cr, kTowel.darker(0.82), 4);
    // The twisted knot at the front.
    const double kx = kAxisX + 8, ky = 262;
    // The knot covers the middle of the fold line, which passes near y = 268 at the axis. The same
    // six points are listed again for the clip below; the two lists have to stay equal or the
    // texture will not match the knot.
    spa::smoothClosed(cr, {{kx - 46, ky + 6},
                           {kx - 20, ky - 24},
                           {kx + 26, ky - 26},
                           {kx + 50, ky},
                           {kx + 24, ky + 24},
                           {kx - 20, ky + 24}});
    paintShape(cr, kTowel, ky - 26, ky + 24, 3.5);
    scoped(cr, [&] {
        spa::smoothClosed(cr, {{kx - 46, ky + 6},
                               {kx - 20, ky - 24},
                               {kx + 26, ky - 26},
                               {kx + 50, ky},
                               {kx + 24, ky + 24},
                               {kx - 20, ky + 24}});
        cairo_clip(cr);
        terry(cr, rng, 60, kx - 50, ky - 30, kx + 50, ky + 30);
    });
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, kx + i * 18 - 8, ky - 18);
        cairo_curve_to(cr, kx + i * 18 + 4, ky - 4, kx + i * 18 - 2, ky + 8, kx + i * 18 + 8,
                       ky + 18);
        set(cr, kTowelDeep.darker(0.85));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    style::gloss(cr, kx - 14, ky - 12, 12, 6, 0.5);
}

// ---------------------------------------------------------------------------
// Face masks: paste over the face, leaving the eyes and the mouth free and
// stopping short of the towel (the towel picture lies under the mask layer).

void maskRegion(cairo_t* cr, Rng& rng) {
    // Builds the paste's wavy outer edge and adds the holes for the eyes and mouth to the same
    // path. The holes appear only with the even-odd fill rule, which the caller has to set before
    // it fills or clips.
    auto base = faceOutline(9);
    std::vector<Pt> pts;
    for (std::size_t i = 0; i < base.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            // Takes each segment at t = 0, 1/3 and 2/3. The end, t = 1, is left out because it is
            // the first sample of the next segment, and a doubled point would disturb the smooth
            // curve drawn through them.
            Pt p = curvePoint(base, i, k / 3.0);
            double dx = p.x - kAxisX, dy = p.y - 500, d = std::hypot(dx, dy);
            double w = rng.uniform(-3, 3);
            // Moves the point along the ray from the middle of the face, (kAxisX, 500), by up to 3
            // pixels either way. The wobble thus goes in and out and does not slide points past
            // each other. The outline must not pass through that centre, where d would be zero.
            pts.push_back({p.x + dx / d * w, p.y + dy / d * w});
        }
    spa::smoothClosed(cr, pts);
    // Eye holes take the brows too; the mouth keeps its own little hole.
    for (Pt e : {kEyeL, kEyeR}) spa::blob(cr, e.x, e.y - 8, 54, 47, rng, 0.05, 12);
    spa::blob(cr, kMouth.x, kMouth.y + 2, 45, 25, rng, 0.06, 10);
}

// Applies two clips one after the other, and cairo keeps their overlap: the area more than 7
// pixels below the towel's edge, and a column 4 pixels inside the towel's inner sides. The clip
// stays in force after the return, so the caller has to bracket the call.
void clipBelowTowel(cairo_t* cr) {
    cairo_move_to(cr, 100, towelEdgeY(100) + 7);
    for (int i = 1; i <= 60; ++i) {
        double x = 100 + 560.0 * i / 60;
        cairo_line_to(cr, x, towelEdgeY(x) + 7);
    }
    cairo_line_to(cr, 660, kGirlH);
    cairo_line_to(cr, 100, kGirlH);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, kTowelInnerL + 4, 0, kTowelInnerR - kTowelInnerL - 8, kGirlH);
    cairo_clip(cr);
}

// Clips to the paste's area once and then paints everything loosely over it: swirls, ingredients
// and shine may land on the eyes, the mouth or the towel and are cut off there. Any value of which
// other than 1 takes the second seed and the second set of ingredient colours.
void drawFaceMask(cairo_t* cr, int which) {
    Rng rng(std::string(which == 1 ? "mianmo1.png" : "mianmo2.png"));
    const Color base = spa::maskColor(which), deep = spa::maskDeep(which);
    scoped(cr, [&] {
        clipBelowTowel(cr);
        // Set before the clip because cairo_clip uses the current fill rule too. With the default
        // winding rule the eye and mouth holes could be closed, depending on the direction in
        // which they were drawn.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        maskRegion(cr, rng);
        // The path is kept so that the fill below can use the same region. Calling maskRegion
        // again would not give it back, since each call draws new random offsets.
        cairo_clip_preserve(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(kAxisX - 40, 450, 40, kAxisX, 520, 260);
        Color a = base.lighter(0.35);
        cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(p, 0.75, base.r, base.g, base.b);
        cairo_pattern_add_color_stop_rgb(p, 1, deep.r, deep.g, deep.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Creamy swirls of a freshly spread paste.
        for (int i = 0; i < 26; ++i) {
            double x = rng.uniform(200, 560), y = rng.uniform(340, 710);
            // The start angle lies between 0 and pi and the end between 3.5 and 5.5, so the end is
            // always the larger. The swirls run from a short hook of about 0.4 radians to nearly a
            // full turn.
            cairo_arc(cr, x, y, rng.uniform(10, 22), rng.uniform(0, M_PI), rng.uniform(3.5, 5.5));
            set(cr, rng.uniform() < 0.5 ? base.lighter(0.5).withAlpha(0.6) : deep.withAlpha(0.35));
            cairo_set_line_width(cr, rng.uniform(3, 5));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        // Bits of the ingredients: rose petals and berries, or tea leaves.
        for (int i = 0; i < 70; ++i) {
            double x = rng.uniform(200, 560), y = rng.uniform(340, 710);
            // Every third bit takes the rarer colour: i = 0, 3, 6 up to 69, which is 24 of the 70.
            Color c = which == 1 ? (i % 3 == 0 ? rgb(0x7A4FA8) : rgb(0xE0558A))
                                 : (i % 3 == 0 ? rgb(0xE9C46A) : rgb(0x5E9A3C));
            style::ellipse(cr, x, y, rng.uniform(1.5, 3), rng.uniform(1, 2));
            set(cr, c.withAlpha(0.7));
            cairo_fill(cr);
        }
        for (int i = 0; i < 12; ++i)
            style::gloss(cr, rng.uniform(220, 540), rng.uniform(360, 690), rng.uniform(8, 16),
                         rng.uniform(3, 6), 0.35);
        // A darker rim where the paste ends.
        maskRegion(cr, rng);
        set(cr, deep.withAlpha(0.8));
        // The rim belongs to a second maskRegion path with fresh offsets, so it wanders a little
        // against the edge of the paste. The clip is still the first region and removes the parts
        // of the line that fall outside it.
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
}

// ---------------------------------------------------------------------------
// The flaw sprites.

void drawDarkCircles(cairo_t* cr, int w, int h) {
    // Canvas centre = kDarkCircles; each crescent hugs the lower lash line.
    const double ox = w / 2.0 - kDarkCircles.x, oy = h / 2.0 - kDarkCircles.y;
    for (Pt e : {kEyeL, kEyeR}) {
        // Each eye gets its own scoped block because its clip must not apply to the other eye;
        // with both in force the two areas would have no overlap and the second crescent would
        // vanish.
        scoped(cr, [&] {
            cairo_translate(cr, ox, oy);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            // The shade is strongest at the lower lash line and has faded out 24 pixels below it,
            // just short of the crescent's lowest point, so no hard edge shows on the cheek.
            cairo_pattern_t* p = cairo_pattern_create_linear(0, e.y + kEyeRy, 0, e.y + kEyeRy + 24);
            cairo_pattern_add_color_stop_rgba(p, 0, 0.52, 0.38, 0.62, 0.55);
            cairo_pattern_add_color_stop_rgba(p, 1, 0.52, 0.38, 0.62, 0.0);
            // Cairo ties the pattern to the coordinates in force when it becomes the source. The
            // translation therefore has to come first, or the gradient would not line up with the
            // eye.
            cairo_set_source(cr, p);
            cairo_rectangle(cr, e.x - 60, e.y + 6, 120, 60);
            cairo_clip(cr);
            // With the even-odd rule the two ellipses leave a ring. The outer one is centred 4
            // pixels lower and is 20 taller in radius, so the ring is 24 thick at the bottom but
            // only 5 at the sides. The clip has already removed its upper part.
            style::ellipse(cr, e.x, e.y + 4, kEyeRx + 7, kEyeRy + 22);
            style::ellipse(cr, e.x, e.y, kEyeRx + 2, kEyeRy + 2);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        });
    }
}

// The two states share a canvas size, so one can replace the other at the same centre. A popped
// blemish keeps just a weaker flush, with radius 14 instead of 17, and two twinkles.
void drawBlemish(cairo_t* cr, int w, int h, bool popped) {
    const double cx = w / 2.0, cy = h / 2.0;
    if (!popped) {
        softDisc(cr, cx, cy, 17, rgb(0xF06A6A, 0.45));
        cairo_arc(cr, cx, cy + 1, 8.5, 0, 2 * M_PI);
        shadeFill(cr, rgb(0xEC6B6B), cy - 8, cy + 9);
        // Relies on shadeFill leaving the circle in the path. That is also why other functions
        // here call cairo_new_path after shadeFill when they do not want an outline.
        outline(cr, rgb(0xEC6B6B), 1.8);
        cairo_arc(cr, cx, cy - 1, 3.6, 0, 2 * M_PI);
        set(cr, rgb(0xFFF3C4));
        cairo_fill(cr);
        style::gloss(cr, cx - 3.5, cy - 4, 2.2, 1.6, 0.9);
    } else {
        softDisc(cr, cx, cy, 14, rgb(0xF7A0A0, 0.35));
        spa::twinkle(cr, cx - 7, cy - 6, 6, kWhite);
        spa::twinkle(cr, cx + 7, cy + 5, 4.5, kWhite.withAlpha(0.9));
    }
}

// Five stray hairs, each rising from its root (bottom centre) in its own curl.
void drawStrayHair(cairo_t* cr, int w, int h, int which, bool flying) {
    const double rx = w / 2.0, ry = h / 2.0 + kHairRootDy;
    // Each row holds three offsets from the root: the two handles and the tip. Negative y is
    // upwards, so row 0 ends 5 pixels to the right of the root and 29 above it.
    static const double shapes[5][6] = {{4, -10, 8, -20, 5, -29},
                                        {-5, -9, 6, -18, -2, -29},
                                        {-2, -12, -4, -20, -3, -30},
                                        {6, -12, -6, -20, 4, -28},
                                        {-7, -8, -9, -18, -4, -28}};
    // The index is not checked and must be 0 to 4. registerSpaArt passes the loop counter for the
    // hairs on the face and 4 for the plucked one, which therefore has the shape of zamei4.png.
    const auto& s = shapes[which];
    // Only a plucked hair shows its pale root bulb. It is painted first so that the thick end of
    // the hair lies over it.
    if (flying) {
        style::ellipse(cr, rx, ry - 1, 2.6, 2.2);
        set(cr, kWhite);
        cairo_fill_preserve(cr);
        outline(cr, kSkinDeep, 1);
    }
    taperedCurve(cr, {rx, ry}, {rx + s[0], ry + s[1]}, {rx + s[2], ry + s[3]},
                 {rx + s[4], ry + s[5]}, 3.0, 0.9);
    set(cr, kStray);
    cairo_fill(cr);
}

// The round part is fitted to the width and placed on the bottom edge, and the tip takes up the
// height that is left. At 26 x 34 the radius is 11 and the centre is at y = 21, so the drop spans
// y = 2 to 32. A canvas no taller than it is wide leaves no room for the tip.
void drawDrop(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, r = w / 2.0 - 2;
    const double cy = h - r - 2;
    cairo_move_to(cr, cx, 2);
    cairo_curve_to(cr, cx + 2, cy - r * 0.9, cx + r, cy - r * 0.7, cx + r, cy);
    // With y pointing down, the angles 0 to pi go from the right side through the bottom to the
    // left side. The curves before and after it meet the arc at exactly these two ends.
    cairo_arc(cr, cx, cy, r, 0, M_PI);
    cairo_curve_to(cr, cx - r, cy - r * 0.7, cx - 2, cy - r * 0.9, cx, 2);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 2, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.78, 0.93, 1.0, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.45, 0.72, 0.98, 0.85);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, kBlue, 1.8);
    style::gloss(cr, cx - r * 0.4, cy - r * 0.25, r * 0.22, r * 0.38, 0.9);
    cairo_arc(cr, cx + r * 0.35, cy + r * 0.4, r * 0.12, 0, 2 * M_PI);
    set(cr, kWhite.withAlpha(0.8));
    cairo_fill(cr);
}

// Places 41 freckles, 9 over the nose and 16 on each cheek. The picture has the full size of the
// girl's canvas, so the patches use her own coordinates and need no offset.
void drawFreckles(cairo_t* cr) {
    Rng rng(std::string("queBan.png"));
    struct Patch {
        double cx, cy, rx, ry;
        int n;
    };
    // Across the nose and over both cheeks, below the dark circles.
    const Patch patches[] = {
        {kAxisX, 522, 26, 12, 9}, {kEyeL.x + 14, 534, 44, 18, 16}, {kEyeR.x - 14, 534, 44, 18, 16}};
    for (const auto& pa : patches) {
        for (int i = 0; i < pa.n; ++i) {
            // The square root spreads the freckles evenly over the patch. A quarter of the numbers
            // fall below 0.25 and give d below 0.5, and that inner half of the radius is just a
            // quarter of the area. Without the root they would crowd in the middle.
            double a = rng.uniform(0, 2 * M_PI), d = std::sqrt(rng.uniform());
            double x = pa.cx + std::cos(a) * pa.rx * d, y = pa.cy + std::sin(a) * pa.ry * d;
            double r = rng.uniform(2.2, 3.8);
            scoped(cr, [&] {
                // Moving to the freckle before turning makes it spin about its own centre. The
                // other way round it would swing about the canvas origin and leave its patch.
                cairo_translate(cr, x, y);
                cairo_rotate(cr, rng.uniform(0, M_PI));
                style::ellipse(cr, 0, 0, r, r * rng.uniform(0.7, 1.0));
                set(cr, rgb(0xB8714A, rng.uniform(0.55, 0.8)));
                cairo_fill(cr);
            });
        }
    }
}

// Under-eye gel patch: a bean that hugs the lower lid; `side` -1 left eye.
// The pink eye-pad gel over the current path (kept), lighter at the top.
void fillGel(cairo_t* cr, double top, double bottom) {
    // The current path is the shape to fill, so callers build it first. eyePad and appliedPad both
    // build it a second time before clipping and do not count on it being left after the outline.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.86, 0.93, 0.97);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.98, 0.62, 0.78, 0.97);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, kPink, 2.5);
}

void eyePad(cairo_t* cr, double cx, double cy, double w, double h, double side, Rng& rng) {
    const double hw = w / 2;
    // Kept as a function because the shape is needed twice, for the gel and for the clip round the
    // glitter. The sign of side mirrors it about cx, and the lower edge sags much further than the
    // upper one, which gives the bean form.
    auto path = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - side * hw, cy - h * 0.35);  // outer end
        cairo_curve_to(cr, cx - side * hw * 0.4, cy - h * 0.05, cx + side * hw * 0.4, cy - h * 0.05,
                       cx + side * hw, cy - h * 0.2);
        cairo_curve_to(cr, cx + side * hw * 1.1, cy + h * 0.5, cx - side * hw * 0.3, cy + h * 0.75,
                       cx - side * hw, cy - h * 0.35);
        cairo_close_path(cr);
    };
    path();
    fillGel(cr, cy - h / 2, cy + h / 2);
    // Glitter in the gel.
    scoped(cr, [&] {
        path();
        cairo_clip(cr);
        for (int i = 0; i < 10; ++i) {
            cairo_arc(cr, cx + rng.uniform(-hw, hw), cy + rng.uniform(-h * 0.1, h * 0.4),
                      rng.uniform(1, 2), 0, 2 * M_PI);
            set(cr, kWhite.withAlpha(0.9));
            cairo_fill(cr);
        }
        style::gloss(cr, cx - side * hw * 0.2, cy + h * 0.05, hw * 0.45, h * 0.1, 0.6);
    });
}

// The applied gel patch under one eye, in girl-canvas pixels: a crescent from
// the lower lash line down past the dark circle's lower edge, so the circle it
// takes away is hidden under it while it lies on the face.
void appliedPad(cairo_t* cr, Pt e, Rng& rng) {
    // The inner edge is the eye's ellipse widened by 2.5 pixels. The outer edge reaches kEyeRy +
    // 36 below the eye's centre, 10 more than the dark circle drawn by drawDarkCircles. Enlarging
    // the circle means enlarging this as well.
    const double inRx = kEyeRx + 2.5, inRy = kEyeRy + 2.5;  // hugs the lower lash line
    const double outCy = e.y + 6, outRx = kEyeRx + 16, outRy = kEyeRy + 30;
    const double topY = e.y + 6;
    // Where the two edges end, on the line y = topY.
    const double a0 = std::asin(std::clamp((topY - outCy) / outRy, -1.0, 1.0));
    // Finds the angle at which the inner ellipse crosses the line y = topY, 6 pixels below the
    // eye's centre. For the outer ellipse the angle is 0, as its centre lies on that line. The
    // clamp keeps asin within its domain if an eye were made so flat that the ratio passed 1.
    const double b0 = std::asin(std::clamp((topY - e.y) / inRy, -1.0, 1.0));
    const double outX = outRx * std::cos(a0), inX = inRx * std::cos(b0);
    // Each end of the crescent is a half circle that spans the gap between the two edges, so its
    // radius is half the gap and its centre lies midway. With ends at 60 and 46 pixels the radius
    // would be 7 and the centre 53 from the eye.
    const double capR = (outX - inX) / 2, capX = (outX + inX) / 2;
    auto path = [&] {
        // Outer edge from the left end round the bottom to the right end ...
        cairo_new_sub_path(cr);
        // Scaling turns the unit circle into an ellipse. Cairo stores path points already
        // transformed and does not include the path in save and restore, so the arc survives the
        // end of the block. The outline is stroked later without the scale and keeps an even
        // width.
        scoped(cr, [&] {
            cairo_translate(cr, e.x, outCy);
            cairo_scale(cr, outRx, outRy);
            // Going down in angle from the left end, pi - a0, to a0 passes pi / 2, which is the
            // bottom because y points down. The lid arc below runs from right to left through its
            // own bottom, so the whole path goes once round the crescent.
            cairo_arc_negative(cr, 0, 0, 1, M_PI - a0, a0);
        });
        // ... a round end over to the lower lid ...
        cairo_arc_negative(cr, e.x + capX, topY, capR, 0, -M_PI);
        // ... back along the lower lid ...
        scoped(cr, [&] {
            cairo_translate(cr, e.x, e.y);
            cairo_scale(cr, inRx, inRy);
            cairo_arc(cr, 0, 0, 1, b0, M_PI - b0);
        });
        // ... and a round end back to the start.
        cairo_arc_negative(cr, e.x - capX, topY, capR, 0, -M_PI);
        cairo_close_path(cr);
    };
    path();
    fillGel(cr, e.y, outCy + outRy);
    scoped(cr, [&] {
        path();
        cairo_clip(cr);
        for (int i = 0; i < 12; ++i) {
            // The specks are spread over a box that is larger than the crescent. The clip hides
            // those that miss it, so fewer than 12 may be seen.
            cairo_arc(cr, e.x + rng.uniform(-outRx * 0.8, outRx * 0.8),
                      e.y + inRy + rng.uniform(2, outRy - inRy + 4), rng.uniform(1, 2), 0,
                      2 * M_PI);
            set(cr, kWhite.withAlpha(0.9));
            cairo_fill(cr);
        }
        style::gloss(cr, e.x - outRx * 0.3, e.y + inRy + 9, outRx * 0.35, 4, 0.6);
    });
}

// Both pads are drawn in one shifted coordinate system and with one rng, so their glitter differs.
// The shift is not undone here; anything added after the pads is also placed in the girl's
// coordinates.
void drawEyeMaskOn(cairo_t* cr, int w, int h) {
    Rng rng(std::string("yanmo.png"));
    // The sprite's centre lands on kEyeMaskOn; draw in girl-canvas pixels.
    cairo_translate(cr, w / 2.0 - kEyeMaskOn.x, h / 2.0 - kEyeMaskOn.y);
    appliedPad(cr, kEyeL, rng);
    appliedPad(cr, kEyeR, rng);
}

// ---------------------------------------------------------------------------
// The spa room behind the girl.

void drawSpaBackground(cairo_t* cr, int w, int h) {
    Rng rng(std::string("background_mask.png"));
    // Wallpaper.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.84, 0.95, 0.93);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.72, 0.90, 0.86);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Stripes 32 wide on a 64 pixel pitch. The flowers below use the same pitch, so a change to
    // one has to be made to the other.
    for (int x = 0; x < w; x += 64) {
        cairo_rectangle(cr, x, 0, 32, 640);
        set(cr, kWhite.withAlpha(0.18));
        cairo_fill(cr);
    }
    // The integer division gives 0, 1, 2 and so on for y = 40, 120, 200, and odd rows start 32
    // pixels further right. The flowers thus sit at x = 16 in the middle of a stripe and in the
    // next row at x = 48 in the middle of a gap.
    for (int y = 40; y < 620; y += 80)
        for (int x = 16 + ((y / 80) % 2) * 32; x < w; x += 64)
            spa::flower(cr, x, y, 9, kWhite.withAlpha(0.55), kPink.withAlpha(0.6));
    // Tiled wainscot.
    cairo_rectangle(cr, 0, 640, w, h - 640);
    set(cr, rgb(0xE9F8F3));
    cairo_fill(cr);
    for (int y = 660; y < h; y += 48)
        for (int x = 0; x < w; x += 48) {
            style::roundedRect(cr, x + 3, y + 3, 42, 42, 8);
            set(cr, ((x / 48 + y / 48) % 2) ? rgb(0xD3F0E8) : rgb(0xC6EBE0));
            cairo_fill(cr);
        }
    // This rail spans y = 630 to 652 and hides the joint at 640 where the wallpaper ends and the
    // tiles begin.
    cairo_rectangle(cr, 0, 630, w, 22);
    shadeFill(cr, rgb(0xF7B8CF), 630, 652);
    // shadeFill leaves the rail's rectangle in the path, and it would otherwise be drawn again
    // with the next shape.
    cairo_new_path(cr);
    // A soft light behind the girl's head.
    softDisc(cr, 384, 430, 360, kWhite.withAlpha(0.75));
    // Pastel bunting across the top.
    cairo_move_to(cr, -10, 18);
    cairo_curve_to(cr, 200, 70, 568, 70, w + 10, 18);
    set(cr, kInk.withAlpha(0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    const Color flags[] = {kPink, kLemon, kMint, kLilac, kSky};
    for (int i = 0; i < 13; ++i) {
        // Each flag takes the middle of its thirteenth of the string, so the first is at t = 0.04,
        // the seventh at exactly 0.5 and no flag sits on an end.
        double t = (i + 0.5) / 13.0, u = 1 - t;
        // These are the same four control points as in the curve of the string above, worked out
        // for one t, so the flags hang on the line. At t = 0.5 the string is at y = 57 and the
        // flag reaches down to 95. Change the curve in both places.
        double x =
            u * u * u * -10 + 3 * u * u * t * 200 + 3 * u * t * t * 568 + t * t * t * (w + 10);
        double y = u * u * u * 18 + 3 * u * u * t * 70 + 3 * u * t * t * 70 + t * t * t * 18;
        cairo_move_to(cr, x - 20, y);
        cairo_line_to(cr, x + 20, y);
        cairo_line_to(cr, x, y + 38);
        cairo_close_path(cr);
        paintShape(cr, flags[i % 5], y, y + 38, 2.5);
    }
    // Shelves on both sides with spa things.
    for (int side = 0; side < 2; ++side) {
        // Both shelves are 150 wide and keep 12 pixels to the wall: the left one starts at 12, the
        // right one at w - 162, which is 606 on the 768 canvas. The things on them are placed from
        // sx and sy and move with the shelf.
        double sx = side == 0 ? 12 : w - 162, sy = side == 0 ? 500 : 470;
        style::roundedRect(cr, sx, sy, 150, 16, 6);
        paintShape(cr, rgb(0xF5D2B0), sy, sy + 16, 3);
        if (side == 0) {
            // Rolled towels.
            const Color towels[] = {kPink.lighter(0.3), kWhite, kLilac.lighter(0.3)};
            for (int i = 0; i < 3; ++i) {
                double cx = sx + 30 + i * 44;
                style::ellipse(cr, cx, sy - 22, 22, 22);
                paintShape(cr, towels[i], sy - 44, sy, 3);
                cairo_arc(cr, cx, sy - 22, 12, 0, 1.6 * M_PI);
                set(cr, towels[i].darker(0.8));
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
            // Candle on a second shelf above.
            style::roundedRect(cr, sx, sy - 150, 150, 16, 6);
            paintShape(cr, rgb(0xF5D2B0), sy - 150, sy - 134, 3);
            for (int i = 0; i < 2; ++i) {
                // top is measured up from the second shelf, 150 above sy. The first candle is 46
                // tall and the second 34, as its top starts 12 lower while both stand on the
                // shelf.
                double cx = sx + 45 + i * 60, top = sy - 150 - 46 + i * 12;
                style::roundedRect(cr, cx - 18, top, 36, sy - 150 - top, 6);
                paintShape(cr, kCream, top, sy - 150, 3);
                softDisc(cr, cx, top - 14, 22, rgb(0xFFE27A, 0.6));
                spa::heartPath(cr, cx, top - 12, 7);
                set(cr, kOrange);
                cairo_fill(cr);
            }
        } else {
            // A potted plant and two little bottles.
            style::roundedRect(cr, sx + 16, sy - 50, 54, 50, 10);
            paintShape(cr, kPink, sy - 50, sy, 3);
            for (int i = 0; i < 6; ++i) {
                // The six leaves are spread evenly about the upright, 0.42 radians apart and up to
                // 1.05, about 60 degrees, to each side. The rotation below adds a quarter turn
                // back, because the leaf is drawn pointing upwards already.
                double a = -M_PI / 2 + (i - 2.5) * 0.42;
                scoped(cr, [&] {
                    // The origin moves to the middle of the pot's rim, so that the leaves turn
                    // about the point they grow from. Each leaf extends from 4 to 64 pixels above
                    // it.
                    cairo_translate(cr, sx + 43, sy - 50);
                    cairo_rotate(cr, a + M_PI / 2);
                    style::ellipse(cr, 0, -34, 11, 30);
                    paintShape(cr, kTeal.lighter(0.2), -64, 0, 2.5);
                });
            }
            for (int i = 0; i < 2; ++i) {
                double cx = sx + 100 + i * 30;
                spa::bottlePath(cr, cx, sy - 60 + i * 14, sy - 40 + i * 14, sy, 26, 10, 6);
                spa::paintCylinder(cr, i ? kLilac : kSky, cx - 13, cx + 13, 2.5);
            }
            style::roundedRect(cr, sx, sy - 180, 150, 16, 6);
            paintShape(cr, rgb(0xF5D2B0), sy - 180, sy - 164, 3);
            for (int i = 0; i < 3; ++i) {
                double cx = sx + 30 + i * 45;
                style::ellipse(cr, cx, sy - 196, 16, 16);
                paintShape(cr, i == 1 ? kLemon : kMint, sy - 212, sy - 180, 2.5);
            }
        }
    }
    // Floating bubbles.
    for (int i = 0; i < 14; ++i) {
        // Half the bubbles go to the left margin and half, on average, to the right one, which
        // leaves the middle free for the girl. The ranges are fixed numbers for a canvas 768 wide
        // and do not follow w.
        double x = rng.uniform() < 0.5 ? rng.uniform(10, 150) : rng.uniform(618, 758);
        double y = rng.uniform(220, 760), r = rng.uniform(6, 16);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        set(cr, kWhite.withAlpha(0.35));
        cairo_fill_preserve(cr);
        set(cr, kWhite.withAlpha(0.8));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        style::gloss(cr, x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.18, 0.9);
    }
}

// ---------------------------------------------------------------------------
// The dressing table and its items.

void drawTable(cairo_t* cr, int w, int h) {
    // Far edge of the table top.
    style::roundedRect(cr, 2, 2, w - 4, 24, 12);
    paintShape(cr, kPink.lighter(0.2), 2, 26, 3);
    // Marble top.
    cairo_rectangle(cr, 4, 20, w - 8, 178);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 20, 0, 198);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.97, 0.95);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.98, 0.90, 0.90);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Rng rng(std::string("huazhuangtai.png"));
    for (int i = 0; i < 9; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(30, 190);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 40, y + rng.uniform(-20, 20), x + 80, y + rng.uniform(-20, 20),
                       x + 140, y + rng.uniform(-10, 10));
        set(cr, rgb(0xE8C9D4, 0.5));
        cairo_set_line_width(cr, rng.uniform(1, 2.5));
        cairo_stroke(cr);
    }
    // Slanted bands of reflected light, 50 wide and shifted 80 pixels to the left from the far
    // edge to the near one. The last starts at x = 740 and partly runs off the picture.
    for (int i = 0; i < 5; ++i) {
        double x = 60 + i * 170;
        cairo_move_to(cr, x, 24);
        cairo_line_to(cr, x + 50, 24);
        cairo_line_to(cr, x - 30, 196);
        cairo_line_to(cr, x - 80, 196);
        cairo_close_path(cr);
        set(cr, kWhite.withAlpha(0.35));
        cairo_fill(cr);
    }
    // Front apron with three drawers and a lace trim.
    cairo_rectangle(cr, 0, 196, w, h - 196);
    shadeFill(cr, kPink, 196, h);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        // Three drawers of 228 with gaps of 20 and margins of 22 fill the 768 pixels: they begin
        // at 22, 270 and 518, and the last ends at 746. Their height follows h and is 30 at the
        // registered 250.
        double x = 22 + i * 248;
        style::roundedRect(cr, x, 212, 228, h - 220, 12);
        paintShape(cr, kPink.lighter(0.25), 212, h - 8, 3);
        style::ellipse(cr, x + 114, 212 + (h - 220) / 2.0, 11, 8);
        paintShape(cr, kGold, 220, 240, 2.5);
    }
    // The angles 0 to pi give the lower half of each circle, so the scallops hang from y = 198
    // over the apron. The loop goes past w to make sure that the last one is not missing.
    for (int x = 0; x < w + 20; x += 24) {
        cairo_arc(cr, x + 12, 198, 12, 0, M_PI);
        set(cr, kWhite);
        cairo_fill(cr);
        cairo_arc(cr, x + 12, 202, 3, 0, 2 * M_PI);
        set(cr, kPink.lighter(0.3));
        cairo_fill(cr);
    }
    // Drawn after the lace, this line covers the straight upper ends of the scallops and the seam
    // between marble and apron.
    cairo_move_to(cr, 0, 197);
    cairo_line_to(cr, w, 197);
    set(cr, kPink.darker(0.8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void drawSponge(cairo_t* cr, int w, int h) {
    Rng rng(std::string("haimian1.png"));
    spa::groundShadow(cr, w / 2.0, h - 8, w * 0.42, 7);
    style::roundedRect(cr, 8, 26, w - 16, h - 36, 22);
    paintShape(cr, rgb(0xFFE07A), 26, h - 10, 3.5);
    // The outline is built again as a clip, because the pores are placed by their centres and
    // those near the rim would stick out of the sponge.
    scoped(cr, [&] {
        style::roundedRect(cr, 8, 26, w - 16, h - 36, 22);
        cairo_clip(cr);
        for (int i = 0; i < 22; ++i) {
            style::ellipse(cr, rng.uniform(14, w - 14), rng.uniform(36, h - 14),
                           rng.uniform(2.5, 5), rng.uniform(2, 4));
            set(cr, rgb(0xE0B54A, 0.75));
            cairo_fill(cr);
        }
    });
    // A dollop of the first mask on top.
    spa::blob(cr, w / 2.0, 28, 36, 16, rng, 0.1, 9);
    paintShape(cr, spa::kMask1, 12, 44, 3);
    style::gloss(cr, w / 2.0 - 10, 22, 12, 4, 0.7);
}

// The lit and the idle shower are the same drawing on the same canvas size, so swapping the
// pictures does not move the head. on changes the colours of the button and the nozzles and adds
// the drops.
void drawShower(cairo_t* cr, int w, int h, bool on) {
    const double cx = w / 2.0, hy = 44, hr = 38;
    // Handle.
    style::roundedRect(cr, cx - 14, hy + 24, 28, h - hy - 30, 14);
    spa::paintCylinder(cr, kSky, cx - 14, cx + 14, 3);
    style::roundedRect(cr, cx - 8, h - 48, 16, 22, 8);
    paintShape(cr, on ? kMint : kWhite, h - 48, h - 26, 2);
    style::roundedRect(cr, cx - 17, h - 16, 34, 12, 5);
    paintShape(cr, rgb(0xD8DEE8), h - 16, h - 4, 2.5);
    // Head with its nozzle plate.
    cairo_arc(cr, cx, hy, hr, 0, 2 * M_PI);
    paintShape(cr, kSky.lighter(0.2), hy - hr, hy + hr, 3.5);
    cairo_arc(cr, cx, hy - 2, hr - 9, 0, 2 * M_PI);
    paintShape(cr, rgb(0xF4F8FC), hy - hr, hy + hr, 2);
    for (int ring = 0; ring < 3; ++ring) {
        // One nozzle in the centre, then rings of 6 and 12 at radii 9.5 and 19, 19 in all. The
        // centre needs its own case, since ring * 6 would be 0 there and nothing would be drawn.
        int n = ring == 0 ? 1 : ring * 6;
        for (int i = 0; i < n; ++i) {
            double a = 2 * M_PI * i / n, r = ring * 9.5;
            cairo_arc(cr, cx + std::cos(a) * r, hy - 2 + std::sin(a) * r, 2.3, 0, 2 * M_PI);
            set(cr, on ? kBlue : kBlue.darker(0.7));
            cairo_fill(cr);
        }
    }
    style::gloss(cr, cx - 14, hy - 20, 10, 5, 0.7);
    if (on) {
        // Water springing from the nozzles.
        Rng rng(std::string("_huasa.png"));
        for (int i = 0; i < 14; ++i) {
            // Negative angles are the upper half because y points down, so these drops sit round
            // the top of the head and keep clear of the handle. Their radius of 34 to 40 straddles
            // the head's edge at 38.
            double a = rng.uniform(-M_PI, 0), r = rng.uniform(hr - 4, hr + 2);
            double x = cx + std::cos(a) * r, y = hy + std::sin(a) * r;
            style::ellipse(cr, x, y, 3, 4.5);
            set(cr, rgb(0x7FC4FF, 0.9));
            cairo_fill_preserve(cr);
            set(cr, kWhite);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
}

// A brush lying on its side, working end to the left: the stage finds the
// working point 2.12 x height left of the centre once the brush is tilted 45
// degrees, which is the left edge of a picture 4.24 heights wide.
void drawFlatBrush(cairo_t* cr, int w, int h, bool foundation) {
    // The sizes registered are 238 x 56 and 214 x 50. The working point 2.12 heights left of the
    // centre is then at x = 0.3 and x = 1, right at the bristle tips. Resizing a brush without
    // keeping this ratio would take the tip away from the point where the stage applies it.
    const double cy = h / 2.0;
    const double fx = foundation ? 68 : 80;  // ferrule start
    // Handle.
    cairo_move_to(cr, fx + 26, cy - h * 0.2);
    cairo_line_to(cr, w - 14, cy - h * 0.13);
    cairo_arc(cr, w - 14, cy, h * 0.13, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, fx + 26, cy + h * 0.2);
    cairo_close_path(cr);
    paintShape(cr, foundation ? kRose : kLilac, cy - h * 0.2, cy + h * 0.2, 3);
    style::gloss(cr, (fx + w) / 2.0, cy - h * 0.08, (w - fx) * 0.3, 2.2, 0.6);
    // Ferrule.
    style::roundedRect(cr, fx, cy - h * 0.27, 30, h * 0.54, 5);
    paintShape(cr, kGold, cy - h * 0.27, cy + h * 0.27, 2.5);
    for (int i = 1; i < 3; ++i) {
        cairo_move_to(cr, fx + i * 10, cy - h * 0.25);
        cairo_line_to(cr, fx + i * 10, cy + h * 0.25);
        set(cr, kGold.darker(0.8));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Bristles.
    auto bristles = [&] {
        // Both shapes begin and end 2 pixels inside the ferrule, so no gap shows. The foundation
        // brush comes to a round dome at x = 2; the mask brush ends in an almost straight edge
        // that is 0.76 of the height.
        cairo_new_sub_path(cr);
        cairo_move_to(cr, fx + 2, cy - h * 0.25);
        if (foundation) {
            cairo_curve_to(cr, fx - 30, cy - h * 0.5, 2, cy - h * 0.42, 2, cy);
            cairo_curve_to(cr, 2, cy + h * 0.42, fx - 30, cy + h * 0.5, fx + 2, cy + h * 0.25);
        } else {
            cairo_curve_to(cr, fx - 30, cy - h * 0.3, 10, cy - h * 0.48, 3, cy - h * 0.38);
            cairo_curve_to(cr, 1, cy - h * 0.2, 1, cy + h * 0.2, 3, cy + h * 0.38);
            cairo_curve_to(cr, 10, cy + h * 0.48, fx - 30, cy + h * 0.3, fx + 2, cy + h * 0.25);
        }
        cairo_close_path(cr);
    };
    bristles();
    // The gradient runs from the ferrule back to the left edge, so stop 0 is at the ferrule and
    // stop 1 at the tip. The clean hair colour holds up to the middle stop: on the mask brush,
    // with fx = 80, the paste begins to show at x = 40 and is strongest at the tip.
    cairo_pattern_t* p = cairo_pattern_create_linear(fx, 0, 0, 0);
    Color a = foundation ? rgb(0xFFF1E2) : rgb(0xFFFFFF);
    Color b = foundation ? rgb(0xE9B48F) : spa::kMask2;
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, foundation ? 0.55 : 0.5, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, foundation ? rgb(0xE9B48F) : spa::kMask2Deep, 2.5);
    scoped(cr, [&] {
        bristles();
        cairo_clip(cr);
        // Seven hair lines that fan out from 0.06 of the height apart at the ferrule to 0.1 at the
        // tip. The clip cuts off the outer ones where the bristles are narrower.
        for (int i = -3; i <= 3; ++i) {
            cairo_move_to(cr, fx, cy + i * h * 0.06);
            cairo_line_to(cr, 6, cy + i * h * 0.1);
            set(cr, kWhite.withAlpha(0.5));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    });
}

// The caps are stacked from the spout down, and the bottle comes last so that its neck covers the
// lower end of the collar. The label and its picture are placed as fractions of h, while the pump
// has fixed sizes, so a taller canvas lengthens the body only.
void drawBottle(cairo_t* cr, int w, int h, const Color& body, const Color& cap, bool leaf) {
    const double cx = w / 2.0;
    spa::groundShadow(cr, cx, h - 5, w * 0.42, 5);
    // Pump cap.
    style::roundedRect(cr, cx - 6, 4, 30, 9, 4);
    paintShape(cr, cap, 4, 13, 2.5);
    style::roundedRect(cr, cx - 5, 10, 10, 16, 3);
    paintShape(cr, cap, 10, 26, 2.5);
    style::roundedRect(cr, cx - 15, 24, 30, 16, 5);
    paintShape(cr, cap, 24, 40, 2.5);
    spa::bottlePath(cr, cx, 38, 58, h - 6, w - 14, 24, 14);
    spa::paintCylinder(cr, body, 7, w - 7, 3);
    spa::label(cr, cx - (w - 30) / 2.0, h * 0.48, w - 30, h * 0.3, body.darker(0.8));
    if (leaf) {
        scoped(cr, [&] {
            cairo_translate(cr, cx, h * 0.63);
            cairo_rotate(cr, -0.5);
            style::ellipse(cr, 0, 0, 12, 6);
            paintShape(cr, kTeal, -6, 6, 2);
        });
    } else {
        spa::flower(cr, cx, h * 0.63, 12, kPink, kGold);
    }
    style::gloss(cr, cx - (w - 14) * 0.28, h * 0.55, 4, h * 0.15, 0.55);
}

void drawPlate(cairo_t* cr, int w, int h) {
    spa::groundShadow(cr, w / 2.0, h / 2.0 + 10, w * 0.5, h * 0.42, 0.2);
    style::ellipse(cr, w / 2.0, h / 2.0 + 2, w / 2.0 - 4, h / 2.0 - 8);
    paintShape(cr, kLilac.lighter(0.3), 4, h - 6, 3);
    style::ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 28, h / 2.0 - 18);
    shadeFill(cr, kWhite, 18, h - 18);
    // The white centre was filled by shadeFill, which keeps its path. Clearing it and building the
    // ellipse again gives the stroke one clean ellipse.
    cairo_new_path(cr);
    style::ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 28, h / 2.0 - 18);
    set(cr, kLilac);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        double a = 2 * M_PI * i / 8;
        // The hearts lie midway across the rim. Sideways the rim goes from 28 to 4 pixels inside
        // the half width, so 16 is the middle; upwards it goes from 18 to 8, so 13 is.
        spa::heartPath(cr, w / 2.0 + std::cos(a) * (w / 2.0 - 16),
                       h / 2.0 + 2 + std::sin(a) * (h / 2.0 - 13), 4);
        set(cr, kPink);
        cairo_fill(cr);
    }
}

void drawEyePads(cairo_t* cr, int w, int h) {
    Rng rng(std::string("yanmo2.png"));
    // Centres at 0.27 and 0.73 with a width of 0.44 put the pads' ends at 0.05 to 0.49 and 0.51 to
    // 0.95 of the canvas, which leaves a thin gap between them. The opposite signs make the pair
    // symmetrical in outline, while the glitter differs.
    eyePad(cr, w * 0.27, h / 2.0, w * 0.44, h * 0.7, -1, rng);
    eyePad(cr, w * 0.73, h / 2.0, w * 0.44, h * 0.7, 1, rng);
}

// Hand-held facial steamer: a round head with a mist window facing the
// player and, on top, the nozzle whose mouth is where the stage lets the
// steam out while it is dragged.
void drawSteamer(cairo_t* cr, int w, int h) {
    // The head sits 6 pixels above the middle of the canvas, but the nozzle's mouth is measured
    // from the true middle, as it has to match a position outside this drawing. Moving the head
    // therefore changes the length of the neck and not the place of the mouth.
    const double cx = w / 2.0, cy = h / 2.0 - 6;
    // Handle with a water window.
    style::roundedRect(cr, cx - 20, cy + 30, 40, h - cy - 34, 16);
    spa::paintCylinder(cr, kLilac.lighter(0.3), cx - 20, cx + 20, 3);
    style::roundedRect(cr, cx - 9, cy + 50, 18, h - cy - 70, 8);
    set(cr, rgb(0xCDEBFF));
    cairo_fill_preserve(cr);
    outline(cr, kSky, 2);
    // The water fills the lower 55 percent of the window. The offset of 0.45 and the height of
    // 0.55 add up to 1, so its bottom edge matches the window's whatever the size.
    style::roundedRect(cr, cx - 9, cy + 50 + (h - cy - 70) * 0.45, 18, (h - cy - 70) * 0.55, 8);
    set(cr, rgb(0x7FC4FF));
    cairo_fill(cr);
    // Round head.
    cairo_arc(cr, cx, cy, 54, 0, 2 * M_PI);
    paintShape(cr, rgb(0xFFFFFF), cy - 54, cy + 54, 3.5);
    // A band between radius 54 and 45 along the lower part of the head: out along the rim, then
    // back along the inner circle in the opposite direction, so that closing it gives a crescent
    // and not a full segment.
    cairo_arc(cr, cx, cy, 54, 0.15 * M_PI, 0.85 * M_PI);
    cairo_arc_negative(cr, cx, cy, 45, 0.85 * M_PI, 0.15 * M_PI);
    cairo_close_path(cr);
    set(cr, kPink.lighter(0.2));
    cairo_fill(cr);
    // Mist outlet.
    cairo_arc(cr, cx, cy, 34, 0, 2 * M_PI);
    paintShape(cr, kSky, cy - 34, cy + 34, 3);
    cairo_arc(cr, cx, cy, 24, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 2, cx, cy, 24);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.98, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.42, 0.62, 0.85);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 8; ++i) {
        double a = 2 * M_PI * i / 8;
        cairo_move_to(cr, cx + std::cos(a) * 8, cy + std::sin(a) * 8);
        cairo_line_to(cr, cx + std::cos(a) * 20, cy + std::sin(a) * 20);
    }
    set(cr, kWhite.withAlpha(0.8));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    style::gloss(cr, cx - 30, cy - 38, 14, 7, 0.8);
    // Power button.
    cairo_arc(cr, cx, cy + 44, 5, 0, 2 * M_PI);
    paintShape(cr, kMint, cy + 39, cy + 49, 2);
    // The nozzle: a short neck up from the head to a rounded mouth.
    const double mouth = h / 2.0 - ::spa::kSteamerNozzle.up * h;
    // mouth comes from the shared constant kSteamerNozzle, so the drawn opening stays where the
    // steam is to appear. The neck runs from 3 pixels below it to cy - 47, which is inside the
    // head of radius 54, so no gap opens between them.
    style::roundedRect(cr, cx - 9, mouth + 3, 18, cy - 50 - mouth, 4);
    spa::paintCylinder(cr, kLilac.lighter(0.3), cx - 9, cx + 9, 2.5);
    style::ellipse(cr, cx, mouth + 3, 13, 5);
    paintShape(cr, kLilac.lighter(0.15), mouth - 2, mouth + 8, 2.5);
    style::ellipse(cr, cx, mouth + 2.5, 7, 2.2);
    set(cr, rgb(0x6A5A8C));
    cairo_fill(cr);
    // Wisps of steam either side of it.
    for (int i = -1; i <= 1; i += 2) {
        double x = cx + i * 30, y = cy - 56;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x - 10, y - 8, x + 10, y - 14, x, y - 24);
        set(cr, rgb(0xBFE3FF));
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The same wisp is stroked twice, first 6 wide in pale blue and then 3 wide in white. A
        // blue edge of 1.5 pixels is left on both sides, which keeps the white visible on a light
        // background.
        cairo_stroke_preserve(cr);
        set(cr, kWhite);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void towelStripes(cairo_t* cr, double x0, double x1, double y, const Color& c) {
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, x0, y + i * 7);
        cairo_line_to(cr, x1, y + i * 7);
    }
    set(cr, c);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The two towels overlap: at h = 100 the mint one covers y = 50 to 92 and the pink one 14 to 56.
// The pink one is painted second and hides the mint one's upper edge, which makes them look
// stacked.
void drawFoldedTowel(cairo_t* cr, int w, int h) {
    spa::groundShadow(cr, w / 2.0, h - 6, w * 0.45, 6);
    // Mint towel underneath, pink one on top, both folded in thirds.
    style::roundedRect(cr, 6, h * 0.5, w - 12, h * 0.42, 16);
    paintShape(cr, kMint, h * 0.5, h * 0.92, 3);
    towelStripes(cr, 14, w - 14, h * 0.78, kWhite.withAlpha(0.8));
    style::roundedRect(cr, 12, h * 0.14, w - 24, h * 0.42, 16);
    paintShape(cr, kTowel, h * 0.14, h * 0.56, 3);
    towelStripes(cr, 20, w - 20, h * 0.4, kWhite.withAlpha(0.85));
    cairo_move_to(cr, 20, h * 0.28);
    cairo_curve_to(cr, w * 0.3, h * 0.24, w * 0.7, h * 0.24, w - 20, h * 0.28);
    set(cr, kTowelDeep);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Rng rng(std::string("maojin1.png"));
    terry(cr, rng, 40, 20, h * 0.17, w - 20, h * 0.52);
    // A little flower tag.
    spa::flower(cr, w - 30, h * 0.22, 10, kWhite, kGold);
}

void drawBunchedTowel(cairo_t* cr, int w, int h) {
    Rng rng(std::string("maojin2.png"));
    std::vector<Pt> pts = {{w * 0.1, h * 0.35},  {w * 0.3, h * 0.08}, {w * 0.55, h * 0.16},
                           {w * 0.85, h * 0.06}, {w * 0.95, h * 0.4}, {w * 0.82, h * 0.7},
                           {w * 0.9, h * 0.94},  {w * 0.5, h * 0.86}, {w * 0.15, h * 0.94},
                           {w * 0.06, h * 0.66}};
    spa::smoothClosed(cr, pts);
    paintShape(cr, kTowel, 0, h, 3.5);
    scoped(cr, [&] {
        // The outline is filled first and then built from the same points for the clip, so the
        // texture, stripes and folds end at the crumpled edge. The stripes are drawn across the
        // full width and depend on this clip.
        spa::smoothClosed(cr, pts);
        cairo_clip(cr);
        terry(cr, rng, 70, 0, 0, w, h);
        towelStripes(cr, 0, w, h * 0.72, kWhite.withAlpha(0.85));
        const double folds[][4] = {
            {0.25, 0.3, 0.45, 0.6}, {0.55, 0.25, 0.7, 0.55}, {0.3, 0.7, 0.6, 0.62}};
        for (auto& f : folds) {
            cairo_move_to(cr, w * f[0], h * f[1]);
            cairo_curve_to(cr, w * (f[0] + 0.1), h * (f[1] + 0.1), w * (f[2] - 0.1), h * f[3],
                           w * f[2], h * f[3]);
            set(cr, kTowelDeep.darker(0.85));
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    });
}

// Blemish needle lying flat, point to the left: the stage pops blemishes at
// 4.24 x height left of the centre once it is tilted, which is the left edge.
void drawNeedle(cairo_t* cr, int w, int h) {
    // At the registered 240 x 28, 4.24 heights are 118.7 pixels, which puts the popping point at x
    // = 1.3, on the tip drawn at x = 1. The size and the tip have to be changed together.
    const double cy = h / 2.0;
    // Steel needle.
    cairo_move_to(cr, 1, cy);
    cairo_line_to(cr, 96, cy - 3.2);
    cairo_line_to(cr, 96, cy + 3.2);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - 3, 0, cy + 3);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.97, 0.98, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.62, 0.66, 0.74);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    set(cr, rgb(0x7A8090));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Collar and handle.
    style::roundedRect(cr, 92, cy - 7, 20, 14, 4);
    paintShape(cr, kGold, cy - 7, cy + 7, 2);
    style::roundedRect(cr, 110, cy - h * 0.36, w - 114, h * 0.72, h * 0.36);
    paintShape(cr, kPink, cy - h * 0.36, cy + h * 0.36, 2.5);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 128 + i * 8, cy - h * 0.3);
        cairo_line_to(cr, 128 + i * 8, cy + h * 0.3);
    }
    set(cr, kRose.withAlpha(0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    spa::heartPath(cr, w - 40, cy, 6);
    set(cr, kWhite);
    cairo_fill(cr);
    style::gloss(cr, 190, cy - 4, 26, 2, 0.6);
}

// Tweezers, tips to the left (the pinch point is 1.41 x height left of the
// centre once tilted). `open` spreads the tips apart.
void drawTweezers(cairo_t* cr, int w, int h, bool open) {
    // At 176 x 60 the pinch point, 1.41 heights left of the centre, is at x = 3.4, between the
    // ends of the tips at 3 and 4. The closed and the open picture share the joint and the canvas
    // size, so swapping them moves only the arms.
    const double cy = h / 2.0, jx = w - 10;
    const double tipGap = open ? 16 : 2.0, mid = open ? 17 : 12;
    for (int side = -1; side <= 1; side += 2) {
        // One arm: a band from the joint at the right, spreading to the
        // middle and slanting in to a bevelled tip at the left edge.
        std::vector<Pt> outer = {{jx, cy + side * 9},
                                 {w * 0.55, cy + side * (mid + 9)},
                                 {w * 0.18, cy + side * (tipGap + 9)},
                                 {4, cy + side * (tipGap + 3)}};
        // The outer edge runs from the joint to the tip and this one from the tip back to the
        // joint, so the two together go round the arm. The outer edge is smoothed and the inner
        // one is made of straight lines.
        std::vector<Pt> inner = {{3, cy + side * tipGap},
                                 {w * 0.18, cy + side * (tipGap + 2)},
                                 {w * 0.55, cy + side * (mid + 1)},
                                 {jx, cy + side * 1}};
        cairo_new_path(cr);
        spa::smoothOpen(cr, outer, 0.8);
        for (auto& p : inner) cairo_line_to(cr, p.x, p.y);
        cairo_close_path(cr);
        cairo_pattern_t* p =
            cairo_pattern_create_linear(0, cy + side * mid - 9, 0, cy + side * mid + 9);
        Color a = rgb(0xFFE3EE), b = rgb(0xD9779E);
        // The stops change places with the side, which puts the light colour on the outer edge of
        // both arms and the dark one on the edges that face each other.
        cairo_pattern_add_color_stop_rgb(p, side < 0 ? 0 : 1, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(p, side < 0 ? 1 : 0, b.r, b.g, b.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        outline(cr, rgb(0xD9779E), 2.2);
        // Grip ridges.
        for (int i = 0; i < 5; ++i) {
            double x = w * 0.45 + i * 8;
            cairo_move_to(cr, x, cy + side * (mid + 1));
            cairo_line_to(cr, x + 2, cy + side * (mid + 7));
        }
        set(cr, kWhite.withAlpha(0.85));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    // Joint cap.
    style::roundedRect(cr, jx - 18, cy - 13, 26, 26, 10);
    paintShape(cr, kRose, cy - 13, cy + 13, 2.5);
    spa::heartPath(cr, jx - 5, cy, 5);
    set(cr, kWhite);
    cairo_fill(cr);
}

void drawPuff(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0 + 4, r = std::min(w, h) / 2.0 - 8;
    spa::groundShadow(cr, cx, h - 6, r * 1.1, 6);
    // Fluffy scalloped edge.
    cairo_new_sub_path(cr);
    for (int i = 0; i <= 48; ++i) {
        // Odd points lie 2.5 pixels outside r and even ones 1 inside, which gives 24 small tufts.
        // The number of steps has to be even, so that the last point, i = 48, falls on the first
        // one with the same radius.
        double a = 2 * M_PI * i / 48, rr = r + ((i % 2) ? 2.5 : -1);
        cairo_line_to(cr, cx + std::cos(a) * rr * 1.12, cy + std::sin(a) * rr * 0.92);
    }
    cairo_close_path(cr);
    paintShape(cr, kPeach.lighter(0.35), cy - r, cy + r, 3);
    style::ellipse(cr, cx, cy, r * 0.8, r * 0.64);
    set(cr, kPeach.lighter(0.55));
    cairo_fill(cr);
    // Satin band with a bow.
    style::roundedRect(cr, cx - r * 0.95, cy - 8, r * 1.9, 16, 8);
    paintShape(cr, kPink, cy - 8, cy + 8, 2.5);
    for (int side = -1; side <= 1; side += 2) {
        // Each loop of the bow starts and ends in the centre, and side mirrors it. The knot is
        // painted afterwards and covers the place where they meet.
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + side * 10, cy - 18, cx + side * 26, cy - 14, cx + side * 22, cy);
        cairo_curve_to(cr, cx + side * 26, cy + 14, cx + side * 10, cy + 18, cx, cy);
        cairo_close_path(cr);
        paintShape(cr, kRose, cy - 18, cy + 18, 2.5);
    }
    cairo_arc(cr, cx, cy, 6, 0, 2 * M_PI);
    paintShape(cr, kRose, cy - 6, cy + 6, 2);
    style::gloss(cr, cx - r * 0.5, cy - r * 0.45, r * 0.25, r * 0.12, 0.7);
}

void drawFoundationBottle(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    spa::groundShadow(cr, cx, h - 5, w * 0.45, 5);
    // Gold pump.
    style::roundedRect(cr, cx - 4, 4, 26, 8, 3);
    paintShape(cr, kGold, 4, 12, 2);
    style::roundedRect(cr, cx - 5, 10, 10, 14, 3);
    paintShape(cr, kGold, 10, 24, 2);
    style::roundedRect(cr, cx - 16, 22, 32, 18, 6);
    paintShape(cr, kGold, 22, 40, 2.5);
    // Square glass bottle with the liquid inside.
    style::roundedRect(cr, 6, 40, w - 12, h - 46, 14);
    set(cr, rgb(0xFFFFFF, 0.9));
    cairo_fill_preserve(cr);
    outline(cr, rgb(0xD8B59A), 3);
    // The liquid is inset 6 pixels from the glass at the sides and the bottom but 14 at the top,
    // so a strip of empty glass remains above it.
    style::roundedRect(cr, 12, 54, w - 24, h - 66, 10);
    shadeFill(cr, rgb(0xF2C4A0), 54, h - 12);
    cairo_new_path(cr);
    spa::label(cr, 18, h * 0.55, w - 36, h * 0.22, kRose);
    spa::heartPath(cr, cx, h * 0.66, 7);
    set(cr, kRose);
    cairo_fill(cr);
    style::gloss(cr, 18, h * 0.5, 3, h * 0.18, 0.7);
}

void drawPowderBox(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    spa::groundShadow(cr, cx, h - 6, w * 0.46, 7);
    // Open lid standing behind, with its mirror.
    style::ellipse(cr, cx, h * 0.3, w * 0.4, h * 0.27);
    paintShape(cr, kLilac, 0, h * 0.6, 3);
    style::ellipse(cr, cx, h * 0.3, w * 0.32, h * 0.2);
    shadeFill(cr, rgb(0xE4F4FF), 0, h * 0.5);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.18, h * 0.2);
    cairo_line_to(cr, cx - w * 0.06, h * 0.12);
    cairo_move_to(cr, cx - w * 0.2, h * 0.3);
    cairo_line_to(cr, cx - w * 0.02, h * 0.18);
    set(cr, kWhite);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Base with the pressed powder.
    style::ellipse(cr, cx, h * 0.72, w * 0.46, h * 0.22);
    paintShape(cr, kLilac.darker(0.95), h * 0.5, h * 0.94, 3);
    style::ellipse(cr, cx, h * 0.68, w * 0.46, h * 0.2);
    paintShape(cr, kLilac.lighter(0.25), h * 0.48, h * 0.88, 3);
    style::ellipse(cr, cx, h * 0.68, w * 0.36, h * 0.14);
    shadeFill(cr, rgb(0xFFD9C4), h * 0.54, h * 0.82);
    cairo_new_path(cr);
    spa::flower(cr, cx, h * 0.68, 12, rgb(0xFFC2A6), rgb(0xFFE6D6));
    style::gloss(cr, cx + w * 0.16, h * 0.64, 8, 3, 0.6);
}

// Soft round rubbing brush: white, opaque in the middle and fading to clear,
// so the masks spread and rinse with feathered edges.
void drawEraserBrush(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
    // The alpha is 1 up to half the radius and then falls off: at t = 0.75 it is 1 - 0.5 to the
    // power 1.5, about 0.65, and at the rim it is 0. Nine stops approximate the curve, since cairo
    // blends linearly between them.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    for (int i = 0; i <= 8; ++i) {
        double t = i / 8.0;
        double a = t < 0.5 ? 1.0 : 1.0 - std::pow((t - 0.5) / 0.5, 1.5);
        cairo_pattern_add_color_stop_rgba(p, t, 1, 1, 1, std::max(0.0, a));
    }
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

// Pictures of the size kGirlW x kGirlH are layers in the girl's own coordinates and fit over each
// other when placed alike. The flaws and the applied eye mask are small cut-outs placed by their
// centres, so their drawing functions shift to or work from the canvas centre.
void registerSpaArt(Registry& r) {
    using spa::addPicture;
    const std::string global = "FaceMake/global";
    const Placement F = Placement::File, S = Placement::Frame;

    // Full-canvas pictures drawn at the window centre with the art scale.
    addPicture(r, "background_mask.png", F, global, 768, 1024, drawSpaBackground);
    addPicture(r, "renwu_mask.png", F, global, kGirlW, kGirlH,
               [](cairo_t* cr, int, int) { drawGirl(cr); });
    addPicture(r, "toujin.png", F, global, kGirlW, kGirlH,
               [](cairo_t* cr, int, int) { drawTowel(cr); });
    addPicture(r, "queBan.png", F, global, kGirlW, kGirlH,
               [](cairo_t* cr, int, int) { drawFreckles(cr); });
    addPicture(r, "mianmo1.png", F, "FaceMake/page1", kGirlW, kGirlH,
               [](cairo_t* cr, int, int) { drawFaceMask(cr, 1); });
    addPicture(r, "mianmo2.png", F, "FaceMake/page2", kGirlW, kGirlH,
               [](cairo_t* cr, int, int) { drawFaceMask(cr, 2); });
    // Preloaded with the spa pictures: the girl enjoying her mask, towel on.
    addPicture(r, "face_mask.png", F, global, kGirlW, kGirlH, [](cairo_t* cr, int, int) {
        // All three draw on one canvas, so the order is the layering. The towel comes last here
        // and covers any part of the paste that reaches its edge.
        drawGirl(cr);
        drawFaceMask(cr, 2);
        drawTowel(cr);
    });

    // Flaws, placed by their centres at the points above.
    addPicture(r, "yandai.png", S, "", 300, 60, drawDarkCircles);
    addPicture(r, "fenci1.png", S, "", 36, 36,
               [](cairo_t* cr, int w, int h) { drawBlemish(cr, w, h, false); });
    addPicture(r, "fenci.png", S, "", 36, 36,
               [](cairo_t* cr, int w, int h) { drawBlemish(cr, w, h, true); });
    for (int i = 0; i < 5; ++i)
        addPicture(r, "zamei" + std::to_string(i) + ".png", S, "", kHairW, kHairH,
                   [i](cairo_t* cr, int w, int h) { drawStrayHair(cr, w, h, i, false); });
    // The same canvas size as the hairs on the face, and the root is at the same place on it, so
    // the plucked hair can take over from the one it replaces without a jump.
    addPicture(r, "zaMei.png", S, "", kHairW, kHairH,
               [](cairo_t* cr, int w, int h) { drawStrayHair(cr, w, h, 4, true); });
    addPicture(r, "shuiDi.png", F, global, 26, 34, drawDrop);
    addPicture(r, "Eraser.png", S, "", 84, 84, drawEraserBrush);
    addPicture(r, "yanmo.png", S, "", 330, 100, drawEyeMaskOn);

    // Dressing table and its sixteen items.
    addPicture(r, "huazhuangtai.png", S, "", 768, 250, drawTable);
    addPicture(r, "haimian1.png", S, "", 120, 92, drawSponge);
    addPicture(r, "huasa.png", S, "", 110, 190,
               [](cairo_t* cr, int w, int h) { drawShower(cr, w, h, false); });
    addPicture(r, "_huasa.png", S, "", 110, 190,
               [](cairo_t* cr, int w, int h) { drawShower(cr, w, h, true); });
    addPicture(r, "shuazi2.png", S, "", 238, 56,
               [](cairo_t* cr, int w, int h) { drawFlatBrush(cr, w, h, false); });
    addPicture(r, "yanmo2.png", S, "", 150, 60, drawEyePads);
    addPicture(r, "zhenglianqi.png", S, "", 150, 190, drawSteamer);
    addPicture(r, "maojin1.png", S, "", 140, 100, drawFoldedTowel);
    addPicture(r, "maojin2.png", S, "", 140, 110, drawBunchedTowel);
    addPicture(r, "fencizhen.png", S, "", 240, 28, drawNeedle);
    addPicture(r, "meijia.png", S, "", 176, 60,
               [](cairo_t* cr, int w, int h) { drawTweezers(cr, w, h, false); });
    addPicture(r, "meijia_.png", S, "", 176, 60,
               [](cairo_t* cr, int w, int h) { drawTweezers(cr, w, h, true); });
    addPicture(r, "fenpu.png", S, "", 112, 92, drawPuff);
    addPicture(r, "fendishua.png", S, "", 214, 50,
               [](cairo_t* cr, int w, int h) { drawFlatBrush(cr, w, h, true); });
    addPicture(r, "pingzi1.png", S, "", 90, 150, [](cairo_t* cr, int w, int h) {
        drawBottle(cr, w, h, kPink.lighter(0.2), kWhite, false);
    });
    addPicture(r, "pingzi2.png", S, "", 90, 160,
               [](cairo_t* cr, int w, int h) { drawBottle(cr, w, h, kMint, kWhite, true); });
    addPicture(r, "panzi.png", S, "", 190, 72, drawPlate);
    addPicture(r, "fendiye.png", S, "", 80, 130, drawFoundationBottle);
    addPicture(r, "fenhe.png", S, "", 150, 110, drawPowderBox);
}

}  // namespace assetgen
