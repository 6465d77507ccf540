// The show stage: a ballroom and a rose garden behind the girl and the
// prince, and the two round buttons in the lower right corner.
//
// The couple stands between x 210 and 570 with their soles at y 860 (from
// the top); both backdrops put a floor under them there and frame them with
// an arch or windows. The lower right corner (x 640..745, y 800..1015)
// holds the buttons, so both backdrops keep it plain.

#include "rooms_king.h"

#include "rooms_common.h"
#include "rooms_prince.h"

namespace assetgen::rooms {

// ---------------------------------------------------------------------------
// Ballroom.

inline void archWindow(cairo_t* cr, double cx, double top, double w, double bottom, bool moon) {
    // The head is a half circle of radius w / 2 centred that far below top, so bottom has to
    // exceed top + w / 2 for the sides to run downwards. The middle ballroom window (top 130, w
    // 190, bottom 550) gets r 95, an arc centred at y 225 and straight sides from there to 550.
    double r = w / 2;
    // Traces the window outline grown by g at the sides, head and foot. The arc centre stays put,
    // so outlines with different g are concentric.
    auto path = [&](double g) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - r - g, bottom + g);
        cairo_line_to(cr, cx - r - g, top + r);
        cairo_arc(cr, cx, top + r, r + g, M_PI, 2 * M_PI);
        cairo_line_to(cr, cx + r + g, bottom + g);
        cairo_close_path(cr);
    };
    // The frame is a whole window 12 units larger, and the glass painted over it leaves a rim of
    // that width. In the other order the frame would hide the glass.
    path(12);
    inked(cr, rgb(0xFFF4FA), top - 12, bottom, 2.5);
    path(0);
    fillVertical(cr, top, bottom, rgb(0x3E4E9E), rgb(0x8E7ACB), true);
    stroke(cr, kInk, 2.2);
    // The clip keeps stars, moon and shine inside the arched pane. It has to be undone before the
    // mullions and the sill, because the sill lies wholly below the pane and would vanish.
    cairo_save(cr);
    path(0);
    cairo_clip(cr);
    // Adding cx to the seed gives each window its own star pattern, repeated on every run. The
    // cast to an unsigned type needs cx to be non-negative.
    twinkles(cr, Rng::hash("ballroom window") + std::uint64_t(cx), cx - r, top, w, bottom - top, 9,
             rgb(0xFFF6C8), 3, 7);
    if (moon) {
        circle(cr, cx + r * 0.3, top + r * 0.9, 20);
        fillKeep(cr, rgb(0xFFF1B8));
        stroke(cr, kInk.withAlpha(0.5), 1.5);
        // This second disc bites a crescent out of the moon. It sits about 11.7 units off the
        // moon's centre with radius 17, so it reaches past the moon's rim of 20 and has to match
        // the sky around it. Change the glass gradient and this colour has to follow.
        circle(cr, cx + r * 0.3 + 10, top + r * 0.9 - 6, 17);
        fill(cr, rgb(0x45559F));
    }
    // Glass shine.
    cairo_move_to(cr, cx - r, bottom - 60);
    cairo_line_to(cr, cx + r * 0.2, top);
    cairo_line_to(cr, cx + r * 0.6, top);
    cairo_line_to(cr, cx - r, bottom - 10);
    cairo_close_path(cr);
    fill(cr, style::kWhite.withAlpha(0.12));
    cairo_restore(cr);
    // Mullions.
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx, bottom);
    for (double t : {0.4, 0.7}) {
        cairo_move_to(cr, cx - r, top + (bottom - top) * t);
        cairo_line_to(cr, cx + r, top + (bottom - top) * t);
    }
    // All bars go into one path that is stroked wide in ink, then traced again and stroked
    // narrower, which leaves 1.5 units of ink on either side. Finishing the bars one at a time
    // would draw ink lines across the crossings.
    stroke(cr, kInk, 7);
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx, bottom);
    for (double t : {0.4, 0.7}) {
        cairo_move_to(cr, cx - r, top + (bottom - top) * t);
        cairo_line_to(cr, cx + r, top + (bottom - top) * t);
    }
    stroke(cr, rgb(0xFFF4FA), 4);
    // Sill.
    style::roundedRect(cr, cx - r - 18, bottom, w + 36, 14, 5);
    inked(cr, rgb(0xFFF4FA), bottom, bottom + 14, 2);
}

