// The girl's body ("girl_dress.png") and her underwear ("neiyi*.png"), drawn
// on the shared body canvas. The head comes from the face picture, which the
// game lays over the neck, so the body stops at the chin line.
#pragma once

#include "dress_girl.h"
#include "dress_paint.h"

namespace assetgen::dress {

// Builds the girl's figure from small outline functions and paints her skin, camisole and bloomers
// with them. The outline functions only lay down paths, and the caller decides whether to fill,
// clip or stroke, so skinParts can hand the same outlines to other drawing code. Left and right
// are picked by a sign, -1 for the viewer's left and 1 for the right, and mirrored about kAxisX.
// drawBody cuts out the face first, then paints the skin, then the inner lines. The underwear
// functions paint only cloth, so the body has to be drawn before them.
inline constexpr Color kSkin = style::kSkin;
inline constexpr Color kSkinLine = style::rgb(0xC98F7A);

// One leg as a chain of circles from the hip to the ankle.
inline void legPath(cairo_t* cr, int side, double y0 = kHipY, double y1 = kAnkleY,
                    double grow = 0) {
    // Heights where the leg changes thickness, listed from top to bottom because the joints are
    // chained in this order. The fifth lies 35% of the way from knee to ankle and shapes the calf.
    const double ys[] = {
        kHipY,  kCrotchY, (kCrotchY + kKneeY) / 2, kKneeY, kKneeY + (kAnkleY - kKneeY) * 0.35,
        kAnkleY};
    // Eight slots are exactly the most that can be used: y0, the six listed heights and y1.
    // Another entry in ys needs a larger array.
    ArmJoint j[8];
    int n = 0;
    auto at = [&](double y) {
        return ArmJoint{kAxisX + side * legCentre(y), y, legHalf(y) + grow};
    };
    j[n++] = at(y0);
    // Keeps only heights more than one pixel inside the range, so no joint doubles an end. With
    // the default range the hip and ankle entries drop out and six joints remain; a shorter range
    // gives the part of the leg that a sock or trouser needs.
    for (double y : ys)
        if (y > y0 + 1 && y < y1 - 1) j[n++] = at(y);
    j[n++] = at(y1);
    tubePath(cr, j, n, 1);
}

// Bare foot seen from the front, slightly turned out.
inline void footPath(cairo_t* cr, int side) {
    // The foot sits 2 units further out than the ankle centre. Its ellipse reaches about one unit
    // below kSoleY (9 up, 10 radius), and the second, smaller ellipse fills the joint between foot
    // and leg.
    double cx = kAxisX + side * (legCentre(kAnkleY) + 2 * kU);
    ellipsePath(cr, cx, kSoleY - 9 * kU, 11 * kU, 10 * kU, side * 0.15);
    ellipsePath(cr, cx, kAnkleY + 2, 7.5 * kU, 9 * kU);
}

// Torso from the neck base to the crotch: shoulders slope from the neck.
inline void torsoPath(cairo_t* cr, double grow = 0) {
    // The outline runs clockwise on screen: neck base, right shoulder, right side, crotch, then
    // back up the left. A positive grow pushes the sides out and lifts the shoulders, which gives
    // a slightly larger torso of the same shape.
    const double ax = kAxisX;
    const double nk = kNeckHalf + 2 * kU + grow;
    const double sy = kShoulderY - grow;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, ax - nk, sy - 4 * kU);
    cairo_line_to(cr, ax + nk, sy - 4 * kU);
    // Right shoulder slope and cap.
    cairo_curve_to(cr, ax + nk + 12 * kU, sy + 2 * kU, ax + kShoulderX - 14 * kU, sy + 2 * kU,
                   ax + kShoulderX + grow - 4 * kU, sy + 10 * kU);
    cairo_curve_to(cr, ax + kShoulderX + grow + 2 * kU, sy + 16 * kU,
                   ax + torsoHalf(kArmpitY) + grow, kArmpitY - 18 * kU,
                   ax + torsoHalf(kArmpitY) + grow, kArmpitY);
    // Each side is sampled in 14 steps from armpit to crotch. The way down starts at 1 because the
    // shoulder curve already ended at the armpit, and the way up starts at 13 because the crotch
    // curve ended at step 14.
    const int n = 14;
    for (int i = 1; i <= n; ++i) {
        double y = kArmpitY + (kCrotchY - kArmpitY) * i / n;
        cairo_line_to(cr, ax + torsoHalf(y) + grow, y);
    }
    // Crotch.
    cairo_curve_to(cr, ax + kHipHalf * 0.6, kCrotchY + 10 * kU, ax + 6 * kU, kCrotchY + 12 * kU, ax,
                   kCrotchY + 10 * kU + grow);
    cairo_curve_to(cr, ax - 6 * kU, kCrotchY + 12 * kU, ax - kHipHalf * 0.6, kCrotchY + 10 * kU,
                   ax - torsoHalf(kCrotchY) - grow, kCrotchY);
    for (int i = n - 1; i >= 0; --i) {
        double y = kArmpitY + (kCrotchY - kArmpitY) * i / n;
        cairo_line_to(cr, ax - torsoHalf(y) - grow, y);
    }
    // Mirror of the right shoulder with its control points in reverse order. A change to one
    // shoulder has to be repeated here by hand, or the body becomes lopsided.
    cairo_curve_to(cr, ax - torsoHalf(kArmpitY) - grow, kArmpitY - 18 * kU,
                   ax - kShoulderX - grow - 2 * kU, sy + 16 * kU, ax - kShoulderX - grow + 4 * kU,
                   sy + 10 * kU);
    cairo_curve_to(cr, ax - kShoulderX + 14 * kU, sy + 2 * kU, ax - nk - 12 * kU, sy + 2 * kU,
                   ax - nk, sy - 4 * kU);
    cairo_close_path(cr);
}

