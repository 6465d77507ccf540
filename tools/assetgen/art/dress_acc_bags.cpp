// The ten bags ("bao%d.png"), on the girl's canvas. Most hang from her right
// hand (the viewer's right) by their handle; the round bag hangs on a long
// strap across her body, the clutch is tucked under her hand.

#include "dress_acc_bags.h"

#include "dress_acc_common.h"

namespace assetgen::dress::acc {

namespace bags {

// Grip: where a handle passes through her closed hand.
inline constexpr double kGripX = kHandJ.x;
// Also the fixed point of the scaling in draw(), so moving it shifts both the peak of handle() and
// the place where the enlarged bags land.
inline constexpr double kGripY = kHandJ.y - 3;
// Top of a hand-held bag and its centre line.
inline constexpr double kBagX = kHandJ.x + 2;
// Before scaling, this lies 15 px below the grip: 12 down from the hand joint, against 3 up for
// the grip. The hanging bags count their y offsets down from here; bag3() and bag9() place
// themselves without it.
inline constexpr double kBagTop = kHandJ.y + 12;

// A handle from the bag top at +-spread around the grip, drawn over the hand.
inline void handle(cairo_t* cr, double spread, double top, const Color& c, double w = 2.6) {
    // One open path serves both strokes below. It starts 1 px under `top`, rises to a peak 6 px
    // above the grip and comes down again. The feet are centred on kBagX but the peak on kGripX,
    // so the loop leans 2 px towards the hand. Call this before drawing the body, so that the body
    // can cover the feet.
    auto p = [=](cairo_t* k) {
        cairo_move_to(k, kBagX - spread, top + 1);
        cairo_curve_to(k, kBagX - spread, kGripY - 4, kGripX - 3, kGripY - 6, kGripX, kGripY - 6);
        cairo_curve_to(k, kGripX + 3, kGripY - 6, kBagX + spread, kGripY - 4, kBagX + spread,
                       top + 1);
    };
    // The ink pass goes first and is 1.8 wider, so 0.9 of it stays visible on each side of the
    // colour as an outline. In the other order the ink would hide the colour.
    line(cr, p, ink(c), w + 1.8);
    line(cr, p, c, w);
}

// Her fingers curled over the handle, so the bag reads as held.
inline void fingers(cairo_t* cr) {
    // draw() calls this after undoing the bag scale, so the ellipse keeps its plain size. Apart
    // from its slight tilt it reaches from 6.2 px above the grip to 2.2 px below it.
    shape(cr, [](cairo_t* k) { ellipsePath(k, kGripX + 1.5, kGripY - 2, 6.8, 4.2, -0.1); },
          {dress::kSkin, 1.1, 0.3, true, dress::kSkinLine});
    line(
        cr,
        [](cairo_t* k) {
            // Two short creases, 1.5 px left and 2 px right of the grip, divide the ellipse into
            // three fingers.
            for (int i = 0; i < 2; ++i) {
                double x = kGripX - 1.5 + i * 3.5;
                cairo_move_to(k, x, kGripY - 4.5);
                cairo_line_to(k, x + 0.4, kGripY + 0.5);
            }
        },
        dress::kSkinLine.withAlpha(0.7), 0.9);
}

// The second value is the outline width, as in metal(). Bodies that use this fill share one line
// weight; eyes, noses and clasps pass thinner ones.
inline Fill bagFill(const Color& c) { return {c, 1.4, 1.0}; }

// 1: pink heart purse.
inline void bag1(cairo_t* cr, bool) {
    const Color c = style::kPink;
    // The feet end at kBagTop + 5 and the heart is painted after them, so the handle seems to come
    // from behind the bag.
    handle(cr, 7, kBagTop + 4, style::kRose);
    shape(
        cr, [](cairo_t* k) { heartPath(k, kBagX, kBagTop + 14, 16); }, bagFill(c),
        [](cairo_t* k, const Box& b) { dots(k, b, 6, 0.9, style::kWhite.withAlpha(0.7)); });
    line(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, kBagX - 12, kBagTop + 6);
            cairo_curve_to(k, kBagX - 6, kBagTop + 10, kBagX + 6, kBagTop + 10, kBagX + 12,
                           kBagTop + 6);
        },
        ink(c).withAlpha(0.6), 1.0);
    // The flap curve starts and ends at +6 with both controls at +10, so its lowest point is (6 +
    // 3*10 + 3*10 + 6) / 8 = 9 below kBagTop. The clasp bead sits exactly there; if the curve
    // changes, the bead has to follow.
    bead(cr, kBagX, kBagTop + 9, 2, kGold, 0.7);
    shine(cr, kBagX - 8, kBagTop + 8, 3, 1.8, 0.7);
}