// The shaft stops 20 units short of both ends, and the 22 unit blocks painted last overlap it by
// 2, so no gap opens. With top 110 and bottom 600 the shaft runs from 130 to 580 and the blocks
// cover 110..132 and 578..600.
inline void pillar(cairo_t* cr, double cx, double top, double bottom, double w) {
    cairo_rectangle(cr, cx - w / 2, top + 20, w, bottom - top - 40);
    fillHorizontal(cr, cx - w / 2, cx + w / 2, rgb(0xFFFFFF), rgb(0xEBD4E6), true);
    stroke(cr, kInk, 2.2);
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, cx + k * w * 0.25, top + 26);
        cairo_line_to(cr, cx + k * w * 0.25, bottom - 26);
    }
    stroke(cr, rgb(0xDDBFD6), 2);
    for (double y : {top, bottom - 22.0}) {
        style::roundedRect(cr, cx - w / 2 - 10, y, w + 20, 22, 5);
        inked(cr, style::kGold, y, y + 22, 2.2);
    }
}

// Hangs from the top edge of the canvas, with y as the centre of the gold body. Parts are painted
// so that later ones hide the joints: the body covers the inner ends of the arms, the ball above
// it the end of the rod, and the candles the arm tips.
inline void chandelier(cairo_t* cr, double cx, double y) {
    cairo_move_to(cr, cx, 0);
    cairo_line_to(cr, cx, y - 30);
    stroke(cr, kInk, 5);
    cairo_move_to(cr, cx, 0);
    cairo_line_to(cr, cx, y - 30);
    stroke(cr, style::kGold, 2.5);
    // Arms.
    for (double s : {-1.0, -0.5, 0.5, 1.0}) {
        // s scales the sideways reach but not the height, so the inner arms end 42 units from the
        // centre and the outer ones 84, all at y - 10. The candles below repeat the same four
        // factors and have to change together with these.
        cairo_move_to(cr, cx, y);
        cairo_curve_to(cr, cx + s * 40, y + 30, cx + s * 80, y + 20, cx + s * 84, y - 10);
        stroke(cr, kInk, 7);
        cairo_move_to(cr, cx, y);
        cairo_curve_to(cr, cx + s * 40, y + 30, cx + s * 80, y + 20, cx + s * 84, y - 10);
        stroke(cr, style::kGold, 4);
    }
    // Crystal drops.
    for (int i = -4; i <= 4; ++i) {
        // The drops hang lowest in the middle and rise 3 units per step outwards: with y 96 the
        // centre one sits at 138 and the outermost, 76 units to the side, at 126.
        double x = cx + i * 19, yy = y + 26 - std::abs(i) * 3 + 16;
        cairo_move_to(cr, x, yy - 10);
        cairo_line_to(cr, x + 5, yy);
        cairo_line_to(cr, x, yy + 10);
        cairo_line_to(cr, x - 5, yy);
        cairo_close_path(cr);
        inkedFlat(cr, rgb(0xE8F4FF), 1.3);
    }
    style::ellipse(cr, cx, y, 26, 16);
    inked(cr, style::kGold, y - 16, y + 16, 2.5);
    circle(cr, cx, y - 22, 10);
    inked(cr, style::kGold, y - 32, y - 12, 2);
    // Candles with glowing flames.
    for (double s : {-1.0, -0.5, 0.5, 1.0}) {
        double x = cx + s * 84, top = y - 34;
        // The glow comes before candle and flame so that it shines from behind them and does not
        // tint them.
        style::softDisc(cr, x, top - 8, 26, rgb(0xFFE9A0, 0.7));
        style::roundedRect(cr, x - 6, top, 12, 26, 3);
        inked(cr, style::kWhite, top, top + 26, 1.8);
        cairo_move_to(cr, x, top - 18);
        cairo_curve_to(cr, x + 7, top - 8, x + 5, top - 2, x, top - 2);
        cairo_curve_to(cr, x - 5, top - 2, x - 7, top - 8, x, top - 18);
        inkedFlat(cr, style::kOrange.lighter(0.3), 1.3);
    }
}