inline void neckPath(cairo_t* cr, double grow = 0) {
    // The neck starts 26 units above the chin, so no gap can open under the face, and ends 6 units
    // below the shoulder line. The torso begins 4 units above that line, so the two overlap by 10
    // units.
    const double ax = kAxisX, w = kNeckHalf + grow;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, ax - w, kChinY - 26 * kU);
    cairo_line_to(cr, ax + w, kChinY - 26 * kU);
    cairo_curve_to(cr, ax + w, kShoulderY - 10 * kU, ax + w + 2 * kU, kShoulderY, ax + w + 8 * kU,
                   kShoulderY + 6 * kU);
    cairo_line_to(cr, ax - w - 8 * kU, kShoulderY + 6 * kU);
    cairo_curve_to(cr, ax - w - 2 * kU, kShoulderY, ax - w, kShoulderY - 10 * kU, ax - w,
                   kChinY - 26 * kU);
    cairo_close_path(cr);
}

// Mitten hand hanging down, thumb turned forwards.
inline void handPath(cairo_t* cr, int side) {
    // kHandJ describes the hand on the right; the left one mirrors its x. The thumb is the second
    // ellipse, shifted by -side and so towards the body.
    const ArmJoint h = kHandJ;
    double x = side > 0 ? h.x : mirrorX(h.x);
    ellipsePath(cr, x, h.y, h.r * 0.82, h.r * 1.12, side * -0.12);
    ellipsePath(cr, x - side * h.r * 0.62, h.y - h.r * 0.25, h.r * 0.32, h.r * 0.55, side * 0.5);
}

// Everything that is skin, as paths, so clothes can cut arms out or clip.
inline std::vector<Path> skinParts() {
    // The paths are run after the loops have ended, so each lambda keeps its own copy of the side.
    std::vector<Path> v;
    for (int s : {-1, 1}) {
        v.push_back([s](cairo_t* cr) { legPath(cr, s); });
        v.push_back([s](cairo_t* cr) { footPath(cr, s); });
    }
    v.push_back([](cairo_t* cr) { torsoPath(cr); });
    v.push_back([](cairo_t* cr) { neckPath(cr); });
    for (int s : {-1, 1}) {
        v.push_back([s](cairo_t* cr) { armPath(cr, s, 0, 2.2); });
        v.push_back([s](cairo_t* cr) { handPath(cr, s); });
    }
    return v;
}