// 2: yellow tote with a big daisy.
inline void bag2(cairo_t* cr, bool) {
    const Color c = style::kLemon;
    // A spread of 9 keeps the feet inside the mouth, which is 14 px wide to each side, and they
    // end 1 px below its edge, under the body.
    handle(cr, 9, kBagTop, style::kOrange, 2.2);
    shape(
        cr,
        [](cairo_t* k) {
            // Runs clockwise from the upper left corner. The tote widens from 28 px at the mouth
            // to 34 px near the base, and the last 4 px of its height round off the lower corners.
            cairo_new_sub_path(k);
            cairo_move_to(k, kBagX - 14, kBagTop);
            cairo_line_to(k, kBagX + 14, kBagTop);
            cairo_line_to(k, kBagX + 17, kBagTop + 30);
            cairo_curve_to(k, kBagX + 17, kBagTop + 33, kBagX + 15, kBagTop + 34, kBagX + 12,
                           kBagTop + 34);
            cairo_line_to(k, kBagX - 12, kBagTop + 34);
            cairo_curve_to(k, kBagX - 15, kBagTop + 34, kBagX - 17, kBagTop + 33, kBagX - 17,
                           kBagTop + 30);
            cairo_close_path(k);
        },
        bagFill(c),
        [](cairo_t* k, const Box& b) {
            stripes(k, b, 6, 1.2, style::kOrange.withAlpha(0.25), true, 2);
        });
    // Drawn after the body rather than in its callback, so it lies over the stripes. Its centre at
    // +17 is the middle of the 34 px high tote.
    blossom(cr, kBagX, kBagTop + 17, 8, style::kWhite, style::kOrange, 8);
}

// 3: round lilac bag on a long strap across her body.
inline void bag3(cairo_t* cr, bool worn) {
    const Color c = style::kLilac;
    // Placed from the body axis and the hip, not from the hand, which is why draw() neither scales
    // this bag around the grip nor adds fingers to it.
    const double bx = kAxisX + 44, by = kHipY + 4;
    // Strap from the left shoulder across the chest to the bag.
    auto strap = [=](cairo_t* k) {
        // Without her body to cross, the strap shrinks to a stub that starts 16 px left of its end
        // and 18 px above it.
        if (!worn) {
            cairo_move_to(k, bx - 22, by - 30);
            cairo_curve_to(k, bx - 16, by - 24, bx - 10, by - 18, bx - 6, by - 12);
            return;
        }
        cairo_move_to(k, kAxisX - 30, kShoulderY + 3);
        // Both versions end at (bx - 6, by - 12), about 13.4 px from the bag's centre. The 15 px
        // disc drawn later therefore hides the end of the strap; keep this point within that
        // radius.
        cairo_curve_to(k, kAxisX - 10, kShoulderY + 40, bx - 20, by - 60, bx - 6, by - 12);
    };
    line(cr, strap, ink(c), 4.2);
    line(cr, strap, c.darker(0.85), 2.4);
    shape(
        cr, [=](cairo_t* k) { circlePath(k, bx, by, 15); }, bagFill(c),
        [=](cairo_t* k, const Box&) {
            // A paler disc of radius 9.5 leaves a 5.5 px ring of the base lilac around it.
            circlePath(k, bx, by, 9.5);
            setc(k, c.lighter(0.35));
            cairo_fill(k);
        });
    // Since y grows downwards, angles turn clockwise on screen, and 1.05 to 1.95 pi is the arch
    // over the top. It stops 9 degrees short of the horizontal at both ends.
    line(
        cr, [=](cairo_t* k) { cairo_arc(k, bx, by, 12, M_PI * 1.05, M_PI * 1.95); },
        kGold.darker(0.8), 1.2);
    starCharm(cr, bx, by + 0.5, 5.5, style::kLemon, 0.9);
    bead(cr, bx - 6, by - 9.5, 1.6, kGold, 0.6);
}