// Paints from back to front: wall, windows, pillars, floor, carpet, light, then the hangings. Much
// of the layout uses fixed x values mirrored about 384, the middle of a 768 wide canvas, so
// another w would put it off centre.
void drawBallroom(cairo_t* cr, int w, int h) {
    const double floorY = 600;
    cairo_rectangle(cr, 0, 0, w, floorY);
    fillVertical(cr, 0, floorY, rgb(0xEED3F2), rgb(0xFBE6F1));
    // Damask dots on the wall.
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) {
            // Odd rows shift by 48, half the column spacing of 96, which staggers the pattern. The
            // windows and pillars come later and cover the marks behind them.
            double x = col * 96 + (row % 2) * 48, y = 70 + row * 62;
            frameart::sparklePath(cr, x, y, 7);
            fill(cr, style::kWhite.withAlpha(0.45));
        }
    archWindow(cr, 110, 150, 130, 540, false);
    archWindow(cr, 384, 130, 190, 550, true);
    archWindow(cr, 658, 150, 130, 540, false);
    pillar(cr, 237, 110, floorY, 44);
    pillar(cr, 531, 110, floorY, 44);
    // Floor: pink and cream marble tiles in perspective.
    cairo_save(cr);
    // The clip keeps tiles and carpet from spilling over the wall. Preserving the path lets the
    // same rectangle take the base colour.
    cairo_rectangle(cr, 0, floorY, w, h - floorY);
    cairo_clip_preserve(cr);
    fill(cr, rgb(0xF9D6E3));  // under the tiles, so their seams never show through
    perspectiveFloor(cr, w, floorY, h, w * 0.5, 260, 8, 7, [&](int i, int j) {
        // The remainder of a negative odd sum is -1 in C++, so 2 is added before the second
        // remainder. For i + j = -3 this gives -1, then 1, and the tile is dark just as for +3; a
        // plain test against 1 would break the checker pattern left of the centre line.
        bool dark = ((i + j) % 2 + 2) % 2 == 1;
        fillKeep(cr, dark ? rgb(0xF3B9CF) : rgb(0xFFF3F7));
        stroke(cr, rgb(0xD99AB4).withAlpha(0.7), 1.5);
    });
    // Reflections of the windows.
    for (double x : {110.0, 384.0, 658.0}) {
        style::ellipse(cr, x, floorY + 70, 70, 34);
        fillRadial(cr, x, floorY + 70, 70, style::kWhite.withAlpha(0.5),
                   style::kWhite.withAlpha(0));
    }
    // Red carpet towards the viewer.
    cairo_move_to(cr, 310, floorY);
    // The edges run from 310 and 458 at the wall to 128 and 640 at the front, both pairs centred
    // on 384. The dashed seams below start 12 units inside them and end 22 inside, so their margin
    // widens with the perspective too.
    cairo_line_to(cr, 458, floorY);
    cairo_line_to(cr, 640, h);
    cairo_line_to(cr, 128, h);
    cairo_close_path(cr);
    fillVertical(cr, floorY, h, rgb(0xD94A62), rgb(0xE9667C), true);
    stroke(cr, style::kGold, 6);
    cairo_move_to(cr, 322, floorY);
    cairo_line_to(cr, 150, h);
    cairo_move_to(cr, 446, floorY);
    cairo_line_to(cr, 618, h);
    // The dash pattern is part of cairo's drawing state and would carry over to later strokes, so
    // it is cleared right after the seams.
    cairo_set_dash(cr, (const double[]){10, 8}, 2, 0);
    stroke(cr, rgb(0xFFD98A), 2);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_restore(cr);
    // Skirting between wall and floor.
    cairo_rectangle(cr, -4, floorY - 10, w + 8, 16);
    // Painted after the floor, the skirting hides the seam at floorY and the back edge of the
    // carpet's gold border. It overshoots the canvas by 4 units on both sides, which keeps its end
    // outlines out of the picture.
    inked(cr, rgb(0xFFF4FA), floorY - 10, floorY + 6, 2);
    // Soft spotlight on the couple.
    style::ellipse(cr, 384, 860, 260, 60);
    fillRadial(cr, 384, 860, 260, rgb(0xFFF6D0, 0.55), rgb(0xFFF6D0, 0));
    chandelier(cr, 384, 96);
    const Color wine = rgb(0xC2415E);
    sideCurtain(cr, w, -1, 86, 360, 640, wine);
    sideCurtain(cr, w, 1, 86, 360, 640, wine);
    // The hangings follow the chandelier, so the valance covers the top of its rod.
    valance(cr, w, 30, 24, 9, wine);
    twinkles(cr, Rng::hash("ballroom"), 40, 60, w - 80, 520, 14, style::kWhite, 4, 9);
}

