// Dresses ("lianyiqun%d.png"), tops ("shangyi%d.png") and bottoms
// ("xiayi%d.png") of the dress-up girl, each a full-figure layer on the body
// canvas.

#include "dress_clothes.h"

#include <algorithm>
#include <cstddef>

#include "dress_cut.h"

namespace assetgen::dress::clothes {

using namespace style;

// Draws every dress, top and bottom by number; drawDress, drawTop and drawBottom look the garment
// up in a fixed table and run it. Inside a garment the pieces are painted from back to front, so
// each later piece hides the seams and raw edges of earlier ones, and the order of calls matters.
// The cut is held in a Skirt, Bodice or Pants value, and folds, trims and cuffs are worked out
// from that same value so they follow the cloth. Most heights come from body landmarks, but
// several skirt hems are plain canvas heights and do not move with the landmarks. Nothing is
// remembered between calls.
inline constexpr double kLine = 2.0;

// Pairs a colour with the common kLine weight, so one constant changes the look of the large
// pieces. Trims usually pass a smaller shade. Small motifs write their fill out in braces with a
// thinner line, because the common one would swamp them.
inline Fill cloth(const Color& c, double shade = 1.0) { return {c, kLine, shade}; }

// Spaces n buttons evenly, with the first at y0 and the last at y1. The divisor is kept at 1 or
// more, so a single button lands on y0 instead of dividing by zero, and n of 0 draws nothing. The
// highlight is offset up and to the left in proportion to r, so it suits buttons of other sizes.
inline void buttonRow(cairo_t* cr, double x, double y0, double y1, int n, const Color& c,
                      double r = 2.6) {
    for (int i = 0; i < n; ++i) {
        double y = y0 + (y1 - y0) * i / std::max(1, n - 1);
        shape(cr, [=](cairo_t* k) { circlePath(k, x, y, r); }, {c, 1.2, 0.3});
        shine(cr, x - r * 0.3, y - r * 0.35, r * 0.35, r * 0.22, 0.7, 0);
    }
}

// A belt centred on y, half of h above and half below; waistband, by contrast, takes its top edge.
// The width is read from the torso at both edges, so the ends slope with the body, and ease keeps
// it outside the cloth beneath. The curves make the band sag in the middle by three quarters of
// the control offset: 1.5 pixels at the top and about 1.9 at the bottom.
inline void sash(cairo_t* cr, double y, double h, const Color& c, double ease = 3.5) {
    shape(
        cr,
        [=](cairo_t* k) {
            double w0 = torsoHalf(y - h / 2) + ease, w1 = torsoHalf(y + h / 2) + ease;
            cairo_new_sub_path(k);
            cairo_move_to(k, kAxisX - w0, y - h / 2);
            cairo_curve_to(k, kAxisX - w0 / 2, y - h / 2 + 2, kAxisX + w0 / 2, y - h / 2 + 2,
                           kAxisX + w0, y - h / 2);
            cairo_line_to(k, kAxisX + w1, y + h / 2);
            cairo_curve_to(k, kAxisX + w1 / 2, y + h / 2 + 2.5, kAxisX - w1 / 2, y + h / 2 + 2.5,
                           kAxisX - w1, y + h / 2);
            cairo_close_path(k);
        },
        cloth(c, 0.6));
}

// Strawberry motif.
inline void strawberry(cairo_t* cr, double x, double y, double s) {
    // All sizes scale with s: the tip is s below the centre and the notch at the top 0.55 s above
    // it.
    shape(cr,
          [=](cairo_t* k) {
              cairo_new_sub_path(k);
              cairo_move_to(k, x, y + s);
              cairo_curve_to(k, x - s * 1.1, y + s * 0.4, x - s * 0.9, y - s * 0.7, x,
                             y - s * 0.55);
              cairo_curve_to(k, x + s * 0.9, y - s * 0.7, x + s * 1.1, y + s * 0.4, x, y + s);
              cairo_close_path(k);
          },
          {rgb(0xF2465A), 1.0, 0.5});
    cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.9);
    // Four seeds in two rows: i % 2 picks the column and the integer division i / 2 the row. With
    // s = 6 they sit at x -1.8 and 2.1, and at y -0.3 and 2.4 from the centre.
    for (int i = 0; i < 4; ++i)
        circlePath(cr, x + ((i % 2) ? 0.35 : -0.3) * s, y + (i / 2) * 0.45 * s - 0.05 * s, s * 0.1);
    cairo_fill(cr);
    // The green cap comes last so that it covers the notch at the top of the berry.
    shape(cr, [=](cairo_t* k) { flowerPath(k, x, y - s * 0.6, s * 0.55, 5, 0); },
          {rgb(0x5CC060), 0.8, 0.3});
}

// Six arms, 60 degrees apart, each with two barbs that branch off at 60% of its length. All of
// them go into one path and one stroke, so a translucent colour does not build up where the arms
// cross in the centre. The line is 0.18 r wide but never below 0.9, a limit reached at r = 5, so
// small flakes stay visible. The save and restore keep the width and round caps from affecting
// later drawing.
inline void snowflake(cairo_t* cr, double x, double y, double r, const Color& c) {
    cairo_save(cr);
    setc(cr, c);
    cairo_set_line_width(cr, std::max(0.9, r * 0.18));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        double ex = x + std::cos(a) * r, ey = y + std::sin(a) * r;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, ex, ey);
        double mx = x + std::cos(a) * r * 0.6, my = y + std::sin(a) * r * 0.6;
        for (int s : {-1, 1}) {
            cairo_move_to(cr, mx, my);
            cairo_line_to(cr, mx + std::cos(a + s * 0.8) * r * 0.3,
                          my + std::sin(a + s * 0.8) * r * 0.3);
        }
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A rose: spiral petals.
inline void rose(cairo_t* cr, double x, double y, double r, const Color& c) {
    // The disc comes first and the spiral lines go over it.
    shape(cr, [=](cairo_t* k) { circlePath(k, x, y, r); }, {c, 1.2, 0.6});
    line(
        cr,
        [=](cairo_t* k) {
            cairo_arc(k, x, y, r * 0.62, M_PI * 0.9, M_PI * 2.2);
            // Starts the inner curl as a piece of its own. Without this move, cairo_arc would join
            // it to the end of the outer curl with a straight line.
            cairo_move_to(k, x + r * 0.25, y);
            cairo_arc(k, x, y, r * 0.28, 0, M_PI * 1.4);
        },
        ink(c).withAlpha(0.7), 1.1);
    // One leaf on each side, from about 0.5 r to 1.6 r out from the centre, so its inner end
    // overlaps the flower. The leaves are painted after the disc and lie on top of it.
    for (int s : {-1, 1})
        shape(cr,
              [=](cairo_t* k) {
                  ellipsePath(k, x + s * r * 1.05, y + r * 0.55, r * 0.55, r * 0.28, s * 0.5);
              },
              {rgb(0x6CC68A), 1.0, 0.3});
}

// ---- dresses ----------------------------------------------------------------

// 1: pink princess ball gown.
inline void dress1(cairo_t* cr) {
    // Painted in the order underskirt, overskirt, roses, bodice, puffs, bow. The overskirt ends at
    // 640 and the pale underskirt at 724, so a broad pale band remains visible below it.
    const Color pink = rgb(0xFFA6C9), deep = rgb(0xF27AAA), pale = rgb(0xFFD6E6);
    garment(cr, 0.75, [&](cairo_t* c) {
        Skirt under{kWaistY + 2, kWaistHalf + 5, 724, 142, 0.75, 14, Hem::Scallop, 11, 9};
        shape(c, skirtPath(under), cloth(pale),
              [&](cairo_t* k, const Box& b) { dots(k, b, 16, 1.3, rgb(0xFFFFFF, 0.9)); });
        skirtFolds(c, under, 8);
        Skirt over{kWaistY + 2, kWaistHalf + 5, 640, 126, 0.7, 12, Hem::Scallop, 5, 26};
        shape(c, skirtPath(over), cloth(pink), [&](cairo_t* k, const Box& b) {
            scatter(b, 26,
                    [&](double x, double y, int) { twinkle(k, x, y, 3.2, rgb(0xFFFFFF, 0.85)); });
        });
        skirtFolds(c, over, 6, 0.18);
        // Roses where the swags are gathered.
        for (int i = 0; i <= 5; ++i) {
            double x = kAxisX - over.hemHalf + 2 * over.hemHalf * i / 5;
            double y = skirtHemY(over, x) - 2;
            if (i == 0 || i == 5) y -= 14;
            rose(c, x, y, 8, deep);
        }
        Bodice b;
        // The bodice reaches 6 below the top of both skirts and is painted after them, so it
        // covers the waist join.
        b.neck = Neck::Sweetheart, b.shoulders = false, b.topY = kChestY - 18, b.hemY = kWaistY + 8;
        b.hemSag = 8;
        shape(c, bodicePath(b), cloth(pink), [&](cairo_t* k, const Box& bx) {
            // Five gathers, 9 apart at the top and 6 apart at the waist, so they draw together as
            // the bodice narrows.
            for (int i = -2; i <= 2; ++i)
                fold(k, kAxisX + i * 9, bx.y0 + 10, kAxisX + i * 6, bx.y1 - 4, 0, 1.5, 0.15);
        });
        // Off-shoulder puffs.
        for (int s : {-1, 1}) {
            shape(c, puffPath(s, 0.9), cloth(pale), [&](cairo_t* k, const Box& bx) {
                for (int i = 0; i < 4; ++i)
                    fold(k, bx.x0 + bx.w() * (0.2 + i * 0.2), bx.y0 + 4,
                         bx.x0 + bx.w() * (0.2 + i * 0.2), bx.y1 - 4, s * 2, 1.6, 0.18);
            });
        }
        bow(c, kAxisX, kWaistY + 6, 15, deep, 1.6, true);
        rose(c, kAxisX, kChestY - 10, 6, deep);
    });
}

