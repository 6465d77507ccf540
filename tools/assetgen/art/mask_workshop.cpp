// Mask workshop art: the room, the shelves and table, the eight ingredients
// with their pour animations, the mixing bowl and stirrer, the recipe book
// and its pages, the two mask bowls and jars, and the dialogs.
#include <array>
#include <cmath>
#include <functional>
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
using namespace spa::room;

// Shared by the props below and by the ingredient table, whose `color` entries tint the poured
// stream. Changing one of the ingredient colours therefore alters the container on the shelf and,
// where the stream reads `color`, its pour frames too.
const Color kWood = rgb(0xF3C99B);
const Color kWoodDeep = rgb(0xD99E6A);
const Color kGlass = rgb(0xE8F6FF, 0.75);
const Color kFlourC = rgb(0xFFFDF6);
const Color kRosePetal = rgb(0xF46D97);
const Color kTeaC = rgb(0x8CCB5E);
const Color kBerry = rgb(0x5B63C8);
const Color kOliveC = rgb(0xD6C84A);
const Color kHoneyC = rgb(0xF6B43C);
const Color kBlossomOil = rgb(0xFFB45A);
const Color kMilkC = rgb(0xFFFFFF);

// ---------------------------------------------------------------------------
// Ingredients. Each draws itself upright on a w x h canvas; `pouring` leaves
// off lids and toppings that would not stay on a tipped container.

void glassShine(cairo_t* cr, double x, double y0, double y1) {
    // The radius of 3 is half the width of 6, which gives the streak fully round ends. y1 is the
    // lower edge and not a height, so callers pass two positions, such as 96 and h - 20 for the
    // olive oil.
    style::roundedRect(cr, x, y0, 6, y1 - y0, 3);
    set(cr, kWhite.withAlpha(0.6));
    cairo_fill(cr);
}