// ---------------------------------------------------------------------------
// Rose garden with a castle on the hill.

inline void castle(cairo_t* cr, double cx, double base, double s) {
    // x, wid and top arrive already multiplied by s, while the roof overhang of 6 and the ink
    // widths stay fixed. The roof is 1.3 times as high as the tower is wide. For the middle tower
    // at s 0.95 and base 470, wid is 38 and top 308.5, so the roof peaks near 259 and the flagpole
    // ends at 242.
    auto tower = [&](double x, double wid, double top, const Color& roof) {
        cairo_rectangle(cr, x - wid / 2, top, wid, base - top);
        inked(cr, rgb(0xF4ECFF), top, base, 2);
        cairo_move_to(cr, x - wid / 2 - 6, top);
        cairo_line_to(cr, x, top - wid * 1.3);
        cairo_line_to(cr, x + wid / 2 + 6, top);
        cairo_close_path(cr);
        inked(cr, roof, top - wid * 1.3, top, 2);
        cairo_move_to(cr, x, top - wid * 1.3);
        cairo_line_to(cr, x, top - wid * 1.3 - 18 * s);
        stroke(cr, kInk, 1.5);
        cairo_move_to(cr, x, top - wid * 1.3 - 18 * s);
        cairo_line_to(cr, x + 14 * s, top - wid * 1.3 - 13 * s);
        cairo_line_to(cr, x, top - wid * 1.3 - 8 * s);
        cairo_close_path(cr);
        fill(cr, style::kRose);
        style::roundedRect(cr, x - 4 * s, top + 16 * s, 8 * s, 14 * s, 4 * s);
        fill(cr, rgb(0x9FB6E8));
    };
    cairo_rectangle(cr, cx - 70 * s, base - 70 * s, 140 * s, 70 * s);
    inked(cr, rgb(0xF4ECFF), base - 70 * s, base, 2);
    for (int i = 0; i < 7; ++i) {
        // Seven teeth 12 wide at a spacing of 21 span 138 of the wall's 140 units. They reach 2
        // units down into the wall so that no gap shows.
        cairo_rectangle(cr, cx - 70 * s + i * 21 * s, base - 80 * s, 12 * s, 12 * s);
        inked(cr, rgb(0xF4ECFF), base - 80 * s, base - 68 * s, 1.5);
    }
    // Door.
    cairo_move_to(cr, cx - 14 * s, base);
    cairo_line_to(cr, cx - 14 * s, base - 26 * s);
    cairo_arc(cr, cx, base - 26 * s, 14 * s, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + 14 * s, base);
    cairo_close_path(cr);
    inked(cr, style::kPink, base - 40 * s, base, 1.8);
    tower(cx - 78 * s, 34 * s, base - 120 * s, style::kPink);
    tower(cx + 78 * s, 34 * s, base - 120 * s, style::kPink);
    tower(cx - 34 * s, 28 * s, base - 130 * s, style::kLilac);
    tower(cx + 34 * s, 28 * s, base - 130 * s, style::kLilac);
    tower(cx, 40 * s, base - 170 * s, style::kRose.lighter(0.2));
}