// 4: red handbag with a gold clasp.
inline void bag4(cairo_t* cr, bool) {
    const Color c = style::rgb(0xE8324E);
    handle(cr, 8, kBagTop + 2, c.darker(0.85), 2.6);
    shape(
        cr,
        [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, kBagX - 12, kBagTop + 2);
            cairo_line_to(k, kBagX + 12, kBagTop + 2);
            cairo_curve_to(k, kBagX + 17, kBagTop + 10, kBagX + 18, kBagTop + 22, kBagX + 16,
                           kBagTop + 28);
            cairo_line_to(k, kBagX - 16, kBagTop + 28);
            cairo_curve_to(k, kBagX - 18, kBagTop + 22, kBagX - 17, kBagTop + 10, kBagX - 12,
                           kBagTop + 2);
            cairo_close_path(k);
        },
        bagFill(c));
    // The flap is a second, darker shape over the body. Its upper edge reuses the body's corners
    // at +-12, +2, so the two outlines have to be changed together.
    shape(
        cr,
        [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, kBagX - 14, kBagTop + 5);
            cairo_curve_to(k, kBagX - 6, kBagTop + 14, kBagX + 6, kBagTop + 14, kBagX + 14,
                           kBagTop + 5);
            cairo_line_to(k, kBagX + 12, kBagTop + 2);
            cairo_line_to(k, kBagX - 12, kBagTop + 2);
            cairo_close_path(k);
        },
        bagFill(c.darker(0.9)));
    // The flap's lower edge dips to (5 + 3*14 + 3*14 + 5) / 8 = 11.75 in the middle. The clasp
    // covers +9 to +14 and so straddles that edge, holding flap to body.
    shape(
        cr, [](cairo_t* k) { style::roundedRect(k, kBagX - 3, kBagTop + 9, 6, 5, 1.5); },
        metal(kGold, 0.8));
    shine(cr, kBagX - 10, kBagTop + 18, 2, 4, 0.45, 0.2);
}

// 5: blue star bag.
inline void bag5(cairo_t* cr, bool) {
    const Color c = style::kBlue;
    handle(cr, 5, kBagTop + 6, style::kSky.darker(0.8), 2.2);
    shape(
        cr, [](cairo_t* k) { softStarPath(k, kBagX, kBagTop + 19, 19, 0.55); }, bagFill(c),
        [](cairo_t* k, const Box& b) { dots(k, b, 5, 0.8, style::kWhite.withAlpha(0.6)); });
    line(
        cr,
        [](cairo_t* k) {
            cairo_move_to(k, kBagX - 9, kBagTop + 14);
            cairo_line_to(k, kBagX + 9, kBagTop + 14);
        },
        kGold.darker(0.8), 1.2);
    // Centred 7 px below the gold line with a radius of 4, so the charm stays clear of it.
    starCharm(cr, kBagX, kBagTop + 21, 4, style::kLemon, 0.8);
}