// 2: blue polka-dot sundress.
inline void dress2(cairo_t* cr) {
    // The straps are drawn first so that the bodice covers their lower ends, and the white sash at
    // the end hides the join between bodice and skirt.
    const Color blue = rgb(0x7DB8F5);
    garment(cr, 0.2, [&](cairo_t* c) {
        Bodice b;
        b.neck = Neck::Straight, b.shoulders = false, b.topY = kChestY - 12, b.hemY = kWaistY + 4;
        straps(c, b.topY, 20, blue, 4.5);
        Skirt s{kWaistY, kWaistHalf + 3, 590, 84, 0.25, 10, Hem::Plain, 6, 0};
        // The lace is a copy of the skirt, 6 longer and 3 wider on each side, with a scalloped
        // edge. Painted before the skirt, it shows only as a border below and beside it. Being a
        // copy, it follows a change to the skirt's cut, provided the copy is still made after that
        // change.
        Skirt lace = s;
        lace.hemY += 6, lace.hem = Hem::Scallop, lace.waves = 14, lace.depth = 5, lace.hemHalf += 3;
        shape(c, skirtPath(lace), cloth(kWhite, 0.5));
        shape(c, skirtPath(s), cloth(blue),
              [&](cairo_t* k, const Box& bx) { dots(k, bx, 14, 2.6, rgb(0xFFFFFF, 0.95)); });
        skirtFolds(c, s, 6);
        shape(c, bodicePath(b), cloth(blue),
              [&](cairo_t* k, const Box& bx) { dots(k, bx, 14, 2.6, rgb(0xFFFFFF, 0.95), 5); });
        sash(c, kWaistY + 2, 10, kWhite);
        bow(c, kAxisX + 20, kWaistY + 2, 10, kWhite, 1.4, true, 0.2);
    });
}

// 3: yellow ruffle tiers.
inline void dress3(cairo_t* cr) {
    // Three ruffled tiers, each overlapping the one below by 14: the middle one ends at 550 over a
    // start of 536, and the top one ends at 476 over a start of 462. A hem that moves up needs the
    // next tier's top to move with it, or a gap opens.
    const Color a = rgb(0xFFE27A), b2 = rgb(0xFFD04A);
    garment(cr, 0.45, [&](cairo_t* c) {
        Skirt t3{536, 84, 628, 100, 0.2, 8, Hem::Ruffle, 12, 6};
        Skirt t2{462, 68, 550, 86, 0.2, 8, Hem::Ruffle, 10, 6};
        Skirt t1{kWaistY, kWaistHalf + 3, 476, 70, 0.2, 8, Hem::Ruffle, 8, 6};
        int i = 0;
        // The lowest tier is painted first so that each upper one falls over the top of the next.
        // The white trim under every tier is 4 longer with 4 more waves, so its ruffles peek out
        // between the coloured ones. The counter i gives the middle tier the darker yellow.
        for (const Skirt* s : {&t3, &t2, &t1}) {
            Skirt trim = *s;
            trim.hemY += 4, trim.hemHalf += 2, trim.waves += 4, trim.depth = 4;
            shape(c, skirtPath(trim), cloth(kWhite, 0.4));
            shape(c, skirtPath(*s), cloth(i % 2 ? b2 : a));
            skirtFolds(c, *s, s->waves, 0.16);
            ++i;
        }
        for (int s : {-1, 1}) shape(c, sleevePath(s, 0.38, 2.6, 4), cloth(a));
        Bodice bd;
        bd.neck = Neck::Crew, bd.depth = 12, bd.hemY = kWaistY + 4;
        shape(c, bodicePath(bd), cloth(a));
        line(c, necklineCurve(bd), kWhite, 3);
        // The 0.38 is the arm position already given to sleevePath. Both must change together, or
        // the cuff no longer sits at the end of the sleeve. The other sleeved garments pair the
        // two numbers in the same way.
        for (int s : {-1, 1}) cuff(c, s, 0.38, kWhite, 4, 4);
        flower(c, kAxisX, kShoulderY + 26, 7, kWhite, rgb(0xFF9A3C), 5, 0, 1.2);
    });
}

// 4: mint fairy dress with petal hem.
inline void dress4(cairo_t* cr) {
    // Two petal skirts lie one over the other. The back one is 20 longer and has six petals
    // against five in front, so its darker tips show between the front ones.
    const Color mint = rgb(0x9EE6C8), teal = rgb(0x62CDB0);
    garment(cr, 0.2, [&](cairo_t* c) {
        Skirt back{kWaistY + 2, kWaistHalf + 4, 560, 92, 0.45, 8, Hem::Petal, 6, 26};
        shape(c, skirtPath(back), cloth(teal));
        Skirt front{kWaistY + 2, kWaistHalf + 4, 540, 84, 0.4, 8, Hem::Petal, 5, 28};
        shape(c, skirtPath(front), cloth(mint), [&](cairo_t* k, const Box& bx) {
            scatter(bx, 22, [&](double x, double y, int n) {
                twinkle(k, x, y, n % 3 ? 2.6 : 4, rgb(0xFFFFFF, 0.9));
            });
        });
        // Leaf veins on the petals.
        for (int i = 0; i < 5; ++i) {
            double x0 = kAxisX - front.hemHalf + 2 * front.hemHalf * (i + 0.5) / 5;
            fold(c, kAxisX + (x0 - kAxisX) * 0.35, kWaistY + 30, x0, skirtHemY(front, x0) + 26, 0,
                 1.6, 0.25);
        }
        Bodice b;
        b.neck = Neck::Halter, b.shoulders = false, b.topY = kChestY - 14, b.hemY = kWaistY + 6;
        shape(c, bodicePath(b), cloth(mint));
        flower(c, kAxisX, kShoulderY - 6, 7, rgb(0xFFB0D8), kLemon, 5, 0.3, 1.2);
        // Vine belt.
        line(
            c,
            [&](cairo_t* k) {
                // The vine crosses the waist in eight equal steps, going 2.5 down on odd steps and
                // 2.5 up on even ones. It is painted over the bodice hem, and its two flowers are
                // placed on top of it afterwards.
                double w = torsoHalf(kWaistY + 4) + 3;
                cairo_move_to(k, kAxisX - w, kWaistY + 4);
                for (int i = 1; i <= 8; ++i)
                    cairo_line_to(k, kAxisX - w + 2 * w * i / 8,
                                  kWaistY + 4 + ((i % 2) ? 2.5 : -2.5));
            },
            rgb(0x3FA36E), 2.4);
        for (int i : {-1, 1}) flower(c, kAxisX + i * 16, kWaistY + 4, 4.5, kWhite, kLemon, 5, 0, 1);
    });
}

// 5: purple starry gown.
inline void dress5(cairo_t* cr) {
    // A floor-length skirt with a night-sky fade; the bodice, the thin gold sash and the star are
    // laid over its waist in that order.
    const Color purple = rgb(0x8E62D6), night = rgb(0x4A3A9C);
    garment(cr, 0.2, [&](cairo_t* c) {
        Skirt s{kWaistY + 2, kWaistHalf + 4, 742, 112, 0.25, 12, Hem::Wave, 6, 7};
        shape(c, skirtPath(s), cloth(purple), [&](cairo_t* k, const Box& bx) {
            cairo_pattern_t* g = cairo_pattern_create_linear(0, bx.y0, 0, bx.y1);
            // The first stop is the cloth colour with no opacity, so the fade starts invisibly at
            // the waist and deepens to 85% night blue at the hem. The stars are scattered after
            // this paint; before it, they would be tinted by the fade.
            cairo_pattern_add_color_stop_rgba(g, 0, purple.r, purple.g, purple.b, 0);
            cairo_pattern_add_color_stop_rgba(g, 1, night.r, night.g, night.b, 0.85);
            cairo_set_source(k, g);
            cairo_paint(k);
            cairo_pattern_destroy(g);
            scatter(bx, 30, [&](double x, double y, int n) {
                // Every index divisible by 3 gives a solid gold star and the others a small
                // twinkle.
                if (n % 3 == 0) {
                    shape(k, [=](cairo_t* q) { softStarPath(q, x, y, 5.5, 0.5); },
                          {kGold, 0.9, 0.3});
                } else {
                    twinkle(k, x, y, 3, rgb(0xFFF6C0, 0.9));
                }
            });
        });
        skirtFolds(c, s, 6, 0.2);
        Bodice b;
        b.neck = Neck::VNeck, b.depth = 34, b.hemY = kWaistY + 6;
        shape(c, bodicePath(b), cloth(purple), [&](cairo_t* k, const Box& bx) {
            scatter(bx, 20,
                    [&](double x, double y, int) { twinkle(k, x, y, 2.2, rgb(0xFFF6C0, 0.8)); });
        });
        sash(c, kWaistY + 4, 7, kGold);
        shape(c, [&](cairo_t* k) { softStarPath(k, kAxisX, kWaistY + 4, 9, 0.5); },
              {kLemon, 1.3, 0.5});
    });
}