inline void hill(cairo_t* cr, double w, double y, double amp, double phase, const Color& c,
                 double bottom) {
    // The outline starts and ends 4 units outside the canvas, which keeps the stroked side edges
    // out of sight. The crest swings between y - amp and y + amp, hence the gradient starts at y -
    // amp.
    cairo_move_to(cr, -4, bottom);
    for (int x = -4; x <= w + 4; x += 8)
        cairo_line_to(cr, x, y - amp * std::sin(x / w * M_PI * 1.6 + phase));
    cairo_line_to(cr, w + 4, bottom);
    cairo_close_path(cr);
    fillVertical(cr, y - amp, bottom, c.lighter(0.15), c.darker(0.95), true);
    stroke(cr, c.darker(0.75), 2);
}

inline void topiary(cairo_t* cr, double cx, double base, double r) {
    // Everything stacks upwards from base, the ground line. For base 700 and r 46 the pot fills
    // 666..700, the stem reaches up to 638.4 and the ball, centred at 606.2, comes down to 652.2,
    // so it overlaps the stem.
    style::roundedRect(cr, cx - 22, base - 34, 44, 34, 6);
    inked(cr, style::kOrange.lighter(0.2), base - 34, base, 2.2);
    cairo_rectangle(cr, cx - 4, base - 34 - r * 0.6, 8, r * 0.6);
    inkedFlat(cr, style::kBrown, 1.5);
    circle(cr, cx, base - 34 - r * 1.3, r);
    fillRadial(cr, cx - r * 0.3, base - 34 - r * 1.6, r * 1.4, rgb(0x9BE39A), rgb(0x4FAF6A), true);
    stroke(cr, kInk, 2.2);
    for (int i = 0; i < 5; ++i) {
        // Five steps of 1.3 radians come close to a full turn, which spreads the roses round a
        // ring at 0.6 r, well inside the ball.
        double a = i * 1.3 + 0.4;
        rose(cr, cx + std::cos(a) * r * 0.6, base - 34 - r * 1.3 + std::sin(a) * r * 0.6, 6,
             style::kPink);
    }
}

inline void roseArch(cairo_t* cr, double cx, double top, double halfW, double bottom) {
    const Color wood = rgb(0xFFFFFF);
    // Posts and the arched beam, white trellis.
    for (int s : {-1, 1}) {
        // halfW is both the distance from cx to a post's middle and the radius of the arch, so the
        // posts begin at top + halfW, level with the arc centre. With top 120 and halfW 214 that
        // is y 334.
        cairo_rectangle(cr, cx + s * halfW - 12, top + halfW, 24, bottom - top - halfW);
        inked(cr, wood, top, bottom, 2.5);
        for (double y = top + halfW + 20; y < bottom - 10; y += 40) {
            cairo_move_to(cr, cx + s * halfW - 12, y);
            cairo_line_to(cr, cx + s * halfW + 12, y + 20);
        }
        stroke(cr, rgb(0xE4D6E8), 2);
    }
    for (double g : {0.0, 26.0}) {
        // Without a new sub-path cairo_arc would join the end of the first rail to the start of
        // the second with a straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, top + halfW, halfW + 12 - g, M_PI, 2 * M_PI);
    }
    stroke(cr, kInk, 9);
    for (double g : {0.0, 26.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, top + halfW, halfW + 12 - g, M_PI, 2 * M_PI);
    }
    stroke(cr, wood, 5);
    // Vines with leaves and roses along the arch and down the posts.
    Rng rng("rose arch");
    const Color leafC = rgb(0x5FBF6F);
    const Color roses[] = {style::kPink, style::kRose, rgb(0xFFB3CF), style::kWhite};
    auto along = [&](double t, double& x, double& y) {
        // t 0..1 runs up the left post, over the arch, down the right post.
        double post = bottom - (top + halfW), arc = M_PI * halfW, total = 2 * post + arc;
        // Measures along the whole arch by distance, so equal steps in t are equally far apart on
        // posts and curve. In the garden a post is 546 long and the arc about 672, 1764 in total;
        // t 0.5 gives d 882, which is 336 into the arc, so a is 1.5 pi and the point is the crown
        // at (384, 120).
        double d = t * total;
        if (d < post) {
            x = cx - halfW;
            y = bottom - d;
        } else if (d < post + arc) {
            double a = M_PI + (d - post) / halfW;
            x = cx + std::cos(a) * halfW;
            y = top + halfW + std::sin(a) * halfW;
        } else {
            x = cx + halfW;
            y = top + halfW + (d - post - arc);
        }
    };
    // Leaves are scattered at random and painted first; the roses then sit on top at even spacing
    // with a little jitter. Both keep t within 0.05..0.95, which leaves the lowest 88 units of the
    // posts nearly bare.
    for (int i = 0; i < 70; ++i) {
        double x, y;
        along(rng.uniform(0.05, 0.95), x, y);
        leaf(cr, x + rng.uniform(-10, 10), y + rng.uniform(-10, 10), rng.uniform(14, 20),
             rng.uniform(0, 2 * M_PI), leafC);
    }
    for (int i = 0; i < 34; ++i) {
        double x, y;
        along((i + 0.5) / 34.0 * 0.9 + 0.05, x, y);
        rose(cr, x + rng.uniform(-8, 8), y + rng.uniform(-8, 8), rng.uniform(8, 12),
             roses[rng.next() % 4]);
    }
}