// The sack has no lid to take off, so `pouring` changes nothing here but the ground shadow. The
// parts are painted back to front: sack, heap, rolled edge, label.
void drawFlour(cairo_t* cr, int w, int h, bool pouring) {
    const double cx = w / 2.0;
    // The shadow belongs to a container standing on a shelf. drawPourFrame rotates the whole
    // drawing, so a shadow left in would tilt with the sack and hang in mid-air. The other
    // ingredients leave it out in the same way.
    if (!pouring) spa::groundShadow(cr, cx, h - 4, w * 0.45, 5);
    // Paper sack, a little wider at the bottom, with its top rolled down.
    cairo_move_to(cr, 16, 34);
    cairo_line_to(cr, w - 16, 34);
    cairo_curve_to(cr, w - 8, 80, w - 4, 130, w - 8, h - 14);
    cairo_curve_to(cr, w - 10, h - 4, 10, h - 4, 8, h - 14);
    cairo_curve_to(cr, 4, 130, 8, 80, 16, 34);
    cairo_close_path(cr);
    paintShape(cr, rgb(0xF6E3C2), 34, h, 3);
    // Flour heaped in the open top.
    Rng rng(std::string("mianfen"));
    // The heap is centred on y 32 with a half height of 16, so it covers about 16 to 48. The
    // rolled edge painted next spans 30 to 50 and hides the lower half, which makes the flour seem
    // to sit inside the sack.
    spa::blob(cr, cx, 32, w * 0.36, 16, rng, 0.1, 9);
    paintShape(cr, kFlourC, 16, 48, 2.5);
    style::roundedRect(cr, 10, 30, w - 20, 20, 9);
    paintShape(cr, rgb(0xE8CDA2), 30, 50, 3);
    // Label with a wheat ear.
    style::ellipse(cr, cx, h * 0.6, w * 0.32, h * 0.2);
    set(cr, kCream);
    cairo_fill_preserve(cr);
    outline(cr, kGold, 3);
    cairo_move_to(cr, cx, h * 0.74);
    cairo_line_to(cr, cx, h * 0.46);
    set(cr, kGold.darker(0.8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i)
        for (int side = -1; side <= 1; side += 2) {
            // Each grain gets its own saved state, because the translate and rotate would
            // otherwise pile up from grain to grain. side takes only -1 and 1, so the four rows, 8
            // px apart, carry mirrored pairs leaning away from the stalk.
            scoped(cr, [&] {
                cairo_translate(cr, cx + side * 5, h * 0.5 + i * 8);
                cairo_rotate(cr, side * 0.6);
                style::ellipse(cr, 0, 0, 3.5, 6.5);
                paintShape(cr, kGold, -6, 6, 1.5);
            });
        }
    style::gloss(cr, 22, 90, 4, 26, 0.4);
}

// The jar is built in layers: glass, petals clipped to the jar, outline, shine, rim. When upright,
// a bloom on top closes the mouth; when pouring, it is left out and the bare rim shows.
void drawRose(cairo_t* cr, int w, int h, bool pouring) {
    const double cx = w / 2.0;
    if (!pouring) spa::groundShadow(cr, cx, h - 4, w * 0.42, 5);
    Rng rng(std::string("meigui"));
    // Glass jar of petals.
    const double top = 52;
    cairo_move_to(cr, cx - 30, top);
    cairo_line_to(cr, cx + 30, top);
    cairo_curve_to(cr, cx + 30, top + 12, w - 8, top + 18, w - 8, top + 46);
    cairo_line_to(cr, w - 8, h - 18);
    cairo_curve_to(cr, w - 8, h - 4, 8, h - 4, 8, h - 18);
    cairo_line_to(cr, 8, top + 46);
    cairo_curve_to(cr, 8, top + 18, cx - 30, top + 12, cx - 30, top);
    cairo_close_path(cr);
    // The fill below consumes the current path, yet the same outline is needed again for the clip
    // and for the edge. The copy is owned here and has to be released with cairo_path_destroy
    // after its last use.
    cairo_path_t* jar = cairo_copy_path(cr);
    set(cr, kGlass);
    cairo_fill(cr);
    // Petals are scattered over a plain rectangle and would stick out past the curved shoulders
    // without the clip. The edge is stroked after this block, so it is not cut by the clip and
    // covers the petals' cut sides.
    scoped(cr, [&] {
        cairo_append_path(cr, jar);
        cairo_clip(cr);
        // i % 3 is zero for 0, 3, 6 and so on up to 24, so 9 of the 26 petals get the lighter pink
        // and the other 17 the base colour.
        for (int i = 0; i < 26; ++i) {
            double x = rng.uniform(12, w - 12), y = rng.uniform(top + 26, h - 8);
            scoped(cr, [&] {
                cairo_translate(cr, x, y);
                cairo_rotate(cr, rng.uniform(0, M_PI));
                spa::heartPath(cr, 0, 0, rng.uniform(7, 10));
                set(cr, i % 3 ? kRosePetal : kRosePetal.lighter(0.35));
                cairo_fill_preserve(cr);
                outline(cr, kRosePetal, 1.5);
            });
        }
    });
    cairo_append_path(cr, jar);
    outline(cr, rgb(0x9CC8E8), 3);
    cairo_path_destroy(jar);
    glassShine(cr, 16, top + 40, h - 24);
    // Jar rim.
    style::roundedRect(cr, cx - 34, top - 8, 68, 14, 6);
    paintShape(cr, rgb(0xDDF0FF), top - 8, top + 6, 2.5);
    if (!pouring) {
        // A rose bloom sitting in the jar's mouth.
        for (int side = -1; side <= 1; side += 2) {
            scoped(cr, [&] {
                cairo_translate(cr, cx + side * 24, top - 10);
                cairo_rotate(cr, side * 0.7);
                style::ellipse(cr, 0, 0, 16, 8);
                paintShape(cr, kTeal, -8, 8, 2);
            });
        }
        // The bloom spans y 4 to 56, while the jar rim starts at 44. Being painted after the rim,
        // it overlaps it and looks as if it rests in the mouth. The two leaves go first so that
        // the bloom covers their inner ends.
        cairo_arc(cr, cx, 30, 26, 0, 2 * M_PI);
        paintShape(cr, kRosePetal, 4, 56, 3);
        // Three open arcs suggest the curled petals. The radii are 18, 12 and 6, and each arc
        // starts one radian later than the one before. Each covers 1.6 pi, so the gap wanders
        // round instead of lining up.
        for (int i = 0; i < 3; ++i) {
            cairo_arc(cr, cx + (i - 1) * 2, 30 - i, 18 - i * 6, 0.2 + i, 0.2 + i + 1.6 * M_PI);
            set(cr, kRosePetal.darker(0.75));
            cairo_set_line_width(cr, 2.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        style::gloss(cr, cx - 10, 18, 7, 4, 0.6);
    }
}

void drawGreenTea(cairo_t* cr, int w, int h, bool pouring) {
    const double cx = w / 2.0;
    if (!pouring) spa::groundShadow(cr, cx, h - 4, w * 0.44, 5);
    // Glass jar full of bright matcha powder.
    const double top = 34;
    style::roundedRect(cr, 10, top, w - 20, h - top - 4, 22);
    // Copied for the same reason as the rose jar: one outline serves as glass, as clip and as
    // edge, and each of those uses consumes the path.
    cairo_path_t* jar = cairo_copy_path(cr);
    set(cr, kGlass);
    cairo_fill(cr);
    scoped(cr, [&] {
        cairo_append_path(cr, jar);
        cairo_clip(cr);
        // The powder's wavy surface is closed down to the canvas corners, and the clip trims it to
        // the jar. A Bezier curve stays within the range of its control points, here top + 16 to
        // top + 30, so speck centres starting at top + 30 do not float above the powder.
        cairo_move_to(cr, 0, top + 26);
        cairo_curve_to(cr, w * 0.3, top + 16, w * 0.7, top + 30, w, top + 20);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        shadeFill(cr, kTeaC, top + 16, h);
        // Empties the path before the specks. cairo_arc draws a line from an existing current
        // point to the start of the arc, so a leftover powder outline would be joined to the first
        // speck.
        cairo_new_path(cr);
        Rng rng(std::string("lvchafen"));
        for (int i = 0; i < 40; ++i) {
            cairo_arc(cr, rng.uniform(12, w - 12), rng.uniform(top + 30, h - 8), rng.uniform(1, 2),
                      0, 2 * M_PI);
            set(cr, kTeaC.darker(0.75).withAlpha(0.6));
            cairo_fill(cr);
        }
    });
    cairo_append_path(cr, jar);
    outline(cr, rgb(0x9CC8E8), 3);
    cairo_path_destroy(jar);
    glassShine(cr, 18, top + 14, h - 22);
    // Label with a tea leaf.
    spa::label(cr, cx - 32, h * 0.52, 64, 40, kTeal);
    scoped(cr, [&] {
        cairo_translate(cr, cx, h * 0.52 + 20);
        cairo_rotate(cr, -0.6);
        style::ellipse(cr, 0, 0, 18, 9);
        paintShape(cr, kTeaC, -9, 9, 2);
        cairo_move_to(cr, -16, 0);
        cairo_line_to(cr, 16, 0);
        set(cr, kTeaC.darker(0.6));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
    // The lid covers y 12 to 38 and its knob sticks out above it. A tipped jar would lose the lid,
    // so the pouring version shows a thin glass rim at the mouth instead.
    if (!pouring) {
        // Wooden lid.
        style::roundedRect(cr, 6, top - 22, w - 12, 26, 10);
        paintShape(cr, kWood, top - 22, top + 4, 3);
        style::ellipse(cr, cx, top - 24, 12, 6);
        paintShape(cr, kWoodDeep, top - 30, top - 18, 2.5);
    } else {
        style::roundedRect(cr, 8, top - 6, w - 16, 10, 5);
        paintShape(cr, rgb(0xDDF0FF), top - 6, top + 4, 2.5);
    }
}

// The gradient's inner circle lies 0.4 r up and to the left of the centre, which puts the
// highlight there and makes the disc look round. The fill preserves the path so that the outline
// can follow the same circle. The berry is used both for the basket and for the falling stream.
void berry(cairo_t* cr, double x, double y, double r) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.4, r * 0.1, x, y, r);
    Color a = kBerry.lighter(0.45), b = kBerry.darker(0.8);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // cairo_set_source holds its own reference to the pattern, so the one taken at creation can be
    // dropped as soon as the fill is done. Without this, each berry would leak a pattern.
    cairo_pattern_destroy(p);
    outline(cr, kBerry, 1.6);
    // The little crown.
    style::starPath(cr, x + r * 0.2, y - r * 0.3, r * 0.32, r * 0.14);
    set(cr, kBerry.darker(0.55));
    cairo_fill(cr);
}

void drawBlueberry(cairo_t* cr, int w, int h, bool pouring) {
    const double cx = w / 2.0;
    if (!pouring) spa::groundShadow(cr, cx, h - 4, w * 0.45, 5);
    Rng rng(std::string("lanmei"));
    // The rim splits the drawing: berries are placed around and above this line first, and the
    // basket is painted over them from here down. Painting the basket first would leave whole
    // berries lying on its front.
    const double rim = h * 0.42;
    // Heap of berries above the rim.
    for (int i = 0; i < 14; ++i) {
        // The last term lowers berries towards the sides, so the pile forms a mound. On the 130
        // wide canvas the centre is 65, and a berry at x 20 sits 45 * 0.25 = 11.25 px lower than
        // one at the centre with the same random height.
        double x = rng.uniform(20, w - 20), y = rim - rng.uniform(0, 26) + std::fabs(x - cx) * 0.25;
        berry(cr, x, y, rng.uniform(11, 14));
    }
    if (!pouring) {
        scoped(cr, [&] {
            cairo_translate(cr, cx + 26, rim - 34);
            cairo_rotate(cr, 0.5);
            style::ellipse(cr, 0, 0, 17, 8);
            paintShape(cr, kTeal, -8, 8, 2);
        });
    }
    // Woven basket.
    cairo_move_to(cr, 4, rim);
    cairo_line_to(cr, w - 4, rim);
    cairo_curve_to(cr, w - 8, h - 20, w - 24, h - 6, cx, h - 6);
    cairo_curve_to(cr, 24, h - 6, 8, h - 20, 4, rim);
    cairo_close_path(cr);
    cairo_path_t* basket = cairo_copy_path(cr);
    paintShape(cr, kWood, rim, h, 3);
    scoped(cr, [&] {
        cairo_append_path(cr, basket);
        cairo_clip(cr);
        // The seams start at rim + 12 and repeat every 14 px. The light strands below fill rim + 2
        // to rim + 12 in each row, so each seam falls at the lower edge of a row of strands.
        for (double y = rim + 12; y < h; y += 14) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
        set(cr, kWoodDeep);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Strands are 9 wide at a pitch of 18, and odd rows start 9 further right. Each strand
        // therefore sits under a gap of the row above, which gives the woven look. The clip cuts
        // strands that cross the basket's curved side.
        for (int row = 0; row * 14 + rim < h; ++row)
            for (double x = (row % 2) * 9; x < w; x += 18) {
                style::roundedRect(cr, x, rim + row * 14 + 2, 9, 10, 4);
                set(cr, kWood.lighter(0.3));
                cairo_fill(cr);
            }
    });
    cairo_path_destroy(basket);
    // Painted last so that the band hides the straight cut between berries and basket.
    style::roundedRect(cr, 0, rim - 6, w, 14, 7);
    paintShape(cr, kWoodDeep, rim - 6, rim + 8, 2.5);
}

// Fills the bottle outline in the current path: glass, the liquid from
// liquidTop down (inset from the sides), then the edge.
void glassBottle(cairo_t* cr, int w, int h, double liquidTop, const Color& liquid, double inset,
                 const Color& edge) {
    // The caller has to build the outline immediately before the call, as nothing here creates
    // one. The copy is needed because the glass fill, the clip and the final edge each consume the
    // path. The path is used up on return.
    cairo_path_t* bottle = cairo_copy_path(cr);
    set(cr, kGlass);
    cairo_fill(cr);
    scoped(cr, [&] {
        cairo_append_path(cr, bottle);
        cairo_clip(cr);
        // The rectangle starts at the liquid's surface and is as large as the whole canvas, so it
        // runs off the bottom. The clip to the bottle gives the liquid its real sides and base, so
        // only liquidTop matters here.
        cairo_rectangle(cr, 0, liquidTop, w, h);
        spa::cylinderFill(cr, liquid, inset, w - inset);
        cairo_new_path(cr);
    });
    cairo_append_path(cr, bottle);
    outline(cr, edge, 3);
    cairo_path_destroy(bottle);
}

void drawOliveOil(cairo_t* cr, int w, int h, bool pouring) {
    const double cx = w / 2.0;
    if (!pouring) spa::groundShadow(cr, cx, h - 4, w * 0.45, 5);
    spa::bottlePath(cr, cx, 26, 86, h - 4, w - 10, 24, 14);
    glassBottle(cr, w, h, 70, kOliveC, 5, kOliveC.darker(0.8));
    glassShine(cr, 14, 96, h - 20);
    // Label with an olive sprig.
    spa::label(cr, 12, h * 0.55, w - 24, 44, rgb(0x6E9A3C));
    // The olives stand at 14 px steps with the middle one 10 px lower and darker. The rotation
    // runs -0.5, 0, 0.5, which fans them out as if they hung from one sprig.
    for (int i = 0; i < 3; ++i) {
        scoped(cr, [&] {
            cairo_translate(cr, cx - 14 + i * 14, h * 0.55 + 16 + (i % 2) * 10);
            cairo_rotate(cr, (i - 1) * 0.5);
            style::ellipse(cr, 0, 0, 6, 9);
            paintShape(cr, i == 1 ? rgb(0x4E6B2A) : rgb(0x8DB04A), -9, 9, 1.8);
        });
    }
    if (!pouring) {
        style::roundedRect(cr, cx - 13, 6, 26, 26, 6);
        paintShape(cr, kWoodDeep, 6, 32, 2.5);
    }
    // The glass lip spans y 26 to 34 and is painted over the cork, which ends at 32, so the cork
    // looks pushed into the neck. It is drawn in both states because the tipped bottle keeps its
    // lip.
    style::roundedRect(cr, cx - 15, 26, 30, 8, 4);
    paintShape(cr, rgb(0xDDF0FF), 26, 34, 2);
}

void drawHoney(cairo_t* cr, int w, int h, bool pouring) {
    const double cx = w / 2.0;
    if (!pouring) spa::groundShadow(cr, cx, h - 4, w * 0.45, 5);
    // Dipper behind the pot.
    if (!pouring) {
        // The dipper's shaft reaches down to about y 70, well below the pot's top at 40. Painting
        // the pot afterwards hides that end, so this block has to stay ahead of it.
        scoped(cr, [&] {
            cairo_translate(cr, cx + 22, 30);
            cairo_rotate(cr, 0.35);
            style::roundedRect(cr, -4, -28, 8, 70, 4);
            paintShape(cr, kWood, -28, 42, 2.5);
            for (int i = 0; i < 3; ++i) {
                style::roundedRect(cr, -11, -34 + i * 8, 22, 7, 3.5);
                paintShape(cr, kWoodDeep, -34 + i * 8, -27 + i * 8, 2);
            }
        });
    }
    // Round honey pot.
    const double top = 40;
    cairo_move_to(cr, cx - 34, top);
    cairo_line_to(cr, cx + 34, top);
    // The control points lie outside the canvas on purpose. A Bezier curve is only pulled towards
    // them: on the 124 wide canvas the pot's side reaches about x 117, so the belly is full but
    // not cut off.
    cairo_curve_to(cr, w + 6, top + 20, w, h - 6, cx, h - 4);
    cairo_curve_to(cr, 0, h - 6, -6, top + 20, cx - 34, top);
    cairo_close_path(cr);
    paintShape(cr, kHoneyC, top, h, 3);
    // Honey dripping over the rim.
    cairo_move_to(cr, cx - 40, top + 2);
    cairo_line_to(cr, cx + 40, top + 2);
    cairo_line_to(cr, cx + 40, top + 12);
    // Drips are added from right to left. Even steps hang 16 px and odd ones 6 px; C++ gives -3 %
    // 2 as -1, so the test against 0 also works left of the centre. Each drip ends at x - 6, which
    // is the next drip's x + 4, so the edge continues without a jump.
    for (int i = 4; i >= -4; --i) {
        double x = cx + i * 10, d = (i % 2 == 0) ? 16 : 6;
        cairo_curve_to(cr, x + 4, top + 12, x + 4, top + 12 + d, x, top + 12 + d);
        cairo_curve_to(cr, x - 4, top + 12 + d, x - 4, top + 12, x - 6, top + 12);
    }
    cairo_close_path(cr);
    paintShape(cr, rgb(0xFFCB5C), top, top + 30, 2);
    style::roundedRect(cr, cx - 40, top - 10, 80, 14, 7);
    paintShape(cr, kHoneyC.darker(0.9), top - 10, top + 4, 2.5);
    // Label: a honeycomb cell and a tiny bee.
    spa::label(cr, cx - 28, h * 0.52, 56, 36, kHoneyC.darker(0.7));
    // The first cairo_line_to then has no current point and acts as a move, so the loop needs no
    // special first corner. The corners start at 30 degrees and step by 60, which stands the
    // hexagon on a point, from 8 to 28 px below the label's top.
    cairo_new_sub_path(cr);
    for (int i = 0; i < 6; ++i) {
        double a = M_PI / 6 + i * M_PI / 3;
        cairo_line_to(cr, cx - 10 + std::cos(a) * 10, h * 0.52 + 18 + std::sin(a) * 10);
    }
    cairo_close_path(cr);
    paintShape(cr, kHoneyC, h * 0.52 + 8, h * 0.52 + 28, 1.8);
    style::ellipse(cr, cx + 12, h * 0.52 + 18, 8, 6);
    paintShape(cr, kLemon, h * 0.52 + 12, h * 0.52 + 24, 1.5);
    cairo_move_to(cr, cx + 10, h * 0.52 + 12);
    cairo_line_to(cr, cx + 10, h * 0.52 + 24);
    cairo_move_to(cr, cx + 14, h * 0.52 + 12);
    cairo_line_to(cr, cx + 14, h * 0.52 + 24);
    set(cr, kInk);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    style::gloss(cr, cx - 34, h * 0.5, 6, 18, 0.5);
}

void blossom(cairo_t* cr, double x, double y, double r) {
    spa::flower(cr, x, y, r, kWhite, kLemon);
    // The five petals are collected in one path, 72 degrees apart from straight up, and stroked
    // together as orange rings over the white flower. Both distance and size scale with r, so the
    // label and the bulb can use different sizes.
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        style::ellipse(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, r * 0.45,
                       r * 0.45);
    }
    set(cr, kOrange.withAlpha(0.8));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Unlike the other bottles, this one is painted as one solid cylinder, so it shows no liquid
// level. The collar stays in both states; only the dropper and its blossom go when pouring,
// because the dropper would be out of the bottle.
void drawEssentialOil(cairo_t* cr, int w, int h, bool pouring) {
    const double cx = w / 2.0;
    if (!pouring) spa::groundShadow(cr, cx, h - 4, w * 0.45, 5);
    // Amber dropper bottle.
    spa::bottlePath(cr, cx, 92, 118, h - 4, w - 12, 30, 14);
    spa::paintCylinder(cr, kBlossomOil, 6, w - 6, 3);
    glassShine(cr, 14, 126, h - 20);
    spa::label(cr, 12, h * 0.66, w - 24, 44, kOrange.darker(0.8));
    blossom(cr, cx, h * 0.66 + 22, 13);
    // Collar and dropper bulb.
    style::roundedRect(cr, cx - 19, 80, 38, 20, 6);
    paintShape(cr, kGold, 80, 100, 2.5);
    if (!pouring) {
        cairo_move_to(cr, cx - 13, 82);
        cairo_line_to(cr, cx - 13, 40);
        cairo_curve_to(cr, cx - 13, 6, cx + 13, 6, cx + 13, 40);
        cairo_line_to(cr, cx + 13, 82);
        cairo_close_path(cr);
        paintShape(cr, kWhite, 8, 82, 3);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, cx - 10, 56 + i * 7);
            cairo_line_to(cr, cx + 10, 56 + i * 7);
        }
        set(cr, rgb(0xE0D0D8));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        blossom(cr, cx + 16, 40, 11);
    }
}

void drawMilk(cairo_t* cr, int w, int h, bool pouring) {
    const double cx = w / 2.0;
    if (!pouring) spa::groundShadow(cr, cx, h - 4, w * 0.45, 5);
    spa::bottlePath(cr, cx, 22, 64, h - 4, w - 12, 40, 16);
    glassBottle(cr, w, h, 44, kMilkC, 6, rgb(0x9CC8E8));
    // Cow-spotted label.
    scoped(cr, [&] {
        style::roundedRect(cr, 10, h * 0.5, w - 20, h * 0.3, 10);
        set(cr, kSky.lighter(0.4));
        cairo_fill_preserve(cr);
        outline(cr, kBlue, 2.5);
        style::roundedRect(cr, 10, h * 0.5, w - 20, h * 0.3, 10);
        cairo_clip(cr);
        Rng rng(std::string("niunai"));
        for (int i = 0; i < 4; ++i) {
            spa::blob(cr, rng.uniform(16, w - 16), rng.uniform(h * 0.52, h * 0.78), 8, 6, rng, 0.25,
                      8);
            set(cr, kInk.withAlpha(0.75));
            cairo_fill(cr);
        }
    });
    glassShine(cr, 16, 70, h - 20);
    if (!pouring) {
        style::roundedRect(cr, cx - 24, 10, 48, 18, 7);
        paintShape(cr, kBlue, 10, 28, 2.5);
        cairo_arc(cr, cx, 19, 4, 0, 2 * M_PI);
        set(cr, kWhite);
        cairo_fill(cr);
    } else {
        style::roundedRect(cr, cx - 22, 18, 44, 8, 4);
        paintShape(cr, rgb(0xDDF0FF), 18, 26, 2);
    }
}

using IngredientFn = void (*)(cairo_t*, int, int, bool);

// What falls out of a tipped container.
enum class Stream { Powder, Petals, Berries, Liquid, Drops };

// One row ties together the shelf sprite, the pour frames and the recipe icons of an ingredient.
// drawIngredientIcon and drawPourFrame work from this row alone, so a new ingredient needs a row
// and a draw function, plus a new stream case only if it falls in a new way.
struct Ingredient {
    const char* name;        // sprite on the shelf
    // Serves twice: as the stem of the file names and, with the frame number, as the random seed
    // of the pour. Renaming it therefore also reshuffles the splashes and grains. It can differ
    // from the sprite's name, as it does for the essential oil.
    const char* pourFormat;  // pour frames, numbered 1..3
    Pt at;
    // The canvas that `draw` lays itself out on. Icons and pour frames keep these sizes and scale
    // the context instead, because many offsets inside the draw functions are fixed pixel values.
    int w, h;
    IngredientFn draw;
    Stream stream;
    // Read for liquid, powder and drops. Petals and berries paint with their own fixed colours, so
    // changing this value does not affect those two streams.
    Color color;
    // Base width in pixels before the per-frame growth. Only the liquid and powder streams read
    // it; the rows with petals, berries or drops leave it at 0.
    double streamWidth;
};

// The order is part of the contract: drawPage and drawRecipeBoard pick ingredients by index, for
// example 3 for the blueberries. Each height is twice the distance from the item's y to its shelf,
// so a sprite centred on that point stands exactly on the board. int() cuts off fractions, and the
// + 0.5 on two rows rounds instead.
const std::array<Ingredient, 8> kIngredients = {{
    {"mianfen.png", "mianfen", kFlourAt, 128, int(2 * (kCounter - kFlourAt.y)), drawFlour,
     Stream::Powder, kFlourC, 18},
    {"meigui.png", "meigui", kRoseAt, 120, int(2 * (kShelfTop - kRoseAt.y) + 0.5), drawRose,
     Stream::Petals, kRosePetal, 0},
    {"lv cha fen.png", "lvchafen", kGreenTeaAt, 112, int(2 * (kShelfMid - kGreenTeaAt.y)),
     drawGreenTea, Stream::Powder, kTeaC, 16},
    {"lanmei.png", "lanmei", kBlueberryAt, 130, int(2 * (kShelfTop - kBlueberryAt.y)),
     drawBlueberry, Stream::Berries, kBerry, 0},
    {"ganlanyou.png", "ganlanyou", kOliveOilAt, 84, int(2 * (kCounter - kOliveOilAt.y)),
     drawOliveOil, Stream::Liquid, kOliveC, 9},
    {"fengmi.png", "fengmi", kHoneyAt, 124, int(2 * (kShelfMid - kHoneyAt.y)), drawHoney,
     Stream::Liquid, kHoneyC, 14},
    {"jingyou.png", "chenghuajingyou", kOilAt, 84, int(2 * (kShelfTop - kOilAt.y)),
     drawEssentialOil, Stream::Drops, kBlossomOil, 0},
    {"niunai.png", "niunai", kMilkAt, 96, int(2 * (kShelfMid - kMilkAt.y) + 0.5), drawMilk,
     Stream::Liquid, kMilkC, 12},
}};

// Draws an ingredient scaled to fit a box centred on (cx, cy).
void drawIngredientIcon(cairo_t* cr, const Ingredient& in, double cx, double cy, double bw,
                        double bh) {
    // The smaller ratio keeps the proportions and fits both sides. A 100 x 200 item in a 70 x 160
    // box gives 0.7 and 0.8, so it is drawn at 0.7 as 70 x 140. The translate then subtracts half
    // of the scaled size to centre it.
    double k = std::min(bw / in.w, bh / in.h);
    scoped(cr, [&] {
        cairo_translate(cr, cx - in.w * k / 2, cy - in.h * k / 2);
        cairo_scale(cr, k, k);
        // Icons use the upright version, so they come with lid, toppings and ground shadow, just
        // like the sprite on the shelf.
        in.draw(cr, in.w, in.h, false);
    });
}

// ---------------------------------------------------------------------------
// Pour frames: the ingredient tipped over the bowl, pouring into it.

void drawPourFrame(cairo_t* cr, const Ingredient& in, int frame) {
    // The frame number is part of the seed, for example "lanmei2", so each frame scatters its
    // pieces differently and the animation appears to move.
    Rng rng(std::string(in.pourFormat) + std::to_string(frame));
    // Frames 1 to 3 tip the container by 110, 120 and 130 degrees. With y pointing down, a
    // positive angle turns clockwise, and past 90 degrees the mouth lies below the container's
    // centre.
    const double tilt = (100 + frame * 10) * M_PI / 180;  // clockwise, mouth to the right
    const double k = 0.86;
    const double maxDim = std::max(in.w, in.h) * k;
    // Container centre up and to the left of the bowl, mouth towards it.
    const Pt c = {kPourLanding.x - 70 - maxDim * 0.25, kPourLanding.y - 120 - in.w * k * 0.2};
    // Distance from the container's centre to its mouth after scaling, less 8 px so that the
    // stream begins inside the lip and no gap opens between the two.
    const double mouthR = in.h * k / 2 - 8;
    // This is the upright mouth point (0, -mouthR) turned by the tilt. For a 140 px tall item
    // mouthR is 52.2, and at 110 degrees the mouth lies about 49 px right of and 18 px below the
    // centre. It has to use the same tilt and scale as the container drawn at the end.
    const Pt mouth = {c.x + std::sin(tilt) * mouthR, c.y - std::cos(tilt) * mouthR};
    const Pt land = kPourLanding;
    // The stream first, so it leaves from behind the container's lip.
    switch (in.stream) {
        case Stream::Liquid: {
            // A falling ribbon: leaves the lip sideways and drops into the bowl.
            const double wdt = in.streamWidth * (0.85 + 0.1 * frame);
            // The curve is rebuilt for each of the three strokes because cairo_stroke clears the
            // path. The dark stroke is 4 px wider and leaves a 2 px border on both sides; the
            // white one is a quarter as wide. The base width grows with the frame: honey's 14
            // becomes 13.3, 14.7 and 16.1.
            auto ribbon = [&] {
                cairo_new_path(cr);
                cairo_move_to(cr, mouth.x, mouth.y);
                cairo_curve_to(cr, mouth.x + 26, mouth.y - 4, land.x - 4, land.y - 110, land.x,
                               land.y + 12);
            };
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            ribbon();
            set(cr, in.color.darker(0.65));
            cairo_set_line_width(cr, wdt + 4);
            cairo_stroke(cr);
            ribbon();
            set(cr, in.color);
            cairo_set_line_width(cr, wdt);
            cairo_stroke(cr);
            ribbon();
            set(cr, kWhite.withAlpha(0.45));
            cairo_set_line_width(cr, wdt * 0.25);
            cairo_stroke(cr);
            // Splash drops where it lands.
            for (int i = 0; i < 2 + frame; ++i) {
                double x = land.x + rng.uniform(-22, 22), y = land.y - 4 - rng.uniform(0, 22);
                style::ellipse(cr, x, y, 3.5, 4.5);
                paintShape(cr, in.color, y - 5, y + 5, 1.5);
            }
            break;
        }
        case Stream::Powder: {
            // A soft falling cloud of powder with grains around it.
            auto column = [&] {
                // Stroked twice: first darker, half transparent and 6 px wider as a soft edge,
                // then almost opaque in the powder's own colour. Both widths grow by 2 px per
                // frame, so flour's core goes from 20 to 24 px.
                cairo_new_path(cr);
                cairo_move_to(cr, mouth.x, mouth.y);
                cairo_curve_to(cr, mouth.x + 18, mouth.y + 10, land.x - 6, land.y - 90, land.x,
                               land.y + 12);
            };
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            column();
            set(cr, in.color.darker(0.8).withAlpha(0.6));
            cairo_set_line_width(cr, in.streamWidth + 6 + frame * 2);
            cairo_stroke(cr);
            column();
            set(cr, in.color.withAlpha(0.95));
            cairo_set_line_width(cr, in.streamWidth + frame * 2);
            cairo_stroke(cr);
            // Later frames get more grains: 22, 28, then 34. t is the share of the fall already
            // covered, and the sideways spread grows with it from about 7 px near the mouth to 20
            // px at the bowl, like dust fanning out.
            for (int i = 0; i < 16 + frame * 6; ++i) {
                double t = rng.uniform(0.1, 1);
                double x = mouth.x + (land.x - mouth.x) * t + rng.uniform(-1, 1) * (6 + t * 14);
                double y = mouth.y + (land.y - mouth.y) * t;
                cairo_arc(cr, x, y, rng.uniform(1.5, 3), 0, 2 * M_PI);
                set(cr, in.color.darker(0.85));
                cairo_fill(cr);
            }
            // Three overlapping puffs form the heap where the powder lands. i % 2 is 1 only for
            // the middle one, which lifts it 6 px above its neighbours.
            for (int i = 0; i < 3; ++i) {
                double x = land.x + (i - 1) * 20, y = land.y - 2 - (i % 2) * 6;
                spa::blob(cr, x, y, 14, 9, rng, 0.15, 8);
                set(cr, in.color.withAlpha(0.9));
                cairo_fill_preserve(cr);
                outline(cr, in.color.darker(0.85), 1.5);
            }
            break;
        }
        case Stream::Petals:
        case Stream::Berries: {
            // Frames show 5, 6 and 7 pieces. The fall is cut into n equal parts with one piece in
            // each, so pieces are spread along the whole way and do not bunch up. With n = 5, the
            // third piece gets t between 0.42 and 0.58.
            const int n = 4 + frame;
            for (int i = 0; i < n; ++i) {
                double t = (i + rng.uniform(0.1, 0.9)) / n;
                double x = mouth.x + (land.x - mouth.x) * t + rng.uniform(-10, 10);
                double y = mouth.y + (land.y - mouth.y) * t;
                if (in.stream == Stream::Berries) {
                    berry(cr, x, y, 11);
                } else {
                    scoped(cr, [&] {
                        cairo_translate(cr, x, y);
                        cairo_rotate(cr, rng.uniform(0, 2 * M_PI));
                        spa::heartPath(cr, 0, 0, 9);
                        set(cr, i % 2 ? kRosePetal : kRosePetal.lighter(0.35));
                        cairo_fill_preserve(cr);
                        outline(cr, kRosePetal, 1.5);
                    });
                }
            }
            break;
        }
        case Stream::Drops: {
            for (int i = 0; i < 3; ++i) {
                // Each frame moves the drops on by a ninth of the fall. Frame 1 has them at 0.11,
                // 0.44 and 0.78, and in frame 3 the last reaches 1 and fmod wraps it to 0. Playing
                // frame 1 after frame 3 thus continues the motion evenly. Dividing by 3.0 avoids
                // integer division.
                double t = std::fmod((i + frame / 3.0) / 3.0, 1.0);
                double x = mouth.x + (land.x - mouth.x) * t + 6;
                double y = mouth.y + 8 + (land.y - mouth.y - 8) * t;
                cairo_move_to(cr, x, y - 11);
                cairo_curve_to(cr, x + 2, y - 6, x + 7, y - 3, x + 7, y + 2);
                // The arc from 0 to pi passes through the bottom, as y points down, and forms the
                // round belly of the drop. The two curves on either side run up to the tip at y -
                // 11.
                cairo_arc(cr, x, y + 2, 7, 0, M_PI);
                cairo_curve_to(cr, x - 7, y - 3, x - 2, y - 6, x, y - 11);
                cairo_close_path(cr);
                paintShape(cr, in.color, y - 11, y + 9, 2);
                style::gloss(cr, x - 2.5, y + 1, 1.8, 3, 0.8);
            }
            for (int i = 0; i < 3; ++i) {
                double a = -M_PI / 2 + (i - 1) * 0.6;
                spa::twinkle(cr, land.x + std::cos(a) * 30, land.y - 14 + std::sin(a) * 16, 6,
                             kWhite);
            }
            break;
        }
    }
    // Cairo applies the last transform to the points first: the canvas centre moves to the origin,
    // then the item is scaled, turned and placed at c. Swapping the steps would turn it about its
    // corner and move the mouth away from where the stream starts.
    scoped(cr, [&] {
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, tilt);
        cairo_scale(cr, k, k);
        cairo_translate(cr, -in.w / 2.0, -in.h / 2.0);
        in.draw(cr, in.w, in.h, true);
    });
}

