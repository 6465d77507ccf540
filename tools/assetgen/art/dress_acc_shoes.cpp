// The ten pairs of shoes ("xiezi%d.png"), on the girl's canvas, seen from
// the front over her bare feet (dress_body.h footPath): a toe cap over the
// foot, a sole under it and, for boots, a shaft up the ankle.

#include "dress_acc_shoes.h"

#include "dress_acc_common.h"

namespace assetgen::dress::acc {

namespace shoes {

// Half-width of the toe. vampPath, solePath, the sandal straps and the slipper body all measure
// from it, so changing it widens them together, while decorations placed at fixed offsets stay
// where they are.
inline constexpr double kToeRX = 12.8, kToeRY = 9.6;
// Y grows downwards, so this lies 2.5 below the foot's own sole line. vampPath stops 1 above it,
// which lets a sole of the default 3.2 thickness overlap the upper by 2.2 and leave no gap.
inline constexpr double kSoleBottom = kSoleY + 2.5;

// The shoe's body over one foot: round toe from the sole up to `openY`
// (the top edge of the opening over the instep), `dip` lower in the middle.
inline void vampPath(cairo_t* cr, int side, double openY, double dip = 1.0) {
    // The shoe sits 0.8 further from the body's axis than the foot. solePath, toeShine and most of
    // the decorations repeat this offset by hand, so it has to change everywhere at once.
    const double cx = footX(side) + side * 0.8;
    const double rx = kToeRX, bottom = kSoleBottom - 1;
    cairo_new_sub_path(cr);
    // The outline starts at the widest point on the left and runs clockwise: up to the opening,
    // across it, down the right side and round the toe back to this point.
    cairo_move_to(cr, cx - rx, kFootY + 2);
    cairo_curve_to(cr, cx - rx, openY + 2, cx - rx * 0.72, openY, cx - rx * 0.45, openY);
    // Both control points sit at openY + dip, so the curve reaches only three quarters of it: a
    // dip of 1.6 lowers the middle by 1.2. Zero gives a straight edge, and a negative dip raises
    // the middle into a tongue.
    cairo_curve_to(cr, cx - rx * 0.15, openY + dip, cx + rx * 0.15, openY + dip, cx + rx * 0.45,
                   openY);
    cairo_curve_to(cr, cx + rx * 0.72, openY, cx + rx, openY + 2, cx + rx, kFootY + 2);
    cairo_curve_to(cr, cx + rx, bottom - 3, cx + rx * 0.6, bottom, cx, bottom);
    cairo_curve_to(cr, cx - rx * 0.6, bottom, cx - rx, bottom - 3, cx - rx, kFootY + 2);
    cairo_close_path(cr);
}

// A boot: vamp plus a shaft from `topY` down, `ease` wider than the ankle.
inline void bootPath(cairo_t* cr, int side, double topY, double ease = 2.5, double flare = 1) {
    // Centre and width are taken once, at the ankle, and kept for the full height, so the shaft
    // doesn't follow the leg's shape. Only `flare` widens it, and only at the top edge.
    const double lx = kAxisX + side * legCentre(kAnkleY);
    const double half = legHalf(kAnkleY) + ease;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, lx - half - flare, topY);
    cairo_line_to(cr, lx + half + flare, topY);
    cairo_line_to(cr, lx + half, kFootY - 4);
    cairo_line_to(cr, lx - half, kFootY - 4);
    cairo_close_path(cr);
    // The vamp is added as a second subpath that opens at kFootY - 8, 4 above the shaft's lower
    // edge, so the two overlap. Both run clockwise; under cairo's default winding rule the overlap
    // then fills solid, whereas opposite directions would cut a hole there.
    vampPath(cr, side, kFootY - 8, 0);
}

inline void solePath(cairo_t* cr, int side, double thick = 3.2) {
    const double cx = footX(side) + side * 0.8;
    // The bottom edge is fixed at kSoleBottom, so a thicker sole grows upwards over the toe. It
    // sticks out 0.6 past the toe on each side, 26.8 wide in all, and the radius of half the
    // thickness makes the ends fully round.
    style::roundedRect(cr, cx - kToeRX - 0.6, kSoleBottom - thick, 2 * kToeRX + 1.2, thick,
                       thick / 2);
}

inline void sole(cairo_t* cr, int side, const Color& c, double thick = 3.2) {
    shape(cr, [=](cairo_t* k) { solePath(k, side, thick); }, {c, 1.1, 0.4});
}

// Shared by pairs 1, 2, 5, 7 and 8, so a change to these numbers restyles all five.
inline Fill leather(const Color& c) { return {c, 1.3, 0.9}; }

inline void toeShine(cairo_t* cr, int side, double alpha = 0.7) {
    const double cx = footX(side) + side * 0.8;
    // Multiplying by side puts the highlight 4 towards the inner side of each foot and mirrors its
    // tilt. It has to follow the shoe's body, which would otherwise paint over it.
    shine(cr, cx - side * 4, kFootY - 1, 3.2, 1.6, alpha, side * -0.3);
}

// 1: pink Mary-Janes with a strap and a bow.
inline void pair1(cairo_t* cr) {
    const Color c = style::kPink;
    for (int s : {-1, 1}) {
        shape(
            cr, [=](cairo_t* k) { vampPath(k, s, kFootY - 5); }, leather(c));
        // The strap is the same curve stroked twice: 3.4 wide in the edge colour, then 1.8 wide in
        // pink, leaving a 0.8 rim on each side. Its ends lie at the height of the vamp's opening,
        // and its crown reaches kFootY - 10.25, three quarters of the way to the control points.
        line(
            cr,
            [=](cairo_t* k) {
                double cx = footX(s);
                cairo_move_to(k, cx - 7, kFootY - 5);
                cairo_curve_to(k, cx - 4, kFootY - 12, cx + 4, kFootY - 12, cx + 7, kFootY - 5);
            },
            ink(c), 3.4);
        // Must repeat the curve above exactly, or the rim becomes uneven.
        line(
            cr,
            [=](cairo_t* k) {
                double cx = footX(s);
                cairo_move_to(k, cx - 7, kFootY - 5);
                cairo_curve_to(k, cx - 4, kFootY - 12, cx + 4, kFootY - 12, cx + 7, kFootY - 5);
            },
            c, 1.8);
        sole(cr, s, style::kRose.darker(0.85));
        toeShine(cr, s);
        bow(cr, footX(s) + s * 0.8, kFootY - 3, 4.5, style::kRose, 0.9, false);
    }
}

// 2: red glitter ballet flats.
inline void pair2(cairo_t* cr) {
    const Color c = style::rgb(0xE8324E);
    for (int s : {-1, 1}) {
        shape(
            cr, [=](cairo_t* k) { vampPath(k, s, kFootY - 3, 1.6); }, leather(c),
            [=](cairo_t* k, const Box& b) {
                // The callback only adds circles to the current path, and the single fill below
                // paints them together. Every third speck has radius 0.8, the rest 0.5.
                scatter(b, 3.2, [&](double x, double y, int i) {
                    circlePath(k, x, y, (i % 3) ? 0.5 : 0.8);
                });
                cairo_set_source_rgba(k, 1, 0.85, 0.85, 0.8);
                cairo_fill(k);
            });
        sole(cr, s, c.darker(0.6), 2.6);
        toeShine(cr, s, 0.6);
        shape(cr, [=](cairo_t* k) { circlePath(k, footX(s) + s * 0.8, kFootY - 1.5, 1.8); },
              {style::kWhite, 0.7, 0.4});
    }
}

// 3: glass slippers: clear blue with a sparkle and a little heel.
inline void pair3(cairo_t* cr) {
    // Partly transparent, so what lies beneath the slipper shows through.
    const Color c = style::kSky.withAlpha(0.78);
    for (int s : {-1, 1}) {
        Fill f{c, 1.2, 0.6};
        f.line_color = style::kBlue.darker(0.8);
        shape(
            cr, [=](cairo_t* k) { vampPath(k, s, kFootY - 4, 1.4); }, f,
            [=](cairo_t* k, const Box& b) {
                // The gradient runs along the diagonal of the box and is opaque only around 0.45,
                // fading to nothing at 0.2 and 0.6, which leaves one slanting streak of light.
                cairo_pattern_t* p = cairo_pattern_create_linear(b.x0, b.y0, b.x1, b.y1);
                cairo_pattern_add_color_stop_rgba(p, 0.2, 1, 1, 1, 0.0);
                cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.7);
                cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0.0);
                cairo_set_source(k, p);
                // Paint covers the whole current clip, so the streak keeps to the slipper only
                // while the clip in force is the slipper's outline.
                cairo_paint(k);
                // The context holds its own reference to the pattern after cairo_set_source, so
                // this gives up just the one from its creation.
                cairo_pattern_destroy(p);
            });
        gem(cr, footX(s) + s * 0.8, kFootY - 2, 2.4, 2.2, style::kWhite, 0.8);
        glint(cr, footX(s) + s * 9, kFootY - 7, 3.2);
    }
}