// 6: red party dress with a big bow.
inline void dress6(cairo_t* cr) {
    // The white petticoat ends 14 lower than the red skirt and 2 wider, so its scallops show as a
    // border.
    const Color red = rgb(0xF0506A);
    garment(cr, 0.6, [&](cairo_t* c) {
        Skirt pet{kWaistY + 2, kWaistHalf + 4, 548, 100, 0.85, 8, Hem::Scallop, 12, 6};
        shape(c, skirtPath(pet), cloth(kWhite, 0.5));
        Skirt s{kWaistY + 2, kWaistHalf + 4, 534, 98, 0.85, 8, Hem::Plain, 6, 0};
        shape(c, skirtPath(s), cloth(red));
        skirtFolds(c, s, 8, 0.22);
        for (int i = 0; i < 2; ++i) {
            // Each stripe asks a copy of the skirt with a shorter hem for its curve, which keeps
            // it parallel to the real hem. The hem of 534 gives stripes at 524 and 517. They stop
            // at 97% of the half-width, just inside the sides.
            Skirt st = s;
            st.hemY -= 10 + i * 7;
            line(
                c,
                [&](cairo_t* k) {
                    for (int j = 0; j <= 20; ++j) {
                        // The first point starts the line and the other twenty continue it; this
                        // picks between the two cairo functions, which take the same arguments.
                        double x = kAxisX - st.hemHalf * 0.97 + 2 * st.hemHalf * 0.97 * j / 20;
                        (j == 0 ? cairo_move_to : cairo_line_to)(k, x, skirtHemY(st, x));
                    }
                },
                rgb(0xFFFFFF, 0.8), 1.6);
        }
        // The puffs are painted before the bodice, so its edge lies over them at the shoulder. The
        // large bow comes last and covers the waist join.
        for (int sd : {-1, 1}) shape(c, puffPath(sd, 0.75), cloth(red));
        Bodice b;
        b.neck = Neck::Square, b.depth = 22, b.hemY = kWaistY + 6;
        shape(c, bodicePath(b), cloth(red));
        line(c, necklineCurve(b), kWhite, 2.4);
        bow(c, kAxisX, kWaistY + 4, 22, kWhite, 1.6, true);
    });
}

// 7: strawberry print dress.
inline void dress7(cairo_t* cr) {
    // The print belongs to each piece of cloth, while the cuffs, collar and sash are separate
    // pieces laid on top.
    const Color cream = rgb(0xFFF4EC), red = rgb(0xF2465A);
    garment(cr, 0.55, [&](cairo_t* c) {
        Skirt s{kWaistY + 2, kWaistHalf + 4, 596, 88, 0.45, 10, Hem::Plain, 6, 0};
        shape(c, skirtPath(s), cloth(cream), [&](cairo_t* k, const Box& bx) {
            scatter(
                bx, 30, [&](double x, double y, int) { strawberry(k, x, y, 6); }, 0.2);
            // Gingham band at the hem.
            cairo_save(k);
            // plaid is given the whole skirt box, so this clip limits it to a band that starts 8
            // above the hem. The band is painted after the berries and covers those that fall
            // inside it. The restore ends the clip; without it, anything drawn later in this
            // callback would be cut to the band too.
            cairo_rectangle(k, bx.x0, s.hemY - 8, bx.w(), 40);
            cairo_clip(k);
            plaid(k, bx, 8, red, red.withAlpha(0.4));
            cairo_restore(k);
        });
        skirtFolds(c, s, 6);
        for (int sd : {-1, 1}) shape(c, sleevePath(sd, 0.5, 3, 2), cloth(cream));
        Bodice b;
        b.neck = Neck::Crew, b.depth = 10, b.hemY = kWaistY + 6;
        shape(c, bodicePath(b), cloth(cream), [&](cairo_t* k, const Box& bx) {
            scatter(
                bx, 28, [&](double x, double y, int) { strawberry(k, x, y + 6, 5); }, 0.2);
        });
        for (int sd : {-1, 1}) cuff(c, sd, 0.5, red, 4.5, 3);
        // Peter Pan collar.
        for (int sd : {-1, 1})
            shape(
                c,
                [=](cairo_t* k) {
                    // One half of the collar, mirrored by sd: it starts at the centre front,
                    // swings out to 30 and returns to the side of the neck at 15. Both halves meet
                    // at the axis, so the starting point must stay there.
                    cairo_new_sub_path(k);
                    cairo_move_to(k, kAxisX, kShoulderY + 10);
                    cairo_curve_to(k, kAxisX + sd * 8, kShoulderY + 24, kAxisX + sd * 30,
                                   kShoulderY + 20, kAxisX + sd * 30, kShoulderY + 6);
                    cairo_curve_to(k, kAxisX + sd * 28, kShoulderY - 2, kAxisX + sd * 18,
                                   kShoulderY - 4, kAxisX + sd * 15, kShoulderY - 3);
                    cairo_close_path(k);
                },
                cloth(kWhite, 0.4));
        sash(c, kWaistY + 3, 8, red);
    });
}

// 8: sailor dress.
inline void dress8(cairo_t* cr) {
    // The skirt is painted first, then sleeves, bodice, cuffs, collar and neckerchief; each covers
    // the edges of the one before.
    const Color navy = rgb(0x34508C), red = rgb(0xE8404E);
    garment(cr, 0.5, [&](cairo_t* c) {
        Skirt s{kWaistY + 2, kWaistHalf + 4, 580, 84, 0.3, 6, Hem::Plain, 6, 0};
        shape(c, skirtPath(s), cloth(navy), [&](cairo_t* k, const Box& bx) {
            (void)bx;
            Skirt st = s;
            for (int i = 0; i < 2; ++i) {
                // Two white stripes follow the hem at 14 and 20 above it, 566 and 560 for a hem of
                // 580.
                st.hemY = s.hemY - 14 - i * 6;
                cairo_save(k);
                for (int j = 0; j <= 24; ++j) {
                    // Runs from -1.1 to 1.1 times the half-width, 10% past the hem on each side,
                    // so that the stripes reach the edges of the skirt instead of ending short of
                    // them.
                    double x = kAxisX - st.hemHalf * 1.1 + 2.2 * st.hemHalf * j / 24;
                    (j == 0 ? cairo_move_to : cairo_line_to)(k, x, skirtHemY(st, x));
                }
                cairo_set_source_rgba(k, 1, 1, 1, 0.95);
                cairo_set_line_width(k, 2.4);
                cairo_stroke(k);
                cairo_restore(k);
            }
        });
        // Pleats.
        for (int i = 1; i < 8; ++i) {
            // Seven pleats at -0.75 to 0.75 of the half-width in steps of 0.25; the ends at -1 and
            // 1 are left out because they are the skirt's own sides. The same fraction is applied
            // to the top and the hem, so the pleats spread as the skirt widens. The outermost end
            // 63 from the axis.
            double t = -1 + 2.0 * i / 8;
            double x1 = kAxisX + t * s.hemHalf;
            line(
                c,
                [=](cairo_t* k) {
                    cairo_move_to(k, kAxisX + t * s.topHalf, s.topY + 4);
                    cairo_line_to(k, x1, skirtHemY(s, x1) - 1);
                },
                ink(navy).withAlpha(0.6), 1.3);
        }
        for (int sd : {-1, 1}) shape(c, sleevePath(sd, 0.45, 3, 2), cloth(kWhite, 0.6));
        Bodice b;
        b.neck = Neck::VNeck, b.depth = 40, b.hemY = kWaistY + 6;
        shape(c, bodicePath(b), cloth(kWhite, 0.6));
        for (int sd : {-1, 1}) cuff(c, sd, 0.45, navy, 5, 3);
        // Sailor collar: a V down the front, square flaps over the shoulders.
        for (int sd : {-1, 1})
            shape(
                c,
                [=](cairo_t* k) {
                    cairo_new_sub_path(k);
                    // The collar point lies 40 below the shoulder line, the same number as the
                    // neckline depth set above. Change them together so that the collar keeps
                    // following the V.
                    cairo_move_to(k, kAxisX, kShoulderY + 40);
                    cairo_line_to(k, kAxisX + sd * (kNeckHalf + 4), kShoulderY - 4);
                    cairo_line_to(k, kAxisX + sd * (kShoulderX - 6), kShoulderY + 4);
                    cairo_line_to(k, kAxisX + sd * (kShoulderX - 10), kShoulderY + 26);
                    cairo_line_to(k, kAxisX + sd * 14, kShoulderY + 50);
                    cairo_close_path(k);
                },
                cloth(navy, 0.5));
        for (int sd : {-1, 1})
            line(
                c,
                [=](cairo_t* k) {
                    // A white stripe a few pixels inside the collar's lower edge. Its ends are
                    // fixed offsets, so it must be moved by hand when the flap changes shape.
                    cairo_move_to(k, kAxisX + sd * 4, kShoulderY + 44);
                    cairo_line_to(k, kAxisX + sd * (kShoulderX - 14), kShoulderY + 23);
                },
                kWhite, 1.6);
        // Neckerchief knot and tails.
        shape(
            c,
            [&](cairo_t* k) {
                cairo_new_sub_path(k);
                // The tails are one shape with a notch between them. The knot after it is centred
                // on their top edge and hides it.
                cairo_move_to(k, kAxisX - 8, kShoulderY + 44);
                cairo_line_to(k, kAxisX + 8, kShoulderY + 44);
                cairo_line_to(k, kAxisX + 12, kShoulderY + 68);
                cairo_line_to(k, kAxisX + 3, kShoulderY + 62);
                cairo_line_to(k, kAxisX - 3, kShoulderY + 62);
                cairo_line_to(k, kAxisX - 12, kShoulderY + 68);
                cairo_close_path(k);
            },
            cloth(red, 0.5));
        shape(
            c, [&](cairo_t* k) { ellipsePath(k, kAxisX, kShoulderY + 44, 6, 4.5); },
            cloth(red, 0.5));
        sash(c, kWaistY + 3, 6, navy);
    });
}