// ---------------------------------------------------------------------------
// The mixing bowl, in two layers so ingredients and the stirrer go inside.

const Color kBowlC = rgb(0xFFFFFF);
const Color kBowlBand = rgb(0xFF9CC0);

// The outline runs down the left side, along the flat base and up the right, then back along the
// front half of the rim. The body therefore ends at the front lip and does not cover the opening.
// It only builds the path; filling, clipping and stroking are left to the caller.
void bowlBodyPath(cairo_t* cr) {
    const double cx = kBowlMouth.x, my = kBowlMouth.y;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - kBowlMouthRx - 6, my);
    cairo_curve_to(cr, cx - kBowlMouthRx, my + 110, cx - 70, kBowlH - 18, cx - 52, kBowlH - 14);
    cairo_line_to(cr, cx + 52, kBowlH - 14);
    cairo_curve_to(cr, cx + 70, kBowlH - 18, cx + kBowlMouthRx, my + 110, cx + kBowlMouthRx + 6,
                   my);
    // Front half of the rim closes the body.
    cairo_save(cr);
    cairo_translate(cr, cx, my);
    cairo_scale(cr, kBowlMouthRx + 6, kBowlMouthRy + 5);
    cairo_arc(cr, 0, 0, 1, 0, M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
}

// The foot goes first, so the body covers its upper part and about 10 px remain visible. The
// body's outline is then used for the shading, for the clip of the decoration and, last, for the
// edge that covers the band's cut ends.
void drawBowlBody(cairo_t* cr) {
    const double cx = kBowlMouth.x, my = kBowlMouth.y;
    // Foot.
    style::roundedRect(cr, cx - 60, kBowlH - 24, 120, 20, 8);
    paintShape(cr, kBowlBand, kBowlH - 24, kBowlH - 4, 3);
    bowlBodyPath(cr);
    cairo_path_t* body = cairo_copy_path(cr);
    spa::cylinderFill(cr, kBowlC, cx - kBowlMouthRx, cx + kBowlMouthRx);
    cairo_new_path(cr);
    scoped(cr, [&] {
        cairo_append_path(cr, body);
        cairo_clip(cr);
        // Pink band and polka dots.
        cairo_move_to(cr, 0, my + 56);
        cairo_curve_to(cr, cx - 60, my + 80, cx + 60, my + 80, kBowlW, my + 56);
        cairo_line_to(cr, kBowlW, my + 76);
        cairo_curve_to(cr, cx + 60, my + 100, cx - 60, my + 100, 0, my + 76);
        cairo_close_path(cr);
        set(cr, kBowlBand);
        cairo_fill(cr);
        // Seven hearts are gathered in one path and filled together after the loop. Each step away
        // from the middle raises a heart by 6 px, from my + 110 up to my + 92 at the ends, so the
        // row follows the bowl's curve.
        for (int i = -3; i <= 3; ++i)
            spa::heartPath(cr, cx + i * 34, my + 110 - std::abs(i) * 6, 7);
        set(cr, kPink.lighter(0.3));
        cairo_fill(cr);
        style::gloss(cr, cx - 84, my + 40, 14, 30, 0.6);
    });
    cairo_append_path(cr, body);
    outline(cr, rgb(0xE8B4C8), 3.5);
    cairo_path_destroy(body);
}