// 6: woven basket with flowers.
inline void bag6(cairo_t* cr, bool) {
    const Color c = style::rgb(0xE2B07A);
    // The basket has a stiff arch of its own instead of handle(): the upper part of a 12 px circle
    // around kBagTop + 4, peaking at kBagTop - 8. The same arc is written out twice, once for the
    // ink and once for the colour, so edit both.
    line(
        cr, [](cairo_t* k) { cairo_arc(k, kBagX, kBagTop + 4, 12, M_PI * 1.02, M_PI * 1.98); },
        ink(c), 4.4);
    line(
        cr, [](cairo_t* k) { cairo_arc(k, kBagX, kBagTop + 4, 12, M_PI * 1.02, M_PI * 1.98); }, c,
        2.6);
    shape(
        cr,
        [](cairo_t* k) {
            cairo_new_sub_path(k);
            cairo_move_to(k, kBagX - 16, kBagTop + 4);
            cairo_line_to(k, kBagX + 16, kBagTop + 4);
            cairo_curve_to(k, kBagX + 15, kBagTop + 22, kBagX + 10, kBagTop + 28, kBagX,
                           kBagTop + 28);
            cairo_curve_to(k, kBagX - 10, kBagTop + 28, kBagX - 15, kBagTop + 22, kBagX - 16,
                           kBagTop + 4);
            cairo_close_path(k);
        },
        bagFill(c),
        [=](cairo_t* k, const Box& b) {
            // Weave.
            setc(k, c.darker(0.78).withAlpha(0.7));
            cairo_set_line_width(k, 0.9);
            // The lines run across the whole box, not just the curved basket, and count on shape()
            // to clip what its callback draws.
            for (double y = b.y0 + 4; y < b.y1; y += 4) {
                cairo_move_to(k, b.x0, y);
                cairo_line_to(k, b.x1, y);
            }
            for (double x = b.x0 + 2; x < b.x1; x += 4) {
                cairo_move_to(k, x, b.y0);
                cairo_line_to(k, x, b.y1);
            }
            // One stroke for the whole grid lays the half-transparent colour down once. Stroking
            // line by line would darken the crossings.
            cairo_stroke(k);
        });
    // Negative angles point upwards: -2.6 leans up and to the left, -0.5 up and to the right.
    leaf(cr, kBagX - 4, kBagTop + 4, 8, -2.6, style::rgb(0x6CC070));
    leaf(cr, kBagX + 4, kBagTop + 4, 8, -0.5, style::rgb(0x6CC070));
    blossom(cr, kBagX - 8, kBagTop + 3, 4.5, style::kPink);
    blossom(cr, kBagX + 1, kBagTop + 1, 5, style::kWhite, style::kLemon, 6);
    blossom(cr, kBagX + 9, kBagTop + 4, 4.2, style::kLilac);
    // The rim comes last, from +3 to +7, and covers the ends of the arch and the lower parts of
    // leaves and flowers, which then seem to grow out of the basket.
    shape(
        cr, [](cairo_t* k) { style::roundedRect(k, kBagX - 17, kBagTop + 3, 34, 4, 2); },
        bagFill(c.darker(0.92)));
}

// 7: white bunny bag.
inline void bag7(cairo_t* cr, bool) {
    const Color c = style::kWhite;
    // The feet end at +9, where the head's edge at 6 px off centre is already at about +7.5, so
    // the head hides them.
    handle(cr, 6, kBagTop + 8, style::kPink, 2.2);
    for (int s : {-1, 1})
        shape(
            cr, [=](cairo_t* k) { ellipsePath(k, kBagX + s * 7, kBagTop + 2, 3.6, 9, s * 0.25); },
            bagFill(c),
            [=](cairo_t* k, const Box&) {
                // The pink inner ear repeats the tilt of the outer one; the sign of s mirrors
                // position and tilt together.
                ellipsePath(k, kBagX + s * 7, kBagTop + 3, 1.7, 6, s * 0.25);
                setc(k, style::kPink);
                cairo_fill(k);
            });
    // Painted after the ears: they reach down to about +11 while the head begins at +6.5, so their
    // lower ends vanish behind it.
    shape(
        cr, [](cairo_t* k) { ellipsePath(k, kBagX, kBagTop + 20, 16, 13.5); }, bagFill(c));
    for (int s : {-1, 1}) {
        shape(cr, [=](cairo_t* k) { circlePath(k, kBagX + s * 5.5, kBagTop + 18, 1.6); },
              {style::kInk, 0.1, 0, false});
        style::softDisc(cr, kBagX + s * 9.5, kBagTop + 23, 3.2, style::kPink.withAlpha(0.7));
    }
    shape(cr, [](cairo_t* k) { heartPath(k, kBagX, kBagTop + 21.5, 1.8); },
          {style::kRose, 0.6, 0.2});
    bow(cr, kBagX + 9, kBagTop + 9, 4, style::kRose, 0.8, false, 0.3);
}

