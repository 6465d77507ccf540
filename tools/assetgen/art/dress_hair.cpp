// The ten hairstyles of the dress-up girl ("dress_faxing%d.png"). The same
// numbers show the same looks as the makeup stage's "faxing%d.png"
// (makeup::kHairStyles). Hair is drawn in face-canvas pixels around the
// makeup face's landmarks; the part of it that lies behind her (back hair) is
// cut away wherever the face, the ears or the body are in front of it.

#include "dress_hair.h"

#include "dress_body.h"
#include "dress_girl.h"
#include "dress_paint.h"
#include "makeup_face.h"

namespace assetgen::dress::hair {

// Face-canvas landmarks, short names.
inline constexpr double A = makeup::kAxisX;                           // 376
inline constexpr double T = makeup::kSkullTopY;                       // 168
inline constexpr double CW = makeup::kCheekHalfW;                     // 222
inline constexpr double CY = makeup::kCheekWideY;                     // 420
inline constexpr double BROW = makeup::kBrowY;                        // 340
inline constexpr double EYE_TOP = makeup::kEyeY - makeup::kEyeTopDY;  // 386
inline constexpr double CHIN = makeup::kChinY;                        // 634
inline constexpr double EAR_Y = makeup::kEarY;                        // 486
inline constexpr double EAR_DX = makeup::kEarDX;                      // 228

// Body landmarks converted to face-canvas pixels (for hair lying on her).
inline constexpr double bodyToFaceY(double y) {
    // The face anchor on the body maps to the middle of the face canvas, and distances from it
    // grow by 1 / kFaceScaleDress. At a scale of 0.2, a point 20 body pixels below the anchor
    // would land 100 pixels below the canvas centre. fromFaceCanvas() uses the same mapping, so
    // the two must stay in step.
    return (y - kFaceAnchorY) / kFaceScaleDress + kFaceCanvasH / 2;
}
// A horizontal distance from her axis needs the scale but no anchor offset, so pass an offset here
// and not an x position.
inline constexpr double bodyToFaceDX(double dx) { return dx / kFaceScaleDress; }
inline constexpr double SHOULDER_Y = bodyToFaceY(kShoulderY);  // ~766
inline constexpr double SHOULDER_DX = bodyToFaceDX(kShoulderX);
inline constexpr double CHEST_Y = bodyToFaceY(kChestY);
inline constexpr double WAIST_Y = bodyToFaceY(kWaistY);
inline constexpr double NECK_DX = bodyToFaceDX(kNeckHalf);

inline constexpr double LW = 9.0;  // outline width in face pixels (2 px on the body)

// The tones are used in layers: masses behind her are mostly filled with dark and textured with
// deep strands, while masses in front are filled with base and textured with dark strands. Accent
// colours the bows, clips and bands.
struct Colors {
    Color base, dark, deep, light, accent;
};
inline Colors colorsOf(int style) {
    // Styles count from 1 and the table from 0, so style 1 reads entry 0. The index is used as it
    // comes, so the caller must pass a number that has an entry.
    const auto& s = makeup::kHairStyles[style - 1];
    Colors c;
    c.base = s.hair;
    c.dark = s.hair.darker(0.8);
    c.deep = s.hair.darker(0.62);
    c.light = s.hair.lighter(0.45);
    c.accent = s.accent;
    return c;
}

inline Fill hairFill(const Color& c, double shade = 0.8) {
    Fill f{c, LW, shade};
    // The outline is mixed from a darkened hair colour and ink, so it keeps a tint of the hair.
    // Accessories build their Fill directly and skip this step.
    f.line_color = mix(c.darker(0.45), style::kInk, 0.35);
    return f;
}

// The skull grown by `out` at the sides and `lift` at the top, from the left
// side at yL over the top to the right side at yR (path continues from the
// current point; starts with move_to).
inline void skullArc(cairo_t* cr, double out, double lift, double yL, double yR) {
    // With out 40 and lift 40, r is 262, so the sides stand at x 114 and 638 and the top at y 128.
    const double r = CW + out, top = T - lift;
    cairo_move_to(cr, A - r, yL);
    // The sides run straight up to the widest cheek height before the curve starts. When yL is
    // already above that, as with 380 against 420 in style5, min() keeps yL and this line has no
    // length, so the path never doubles back downwards.
    cairo_line_to(cr, A - r, std::min(yL, CY));
    // The last control point lies at the height of the crown, and the next curve leaves at that
    // same height, so the two halves meet without a corner. A larger lift also raises the shoulder
    // of the curve, by 0.7 of its amount.
    cairo_curve_to(cr, A - r, 262 - lift * 0.7, A - 122 - out * 0.8, top, A, top);
    cairo_curve_to(cr, A + 122 + out * 0.8, top, A + r, 262 - lift * 0.7, A + r, std::min(yR, CY));
    // The path is left open at the lower right. Callers add the lower edge from here back to (A -
    // r, yL) and close it, so a changed out or yL also needs a changed end point in the caller.
    cairo_line_to(cr, A + r, yR);
}

// Strand lines: gentle curves inside hair masses for texture.
inline void strand(cairo_t* cr, double x0, double y0, double x1, double y1, double bend,
                   const Color& c, double w = 5.0) {
    line(
        cr,
        [=](cairo_t* k) {
            cairo_move_to(k, x0, y0);
            // The control points sit a third and two thirds of the way down, both shifted sideways
            // by bend. From y 200 to 500 they lie at 300 and 400. With bend 0 the line still
            // leaves and arrives vertically, which gives a soft S when x0 and x1 differ.
            cairo_curve_to(k, x0 + bend, (y0 * 2 + y1) / 3, x1 + bend, (y0 + y1 * 2) / 3, x1, y1);
        },
        c, w);
}

// The classic band of shine across the top of the head: a soft crescent
// broken into a few glints.
inline void shineBand(cairo_t* cr, double y, double halfW, double thick, double alpha = 0.45) {
    cairo_save(cr);
    const double r = halfW * 1.6;  // radius of the head curve the band follows
    // Putting the centre one radius below y makes the circle touch y at its top. For y 232 and
    // halfW 150 the radius is 240 and the centre lies at 472.
    const double cy = y + r;
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    // Angles in radians measured from straight up, negative to the left. At radius 240 the glints
    // run from about 139 pixels left of the axis to about 102 pixels right of it, with two small
    // gaps between them.
    const double spans[][2] = {{-0.62, -0.30}, {-0.22, 0.12}, {0.20, 0.44}};
    for (const auto& sp : spans) {
        double a0 = -M_PI / 2 + sp[0], a1 = -M_PI / 2 + sp[1];
        // Without a new sub-path cairo_arc would draw a line from the previous glint to the start
        // of this one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, A, cy, r, a0, a1);
        // The inner edge runs backwards to close the crescent. Its centre is slightly lower, so
        // the band is thickest at the top of the head: 26 for thick gives about 31 there, and less
        // towards the sides.
        cairo_arc_negative(cr, A, cy + thick * 0.2, r - thick, a1, a0);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// Everything of her that is in front of back hair, in body-canvas pixels.
inline void cutOutBody(cairo_t* cr) {
    cairo_save(cr);
    // DEST_OUT erases what is already on the target wherever the source is opaque, so the alpha of
    // 1 matters and the black does not. Call this with a group as the target, as behind() does; on
    // the main canvas it would erase everything drawn so far under her shape.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    faceSilhouette(cr, kFaceScaleMid, -0.3);
    cairo_fill(cr);
    // The ears and skin parts are filled one at a time, so overlapping outlines cannot cancel each
    // other through their winding directions, as they could in one shared path.
    for (int s : {-1, 1}) {
        earSilhouette(cr, s, kFaceScaleMid, -0.3);
        cairo_fill(cr);
    }
    for (const auto& p : skinParts()) {
        cairo_new_path(cr);
        p(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Undoes toFaceCanvas(): from face-canvas pixels back to body pixels.
inline void fromFaceCanvas(cairo_t* cr, double scale = kFaceScaleDress) {
    // Cairo applies the last transform to the points first: subtract the anchor, divide by the
    // scale, then move to the canvas centre. The scale must be the one the face canvas was set up
    // with, or the cut-out will not line up with her. The matrix stays changed, so callers wrap
    // this in a save and restore.
    cairo_translate(cr, kFaceCanvasW / 2, kFaceCanvasH / 2);
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_translate(cr, -kFaceAnchorX, -kFaceAnchorY);
}

// Runs `back` (face-canvas pixels, the current space) into a group, cuts her
// out of it and paints the result: hair that hangs behind her.
template <typename F>
inline void behind(cairo_t* cr, F&& back) {
    // The group starts out transparent and holds nothing but the back hair, so the erasing in
    // cutOutBody() cannot touch the rest of the picture.
    cairo_push_group(cr);
    back(cr);
    // Only the cut-out needs body pixels. The save has to be balanced by its restore before the
    // group is popped, because cairo pairs the group's own saved state with the pop.
    cairo_save(cr);
    fromFaceCanvas(cr);
    cutOutBody(cr);
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    // Styles call behind() before they draw their front pieces, so locks, caps and ornaments land
    // on top of this layer.
    cairo_paint(cr);
}

// A lock of hair: a tapered ribbon between two edge curves given as beziers
// from a common root, meeting at the tip.
inline void lockPath(cairo_t* cr, double rx0, double ry0, double rx1, double ry1, double tipX,
                     double tipY, double bulge0, double bulge1) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, rx0, ry0);
    // Both controls of an edge share one x: halfway between root and tip, moved by the bulge. A
    // positive bulge moves right for either edge, so a lock is fattened by opposite signs, such as
    // -35 and 35.
    double mx0 = (rx0 + tipX) / 2 + bulge0, my0 = (ry0 + tipY) / 2;
    // The controls sit at 30% and 70% of the height. For a lock 130 pixels long that is 39 and 91
    // below the root.
    cairo_curve_to(cr, mx0, my0 - (tipY - ry0) * 0.2, mx0, my0 + (tipY - ry0) * 0.2, tipX, tipY);
    double mx1 = (rx1 + tipX) / 2 + bulge1, my1 = (ry1 + tipY) / 2;
    // This edge runs from the tip back up to the second root, so its controls come in the opposite
    // order: the one near the tip first. Closing the path then joins the two roots with a straight
    // line.
    cairo_curve_to(cr, mx1, my1 + (tipY - ry1) * 0.2, mx1, my1 - (tipY - ry1) * 0.2, rx1, ry1);
    cairo_close_path(cr);
}

// Chain of overlapping braid lobes along a polyline (face pixels).
inline void braid(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double w0,
                  double w1, const Colors& c) {
    const int n = int(pts.size());
    // Lobes are painted from the end of the list to its start, so each one overlaps the next one
    // down. The first point must therefore be the root. An empty list draws nothing.
    for (int i = n - 1; i >= 0; --i) {
        // The fraction runs from 0 at the root to 1 at the tip and sets the width. Ten points from
        // 110 to 70 give 110 at the first and 70 at the last. A single point takes 0, which avoids
        // dividing by zero.
        double t = n > 1 ? double(i) / (n - 1) : 0;
        double w = w0 + (w1 - w0) * t;
        auto [x, y] = pts[i];
        double nx = 0, ny = 1;
        // Each lobe follows the direction to the next point. The last one has no next point and
        // reuses the direction from the one before, and a lone point keeps the default of straight
        // down.
        if (i + 1 < n) {
            nx = pts[i + 1].first - x, ny = pts[i + 1].second - y;
        } else if (i > 0) {
            nx = x - pts[i - 1].first, ny = y - pts[i - 1].second;
        }
        // Subtracting a quarter turn makes a braid that hangs straight down come out as angle 0.
        // The cosine and sine of this angle then point across the braid, which is how the lobes
        // are shifted sideways on a curved path too.
        double ang = std::atan2(ny, nx) - M_PI / 2;
        // Even lobes go to one side and odd ones to the other, in both shift and tilt, and this
        // gives the plaited look.
        double side = (i % 2) ? 1 : -1;
        shape(
            cr,
            [=](cairo_t* k) {
                ellipsePath(k, x + std::cos(ang) * side * w * 0.18,
                            y + std::sin(ang) * side * w * 0.18, w * 0.62, w * 0.52,
                            ang + side * 0.35);
            },
            hairFill(c.base, 0.6));
        strand(cr, x - std::cos(ang) * w * 0.3 * side, y - std::sin(ang) * w * 0.3 * side,
               x + std::cos(ang) * w * 0.25 * side, y + std::sin(ang) * w * 0.1, 0, c.dark, 4);
    }
}

// Spiral ringlet: a column of curls hanging from (x, y0) to y1.
inline void ringlet(cairo_t* cr, double x, double y0, double y1, double w, const Colors& c,
                    double sway = 0) {
    // The curls are spaced at roughly 0.8 of the width: 700 pixels of height at width 86 gives 10
    // curls. The minimum of three also keeps n - 1 above zero for the division below.
    const int n = std::max(3, int((y1 - y0) / (w * 0.8)));
    for (int i = n - 1; i >= 0; --i) {
        double t = double(i) / (n - 1);
        double yy = y0 + (y1 - y0) * t;
        // Curls shrink to 65% of the width at the bottom, so 86 ends at about 56.
        double ww = w * (1.0 - 0.35 * t);
        // The sway peaks a third of the way down, is back at zero at two thirds and ends fully on
        // the other side. The alternating 18% shift then sets neighbouring curls left and right of
        // that line.
        double xx = x + std::sin(t * M_PI * 1.5) * sway + ((i % 2) ? ww * 0.18 : -ww * 0.18);
        shape(
            cr,
            [=](cairo_t* k) { ellipsePath(k, xx, yy, ww * 0.62, ww * 0.5, (i % 2) ? 0.3 : -0.3); },
            hairFill(c.base, 0.7));
        line(
            cr,
            [=](cairo_t* k) {
                // With y pointing down, these angles cover the lower side of the curl, so the line
                // reads as the fold under it.
                cairo_arc(k, xx, yy + ww * 0.05, ww * 0.32, M_PI * 0.1, M_PI * 0.95);
            },
            c.dark, 4.5);
    }
}

// Seven overlapping puffs are set on a flat ellipse, each with its own outline so the fabric looks
// gathered. For r 60 the ellipse is 33 by 21 and each puff has radius 30. The angle moves the
// puffs around the ellipse without tilting the ellipse itself.
inline void scrunchie(cairo_t* cr, double cx, double cy, double r, const Color& c, double ang = 0) {
    for (int i = 0; i < 7; ++i) {
        double a = ang + i * 2 * M_PI / 7;
        shape(cr,
              [=](cairo_t* k) {
                  circlePath(k, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.35, r * 0.5);
              },
              {c, LW * 0.8, 0.6});
    }
}

inline void starClip(cairo_t* cr, double cx, double cy, double r, const Color& c, double rot = 0) {
    cairo_save(cr);
    // The star is drawn around the origin after moving and turning the canvas, so its highlight
    // turns with it.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rot);
    shape(cr, [=](cairo_t* k) { softStarPath(k, 0, 0, r, 0.5); }, {c, LW * 0.8, 0.7});
    shine(cr, -r * 0.2, -r * 0.25, r * 0.22, r * 0.12, 0.7);
    cairo_restore(cr);
}

// ---- the ten styles (face-canvas pixels) ------------------------------------

// 1: long straight, soft side-swept bangs.
inline void style1(cairo_t* cr) {
    const Colors c = colorsOf(1);
    // The back hair reaches 80 pixels lower than the tips of the front locks, which end at CHEST_Y
    // + 60, so it shows beneath them.
    const double bottom = CHEST_Y + 140;
    behind(cr, [&](cairo_t* k) {
        shape(
            k,
            [=](cairo_t* p) {
                // The arc starts at A - CW - 40 and the last curve of this path returns to that
                // point. The hem between them is lowest at the two outer corners and 30 pixels
                // higher at A - 150 and A + 150.
                skullArc(p, 40, 40, CY, CY);
                cairo_curve_to(p, A + CW + 70, 700, A + CW + 70, bottom - 120, A + CW + 50, bottom);
                cairo_line_to(p, A + 150, bottom - 30);
                cairo_line_to(p, A, bottom - 10);
                cairo_line_to(p, A - 150, bottom - 30);
                cairo_line_to(p, A - CW - 50, bottom);
                cairo_curve_to(p, A - CW - 70, bottom - 120, A - CW - 70, 700, A - CW - 40, CY);
                cairo_close_path(p);
            },
            hairFill(c.dark));
        for (int s : {-1, 1}) {
            strand(k, A + s * (CW + 20), 560, A + s * (CW + 40), bottom - 40, s * 10, c.deep);
            strand(k, A + s * (CW - 20), 640, A + s * (CW - 10), bottom - 60, s * 6, c.deep);
        }
    });
    // Front locks over the shoulders, in front of the ears.
    for (int s : {-1, 1}) {
        shape(
            cr,
            [=](cairo_t* p) {
                cairo_new_sub_path(p);
                // Multiplying each x offset by s mirrors the lock, so the root corner falls at x
                // 558 and 194. The roots lie at y 280 to 300, inside the cap, which is drawn later
                // and hides them. Moving the cap ahead of this loop would expose them.
                cairo_move_to(p, A + s * (CW - 40), 300);
                cairo_curve_to(p, A + s * (CW - 20), 380, A + s * (CW - 22), 460, A + s * (CW - 8),
                               560);
                cairo_curve_to(p, A + s * (CW + 6), 700, A + s * (CW - 30), 900, A + s * (CW - 30),
                               CHEST_Y + 60);
                cairo_curve_to(p, A + s * (CW + 10), 1040, A + s * (CW + 62), 880,
                               A + s * (CW + 62), 680);
                cairo_curve_to(p, A + s * (CW + 62), 520, A + s * (CW + 50), 360, A + s * (CW + 10),
                               280);
                cairo_close_path(p);
            },
            hairFill(c.base));
        strand(cr, A + s * (CW + 22), 420, A + s * (CW + 12), 960, -s * 14, c.dark);
        strand(cr, A + s * (CW + 45), 560, A + s * (CW + 30), 900, -s * 8, c.dark);
    }
    // Cap with bangs swept from a left parting to the right.
    shape(
        cr,
        [=](cairo_t* p) {
            // The left side ends at 430 and the right at 470, so the swept side hangs lower. The
            // closing curve below has to come back to y 430 on the left.
            skullArc(p, 34, 44, 430, 470);
            // Right side down past the temple, then the bang edge back up-left.
            cairo_curve_to(p, A + CW + 10, 420, A + CW - 10, 380, A + CW - 30, 350);
            cairo_curve_to(p, A + 160, 360, A + 80, 356, A + 10, 318);
            // This curve climbs to the notch of the parting at (A - 95, 238), and the next one
            // falls away to the short left side. The parting line, the sweep strands and the clip
            // are all placed by this notch, so move them together.
            cairo_curve_to(p, A - 40, 300, A - 70, 272, A - 95, 238);
            cairo_curve_to(p, A - 120, 280, A - 160, 300, A - 200, 330);
            cairo_curve_to(p, A - CW, 350, A - CW - 20, 400, A - CW - 34, 430);
            cairo_close_path(p);
        },
        hairFill(c.base),
        [=](cairo_t* k, const Box&) {
            // Sweep lines of the bangs.
            for (int i = 0; i < 5; ++i) {
                // The strands leave the parting 18 pixels apart and end 40 apart, so they fan out:
                // the first runs from A - 95 to A + 40, the last from A - 23 to A + 200.
                double x0 = A - 95 + i * 18;
                strand(k, x0, 200 + i * 6, A + 40 + i * 40, 330 + i * 6, 30, c.dark, 5);
            }
        });
    // The parting line stops at 236, just above the notch in the fringe, so that the two read as
    // one line.
    strand(cr, A - 95, 150, A - 95, 236, -6, c.deep, 5);
    shineBand(cr, 232, 150, 26);
    // Little pink clip at the parting.
    shape(cr, [=](cairo_t* p) { style::roundedRect(p, A - 170, 262, 70, 24, 12); },
          {c.accent, LW * 0.8, 0.7});
    shine(cr, A - 150, 270, 14, 5, 0.7, 0);
}

// 2: twin pigtails with big bows.
inline void style2(cairo_t* cr) {
    const Colors c = colorsOf(2);
    behind(cr, [&](cairo_t* k) {
        shape(
            k,
            [=](cairo_t* p) {
                skullArc(p, 30, 38, 560, 560);
                cairo_curve_to(p, A + CW, 640, A + 80, 660, A, 655);
                cairo_curve_to(p, A - 80, 660, A - CW, 640, A - CW - 30, 560);
                cairo_close_path(p);
            },
            hairFill(c.dark));
    });
    // Pigtails from above the ears, curling outwards.
    for (int s : {-1, 1}) {
        // The pigtail and its bow are measured from this root at A - 242 or A + 242. They are
        // drawn outside behind(), so nothing of her is cut from them, and before the cap, which
        // overlaps their inner side.
        double rx = A + s * (CW + 20), ry = 330;
        shape(
            cr,
            [=](cairo_t* p) {
                cairo_new_sub_path(p);
                cairo_move_to(p, rx - s * 30, ry - 20);
                cairo_curve_to(p, rx + s * 150, ry - 30, rx + s * 190, ry + 200, rx + s * 120,
                               ry + 380);
                cairo_curve_to(p, rx + s * 90, ry + 460, rx + s * 130, ry + 560, rx + s * 190,
                               ry + 600);
                cairo_curve_to(p, rx + s * 80, ry + 610, rx + s * 20, ry + 520, rx + s * 40,
                               ry + 400);
                cairo_curve_to(p, rx + s * 60, ry + 280, rx + s * 40, ry + 120, rx - s * 10,
                               ry + 60);
                cairo_close_path(p);
            },
            hairFill(c.base),
            [=](cairo_t* k, const Box&) {
                for (int i = 0; i < 3; ++i)
                    strand(k, rx + s * (30 + i * 30), ry + 20, rx + s * (70 + i * 25), ry + 520,
                           s * (60 - i * 20), c.dark, 5);
            });
        // The bow comes after the pigtail so that it hides the blunt start of the hair.
        bow(cr, rx + s * 10, ry - 10, 78, c.accent, LW * 0.8, true, s * 0.25);
    }
    // Cap with a centre parting and a short rounded fringe.
    shape(
        cr,
        [=](cairo_t* p) {
            skullArc(p, 30, 40, 470, 470);
            cairo_curve_to(p, A + CW + 5, 400, A + CW - 15, 350, A + CW - 40, 330);
            for (int i = 0; i < 4; ++i) {
                // The fringe runs right to left from A + 182 to A - 182 in four scallops of 364 /
                // 4 = 91 pixels. The first goes from A + 182 to A + 91, and the last ends where
                // the next curve takes over.
                double x1 = A + CW - 40 - (i + 1) * (2 * CW - 80) / 4.0;
                double xm = (A + CW - 40 - i * (2 * CW - 80) / 4.0 + x1) / 2;
                // Controls at 372 pull each scallop down to about 361 in its middle. The ends of
                // the second and third are raised to 324 against 330 for the others, which arches
                // the fringe a little.
                cairo_curve_to(p, xm + 25, 372, xm - 25, 372, x1, 330 - (i == 1 || i == 2 ? 6 : 0));
            }
            cairo_curve_to(p, A - CW + 15, 350, A - CW - 5, 400, A - CW - 30, 470);
            cairo_close_path(p);
        },
        hairFill(c.base),
        [=](cairo_t* k, const Box&) {
            // The middle strand is skipped, leaving the parting bare. The others start 8 pixels
            // apart and spread to 55 at the fringe.
            for (int i = -3; i <= 3; ++i)
                if (i) strand(k, A + i * 8, 190, A + i * 55, 330, i * 6, c.dark, 5);
        });
    shineBand(cr, 235, 150, 26);
}

// 3: chin-length bob with a straight fringe.
inline void style3(cairo_t* cr) {
    const Colors c = colorsOf(3);
    behind(cr, [&](cairo_t* k) {
        shape(
            k,
            [=](cairo_t* p) {
                skullArc(p, 50, 44, 640, 640);
                cairo_curve_to(p, A + 120, 700, A - 120, 700, A - CW - 50, 640);
                cairo_close_path(p);
            },
            hairFill(c.dark));
    });
    shape(
        cr,
        [=](cairo_t* p) {
            // One outline covers cap, sides and fringe. It goes over the skull, turns under at the
            // jaw, climbs the inner edge, crosses the forehead and mirrors this on the left, so
            // the face stays open between the inner edges.
            skullArc(p, 48, 46, 560, 560);
            // Right side curls in under the jaw.
            cairo_curve_to(p, A + CW + 50, 640, A + CW + 10, 680, A + CW - 40, 668);
            cairo_curve_to(p, A + CW - 10, 620, A + CW - 5, 540, A + CW - 16, 420);
            cairo_curve_to(p, A + CW - 22, 380, A + CW - 30, 360, A + CW - 40, 352);
            // Straight fringe just above the brows.
            cairo_line_to(p, A - CW + 40, 352);
            cairo_curve_to(p, A - CW + 30, 360, A - CW + 22, 380, A - CW + 16, 420);
            cairo_curve_to(p, A - CW + 5, 540, A - CW + 10, 620, A - CW + 40, 668);
            cairo_curve_to(p, A - CW - 10, 680, A - CW - 50, 640, A - CW - 48, 560);
            cairo_close_path(p);
        },
        hairFill(c.base),
        [=](cairo_t* k, const Box&) {
            // The outer strands start lower, at 242 against 210 in the middle, to follow the round
            // of the head.
            for (int i = -4; i <= 4; ++i)
                strand(k, A + i * 40, 210 + std::abs(i) * 8, A + i * 42, 350, i * 3, c.dark, 5);
            for (int s : {-1, 1}) {
                strand(k, A + s * (CW + 10), 380, A + s * (CW + 10), 640, s * 8, c.dark, 5);
                strand(k, A + s * (CW + 30), 420, A + s * (CW + 25), 620, s * 10, c.dark, 5);
            }
        });
    shineBand(cr, 230, 160, 24, 0.35);
    // Yellow clip on the right.
    for (int i = 0; i < 2; ++i)
        shape(cr,
              [=](cairo_t* p) {
                  // Cairo keeps path points in device space, so the restore puts the matrix back
                  // without losing the tilt of the bar. The two bars are centred at (A + 150, 300)
                  // and (A + 160, 326).
                  cairo_save(p);
                  cairo_translate(p, A + 150 + i * 10, 300 + i * 26);
                  cairo_rotate(p, -0.5);
                  style::roundedRect(p, -40, -8, 80, 16, 8);
                  cairo_restore(p);
              },
              {c.accent, LW * 0.8, 0.6});
}

// 4: long curly, loose ringlets.
inline void style4(cairo_t* cr) {
    const Colors c = colorsOf(4);
    const double bottom = CHEST_Y + 120;
    behind(cr, [&](cairo_t* k) {
        std::vector<Path> curls;
        curls.push_back([=](cairo_t* p) {
            skullArc(p, 60, 50, CY, CY);
            cairo_curve_to(p, A + CW + 110, 700, A + CW + 100, bottom - 100, A + CW + 60, bottom);
            cairo_line_to(p, A - CW - 60, bottom);
            cairo_curve_to(p, A - CW - 100, bottom - 100, A - CW - 110, 700, A - CW - 60, CY);
            cairo_close_path(p);
        });
        for (int i = 0; i < 9; ++i) {
            double t = i / 8.0;
            for (int s : {-1, 1}) {
                // The side curls run from y 380 to bottom - 40. Their distance from the axis grows
                // from 292 at both ends to 322 halfway, which makes the hair fullest in the
                // middle.
                double y = 380 + t * (bottom - 420);
                double x = A + s * (CW + 70 + 30 * std::sin(t * M_PI));
                // These functions are stored and run after the loop has finished, so x and y must
                // be captured by value. References would point at variables that no longer exist.
                curls.push_back([=](cairo_t* p) { circlePath(p, x, y, 52); });
            }
        }
        for (int i = 0; i < 6; ++i) {
            // Six curls span A - 242 to A + 242 at steps of 96.8. With radius 50 neighbours
            // overlap by about 3 pixels, so fewer or smaller curls would open gaps along the hem.
            double x = A - CW - 20 + i * (2 * CW + 40) / 5.0;
            curls.push_back([=](cairo_t* p) { circlePath(p, x, bottom - 10, 50); });
        }
        shape(k, curls, hairFill(c.dark));
        for (int i = 0; i < 9; ++i) {
            double t = i / 8.0;
            for (int s : {-1, 1}) {
                // These positions repeat the formulas for the side curls above, so that each arc
                // lies inside its curl. Change both places together.
                double y = 380 + t * (bottom - 420);
                double x = A + s * (CW + 70 + 30 * std::sin(t * M_PI));
                line(
                    k, [=](cairo_t* p) { cairo_arc(p, x, y, 26, 0.3, 2.6); }, c.deep, 5);
            }
        }
    });
    // Ringlets in front of the shoulders.
    for (int s : {-1, 1}) ringlet(cr, A + s * (CW + 20), 520, CHEST_Y + 60, 86, c, s * 18);
    // Curly cap.
    std::vector<Path> cap;
    cap.push_back([=](cairo_t* p) {
        skullArc(p, 50, 52, 470, 470);
        cairo_curve_to(p, A + CW + 20, 400, A + CW - 30, 330, A + 120, 330);
        cairo_curve_to(p, A + 60, 330, A + 20, 290, A, 280);
        cairo_curve_to(p, A - 20, 290, A - 60, 330, A - 120, 330);
        cairo_curve_to(p, A - CW + 30, 330, A - CW - 20, 400, A - CW - 50, 470);
        cairo_close_path(p);
    });
    // Centres of the six curls along the hairline, paired by index with the heights below. The
    // inner two are 100 apart with radius 42, which leaves 16 pixels free at the centre parting.
    // The curl arcs further down read the same arrays.
    const double bx[] = {-190, -120, -50, 50, 120, 190};
    const double by[] = {350, 320, 292, 292, 320, 350};
    for (int i = 0; i < 6; ++i)
        cap.push_back([=](cairo_t* p) { circlePath(p, A + bx[i], by[i], 42); });
    for (int i = 0; i < 7; ++i) {
        // Since y points down, going from half a turn to a full turn passes over the top of the
        // head in 30 degree steps: from (A - 262, 330) through (A, 155) to (A + 262, 330).
        double a = M_PI + i * M_PI / 6;
        cap.push_back([=](cairo_t* p) {
            circlePath(p, A + std::cos(a) * (CW + 40), 330 + std::sin(a) * 175, 52);
        });
    }
    shape(cr, cap, hairFill(c.base));
    for (int i = 0; i < 6; ++i)
        line(
            cr, [=](cairo_t* p) { cairo_arc(p, A + bx[i], by[i] - 4, 22, 0.2, 2.8); }, c.dark, 5);
    shineBand(cr, 226, 150, 26, 0.4);
    flower(cr, A + 175, 250, 48, c.accent, style::kWhite, 5, 0.2, LW * 0.8);
}

// 5: high ponytail with a scrunchie.
inline void style5(cairo_t* cr) {
    const Colors c = colorsOf(5);
    // The whole ponytail, the ends of the cap strands and the scrunchie are placed from this root
    // at (526, 178), so it can be moved here in one place.
    const double px = A + 150, py = T + 10;  // ponytail root, upper right
    behind(cr, [&](cairo_t* k) {
        shape(
            k,
            [=](cairo_t* p) {
                cairo_new_sub_path(p);
                // The ponytail belongs to the back hair, so it disappears wherever it swings
                // behind her. The nape hair is drawn after it in the same group and covers it
                // where they meet.
                cairo_move_to(p, px - 40, py);
                cairo_curve_to(p, px + 220, py - 120, px + 300, py + 250, px + 200, py + 520);
                cairo_curve_to(p, px + 170, py + 600, px + 180, py + 700, px + 230, py + 760);
                cairo_curve_to(p, px + 120, py + 740, px + 80, py + 600, px + 110, py + 470);
                cairo_curve_to(p, px + 150, py + 300, px + 120, py + 120, px + 30, py + 60);
                cairo_close_path(p);
            },
            hairFill(c.base),
            [=](cairo_t* q, const Box&) {
                for (int i = 0; i < 4; ++i)
                    strand(q, px + 10 + i * 25, py + 20, px + 140 + i * 20, py + 640, 90 - i * 15,
                           c.dark, 5);
            });
        // Nape: short hair behind the neck.
        shape(
            k,
            [=](cairo_t* p) {
                skullArc(p, 24, 30, 520, 520);
                cairo_curve_to(p, A + CW - 10, 600, A + 80, 640, A, 640);
                cairo_curve_to(p, A - 80, 640, A - CW + 10, 600, A - CW - 24, 520);
                cairo_close_path(p);
            },
            hairFill(c.dark));
    });
    // Cap swept up and back: a high hairline, ears free.
    shape(
        cr,
        [=](cairo_t* p) {
            // Both sides stop at 380, higher than in the other styles. The two curves that follow
            // form a narrow sideburn with its point at (A + CW + 2, 452), above the ear landmark
            // at 486.
            skullArc(p, 24, 34, 380, 380);
            cairo_curve_to(p, A + CW + 20, 410, A + CW + 10, 440, A + CW + 2, 452);
            cairo_curve_to(p, A + CW - 8, 430, A + CW - 6, 400, A + CW - 6, 380);
            cairo_curve_to(p, A + CW - 10, 330, A + CW - 30, 300, A + 150, 276);
            cairo_curve_to(p, A + 90, 252, A + 40, 262, A, 256);
            cairo_curve_to(p, A - 40, 262, A - 90, 252, A - 150, 276);
            cairo_curve_to(p, A - CW + 30, 300, A - CW + 10, 330, A - CW + 6, 380);
            cairo_curve_to(p, A - CW + 6, 400, A - CW + 8, 430, A - CW - 2, 452);
            cairo_curve_to(p, A - CW - 10, 440, A - CW - 20, 410, A - CW - 24, 380);
            cairo_close_path(p);
        },
        hairFill(c.base),
        [=](cairo_t* k, const Box&) {
            // The strands gather from the hairline to one spot at the ponytail root, which makes
            // the hair look pulled up. The outer two on each side start about 30 pixels lower
            // because the hairline drops towards the temples.
            for (int i = -4; i <= 4; ++i)
                strand(k, A + i * 45, 290 - std::abs(i) * 2 + (std::abs(i) > 2 ? 30 : 0), px - 10,
                       py + 30, -i * 8, c.dark, 5);
        });
    // Two thin curled tendrils in front of the ears.
    for (int s : {-1, 1})
        line(
            cr,
            [=](cairo_t* p) {
                cairo_move_to(p, A + s * (CW - 14), 330);
                cairo_curve_to(p, A + s * (CW + 10), 420, A + s * (CW - 30), 470, A + s * (CW - 6),
                               540);
            },
            c.base.darker(0.85), 10);
    shineBand(cr, 225, 150, 24);
    // The scrunchie comes last so that it covers the spot where the strands meet.
    scrunchie(cr, px, py + 10, 60, c.accent, 0.4);
}

// 6: two space buns on top.
inline void style6(cairo_t* cr) {
    const Colors c = colorsOf(6);
    behind(cr, [&](cairo_t* k) {
        shape(
            k,
            [=](cairo_t* p) {
                skullArc(p, 30, 36, 600, 600);
                cairo_curve_to(p, A + CW, 660, A + 80, 680, A, 676);
                cairo_curve_to(p, A - 80, 680, A - CW, 660, A - CW - 30, 600);
                cairo_close_path(p);
            },
            hairFill(c.dark));
    });
    // Buns.
    for (int s : {-1, 1}) {
        // Each bun is centred at y 138 with radius 92, so it reaches down to 230, well below the
        // top of the cap at 134. The cap is drawn afterwards and covers the lower part, so the bun
        // seems to sit behind the crown.
        double bx = A + s * 150, by = T - 30;
        shape(
            cr, [=](cairo_t* p) { circlePath(p, bx, by, 92); }, hairFill(c.base),
            [=](cairo_t* k, const Box&) {
                for (int i = 0; i < 3; ++i)
                    line(
                        k,
                        [=](cairo_t* q) {
                            // Each of the three arcs is half a turn, with radii 30, 50 and 70 and
                            // starts 54 degrees apart, which suggests a coil.
                            cairo_arc(q, bx, by, 30 + i * 20, M_PI * (0.9 + i * 0.3),
                                      M_PI * (1.9 + i * 0.3));
                        },
                        c.dark, 5);
            });
        shine(cr, bx - 30, by - 40, 22, 10, 0.5);
    }
    // Cap with a centre parting and two soft curved bangs.
    shape(
        cr,
        [=](cairo_t* p) {
            skullArc(p, 30, 34, 520, 520);
            cairo_curve_to(p, A + CW + 10, 440, A + CW - 10, 360, A + CW - 50, 330);
            cairo_curve_to(p, A + 150, 360, A + 60, 350, A + 10, 270);
            // A flat 20 pixel notch at y 270 separates the two bangs and marks the centre parting.
            cairo_line_to(p, A - 10, 270);
            cairo_curve_to(p, A - 60, 350, A - 150, 360, A - CW + 50, 330);
            cairo_curve_to(p, A - CW + 10, 360, A - CW - 10, 440, A - CW - 30, 520);
            cairo_close_path(p);
        },
        hairFill(c.base),
        [=](cairo_t* k, const Box&) {
            for (int s : {-1, 1})
                for (int i = 0; i < 3; ++i)
                    strand(k, A + s * (10 + i * 30), 190, A + s * (90 + i * 45), 345, s * 20,
                           c.dark, 5);
        });
    shineBand(cr, 236, 140, 24);
    // Ribbon ties where the buns sit on the head.
    for (int s : {-1, 1}) {
        cairo_save(cr);
        // Position and tilt come from the canvas transform, so both ties share one path around the
        // origin. The sign of s mirrors the tilt. They follow the cap so that they lie over the
        // edge between bun and head.
        cairo_translate(cr, A + s * 140, T + 50);
        cairo_rotate(cr, s * 0.55);
        shape(cr, [](cairo_t* p) { style::roundedRect(p, -70, -14, 140, 28, 14); },
              {c.accent, LW * 0.8, 0.6});
        cairo_restore(cr);
    }
}

// 7: side braid over the shoulder, flower clip.
inline void style7(cairo_t* cr) {
    const Colors c = colorsOf(7);
    behind(cr, [&](cairo_t* k) {
        shape(
            k,
            [=](cairo_t* p) {
                skullArc(p, 30, 36, 600, 600);
                // The lower edge is lopsided, with its low point left of the axis at (A - 40,
                // 690), drawing the hair towards the braid.
                cairo_curve_to(p, A + CW, 660, A + 80, 690, A - 40, 690);
                cairo_curve_to(p, A - 140, 690, A - CW, 680, A - CW - 30, 600);
                cairo_close_path(p);
            },
            hairFill(c.dark));
    });
    // Gathered hair from the nape to the left shoulder, then the braid.
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 10; ++i) {
        // The points run from top to bottom, as braid() expects. The line is nearly vertical: it
        // starts at x 164, bows about 4 pixels to the left halfway down and ends within 2 pixels
        // of where it began.
        double t = i / 9.0;
        pts.push_back(
            {A - CW + 10 - 40 * std::sin(t * 1.3) + t * 40, 600 + t * (CHEST_Y + 120 - 600)});
    }
    shape(
        cr,
        [=](cairo_t* p) {
            // This lock bridges the cap and the braid. Its tip at y 640 reaches past the first
            // braid point at 600, so the braid, painted next, hides the tip.
            lockPath(p, A - CW - 20, 440, A - CW + 60, 470, A - CW + 10, 640, -30, 20);
        },
        hairFill(c.base));
    braid(cr, pts, 110, 70, c);
    // The loose end and its tie hang from the last braid point and follow it if the braid is made
    // longer. The tie is drawn after the loose end, over its flat top edge.
    double ex = pts.back().first, ey = pts.back().second;
    shape(
        cr,
        [=](cairo_t* p) { lockPath(p, ex - 40, ey + 20, ex + 40, ey + 20, ex, ey + 150, -35, 35); },
        hairFill(c.base));
    shape(cr, [=](cairo_t* p) { style::roundedRect(p, ex - 36, ey + 5, 72, 26, 12); },
          {style::kPink, LW * 0.7, 0.5});
    // Cap, side parting on the right, swept to the left.
    shape(
        cr,
        [=](cairo_t* p) {
            skullArc(p, 30, 40, 480, 440);
            // The curve ends at the parting near (A + 120, 250), where the parting line below also
            // stops. From there the fringe sweeps down to the left, and the strands start close to
            // the same place.
            cairo_curve_to(p, A + CW, 380, A + CW - 20, 320, A + 120, 250);
            cairo_curve_to(p, A + 80, 300, A, 340, A - 100, 350);
            cairo_curve_to(p, A - 180, 352, A - CW + 10, 380, A - CW - 10, 430);
            cairo_curve_to(p, A - CW - 20, 460, A - CW - 28, 470, A - CW - 30, 480);
            cairo_close_path(p);
        },
        hairFill(c.base),
        [=](cairo_t* k, const Box&) {
            for (int i = 0; i < 5; ++i)
                strand(k, A + 110 - i * 6, 190 + i * 10, A - 160 + i * 50, 350 - i * 4, -30, c.dark,
                       5);
        });
    strand(cr, A + 120, 160, A + 120, 248, 4, c.deep, 5);
    shineBand(cr, 232, 150, 24);
    flower(cr, A + 180, 290, 52, c.accent, style::kLemon, 5, 0.3, LW * 0.8);
}

// 8: long waves with a headband.
inline void style8(cairo_t* cr) {
    const Colors c = colorsOf(8);
    const double bottom = CHEST_Y + 170;
    // Adds five curves from the current point down one side, each returning to x0 and bulging
    // outwards and inwards in turn, outwards first. It works from top to bottom, so the left side,
    // which is walked upwards, has its own loop below.
    auto wavySide = [=](cairo_t* p, int s, double x0, double y0, double y1, double amp) {
        const int n = 5;
        for (int i = 1; i <= n; ++i) {
            double ya = y0 + (y1 - y0) * (i - 0.5) / n, yb = y0 + (y1 - y0) * i / n;
            double xa = x0 + s * amp * ((i % 2) ? 1 : -1);
            cairo_curve_to(p, xa, ya - 30, xa, ya + 30, x0, yb);
        }
    };
    behind(cr, [&](cairo_t* k) {
        shape(
            k,
            [=](cairo_t* p) {
                skullArc(p, 44, 40, CY, CY);
                wavySide(p, 1, A + CW + 60, CY, bottom, 35);
                // Five scallops of 564 / 5 = 112.8 pixels run right to left along the hem.
                // Controls 40 pixels below bottom make each one dip by 30, and the last ends at A
                // - CW - 60, where the left wave begins.
                for (int i = 0; i < 5; ++i) {
                    double x0 = A + CW + 60 - i * (2 * CW + 120) / 5.0;
                    double x1 = x0 - (2 * CW + 120) / 5.0;
                    cairo_curve_to(p, x0 - 10, bottom + 40, x1 + 10, bottom + 40, x1, bottom);
                }
                cairo_line_to(p, A - CW - 60, bottom);
                // up the left side (reverse wave)
                const int n = 5;
                // Walking upwards swaps the order of the controls, lower one first. Even i bulges
                // outwards, so the topmost wave matches the topmost one on the right and the
                // outline is symmetrical.
                for (int i = n - 1; i >= 0; --i) {
                    double ya = CY + (bottom - CY) * (i + 0.5) / n, yb = CY + (bottom - CY) * i / n;
                    double xa = A - CW - 60 - 35 * ((i % 2) ? -1 : 1);
                    cairo_curve_to(p, xa, ya + 30, xa, ya - 30, A - CW - 60, yb);
                }
                cairo_close_path(p);
            },
            hairFill(c.dark));
        for (int s : {-1, 1})
            for (int j = 0; j < 2; ++j)
                strand(k, A + s * (CW + 30 + j * 30), 500, A + s * (CW + 40 + j * 20), bottom - 30,
                       s * 40, c.deep);
    });
    // Wavy front locks.
    for (int s : {-1, 1}) {
        shape(
            cr,
            [=](cairo_t* p) {
                cairo_new_sub_path(p);
                // The path goes down the inner edge to the tip at CHEST_Y + 40 and comes back up
                // the outer edge, with both edges waving to the same rhythm so the lock keeps its
                // body.
                cairo_move_to(p, A + s * (CW - 30), 300);
                cairo_curve_to(p, A + s * (CW + 40), 380, A + s * (CW + 60), 500, A + s * (CW + 10),
                               600);
                cairo_curve_to(p, A + s * (CW - 30), 700, A + s * (CW + 50), 800, A + s * (CW + 10),
                               900);
                cairo_curve_to(p, A + s * (CW - 20), 980, A + s * (CW + 30), 1040, A + s * (CW),
                               CHEST_Y + 40);
                cairo_curve_to(p, A + s * (CW + 80), 1040, A + s * (CW + 100), 960,
                               A + s * (CW + 70), 880);
                cairo_curve_to(p, A + s * (CW + 40), 800, A + s * (CW + 110), 720,
                               A + s * (CW + 70), 600);
                cairo_curve_to(p, A + s * (CW + 40), 500, A + s * (CW + 70), 380, A + s * (CW + 30),
                               300);
                cairo_close_path(p);
            },
            hairFill(c.base));
        strand(cr, A + s * (CW + 40), 420, A + s * (CW + 40), 950, s * 30, c.dark);
    }
    // Cap swept back under the band.
    shape(
        cr,
        [=](cairo_t* p) {
            skullArc(p, 40, 42, 470, 470);
            cairo_curve_to(p, A + CW + 10, 400, A + CW - 10, 330, A + CW - 50, 300);
            cairo_curve_to(p, A + 120, 268, A + 60, 290, A, 272);
            cairo_curve_to(p, A - 60, 290, A - 120, 268, A - CW + 50, 300);
            cairo_curve_to(p, A - CW + 10, 330, A - CW - 10, 400, A - CW - 40, 470);
            cairo_close_path(p);
        },
        hairFill(c.base),
        [=](cairo_t* k, const Box&) {
            for (int i = -3; i <= 3; ++i)
                strand(k, A + i * 50, 150, A + i * 60, 280, i * 5, c.dark, 5);
        });
    // At the centre the shine spans about y 200 to 226 while the headband starts at 214. Drawing
    // the band afterwards lets it cover the lower part of the shine.
    shineBand(cr, 200, 140, 22);
    // Headband over the top.
    shape(cr,
          [=](cairo_t* p) {
              cairo_new_sub_path(p);
              // The band is a piece of a ring around (A, 470), with radii 256 and 220, so it is 36
              // wide. The angles lie evenly on both sides of straight up, and the second arc runs
              // back so the ends close cleanly.
              cairo_arc(p, A, 470, CW + 34, M_PI * 1.17, M_PI * 1.83);
              cairo_arc_negative(p, A, 470, CW - 2, M_PI * 1.83, M_PI * 1.17);
              cairo_close_path(p);
          },
          {c.accent, LW * 0.8, 0.8});
    flower(cr, A - 165, 265, 40, style::kPink, c.accent, 5, 0, LW * 0.7);
}

// 9: short pixie with a star clip.
inline void style9(cairo_t* cr) {
    const Colors c = colorsOf(9);
    behind(cr, [&](cairo_t* k) {
        shape(
            k,
            [=](cairo_t* p) {
                skullArc(p, 26, 30, 540, 540);
                cairo_curve_to(p, A + CW - 20, 600, A + 60, 620, A, 618);
                cairo_curve_to(p, A - 60, 620, A - CW + 20, 600, A - CW - 26, 540);
                cairo_close_path(p);
            },
            hairFill(c.dark));
    });
    // Tufted cap: soft points along the fringe and above the ears.
    shape(
        cr,
        [=](cairo_t* p) {
            skullArc(p, 34, 48, 450, 450);
            cairo_curve_to(p, A + CW + 20, 420, A + CW + 4, 400, A + CW - 6, 380);
            cairo_curve_to(p, A + CW - 10, 360, A + CW - 20, 330, A + CW - 30, 300);
            // From here the fringe alternates between low points and notches. The points hang to
            // 340, 356 and 350 and the notches rise to between 288 and 300, an unevenness that
            // keeps the cut looking loose.
            cairo_curve_to(p, A + 170, 320, A + 150, 330, A + 130, 340);
            cairo_curve_to(p, A + 120, 310, A + 100, 300, A + 70, 290);
            cairo_curve_to(p, A + 60, 320, A + 40, 340, A + 10, 356);
            cairo_curve_to(p, A - 10, 320, A - 30, 300, A - 60, 288);
            cairo_curve_to(p, A - 80, 320, A - 110, 340, A - 140, 350);
            cairo_curve_to(p, A - 150, 320, A - 170, 300, A - CW + 30, 296);
            cairo_curve_to(p, A - CW + 20, 330, A - CW + 10, 360, A - CW + 6, 380);
            cairo_curve_to(p, A - CW - 4, 400, A - CW - 20, 420, A - CW - 34, 450);
            cairo_close_path(p);
        },
        hairFill(c.base),
        [=](cairo_t* k, const Box&) {
            const double tx[] = {-150, -70, 0, 80, 150};
            // Strands begin at 0.4 of their final offset, so they spread from the crown: for 150
            // the line goes from A + 40 to A + 150.
            for (double x : tx) strand(k, A + x * 0.4 - 20, 180, A + x, 330, 20, c.dark, 5);
        });
    // Little tufts over the top for volume.
    for (int i = 0; i < 2; ++i)
        shape(
            cr,
            [=](cairo_t* p) {
                // The roots lie 8 to 10 pixels below the cap's highest line at y 120 and the tips
                // reach 88, so the tufts rise out of the crown. Both lean right, and the second
                // starts at A + 40, where the first root ends.
                lockPath(p, A - 30 + i * 70, T - 38, A + 40 + i * 70, T - 40, A + 60 + i * 80,
                         T - 80, 10, 10);
            },
            hairFill(c.base));
    shineBand(cr, 226, 150, 24);
    starClip(cr, A + 170, 300, 50, c.accent, 0.25);
}

// 10: long princess hair, half-up with a braid crown.
inline void style10(cairo_t* cr) {
    const Colors c = colorsOf(10);
    const double bottom = WAIST_Y - 20;
    behind(cr, [&](cairo_t* k) {
        shape(
            k,
            [=](cairo_t* p) {
                // The sides swell out on the way down and return to A - CW - 46, the start of the
                // arc. The hem between them waves gently around bottom instead of being cut
                // straight.
                skullArc(p, 46, 40, CY, CY);
                cairo_curve_to(p, A + CW + 90, 760, A + CW + 110, bottom - 240, A + CW + 60,
                               bottom);
                cairo_curve_to(p, A + 140, bottom + 30, A + 100, bottom - 20, A, bottom + 10);
                cairo_curve_to(p, A - 100, bottom - 20, A - 140, bottom + 30, A - CW - 60, bottom);
                cairo_curve_to(p, A - CW - 110, bottom - 240, A - CW - 90, 760, A - CW - 46, CY);
                cairo_close_path(p);
            },
            hairFill(c.dark),
            [=](cairo_t* q, const Box&) {
                for (int s : {-1, 1})
                    for (int j = 0; j < 3; ++j)
                        strand(q, A + s * (CW + 10 + j * 30), 560, A + s * (CW + 20 + j * 25),
                               bottom - 30, s * (20 + j * 10), c.deep);
            });
    });
    // Long front locks down the front.
    for (int s : {-1, 1}) {
        shape(
            cr,
            [=](cairo_t* p) {
                cairo_new_sub_path(p);
                // As with the other front locks, the root lies inside the cap drawn below, so this
                // loop has to come first.
                cairo_move_to(p, A + s * (CW - 50), 320);
                cairo_curve_to(p, A + s * (CW + 20), 420, A + s * (CW + 20), 600, A + s * (CW - 20),
                               760);
                cairo_curve_to(p, A + s * (CW - 50), 900, A + s * (CW - 30), 1060,
                               A + s * (CW - 60), CHEST_Y + 120);
                cairo_curve_to(p, A + s * (CW + 20), 1080, A + s * (CW + 60), 900,
                               A + s * (CW + 58), 700);
                cairo_curve_to(p, A + s * (CW + 60), 520, A + s * (CW + 50), 380, A + s * (CW + 10),
                               290);
                cairo_close_path(p);
            },
            hairFill(c.base));
        strand(cr, A + s * (CW + 30), 460, A + s * (CW + 10), 1000, -s * 20, c.dark);
    }
    // Cap with a centre parting, soft curtain bangs.
    shape(
        cr,
        [=](cairo_t* p) {
            skullArc(p, 38, 44, 470, 470);
            cairo_curve_to(p, A + CW + 6, 400, A + CW - 10, 330, A + CW - 40, 310);
            cairo_curve_to(p, A + 140, 330, A + 40, 300, A + 6, 236);
            // The notch is 12 pixels wide and reaches up to 236, so the bangs part high on the
            // forehead like a curtain.
            cairo_line_to(p, A - 6, 236);
            cairo_curve_to(p, A - 40, 300, A - 140, 330, A - CW + 40, 310);
            cairo_curve_to(p, A - CW + 10, 330, A - CW - 6, 400, A - CW - 38, 470);
            cairo_close_path(p);
        },
        hairFill(c.base),
        [=](cairo_t* k, const Box&) {
            for (int s : {-1, 1})
                for (int i = 0; i < 3; ++i)
                    strand(k, A + s * (8 + i * 30), 180, A + s * (110 + i * 40), 320, s * 20,
                           c.dark, 5);
        });
    // Braid crown across the head.
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i <= 12; ++i) {
        // Thirteen points lie on an arc 242 wide and 230 high around (A, 440). The first is at
        // about (A - 225, 355), the seventh at the top at (A, 210). braid() turns its lobes along
        // this curve, and equal widths at both ends mean no taper.
        double a = M_PI * (1.12 + 0.76 * i / 12.0);
        pts.push_back({A + std::cos(a) * (CW + 20), 440 + std::sin(a) * 230});
    }
    braid(cr, pts, 62, 62, c);
    // The flowers sit on braid points 2, 6 and 10, evenly around the middle point 6. If the number
    // of points changes, these indices must change too, and they must stay inside the list.
    for (int i : {2, 6, 10})
        flower(cr, pts[i].first, pts[i].second - 10, 34, c.accent, style::kWhite, 5, i * 0.3,
               LW * 0.7);
}

// Draws hairstyle n (1..10) on the body canvas.
void drawStyle(cairo_t* cr, int n) {
    cairo_save(cr);
    // The styles assume this space, and behind() undoes exactly this mapping when it cuts her out.
    // The surrounding save and restore give the caller its own matrix back.
    toFaceCanvas(cr);
    switch (n) {
        case 1:
            style1(cr);
            break;
        case 2:
            style2(cr);
            break;
        case 3:
            style3(cr);
            break;
        case 4:
            style4(cr);
            break;
        case 5:
            style5(cr);
            break;
        case 6:
            style6(cr);
            break;
        case 7:
            style7(cr);
            break;
        case 8:
            style8(cr);
            break;
        case 9:
            style9(cr);
            break;
        // Style 10 shares its branch with any number outside 1 to 9, so 0 or 11 also draws the
        // princess hair instead of failing.
        default:
            style10(cr);
            break;
    }
    cairo_restore(cr);
}

}  // namespace assetgen::dress::hair