// 9: rainbow tutu dress.
inline void dress9(cairo_t* cr) {
    // Colours from the longest, lowest layer to the shortest, uppermost one. The last matches the
    // bodice, so the dress runs on without a break in colour.
    const Color layers[] = {rgb(0xC9A7F2), rgb(0x9FD8FF), rgb(0x9EE6C8),
                            rgb(0xFFE98A), rgb(0xFFC08A), rgb(0xFF9FC4)};
    garment(cr, 0.2, [&](cairo_t* c) {
        // Each layer is 12 shorter and 7 narrower than the one before, going from 552 by 112 to
        // 492 by 77. Painting the longest first leaves a strip of every colour visible. The wave
        // count drops from 12 to 7 with the width, which keeps the zigzags at a similar size.
        for (int i = 0; i < 6; ++i) {
            Skirt s{kWaistY + 2,
                    kWaistHalf + 4,
                    552.0 - i * 12,
                    112.0 - i * 7,
                    0.9,
                    8,
                    Hem::Zigzag,
                    12 - i,
                    6};
            shape(c, skirtPath(s), {layers[i].withAlpha(1), kLine, 0.6},
                  [&](cairo_t* k, const Box& bx) {
                      // Only the top layer gets sparkles, as the layers below are mostly covered.
                      if (i == 5)
                          scatter(bx, 20, [&](double x, double y, int) {
                              twinkle(k, x, y, 2.4, rgb(0xFFFFFF, 0.9));
                          });
                  });
        }
        Bodice b;
        b.neck = Neck::Sweetheart, b.shoulders = false, b.topY = kChestY - 14, b.hemY = kWaistY + 6;
        // The straps start 4 below the bodice's top edge and are drawn before it, so their ends
        // disappear behind it.
        straps(c, b.topY + 4, 18, rgb(0xFF9FC4), 4);
        shape(c, bodicePath(b), cloth(rgb(0xFF9FC4)),
              [&](cairo_t* k, const Box& bx) { dots(k, bx, 7, 1.3, rgb(0xFFFFFF, 0.75)); });
        shape(c, [&](cairo_t* k) { heartPath(k, kAxisX, kChestY - 4, 6); }, {kLemon, 1.2, 0.4});
    });
}

// 10: ice princess gown.
inline void dress10(cairo_t* cr) {
    // A wide gown with a pale front panel and long, slightly see-through sleeves. Skirt and panel
    // come first, so that bodice and sash can cover their upper edges.
    const Color ice = rgb(0xA9DDF7), deep = rgb(0x6EB8EA), frost = rgb(0xE6F6FF);
    garment(cr, 1.55, [&](cairo_t* c) {
        Skirt s{kWaistY + 2, kWaistHalf + 4, 744, 134, 0.6, 14, Hem::Plain, 6, 0};
        shape(c, skirtPath(s), cloth(ice), [&](cairo_t* k, const Box& bx) {
            scatter(bx, 34, [&](double x, double y, int n) {
                // Flakes alternate between radius 7 and 5 by index.
                snowflake(k, x, y, n % 2 ? 5 : 7, rgb(0xFFFFFF, 0.85));
            });
        });
        skirtFolds(c, s, 8, 0.16);
        // Sheer front panel.
        shape(
            c,
            [&](cairo_t* k) {
                // The panel widens from 12 to 62 on each side of the axis. Its lower corners ask
                // the skirt for the hem height and so stay on it, but the heights 600, 700 and 760
                // are fixed and fit a hem of 744; a different length needs new values.
                cairo_new_sub_path(k);
                cairo_move_to(k, kAxisX - 12, kWaistY + 6);
                cairo_line_to(k, kAxisX + 12, kWaistY + 6);
                cairo_curve_to(k, kAxisX + 40, 600, kAxisX + 60, 700, kAxisX + 62,
                               skirtHemY(s, kAxisX + 62));
                cairo_curve_to(k, kAxisX + 30, 760, kAxisX - 30, 760, kAxisX - 62,
                               skirtHemY(s, kAxisX - 62));
                cairo_curve_to(k, kAxisX - 60, 700, kAxisX - 40, 600, kAxisX - 12, kWaistY + 6);
                cairo_close_path(k);
            },
            {frost.withAlpha(0.9), 1.5, 0.3},
            [&](cairo_t* k, const Box& bx) {
                scatter(bx, 16, [&](double x, double y, int) {
                    twinkle(k, x, y, 2.4, deep.withAlpha(0.7));
                });
            });
        for (int sd : {-1, 1})
            shape(c, sleevePath(sd, 1.6, 2.4, 3), {frost.withAlpha(0.92), kLine, 0.5});
        Bodice b;
        b.neck = Neck::Crew, b.depth = 14, b.hemY = kWaistY + 6;
        shape(c, bodicePath(b), cloth(ice), [&](cairo_t* k, const Box& bx) {
            scatter(bx, 14,
                    [&](double x, double y, int) { twinkle(k, x, y, 2, rgb(0xFFFFFF, 0.9)); });
        });
        for (int sd : {-1, 1}) cuff(c, sd, 1.6, deep, 4, 5.4);
        // The sash covers 1 to 7 below the waist, and so the height where the bodice hem and the
        // top of the panel meet. The gem and the snowflake go on last.
        sash(c, kWaistY + 4, 6, rgb(0xD8E4F0));
        shape(c, [&](cairo_t* k) { gemPath(k, kAxisX, kWaistY + 4, 7, 7); }, {deep, 1.2, 0.4});
        snowflake(c, kAxisX, kShoulderY + 24, 7, kWhite);
    });
}

// ---- tops -------------------------------------------------------------------

inline void top1(cairo_t* cr) {  // pink tee with a heart
    // The bodice is painted after the sleeves so that it covers their upper ends. Collar and cuff
    // colours are derived from pink, so changing that one colour recolours the whole tee except
    // the heart.
    const Color pink = rgb(0xFF9EC4);
    garment(cr, 0.6, [&](cairo_t* c) {
        for (int s : {-1, 1}) shape(c, sleevePath(s, 0.58, 3.5, 2), cloth(pink));
        Bodice b;
        b.depth = 10, b.hemY = kHipY + 2, b.ease = 3.5, b.flare = 3;
        shape(c, bodicePath(b), cloth(pink));
        line(c, necklineCurve(b), pink.darker(0.85), 3);
        for (int s : {-1, 1}) cuff(c, s, 0.58, pink.darker(0.9), 4, 4);
        shape(c, [&](cairo_t* k) { heartPath(k, kAxisX, kChestY + 10, 15); }, {kRose, 1.6, 0.6});
        shine(c, kAxisX - 6, kChestY + 2, 4, 2.5, 0.7);
    });
}

// Sleeves and bodice are striped separately, each within its own box, and the bodice lies over the
// sleeve tops. The cuffs use the same 1.5 as the sleeves and cover their ends.
inline void top2(cairo_t* cr) {  // blue-white striped 3/4 sleeves
    const Color blue = rgb(0x5E9CF0);
    garment(cr, 1.5, [&](cairo_t* c) {
        for (int s : {-1, 1})
            shape(c, sleevePath(s, 1.5, 3, 1), cloth(kWhite, 0.6),
                  [&](cairo_t* k, const Box& b) { stripes(k, b, 8, 4, blue, false); });
        Bodice b;
        b.neck = Neck::Boat, b.depth = 8, b.hemY = kHipY, b.ease = 3.2, b.flare = 3;
        shape(c, bodicePath(b), cloth(kWhite, 0.6),
              [&](cairo_t* k, const Box& bx) { stripes(k, bx, 9, 4.5, blue, false, 4); });
        for (int s : {-1, 1}) cuff(c, s, 1.5, blue, 4, 3);
        // Anchor badge.
        line(
            c,
            [&](cairo_t* k) {
                // Badge position, to the right of the centre. The shank, crossbar and hook start
                // with their own moves, so they form one path with no lines joining them and are
                // stroked once.
                double x = kAxisX + 16, y = kChestY + 4;
                cairo_move_to(k, x, y - 7);
                cairo_line_to(k, x, y + 7);
                cairo_move_to(k, x - 5, y - 3);
                cairo_line_to(k, x + 5, y - 3);
                cairo_move_to(k, x - 6, y + 3);
                cairo_curve_to(k, x - 5, y + 8, x + 5, y + 8, x + 6, y + 3);
            },
            rgb(0xE8404E), 2.2);
    });
}