// Clips away the face area of the dress-up scale, so the neck meets the
// chin exactly whether the face is drawn over the body or under it.
inline void clipOutFace(cairo_t* cr) {
    // The rectangle reaches 10 pixels past the canvas on every edge. Under the even-odd rule a
    // point in both rectangle and face counts twice and falls outside the clip, while the rest
    // counts once and stays. The clip lasts until the caller restores the context, so call this
    // between cairo_save and cairo_restore. The fill rule is set to winding afterwards, whatever
    // it was before.
    cairo_new_path(cr);
    cairo_rectangle(cr, -10, -10, kBodyW + 20, kBodyH + 20);
    faceSilhouette(cr, kFaceScaleDress, -0.6);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
}

// Paints the bare body with the face area left empty. The cut-out comes before the skin and stays
// active for the shading and inner lines, and the closing restore lifts it, so the caller's own
// clip is unchanged. All skin parts go to one shape call, followed by a shading callback that
// works on top of the flat skin.
inline void drawBody(cairo_t* cr) {
    cairo_save(cr);
    clipOutFace(cr);
    Fill skin{kSkin, 2.2, 0.0, true, kSkinLine};
    shape(cr, skinParts(), skin, [](cairo_t* c, const Box& b) {
        (void)b;
        // Shade under the chin and beside the neck.
        cairo_save(c);
        faceSilhouette(c, kFaceScaleDress, 0);
        cairo_translate(c, 0, 0);
        cairo_restore(c);
        cairo_save(c);
        // The face outline is moved down 7 units and filled with the shade colour. As the face
        // itself is clipped out, only the strip below the chin and beside the neck can show.
        cairo_translate(c, 0, 7 * kU);
        faceSilhouette(c, kFaceScaleDress, 1.5 * kU);
        setc(c, style::kSkinShade.withAlpha(0.85));
        cairo_fill(c);
        cairo_restore(c);
        // Soft roundness on limbs: shade the outer side of each leg and arm.
        for (int s : {-1, 1}) {
            cairo_save(c);
            legPath(c, s);
            cairo_clip(c);
            // The gradient is centred on the knee and spans 16 units to each side. Only the stop
            // on the outer side gets the 0.28 tint: the first for the left leg, the last for the
            // right. Cairo extends the end colours past the stops, so the wider thigh is covered
            // too.
            double x = kAxisX + s * legCentre(kKneeY);
            cairo_pattern_t* g = cairo_pattern_create_linear(x - 16 * kU, 0, x + 16 * kU, 0);
            cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 0.55, 0.45, s < 0 ? 0.28 : 0.0);
            cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.08);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.85, 0.55, 0.45, s > 0 ? 0.28 : 0.0);
            cairo_set_source(c, g);
            cairo_paint(c);
            cairo_pattern_destroy(g);
            cairo_restore(c);
        }
        // Shoulder blush and knees.
        for (int s : {-1, 1}) {
            style::softDisc(c, kAxisX + s * (kShoulderX - 12 * kU), kShoulderY + 14 * kU, 12 * kU,
                            style::kPink.withAlpha(0.22));
            style::softDisc(c, kAxisX + s * legCentre(kKneeY), kKneeY, 9 * kU,
                            style::kPink.withAlpha(0.25));
        }
    });
    // Inner lines: knees, arm creases, collarbones.
    for (int s : {-1, 1}) {
        double kx = kAxisX + s * legCentre(kKneeY);
        line(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, kx - 5 * kU, kKneeY + 2 * kU);
                cairo_curve_to(c, kx - 2 * kU, kKneeY + 5 * kU, kx + 2 * kU, kKneeY + 5 * kU,
                               kx + 5 * kU, kKneeY + 2 * kU);
            },
            kSkinLine.withAlpha(0.6), 1.4);
        line(
            cr,
            [=](cairo_t* c) {
                // Each collarbone starts 5 units outside the neck and runs 22 units outwards,
                // dipping slightly before it rises again.
                double x0 = kAxisX + s * (kNeckHalf + 5 * kU), y0 = kShoulderY + 12 * kU;
                cairo_move_to(c, x0, y0);
                cairo_curve_to(c, x0 + s * 8 * kU, y0 + 3 * kU, x0 + s * 16 * kU, y0 + 1 * kU,
                               x0 + s * 22 * kU, y0 - 1 * kU);
            },
            kSkinLine.withAlpha(0.45), 1.3);
        // Fingers of the mitten.
        double hx = s > 0 ? kHandJ.x : mirrorX(kHandJ.x);
        line(
            cr,
            [=](cairo_t* c) {
                // Two short strokes at 1.5 and 5 units outwards from the hand's centre suggest the
                // fingers, away from the thumb.
                for (int k = 0; k < 2; ++k) {
                    double fx = hx + s * (1.5 + k * 3.5) * kU;
                    cairo_move_to(c, fx, kHandJ.y + 4 * kU);
                    cairo_line_to(c, fx + s * 0.5 * kU, kHandJ.y + 10 * kU);
                }
            },
            kSkinLine.withAlpha(0.6), 1.1);
    }
    cairo_restore(cr);
}