// 4: white sneakers with pink laces and a stripe.
inline void pair4(cairo_t* cr) {
    const Color c = style::kWhite;
    for (int s : {-1, 1}) {
        // The negative dip lifts the middle of the opening by 0.75 as a tongue, where the bow is
        // placed later.
        shape(
            cr, [=](cairo_t* k) { vampPath(k, s, kFootY - 10, -1); }, {c, 1.3, 0.8},
            [=](cairo_t* k, const Box& b) {
                // Toe cap and side stripe.
                double cx = footX(s) + s * 0.8;
                ellipsePath(k, cx, kSoleBottom - 3, 10, 4.5);
                setc(k, style::kMint);
                cairo_fill(k);
                (void)b;
            });
        // Comes after the upper so that it covers the lower part of the mint toe cap.
        sole(cr, s, style::kPink, 3.6);
        line(
            cr,
            [=](cairo_t* k) {
                double cx = footX(s) + s * 0.8;
                // Three crosses, starting at kFootY - 8, - 5.4 and - 2.8. Each is two strokes that
                // drop 1.2 from opposite sides, and all six go into one path.
                for (int i = 0; i < 3; ++i) {
                    double y = kFootY - 8 + i * 2.6;
                    cairo_move_to(k, cx - 3.5, y);
                    cairo_line_to(k, cx + 3.5, y + 1.2);
                    cairo_move_to(k, cx + 3.5, y);
                    cairo_line_to(k, cx - 3.5, y + 1.2);
                }
            },
            style::kRose, 1.1);
        bow(cr, footX(s) + s * 0.8, kFootY - 10, 3, style::kPink, 0.7, false);
    }
}