// Unlike the tees, this blouse paints the puffs after the bodice, so they sit on top of its
// shoulders. The white bands then cover the lower edges of the puffs, followed by collar, buttons
// and waist crease.
inline void top3(cairo_t* cr) {  // yellow puff-sleeve blouse
    const Color yel = rgb(0xFFE07A);
    garment(cr, 0.6, [&](cairo_t* c) {
        Bodice b;
        b.depth = 10, b.hemY = kWaistY + 30, b.ease = 3, b.flare = 10, b.hemSag = 6;
        shape(c, bodicePath(b), cloth(yel));
        for (int s : {-1, 1}) shape(c, puffPath(s, 0.85), cloth(yel));
        for (int s : {-1, 1}) {
            // The band is placed and sized from the sleeve end, 3 wider than the arm on each side,
            // and tilted in opposite directions on the two arms.
            ArmJoint e = sleeveEnd(s, 0.55, 0);
            shape(
                c, [=](cairo_t* k) { ellipsePath(k, e.x, e.y - 2, e.r + 3, 3.5, s * -0.35); },
                cloth(kWhite, 0.3));
        }
        // Peter Pan collar.
        for (int sd : {-1, 1})
            shape(
                c,
                [=](cairo_t* k) {
                    cairo_new_sub_path(k);
                    cairo_move_to(k, kAxisX, kShoulderY + 10);
                    cairo_curve_to(k, kAxisX + sd * 8, kShoulderY + 26, kAxisX + sd * 32,
                                   kShoulderY + 22, kAxisX + sd * 31, kShoulderY + 6);
                    cairo_curve_to(k, kAxisX + sd * 29, kShoulderY - 2, kAxisX + sd * 18,
                                   kShoulderY - 4, kAxisX + sd * 15, kShoulderY - 3);
                    cairo_close_path(k);
                },
                cloth(kWhite, 0.4));
        // The first button is set 32 below the shoulder line, which clears the collar; the last is
        // 14 below the waist, still above the hem at 30.
        buttonRow(c, kAxisX, kShoulderY + 32, kWaistY + 14, 4, kWhite);
        line(
            c,
            [&](cairo_t* k) {
                // The crease marks the waist, below which the blouse flares out for another 30.
                // Its width comes from the torso plus the bodice's own ease of 3, so it ends at
                // the cloth edge.
                double w = torsoHalf(kWaistY) + 3;
                cairo_move_to(k, kAxisX - w, kWaistY + 2);
                cairo_curve_to(k, kAxisX - w / 2, kWaistY + 5, kAxisX + w / 2, kWaistY + 5,
                               kAxisX + w, kWaistY + 2);
            },
            ink(yel).withAlpha(0.5), 1.4);
    });
}

// The straps start 2 below the top of the bodice and are painted first, which tucks their ends
// behind it. The two flowers are spaced so that they do not touch: their centres are about 28
// apart and their sizes add up to 24.
inline void top4(cairo_t* cr) {  // mint tank top with a flower
    const Color mint = rgb(0x8EE0C0);
    garment(cr, 0.15, [&](cairo_t* c) {
        Bodice b;
        b.neck = Neck::Straight, b.shoulders = false, b.topY = kChestY - 16, b.hemY = kHipY - 4,
        b.ease = 3, b.flare = 3;
        straps(c, b.topY + 2, 24, mint, 8);
        shape(c, bodicePath(b), cloth(mint), [&](cairo_t* k, const Box& bx) {
            stripes(k, bx, 5, 1.2, rgb(0xFFFFFF, 0.25), true);
        });
        flower(c, kAxisX - 6, kChestY + 14, 16, rgb(0xFFB0D8), kLemon, 5, 0.2, 1.6);
        flower(c, kAxisX + 16, kChestY + 32, 8, kWhite, kLemon, 5, 0.5, 1.2);
    });
}

// The hood is drawn before everything else so that only the part behind the neck and shoulders
// remains visible. Sleeves, body, ribbing and pocket follow, with strings and star on top.
inline void top5(cairo_t* cr) {  // purple hoodie
    const Color pur = rgb(0xB28AEA);
    garment(cr, 1.55, [&](cairo_t* c) {
        // Hood bunched behind the neck.
        shape(
            c, [&](cairo_t* k) { ellipsePath(k, kAxisX, kShoulderY + 2, kNeckHalf + 22, 12); },
            cloth(pur.darker(0.9)));
        for (int s : {-1, 1}) shape(c, sleevePath(s, 1.55, 4, 1), cloth(pur));
        Bodice b;
        b.depth = 10, b.hemY = kHipY + 8, b.ease = 4.5, b.flare = 1;
        shape(c, bodicePath(b), cloth(pur));
        line(c, necklineCurve(b), ink(pur).withAlpha(0.5), 1.5);
        for (int s : {-1, 1}) cuff(c, s, 1.55, pur.darker(0.88), 6, 4);
        // Ribbed hem band.
        shape(
            c,
            [&](cairo_t* k) {
                // The band spans 11 from the hip line and so covers the sweater's hem, 8 below
                // that line. Its margin of 4.5 repeats the bodice ease; keep them equal, or the
                // band stands out from or sinks into the body.
                double w = torsoHalf(kHipY + 2) + 4.5, y = kHipY;
                style::roundedRect(k, kAxisX - w - 0.5, y, 2 * w + 1, 11, 4);
            },
            cloth(pur.darker(0.88), 0.4));
        // Kangaroo pocket.
        shape(
            c,
            [&](cairo_t* k) {
                cairo_new_sub_path(k);
                // The pocket widens from 44 to 60 and ends 2 above the ribbed band, so the two
                // outlines stay apart.
                cairo_move_to(k, kAxisX - 22, kWaistY + 10);
                cairo_line_to(k, kAxisX + 22, kWaistY + 10);
                cairo_line_to(k, kAxisX + 30, kHipY - 2);
                cairo_line_to(k, kAxisX - 30, kHipY - 2);
                cairo_close_path(k);
            },
            cloth(pur, 0.3));
        for (int s : {-1, 1}) {
            // Each string ends 38 below the shoulder line, just inside the bead centred at 40 that
            // is painted over its end.
            line(
                c,
                [=](cairo_t* k) {
                    cairo_move_to(k, kAxisX + s * 6, kShoulderY + 10);
                    cairo_line_to(k, kAxisX + s * 8, kShoulderY + 38);
                },
                kWhite, 1.8);
            shape(c, [=](cairo_t* k) { circlePath(k, kAxisX + s * 8, kShoulderY + 40, 2.2); },
                  {kWhite, 1, 0});
        }
        shape(c, [&](cairo_t* k) { softStarPath(k, kAxisX, kChestY + 8, 10, 0.5); },
              {kLemon, 1.4, 0.5});
    });
}

// The shirt lies at the bottom, then the sleeves, then the two cardigan fronts, which cover the
// sleeve tops. The collar points come after the fronts so that the shirt collar folds out over the
// cardigan.
inline void top6(cairo_t* cr) {  // red cardigan over a white shirt
    const Color red = rgb(0xE8506A);
    garment(cr, 1.6, [&](cairo_t* c) {
        Bodice shirt;
        shirt.depth = 8, shirt.hemY = kHipY - 4, shirt.ease = 3;
        shape(c, bodicePath(shirt), cloth(kWhite, 0.5));
        for (int s : {-1, 1}) shape(c, sleevePath(s, 1.6, 4, 1), cloth(red));
        // Cardigan fronts, open in a V.
        for (int s : {-1, 1}) {
            shape(
                c,
                [=](cairo_t* k) {
                    Bodice b;
                    b.depth = 10, b.hemY = kHipY + 6, b.ease = 4.2, b.flare = 2;
                    // Each front reuses the half outline of a bodice that is looser than the shirt
                    // (ease 4.2 against 3), so the cardigan always shows outside it.
                    Half h = bodiceHalf(b);
                    cairo_new_sub_path(k);
                    const auto& p = h.pts();
                    bool first = true;
                    for (const auto& q : p) {
                        // Skips the points of the neckline, which are both close to the neck and
                        // near shoulder height. The first point kept starts the path at the side
                        // of the neck instead, so the front does not fill the neck opening. The
                        // outline is for the right side, and mirrorX turns it into the left.
                        if (q.x < kAxisX + kNeckHalf + 2 && q.y < kShoulderY + 4) continue;
                        double x = s > 0 ? q.x : mirrorX(q.x);
                        if (first) {
                            cairo_move_to(k, kAxisX + s * (kNeckHalf + 3), kShoulderY - 6);
                            first = false;
                        }
                        cairo_line_to(k, x, q.y);
                    }
                    // The front edge runs 3 from the axis up to just below the chest, and closing
                    // the path slants from there to the neck. The two fronts thus leave a gap of 6
                    // that opens into a V.
                    cairo_line_to(k, kAxisX + s * 3, kHipY + 10);
                    cairo_line_to(k, kAxisX + s * 3, kChestY + 22);
                    cairo_close_path(k);
                },
                cloth(red));
        }
        for (int s : {-1, 1}) cuff(c, s, 1.6, red.darker(0.85), 6, 4);
        // The buttons sit 7 left of the axis, on the left front, since the gap itself shows the
        // shirt.
        buttonRow(c, kAxisX - 7, kChestY + 26, kHipY - 2, 4, kCream);
        // Shirt collar points.
        for (int s : {-1, 1})
            shape(
                c,
                [=](cairo_t* k) {
                    cairo_new_sub_path(k);
                    cairo_move_to(k, kAxisX, kShoulderY + 8);
                    cairo_line_to(k, kAxisX + s * (kNeckHalf + 4), kShoulderY - 5);
                    cairo_line_to(k, kAxisX + s * (kNeckHalf + 8), kShoulderY + 12);
                    cairo_close_path(k);
                },
                cloth(kWhite, 0.3));
        // Pockets.
        for (int s : {-1, 1})
            line(
                c,
                [=](cairo_t* k) {
                    cairo_move_to(k, kAxisX + s * 12, kWaistY + 22);
                    cairo_line_to(k, kAxisX + s * 28, kWaistY + 22);
                },
                ink(red), 1.6);
    });
}