// Despite the name this paints the complete bowl, front wall included. drawBowlFront repaints the
// near part over whatever was put in. The size arguments are ignored in favour of the kBowl
// constants, so other sizes have to be reached by scaling the context, as drawJar does.
void drawBowlBack(cairo_t* cr, int, int) {
    const double cx = kBowlMouth.x, my = kBowlMouth.y;
    spa::groundShadow(cr, cx, kBowlH - 8, 120, 10, 0.25);
    drawBowlBody(cr);
    // The opening: rim and the inside of the bowl.
    style::ellipse(cr, cx, my, kBowlMouthRx + 6, kBowlMouthRy + 5);
    paintShape(cr, kBowlC, my - kBowlMouthRy, my + kBowlMouthRy, 3);
    // The insets of 4 and 3 define the opening. drawBowlFront cuts its hole with the same values,
    // and drawBowlMain clips its paste to them, so all three have to change together.
    style::ellipse(cr, cx, my, kBowlMouthRx - 4, kBowlMouthRy - 3);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, my - kBowlMouthRy, 0, my + kBowlMouthRy);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.93, 0.86, 0.9);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.97, 0.98);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void drawBowlFront(cairo_t* cr, int, int) {
    // Everything of the bowl in front of the opening's centre line, drawn
    // exactly as in the back picture so the two layers line up.
    const double cx = kBowlMouth.x, my = kBowlMouth.y;
    scoped(cr, [&] {
        // Two clips are intersected. The first keeps what lies below the opening's centre line.
        // The second combines the canvas rectangle and the opening under the even-odd rule, which
        // leaves the opening as a hole. What remains is the front wall and front rim, so contents
        // already painted stay visible in the opening.
        cairo_rectangle(cr, 0, my, kBowlW, kBowlH);
        cairo_clip(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, 0, 0, kBowlW, kBowlH);
        style::ellipse(cr, cx, my, kBowlMouthRx - 4, kBowlMouthRy - 3);
        cairo_clip(cr);
        // The rule has to go back to winding before the bowl is drawn, because its own overlapping
        // fills would otherwise be evaluated as even-odd. The clip itself is already fixed and
        // does not change.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        drawBowlBack(cr, kBowlW, kBowlH);
    });
    // Lip of the front rim.
    cairo_save(cr);
    cairo_translate(cr, cx, my);
    cairo_scale(cr, kBowlMouthRx + 1, kBowlMouthRy + 1);
    cairo_arc(cr, 0, 0, 1, 0.05 * M_PI, 0.95 * M_PI);
    cairo_restore(cr);
    set(cr, rgb(0xE8B4C8));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// The workshop's bowl as one picture: the whole mixing bowl with both masks
// swirled together in it and a little sparkle over it, 40 px of headroom
// above the bowl canvas for the sparkles.
constexpr int kBowlMainTop = 40;
void drawBowlMain(cairo_t* cr, int, int) {
    // The shift applies to everything that follows and is not undone here, so all later
    // coordinates can stay those of the plain bowl. The highest sparkle is centred at my - 46,
    // which is what the extra room at the top is for.
    cairo_translate(cr, 0, kBowlMainTop);
    drawBowlBack(cr, kBowlW, kBowlH);
    const double cx = kBowlMouth.x, my = kBowlMouth.y;
    scoped(cr, [&] {
        style::ellipse(cr, cx, my, kBowlMouthRx - 4, kBowlMouthRy - 3);
        cairo_clip(cr);
        // The paste surface: the two masks twisted together like a swirl.
        const double sy = my + 3, rx = kBowlMouthRx - 10, ry = kBowlMouthRy - 8;
        style::ellipse(cr, cx, sy, rx, ry);
        paintShape(cr, spa::kMask2, sy - ry, sy + ry, 2.5);
        // The second mask fills the whole surface, and the first is laid over its left half. An
        // S-shaped edge runs from the top through the centre to the bottom, and the arc returns
        // along the left side. The scoped scale affects only the new points, since cairo does not
        // keep the path in the saved state.
        cairo_move_to(cr, cx + 6, sy - ry);
        cairo_curve_to(cr, cx - 70, sy - ry, cx - 60, sy, cx, sy);
        cairo_curve_to(cr, cx + 60, sy, cx + 70, sy + ry, cx - 6, sy + ry);
        scoped(cr, [&] {
            cairo_translate(cr, cx, sy);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, M_PI / 2, 3 * M_PI / 2);
        });
        cairo_close_path(cr);
        paintShape(cr, spa::kMask1, sy - ry, sy + ry, 2.5);
        // Swirl lines and bits of petal and leaf.
        Rng rng(std::string("guanzi_main"));
        for (int i = 0; i < 5; ++i) {
            double x = cx + rng.uniform(-90, 90), y = my + rng.uniform(-6, 14);
            cairo_arc(cr, x, y, rng.uniform(7, 12), rng.uniform(0, M_PI), rng.uniform(3.6, 5.4));
            set(cr, kWhite.withAlpha(0.55));
            cairo_set_line_width(cr, 2.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 9; ++i) {
            double x = cx + rng.uniform(-100, 100), y = my + rng.uniform(-8, 16);
            style::ellipse(cr, x, y, rng.uniform(2.5, 4), rng.uniform(1.5, 2.5));
            set(cr, i % 2 ? kRosePetal : spa::kMask2Deep);
            cairo_fill(cr);
        }
        style::gloss(cr, cx - 50, my - 4, 26, 5, 0.45);
    });
    // Comes after the paste so that the near wall and rim overlap it. The same order of back,
    // contents, front is used in drawFailDialog.
    drawBowlFront(cr, kBowlW, kBowlH);
    spa::twinkle(cr, cx - 96, my - 30, 11, kGold);
    spa::twinkle(cr, cx + 104, my - 24, 8, kWhite);
    spa::twinkle(cr, cx + 30, my - 46, 9, kPink);
}

// The stirrer lies flat, spoon to the left: turned -90 degrees to stir it
// stands upright with the spoon down in the bowl.
void drawStirrer(cairo_t* cr, int w, int h) {
    const double cy = h / 2.0;
    // Handle.
    style::roundedRect(cr, 70, cy - 8, w - 74, 16, 8);
    paintShape(cr, kWood, cy - 8, cy + 8, 3);
    style::ellipse(cr, w - 18, cy, 9, 9);
    paintShape(cr, kPink, cy - 9, cy + 9, 2.5);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 110 + i * 30, cy - 6);
        cairo_line_to(cr, 110 + i * 30, cy + 6);
    }
    set(cr, kWoodDeep);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Spatula blade.
    cairo_move_to(cr, 76, cy - 6);
    cairo_curve_to(cr, 56, cy - 8, 40, cy - h * 0.45, 16, cy - h * 0.42);
    cairo_curve_to(cr, 2, cy - h * 0.4, 2, cy + h * 0.4, 16, cy + h * 0.42);
    cairo_curve_to(cr, 40, cy + h * 0.45, 56, cy + 8, 76, cy + 6);
    cairo_close_path(cr);
    paintShape(cr, kWood.lighter(0.15), cy - h * 0.45, cy + h * 0.45, 3);
    style::ellipse(cr, 28, cy, 12, h * 0.22);
    set(cr, kWoodDeep.withAlpha(0.4));
    cairo_fill(cr);
    style::gloss(cr, 22, cy - h * 0.2, 10, 3, 0.6);
}