// 5: yellow rain boots with a frog face.
inline void pair5(cairo_t* cr) {
    const Color c = style::rgb(0xFFD84A);
    for (int s : {-1, 1}) {
        shape(
            cr, [=](cairo_t* k) { bootPath(k, s, kAnkleY - 26, 2.5, 1.5); }, leather(c));
        shape(
            cr,
            [=](cairo_t* k) {
                // The boot's top edge is legHalf + 4 to each side (ease 2.5 plus flare 1.5), so
                // 4.4 makes this rim stand out by 0.4. It spans kAnkleY - 28 to - 23.5 and so
                // hides the edge at - 26.
                double lx = kAxisX + s * legCentre(kAnkleY), half = legHalf(kAnkleY) + 4.4;
                style::roundedRect(k, lx - half, kAnkleY - 28, 2 * half, 4.5, 2);
            },
            leather(c.darker(0.9)));
        sole(cr, s, style::kOrange, 3.4);
        double cx = footX(s) + s * 0.8;
        for (int e : {-1, 1}) {
            shape(cr, [=](cairo_t* k) { circlePath(k, cx + e * 4, kFootY - 5, 2.4); },
                  {style::kWhite, 0.8, 0.2});
            // The pupil is drawn after the white and 0.4 lower, so the eyes look slightly down.
            shape(cr, [=](cairo_t* k) { circlePath(k, cx + e * 4, kFootY - 4.6, 1.1); },
                  {style::kInk, 0.1, 0, false});
        }
        // With y pointing down, angles from 0.3 to pi - 0.3 trace the lower part of the circle,
        // which gives a smile.
        line(
            cr, [=](cairo_t* k) { cairo_arc(k, cx, kFootY - 1.5, 3, 0.3, M_PI - 0.3); }, ink(c),
            1.0);
    }
}