// 8: strawberry bag.
inline void bag8(cairo_t* cr, bool) {
    const Color c = style::rgb(0xFF4F5E);
    handle(cr, 6, kBagTop + 4, style::rgb(0x4DA85A), 2.2);
    shape(
        cr,
        [](cairo_t* k) {
            cairo_new_sub_path(k);
            // Starts and ends at the bottom tip. The right half mirrors the left, so a change to
            // one curve needs its twin changed too.
            cairo_move_to(k, kBagX, kBagTop + 34);
            cairo_curve_to(k, kBagX - 10, kBagTop + 30, kBagX - 17, kBagTop + 16, kBagX - 16,
                           kBagTop + 9);
            cairo_curve_to(k, kBagX - 15, kBagTop + 2, kBagX - 6, kBagTop + 2, kBagX, kBagTop + 4);
            cairo_curve_to(k, kBagX + 6, kBagTop + 2, kBagX + 15, kBagTop + 2, kBagX + 16,
                           kBagTop + 9);
            cairo_curve_to(k, kBagX + 17, kBagTop + 16, kBagX + 10, kBagTop + 30, kBagX,
                           kBagTop + 34);
            cairo_close_path(k);
        },
        bagFill(c),
        [](cairo_t* k, const Box& b) {
            // The callback just adds ellipses to the current path; the single fill after scatter()
            // paints the seeds together.
            scatter(b, 6, [&](double x, double y, int) { ellipsePath(k, x, y, 0.8, 1.2); });
            setc(k, style::kLemon);
            cairo_fill(k);
        });
    // Five leaves fan out from one point over the upper half: i = 0 gives -pi + 0.3, nearly flat
    // to the left, i = 2 gives -pi / 2, straight up, and i = 4 gives -0.3, nearly flat to the
    // right.
    for (int i = 0; i < 5; ++i)
        leaf(cr, kBagX, kBagTop + 5, 8, -M_PI + 0.3 + i * (M_PI - 0.6) / 4, style::rgb(0x5CC060));
    shine(cr, kBagX - 9, kBagTop + 14, 2, 4, 0.5, 0.3);
}

// 9: gold clutch with a bow, tucked under her hand.
inline void bag9(cairo_t* cr, bool worn) {
    const Color c = kGold;
    // Anchored at the hand joint itself, as there is no handle. The fingers drawn below belong to
    // this function, so unlike fingers() they are enlarged along with the bag.
    const double x = kHandJ.x + 1, y = kHandJ.y + 2;
    shape(
        cr, [=](cairo_t* k) { style::roundedRect(k, x - 14, y - 7, 28, 15, 5); }, metal(c, 1.3),
        [](cairo_t* k, const Box& b) { dots(k, b, 3.4, 0.55, style::kWhite.withAlpha(0.75)); });
    line(
        cr,
        [=](cairo_t* k) {
            cairo_move_to(k, x - 13, y - 3);
            cairo_curve_to(k, x - 5, y + 2, x + 5, y + 2, x + 13, y - 3);
        },
        ink(c), 1.0);
    // The flap line sags to y + 0.75 in the middle, so the bow sits over its lowest stretch.
    bow(cr, x, y, 5.5, style::kPink, 0.9, false);
    // Her fingers in front of the clutch.
    if (worn)
        shape(cr, [=](cairo_t* k) { ellipsePath(k, x - 11, y - 1, 3.5, 6, 0.2); },
              {dress::kSkin, 1.0, 0.3, true, dress::kSkinLine});
    glint(cr, x + 12, y - 8, 3);
}