// ---------------------------------------------------------------------------
// Room, hutch and table.

void drawRoom(cairo_t* cr, int w, int h) {
    Rng rng(std::string("beijing.png"));
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.88);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.86, 0.84);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Striped wallpaper with little hearts.
    for (int x = 0; x < w; x += 56) {
        cairo_rectangle(cr, x, 0, 28, h);
        set(cr, kWhite.withAlpha(0.3));
        cairo_fill(cr);
    }
    // The rows are at 30, 100, 170 and so on, so y / 70 counts them as 0, 1, 2 in integer
    // division. Even rows start at x 42, the middle of a plain stripe, and odd rows 28 px further
    // right, in the middle of a white one.
    for (int y = 30; y < h; y += 70)
        for (int x = 42 + ((y / 70) % 2) * 28; x < w; x += 56) {
            spa::heartPath(cr, x, y, 6);
            set(cr, kPink.withAlpha(0.35));
            cairo_fill(cr);
        }
    // Round windows on both sides, with a sky and clouds.
    for (int side = 0; side < 2; ++side) {
        double cx = side ? w - 66 : 66, cy = 420;
        cairo_arc(cr, cx, cy, 58, 0, 2 * M_PI);
        paintShape(cr, rgb(0xFFFFFF), cy - 58, cy + 58, 3);
        cairo_arc(cr, cx, cy, 46, 0, 2 * M_PI);
        shadeFill(cr, kSky, cy - 46, cy + 46);
        cairo_new_path(cr);
        // The clip keeps clouds and window bars inside the pane, and the 12 px white ring around
        // it stays untouched. The same generator continues for the second window, so the two skies
        // get different clouds.
        scoped(cr, [&] {
            cairo_arc(cr, cx, cy, 46, 0, 2 * M_PI);
            cairo_clip(cr);
            for (int i = 0; i < 3; ++i) {
                double x = cx + rng.uniform(-30, 30), y = cy + rng.uniform(-20, 25);
                spa::blob(cr, x, y, 22, 10, rng, 0.1, 8);
                set(cr, kWhite.withAlpha(0.9));
                cairo_fill(cr);
            }
            cairo_move_to(cr, cx, cy - 46);
            cairo_line_to(cr, cx, cy + 46);
            cairo_move_to(cr, cx - 46, cy);
            cairo_line_to(cr, cx + 46, cy);
            set(cr, kWhite);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        });
        // Potted plant under the window.
        style::roundedRect(cr, cx - 28, 610, 56, 50, 10);
        paintShape(cr, side ? kLilac : kMint, 610, 660, 3);
        for (int i = 0; i < 5; ++i) {
            // Each leaf is turned about the point where it leaves the pot, not about its own
            // middle. The ellipse spans -58 to -2 above that point, so the five leaves fan out
            // from one spot, with angles from -0.9 to 0.9.
            scoped(cr, [&] {
                cairo_translate(cr, cx, 612);
                cairo_rotate(cr, (i - 2) * 0.45);
                style::ellipse(cr, 0, -30, 10, 28);
                paintShape(cr, kTeal.lighter(0.15), -58, 0, 2.5);
            });
        }
    }
    // Hanging lamps.
    for (int i = 0; i < 2; ++i) {
        double cx = i ? 560 : 208;
        cairo_move_to(cr, cx, 0);
        cairo_line_to(cr, cx, 50);
        set(cr, kInk.withAlpha(0.6));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // The glow is laid down before the shade, so the lamp covers its centre and the light
        // seems to come from behind and below it.
        softDisc(cr, cx, 90, 70, rgb(0xFFF3B0, 0.6));
        cairo_move_to(cr, cx - 36, 92);
        cairo_curve_to(cr, cx - 36, 40, cx + 36, 40, cx + 36, 92);
        cairo_close_path(cr);
        paintShape(cr, i ? kLemon : kPink, 50, 92, 3);
    }
}