// Paints from the sky forwards, each layer covering the foot of the one behind: the lawn starts at
// y 610 and hides the lower edges of the hills and the hedge.
void drawGarden(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, 560, rgb(0x8ED2FF), rgb(0xFFE1EE));
    style::softDisc(cr, 620, 120, 120, rgb(0xFFF6C0, 0.8));
    circle(cr, 620, 120, 40);
    fillRadial(cr, 612, 112, 44, rgb(0xFFFBE0), style::kLemon, true);
    stroke(cr, style::kOrange.withAlpha(0.6), 2);
    frameart::cloud(cr, 150, 150, 170, 0.95);
    frameart::cloud(cr, 430, 95, 130, 0.9);
    frameart::cloud(cr, 560, 260, 150, 0.85);
    frameart::cloud(cr, 20, 330, 120, 0.8);
    hill(cr, w, 470, 26, 0.3, rgb(0xB8E8B0), 700);
    castle(cr, 560, 470, 0.95);
    hill(cr, w, 540, 18, 2.0, rgb(0x9FDB9A), 700);
    // Hedge with flowers.
    style::roundedRect(cr, -20, 540, w + 40, 90, 30);
    fillVertical(cr, 540, 630, rgb(0x7FCF7F), rgb(0x58B066), true);
    stroke(cr, kInk, 2.5);
    Rng rng("garden hedge");
    // The same generator later places the grass tufts and the flower beds, so another flower count
    // here, or one more draw per flower, moves those as well. The rose arch has its own generator
    // and stays as it is.
    for (int i = 0; i < 26; ++i)
        flower(cr, rng.uniform(10, w - 10), rng.uniform(556, 610), rng.uniform(6, 9),
               i % 3 ? style::kPink : style::kWhite, rng.uniform(0, 1));
    // Lawn.
    cairo_rectangle(cr, 0, 610, w, h - 610);
    fillVertical(cr, 610, h, rgb(0xA6E39A), rgb(0x74C77A));
    // Stone path curving to the front.
    cairo_move_to(cr, 330, 610);
    cairo_line_to(cr, 438, 610);
    cairo_curve_to(cr, 520, 760, 600, 900, 620, h + 4);
    cairo_line_to(cr, 150, h + 4);
    cairo_curve_to(cr, 180, 900, 260, 760, 330, 610);
    cairo_close_path(cr);
    fillVertical(cr, 610, h, rgb(0xFBE9D2), rgb(0xF2D2B0), true);
    stroke(cr, rgb(0xD8B48E), 2.5);
    // Paving stones in rows that widen with the path.
    for (int row = 0; row < 8; ++row) {
        // The quadratic term makes the row spacing grow towards the viewer: rows fall at 630,
        // 649.2, 678.8 and so on to 982.8.
        double y = 630 + row * row * 5.2 + row * 14;
        // t runs from 0 at the back of the path to 1 at the canvas bottom and needs h above 610.
        // It approximates the curved edges by straight lines, and the 14 unit inset keeps the
        // stones off the border.
        double t = (y - 610) / (h - 610.0);
        double left = 330 - 180 * t + 14, right = 438 + 182 * t - 14;
        int n = 4 + row / 2;
        double step = (right - left) / n;
        for (int k = 0; k < n; ++k) {
            // Alternate rows shift by 0.18 of a step in opposite directions, so the joints do not
            // line up from row to row.
            double x = left + step * (k + 0.5) + ((row % 2) ? step * 0.18 : -step * 0.18);
            style::ellipse(cr, x, y, step * 0.38, 5 + row * 1.8);
            fillKeep(cr, rgb(0xF6DDC0));
            stroke(cr, rgb(0xD8B48E).withAlpha(0.8), 1.5);
        }
    }
    // Grass tufts and daisies on the lawn.
    for (int i = 0; i < 40; ++i) {
        double y = rng.uniform(640, 1000);
        double t = (y - 610) / (h - 610.0);
        double left = 330 - 180 * t, right = 438 + 182 * t;
        double x = (i % 2) ? rng.uniform(0, left - 20) : rng.uniform(right + 20, w);
        // A skipped tuft has already used its draws for y and x but not the one for a daisy, so
        // resizing this corner can also move later tufts and the flower beds.
        if (x > 630 && y > 790) continue;  // the buttons' corner stays calm
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, x + k * 5, y);
            cairo_line_to(cr, x + k * 9, y - 12 + std::abs(k) * 3);
        }
        stroke(cr, rgb(0x4FA862), 2);
        if (i % 3 == 0) flower(cr, x + 6, y - 12, 5, style::kWhite, rng.uniform(0, 1));
    }
    topiary(cr, 62, 700, 46);
    roseArch(cr, 384, 120, 214, 880);
    // Flower beds in the front corners (the right one stays low for the buttons).
    for (int i = 0; i < 18; ++i) {
        double x = rng.uniform(0, 150), y = rng.uniform(900, 1010);
        // The leaves spread 0.8 radians to either side of -pi / 2, which points up because y grows
        // downwards. They precede the flower so that it covers their base.
        for (int k = 0; k < 3; ++k)
            leaf(cr, x, y + 8, 16, -M_PI / 2 + (k - 1) * 0.8, rgb(0x4FAF6A));
        flower(cr, x, y, rng.uniform(9, 13),
               i % 3 == 0 ? style::kLemon : (i % 3 == 1 ? style::kPink : style::kLilac),
               rng.uniform(0, 1));
    }
    // Butterflies.
    for (auto [x, y, c] :
         {std::tuple{190.0, 470.0, style::kLilac}, std::tuple{620.0, 420.0, style::kPink}}) {
        // The upper wings just meet at x and the lower ones leave a gap of 2 units; the body,
        // painted last, covers both joints.
        for (int s : {-1, 1}) {
            style::ellipse(cr, x + s * 9, y - 4, 9, 11);
            inkedFlat(cr, c, 1.5);
            style::ellipse(cr, x + s * 7, y + 9, 6, 7);
            inkedFlat(cr, c.lighter(0.3), 1.5);
        }
        style::ellipse(cr, x, y + 2, 2.5, 11);
        fill(cr, kInk);
    }
    twinkles(cr, Rng::hash("garden"), 30, 40, w - 60, 420, 10, style::kWhite, 4, 8);
}