// ---- underwear ---------------------------------------------------------------

inline constexpr Color kUnderPink = style::rgb(0xFFD3E2);
inline constexpr Color kUnderLace = style::rgb(0xFFFFFF);

// Camisole: thin straps, lace edge at the top and a small bow.
inline void drawUnderwearTop(cairo_t* cr) {
    const double ax = kAxisX;
    const double top = kChestY - 12 * kU, hem = kWaistY + 10 * kU;
    auto body = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, ax - torsoHalf(top) - 1.5, top);
        cairo_curve_to(c, ax - 18 * kU, top - 8 * kU, ax - 8 * kU, top - 2 * kU, ax, top + 3 * kU);
        cairo_curve_to(c, ax + 8 * kU, top - 2 * kU, ax + 18 * kU, top - 8 * kU,
                       ax + torsoHalf(top) + 1.5, top);
        // The right side starts at 1 since the neckline already ended at the top, and the left
        // side below starts at 9 since the hem curve ended at step 10. Both stay 2 pixels outside
        // the torso so that no skin shows at the edge.
        for (int i = 1; i <= 10; ++i) {
            double y = top + (hem - top) * i / 10;
            cairo_line_to(c, ax + torsoHalf(y) + 2, y);
        }
        cairo_curve_to(c, ax + 15 * kU, hem + 4 * kU, ax - 15 * kU, hem + 4 * kU,
                       ax - torsoHalf(hem) - 2, hem);
        for (int i = 9; i >= 0; --i) {
            double y = top + (hem - top) * i / 10;
            cairo_line_to(c, ax - torsoHalf(y) - 2, y);
        }
        cairo_close_path(c);
    };
    // Straps over the shoulders.
    for (int s : {-1, 1}) {
        // Each strap is stroked twice along the same curve, first 4.6 units wide in the ink
        // colour, then 2.4 wide in pink, which leaves a rim of 1.1 units on either side. Both
        // curves must stay identical. The straps come before the camisole, which therefore covers
        // them where they overlap.
        line(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, ax + s * 22 * kU, top - 5 * kU);
                cairo_curve_to(c, ax + s * 24 * kU, kShoulderY + 18 * kU, ax + s * 26 * kU,
                               kShoulderY + 6 * kU, ax + s * 28 * kU, kShoulderY + 1 * kU);
            },
            ink(kUnderPink), 4.6 * kU);
        line(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, ax + s * 22 * kU, top - 5 * kU);
                cairo_curve_to(c, ax + s * 24 * kU, kShoulderY + 18 * kU, ax + s * 26 * kU,
                               kShoulderY + 6 * kU, ax + s * 28 * kU, kShoulderY + 1 * kU);
            },
            kUnderPink, 2.4 * kU);
    }
    shape(cr, body, {kUnderPink, 2.0, 0.8}, [=](cairo_t* c, const Box& b) {
        dots(c, b, 13 * kU, 1.6 * kU, kUnderLace.withAlpha(0.9));
    });
    // Lace along the neckline.
    std::vector<std::pair<double, double>> pts;
    // Eleven points cross the chest from side to side, lifted by a sine arch of up to 5 units. The
    // three middle ones (t of 0.4, 0.5 and 0.6) are lowered by 3 units, so the centre ends 2 units
    // above top while its neighbours at 0.3 are about 4 above. That gives the lace a dip in the
    // middle.
    for (int i = 0; i <= 10; ++i) {
        double t = i / 10.0;
        double x = ax - torsoHalf(top) + 2 * torsoHalf(top) * t;
        double y = top - 5 * kU * std::sin(t * M_PI) +
                   5 * kU * std::pow(std::abs(t - 0.5) * 2, 4) * 0 +
                   (std::abs(t - 0.5) < 0.12 ? 3 * kU : 0);
        pts.push_back({x, y});
    }
    shape(cr, [=](cairo_t* c) { scallopPath(c, pts, 3.2 * kU); }, {kUnderLace, 1.4, 0.3});
    bow(cr, ax, top + 4 * kU, 7 * kU, style::kPink, 1.4, false);
}