// The cropped hem ends 8 above the waist, leaving the midriff bare.
inline void top7(cairo_t* cr) {  // orange crop top with a star
    const Color org = rgb(0xFFAA66);
    garment(cr, 0.5, [&](cairo_t* c) {
        for (int s : {-1, 1}) shape(c, sleevePath(s, 0.45, 3.2, 3), cloth(org));
        Bodice b;
        b.depth = 14, b.hemY = kWaistY - 8, b.ease = 3.2, b.hemSag = 2;
        shape(c, bodicePath(b), cloth(org));
        line(c, necklineCurve(b), kWhite, 2.6);
        for (int s : {-1, 1}) cuff(c, s, 0.45, kWhite, 3.5, 5.5);
        shape(
            c,
            [&](cairo_t* k) {
                // The band covers 14 to 7 above the waist and so lies across the hem. Its margin
                // of 3.4 is a touch more than the bodice ease of 3.2, which keeps the edge of the
                // shirt hidden behind it.
                double w = torsoHalf(kWaistY - 10) + 3.4;
                style::roundedRect(k, kAxisX - w, kWaistY - 14, 2 * w, 7, 3);
            },
            cloth(kWhite, 0.3));
        // The star is painted after the band and trims, and the highlight goes on its upper left.
        shape(c, [&](cairo_t* k) { softStarPath(k, kAxisX, kChestY + 8, 17, 0.5); },
              {kLemon, 1.6, 0.6});
        shine(c, kAxisX - 5, kChestY + 2, 4, 2.4, 0.7);
    });
}

// The tee and its heart come first and stay visible between the open fronts. The cuffs are painted
// before the fronts here, which works because they lie further down the arms.
inline void top8(cairo_t* cr) {  // denim jacket over a white tee
    const Color denim = rgb(0x6A9AD8);
    garment(cr, 0.75, [&](cairo_t* c) {
        Bodice tee;
        tee.depth = 12, tee.hemY = kHipY - 4, tee.ease = 3;
        shape(c, bodicePath(tee), cloth(kWhite, 0.5));
        shape(c, [&](cairo_t* k) { heartPath(k, kAxisX, kChestY + 18, 7); }, {kRose, 1.2, 0.5});
        for (int s : {-1, 1}) shape(c, sleevePath(s, 0.72, 4, 2), cloth(denim));
        for (int s : {-1, 1}) cuff(c, s, 0.72, denim.lighter(0.25), 6, 6);
        for (int s : {-1, 1}) {
            shape(
                c,
                [=](cairo_t* k) {
                    Bodice b;
                    b.depth = 10, b.hemY = kWaistY + 26, b.ease = 4.4;
                    Half h = bodiceHalf(b);
                    cairo_new_sub_path(k);
                    bool first = true;
                    for (const auto& q : h.pts()) {
                        // As on the cardigan, the neckline points are dropped and the path starts
                        // at the side of the neck with the first point kept.
                        if (q.x < kAxisX + kNeckHalf + 2 && q.y < kShoulderY + 4) continue;
                        double x = s > 0 ? q.x : mirrorX(q.x);
                        if (first) {
                            cairo_move_to(k, kAxisX + s * (kNeckHalf + 3), kShoulderY - 6);
                            first = false;
                        }
                        cairo_line_to(k, x, q.y);
                    }
                    // The fronts stay 12 to 14 away from the axis, wide enough apart for the heart
                    // of size 7 on the tee.
                    cairo_line_to(k, kAxisX + s * 12, kWaistY + 30);
                    cairo_line_to(k, kAxisX + s * 14, kChestY + 10);
                    cairo_close_path(k);
                },
                cloth(denim),
                [=](cairo_t* k, const Box& bx) {
                    cairo_save(k);
                    cairo_set_source_rgba(k, 1, 0.9, 0.6, 0.85);
                    cairo_set_line_width(k, 1.0);
                    // Stitching: 3 drawn, 2 skipped. Both seams run across the full box of the
                    // front, and the restore at the end keeps the dashes from showing up in later
                    // strokes.
                    double dash[] = {3, 2};
                    cairo_set_dash(k, dash, 2, 0);
                    cairo_move_to(k, bx.x0, kChestY - 4);
                    cairo_line_to(k, bx.x1, kChestY - 4);
                    cairo_move_to(k, bx.x0, kWaistY + 20);
                    cairo_line_to(k, bx.x1, kWaistY + 20);
                    cairo_stroke(k);
                    cairo_restore(k);
                });
            // Chest pocket with flap.
            shape(
                c,
                [=](cairo_t* k) { style::roundedRect(k, kAxisX + s * 32 - 9, kChestY, 18, 8, 3); },
                cloth(denim.darker(0.92), 0.3));
            shape(c, [=](cairo_t* k) { circlePath(k, kAxisX + s * 32, kChestY + 6, 1.8); },
                  {kGold, 0.8, 0});
        }
        // Collar.
        for (int s : {-1, 1})
            shape(
                c,
                [=](cairo_t* k) {
                    cairo_new_sub_path(k);
                    // The lapel starts above the shoulder line and is painted after the fronts, so
                    // it hides the edge where they begin at the neck.
                    cairo_move_to(k, kAxisX + s * (kNeckHalf + 2), kShoulderY - 7);
                    cairo_line_to(k, kAxisX + s * (kNeckHalf + 14), kShoulderY - 2);
                    cairo_line_to(k, kAxisX + s * 18, kChestY + 8);
                    cairo_line_to(k, kAxisX + s * 12, kChestY - 2);
                    cairo_close_path(k);
                },
                cloth(denim.lighter(0.15), 0.3));
    });
}

// The sleeves come first, then the pink lace, then the white bodice, and the ruffles and bow go on
// last.
inline void top9(cairo_t* cr) {  // white lace blouse
    const Color white = rgb(0xFFFBF8);
    garment(cr, 1.2, [&](cairo_t* c) {
        for (int s : {-1, 1}) shape(c, sleevePath(s, 1.15, 3.5, 6), cloth(white, 0.6));
        Bodice b;
        b.depth = 10, b.hemY = kHipY - 6, b.ease = 3, b.flare = 3;
        // The lace is a copy of the bodice with a hem 6 lower and a little more flare. As it is
        // painted underneath, only that lower border shows. Copy it after all fields of b are set,
        // or it will not match.
        Bodice lace = b;
        lace.hemY += 6, lace.flare += 1;
        shape(c, bodicePath(lace), cloth(rgb(0xFFE3EE), 0.4));
        shape(c, bodicePath(b), cloth(white, 0.6), [&](cairo_t* k, const Box& bx) {
            scatter(
                bx, 14,
                [&](double x, double y, int) {
                    flowerPath(k, x, y, 4, 5, 0);
                    cairo_set_source_rgba(k, 1, 0.75, 0.85, 0.45);
                    cairo_fill(k);
                },
                0.1);
        });
        // Ruffled cuffs and jabot.
        for (int s : {-1, 1}) {
            // The ruffle is placed slightly higher up the arm than the sleeve's end (1.12 against
            // 1.15), so it overlaps the sleeve instead of hanging off it. Its width is taken from
            // the sleeve end returned here.
            ArmJoint e = sleeveEnd(s, 1.12, 9.5);
            auto pts = hemPoints(e.x - e.r, e.x + e.r, e.y - 4, 3, 5);
            shape(
                c, [=](cairo_t* k) { scallopPath(k, pts, 4); }, cloth(rgb(0xFFE3EE), 0.3));
        }
        // Four frills, 11 apart, each 2 narrower than the one above: 22, 20, 18 and 16 wide. The
        // bow afterwards covers the top of the first.
        for (int i = 0; i < 4; ++i) {
            double y = kShoulderY + 6 + i * 11;
            auto pts = hemPoints(kAxisX - 11 + i, kAxisX + 11 - i, y, 1, 4);
            shape(
                c, [=](cairo_t* k) { scallopPath(k, pts, 4.5); }, cloth(white, 0.4));
        }
        bow(c, kAxisX, kShoulderY + 2, 7, kRose, 1.2, false);
    });
}

// A loose sweater with a striped hem band; the bunny is built up on the chest after all the
// knitted parts.
inline void top10(cairo_t* cr) {  // lilac sweater with a bunny
    const Color lil = rgb(0xD4BDF5);
    garment(cr, 1.55, [&](cairo_t* c) {
        for (int s : {-1, 1})
            shape(c, sleevePath(s, 1.55, 4.2, 1), cloth(lil), [&](cairo_t* k, const Box& bx) {
                stripes(k, bx, 6, 1.2, rgb(0xFFFFFF, 0.2), true);
            });
        Bodice b;
        b.depth = 9, b.hemY = kHipY + 6, b.ease = 4.5, b.flare = 1;
        shape(c, bodicePath(b), cloth(lil));
        line(c, necklineCurve(b), lil.darker(0.85), 4);
        for (int s : {-1, 1}) cuff(c, s, 1.55, lil.darker(0.88), 7, 4.2);
        shape(
            c,
            [&](cairo_t* k) {
                // The band runs from 2 above the hip line to 9 below it and covers the sweater's
                // hem at 6. The 4.5 equals the bodice ease.
                double w = torsoHalf(kHipY) + 4.5, y = kHipY - 2;
                style::roundedRect(k, kAxisX - w - 0.5, y, 2 * w + 1, 11, 4);
            },
            cloth(lil.darker(0.88), 0.4),
            [&](cairo_t* k, const Box& bx) { stripes(k, bx, 4, 1.2, rgb(0xFFFFFF, 0.3), true); });
        // Bunny face.
        const double bx = kAxisX, by = kChestY + 20;
        for (int s : {-1, 1})
            shape(c, [=](cairo_t* k) { ellipsePath(k, bx + s * 7, by - 20, 4.5, 12, s * 0.15); },
                  {kWhite, 1.4, 0.3});
        // The pink inner ears share the centre and tilt of the white ones and must be drawn
        // between them and the head.
        for (int s : {-1, 1})
            shape(c, [=](cairo_t* k) { ellipsePath(k, bx + s * 7, by - 20, 2, 8, s * 0.15); },
                  {kPink, 0, 0, false});
        shape(c, [=](cairo_t* k) { ellipsePath(k, bx, by, 15, 12); }, {kWhite, 1.4, 0.3});
        for (int s : {-1, 1}) {
            circlePath(c, bx + s * 6, by - 2, 1.8);
            setc(c, kInk);
            cairo_fill(c);
            style::softDisc(c, bx + s * 9, by + 4, 4, kPink.withAlpha(0.7));
        }
        shape(c, [=](cairo_t* k) { ellipsePath(k, bx, by + 2.5, 2, 1.5); }, {kRose, 0, 0, false});
    });
}