// ---------------------------------------------------------------------------
// Buttons.

void drawChangeBgButton(cairo_t* cr, int w, int h) {
    const Color disc = rgb(0x4DBFB0);
    // R leaves a margin around the disc: at 100 x 100 it is 46 with the centre at y 48, so the
    // disc spans 2..94. The picture is sized from the radius that candyDisc returns, not from R.
    double cx = w * 0.5, cy = h * 0.5 - 2, R = std::min(w, h) * 0.46;
    double r = candyDisc(cr, cx, cy, R, disc);
    // Two circling arrows: the picture behind changes.
    for (int s : {0, 1}) {
        // The arrows start half a turn apart and each sweeps 0.62 pi, which leaves 0.38 pi before
        // the next one starts as room for the head. The first runs from 1.15 pi to 1.77 pi.
        double a0 = s ? 0.15 * M_PI : 1.15 * M_PI, a1 = a0 + 0.62 * M_PI, rr = r * 0.74;
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, rr, a0, a1);
            stroke(cr, pass ? style::kWhite : disc.darker(0.5), pass ? 5 : 10);
            double tx = cx + std::cos(a1) * rr, ty = cy + std::sin(a1) * rr;
            double dx = -std::sin(a1), dy = std::cos(a1);  // tangent
            double nx = std::cos(a1), ny = std::sin(a1);
            // The tip lies 11 units ahead of the arc's end along the tangent, and the base 2 units
            // behind it, so head and shaft overlap. These sizes are fixed and do not follow r.
            cairo_move_to(cr, tx + dx * 11, ty + dy * 11);
            cairo_line_to(cr, tx + nx * 9 - dx * 2, ty + ny * 9 - dy * 2);
            cairo_line_to(cr, tx - nx * 9 - dx * 2, ty - ny * 9 - dy * 2);
            cairo_close_path(cr);
            if (pass) {
                fill(cr, style::kWhite);
            } else {
                // Stroking as well as filling the dark head makes it 2.5 units larger all round,
                // matching the rim that the 10 wide arc leaves beside the 5 wide white one.
                strokeKeep(cr, disc.darker(0.5), 5);
                fill(cr, disc.darker(0.5));
            }
        }
    }
    // A little landscape picture in the middle.
    double pw = r * 0.9, ph = r * 0.7;
    style::roundedRect(cr, cx - pw / 2, cy - ph / 2, pw, ph, 5);
    fillKeep(cr, style::kWhite);
    stroke(cr, kInk, 2.2);
    cairo_save(cr);
    // The inset of 4 leaves a white border round the picture. The hill is drawn to the outer edges
    // and relies on this clip to be trimmed.
    style::roundedRect(cr, cx - pw / 2 + 4, cy - ph / 2 + 4, pw - 8, ph - 8, 3);
    cairo_clip_preserve(cr);
    fillVertical(cr, cy - ph / 2, cy + ph / 2, style::kSky, rgb(0xFFE1EE));
    circle(cr, cx + pw * 0.2, cy - ph * 0.15, 5);
    fill(cr, style::kLemon);
    cairo_move_to(cr, cx - pw / 2, cy + ph / 2);
    cairo_curve_to(cr, cx - pw * 0.2, cy - ph * 0.1, cx, cy, cx + pw * 0.1, cy + ph * 0.15);
    cairo_curve_to(cr, cx + pw * 0.25, cy, cx + pw * 0.4, cy + ph * 0.05, cx + pw / 2,
                   cy + ph * 0.2);
    cairo_line_to(cr, cx + pw / 2, cy + ph / 2);
    cairo_close_path(cr);
    fill(cr, rgb(0x74C77A));
    cairo_restore(cr);
    candyGloss(cr, cx, cy, r, 0.45);
}

