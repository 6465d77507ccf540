// The ten crowns and tiaras ("huangguan%d.png"), on the girl's canvas. Each
// rests on the top of the head along the curved band line of
// dress_acc_common.h, above every hairstyle, and rises from there.

#include "dress_acc_crowns.h"

#include "dress_acc_common.h"

namespace assetgen::dress::acc {

namespace crown {

// Draws one of ten crowns, chosen by number in draw(), as a stack of cairo shapes where later
// pieces cover the feet and joints of earlier ones. Positions are given as an offset dx from the
// body axis and a height above the curved band line; topY() turns such a height into a canvas y,
// and bandPath() and spikesPath() build closed outlines on the same curve. Because everything
// follows crownBaseY(), changing the band's height or droop there moves the crowns as a whole. The
// order of calls inside each crown function is therefore part of the design.
inline constexpr double A = kAxisX;
// At this offset the band line lies 5 px lower than on the axis, at y 113 against 108. Bands often
// use H + 1 or more to reach past the spikes; the curve simply continues there.
inline constexpr double H = kCrownHalf;

// Closed band following the head: from -half to +half, `thick` tall, its
// lower edge on the band line.
inline void bandPath(cairo_t* cr, double half, double thick, double lift = 0) {
    // Sixteen straight steps stand in for the curve. The top edge runs left to right and the
    // bottom edge back again, so the outline never crosses itself. `thick` is measured vertically:
    // with 6, the band covers y 102 to 108 on the axis and 107 to 113 at dx = 25. A negative
    // `lift` lowers the band.
    const int n = 16;
    cairo_new_sub_path(cr);
    for (int i = 0; i <= n; ++i) {
        double dx = -half + 2 * half * i / n;
        double y = crownBaseY(dx) - thick - lift;
        if (i == 0)
            cairo_move_to(cr, A + dx, y);
        else
            cairo_line_to(cr, A + dx, y);
    }
    for (int i = n; i >= 0; --i) {
        double dx = -half + 2 * half * i / n;
        cairo_line_to(cr, A + dx, crownBaseY(dx) - lift);
    }
    cairo_close_path(cr);
}

// A crown outline: band line at the bottom, a top edge through the given
// (dx, height above the band) points, from left to right.
inline void spikesPath(cairo_t* cr, const std::vector<std::pair<double, double>>& top,
                       bool round = false) {
    // `top` must not be empty, since its first and last points set the ends of the outline. The
    // path begins on the band line under the first point and climbs from there.
    cairo_new_sub_path(cr);
    auto P = [](double dx, double h) {
        return std::pair<double, double>{A + dx, crownBaseY(dx) - h};
    };
    auto [x0, y0] = P(top.front().first, 0);
    cairo_move_to(cr, x0, y0);
    for (std::size_t i = 0; i < top.size(); ++i) {
        auto [x, y] = P(top[i].first, top[i].second);
        if (round && i > 0) {
            auto [px, py] = P(top[i - 1].first, top[i - 1].second);
            cairo_curve_to(cr, px + (x - px) * 0.5, py, px + (x - px) * 0.5, y, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    // Back along the band line from the last point to the first in 12 steps. Step 0 drops straight
    // down from the last point and so draws the right-hand side.
    const int n = 12;
    double d1 = top.back().first, d0 = top.front().first;
    for (int i = 0; i <= n; ++i) {
        double dx = d1 + (d0 - d1) * i / n;
        auto [x, y] = P(dx, 0);
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// The band line depends on dx squared, so both sides share one height. Mirrored pieces can pass a
// positive dx here and put the sign into x alone. For example, topY(14, 16) is 108 + 5 * 0.3136 -
// 16, about 93.6.
inline double topY(double dx, double h) { return crownBaseY(dx) - h; }

// 1: classic gold crown with five points, pearls and red and blue gems.
inline void crown1(cairo_t* cr) {
    const Color g = kGold;
    std::vector<std::pair<double, double>> pts = {
        {-H, 6},        {-H, 20},      {-H * 0.72, 11}, {-H * 0.5, 26}, {-H * 0.25, 13}, {0, 32},
        {H * 0.25, 13}, {H * 0.5, 26}, {H * 0.72, 11},  {H, 20},        {H, 6}};
    shape(
        cr, [&](cairo_t* k) { spikesPath(k, pts); }, metal(g, 1.4));
    // Covers the lowest 6 px of the spikes, which is the height where the outline's outer points
    // start.
    shape(
        cr, [](cairo_t* k) { bandPath(k, H + 1, 6); }, metal(g.darker(0.9), 1.3));
    // Each pearl sits on a tip and overlaps it slightly: the middle tip is 32 high and its pearl,
    // radius 3.4, is centred at 35. The tips at 26 and 20 take pearls at 28.5 and 22.5. The H *
    // 0.9 test tells the outermost pair from the inner one, so these heights must follow `pts`.
    for (double dx : {-H, -H * 0.5, 0.0, H * 0.5, H})
        bead(cr, A + dx, topY(dx, dx == 0 ? 35 : (std::abs(dx) > H * 0.9 ? 22.5 : 28.5)),
             dx == 0 ? 3.4 : 2.6, style::kCream);
    gem(cr, A, topY(0, 3.2), 4, 3.4, style::kRose);
    for (int s : {-1, 1}) gem(cr, A + s * H * 0.55, topY(H * 0.55, 3), 3, 2.6, style::kBlue);
    gem(cr, A, topY(0, 16), 3.2, 4.5, style::kRose.lighter(0.15));
    glint(cr, A + 14, topY(14, 30), 3.2);
}

// 2: rose-gold princess tiara with a pink heart and a pearl edge.
inline void crown2(cairo_t* cr) {
    const Color rg = kRoseGold;
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i <= 20; ++i) {
        double t = -1 + i / 10.0;
        // The edge is 5 high at the ends and 24 in the middle. The power 1.6 needs a base that
        // isn't negative, so t has to stay within -1 to 1, where the cosine does not drop below
        // zero.
        double h = 5 + 19 * std::pow(std::cos(t * M_PI / 2), 1.6);
        pts.push_back({t * H, h});
    }
    shape(
        cr, [&](cairo_t* k) { spikesPath(k, pts); }, metal(rg, 1.3),
        [&](cairo_t* k, const Box&) {
            // Filigree loops.
            setc(k, rg.darker(0.75));
            cairo_set_line_width(k, 1.1);
            for (int s : {-1, 1})
                for (int j = 0; j < 2; ++j) {
                    // Circles at 9 and 17 px on each side, the outer ones smaller at 2.7 against
                    // 3.2. The new sub-path before each arc keeps cairo from joining the circles
                    // with straight lines.
                    double dx = s * (9 + j * 8);
                    cairo_new_sub_path(k);
                    cairo_arc(k, A + dx, topY(dx, 7), 3.2 - j * 0.5, 0, 2 * M_PI);
                }
            cairo_stroke(k);
        });
    // Uses every second edge point, which gives 11 pearls, each centred 1 px above the edge so
    // that it follows any change to the curve.
    for (int i = 0; i <= 20; i += 2) {
        double dx = pts[i].first;
        bead(cr, A + dx, topY(dx, pts[i].second + 1), 1.8, style::kCream, 0.8);
    }
    heartGem(cr, A, topY(0, 13), 6.5, style::kPink, 1.1);
    for (int s : {-1, 1}) gem(cr, A + s * 16, topY(16, 4.5), 2.2, 2.6, style::kPink.lighter(0.2));
}

// 3: silver ice tiara with icicle spikes and a blue teardrop.
inline void crown3(cairo_t* cr) {
    const Color sv = kSilver;
    std::vector<std::pair<double, double>> pts;
    const int n = 9;
    for (int i = 0; i < n; ++i) {
        double t = -1 + 2.0 * i / (n - 1);
        // Nine icicles, 6.25 px apart, grow from 9 at the ends to 31 on the axis.
        double peak = 9 + 22 * (1 - t * t);
        double dx = t * H;
        // A valley goes halfway between two icicles, 3.125 px before the current one, and has to
        // be pushed first because spikesPath() expects its points from left to right.
        if (i > 0) pts.push_back({dx - H / (n - 1), 4 + 2 * (1 - t * t)});
        pts.push_back({dx, peak});
    }
    pts.insert(pts.begin(), {-H, 3});
    pts.push_back({H, 3});
    shape(
        cr, [&](cairo_t* k) { spikesPath(k, pts); }, metal(sv, 1.3),
        [&](cairo_t* k, const Box& b) {
            // An icy tint, strong at the tips and fading towards the band, spread over the height
            // of the box.
            cairo_pattern_t* p = cairo_pattern_create_linear(0, b.y0, 0, b.y1);
            cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0.95, 1, 0.8);
            cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.8, 1, 0.2);
            cairo_set_source(k, p);
            // Paints the whole clip region, so this depends on shape() limiting its callback to
            // the outline; unclipped it would tint the entire canvas.
            cairo_paint(k);
            // Safe to release here, as the context holds its own reference to the pattern once it
            // is the source.
            cairo_pattern_destroy(p);
        });
    shape(
        cr, [](cairo_t* k) { bandPath(k, H + 1, 4.5); }, metal(sv.darker(0.92), 1.2));
    // Blue teardrop in the middle, small ice gems on the band.
    shape(cr, [=](cairo_t* k) { dropPath(k, A, topY(0, 11), 4.8, 12); }, {style::kSky, 1.1, 0.9});
    shine(cr, A - 1.6, topY(0, 12), 1.2, 2.2, 0.9, 0);
    // A height of 2.3 is about the middle of the 4.5 px band.
    for (int s : {-1, 1})
        for (double dx : {8.0, 17.0}) gem(cr, A + s * dx, topY(dx, 2.3), 1.9, 1.9, style::kSky);
    glint(cr, A - 12, topY(12, 22), 3);
    glint(cr, A + 15, topY(15, 18), 2.4);
}

// 4: flower crown: a wreath of roses, daisies and leaves.
inline void crown4(cairo_t* cr) {
    const Color leafC = style::rgb(0x6CC070);
    // The lift of -1 sets the green band 1 px below the band line, under the blooms.
    shape(cr, [](cairo_t* k) { bandPath(k, H + 3, 3.5, -1); }, {style::rgb(0x7BB860), 1.0, 0.5});
    for (int i = 0; i < 9; ++i) {
        double dx = -H - 1 + i * (2 * H + 2) / 8.0;
        // Leaves alternate between up-left (-2.5) and up-right (-0.6). The dx term fans them
        // outwards: at dx = -26 it turns -2.5 into -3.02, almost flat to the left.
        leaf(cr, A + dx, topY(dx, 3), 9, (i % 2 ? -0.6 : -2.5) + dx * 0.02, leafC);
    }
    const Color cols[] = {
        style::kPink,  style::kWhite, style::kLemon, style::kLilac, style::kRose.lighter(0.2),
        style::kWhite, style::kPink};
    // The count has to match the seven entries of `cols`.
    for (int i = 0; i < 7; ++i) {
        double dx = -H + i * (2 * H) / 6.0;
        // The middle bloom is tested first because 3 is odd and would otherwise get the small
        // radius.
        double r = (i == 3) ? 7.5 : (i % 2 ? 5.2 : 6.2);
        // Petals close to full in both red and green are white or bright yellow, so they take a
        // gold centre instead of lemon.
        Color heart = (cols[i].r > 0.95 && cols[i].g > 0.95) ? style::kGold : style::kLemon;
        // Half the radius goes into the height, so the big middle bloom is centred at 7.75 and a
        // small one at 6.6, and the row keeps a fairly even lower edge.
        blossom(cr, A + dx, topY(dx, 4 + r * 0.5), r, cols[i], heart, i % 2 ? 6 : 5, i * 0.5);
    }
}

// 5: golden star tiara.
inline void crown5(cairo_t* cr) {
    const Color g = kGold;
    shape(
        cr, [](cairo_t* k) { bandPath(k, H + 1, 4); }, metal(g, 1.2),
        [](cairo_t* k, const Box& b) { dots(k, b, 5, 0.8, style::kWhite.withAlpha(0.7)); });
    for (int s : {-1, 1}) {
        double dx = s * 15;
        line(
            cr,
            [=](cairo_t* k) {
                // The stalk starts inside the 4 px band and ends 3 px below the star's centre, so
                // the star drawn next covers its tip. The factor 1.05 makes it lean outwards
                // slightly.
                cairo_move_to(k, A + dx, topY(dx, 3));
                cairo_line_to(k, A + dx * 1.05, topY(dx, 9));
            },
            ink(g), 1.6);
        starCharm(cr, A + dx * 1.05, topY(dx, 12), 6.5, style::kLemon, 1.1, s * 0.25);
    }
    line(
        cr,
        [=](cairo_t* k) {
            cairo_move_to(k, A, topY(0, 3));
            cairo_line_to(k, A, topY(0, 10));
        },
        ink(g), 2);
    starCharm(cr, A, topY(0, 19), 12, g, 1.4);
    // Shares the big star's centre; move both together.
    bead(cr, A, topY(0, 19), 2.6, style::kRose);
    glint(cr, A + 16, topY(16, 26), 3.4);
    glint(cr, A - 18, topY(18, 22), 2.5);
}

// 6: tall royal crown: velvet cap, gold arches, pearl rim and an orb.
inline void crown6(cairo_t* cr) {
    const Color g = kGold, velvet = style::rgb(0xB0306A);
    const double half = H - 3;
    shape(cr,
          [=](cairo_t* k) {
              cairo_new_sub_path(k);
              cairo_move_to(k, A - half, topY(half, 4));
              // The controls are 36 high, but a curve stops short of its controls: this dome peaks
              // about 27 above the band line, leaving room under the arches, which meet at 33.
              cairo_curve_to(k, A - half, topY(0, 36), A + half, topY(0, 36), A + half,
                             topY(half, 4));
              cairo_close_path(k);
          },
          {velvet, 1.3, 1.0});
    // Four arches rise at 22 and 9.9 px on each side and all end at the same point on the axis.
    // The same curve is drawn in ink and then in gold, leaving a 0.8 px rim, so edit both copies.
    for (double dx : {-half, -half * 0.45, half * 0.45, half}) {
        line(
            cr,
            [=](cairo_t* k) {
                cairo_move_to(k, A + dx, topY(dx, 4));
                cairo_curve_to(k, A + dx * 0.9, topY(dx, 22), A + dx * 0.35, topY(0, 33), A,
                               topY(0, 33));
            },
            ink(g), 3.6);
        line(
            cr,
            [=](cairo_t* k) {
                cairo_move_to(k, A + dx, topY(dx, 4));
                cairo_curve_to(k, A + dx * 0.9, topY(dx, 22), A + dx * 0.35, topY(0, 33), A,
                               topY(0, 33));
            },
            g, 2);
    }
    // Drawn after cap and arches, whose feet are at height 4, so the 8 px band hides them.
    shape(
        cr, [](cairo_t* k) { bandPath(k, H, 8); }, metal(g, 1.3),
        [](cairo_t* k, const Box&) {
            for (int i = 0; i < 9; ++i) {
                // Nine pearls, 5.5 px apart from -22 to 22, at half the band's height. The centre
                // gem then covers the middle one.
                double dx = -H + 3 + i * (2 * H - 6) / 8.0;
                circlePath(k, A + dx, topY(dx, 4), 1.2);
            }
            setc(k, style::kCream);
            cairo_fill(k);
        });
    gem(cr, A, topY(0, 4), 3.2, 3, style::kMint.darker(0.8));
    for (int s : {-1, 1}) gem(cr, A + s * 13, topY(13, 4), 2.4, 2.4, style::kBlue);
    bead(cr, A, topY(0, 37), 3.6, g);
    shape(
        cr,
        [=](cairo_t* k) {
            // The cross reaches down to height 39, into the orb, whose top is at 37 + 3.6 = 40.6,
            // so no gap shows between them.
            cairo_rectangle(k, A - 1, topY(0, 46), 2, 7);
            cairo_rectangle(k, A - 3.2, topY(0, 43.5), 6.4, 2);
        },
        metal(g, 0.9));
}

// 7: sweetheart crown: a pink band carrying three hearts.
inline void crown7(cairo_t* cr) {
    const Color band = style::kRose, heart = style::kPink;
    // Stems come before band and hearts: their feet at height 3 disappear under the 5 px band, and
    // their tops at 12 and 17 end below the heart centres at 16 and 23.
    for (int s : {-1, 0, 1}) {
        double dx = s * 14;
        double h = s == 0 ? 17 : 12;
        line(
            cr,
            [=](cairo_t* k) {
                cairo_move_to(k, A + dx * 0.9, topY(dx, 3));
                cairo_line_to(k, A + dx, topY(dx, h));
            },
            ink(kGold), 2.6);
        line(
            cr,
            [=](cairo_t* k) {
                cairo_move_to(k, A + dx * 0.9, topY(dx, 3));
                cairo_line_to(k, A + dx, topY(dx, h));
            },
            kGold, 1.3);
    }
    shape(
        cr, [](cairo_t* k) { bandPath(k, H + 1, 5); }, metal(band, 1.2),
        [](cairo_t* k, const Box& b) { dots(k, b, 4.5, 0.9, style::kWhite.withAlpha(0.75)); });
    for (int s : {-1, 1}) heartGem(cr, A + s * 14, topY(14, 16), 6.2, heart, 1.1);
    heartGem(cr, A, topY(0, 23), 9, style::kRose.lighter(0.15), 1.3);
    glint(cr, A + 7, topY(7, 31), 2.8);
}

// 8: rainbow tiara with two little clouds.
inline void crown8(cairo_t* cr) {
    const int cols[] = {0xFF6B7E, 0xFFA35C, 0xFFE06A, 0x8EDC7A, 0x7CC2FF, 0xA98CF0};
    const double r0 = 21, w = 2.6;
    for (int i = 0; i < 6; ++i) {
        // Each ring's outer edge is the previous ring's inner edge, so the colours meet without a
        // gap. The first spans radius 21 to 18.4, the last 8 to 5.4.
        double r = r0 - i * w;
        shape(cr,
              [=](cairo_t* k) {
                  cairo_new_sub_path(k);
                  // With y downwards, pi to 2 pi is the upper half circle. The inner arc runs
                  // backwards, so together they enclose a ring rather than a filled half disc.
                  cairo_arc(k, A, topY(0, 2), r, M_PI, 2 * M_PI);
                  cairo_arc_negative(k, A, topY(0, 2), r - w, 2 * M_PI, M_PI);
                  cairo_close_path(k);
              },
              {style::rgb(cols[i]), 0.6, 0.4});
    }
    for (int s : {-1, 1}) {
        // The clouds come after the rings and cover x offsets 11 to 27, hiding the feet of the
        // outer colours.
        double cx = A + s * 19, cy = topY(19, 4);
        shape(cr,
              [=](cairo_t* k) {
                  circlePath(k, cx - 4, cy, 4);
                  circlePath(k, cx + 4, cy, 4);
                  circlePath(k, cx, cy - 3, 5);
                  style::roundedRect(k, cx - 8, cy - 1, 16, 5, 2.5);
              },
              {style::kWhite, 1.1, 0.5});
    }
    shape(
        cr, [](cairo_t* k) { bandPath(k, H + 1, 2.6); }, metal(kSilver, 1.0));
    glint(cr, A, topY(0, 27), 3);
}

// 9: butterfly tiara in lilac and silver.
inline void crown9(cairo_t* cr) {
    shape(
        cr, [](cairo_t* k) { bandPath(k, H + 1, 3.5); }, metal(kSilver, 1.1));
    for (int s : {-1, 1})
        for (double dx : {9.0, 16.0, 22.0})
            bead(cr, A + s * dx, topY(dx, 4.2 + (22 - dx) * 0.15), 1.7, style::kLilac.lighter(0.3),
                 0.8);
    // Painted over the pearl row, so the wings cover the pearls nearest the axis where they
    // overlap.
    butterfly(cr, A, topY(0, 13), 13, style::kLilac, 1.2);
    for (int s : {-1, 1}) butterfly(cr, A + s * 19, topY(19, 9), 5, style::kPink, 0.8);
    glint(cr, A + 12, topY(12, 27), 2.8);
}

// 10: moon tiara: silver crescent, pearls and stars.
inline void crown10(cairo_t* cr) {
    shape(
        cr, [](cairo_t* k) { bandPath(k, H + 1, 3.5); }, metal(style::kLilac.lighter(0.3), 1.1));
    for (int i = 0; i < 11; ++i) {
        double dx = -H + i * (2 * H) / 10.0;
        // Pearls are 5 px apart, so this drops those at -5, 0 and 5 and leaves eight, with a gap
        // where the moon stands.
        if (std::abs(dx) < 7) continue;
        bead(cr, A + dx, topY(dx, 5), 1.9, style::kCream, 0.8);
    }
    // The moon is built around the origin and then moved and tilted anticlockwise. The restore is
    // needed because the stars and the glint after it use canvas coordinates again.
    cairo_save(cr);
    cairo_translate(cr, A, topY(0, 16));
    cairo_rotate(cr, -0.45);
    shape(
        cr, [](cairo_t* k) { moonPath(k, 0, 0, 11); }, metal(style::kLemon, 1.2));
    cairo_restore(cr);
    for (int s : {-1, 1}) starCharm(cr, A + s * 15, topY(15, 12), 4.2, style::kLemon, 0.9, s * 0.3);
    starCharm(cr, A + 5, topY(5, 17), 3.6, style::kWhite, 0.8);
    glint(cr, A - 10, topY(10, 25), 2.6);
}

// Numbers outside 1 to 10 end in the default and draw crown 10 without any error, so callers must
// pass a valid one.
void draw(cairo_t* cr, int n) {
    switch (n) {
        case 1:
            crown1(cr);
            break;
        case 2:
            crown2(cr);
            break;
        case 3:
            crown3(cr);
            break;
        case 4:
            crown4(cr);
            break;
        case 5:
            crown5(cr);
            break;
        case 6:
            crown6(cr);
            break;
        case 7:
            crown7(cr);
            break;
        case 8:
            crown8(cr);
            break;
        case 9:
            crown9(cr);
            break;
        default:
            crown10(cr);
            break;
    }
}

}  // namespace crown

}  // namespace assetgen::dress::acc