// ---- bottoms ----------------------------------------------------------------

inline void waistband(cairo_t* cr, double y, double h, const Color& c, double ease = 3.5) {
    // Here y is the top edge and h the full height, unlike sash, which is centred on y. The width
    // is measured on the torso at both edges, and both edges sag by 1.5 in the middle. Garments
    // call it after the skirt or trousers, because it has to hide their upper edge.
    shape(
        cr,
        [=](cairo_t* k) {
            double w0 = torsoHalf(y) + ease, w1 = torsoHalf(y + h) + ease;
            cairo_new_sub_path(k);
            cairo_move_to(k, kAxisX - w0, y);
            cairo_curve_to(k, kAxisX - w0 / 2, y + 2, kAxisX + w0 / 2, y + 2, kAxisX + w0, y);
            cairo_line_to(k, kAxisX + w1, y + h);
            cairo_curve_to(k, kAxisX + w1 / 2, y + h + 2, kAxisX - w1 / 2, y + h + 2, kAxisX - w1,
                           y + h);
            cairo_close_path(k);
        },
        cloth(c, 0.5));
}

// Three net layers, painted from the longest to the shortest: 522, 512 and 502, with half-widths
// of 100, 92 and 84. Each leaves a strip of the one below in view, in alternating pinks, and only
// the uppermost gets sparkles. The numbers ending in .0 keep the values floating point, as braces
// do not accept a computed int for a double field.
inline void bottom1(cairo_t* cr) {  // pink tutu
    const Color p1 = rgb(0xFFC2DA), p2 = rgb(0xFF9EC4);
    garment(cr, 1.2, [&](cairo_t* c) {
        for (int i = 0; i < 3; ++i) {
            Skirt s{kWaistY + 2,   kWaistHalf + 4, 522.0 - i * 10,
                    100.0 - i * 8, 0.95,           6,
                    Hem::Zigzag,   13 - i,         7};
            shape(c, skirtPath(s), {i % 2 ? p2 : p1, kLine, 0.6}, [&](cairo_t* k, const Box& bx) {
                if (i == 2)
                    scatter(bx, 18, [&](double x, double y, int) {
                        twinkle(k, x, y, 2.4, rgb(0xFFFFFF, 0.9));
                    });
            });
        }
        waistband(c, kWaistY, 9, kRose);
        bow(c, kAxisX - 16, kWaistY + 4, 8, kRose, 1.3, true, -0.2);
    });
}

// The trousers carry their stitching in the callback; the cuffs, waistband, button and fly are
// then laid on top.
inline void bottom2(cairo_t* cr) {  // blue jeans
    const Color denim = rgb(0x5A8AD0);
    garment(cr, 1.2, [&](cairo_t* c) {
        Pants p;
        p.hemY = kAnkleY - 6, p.flare = 1.5;
        shape(c, pantsPath(p), cloth(denim), [&](cairo_t* k, const Box& bx) {
            (void)bx;
            cairo_save(k);
            cairo_set_source_rgba(k, 1, 0.85, 0.5, 0.9);
            cairo_set_line_width(k, 1.0);
            double dash[] = {3, 2};
            cairo_set_dash(k, dash, 2, 0);
            for (int s : {-1, 1}) {
                cairo_move_to(k, kAxisX + s * (legCentre(kCrotchY + 20) + 2), kCrotchY + 20);
                // The seam follows the leg in steps of 10, so it bends with the knee instead of
                // cutting straight down. It stops before reaching 10 above the hem, near the start
                // of the rolled cuff.
                for (double y = kCrotchY + 20; y < p.hemY - 10; y += 10)
                    cairo_line_to(k, kAxisX + s * (legCentre(y) + 2), y);
                // Front pockets.
                double w = torsoHalf(kWaistY + 4);
                cairo_move_to(k, kAxisX + s * (w - 16), kWaistY + 9);
                cairo_curve_to(k, kAxisX + s * (w - 12), kWaistY + 26, kAxisX + s * (w - 2),
                               kWaistY + 30, kAxisX + s * (w + 3), kWaistY + 32);
            }
            cairo_stroke(k);
            cairo_restore(k);
        });
        // Rolled cuffs.
        for (int s : {-1, 1}) {
            double half;
            // Returns the middle of the leg at this height and writes its half-width to half. That
            // variable has no value before the call, so the call must come before the shape that
            // copies it. The cuff goes from 8 above the hem to 2 below and hides the edge.
            Pt2 leg = pantsLeg(p, s, p.hemY - 8, &half);
            shape(
                c,
                [=](cairo_t* k) {
                    style::roundedRect(k, leg.x - half - 1.5, leg.y, 2 * half + 3, 10, 3);
                },
                cloth(denim.lighter(0.3), 0.4));
        }
        waistband(c, kWaistY + 2, 8, denim.darker(0.9), 3);
        shape(c, [&](cairo_t* k) { circlePath(k, kAxisX, kWaistY + 6, 2.6); }, {kGold, 1, 0.3});
        line(
            c,
            [&](cairo_t* k) {
                // The fly starts 11 below the waist, just under the band that ends at 10, and
                // curves back to the axis at the crotch.
                cairo_move_to(k, kAxisX + 2, kWaistY + 11);
                cairo_curve_to(k, kAxisX + 5, kWaistY + 30, kAxisX + 3, kWaistY + 50, kAxisX,
                               kCrotchY);
            },
            ink(denim).withAlpha(0.6), 1.2);
    });
}

// The plaid is painted with the skirt, the pleats over it, and the waistband covers their upper
// ends. The gold pin is the last piece.
inline void bottom3(cairo_t* cr) {  // red plaid pleated skirt
    const Color red = rgb(0xE8505E);
    garment(cr, 1.2, [&](cairo_t* c) {
        Skirt s{kWaistY + 2, kWaistHalf + 4, 548, 80, 0.3, 6, Hem::Plain, 6, 0};
        shape(c, skirtPath(s), cloth(red), [&](cairo_t* k, const Box& bx) {
            plaid(k, bx, 14, rgb(0x8C1E3C), rgb(0xFFE98A, 0.8));
        });
        for (int i = 1; i < 9; ++i) {
            // Eight pleats at odd ninths of the half-width, from -7/9 to 7/9, so none falls on the
            // centre line. Top and hem use the same fraction, which makes the lines fan out from
            // the waist.
            double t = -1 + 2.0 * i / 9;
            double x1 = kAxisX + t * s.hemHalf;
            line(
                c,
                [=](cairo_t* k) {
                    cairo_move_to(k, kAxisX + t * s.topHalf, s.topY + 8);
                    cairo_line_to(k, x1, skirtHemY(s, x1) - 1);
                },
                ink(red).withAlpha(0.55), 1.3);
        }
        waistband(c, kWaistY, 9, rgb(0x8C1E3C));
        shape(c, [&](cairo_t* k) { style::roundedRect(k, kAxisX + 18, kWaistY + 14, 6, 22, 3); },
              {kGold, 1.2, 0.4});
    });
}

// Short trousers with turned-up hems, a belt and a buckle. The hem is set 44 below the crotch, and
// the turn-ups are measured from it, so the length can be changed in one place.
inline void bottom4(cairo_t* cr) {  // yellow shorts with a belt
    const Color yel = rgb(0xFFD65C);
    garment(cr, 1.2, [&](cairo_t* c) {
        Pants p;
        p.hemY = kCrotchY + 44, p.ease = 4, p.flare = 0;
        shape(c, pantsPath(p), cloth(yel));
        for (int s : {-1, 1}) {
            double half;
            Pt2 leg = pantsLeg(p, s, p.hemY - 8, &half);
            shape(
                c,
                [=](cairo_t* k) {
                    style::roundedRect(k, leg.x - half - 1.5, leg.y, 2 * half + 3, 10, 3);
                },
                cloth(yel.darker(0.9), 0.4));
        }
        waistband(c, kWaistY + 2, 9, rgb(0x8A5A44), 3.5);
        // The buckle starts at the same height as the belt and is 1 taller, so it stands out
        // slightly below it.
        shape(c, [&](cairo_t* k) { style::roundedRect(k, kAxisX - 7, kWaistY + 2, 14, 10, 2); },
              {kGold, 1.3, 0.3});
        for (int s : {-1, 1})
            line(
                c,
                [=](cairo_t* k) {
                    double w = torsoHalf(kWaistY + 10);
                    cairo_move_to(k, kAxisX + s * (w - 14), kWaistY + 13);
                    cairo_curve_to(k, kAxisX + s * (w - 10), kWaistY + 28, kAxisX + s * (w - 2),
                                   kWaistY + 30, kAxisX + s * (w + 3), kWaistY + 31);
                },
                ink(yel).withAlpha(0.6), 1.3);
        flower(c, kAxisX - 26, kCrotchY + 18, 6, kWhite, rgb(0xFF9A3C), 5, 0, 1.1);
    });
}