// 6: lilac sandals with straps and a flower.
inline void pair6(cairo_t* cr) {
    const Color c = style::kLilac;
    for (int s : {-1, 1}) {
        double cx = footX(s) + s * 0.8;
        // Here the sole comes first, unlike in the other pairs that have one, so the straps lie on
        // top of it.
        sole(cr, s, c.darker(0.8), 3.6);
        for (int i = 0; i < 2; ++i) {
            double y = kFootY - 4 + i * 5.5;
            shape(cr,
                  [=](cairo_t* k) {
                      // The inset grows with i on both sides, so the straps stay centred: the
                      // upper is 22.6 wide, the lower 20.6.
                      style::roundedRect(k, cx - kToeRX + 1.5 + i, y, 2 * kToeRX - 3 - 2 * i, 3,
                                         1.5);
                  },
                  {c, 0.9, 0.6});
        }
        shape(cr,
              [=](cairo_t* k) {
                  // The ankle strap is centred on the leg, not on the shifted foot centre used for
                  // the toe straps.
                  double lx = kAxisX + s * legCentre(kAnkleY), half = legHalf(kAnkleY) + 1.2;
                  style::roundedRect(k, lx - half, kAnkleY - 2, 2 * half, 3, 1.5);
              },
              {c, 0.9, 0.6});
        blossom(cr, cx, kFootY - 3, 3.6, style::kWhite, style::kLemon, 5, s * 0.3);
    }
}

// 7: brown ankle boots with a fluffy cuff.
inline void pair7(cairo_t* cr) {
    const Color c = style::rgb(0xA8704E);
    for (int s : {-1, 1}) {
        shape(
            cr, [=](cairo_t* k) { bootPath(k, s, kAnkleY - 12, 2, 0.5); }, leather(c));
        double lx = kAxisX + s * legCentre(kAnkleY), half = legHalf(kAnkleY) + 4;
        std::vector<Path> fluff;
        for (int i = 0; i < 5; ++i)
            fluff.push_back([=](cairo_t* k) {
                // Five puffs in four equal steps, from 1.5 inside the left end to 1.5 inside the
                // right. They are centred on the shaft's top edge and hide it.
                circlePath(k, lx - half + 1.5 + i * (2 * half - 3) / 4, kAnkleY - 12, 2.8);
            });
        shape(cr, fluff, {style::kCream, 1.0, 0.5});
        sole(cr, s, c.darker(0.6), 3.4);
        toeShine(cr, s, 0.45);
        // half - 4 cancels the 4 added above, which puts the button on the ankle's own outer edge,
        // within the boot's extra width of 2. Change both numbers together.
        shape(cr, [=](cairo_t* k) { circlePath(k, lx + s * (half - 4), kAnkleY - 5, 1.4); },
              {style::kCream, 0.7, 0.3});
    }
}

// 8: mint ballet slippers with ribbons crossing up the ankle.
inline void pair8(cairo_t* cr) {
    const Color c = style::kMint;
    for (int s : {-1, 1}) {
        double lx = kAxisX + s * legCentre(kAnkleY), half = legHalf(kAnkleY) + 0.5;
        // Ribbons crossing twice up the ankle.
        for (int i = 0; i < 2; ++i) {
            // Each cross is 9 high, the same as the step, so the first runs from kAnkleY - 20 to -
            // 11 and the second carries on from there to - 2 without a break.
            const double y = kAnkleY - 20 + i * 9;
            for (int d : {-1, 1}) {
                // d picks the diagonal: -1 falls from y on the left to y + 9 on the right, and 1
                // rises the opposite way.
                auto rib = [=](cairo_t* k) {
                    cairo_move_to(k, lx - half, y + 4.5 + d * 4.5);
                    cairo_line_to(k, lx + half, y + 4.5 - d * 4.5);
                };
                line(cr, rib, ink(c), 2.6);
                line(cr, rib, c.lighter(0.2), 1.3);
            }
        }
        // Drawn after the ribbons, so the slipper covers them wherever they meet.
        shape(
            cr, [=](cairo_t* k) { vampPath(k, s, kFootY - 6, 1.0); }, leather(c),
            [=](cairo_t* k, const Box&) {
                line(
                    k,
                    [=](cairo_t* q) {
                        double cx = footX(s) + s * 0.8;
                        cairo_move_to(q, cx, kFootY - 3);
                        cairo_line_to(q, cx, kSoleBottom - 3);
                    },
                    c.darker(0.8), 0.8);
            });
        sole(cr, s, c.darker(0.7), 2.2);
        toeShine(cr, s);
        bow(cr, footX(s) + s * 0.8, kFootY - 5, 3.2, style::kPink, 0.7, false);
    }
}