// 10: orange kitty bag.
inline void bag10(cairo_t* cr, bool) {
    const Color c = style::kOrange;
    // At 7 px off centre the outline runs at about +6.25, so feet ending at +7 are just covered by
    // the head.
    handle(cr, 7, kBagTop + 6, c.darker(0.8), 2.2);
    shape(
        cr,
        [](cairo_t* k) {
            // The ears are part of the outline, with tips at +-14, +1, and a shallow curve for the
            // forehead between them.
            cairo_new_sub_path(k);
            cairo_move_to(k, kBagX - 15, kBagTop + 14);
            cairo_line_to(k, kBagX - 14, kBagTop + 1);
            cairo_line_to(k, kBagX - 6, kBagTop + 7);
            cairo_curve_to(k, kBagX - 2, kBagTop + 6, kBagX + 2, kBagTop + 6, kBagX + 6,
                           kBagTop + 7);
            cairo_line_to(k, kBagX + 14, kBagTop + 1);
            cairo_line_to(k, kBagX + 15, kBagTop + 14);
            cairo_curve_to(k, kBagX + 17, kBagTop + 26, kBagX + 10, kBagTop + 32, kBagX,
                           kBagTop + 32);
            cairo_curve_to(k, kBagX - 10, kBagTop + 32, kBagX - 17, kBagTop + 26, kBagX - 15,
                           kBagTop + 14);
            cairo_close_path(k);
        },
        bagFill(c),
        [](cairo_t* k, const Box&) {
            for (int s : {-1, 1}) {
                // Each inner ear is a closed triangle of its own, mirrored by s; both are filled
                // in one go after the loop.
                cairo_new_sub_path(k);
                cairo_move_to(k, kBagX + s * 13, kBagTop + 4);
                cairo_line_to(k, kBagX + s * 8, kBagTop + 8);
                cairo_line_to(k, kBagX + s * 12.5, kBagTop + 10);
                cairo_close_path(k);
            }
            setc(k, style::kPink);
            cairo_fill(k);
        });
    for (int s : {-1, 1}) {
        shape(cr, [=](cairo_t* k) { ellipsePath(k, kBagX + s * 5.5, kBagTop + 17, 1.6, 2.2); },
              {style::kInk, 0.1, 0, false});
        line(
            cr,
            [=](cairo_t* k) {
                // The upper whisker rises from +21 to +20 while the lower stays level at 21 + 2.2
                // = 20 + 3.2 = 23.2, so the pair spreads towards the tips.
                for (int i = 0; i < 2; ++i) {
                    cairo_move_to(k, kBagX + s * 8, kBagTop + 21 + i * 2.2);
                    cairo_line_to(k, kBagX + s * 14, kBagTop + 20 + i * 3.2);
                }
            },
            ink(c), 0.7);
    }
    shape(cr, [](cairo_t* k) { heartPath(k, kBagX, kBagTop + 21, 1.6); }, {style::kRose, 0.6, 0.2});
}

// `worn`: on her (fingers round the handle, full strap); otherwise the bag
// alone, for its list cell.
// Bags are drawn a size up from their sketch around the grip, so they read
// at a glance on the full figure; the strap bag keeps its size to reach her
// shoulder.
inline constexpr double kBagScale = 1.2;

// Keep n within 1 to 10: other values fall through to the default and draw bag 10 without any
// error. Only bag3() and bag9() read `worn` themselves; for the others it just decides about the
// fingers at the end.
void draw(cairo_t* cr, int n, bool worn) {
    cairo_save(cr);
    if (n != 3) {
        // Scales around the grip: a point is shifted so the grip is the origin, enlarged, and
        // shifted back. The grip stays put while kBagTop, 15 px below it, lands 18 px below.
        // Without the shifts the bag would slide away from the hand.
        cairo_translate(cr, kGripX, kGripY);
        cairo_scale(cr, kBagScale, kBagScale);
        cairo_translate(cr, -kGripX, -kGripY);
    }
    switch (n) {
        case 1:
            bag1(cr, worn);
            break;
        case 2:
            bag2(cr, worn);
            break;
        case 3:
            bag3(cr, worn);
            break;
        case 4:
            bag4(cr, worn);
            break;
        case 5:
            bag5(cr, worn);
            break;
        case 6:
            bag6(cr, worn);
            break;
        case 7:
            bag7(cr, worn);
            break;
        case 8:
            bag8(cr, worn);
            break;
        case 9:
            bag9(cr, worn);
            break;
        default:
            bag10(cr, worn);
            break;
    }
    // Drops the scale before the fingers are drawn, so they match the hand, which is not enlarged.
    // They still meet the handle because the grip did not move.
    cairo_restore(cr);
    // Her fingers close round the handle (the clutch brings its own).
    if (worn && n != 3 && n != 9) fingers(cr);
}

}  // namespace bags

}  // namespace assetgen::dress::acc