// y is the board's upper surface, the same line from which the ingredient heights are worked out.
// The board grows down from it by 18 px, so making it thicker does not lift the ingredients.
void shelfBoard(cairo_t* cr, double y) {
    style::roundedRect(cr, kHutchL + 6, y, kHutchR - kHutchL - 12, 18, 4);
    paintShape(cr, kWood, y, y + 18, 3);
    cairo_move_to(cr, kHutchL + 14, y + 4);
    cairo_line_to(cr, kHutchR - 14, y + 4);
    set(cr, kWood.lighter(0.4));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Paints only the hutch and the table. The rest of the canvas, beside and above the hutch, is left
// untouched. The order runs from back to front: panel, shelf shadows, posts, crown, shelves and
// finally the table, which covers the lower ends of the posts.
void drawHutchAndTable(cairo_t* cr, int w, int h) {
    // Back panel of the hutch with soft mint wallpaper.
    style::roundedRect(cr, kHutchL + 10, kHutchTop + 20, kHutchR - kHutchL - 20,
                       kCounter - kHutchTop - 20, 8);
    shadeFill(cr, rgb(0xDDF5EC), kHutchTop, kCounter);
    cairo_new_path(cr);
    for (double y = kHutchTop + 50; y < kCounter; y += 46)
        for (double x = kHutchL + 40 + (int(y) % 2) * 23; x < kHutchR - 20; x += 46)
            spa::flower(cr, x, y, 7, kWhite.withAlpha(0.7), kMint);
    // Shadows the shelves cast on the back panel.
    for (double y : {kShelfTop, kShelfMid}) {
        // The shadow begins at y + 18, the lower edge of the board that shelfBoard draws later,
        // and fades to nothing within 14 px. A different board thickness needs a matching change
        // here.
        cairo_rectangle(cr, kHutchL + 10, y + 18, kHutchR - kHutchL - 20, 14);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y + 18, 0, y + 32);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.3, 0.4, 0.35, 0.25);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.4, 0.35, 0.0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // Side posts and a scalloped crown.
    for (double x : {kHutchL, kHutchR - 22}) {
        style::roundedRect(cr, x, kHutchTop + 10, 22, kCounter - kHutchTop - 6, 8);
        spa::paintCylinder(cr, kWood, x, x + 22, 3);
    }
    style::roundedRect(cr, kHutchL - 14, kHutchTop - 6, kHutchR - kHutchL + 28, 34, 12);
    paintShape(cr, kWood, kHutchTop - 6, kHutchTop + 28, 3);
    // Arcs from 0 to pi give the lower halves of circles, hanging from the crown's bottom edge. A
    // radius of 14 at a pitch of 32 leaves 4 px between neighbours.
    for (double x = kHutchL; x < kHutchR; x += 32) {
        cairo_arc(cr, x + 16, kHutchTop + 28, 14, 0, M_PI);
        paintShape(cr, kPink.lighter(0.2), kHutchTop + 28, kHutchTop + 42, 2.5);
    }
    spa::heartPath(cr, (kHutchL + kHutchR) / 2, kHutchTop + 10, 12);
    paintShape(cr, kRose, kHutchTop, kHutchTop + 22, 2.5);
    shelfBoard(cr, kShelfTop);
    shelfBoard(cr, kShelfMid);
    // Work table: top seen from above, then its front edge.
    cairo_move_to(cr, 0, kTableBack);
    cairo_line_to(cr, w, kTableBack);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, kTableBack, 0, h);
    Color a = kWood.lighter(0.25), b = kWood;
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Plank seams.
    for (double y = kTableBack + 48; y < h - 40; y += 56) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    set(cr, kWoodDeep.withAlpha(0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Hutch base shadow on the table.
    cairo_rectangle(cr, kHutchL, kTableBack, kHutchR - kHutchL, 22);
    cairo_pattern_t* sh = cairo_pattern_create_linear(0, kTableBack, 0, kTableBack + 22);
    cairo_pattern_add_color_stop_rgba(sh, 0, 0.45, 0.28, 0.15, 0.3);
    cairo_pattern_add_color_stop_rgba(sh, 1, 0.45, 0.28, 0.15, 0.0);
    cairo_set_source(cr, sh);
    cairo_fill(cr);
    cairo_pattern_destroy(sh);
    cairo_move_to(cr, 0, kTableBack);
    cairo_line_to(cr, w, kTableBack);
    set(cr, kWoodDeep);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A checked cloth runner under the bowl.
    scoped(cr, [&] {
        cairo_move_to(cr, 180, kTableBack + 120);
        cairo_line_to(cr, 580, kTableBack + 120);
        cairo_line_to(cr, 600, h - 40);
        cairo_line_to(cr, 160, h - 40);
        cairo_close_path(cr);
        // The clip keeps the path, so the white base can be filled with the same shape. The
        // stripes that follow are simply drawn too long and are trimmed to the cloth's slanted
        // sides.
        cairo_clip_preserve(cr);
        set(cr, kWhite.withAlpha(0.85));
        cairo_fill(cr);
        for (double x = 150; x < 620; x += 28) {
            cairo_rectangle(cr, x, kTableBack + 110, 14, h);
        }
        set(cr, kPink.withAlpha(0.35));
        cairo_fill(cr);
        // The cross stripes need a fill of their own. Pink at 0.35 laid over pink at 0.35 gives
        // about 0.58 where the stripes cross, and those darker squares make the check. In one
        // common fill the crossings would be painted only once.
        for (double y = kTableBack + 120; y < h; y += 28) cairo_rectangle(cr, 0, y, w, 14);
        set(cr, kPink.withAlpha(0.35));
        cairo_fill(cr);
    });
    // The edge is built again outside the clip. Stroked inside it, the outer half of the line
    // would be cut away.
    cairo_move_to(cr, 180, kTableBack + 120);
    cairo_line_to(cr, 580, kTableBack + 120);
    cairo_line_to(cr, 600, h - 40);
    cairo_line_to(cr, 160, h - 40);
    cairo_close_path(cr);
    outline(cr, kPink, 2.5);
    // Front edge of the table.
    cairo_rectangle(cr, 0, h - 30, w, 30);
    shadeFill(cr, kWoodDeep, h - 30, h);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h - 30);
    cairo_line_to(cr, w, h - 30);
    set(cr, kWoodDeep.darker(0.8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------------------
// Recipe book, its glow, pages and recipe boards.

void drawBook(cairo_t* cr, int w, int h) {
    spa::groundShadow(cr, w / 2.0, h - 8, w * 0.46, 8);
    // Pages block.
    style::roundedRect(cr, 12, 18, w - 20, h - 28, 10);
    paintShape(cr, kCream, 18, h - 10, 2.5);
    // The page lines lie 16, 20 and 24 px above the bottom. The cover painted next ends at h - 22,
    // so it hides the third and leaves two in the 12 px strip of visible pages.
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, 16, h - 12 - i * 4);
        cairo_line_to(cr, w - 12, h - 12 - i * 4);
    }
    set(cr, rgb(0xE8D8C0));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Cover.
    style::roundedRect(cr, 6, 8, w - 20, h - 30, 12);
    paintShape(cr, kPink, 8, h - 22, 3);
    style::roundedRect(cr, 6, 8, 16, h - 30, 8);
    paintShape(cr, kRose, 8, h - 22, 2.5);
    // A mask bowl with a heart on the cover.
    const double cx = w / 2.0 + 8, cy = h / 2.0 - 6;
    cairo_arc(cr, cx, cy, 28, 0, 2 * M_PI);
    set(cr, kCream);
    cairo_fill_preserve(cr);
    outline(cr, kGold, 3);
    cairo_move_to(cr, cx - 18, cy);
    cairo_curve_to(cr, cx - 16, cy + 18, cx + 16, cy + 18, cx + 18, cy);
    cairo_close_path(cr);
    paintShape(cr, kPink.lighter(0.2), cy, cy + 16, 2);
    Rng rng(std::string("shu.png"));
    spa::blob(cr, cx, cy - 2, 16, 6, rng, 0.1, 8);
    set(cr, spa::kMask2);
    cairo_fill(cr);
    spa::heartPath(cr, cx, cy - 14, 6);
    set(cr, kRose);
    cairo_fill(cr);
    // Ribbon bookmark.
    cairo_move_to(cr, w - 40, h - 22);
    cairo_line_to(cr, w - 40, h - 4);
    cairo_line_to(cr, w - 34, h - 10);
    cairo_line_to(cr, w - 28, h - 4);
    cairo_line_to(cr, w - 28, h - 22);
    cairo_close_path(cr);
    paintShape(cr, kLilac, h - 22, h - 4, 2);
    style::gloss(cr, 40, 20, 18, 5, 0.5);
}

void drawBookGlow(cairo_t* cr, int w, int h) {
    scoped(cr, [&] {
        // Working in a unit circle scaled to the canvas turns the round gradient into an ellipse
        // that touches all four sides. Its opacity falls to 0 at radius 1, so the glow ends
        // without a visible border.
        cairo_translate(cr, w / 2.0, h / 2.0);
        cairo_scale(cr, w / 2.0, h / 2.0);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.55, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 0.88, 0.45, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.4, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    // Eight sparkles stand 45 degrees apart at 80 percent of the way to the edge. The extra 0.3
    // radians keeps them off the horizontal and vertical axes.
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 + 0.3;
        spa::twinkle(cr, w / 2.0 + std::cos(a) * w * 0.4, h / 2.0 + std::sin(a) * h * 0.4, 7,
                     kWhite.withAlpha(0.9));
    }
}

// A chunky digit 1 or 2, stroked.
void digit(cairo_t* cr, int d, double cx, double cy, double s, const Color& c) {
    // Any value other than 1 is drawn as a 2. The shape is stroked twice, first in white at 0.3 s
    // and then in colour at 0.18 s, which leaves a halo of 0.06 s, about 2 px at size 34. The path
    // is copied in between because the first stroke consumes it.
    cairo_new_path(cr);
    if (d == 1) {
        cairo_move_to(cr, cx - s * 0.25, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.05, cy - s * 0.5);
        cairo_line_to(cr, cx + s * 0.05, cy + s * 0.5);
    } else {
        cairo_move_to(cr, cx - s * 0.32, cy - s * 0.22);
        cairo_curve_to(cr, cx - s * 0.3, cy - s * 0.62, cx + s * 0.38, cy - s * 0.62, cx + s * 0.34,
                       cy - s * 0.2);
        cairo_curve_to(cr, cx + s * 0.3, cy + s * 0.05, cx - s * 0.1, cy + s * 0.2, cx - s * 0.34,
                       cy + s * 0.5);
        cairo_line_to(cr, cx + s * 0.36, cy + s * 0.5);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_path_t* path = cairo_copy_path(cr);
    set(cr, kWhite);
    cairo_set_line_width(cr, s * 0.3);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    set(cr, c);
    cairo_set_line_width(cr, s * 0.18);
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

// Declared early because the page and the recipe board both show a finished bowl. fill is 1 for
// empty, 2 for a low surface and 3 for heaped.
void drawMaskBowl(cairo_t* cr, int w, int h, int mask, int fill);

void drawPage(cairo_t* cr, int w, int h, int recipe) {
    const Color c = spa::maskColor(recipe), deep = spa::maskDeep(recipe);
    style::roundedRect(cr, 4, 4, w - 8, h - 8, 14);
    paintShape(cr, kCream, 4, h - 4, 3);
    style::roundedRect(cr, 4, 4, w - 8, 44, 14);
    set(cr, c);
    cairo_fill(cr);
    // The rounded header ends at y 48 with corners of radius 14. This plain rectangle over y 34 to
    // 48 squares off the two lower corners, so the header meets the page in a straight line.
    cairo_rectangle(cr, 4, 34, w - 8, 14);
    set(cr, c);
    cairo_fill(cr);
    style::roundedRect(cr, 4, 4, w - 8, h - 8, 14);
    outline(cr, deep, 3);
    digit(cr, recipe, w / 2.0, 27, 34, deep);
    scoped(cr, [&] {
        cairo_translate(cr, w / 2.0 - 55, 62);
        cairo_scale(cr, 110.0 / kMaskBowlW, 110.0 / kMaskBowlW);
        drawMaskBowl(cr, kMaskBowlW, kMaskBowlH, recipe, 3);
    });
    // The ingredients of the recipe as little dots of their colours.
    const std::vector<int> parts =
        recipe == 1 ? std::vector<int>{0, 1, 3, 6} : std::vector<int>{0, 2, 4, 5, 7};
    // The width less 15 px on either side is shared equally. On the 136 wide page four ingredients
    // get 26.5 px each and five get 21.2, and the icon box is 2 px narrower to keep them apart.
    // The indices point into kIngredients and have to match those in drawRecipeBoard.
    const double step = (w - 30.0) / parts.size();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        double x = 15 + step * (i + 0.5);
        drawIngredientIcon(cr, kIngredients[parts[i]], x, h - 36, step - 2, 40);
    }
}

void plus(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    style::roundedRect(cr, cx - s / 2, cy - s * 0.14, s, s * 0.28, s * 0.14);
    style::roundedRect(cr, cx - s * 0.14, cy - s / 2, s * 0.28, s, s * 0.14);
    set(cr, c);
    cairo_fill(cr);
}

void drawRecipeBoard(cairo_t* cr, int w, int h, int recipe) {
    const Color c = spa::maskColor(recipe), deep = spa::maskDeep(recipe);
    style::roundedRect(cr, 6, 6, w - 12, h - 12, 30);
    paintShape(cr, kCream, 6, h - 6, 4);
    style::roundedRect(cr, 16, 16, w - 32, h - 32, 22);
    set(cr, c.withAlpha(0.35));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Number badge.
    cairo_arc(cr, 50, h / 2.0, 30, 0, 2 * M_PI);
    paintShape(cr, c, h / 2.0 - 30, h / 2.0 + 30, 3);
    digit(cr, recipe, 50, h / 2.0, 36, deep);
    const std::vector<int> parts =
        recipe == 1 ? std::vector<int>{0, 1, 3, 6} : std::vector<int>{0, 2, 4, 5, 7};
    const double cell = 70, gap = 22, eq = 30, result = 110;
    // Total width of the row, used to centre it between the badge and the right border. On the 700
    // wide board four ingredients need 486 px and start at x 140; five need 578 of the 582
    // available and start at x 94. A sixth would not fit without smaller cells.
    const double total = parts.size() * cell + (parts.size() - 1) * gap + eq + result;
    const double left = 92, right = w - 26;
    double x = left + (right - left - total) / 2;
    const double cy = h / 2.0;
    // x moves along as a cursor and ends at the right edge of the last cell, where the equals sign
    // takes over. A plus follows every ingredient but the last; the test adds 1 to i instead of
    // subtracting from size(), which is unsigned.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        drawIngredientIcon(cr, kIngredients[parts[i]], x + cell / 2, cy, cell, 160);
        x += cell;
        if (i + 1 < parts.size()) {
            plus(cr, x + gap / 2, cy, 22, deep);
            x += gap;
        }
    }
    // Equals sign, then the finished mask bowl with sparkles.
    style::roundedRect(cr, x + 8, cy - 10, eq - 16, 7, 3.5);
    style::roundedRect(cr, x + 8, cy + 3, eq - 16, 7, 3.5);
    set(cr, deep);
    cairo_fill(cr);
    x += eq;
    scoped(cr, [&] {
        // Scaled to the 110 px reserved as `result`, and centred by half of the scaled height. x
        // is the slot's left edge at this point and is not advanced again, so the sparkles below
        // can be placed relative to it.
        double k = result / kMaskBowlW;
        cairo_translate(cr, x, cy - kMaskBowlH * k / 2);
        cairo_scale(cr, k, k);
        drawMaskBowl(cr, kMaskBowlW, kMaskBowlH, recipe, 3);
    });
    spa::twinkle(cr, x + result - 6, cy - 46, 12, kGold);
    spa::twinkle(cr, x + 12, cy - 40, 8, kGold);
}

// ---------------------------------------------------------------------------
// Mask bowls and the jar that pours into them.

void drawMaskBowl(cairo_t* cr, int w, int h, int mask, int fill) {
    // Rim height and foot are fixed pixel values, so callers keep the canvas at kMaskBowlW x
    // kMaskBowlH and scale the context for smaller bowls.
    const double cx = w / 2.0, my = 42, rx = w / 2.0 - 12, ry = 20;
    const Color band = mask == 1 ? kLilac : kMint;
    spa::groundShadow(cr, cx, h - 8, w * 0.4, 7, 0.22);
    // Body.
    cairo_move_to(cr, cx - rx - 4, my);
    cairo_curve_to(cr, cx - rx, my + 60, cx - 50, h - 14, cx - 36, h - 10);
    cairo_line_to(cr, cx + 36, h - 10);
    cairo_curve_to(cr, cx + 50, h - 14, cx + rx, my + 60, cx + rx + 4, my);
    cairo_close_path(cr);
    spa::paintCylinder(cr, kWhite, cx - rx, cx + rx, 3);
    // The same outline is entered a second time, now as a clip for the band and its flowers. Both
    // copies have to stay identical, or the decoration would spill over the bowl's side or stop
    // short of it.
    scoped(cr, [&] {
        cairo_move_to(cr, cx - rx - 4, my);
        cairo_curve_to(cr, cx - rx, my + 60, cx - 50, h - 14, cx - 36, h - 10);
        cairo_line_to(cr, cx + 36, h - 10);
        cairo_curve_to(cr, cx + 50, h - 14, cx + rx, my + 60, cx + rx + 4, my);
        cairo_close_path(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, my + 26, w, 14);
        set(cr, band);
        cairo_fill(cr);
        for (int i = -2; i <= 2; ++i) spa::flower(cr, cx + i * 38, my + 33, 8, kWhite, kGold);
    });
    // Rim and inside.
    style::ellipse(cr, cx, my, rx + 4, ry + 3);
    paintShape(cr, kWhite, my - ry, my + ry, 3);
    style::ellipse(cr, cx, my, rx - 4, ry - 3);
    set(cr, rgb(0xF1E6EC));
    cairo_fill(cr);
    if (fill > 1) {
        const Color c = spa::maskColor(mask), deep = spa::maskDeep(mask);
        Rng rng(std::string("mianmo") + std::to_string(mask) + "_" + std::to_string(fill));
        scoped(cr, [&] {
            style::ellipse(cr, cx, my, rx - 4, ry - 3);
            cairo_clip(cr);
            // A half-full bowl has its surface 6 px below the rim's centre, so a strip of the
            // inner wall shows at the back. The full one sits 2 px above it. The clip to the
            // opening cuts off whatever the lowered surface pushes past the front.
            double level = fill == 2 ? 6 : -2;
            style::ellipse(cr, cx, my + level, rx - 6, ry - 5);
            set(cr, c);
            cairo_fill(cr);
        });
        // The heap is drawn outside the clip so that it can rise above the rim, to about my - 22.
        // With the clip still active it would be cut off flat at the opening.
        if (fill == 3) {
            // Heaped and glossy.
            spa::blob(cr, cx, my - 6, rx * 0.7, 16, rng, 0.08, 10);
            paintShape(cr, c, my - 22, my + 10, 2.5);
            cairo_arc(cr, cx - 6, my - 6, 12, 0.3, 4.5);
            set(cr, c.lighter(0.5));
            cairo_set_line_width(cr, 4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            style::gloss(cr, cx - 30, my - 14, 14, 4, 0.7);
            spa::twinkle(cr, cx + rx * 0.6, my - 24, 10, kWhite);
            spa::twinkle(cr, cx - rx * 0.7, my - 16, 7, kWhite);
        }
        (void)deep;
    }
}

// The mixing bowl lifted and tipped, pouring the finished mask. Frame 1 is
// upright; frames 2..4 pour, each a slightly different tilt and stream.
void drawJar(cairo_t* cr, int w, int h, int mask, int frame) {
    const Color c = spa::maskColor(mask), deep = spa::maskDeep(mask);
    const double k = 0.7;
    const Pt centre = {w * 0.6, h * 0.36};
    // Frame 1 stands straight; frames 2 to 4 tip by 58, 66 and 74 degrees. The negative sign turns
    // the bowl anticlockwise, so its left rim goes down.
    const double tilt = frame == 1 ? 0 : -(58 + (frame - 2) * 8) * M_PI / 180;
    Rng rng(std::string("mianmoping") + std::to_string(mask) + "_" + std::to_string(frame));
    // Mouth of the tipped bowl: the left end of its opening, rotated.
    const double mx = (kBowlMouth.x - kBowlMouthRx - kBowlW / 2.0) * k;
    const double my = (kBowlMouth.y - kBowlH / 2.0) * k;
    const Pt lip = {centre.x + mx * std::cos(tilt) - my * std::sin(tilt),
                    centre.y + mx * std::sin(tilt) + my * std::cos(tilt)};
    if (frame > 1) {
        const Pt land = kJarLanding;
        // The stream swells from 26 to 30 and 34 over the pouring frames. At the landing point it
        // reaches 0.4 of this to either side, so the visible foot is 0.8 of the value.
        const double wd = 26 + (frame - 2) * 4;
        cairo_move_to(cr, lip.x - 4, lip.y - 6);
        cairo_curve_to(cr, lip.x - 30, lip.y + 10, land.x - wd * 0.4, land.y - 100,
                       land.x - wd * 0.4, land.y);
        cairo_curve_to(cr, land.x - wd * 0.2, land.y + 8, land.x + wd * 0.2, land.y + 8,
                       land.x + wd * 0.4, land.y);
        cairo_curve_to(cr, land.x + wd * 0.4, land.y - 80, lip.x + 10, lip.y + 30, lip.x + 14,
                       lip.y + 10);
        cairo_close_path(cr);
        paintShape(cr, c, lip.y, land.y, 2.5);
        for (int i = 0; i < 2 + frame; ++i) {
            double x = land.x + rng.uniform(-40, 40), y = land.y + rng.uniform(-6, 4);
            spa::blob(cr, x, y, rng.uniform(8, 12), rng.uniform(4, 6), rng, 0.15, 7);
            paintShape(cr, c, y - 6, y + 6, 1.8);
        }
        style::gloss(cr, land.x - 4, land.y - 60, 3, 24, 0.55);
    }
    // Comes after the stream so that the bowl covers its upper end. The transforms work as in
    // drawPourFrame: centre to the origin, scale, turn, then move into place.
    scoped(cr, [&] {
        cairo_translate(cr, centre.x, centre.y);
        cairo_rotate(cr, tilt);
        cairo_scale(cr, k, k);
        cairo_translate(cr, -kBowlW / 2.0, -kBowlH / 2.0);
        drawBowlBack(cr, kBowlW, kBowlH);
        // The mixed paste inside.
        style::ellipse(cr, kBowlMouth.x, kBowlMouth.y + 4, kBowlMouthRx - 12, kBowlMouthRy - 8);
        paintShape(cr, c, kBowlMouth.y - 20, kBowlMouth.y + 20, 3);
        cairo_arc(cr, kBowlMouth.x + 20, kBowlMouth.y + 2, 26, 0.4, 4.2);
        set(cr, c.lighter(0.45));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        (void)deep;
    });
    if (frame == 1) {
        spa::twinkle(cr, centre.x + 70, centre.y - 60, 14, kGold);
        spa::twinkle(cr, centre.x - 80, centre.y - 50, 10, kGold);
    }
}

// ---------------------------------------------------------------------------
// Shade, dialogs and their buttons.

void drawShade(cairo_t* cr, int, int) {
    // cairo_paint covers the whole surface, so no size is needed. The alpha of 0.62 darkens what
    // lies behind while leaving it visible.
    cairo_set_source_rgba(cr, 0.12, 0.05, 0.12, 0.62);
    cairo_paint(cr);
}

// The coloured frame is what remains visible between the outer edge at 8 px and the cream panel at
// 26 px. The shape scales with w and h, so both dialogs use it at their own size.
void dialogPanel(cairo_t* cr, int w, int h, const Color& frame) {
    style::roundedRect(cr, 8, 8, w - 16, h - 16, 40);
    paintShape(cr, frame, 8, h - 8, 4);
    style::roundedRect(cr, 26, 26, w - 52, h - 52, 28);
    shadeFill(cr, kCream, 26, h - 26);
    cairo_new_path(cr);
    // Dotted stitching just inside the frame.
    style::roundedRect(cr, 18, 18, w - 36, h - 36, 34);
    // Round caps lengthen each 2 px dash by the line width of 3.5 to 5.5 px and shorten the 9 px
    // gap to the same 5.5, so the line reads as evenly spaced dots.
    double dash[] = {2, 9};
    cairo_set_dash(cr, dash, 2, 0);
    set(cr, kWhite);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The dash pattern stays in the context after the stroke. Without this reset, the question
    // mark and arrow in the fail dialog and other later strokes would come out dotted.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void drawFailDialog(cairo_t* cr, int w, int h) {
    dialogPanel(cr, w, h, kLilac);
    const double cx = w / 2.0;
    // A bowl of lumpy, muddled mixture with a puzzled face.
    scoped(cr, [&] {
        double k = 0.95;
        cairo_translate(cr, cx - kBowlW * k / 2, 130);
        cairo_scale(cr, k, k);
        // The lumps go between the back and front pictures, so the near rim covers their lower
        // parts while their tops can stick out of the bowl. The face is drawn after the front,
        // since it sits on the outer wall.
        drawBowlBack(cr, kBowlW, kBowlH);
        Rng rng(std::string("shibai"));
        for (int i = 0; i < 7; ++i) {
            double x = kBowlMouth.x + rng.uniform(-90, 90), y = kBowlMouth.y + rng.uniform(-10, 4);
            spa::blob(cr, x, y, rng.uniform(18, 30), rng.uniform(8, 13), rng, 0.2, 8);
            paintShape(cr, i % 2 ? rgb(0xA89A7C) : rgb(0x9AAE7A), y - 12, y + 12, 2.5);
        }
        drawBowlFront(cr, kBowlW, kBowlH);
        // Face on the bowl.
        double fy = kBowlMouth.y + 80;
        for (int side = -1; side <= 1; side += 2) {
            cairo_arc(cr, kBowlMouth.x + side * 36, fy, 8, 0, 2 * M_PI);
            set(cr, kInk);
            cairo_fill(cr);
            cairo_arc(cr, kBowlMouth.x + side * 36 - 2, fy - 3, 2.5, 0, 2 * M_PI);
            set(cr, kWhite);
            cairo_fill(cr);
        }
        // The ends of the mouth lie lower than its control points, at fy + 34 against fy + 22, so
        // the line arches upwards and the corners turn down.
        cairo_move_to(cr, kBowlMouth.x - 20, fy + 34);
        cairo_curve_to(cr, kBowlMouth.x - 8, fy + 22, kBowlMouth.x + 8, fy + 22, kBowlMouth.x + 20,
                       fy + 34);
        set(cr, kInk);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    });
    // A big wobbly question mark over the bowl.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 28, 76);
    cairo_curve_to(cr, cx - 28, 36, cx + 32, 36, cx + 30, 72);
    cairo_curve_to(cr, cx + 28, 96, cx, 96, cx, 118);
    // Saved for the second stroke. White at 22 px under purple at 13 px leaves a rim of 4.5 px,
    // which separates the mark from the bowl behind it.
    cairo_path_t* q = cairo_copy_path(cr);
    set(cr, kWhite);
    cairo_set_line_width(cr, 22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_append_path(cr, q);
    set(cr, kPurple);
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
    cairo_path_destroy(q);
    cairo_arc(cr, cx, 140, 9, 0, 2 * M_PI);
    set(cr, kPurple);
    cairo_fill(cr);
    // "Try again" arrow.
    const double ay = h - 70;
    // The arc goes most of the way round and leaves a gap on the right. The arrowhead is placed at
    // its end by the same radius of 26 and angle of 1.85 pi, so these values have to be changed in
    // both places.
    cairo_arc(cr, cx, ay, 26, 0.3, 1.85 * M_PI);
    set(cr, kTeal);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    double ex = cx + 26 * std::cos(1.85 * M_PI), ey = ay + 26 * std::sin(1.85 * M_PI);
    cairo_move_to(cr, ex + 14, ey - 2);
    cairo_line_to(cr, ex - 4, ey - 14);
    cairo_line_to(cr, ex - 2, ey + 8);
    cairo_close_path(cr);
    set(cr, kTeal);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        style::starPath(cr, cx + side * 160, 120, 16, 7);
        set(cr, kLilac.lighter(0.3));
        cairo_fill(cr);
    }
}

void drawSuccessDialog(cairo_t* cr, int w, int h) {
    dialogPanel(cr, w, h, kPink);
    const double cx = w / 2.0;
    // Ribbon banner with three stars.
    cairo_move_to(cr, 60, 40);
    cairo_line_to(cr, w - 60, 40);
    cairo_line_to(cr, w - 80, 78);
    cairo_line_to(cr, w - 60, 116);
    cairo_line_to(cr, 60, 116);
    cairo_line_to(cr, 80, 78);
    cairo_close_path(cr);
    paintShape(cr, kRose, 40, 116, 3.5);
    for (int i = -1; i <= 1; ++i) {
        double r = i == 0 ? 34 : 26;
        style::starPath(cr, cx + i * 90, 78 - (i == 0 ? 8 : 0), r, r * 0.48);
        paintShape(cr, kGold, 40, 116, 3);
    }
    // Both finished masks, then an arrow to the spa towel.
    auto bowl = [&](int mask, double x) {
        scoped(cr, [&] {
            double k = 150.0 / kMaskBowlW;
            // x is the middle of the bowl, as 75 is half of its scaled width of 150. The bowls at
            // 120 and 296 leave the plus at 208 exactly between them. These positions are fixed
            // for the 596 wide canvas and do not follow w.
            cairo_translate(cr, x - 75, 170);
            cairo_scale(cr, k, k);
            drawMaskBowl(cr, kMaskBowlW, kMaskBowlH, mask, 3);
        });
    };
    bowl(1, 120);
    plus(cr, 208, 222, 28, kRose);
    bowl(2, 296);
    // Arrow.
    cairo_move_to(cr, 380, 214);
    cairo_line_to(cr, 412, 214);
    cairo_line_to(cr, 412, 198);
    cairo_line_to(cr, 440, 224);
    cairo_line_to(cr, 412, 250);
    cairo_line_to(cr, 412, 234);
    cairo_line_to(cr, 380, 234);
    cairo_close_path(cr);
    paintShape(cr, kTeal, 198, 250, 3);
    // A happy face in a spa towel.
    const double fx = 500, fy = 228;
    cairo_arc(cr, fx, fy + 8, 46, 0, 2 * M_PI);
    paintShape(cr, kSkin, fy - 40, fy + 54, 3);
    cairo_move_to(cr, fx - 52, fy + 2);
    cairo_curve_to(cr, fx - 60, fy - 60, fx + 60, fy - 60, fx + 52, fy + 2);
    cairo_curve_to(cr, fx + 30, fy - 20, fx - 30, fy - 20, fx - 52, fy + 2);
    cairo_close_path(cr);
    paintShape(cr, rgb(0xFFC6DA), fy - 50, fy, 3);
    for (int side = -1; side <= 1; side += 2) {
        // From pi to 2 pi the arc runs over the top, so the eyes are drawn as closed, smiling
        // lids. The mouth below uses the lower part of a circle for the opposite curve.
        cairo_arc(cr, fx + side * 16, fy + 8, 7, M_PI, 2 * M_PI);
        set(cr, kInk);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        softDisc(cr, fx + side * 28, fy + 26, 11, rgb(0xFF8FA8, 0.6));
    }
    cairo_arc(cr, fx, fy + 26, 14, 0.15 * M_PI, 0.85 * M_PI);
    set(cr, kRose);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) spa::twinkle(cr, 60 + i * 160, 320 - (i % 2) * 20, 10, kGold);
}

void drawButton(cairo_t* cr, int w, int h, bool yes) {
    const Color c = yes ? rgb(0x6CCF7F) : rgb(0xF27A8E);
    // The darker pill reaches down to h - 4 and the face ends at h - 12, so 8 px show underneath
    // as the button's thickness. Half the height as radius gives both shapes fully round ends.
    style::roundedRect(cr, 6, 10, w - 12, h - 14, (h - 14) / 2.0);
    set(cr, c.darker(0.7));
    cairo_fill(cr);
    style::roundedRect(cr, 6, 4, w - 12, h - 16, (h - 16) / 2.0);
    paintShape(cr, c, 4, h - 12, 3);
    style::gloss(cr, w * 0.36, 18, w * 0.22, 6, 0.5);
    // The symbol is centred on the face, which spans 4 to h - 12 and so has its middle at h / 2 -
    // 4, and not on the whole canvas.
    const double cx = w / 2.0, cy = h / 2.0 - 4;
    cairo_new_path(cr);
    if (yes) {
        cairo_move_to(cr, cx - 22, cy);
        cairo_line_to(cr, cx - 6, cy + 16);
        cairo_line_to(cr, cx + 24, cy - 16);
    } else {
        cairo_move_to(cr, cx - 17, cy - 17);
        cairo_line_to(cr, cx + 17, cy + 17);
        cairo_move_to(cr, cx + 17, cy - 17);
        cairo_line_to(cr, cx - 17, cy + 17);
    }
    // The tick or cross is stroked at 16 px in a dark shade and again at 11 px in white, leaving a
    // 2.5 px edge. The copy carries the path over the first stroke, which clears it.
    cairo_path_t* p = cairo_copy_path(cr);
    set(cr, c.darker(0.65));
    cairo_set_line_width(cr, 16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_append_path(cr, p);
    set(cr, kWhite);
    cairo_set_line_width(cr, 11);
    cairo_stroke(cr);
    cairo_path_destroy(p);
}

}  // namespace

// Pairs each picture name with its canvas size and a draw callback. Functions whose signature is
// just context and size are passed directly; those needing a mask, frame or ingredient are wrapped
// in a lambda that captures these by value, because the loop variables are gone once the loops
// end.
void registerWorkshopArt(Registry& r) {
    using spa::addPicture;
    const std::string dir = "MianMoMake";
    const Placement F = Placement::File, S = Placement::Frame;

    addPicture(r, "beijing.png", F, dir, kRoomW, kRoomH, drawRoom);
    addPicture(r, "zhuomian.png", F, dir, kRoomW, kRoomH, drawHutchAndTable);
    addPicture(r, "hei.png", F, dir, kRoomW, kRoomH, drawShade);

    for (const Ingredient& in : kIngredients) {
        // Points into kIngredients, which lives as long as the program, so the callbacks may keep
        // the pointer after this function returns. That depends on the loop using a reference;
        // iterating over copies would leave the pointers dangling.
        const Ingredient* p = &in;
        addPicture(r, in.name, S, "", in.w, in.h,
                   [p](cairo_t* cr, int w, int h) { p->draw(cr, w, h, false); });
        // Yields names such as "lanmei1.png" to "lanmei3.png". The size handed to the callback is
        // ignored, since drawPourFrame places everything by kPourLanding on the shared pour canvas
        // and not by the ingredient's own size.
        for (int f = 1; f <= 3; ++f)
            addPicture(r, std::string(in.pourFormat) + std::to_string(f) + ".png", S, "", kPourW,
                       kPourH, [p, f](cairo_t* cr, int, int) { drawPourFrame(cr, *p, f); });
    }

    // Both layers share one canvas size and one coordinate system, so they line up when placed at
    // the same position, with the contents between them.
    addPicture(r, "guanzi1.png", S, "", kBowlW, kBowlH, drawBowlBack);
    addPicture(r, "guanzi2.png", S, "", kBowlW, kBowlH, drawBowlFront);
    // The extra height is the same kBowlMainTop by which drawBowlMain shifts its drawing down.
    // With the plain bowl height, the foot would be cut off.
    addPicture(r, "guanzi_main.png", F, dir, kBowlW, kBowlH + kBowlMainTop, drawBowlMain);
    addPicture(r, "jiaoban bang.png", S, "", 236, 46, drawStirrer);

    addPicture(r, "shu.png", S, "", 130, 110, drawBook);
    addPicture(r, "shu guang.png", F, dir, 210, 220, drawBookGlow);
    for (int k = 1; k <= 2; ++k) {
        addPicture(r, "book" + std::to_string(k) + ".png", S, "", 136, 176,
                   [k](cairo_t* cr, int w, int h) { drawPage(cr, w, h, k); });
        addPicture(r, "title" + std::to_string(k) + ".png", S, "", 700, 230,
                   [k](cairo_t* cr, int w, int h) { drawRecipeBoard(cr, w, h, k); });
    }

    // Each mask gets three fill levels and four jar frames, 14 pictures in all. The numbers start
    // at 1 because the draw functions compare against them directly, for example fill == 3 or
    // frame == 1.
    for (int m = 1; m <= 2; ++m) {
        for (int f = 1; f <= 3; ++f)
            addPicture(r, "mianmo" + std::to_string(m) + "_" + std::to_string(f) + ".png", S, "",
                       kMaskBowlW, kMaskBowlH,
                       [m, f](cairo_t* cr, int w, int h) { drawMaskBowl(cr, w, h, m, f); });
        for (int f = 1; f <= 4; ++f) {
            // The first jar picture of the first mask is named with an upper-case extension.
            std::string name = "mianmoping" + std::to_string(m) + "_" + std::to_string(f) +
                               (m == 1 && f == 1 ? ".PNG" : ".png");
            addPicture(r, name, S, "", kJarW, kJarH,
                       [m, f](cairo_t* cr, int w, int h) { drawJar(cr, w, h, m, f); });
        }
    }

    addPicture(r, "shibai duihuakuang.png", S, "", 520, 420, drawFailDialog);
    addPicture(r, "chenggong tishikuang.png", F, dir, 596, 512, drawSuccessDialog);
    addPicture(r, "yes.png", F, dir, 170, 96,
               [](cairo_t* cr, int w, int h) { drawButton(cr, w, h, true); });
    addPicture(r, "no.png", F, dir, 170, 96,
               [](cairo_t* cr, int w, int h) { drawButton(cr, w, h, false); });
}

}  // namespace assetgen