// Bloomers with a frill at each leg.
inline void drawUnderwearBottom(cairo_t* cr) {
    const double ax = kAxisX;
    // The bloomers run from just below the waist to 12 units down the thigh.
    const double top = kWaistY + 6 * kU, legY = kCrotchY + 12 * kU;
    auto body = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, ax - torsoHalf(top) - 2, top);
        cairo_line_to(c, ax + torsoHalf(top) + 2, top);
        for (int i = 1; i <= 8; ++i) {
            double y = top + (kCrotchY - top) * i / 8;
            cairo_line_to(c, ax + torsoHalf(y) + 3, y);
        }
        // Outer edge of the right leg opening, 3 pixels wider than the leg. The left leg uses its
        // mirror image, 2 * ax - lx, so both openings follow this one value.
        double lx = ax + legCentre(legY) + legHalf(legY) + 3;
        cairo_curve_to(c, ax + torsoHalf(kCrotchY) + 4, kCrotchY + 8, lx + 1, legY - 8, lx, legY);
        cairo_line_to(c, ax + legCentre(legY) - legHalf(legY) - 2, legY + 2);
        cairo_curve_to(c, ax + 8 * kU, kCrotchY + 12 * kU, ax + 3, kCrotchY + 10 * kU, ax,
                       kCrotchY + 9 * kU);
        cairo_curve_to(c, ax - 3, kCrotchY + 10 * kU, ax - 8 * kU, kCrotchY + 12 * kU,
                       ax - legCentre(legY) + legHalf(legY) + 2, legY + 2);
        cairo_line_to(c, ax - lx + ax, legY);
        cairo_curve_to(c, 2 * ax - lx - 1, legY - 8, ax - torsoHalf(kCrotchY) - 4, kCrotchY + 8,
                       ax - torsoHalf(kCrotchY) - 3, kCrotchY);
        for (int i = 7; i >= 0; --i) {
            double y = top + (kCrotchY - top) * i / 8;
            cairo_line_to(c, ax - torsoHalf(y) - 3, y);
        }
        cairo_close_path(c);
    };
    shape(cr, body, {kUnderLace, 2.0, 0.9}, [=](cairo_t* c, const Box& b) {
        dots(c, b, 12 * kU, 1.7 * kU, style::kPink.withAlpha(0.55));
    });
    // Frills at the legs and a waistband.
    for (int s : {-1, 1}) {
        // The frill is centred on the leg and one pixel wider on each side than the opening. It is
        // painted after the bloomers so that it covers their lower edge.
        double c0 = ax + s * legCentre(legY);
        double w = legHalf(legY) + 3;
        auto pts = hemPoints(c0 - w - 1, c0 + w + 1, legY - 1, 1.5, 5);
        shape(cr, [=](cairo_t* c) { scallopPath(c, pts, 3.5 * kU); }, {kUnderPink, 1.4, 0.4});
    }
    // The band starts 2 pixels above the bloomers and is a pixel wider on each side, which hides
    // their top edge.
    shape(cr,
          [=](cairo_t* c) {
              style::roundedRect(c, ax - torsoHalf(top) - 3, top - 2, 2 * torsoHalf(top) + 6,
                                 6 * kU, 3 * kU);
          },
          {kUnderPink, 1.6, 0.4});
    bow(cr, ax, top + 3 * kU, 5.5 * kU, style::kRose, 1.2, false);
}

}  // namespace assetgen::dress