void drawPrinceButton(cairo_t* cr, int w, int h) {
    const Color disc = rgb(0x6FB2F2);
    double cx = w * 0.5, cy = h * 0.5 - 2, R = std::min(w, h) * 0.46;
    double r = candyDisc(cr, cx, cy, R, disc);
    // The prince's head with his crown (it spans y 10..175 of his canvas).
    cairo_save(cr);
    // Scales the 165 units of head and crown to 1.62 r. The translations put canvas point (kAxis,
    // 92) at 0.08 r below the disc centre, so y 10 lands about 0.73 r above that centre and y 175
    // about 0.9 r below it.
    double k = r * 1.62 / 165.0;
    cairo_translate(cr, cx, cy + r * 0.08);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -prince::kAxis, -92);
    cairo_save(cr);
    // Dividing by k cancels the scale, so the clip circle has radius r on the button. It cuts off
    // the cravat, which would hang out below the disc, and is lifted before the head so that hair
    // and crown stay whole.
    circle(cr, prince::kAxis, 92, r / k);
    cairo_clip(cr);
    prince::neckAndCollar(cr);
    cairo_restore(cr);
    // The head follows the neck so that the chin overlaps it, and the crown comes last to sit on
    // the hair.
    prince::head(cr);
    prince::crown(cr);
    cairo_restore(cr);
    candyGloss(cr, cx, cy, r, 0.35);
}

}  // namespace assetgen::rooms