// A close fit: the ease of 1.6 is less than half that of the shorts. The bands at the ankles add
// only 0.5 on each side for the same reason, and run from 6 above the hem to 1 below it.
inline void bottom5(cairo_t* cr) {  // mint leggings with hearts
    const Color mint = rgb(0x7FD9B8);
    garment(cr, 1.2, [&](cairo_t* c) {
        Pants p;
        p.hemY = kAnkleY - 10, p.ease = 1.6;
        shape(c, pantsPath(p), cloth(mint), [&](cairo_t* k, const Box& bx) {
            scatter(
                bx, 20,
                [&](double x, double y, int) {
                    heartPath(k, x, y, 3.5);
                    setc(k, rgb(0xFFFFFF, 0.85));
                    cairo_fill(k);
                },
                0.15);
        });
        waistband(c, kWaistY + 2, 8, mint.darker(0.88), 2);
        for (int s : {-1, 1}) {
            double half;
            Pt2 leg = pantsLeg(p, s, p.hemY - 6, &half);
            shape(
                c,
                [=](cairo_t* k) {
                    style::roundedRect(k, leg.x - half - 0.5, leg.y, 2 * half + 1, 7, 3);
                },
                cloth(mint.darker(0.88), 0.4));
        }
    });
}

// Two tiers: the lower starts at 560 and the upper ends at 575, an overlap of 15. The lower is
// painted first, so the upper hangs over its top edge. The upper hem is also 4 wider on each side
// than the start of the lower tier, which keeps that edge covered at the sides.
inline void bottom6(cairo_t* cr) {  // purple maxi skirt
    const Color a = rgb(0xB08AE8), b = rgb(0x9A6BD6);
    garment(cr, 1.2, [&](cairo_t* c) {
        Skirt low{560, 80, 738, 106, 0.25, 10, Hem::Wave, 7, 6};
        Skirt high{kWaistY + 2, kWaistHalf + 4, 575, 84, 0.25, 10, Hem::Wave, 6, 6};
        shape(c, skirtPath(low), cloth(b), [&](cairo_t* k, const Box& bx) {
            scatter(bx, 26, [&](double x, double y, int) {
                flowerPath(k, x, y, 6, 5, 0);
                cairo_set_source_rgba(k, 1, 1, 1, 0.55);
                cairo_fill(k);
            });
        });
        skirtFolds(c, low, 7);
        shape(c, skirtPath(high), cloth(a));
        skirtFolds(c, high, 6);
        waistband(c, kWaistY, 9, b.darker(0.9));
        flower(c, kAxisX + 20, kWaistY + 5, 8, kWhite, kLemon, 5, 0.3, 1.2);
    });
}

// Hem stitching, placket line and buttons are all fitted to a hem at 538. The stitching follows
// the skirt value, but the last button has the fixed height 520 and must be moved if the skirt
// gets shorter.
inline void bottom7(cairo_t* cr) {  // denim skirt with buttons
    const Color denim = rgb(0x6A9AD8);
    garment(cr, 1.2, [&](cairo_t* c) {
        Skirt s{kWaistY + 2, kWaistHalf + 4, 538, 70, 0.15, 6, Hem::Plain, 6, 0};
        shape(c, skirtPath(s), cloth(denim), [&](cairo_t* k, const Box& bx) {
            (void)bx;
            cairo_save(k);
            cairo_set_source_rgba(k, 1, 0.85, 0.5, 0.9);
            cairo_set_line_width(k, 1.0);
            double dash[] = {3, 2};
            cairo_set_dash(k, dash, 2, 0);
            // A copy with its hem 5 higher gives the stitching the same curve as the real hem, at
            // 533.
            Skirt st = s;
            st.hemY -= 5;
            for (int j = 0; j <= 20; ++j) {
                double x = kAxisX - st.hemHalf + 2 * st.hemHalf * j / 20;
                (j == 0 ? cairo_move_to : cairo_line_to)(k, x, skirtHemY(st, x));
            }
            cairo_move_to(k, kAxisX + 6, kWaistY + 12);
            cairo_line_to(k, kAxisX + 7, skirtHemY(s, kAxisX) - 6);
            cairo_stroke(k);
            cairo_restore(k);
        });
        waistband(c, kWaistY, 9, denim.darker(0.9));
        buttonRow(c, kAxisX, kWaistY + 18, 520, 4, kGold, 2.6);
        for (int sd : {-1, 1})
            shape(
                c,
                [=](cairo_t* k) {
                    cairo_new_sub_path(k);
                    // Both pockets are the same pentagon, 30 to either side of the axis and with
                    // its point 38 below the waist. The heart after them is placed on the right
                    // one only.
                    double x = kAxisX + sd * 30;
                    cairo_move_to(k, x - 10, kWaistY + 18);
                    cairo_line_to(k, x + 10, kWaistY + 18);
                    cairo_line_to(k, x + 10, kWaistY + 34);
                    cairo_line_to(k, x, kWaistY + 38);
                    cairo_line_to(k, x - 10, kWaistY + 34);
                    cairo_close_path(k);
                },
                cloth(denim.darker(0.93), 0.3));
        shape(c, [&](cairo_t* k) { heartPath(k, kAxisX + 30, kWaistY + 27, 3.5); },
              {kPink, 0.8, 0.3});
    });
}

// Trousers that end 70 below the knee, with a pink band at each leg that starts 10 above the hem.
inline void bottom8(cairo_t* cr) {  // white capri pants with flowers
    const Color w = rgb(0xFFFBF5);
    garment(cr, 1.2, [&](cairo_t* c) {
        Pants p;
        p.hemY = kKneeY + 70, p.ease = 3, p.flare = 2;
        shape(c, pantsPath(p), cloth(w, 0.7));
        for (int s : {-1, 1}) {
            double half;
            Pt2 leg = pantsLeg(p, s, p.hemY - 10, &half);
            shape(
                c,
                [=](cairo_t* k) {
                    style::roundedRect(k, leg.x - half - 1.5, leg.y, 2 * half + 3, 10, 3);
                },
                cloth(kPink, 0.4));
            // Three flowers above each band, at half the leg's half-width to the left, in the
            // middle and to the right. The middle one is blue and 8 higher, so the row forms a
            // small arch. The positions come from the measured leg and follow changes in cut.
            for (int i = 0; i < 3; ++i)
                flower(c, leg.x - half * 0.5 + i * half * 0.5, leg.y - 14 - (i % 2) * 8, 4.5,
                       i == 1 ? kSky : kPink, kLemon, 5, i * 0.4, 0.9);
        }
        waistband(c, kWaistY + 2, 8, kPink, 3);
        bow(c, kAxisX + 16, kWaistY + 6, 6, kRose, 1.1, true, 0.2);
    });
}

// Six scalloped tiers in rainbow order, red at the waist and violet at the bottom.
inline void bottom9(cairo_t* cr) {  // rainbow layered skirt
    const Color rb[] = {rgb(0xFF8A8A), rgb(0xFFB870), rgb(0xFFE27A),
                        rgb(0x9EE6A0), rgb(0x8FC8FF), rgb(0xB79AF0)};
    garment(cr, 1.2, [&](cairo_t* c) {
        // Counts down so that the lowest tier is painted first and every upper one overlaps it.
        // Tiers start 34 apart but end 36 apart, so tier i covers the next by 2 * i + 2: 2 at the
        // waist and 10 at the last pair. Each hem is also wider than the start of the next tier,
        // by 1 + 3 * i on each side, so that start stays hidden.
        for (int i = 5; i >= 0; --i) {
            double top = i == 0 ? kWaistY + 2 : kWaistY + 2 + i * 34;
            Skirt s{top,
                    kWaistHalf + 4 + i * 7,
                    kWaistY + 2 + (i + 1) * 36.0,
                    kWaistHalf + 12 + i * 10.0,
                    0.2,
                    5,
                    Hem::Scallop,
                    8 + i,
                    5};
            shape(c, skirtPath(s), cloth(rb[i], 0.5));
        }
        waistband(c, kWaistY, 8, kWhite);
    });
}

// Garment n (1-based) of each kind; numbers past the end draw the last one.
template <std::size_t N>
inline void drawNumbered(void (*const (&garments)[N])(cairo_t*), cairo_t* cr, int n) {
    // N comes from the table itself, so adding a garment needs no other change here. A number
    // below 1 draws the first garment: 0 becomes 1 and then index 0. Clamping before the cast
    // matters, as a negative number would turn into a huge index.
    garments[std::size_t(std::clamp(n, 1, int(N))) - 1](cr);
}

// The place in the table is the garment's number, so reordering entries changes which dress a
// picture number shows. The family list asks for 10 dresses, the same as the length of this table.
void drawDress(cairo_t* cr, int n) {
    static void (*const dresses[])(cairo_t*) = {dress1, dress2, dress3, dress4, dress5,
                                                dress6, dress7, dress8, dress9, dress10};
    drawNumbered(dresses, cr, n);
}

// Ten entries again. A new top goes at the end, so that existing numbers keep their pictures, and
// the count in the family list has to be raised with it.
void drawTop(cairo_t* cr, int n) {
    static void (*const tops[])(cairo_t*) = {top1, top2, top3, top4, top5,
                                             top6, top7, top8, top9, top10};
    drawNumbered(tops, cr, n);
}

// Only nine bottoms exist, matching the count of 9 in the family list. Asking for a tenth would
// draw the rainbow skirt again and report no error.
void drawBottom(cairo_t* cr, int n) {
    static void (*const bottoms[])(cairo_t*) = {bottom1, bottom2, bottom3, bottom4, bottom5,
                                                bottom6, bottom7, bottom8, bottom9};
    drawNumbered(bottoms, cr, n);
}

}  // namespace assetgen::dress::clothes