// 9: gold party shoes with a star.
inline void pair9(cairo_t* cr) {
    const Color c = kGold;
    for (int s : {-1, 1}) {
        shape(
            cr, [=](cairo_t* k) { vampPath(k, s, kFootY - 4, 1.6); }, metal(c, 1.3),
            [](cairo_t* k, const Box& b) { dots(k, b, 3.2, 0.5, style::kWhite.withAlpha(0.8)); });
        // Ankle strap with a little buckle on the outer side.
        const double lx = kAxisX + s * legCentre(kAnkleY), half = legHalf(kAnkleY) + 1.4;
        shape(
            cr,
            [=](cairo_t* k) { style::roundedRect(k, lx - half, kAnkleY - 3, 2 * half, 3.2, 1.6); },
            metal(c, 0.9));
        // Sits at mid-height of the strap, which spans kAnkleY - 3 to + 0.2.
        bead(cr, lx + s * (half - 1.5), kAnkleY - 1.4, 1.4, style::kRose, 0.6);
        starCharm(cr, footX(s) + s * 0.8, kFootY - 2, 4.2, style::kRose, 0.9);
        glint(cr, footX(s) - s * 9, kFootY - 6, 2.8);
    }
}

// 10: fluffy bunny slippers.
inline void pair10(cairo_t* cr) {
    const Color c = style::kWhite;
    for (int s : {-1, 1}) {
        double cx = footX(s) + s * 0.8;
        // Ears go first so that the slipper body, whose top is at kFootY - 10, covers their lower
        // ends. e mirrors both offset and tilt, and the pink inner ear uses the same tilt to stay
        // aligned.
        for (int e : {-1, 1}) {
            shape(
                cr,
                [=](cairo_t* k) { ellipsePath(k, cx + e * 4.5, kFootY - 14, 2.8, 7.5, e * 0.35); },
                {c, 1.1, 0.5},
                [=](cairo_t* k, const Box&) {
                    ellipsePath(k, cx + e * 4.5, kFootY - 13, 1.3, 5, e * 0.35);
                    setc(k, style::kPink);
                    cairo_fill(k);
                });
        }
        // Eyes, nose and cheeks all lie on this ellipse, so they have to be drawn after it.
        shape(cr, [=](cairo_t* k) { ellipsePath(k, cx, kFootY + 0.5, kToeRX + 0.5, 10.5); },
              {c, 1.3, 0.7});
        for (int e : {-1, 1})
            shape(cr, [=](cairo_t* k) { circlePath(k, cx + e * 3.8, kFootY - 2.5, 1.2); },
                  {style::kInk, 0.1, 0, false});
        shape(cr, [=](cairo_t* k) { heartPath(k, cx, kFootY + 0.5, 1.6); },
              {style::kPink, 0.6, 0.2});
        style::softDisc(cr, cx - 6.5, kFootY + 2, 2.6, style::kPink.withAlpha(0.6));
        style::softDisc(cr, cx + 6.5, kFootY + 2, 2.6, style::kPink.withAlpha(0.6));
    }
}

// Each pair draws both feet itself. Any n outside 1 to 9, not just 10, gives the bunny slippers,
// so a wrong number raises no error.
void draw(cairo_t* cr, int n) {
    switch (n) {
        case 1:
            pair1(cr);
            break;
        case 2:
            pair2(cr);
            break;
        case 3:
            pair3(cr);
            break;
        case 4:
            pair4(cr);
            break;
        case 5:
            pair5(cr);
            break;
        case 6:
            pair6(cr);
            break;
        case 7:
            pair7(cr);
            break;
        case 8:
            pair8(cr);
            break;
        case 9:
            pair9(cr);
            break;
        default:
            pair10(cr);
            break;
    }
}

}  // namespace shoes

}  // namespace assetgen::dress::acc
