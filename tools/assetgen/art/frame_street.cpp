// The street panoramas: the foreground with the five shop fronts and the
// slower background (sky, clouds, hills, distant houses) behind it.
//
// Each shop's tap button sits at a fixed fraction of the foreground's size
// (scenes/street_layout.h) (y measured from the bottom, the engine being y-up),
// so every facade is laid out around its hot spot: the door is centred on
// it, the awning ends above the button and the shop's sign sits higher up.
#include "frame_street.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <vector>

#include "frame_common.h"

namespace assetgen::frameart {

namespace {

// Paints the two street panoramas with cairo: a foreground of shop fronts, pavement and furniture,
// and a background of sky, hills, castle and houses. Each entry point works back to front, so call
// order decides what covers what. Facade code takes its door centre and button height from the
// shared hot spots and builds awning, door, sign and display windows around them, with the wares
// handed in as callbacks. Cairo's current path is shared state: a plain fill, stroke or clip uses
// it up, so shapes are often rebuilt between passes. Random details share one generator passed by
// reference, so reordering calls changes them.
inline constexpr double kGround = 846;  // top of the sidewalk, from the top

// Hot spots as fractions of the foreground (x from the left, y from the bottom).
struct HotSpot {
    double fx, fy;
    double x() const { return fx * kStreetW; }
    // The layout counts height upwards while cairo counts it downwards, hence the flip. On a
    // canvas 1000 px high, an fy of 0.3 would give y = 700.
    double y() const { return (1.0 - fy) * kStreetH; }  // canvas y, from the top
};
// Works at compile time for the table below, so an index outside kShops stops the build instead of
// being read at run time.
constexpr HotSpot hotSpot(int shop) {
    return {street_layout::kShops[shop].fx, street_layout::kShops[shop].fy};
}
// The index order is a contract with drawStreetTop, which pairs spot 0 with the mask workshop, 1
// with the spa, 2 with makeup, 3 with dresses and 4 with the theatre.
inline constexpr HotSpot kShopSpots[5] = {hotSpot(0), hotSpot(1), hotSpot(2), hotSpot(3),
                                          hotSpot(4)};
// Subtracted from a facade's hotY to find the button's top edge. The awnings and the theatre
// canopy are placed from that edge, so a larger value pushes them up the wall.
inline constexpr double kButtonRadius = 75;  // half of "sun.png"

// ---------------------------------------------------------------------------
// Facade parts.

inline void glassFill(cairo_t* cr, double y, double h) {
    // Passes keep = true, so the glass outline is still the current path afterwards. Callers
    // either hand it straight to glassShine as a clip or drop it with cairo_new_path.
    fillVertical(cr, y, y + h, style::rgb(0xCDEBFF), style::rgb(0xA9C8F0), true);
}

// Needs the glass outline as the current path on entry, because that path becomes the clip. With
// an empty path the clip would be empty and no highlight would appear. The path is used up, so
// callers rebuild it if they need the outline again.
inline void glassShine(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_clip(cr);
    for (double t : {0.18, 0.42}) {
        double x0 = x + w * t;
        // Each band leans right by half the glass height. With w = 100 the first covers 18 to 34
        // along the bottom and the second 42 to 49, so the two never overlap and one translucent
        // fill tints them evenly.
        cairo_move_to(cr, x0, y + h);
        cairo_line_to(cr, x0 + h * 0.5, y);
        cairo_line_to(cr, x0 + h * 0.5 + w * (t < 0.3 ? 0.16 : 0.07), y);
        cairo_line_to(cr, x0 + w * (t < 0.3 ? 0.16 : 0.07), y + h);
        cairo_close_path(cr);
    }
    fill(cr, style::kWhite.withAlpha(0.35));
    cairo_restore(cr);
}

// Builds a path with straight sides and a half-circle top, and leaves painting to the caller. The
// arch takes w / 2 of the height, so h should be at least that or the sides would run upwards from
// the base.
inline void archRect(cairo_t* cr, double x, double y, double w, double h) {
    double r = w / 2;
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + r);
    // With y growing downwards, the angles from pi to 2 pi pass over the top. Cairo joins the
    // current point to the start of the arc, and the next line_to continues from its right end.
    cairo_arc(cr, x + r, y + r, r, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
}

// The defaults describe a plain white window with curtains and a flower box. The shops override
// just what differs; shutter and box colours have no effect while their flags are off.
struct WindowStyle {
    Color frame = style::kWhite;
    bool arched = false;
    bool shutters = false;
    Color shutter = style::kTeal;
    bool flowerBox = true;
    Color box = style::kBrown;
    Color flowers = style::kRose;
    bool curtains = true;
    Color curtain = style::kPink;
};

// Layers run from the wall outwards: shutters, frame, glass, curtains, shine, glazing bars, sill,
// flower box. (x, y, w, h) is the outer frame; shutters, sill and flower box extend beyond it, so
// leave room around it on the wall.
inline void window(cairo_t* cr, double x, double y, double w, double h, const WindowStyle& s) {
    using namespace style;
    // A lambda rather than a stored path, so that the arched and square variants go through the
    // same drawing steps below.
    auto outer = [&] {
        if (s.arched)
            archRect(cr, x, y, w, h);
        else
            roundedRect(cr, x, y, w, h, 6);
    };
    if (s.shutters) {
        double sw = w * 0.34;
        for (int side : {-1, 1}) {
            double sx = side < 0 ? x - sw - 4 : x + w + 4;
            // Beside an arched window the shutters start 0.3 w lower and lose the same height, so
            // they flank the straight part while their feet stay level with the frame. For w = 82
            // that is 24.6 px.
            roundedRect(cr, sx, y + (s.arched ? w * 0.3 : 0), sw, h - (s.arched ? w * 0.3 : 0), 4);
            strokeKeep(cr, kInk, 2.5);
            fillVertical(cr, y, y + h, s.shutter.lighter(0.2), s.shutter.darker(0.9));
            for (double ly = y + (s.arched ? w * 0.3 : 0) + 10; ly < y + h - 6; ly += 9) {
                cairo_move_to(cr, sx + 5, ly);
                cairo_line_to(cr, sx + sw - 5, ly);
            }
            stroke(cr, s.shutter.darker(0.75), 2);
        }
    }
    outer();
    // Outline first, fill second: the fill covers the inner half of the centred stroke, so about
    // 1.5 px of this 3 px line stays visible outside the shape. The same pairing recurs through
    // the facade and ware helpers, and swapping the calls would double the visible line.
    strokeKeep(cr, kInk, 3);
    fillVertical(cr, y, y + h, s.frame, s.frame.darker(0.9));
    double ix = x + 7, iy = y + 7, iw = w - 14, ih = h - 14;
    auto inner = [&] {
        if (s.arched)
            archRect(cr, ix, iy, iw, ih);
        else
            roundedRect(cr, ix, iy, iw, ih, 3);
    };
    inner();
    glassFill(cr, iy, ih);
    // glassFill keeps its path. Clearing it here means the curtain clip, or the shine when
    // curtains are off, starts from an empty path.
    cairo_new_path(cr);
    if (s.curtains) {
        cairo_save(cr);
        inner();
        cairo_clip(cr);
        for (int side : {-1, 1}) {
            double ex = side < 0 ? ix : ix + iw;
            cairo_move_to(cr, ex, iy - 10);
            // Subtracting side * iw mirrors the curve, so both curtains hang inwards from their
            // own edge. With iw = 64 each is about 23 px wide at the top, pinched near the middle
            // and about 10 px at the sill. Starting 10 px above the glass puts the top outline
            // outside the clip.
            cairo_line_to(cr, ex - side * iw * 0.36, iy - 10);
            cairo_curve_to(cr, ex - side * iw * 0.3, iy + ih * 0.35, ex - side * iw * 0.12,
                           iy + ih * 0.5, ex - side * iw * 0.16, iy + ih);
            cairo_line_to(cr, ex, iy + ih);
            cairo_close_path(cr);
            strokeKeep(cr, s.curtain.darker(0.7), 2);
            fillHorizontal(cr, ix, ix + iw, s.curtain.lighter(0.2), s.curtain);
        }
        cairo_restore(cr);
    }
    inner();
    // Drawn after the curtains so that the reflection lies over them as well. The outline had to
    // be rebuilt just above because the curtain steps used up the earlier one.
    glassShine(cr, ix, iy, iw, ih);
    cairo_new_path(cr);
    // Mullions.
    cairo_move_to(cr, x + w / 2, iy);
    cairo_line_to(cr, x + w / 2, iy + ih);
    cairo_move_to(cr, ix, iy + ih * 0.5);
    cairo_line_to(cr, ix + iw, iy + ih * 0.5);
    // The bars are stroked twice, 6 px dark and then 4 px in the frame colour, which leaves a 1 px
    // edge on both sides. The stroke discards the path, so the same four points are issued again
    // for the second pass.
    stroke(cr, s.frame.darker(0.8), 6);
    cairo_move_to(cr, x + w / 2, iy);
    cairo_line_to(cr, x + w / 2, iy + ih);
    cairo_move_to(cr, ix, iy + ih * 0.5);
    cairo_line_to(cr, ix + iw, iy + ih * 0.5);
    stroke(cr, s.frame, 4);
    inner();
    stroke(cr, s.frame.darker(0.7), 2);
    // Sill.
    roundedRect(cr, x - 6, y + h - 3, w + 12, 9, 3);
    strokeKeep(cr, kInk, 2.5);
    fill(cr, s.frame);
    if (s.flowerBox) {
        // The sill ends at y + h + 6, so the box hangs directly from its lower edge.
        double by = y + h + 6;
        for (int i = 0; i < 6; ++i) {
            double fx = x + 4 + (w - 8) * (i + 0.5) / 6;
            // For a 78 px window the leaf circles sit about 11.7 px apart with a radius of 8, so
            // they overlap into one strip. Odd ones are raised by 5 px to break up the top line.
            circle(cr, fx, by + 2 - (i % 2) * 5, 8);
        }
        fill(cr, rgb(0x55B77A));
        for (int i = 0; i < 5; ++i) {
            double fx = x + 8 + (w - 16) * (i + 0.5) / 5;
            blossom(cr, fx, by - 4 - (i % 2) * 4, 9, i % 2 ? s.flowers : kWhite, kLemon, i * 0.4);
        }
        // The box goes on last so that it hides the lower part of the leaves, which then seem to
        // grow out of it.
        roundedRect(cr, x - 2, by + 2, w + 4, 18, 4);
        strokeKeep(cr, kInk, 2.5);
        fillVertical(cr, by, by + 20, s.box.lighter(0.25), s.box);
    }
}

// A striped awning with a scalloped edge; `top` is where it meets the wall.
inline void awning(cairo_t* cr, double x0, double x1, double top, double bottom, const Color& a,
                   const Color& b, int stripes) {
    using namespace style;
    // The lower edge is wider than the wall span by flare on both sides, and one stripe is one
    // scallop wide. Mask workshop: x0 = 158 and x1 = 562 with 10 stripes give sw = (404 + 24) / 10
    // = 42.8 and r = 21.4. A stripes value of 0 would divide by zero.
    double flare = 12, sw = (x1 - x0 + 2 * flare) / stripes;
    double r = sw / 2;
    // Shadow on the wall below.
    roundedRect(cr, x0, bottom, x1 - x0, 22, 6);
    fillVertical(cr, bottom, bottom + 22, kInk.withAlpha(0.22), kInk.withAlpha(0.0));
    auto body = [&] {
        cairo_move_to(cr, x0 + 4, top);
        cairo_line_to(cr, x1 - 4, top);
        cairo_line_to(cr, x1 + flare, bottom);
        for (int i = 0; i < stripes; ++i) {
            double sx = x1 + flare - i * sw;
            // Walks from right to left. The arc from 0 to pi runs through the bottom of the
            // circle, ending at sx - sw where the next scallop begins, so the hem is continuous.
            // It hangs r below bottom, which callers must allow for.
            cairo_arc(cr, sx - r, bottom, r, 0, M_PI);
        }
        cairo_close_path(cr);
    };
    body();
    strokeKeep(cr, kInk, 5);
    fill(cr, a);
    cairo_save(cr);
    body();
    cairo_clip(cr);
    // Paints the even stripes in b over the a base. The top edge is divided over the narrower span
    // x0 + 4 to x1 - 4 and the lower edge over the flared one, so the stripes fan out and still
    // meet the scallop joints. They overshoot the hem by 2 px and the clip trims them.
    for (int i = 0; i < stripes; i += 2) {
        double bx = x0 - flare + i * sw;
        double tx = x0 + 4 + (x1 - x0 - 8) * (double(i) / stripes);
        double tx2 = x0 + 4 + (x1 - x0 - 8) * (double(i + 1) / stripes);
        cairo_move_to(cr, tx, top);
        cairo_line_to(cr, tx2, top);
        cairo_line_to(cr, bx + sw, bottom + r + 2);
        cairo_line_to(cr, bx, bottom + r + 2);
        cairo_close_path(cr);
    }
    fill(cr, b);
    // Top-lit: light band at the top, darker towards the scallops.
    cairo_rectangle(cr, x0 - flare, top, x1 - x0 + 2 * flare, bottom - top + r + 2);
    // A single overlay shades all stripes together. Both middle stops have zero alpha, so between
    // 35% and 75% of the height the stripe colours show unchanged, with a highlight above and a
    // shadow below.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom + r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.05, 0.15, 0.18);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // The fills have covered the inner half of the first outline, so the edge is stroked again
    // after the clip is lifted. Inside the clip the outer half of this line would be cut off.
    body();
    stroke(cr, kInk, 3);
    // Rod along the top.
    roundedRect(cr, x0 - 2, top - 7, x1 - x0 + 4, 12, 6);
    strokeKeep(cr, kInk, 2.5);
    fillVertical(cr, top - 7, top + 5, kGold.lighter(0.3), kGold.darker(0.85));
}

inline void door(cairo_t* cr, double cx, double top, double bottom, double w, const Color& c,
                 bool arched, bool doubleDoor) {
    using namespace style;
    double x = cx - w / 2;
    // Frame.
    if (arched)
        archRect(cr, x - 10, top - 10, w + 20, bottom - top + 10);
    else
        roundedRect(cr, x - 10, top - 10, w + 20, bottom - top + 14, 8);
    strokeKeep(cr, kInk, 3);
    fillVertical(cr, top, bottom, kWhite, rgb(0xEDE3EA));
    double leafTop = top;
    if (arched) {
        // Fanlight in the arch.
        double r = w / 2;
        // The half-circle has radius w / 2, so an arched door uses that much of its height before
        // the leaves start. For the 116 px doors this is 58 px.
        cairo_move_to(cr, x, top + r);
        cairo_arc(cr, cx, top + r, r, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        strokeKeep(cr, kInk, 2.5);
        fillVertical(cr, top, top + r, rgb(0xFFF4C8), rgb(0xFFD98A));
        for (int i = 1; i < 5; ++i) {
            // Splits the half circle into five equal panes with four spokes, at 36, 72, 108 and
            // 144 degrees past the left end. The ends of the arc are skipped because the frame
            // already lies there.
            double a = M_PI + i * M_PI / 5;
            cairo_move_to(cr, cx, top + r);
            cairo_line_to(cr, cx + std::cos(a) * r, top + r + std::sin(a) * r);
        }
        stroke(cr, kWhite, 3.5);
        // Leaves a 6 px transom under the fanlight. With w = 116 the leaves of an arched door
        // begin 64 px below top; a square door's leaves start at top itself.
        leafTop = top + r + 6;
    }
    int leaves = doubleDoor ? 2 : 1;
    double lw = w / leaves;
    for (int i = 0; i < leaves; ++i) {
        double lx = x + i * lw;
        roundedRect(cr, lx + 1, leafTop, lw - 2, bottom - leafTop, 5);
        strokeKeep(cr, kInk, 3);
        fillVertical(cr, leafTop, bottom, c.lighter(0.2), c.darker(0.88));
        // Margins are fixed in pixels while the pane takes 45% of the leaf height. A 104 px single
        // leaf gets an 82 px pane; each 58 px half of a 116 px double door gets 36 px. A leaf of
        // 22 px or less would leave no width for glass.
        double gx = lx + 11, gy = leafTop + 12, gw = lw - 22, gh = (bottom - leafTop) * 0.45;
        roundedRect(cr, gx, gy, gw, gh, gw * 0.3);
        strokeKeep(cr, c.darker(0.6), 2.5);
        glassFill(cr, gy, gh);
        // Relies on glassFill having kept the pane outline, which is the clip here. A call placed
        // between the two that consumes or adds to the path would change where the shine lands.
        glassShine(cr, gx, gy, gw, gh);
        cairo_new_path(cr);
        roundedRect(cr, gx, gy + gh + 14, gw, bottom - (gy + gh + 14) - 14, 6);
        strokeKeep(cr, c.darker(0.65), 2.5);
        fill(cr, c.lighter(0.1));
        // On a double door the left leaf has its knob at its right edge and the right leaf at its
        // left edge, so the pair meets in the middle. A single leaf has it on the right.
        double kx = doubleDoor ? (i == 0 ? lx + lw - 10 : lx + 10) : lx + lw - 14;
        circle(cr, kx, leafTop + (bottom - leafTop) * 0.58, 5);
        strokeKeep(cr, kInk, 2);
        fill(cr, kGold);
    }
    // Step.
    roundedRect(cr, x - 22, bottom - 4, w + 44, 16, 5);
    strokeKeep(cr, kInk, 2.5);
    fillVertical(cr, bottom - 4, bottom + 12, rgb(0xF4EEF2), rgb(0xCFC3CF));
}

// A shop window with wares inside; `wares` draws in canvas coordinates,
// clipped to the glass.
inline void displayWindow(cairo_t* cr, double x, double y, double w, double h, const Color& frame,
                          const std::function<void(double, double, double, double)>& wares) {
    using namespace style;
    roundedRect(cr, x, y, w, h, 8);
    strokeKeep(cr, kInk, 3);
    fillVertical(cr, y, y + h, frame, frame.darker(0.9));
    // The glass is inset by 9 px on each side, and this inner rectangle is what wares receives.
    // The outer size must therefore exceed 18 px both ways.
    double ix = x + 9, iy = y + 9, iw = w - 18, ih = h - 18;
    roundedRect(cr, ix, iy, iw, ih, 4);
    // Kept on purpose: the cairo_clip that follows uses this same outline to confine the light and
    // the wares.
    fillVertical(cr, iy, iy + ih, rgb(0xFFF3E6), rgb(0xFBD9E2), true);
    cairo_save(cr);
    cairo_clip(cr);
    // Warm light from the shop.
    style::softDisc(cr, ix + iw / 2, iy + ih * 0.3, iw * 0.8, kWhite.withAlpha(0.6));
    wares(ix, iy, iw, ih);
    // Lifts the clip and undoes state that wares changed, but cairo does not include the current
    // path in save and restore. Ware callbacks should therefore finish their shapes with a fill or
    // stroke.
    cairo_restore(cr);
    roundedRect(cr, ix, iy, iw, ih, 4);
    glassShine(cr, ix, iy, iw, ih);
    cairo_new_path(cr);
    roundedRect(cr, ix, iy, iw, ih, 4);
    stroke(cr, frame.darker(0.65), 2.5);
    // Kick panel below the glass.
    roundedRect(cr, x - 4, y + h - 2, w + 8, 12, 4);
    strokeKeep(cr, kInk, 2.5);
    fill(cr, frame);
}

// Round sign on the facade; `icon` draws centred on (cx, cy) within radius r.
inline void signBoard(cairo_t* cr, double cx, double cy, double r, const Color& ring,
                      const std::function<void(double, double, double)>& icon) {
    using namespace style;
    // Brackets holding the board to the wall.
    for (int side : {-1, 1}) {
        roundedRect(cr, cx + side * r * 0.7 - 6, cy - r - 16, 12, 24, 4);
        strokeKeep(cr, kInk, 2.5);
        fill(cr, kGold);
    }
    circle(cr, cx, cy + 5, r);
    fill(cr, kInk.withAlpha(0.25));
    circle(cr, cx, cy, r);
    strokeKeep(cr, kInk, 3.5);
    fillVertical(cr, cy - r, cy + r, ring.lighter(0.25), ring.darker(0.85));
    circle(cr, cx, cy, r * 0.84);
    strokeKeep(cr, ring.darker(0.6), 2.5);
    fillRadial(cr, cx - r * 0.2, cy - r * 0.3, r * 1.1, kWhite, kCream);
    // Sixteen beads at 22.5 degree steps. Their radius of 0.92 r lies midway between the inner
    // disc at 0.84 r and the rim, so they sit centred on the coloured ring.
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        circle(cr, cx + std::cos(a) * r * 0.92, cy + std::sin(a) * r * 0.92, r * 0.035);
    }
    fill(cr, kWhite.withAlpha(0.8));
    cairo_save(cr);
    circle(cr, cx, cy, r * 0.84);
    cairo_clip(cr);
    // The icon gets the inner radius, not the board's: a sign of radius 70 passes 58.8. Icons may
    // draw larger than that, since the clip trims them to the disc.
    icon(cx, cy, r * 0.84);
    cairo_restore(cr);
    gloss(cr, cx - r * 0.45, cy - r * 0.55, r * 0.2, r * 0.1, 0.6);
}

// ---------------------------------------------------------------------------
// Shop wares, used on the signs and in the windows.

inline void creamJar(cairo_t* cr, double cx, double bottom, double w, const Color& body,
                     const Color& lid) {
    using namespace style;
    // Proportions follow from w, and bottom is the shelf line. The body is 0.8 w high and the lid
    // adds 0.3 w, so a jar 20 px wide stands 22 px tall.
    double h = w * 0.8;
    roundedRect(cr, cx - w / 2, bottom - h, w, h, w * 0.22);
    strokeKeep(cr, kInk, 2);
    fillHorizontal(cr, cx - w / 2, cx + w / 2, body.lighter(0.35), body.darker(0.9));
    roundedRect(cr, cx - w * 0.3, bottom - h * 0.62, w * 0.6, h * 0.34, 3);
    fill(cr, kWhite.withAlpha(0.8));
    heartPath(cr, cx, bottom - h * 0.45, w * 0.22);
    fill(cr, body.darker(0.8));
    // The lid is 0.34 w deep but starts just 0.3 w above the body, so it overlaps the jar's top
    // edge by 0.04 w and no gap shows.
    roundedRect(cr, cx - w * 0.55, bottom - h - w * 0.3, w * 1.1, w * 0.34, w * 0.12);
    strokeKeep(cr, kInk, 2);
    fillVertical(cr, bottom - h - w * 0.3, bottom - h, lid.lighter(0.3), lid.darker(0.9));
    gloss(cr, cx - w * 0.28, bottom - h * 0.7, w * 0.06, h * 0.16, 0.6);
}

inline void maskBowl(cairo_t* cr, double cx, double cy, double s) {
    using namespace style;
    // Wooden spoon behind the bowl.
    cairo_save(cr);
    // Moves the origin to the foot of the handle, so the spoon is drawn straight up and the
    // rotation of 0.5 radians, about 29 degrees, leans it to the right. The restore below returns
    // to canvas coordinates for the bowl.
    cairo_translate(cr, cx + s * 0.18, cy - s * 0.2);
    cairo_rotate(cr, 0.5);
    roundedRect(cr, -s * 0.045, -s * 0.55, s * 0.09, s * 0.55, s * 0.04);
    strokeKeep(cr, kInk, 2.5);
    fill(cr, rgb(0xE0A872));
    style::ellipse(cr, 0, -s * 0.6, s * 0.1, s * 0.14);
    strokeKeep(cr, kInk, 2.5);
    fill(cr, rgb(0xE0A872));
    cairo_restore(cr);
    // Heap of green mask cream.
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.02);
    cairo_curve_to(cr, cx - s * 0.4, cy - s * 0.3, cx - s * 0.12, cy - s * 0.28, cx - s * 0.05,
                   cy - s * 0.36);
    cairo_curve_to(cr, cx + s * 0.05, cy - s * 0.44, cx + s * 0.1, cy - s * 0.22, cx + s * 0.42,
                   cy - s * 0.02);
    cairo_close_path(cr);
    strokeKeep(cr, rgb(0x3C8A5A), 2.5);
    // The flat base of the heap lies slightly below the bowl's top line. The bowl is painted
    // afterwards and covers it, so the cream looks as if it sits inside.
    fillVertical(cr, cy - s * 0.44, cy, rgb(0xC8F2B8), rgb(0x7FD08E));
    // Bowl.
    cairo_move_to(cr, cx - s * 0.52, cy - s * 0.06);
    cairo_line_to(cr, cx + s * 0.52, cy - s * 0.06);
    cairo_curve_to(cr, cx + s * 0.5, cy + s * 0.32, cx + s * 0.25, cy + s * 0.42, cx,
                   cy + s * 0.42);
    cairo_curve_to(cr, cx - s * 0.25, cy + s * 0.42, cx - s * 0.5, cy + s * 0.32, cx - s * 0.52,
                   cy - s * 0.06);
    cairo_close_path(cr);
    strokeKeep(cr, kInk, 3);
    fillVertical(cr, cy - s * 0.06, cy + s * 0.42, kMint.lighter(0.3), kTeal);
    roundedRect(cr, cx - s * 0.56, cy - s * 0.1, s * 1.12, s * 0.1, s * 0.05);
    strokeKeep(cr, kInk, 2.5);
    fill(cr, kMint.lighter(0.4));
    for (int i = -1; i <= 1; ++i)
        blossom(cr, cx + i * s * 0.22, cy + s * 0.17, s * 0.1, kWhite, kPink);
    gloss(cr, cx - s * 0.3, cy + s * 0.1, s * 0.04, s * 0.1, 0.6);
    // Cucumber slice leaning on the bowl.
    double kx = cx - s * 0.46, ky = cy + s * 0.3, kr = s * 0.16;
    circle(cr, kx, ky, kr);
    strokeKeep(cr, kInk, 2.5);
    fill(cr, rgb(0x4FAE5C));
    circle(cr, kx, ky, kr * 0.78);
    fill(cr, rgb(0xDDF5C4));
    for (int i = 0; i < 6; ++i) {
        // Six seeds, 60 degrees apart. circle starts a new sub-path each time, so they gather in
        // one path without joining lines and a single fill paints them all.
        double a = i * M_PI / 3;
        circle(cr, kx + std::cos(a) * kr * 0.42, ky + std::sin(a) * kr * 0.42, kr * 0.09);
    }
    fill(cr, rgb(0x9BCF7E));
}

inline void rolledTowel(cairo_t* cr, double cx, double cy, double w, double h, const Color& c) {
    using namespace style;
    // A corner radius of h / 2 gives round ends, and the spiral disc below has the same radius and
    // centre as the right-hand cap, so it fits exactly. This needs w to be at least h.
    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, h / 2);
    strokeKeep(cr, kInk, 2.5);
    fillVertical(cr, cy - h / 2, cy + h / 2, c.lighter(0.4), c.darker(0.9));
    for (double t : {0.22, 0.3}) {
        cairo_move_to(cr, cx - w / 2 + w * t, cy - h / 2 + 2);
        cairo_line_to(cr, cx - w / 2 + w * t, cy + h / 2 - 2);
    }
    stroke(cr, kWhite.withAlpha(0.8), 2.5);
    // Spiral end.
    circle(cr, cx + w / 2 - h / 2, cy, h / 2);
    strokeKeep(cr, kInk, 2.5);
    fill(cr, c.lighter(0.5));
    // Starts a fresh sub-path so that cairo_arc does not draw a line from an earlier point. The
    // arc stops at 1.6 pi, and the opening makes it read as a rolled edge rather than a ring.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + w / 2 - h / 2, cy, h * 0.28, 0, 1.6 * M_PI);
    stroke(cr, c.darker(0.75), 2);
    circle(cr, cx + w / 2 - h / 2, cy, h * 0.08);
    fill(cr, c.darker(0.75));
}

// (x, y) is the stem end. The leaf is built along the positive x axis and then rotated; as y grows
// downwards, negative angles point up. In spaIcon, -2.5 goes up and left and -0.7 up and right.
inline void leaf(cairo_t* cr, double x, double y, double len, double angle, const Color& c) {
    using namespace style;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.35, len * 0.8, -len * 0.3, len, 0);
    cairo_curve_to(cr, len * 0.8, len * 0.3, len * 0.3, len * 0.35, 0, 0);
    cairo_close_path(cr);
    strokeKeep(cr, c.darker(0.6), 2.5);
    fillVertical(cr, -len * 0.3, len * 0.3, c.lighter(0.3), c);
    cairo_move_to(cr, len * 0.1, 0);
    cairo_line_to(cr, len * 0.85, 0);
    stroke(cr, c.darker(0.7), 1.5);
    cairo_restore(cr);
}

// The point is s above cy and the round end reaches 0.9 s below it. The right curve ends at (cx +
// 0.6 s, cy + 0.3 s), exactly where the lower arc starts, so the outline has no step.
inline void waterDrop(cairo_t* cr, double cx, double cy, double s) {
    using namespace style;
    cairo_move_to(cr, cx, cy - s);
    cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.5, cx + s * 0.62, cy - s * 0.1, cx + s * 0.6,
                   cy + s * 0.3);
    cairo_arc(cr, cx, cy + s * 0.3, s * 0.6, 0, M_PI);
    cairo_curve_to(cr, cx - s * 0.62, cy - s * 0.1, cx - s * 0.2, cy - s * 0.5, cx, cy - s);
    cairo_close_path(cr);
    strokeKeep(cr, kBlue.darker(0.6), 2.5);
    fillVertical(cr, cy - s, cy + s, kSky.lighter(0.4), kBlue);
    gloss(cr, cx - s * 0.22, cy + s * 0.15, s * 0.12, s * 0.2, 0.7);
}

// Painted back to front: leaves, lower towel, upper towel, then drop and blossom. The towels hide
// the stem ends of the leaves, so they must come after them.
inline void spaIcon(cairo_t* cr, double cx, double cy, double s) {
    using namespace style;
    leaf(cr, cx - s * 0.05, cy - s * 0.05, s * 0.55, -2.5, rgb(0x5CC08A));
    leaf(cr, cx + s * 0.05, cy - s * 0.05, s * 0.5, -0.7, rgb(0x5CC08A));
    rolledTowel(cr, cx - s * 0.02, cy + s * 0.32, s * 0.86, s * 0.28, kSky);
    rolledTowel(cr, cx + s * 0.02, cy + s * 0.04, s * 0.78, s * 0.27, kPink);
    waterDrop(cr, cx + s * 0.05, cy - s * 0.42, s * 0.2);
    blossom(cr, cx - s * 0.35, cy - s * 0.2, s * 0.16, kWhite, kLemon);
}

inline void lipstick(cairo_t* cr, double cx, double bottom, double w, double angle,
                     const Color& colour) {
    using namespace style;
    cairo_save(cr);
    cairo_translate(cr, cx, bottom);
    cairo_rotate(cr, angle);
    // Parts stack upwards as fractions of h: tube to 0.45, band to 0.5, sleeve to 0.72 and the
    // slanted tip to 1.02. The 62 px lipstick on the makeup roof is therefore about 164 px tall.
    // Rotation is about the bottom centre, so the foot stays in place at any angle.
    double h = w * 2.6;
    // Base tube.
    roundedRect(cr, -w / 2, -h * 0.45, w, h * 0.45, w * 0.12);
    strokeKeep(cr, kInk, 2.5);
    fillHorizontal(cr, -w / 2, w / 2, kPurple.lighter(0.3), kPurple.darker(0.8));
    roundedRect(cr, -w * 0.55, -h * 0.5, w * 1.1, h * 0.09, w * 0.08);
    strokeKeep(cr, kInk, 2.5);
    fillHorizontal(cr, -w / 2, w / 2, kLemon, kGold.darker(0.85));
    // Inner gold sleeve.
    roundedRect(cr, -w * 0.38, -h * 0.72, w * 0.76, h * 0.23, w * 0.06);
    strokeKeep(cr, kInk, 2.5);
    fillHorizontal(cr, -w * 0.38, w * 0.38, kLemon, kGold.darker(0.8));
    // Bullet with a slanted tip.
    cairo_move_to(cr, -w * 0.3, -h * 0.72);
    cairo_line_to(cr, -w * 0.3, -h * 0.88);
    cairo_curve_to(cr, -w * 0.3, -h * 0.97, -w * 0.1, -h * 1.0, w * 0.3, -h * 1.02);
    cairo_line_to(cr, w * 0.3, -h * 0.72);
    cairo_close_path(cr);
    strokeKeep(cr, kInk, 2.5);
    fillHorizontal(cr, -w * 0.3, w * 0.3, colour.lighter(0.35), colour.darker(0.85));
    gloss(cr, -w * 0.14, -h * 0.83, w * 0.05, h * 0.06, 0.7);
    gloss(cr, -w * 0.25, -h * 0.25, w * 0.06, h * 0.12, 0.45);
    cairo_restore(cr);
}

// top is the neckline level and s scales everything. The skirt is 0.92 s wide and the hem's
// control points go down to 0.95 s. The hanger reaches above top and is drawn first, so the bodice
// covers its lower middle.
inline void dressShape(cairo_t* cr, double cx, double top, double s, const Color& c, bool hanger) {
    using namespace style;
    if (hanger) {
        cairo_move_to(cr, cx, top - s * 0.02);
        cairo_curve_to(cr, cx, top - s * 0.12, cx + s * 0.1, top - s * 0.12, cx + s * 0.08,
                       top - s * 0.2);
        stroke(cr, kInk, 3);
        cairo_move_to(cr, cx - s * 0.34, top + s * 0.1);
        cairo_line_to(cr, cx, top - s * 0.02);
        cairo_line_to(cr, cx + s * 0.34, top + s * 0.1);
        stroke(cr, kBrown, 4.5);
    }
    // Bodice and a full, scalloped skirt.
    cairo_move_to(cr, cx - s * 0.14, top + s * 0.04);
    cairo_line_to(cr, cx - s * 0.2, top + s * 0.05);
    cairo_line_to(cr, cx - s * 0.16, top + s * 0.36);
    cairo_curve_to(cr, cx - s * 0.3, top + s * 0.5, cx - s * 0.44, top + s * 0.7, cx - s * 0.46,
                   top + s * 0.86);
    for (int i = 0; i < 5; ++i) {
        // Five scallops of 0.184 s add up to the full 0.92 s hem. With s = 100 they run from -46
        // to +46 around cx, ending where the right side of the skirt starts, so changing the count
        // means changing the width too.
        double x0 = cx - s * 0.46 + i * s * 0.184;
        cairo_curve_to(cr, x0 + s * 0.03, top + s * 0.95, x0 + s * 0.15, top + s * 0.95,
                       x0 + s * 0.184, top + s * 0.86);
    }
    cairo_curve_to(cr, cx + s * 0.44, top + s * 0.7, cx + s * 0.3, top + s * 0.5, cx + s * 0.16,
                   top + s * 0.36);
    cairo_line_to(cr, cx + s * 0.2, top + s * 0.05);
    cairo_line_to(cr, cx + s * 0.14, top + s * 0.04);
    cairo_curve_to(cr, cx + s * 0.1, top + s * 0.14, cx - s * 0.1, top + s * 0.14, cx - s * 0.14,
                   top + s * 0.04);
    cairo_close_path(cr);
    strokeKeep(cr, kInk, 3);
    fillVertical(cr, top, top + s * 0.95, c.lighter(0.35), c.darker(0.88));
    // Waist ribbon and a bow.
    roundedRect(cr, cx - s * 0.17, top + s * 0.32, s * 0.34, s * 0.07, s * 0.03);
    strokeKeep(cr, kInk, 2);
    fill(cr, kWhite);
    heartPath(cr, cx, top + s * 0.355, s * 0.09);
    fill(cr, kRose);
    for (int i = 0; i < 4; ++i)
        circle(cr, cx - s * 0.22 + i * s * 0.15, top + s * 0.62 + (i % 2) * s * 0.1, s * 0.025);
    fill(cr, kWhite.withAlpha(0.85));
}

// baseY is the bottom of the points; the band drawn over them reaches 0.06 h lower. The zigzag is
// 1.12 w across because the outer points lean outwards beyond the base.
inline void crownShape(cairo_t* cr, double cx, double baseY, double w) {
    using namespace style;
    double h = w * 0.7;
    cairo_move_to(cr, cx - w * 0.5, baseY);
    cairo_line_to(cr, cx - w * 0.56, baseY - h * 0.78);
    cairo_line_to(cr, cx - w * 0.28, baseY - h * 0.45);
    cairo_line_to(cr, cx, baseY - h);
    cairo_line_to(cr, cx + w * 0.28, baseY - h * 0.45);
    cairo_line_to(cr, cx + w * 0.56, baseY - h * 0.78);
    cairo_line_to(cr, cx + w * 0.5, baseY);
    cairo_close_path(cr);
    strokeKeep(cr, kInk, 3.5);
    fillVertical(cr, baseY - h, baseY, kLemon, kGold.darker(0.9));
    roundedRect(cr, cx - w * 0.52, baseY - h * 0.2, w * 1.04, h * 0.26, h * 0.1);
    strokeKeep(cr, kInk, 3);
    fillVertical(cr, baseY - h * 0.2, baseY + h * 0.06, kGold, kOrange);
    circle(cr, cx, baseY - h * 0.07, w * 0.07);
    strokeKeep(cr, kInk, 2);
    fill(cr, kRose);
    for (int side : {-1, 1}) {
        circle(cr, cx + side * w * 0.3, baseY - h * 0.07, w * 0.05);
        strokeKeep(cr, kInk, 2);
        fill(cr, kSky);
    }
    for (double t : {-0.56, 0.0, 0.56}) {
        // Places a pearl on each of the three points, so the offsets repeat the outline's
        // vertices: 0.56 w at 0.78 h, and the centre at full h. The test against 0.0 is exact
        // because t comes from the literal list.
        circle(cr, cx + w * t, t == 0.0 ? baseY - h : baseY - h * 0.78, w * 0.07);
        strokeKeep(cr, kInk, 2);
        fill(cr, kWhite);
    }
    gloss(cr, cx - w * 0.25, baseY - h * 0.5, w * 0.05, h * 0.12, 0.7);
}

// ---------------------------------------------------------------------------
// Street furniture.

inline void lampPost(cairo_t* cr, double x, double base, double height) {
    using namespace style;
    Color metal = rgb(0x7C5FA8);
    // Lantern parts are placed from top and the foot from base, so height changes just the pole
    // between them.
    double top = base - height;
    style::softDisc(cr, x, top + 28, 70, kLemon.withAlpha(0.35));
    groundShadow(cr, x + 4, base + 2, 28, 7, 0.3);
    // Base and pole.
    cairo_move_to(cr, x - 20, base);
    cairo_curve_to(cr, x - 18, base - 20, x - 8, base - 30, x - 6, base - 44);
    cairo_line_to(cr, x + 6, base - 44);
    cairo_curve_to(cr, x + 8, base - 30, x + 18, base - 20, x + 20, base);
    cairo_close_path(cr);
    strokeKeep(cr, kInk, 2.5);
    fillHorizontal(cr, x - 20, x + 20, metal.lighter(0.3), metal.darker(0.8));
    // The pole runs from top + 50 down to base - 44, where the curved foot ends. For base 950 and
    // height 380 that is from 620 to 906. The height must exceed 94 for a pole to remain.
    cairo_rectangle(cr, x - 5, top + 50, 10, height - 94);
    strokeKeep(cr, kInk, 2.5);
    fillHorizontal(cr, x - 5, x + 5, metal.lighter(0.4), metal.darker(0.8));
    for (double ry : {base - 60, top + 110}) {
        roundedRect(cr, x - 9, ry, 18, 10, 4);
        strokeKeep(cr, kInk, 2);
        fill(cr, kGold);
    }
    // Curly arms.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, x, top + 90);
        cairo_curve_to(cr, x + side * 26, top + 88, x + side * 26, top + 66, x + side * 14,
                       top + 64);
        // A 6 px ink stroke under a 3 px metal one gives the thin arms an outline. The first
        // stroke uses up the path, so the curve is issued again.
        stroke(cr, kInk, 6);
        cairo_move_to(cr, x, top + 90);
        cairo_curve_to(cr, x + side * 26, top + 88, x + side * 26, top + 66, x + side * 14,
                       top + 64);
        stroke(cr, metal, 3);
    }
    // Lantern.
    cairo_move_to(cr, x - 18, top + 18);
    cairo_line_to(cr, x + 18, top + 18);
    cairo_line_to(cr, x + 13, top + 54);
    cairo_line_to(cr, x - 13, top + 54);
    cairo_close_path(cr);
    strokeKeep(cr, kInk, 2.5);
    fillVertical(cr, top + 18, top + 54, rgb(0xFFFBE0), kLemon);
    cairo_move_to(cr, x, top + 18);
    cairo_line_to(cr, x, top + 54);
    stroke(cr, metal, 2);
    roundedRect(cr, x - 16, top + 52, 32, 8, 3);
    strokeKeep(cr, kInk, 2);
    fill(cr, metal);
    cairo_move_to(cr, x - 24, top + 20);
    cairo_curve_to(cr, x - 14, top + 4, x + 14, top + 4, x + 24, top + 20);
    cairo_close_path(cr);
    strokeKeep(cr, kInk, 2.5);
    fillVertical(cr, top + 4, top + 20, metal.lighter(0.3), metal);
    circle(cr, x, top + 2, 5);
    strokeKeep(cr, kInk, 2);
    fill(cr, kGold);
}

// base is the ground line and height the distance up to the centre of the canopy, so the whole
// tree is taller than height. The generator is used solely for blossoms: a tree without them draws
// no numbers.
inline void roundTree(cairo_t* cr, double x, double base, double height, double crownR, Rng& rng,
                      const Color& leafC, bool blossoms) {
    using namespace style;
    groundShadow(cr, x + 6, base + 3, crownR * 0.7, 10, 0.3);
    // Trunk.
    cairo_move_to(cr, x - 14, base);
    cairo_curve_to(cr, x - 8, base - height * 0.3, x - 9, base - height * 0.6, x - 6,
                   base - height + crownR * 0.6);
    cairo_line_to(cr, x + 6, base - height + crownR * 0.6);
    cairo_curve_to(cr, x + 9, base - height * 0.6, x + 8, base - height * 0.3, x + 14, base);
    cairo_close_path(cr);
    strokeKeep(cr, kInk, 2.5);
    fillHorizontal(cr, x - 14, x + 14, rgb(0xB07A5A), rgb(0x7E4E36));
    // Canopy: a cluster of puffs.
    double cy = base - height;
    struct Puff {
        // Offsets and radius are fractions of crownR, so one cluster serves trees of every size.
        // With crownR = 100 the middle puff has a radius of 62.
        double dx, dy, r;
    };
    std::vector<Puff> puffs = {{0, 0, 0.62},        {-0.5, 0.22, 0.46}, {0.5, 0.22, 0.46},
                               {-0.3, -0.36, 0.44}, {0.3, -0.34, 0.46}, {0, 0.38, 0.44}};
    auto canopy = [&] {
        for (auto& p : puffs) circle(cr, x + p.dx * crownR, cy + p.dy * crownR, p.r * crownR);
    };
    // With the winding rule, overlapping circles traced in the same direction count as one area.
    // An even-odd fill would leave holes where two puffs cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    canopy();
    // Outlines all the circles, including the arcs inside the cluster. The fill that follows hides
    // those inner arcs and leaves a line around the outer silhouette, which is why the stroke has
    // to come first.
    stroke(cr, kInk, 5);
    canopy();
    fillVertical(cr, cy - crownR, cy + crownR, leafC.lighter(0.3), leafC.darker(0.85));
    // Lighter top-left puffs give it volume.
    cairo_save(cr);
    // Clips to the canopy so that the highlights, shifted up and left by a share of their puff's
    // radius, cannot spill past the edge. They are filled as one path, so the 0.6 alpha does not
    // build up where they overlap.
    canopy();
    cairo_clip(cr);
    for (auto& p : puffs) {
        circle(cr, x + p.dx * crownR - p.r * crownR * 0.25, cy + p.dy * crownR - p.r * crownR * 0.3,
               p.r * crownR * 0.55);
    }
    fill(cr, leafC.lighter(0.45).withAlpha(0.6));
    cairo_restore(cr);
    if (blossoms) {
        for (int i = 0; i < 9; ++i) {
            // Takes two numbers per blossom, angle first and then distance, 18 in all. The
            // distance stays between 0.15 and 0.75 crownR, away from both the centre and the rim.
            // The angle is reused to turn the petals.
            double a = rng.uniform(0, 2 * M_PI), d = rng.uniform(0.15, 0.75) * crownR;
            blossom(cr, x + std::cos(a) * d, cy + std::sin(a) * d, crownR * 0.12,
                    i % 3 ? kPink.lighter(0.2) : kWhite, kLemon, a);
        }
    }
}

inline void planter(cairo_t* cr, double x, double base, double w, const Color& pot,
                    const Color& flowers) {
    using namespace style;
    double h = w * 0.55;
    for (int i = 0; i < 5; ++i) {
        double fx = x - w * 0.36 + i * w * 0.18;
        circle(cr, fx, base - h - 6 - (i % 2) * 8, w * 0.17);
    }
    // Strokes five overlapping leaf circles together; the fill then covers the lines between them,
    // so they read as one bush. The pot is drawn later and hides its lower edge.
    strokeKeep(cr, rgb(0x2E7D50), 2.5);
    fillVertical(cr, base - h - 40, base - h, kMint, rgb(0x4CB97C));
    for (int i = 0; i < 4; ++i)
        blossom(cr, x - w * 0.28 + i * w * 0.19, base - h - 10 - (i % 2) * 9, w * 0.1,
                i % 2 ? flowers : kWhite, kLemon, i);
    cairo_move_to(cr, x - w / 2, base - h);
    cairo_line_to(cr, x + w / 2, base - h);
    cairo_line_to(cr, x + w * 0.38, base);
    cairo_line_to(cr, x - w * 0.38, base);
    cairo_close_path(cr);
    strokeKeep(cr, kInk, 2.5);
    fillHorizontal(cr, x - w / 2, x + w / 2, pot.lighter(0.3), pot.darker(0.85));
    roundedRect(cr, x - w * 0.54, base - h - 4, w * 1.08, 10, 4);
    strokeKeep(cr, kInk, 2.5);
    fill(cr, pot.lighter(0.2));
}

// base is where the legs meet the ground and x is the centre. Legs come first so that the back
// slats and the seat lie over them.
inline void bench(cairo_t* cr, double x, double base, double w) {
    using namespace style;
    Color wood = rgb(0xF3A96B), iron = rgb(0x7C5FA8);
    groundShadow(cr, x, base + 2, w * 0.55, 8, 0.3);
    for (int side : {-1, 1}) {
        roundedRect(cr, x + side * w * 0.4 - 5, base - 56, 10, 56, 3);
        strokeKeep(cr, kInk, 2.5);
        fill(cr, iron);
    }
    for (int i = 0; i < 2; ++i) {
        roundedRect(cr, x - w / 2, base - 100 + i * 22, w, 14, 5);
        strokeKeep(cr, kInk, 2.5);
        fillVertical(cr, base - 100 + i * 22, base - 86 + i * 22, wood.lighter(0.3), wood);
    }
    roundedRect(cr, x - w / 2 - 6, base - 52, w + 12, 14, 5);
    strokeKeep(cr, kInk, 2.5);
    fillVertical(cr, base - 52, base - 38, wood.lighter(0.3), wood.darker(0.9));
}

// The puffs are centred on the top edge of a body 0.7 h high and have radius 0.34 h, so the hedge
// peaks at 1.04 h: for h = 70, about 73 px above base. Rounded ends run to x0 and x1, which are
// set to reach past the walls beside them.
inline void hedge(cairo_t* cr, double x0, double x1, double base, double h, Rng& rng) {
    using namespace style;
    Color c = rgb(0x5DBB7E);
    // Built twice, once to stroke and once to fill, since the stroke discards the path. As with
    // tree canopies, the later fill hides the lines where puffs and body overlap.
    auto shape = [&] {
        style::roundedRect(cr, x0, base - h * 0.7, x1 - x0, h * 0.7, 10);
        for (double x = x0 + 18; x < x1 - 10; x += 30) circle(cr, x, base - h * 0.7, h * 0.34);
    };
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    shape();
    stroke(cr, kInk, 5);
    shape();
    fillVertical(cr, base - h, base, c.lighter(0.3), c.darker(0.85));
    // The step is random, so the number of blossoms, and with it the count of numbers taken from
    // the shared generator, varies. Changing a hedge's length therefore alters the random details
    // drawn after it.
    for (double x = x0 + 20; x < x1 - 14; x += rng.uniform(26, 44)) {
        blossom(cr, x, base - h * rng.uniform(0.4, 0.85), 7, rng.uniform() < 0.5 ? kWhite : kPink,
                kLemon, x);
    }
}

// ---------------------------------------------------------------------------
// Shop facades.

struct Facade {
    // Upper windows are placed from these two edges, while door and sign follow cx, and cx is not
    // forced to be the midpoint. The displays fill what lies between, so cx needs to stay well
    // inside the walls; the mask workshop needs more than 98 px on either side.
    double x0, x1;  // wall extents
    double top;     // top of the wall
    double cx;      // door centre (the hot spot)
    double hotY;    // hot spot, canvas y
    Color wall, trim;
};

// Paints the body from f.top down to kGround and must run before cornice, windows and door, which
// sit on top of it. Roofs and gables are drawn earlier still, so the wall hides their lower edges.
// With bricks off it takes nothing from the generator.
inline void wallBlock(cairo_t* cr, const Facade& f, Rng& rng, bool bricks) {
    using namespace style;
    cairo_rectangle(cr, f.x0, f.top, f.x1 - f.x0, kGround - f.top);
    fillVertical(cr, f.top, kGround, f.wall.lighter(0.15), f.wall.darker(0.94));
    cairo_save(cr);
    cairo_rectangle(cr, f.x0, f.top, f.x1 - f.x0, kGround - f.top);
    cairo_clip(cr);
    if (bricks) {
        // A few scattered lighter bricks give the wall texture without noise.
        for (int i = 0; i < int((f.x1 - f.x0) * (kGround - f.top) / 5200); ++i) {
            // The brick count follows the wall area, one per 5200 square px: the mask workshop's
            // 420 by 516 wall gets 41. Each brick takes two random numbers, so resizing a wall
            // also shifts the random details of what is drawn later. The ranges keep the 30 by 13
            // px bricks within the wall.
            double bx = rng.uniform(f.x0, f.x1 - 30), by = rng.uniform(f.top + 10, kGround - 40);
            roundedRect(cr, bx, by, 30, 13, 4);
            fill(cr, f.wall.lighter(0.35).withAlpha(0.55));
        }
    } else {
        for (double y = f.top + 24; y < kGround; y += 24) {
            cairo_move_to(cr, f.x0, y);
            cairo_line_to(cr, f.x1, y);
        }
        stroke(cr, f.wall.darker(0.9).withAlpha(0.5), 2);
    }
    cairo_restore(cr);
    // Corner pilasters.
    for (double px : {f.x0, f.x1 - 22}) {
        cairo_rectangle(cr, px, f.top, 22, kGround - f.top);
        strokeKeep(cr, kInk, 2.5);
        fillHorizontal(cr, px, px + 22, f.trim.lighter(0.25), f.trim.darker(0.9));
    }
    cairo_rectangle(cr, f.x0, f.top, f.x1 - f.x0, kGround - f.top);
    stroke(cr, kInk, 3);
    // Stone plinth.
    cairo_rectangle(cr, f.x0 - 6, kGround - 30, f.x1 - f.x0 + 12, 30);
    // Comes after the pilasters and covers their feet, standing out 6 px past the wall on both
    // sides. The door is drawn later and cuts through it down to the ground.
    strokeKeep(cr, kInk, 3);
    fillVertical(cr, kGround - 30, kGround, f.trim.darker(0.92), f.trim.darker(0.75));
}

inline void cornice(cairo_t* cr, double x0, double x1, double y, const Color& c) {
    using namespace style;
    // Overhangs the wall by 14 px at both ends. The shops pass f.top + 8, so the moulding spans
    // f.top - 2 to f.top + 22 and hides the joint between roof and wall.
    roundedRect(cr, x0 - 14, y - 10, x1 - x0 + 28, 24, 6);
    strokeKeep(cr, kInk, 3);
    fillVertical(cr, y - 10, y + 14, c.lighter(0.3), c.darker(0.88));
    for (double x = x0 + 8; x < x1 - 8; x += 22) {
        roundedRect(cr, x, y + 14, 12, 10, 2);
    }
    // The loop above collects all the small blocks, 12 px wide at a 22 px pitch, into one path, so
    // one stroke and one fill paint the row.
    strokeKeep(cr, kInk, 2);
    fill(cr, c.lighter(0.1));
}

// Builds a symmetrical gable with the peak midway between the walls and eaves reaching 30 px past
// them. The outline is needed for filling, clipping and the final edge, hence the shape lambda.
inline void tiledRoof(cairo_t* cr, double x0, double x1, double eave, double peak, const Color& c) {
    using namespace style;
    double cx = (x0 + x1) / 2;
    auto shape = [&] {
        cairo_move_to(cr, x0 - 30, eave);
        cairo_line_to(cr, cx, peak);
        cairo_line_to(cr, x1 + 30, eave);
        cairo_close_path(cr);
    };
    shape();
    strokeKeep(cr, kInk, 4);
    fillVertical(cr, peak, eave, c.lighter(0.2), c.darker(0.85));
    cairo_save(cr);
    shape();
    cairo_clip(cr);
    // Both loop variables are doubles because they share one declaration, so row is cast back to
    // int to find odd rows. Those shift by 17 px, half the 34 px pitch, which sets the tiles in a
    // staggered bond.
    for (double y = peak + 26, row = 0; y < eave + 20; y += 26, ++row) {
        for (double x = x0 - 40 + (int(row) % 2) * 17; x < x1 + 40; x += 34) {
            // Without a new sub-path, cairo would join each half circle to the one before it with
            // a straight line across the roof.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 17, 0, M_PI);
        }
    }
    stroke(cr, c.darker(0.7), 2.5);
    cairo_restore(cr);
    shape();
    stroke(cr, kInk, 4);
    // Ridge trim.
    cairo_move_to(cr, x0 - 30, eave);
    cairo_line_to(cr, cx, peak);
    cairo_line_to(cr, x1 + 30, eave);
    stroke(cr, kWhite, 6);
}

// Potted topiary beside a door.
inline void topiary(cairo_t* cr, double x, double base, const Color& pot) {
    using namespace style;
    cairo_move_to(cr, x, base - 40);
    cairo_line_to(cr, x, base - 80);
    stroke(cr, kBrown, 5);
    circle(cr, x, base - 92, 24);
    strokeKeep(cr, kInk, 2.5);
    fillRadial(cr, x - 8, base - 102, 34, kMint.lighter(0.3), rgb(0x4CB97C));
    blossom(cr, x + 6, base - 98, 7, kWhite, kLemon);
    blossom(cr, x - 10, base - 86, 6, kPink, kLemon);
    cairo_move_to(cr, x - 20, base - 42);
    cairo_line_to(cr, x + 20, base - 42);
    cairo_line_to(cr, x + 14, base);
    cairo_line_to(cr, x - 14, base);
    cairo_close_path(cr);
    strokeKeep(cr, kInk, 2.5);
    fillHorizontal(cr, x - 20, x + 20, pot.lighter(0.3), pot.darker(0.85));
}

// Mask workshop: a mint cottage with a tiled gable and a bowl sign.
inline void shopMaskWorkshop(cairo_t* cr, const Facade& f, Rng& rng) {
    using namespace style;
    // The peak is 150 px above the wall. The eaves reach 6 px below its top, and the wall and
    // cornice drawn later cover that overlap.
    tiledRoof(cr, f.x0, f.x1, f.top + 6, f.top - 150, kTeal);
    // Round attic window in the gable.
    circle(cr, f.cx, f.top - 52, 30);
    strokeKeep(cr, kInk, 3);
    fill(cr, kWhite);
    circle(cr, f.cx, f.top - 52, 22);
    glassFill(cr, f.top - 74, 44);
    // glassFill leaves its circle in place. If it were not dropped here, the fill for the heart
    // would paint the whole pane pink.
    cairo_new_path(cr);
    heartPath(cr, f.cx, f.top - 52, 20);
    fill(cr, kPink);
    wallBlock(cr, f, rng, true);
    cornice(cr, f.x0, f.x1, f.top + 8, kWhite);
    WindowStyle ws;
    ws.shutters = true;
    ws.shutter = kTeal;
    ws.flowers = kRose;
    window(cr, f.x0 + 62, f.top + 62, 78, 96, ws);
    window(cr, f.x1 - 140, f.top + 62, 78, 96, ws);
    // The bowl is enlarged by 1.2 and lowered by a tenth of the radius, because the spoon rises
    // well above its centre. signBoard's clip trims what passes the disc.
    signBoard(cr, f.cx, f.top + 112, 70, kTeal,
              [&](double x, double y, double r) { maskBowl(cr, x, y + r * 0.1, r * 1.2); });
    // Keeps the awning's straight edge 18 px above the button. With hotY = 650, the button's top
    // is at 575 and this gives 557.
    double awBottom = f.hotY - kButtonRadius - 18;
    // The 26 px drop clears the scallops, which hang about 21 to 23 px in the four shops with
    // awnings. Door and displays start from here, so the whole ground floor moves with the hot
    // spot.
    double gfTop = awBottom + 26;
    auto jars = [&](double x, double y, double w, double h) {
        // Two shelves of jars.
        for (int s = 0; s < 2; ++s) {
            // sy is the shelf line the jars stand on, at 42% and 84% of the glass height. The lid
            // takes the colour after the body's, so the two always differ, and adding s shifts the
            // sequence on the second shelf.
            double sy = y + h * (0.42 + s * 0.42);
            const Color bodies[] = {kMint, kPink, kLemon, kLilac};
            for (int i = 0; i < 3; ++i)
                creamJar(cr, x + w * (0.2 + i * 0.3), sy, w * 0.22, bodies[(i + s) % 4],
                         bodies[(i + s + 1) % 4]);
            roundedRect(cr, x - 4, sy, w + 8, 8, 2);
            strokeKeep(cr, kInk, 2);
            fill(cr, rgb(0xE8B488));
        }
    };
    displayWindow(cr, f.x0 + 30, gfTop, f.cx - 68 - (f.x0 + 30), kGround - 52 - gfTop, kWhite,
                  jars);
    displayWindow(cr, f.cx + 68, gfTop, f.x1 - 30 - (f.cx + 68), kGround - 52 - gfTop, kWhite,
                  jars);
    // The door with its frame reaches 62 px either side of cx and the displays start at 68, which
    // leaves 6 px of wall between them. Widening the door means moving those offsets too.
    door(cr, f.cx, gfTop + 4, kGround, 104, kTeal, false, false);
    awning(cr, f.x0 + 8, f.x1 - 8, awBottom - 62, awBottom, kWhite, kMint.darker(0.9), 10);
}

// Face spa: a sky-blue bath house with an arched parapet and a towel sign.
inline void shopFaceSpa(cairo_t* cr, const Facade& f, Rng& rng) {
    using namespace style;
    // Arched parapet with a little dome.
    double pw = (f.x1 - f.x0) * 0.56;
    cairo_move_to(cr, f.cx - pw / 2, f.top + 4);
    cairo_curve_to(cr, f.cx - pw / 2, f.top - 80, f.cx + pw / 2, f.top - 80, f.cx + pw / 2,
                   f.top + 4);
    cairo_close_path(cr);
    strokeKeep(cr, kInk, 3.5);
    fillVertical(cr, f.top - 80, f.top, f.wall.lighter(0.3), f.wall);
    for (int i = -2; i <= 2; ++i) {
        // Sets the dots in an arch: the middle one is 50 px above the wall top, its neighbours 36
        // and the outer ones 22.
        circle(cr, f.cx + i * 36, f.top - 22 - (2 - std::abs(i)) * 14, 9);
        strokeKeep(cr, kInk, 2);
        fill(cr, i % 2 ? kPink : kWhite);
    }
    // Dome.
    cairo_move_to(cr, f.cx - 44, f.top - 58);
    cairo_curve_to(cr, f.cx - 44, f.top - 122, f.cx + 44, f.top - 122, f.cx + 44, f.top - 58);
    cairo_close_path(cr);
    strokeKeep(cr, kInk, 3);
    fillHorizontal(cr, f.cx - 44, f.cx + 44, kPink.lighter(0.35), kRose);
    circle(cr, f.cx, f.top - 112, 9);
    strokeKeep(cr, kInk, 2.5);
    fill(cr, kGold);
    wallBlock(cr, f, rng, false);
    cornice(cr, f.x0, f.x1, f.top + 8, kWhite);
    WindowStyle ws;
    ws.arched = true;
    ws.curtain = kLilac;
    ws.flowers = kPurple;
    ws.box = kWhite.darker(0.85);
    window(cr, f.x0 + 52, f.top + 52, 82, 118, ws);
    window(cr, f.x1 - 134, f.top + 52, 82, 118, ws);
    signBoard(cr, f.cx, f.top + 112, 70, kLilac,
              [&](double x, double y, double r) { spaIcon(cr, x, y, r * 1.05); });
    double awBottom = f.hotY - kButtonRadius - 18;
    double gfTop = awBottom + 26;
    auto towels = [&](double x, double y, double w, double h) {
        const Color cs[] = {kPink, kWhite, kSky, kMint, kLilac};
        // Towels are stacked upwards from here at a pitch equal to their 24 px height, so they
        // touch. The first is centred 16 px above this line.
        double base = y + h * 0.92;
        for (int i = 0; i < 4; ++i)
            rolledTowel(cr, x + w * 0.42, base - 16 - i * 24, w * 0.7, 24, cs[i % 5]);
        // A candle and a bottle of bath oil.
        roundedRect(cr, x + w * 0.07, y + h * 0.22, w * 0.16, h * 0.22, 4);
        strokeKeep(cr, kInk, 2);
        fill(cr, kCream);
        style::ellipse(cr, x + w * 0.15, y + h * 0.19, 4, 7);
        fill(cr, kOrange);
        style::softDisc(cr, x + w * 0.15, y + h * 0.19, 18, kLemon.withAlpha(0.6));
        roundedRect(cr, x + w * 0.66, y + h * 0.18, w * 0.2, h * 0.28, 8);
        strokeKeep(cr, kInk, 2);
        fillVertical(cr, y + h * 0.18, y + h * 0.46, kSky.lighter(0.3), kBlue);
        roundedRect(cr, x + w * 0.72, y + h * 0.1, w * 0.08, h * 0.09, 2);
        strokeKeep(cr, kInk, 2);
        fill(cr, kGold);
    };
    displayWindow(cr, f.x0 + 30, gfTop, f.cx - 68 - (f.x0 + 30), kGround - 52 - gfTop, kWhite,
                  towels);
    displayWindow(cr, f.cx + 68, gfTop, f.x1 - 30 - (f.cx + 68), kGround - 52 - gfTop, kWhite,
                  towels);
    door(cr, f.cx, gfTop + 4, kGround, 104, kLilac.darker(0.85), false, false);
    awning(cr, f.x0 + 8, f.x1 - 8, awBottom - 62, awBottom, kWhite, kSky.darker(0.9), 10);
}

// Makeup: a pink boutique with a mansard roof and a giant lipstick.
inline void shopMakeup(cairo_t* cr, const Facade& f, Rng& rng) {
    using namespace style;
    Color roofC = kPurple;
    // Top of the mansard, 95 px above the wall. Dormers, tiles and the rooftop lipstick are all
    // placed from it, so they move together if it changes.
    double rt = f.top - 95;
    auto roof = [&] {
        cairo_move_to(cr, f.x0 - 20, f.top + 4);
        cairo_curve_to(cr, f.x0 - 6, f.top - 40, f.x0 + 10, rt + 10, f.x0 + 30, rt);
        cairo_line_to(cr, f.x1 - 30, rt);
        cairo_curve_to(cr, f.x1 - 10, rt + 10, f.x1 + 6, f.top - 40, f.x1 + 20, f.top + 4);
        cairo_close_path(cr);
    };
    roof();
    strokeKeep(cr, kInk, 4);
    fillVertical(cr, rt, f.top, roofC.lighter(0.3), roofC.darker(0.85));
    cairo_save(cr);
    roof();
    cairo_clip(cr);
    for (double y = rt + 22, row = 0; y < f.top + 20; y += 22, ++row)
        for (double x = f.x0 - 30 + (int(row) % 2) * 14; x < f.x1 + 30; x += 28) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 14, 0, M_PI);
        }
    stroke(cr, roofC.darker(0.7), 2.5);
    cairo_restore(cr);
    // Dormers.
    for (double dx : {f.x0 + 95, f.x1 - 95}) {
        archRect(cr, dx - 30, rt + 8, 60, 80);
        strokeKeep(cr, kInk, 3);
        fill(cr, kWhite);
        archRect(cr, dx - 20, rt + 18, 40, 62);
        glassFill(cr, rt + 18, 62);
        // Drops the arch that glassFill kept, so that the next fill colours the heart alone.
        cairo_new_path(cr);
        heartPath(cr, dx, rt + 52, 18);
        fill(cr, kPink);
    }
    // Giant lipstick standing on the roof.
    lipstick(cr, f.cx, rt + 6, 62, 0.12, kRose);
    wallBlock(cr, f, rng, true);
    cornice(cr, f.x0, f.x1, f.top + 8, kWhite);
    WindowStyle ws;
    ws.shutters = true;
    ws.shutter = kRose;
    ws.flowers = kPurple;
    ws.curtain = kLilac;
    window(cr, f.x0 + 62, f.top + 48, 74, 92, ws);
    window(cr, f.x1 - 136, f.top + 48, 74, 92, ws);
    signBoard(cr, f.cx, f.top + 92, 62, kRose, [&](double x, double y, double r) {
        lipstick(cr, x - r * 0.28, y + r * 0.75, r * 0.42, -0.35, kRose);
        lipstick(cr, x + r * 0.3, y + r * 0.78, r * 0.34, 0.3, kOrange);
        heartPath(cr, x + r * 0.05, y - r * 0.5, r * 0.32);
        fill(cr, kPink);
    });
    double awBottom = f.hotY - kButtonRadius - 18;
    double gfTop = awBottom + 26;
    auto makeup = [&](double x, double y, double w, double h) {
        // A mirror, a row of lipsticks and an eye-shadow palette.
        style::ellipse(cr, x + w * 0.5, y + h * 0.26, w * 0.3, h * 0.16);
        strokeKeep(cr, kInk, 2.5);
        fill(cr, kGold);
        style::ellipse(cr, x + w * 0.5, y + h * 0.26, w * 0.24, h * 0.12);
        fillVertical(cr, y + h * 0.14, y + h * 0.38, kWhite, kSky);
        const Color lips[] = {kRose, kOrange, kPink, kPurple};
        // One shelf line for both the lipsticks and the board under them: lipstick takes its foot
        // as the reference, so they stand exactly on it.
        double sy = y + h * 0.66;
        for (int i = 0; i < 4; ++i)
            lipstick(cr, x + w * (0.14 + i * 0.24), sy, w * 0.13, 0, lips[i]);
        roundedRect(cr, x - 4, sy, w + 8, 8, 2);
        strokeKeep(cr, kInk, 2);
        fill(cr, kWhite);
        roundedRect(cr, x + w * 0.12, y + h * 0.78, w * 0.76, h * 0.12, 6);
        strokeKeep(cr, kInk, 2.5);
        fill(cr, kWhite);
        const Color pans[] = {kPink, kLilac, kSky, kPeach};
        for (int i = 0; i < 4; ++i) {
            circle(cr, x + w * (0.22 + i * 0.19), y + h * 0.84, h * 0.035);
            fill(cr, pans[i]);
        }
    };
    displayWindow(cr, f.x0 + 30, gfTop, f.cx - 76 - (f.x0 + 30), kGround - 52 - gfTop, kWhite,
                  makeup);
    displayWindow(cr, f.cx + 76, gfTop, f.x1 - 30 - (f.cx + 76), kGround - 52 - gfTop, kWhite,
                  makeup);
    door(cr, f.cx, gfTop + 8, kGround, 116, kRose, true, true);
    awning(cr, f.x0 + 8, f.x1 - 8, awBottom - 58, awBottom, kWhite, kPink, 10);
}

// Dress-up: a lemon boutique with a curly gable and a dress sign.
inline void shopDress(cairo_t* cr, const Facade& f, Rng& rng) {
    using namespace style;
    // Gable width follows the wall: 0.62 of the 452 px front is about 280 px. gt is the level used
    // for its crest and for the star above, so raising it lifts both.
    double gw = (f.x1 - f.x0) * 0.62, gt = f.top - 110;
    auto gable = [&] {
        cairo_move_to(cr, f.cx - gw / 2 - 30, f.top + 4);
        cairo_curve_to(cr, f.cx - gw / 2 - 30, f.top - 40, f.cx - gw / 2 + 10, f.top - 30,
                       f.cx - gw / 2 + 10, f.top - 60);
        cairo_line_to(cr, f.cx - gw * 0.28, f.top - 64);
        cairo_curve_to(cr, f.cx - gw * 0.28, gt - 10, f.cx + gw * 0.28, gt - 10, f.cx + gw * 0.28,
                       f.top - 64);
        cairo_line_to(cr, f.cx + gw / 2 - 10, f.top - 60);
        cairo_curve_to(cr, f.cx + gw / 2 - 10, f.top - 30, f.cx + gw / 2 + 30, f.top - 40,
                       f.cx + gw / 2 + 30, f.top + 4);
        cairo_close_path(cr);
    };
    gable();
    strokeKeep(cr, kInk, 3.5);
    fillVertical(cr, gt, f.top, f.wall.lighter(0.3), f.wall);
    // Finials on the gable shoulders and a star on top.
    for (int side : {-1, 1}) {
        double fx = f.cx + side * (gw / 2 - 10), fy = f.top - 68;
        circle(cr, fx, fy, 11);
        strokeKeep(cr, kInk, 2.5);
        fillRadial(cr, fx - 3, fy - 4, 14, kWhite, kGold);
    }
    starPath(cr, f.cx, gt - 26, 24, 11);
    strokeKeep(cr, kInk, 3);
    fillVertical(cr, gt - 50, gt, kLemon, kGold);
    // Round window in the gable.
    circle(cr, f.cx, f.top - 46, 26);
    strokeKeep(cr, kInk, 3);
    fill(cr, kWhite);
    circle(cr, f.cx, f.top - 46, 19);
    glassFill(cr, f.top - 65, 38);
    cairo_new_path(cr);
    wallBlock(cr, f, rng, false);
    cornice(cr, f.x0, f.x1, f.top + 8, kWhite);
    WindowStyle ws;
    ws.arched = true;
    ws.shutters = false;
    ws.curtain = kPink;
    ws.flowers = kRose;
    ws.box = kWhite.darker(0.85);
    window(cr, f.x0 + 48, f.top + 40, 78, 96, ws);
    window(cr, f.x1 - 126, f.top + 40, 78, 96, ws);
    signBoard(cr, f.cx, f.top + 88, 62, kOrange, [&](double x, double y, double r) {
        dressShape(cr, x, y - r * 0.6, r * 1.3, kPink, true);
    });
    double awBottom = f.hotY - kButtonRadius - 18;
    double gfTop = awBottom + 26;
    auto mannequin = [&](const Color& c) {
        // Returns a ware callback for one dress colour. The colour is copied, so the callback does
        // not depend on the argument outliving this call; cr is held by reference and stays valid
        // because displayWindow runs the callback before shopDress returns.
        return [&cr, c](double x, double y, double w, double h) {
            double mx = x + w / 2;
            // Stand.
            cairo_move_to(cr, mx, y + h * 0.7);
            cairo_line_to(cr, mx, y + h - 12);
            stroke(cr, kBrown, 5);
            style::ellipse(cr, mx, y + h - 10, w * 0.25, 7);
            strokeKeep(cr, kInk, 2);
            fill(cr, kBrown);
            circle(cr, mx, y + h * 0.1, w * 0.06);
            strokeKeep(cr, kInk, 2);
            fill(cr, kCream.darker(0.9));
            // Takes the smaller of the two limits so that the dress fits both ways. When height
            // decides, the skirt ends near 0.16 h + 0.95 * 0.62 h, about 0.75 h, and leaves the
            // stand visible below.
            dressShape(cr, mx, y + h * 0.16, std::min(w * 0.95, h * 0.62), c, false);
        };
    };
    displayWindow(cr, f.x0 + 28, gfTop, f.cx - 78 - (f.x0 + 28), kGround - 52 - gfTop, kWhite,
                  mannequin(kLilac));
    displayWindow(cr, f.cx + 78, gfTop, f.x1 - 28 - (f.cx + 78), kGround - 52 - gfTop, kWhite,
                  mannequin(kSky));
    door(cr, f.cx, gfTop + 8, kGround, 116, kOrange, true, true);
    awning(cr, f.x0 + 8, f.x1 - 8, awBottom - 58, awBottom, kWhite, kOrange, 10);
}

// The show stage: a little theatre with a marquee, curtains and a crown.
inline void shopShow(cairo_t* cr, const Facade& f, Rng& rng) {
    using namespace style;
    Color gold = kGold;
    double pedTop = f.top - 90;
    // Stars twinkling round the crown.
    const double stars[4][3] = {{-118, -60, 16}, {-70, -112, 11}, {74, -116, 12}, {122, -64, 16}};
    for (int i = 0; i < 4; ++i) {
        // Offsets are measured from cx and from 60 px below pedTop, so a table value of -60 lands
        // on pedTop and -112 lands 52 px above it. The stars are painted before pediment and
        // crown, which may cover them.
        starPath(cr, f.cx + stars[i][0], pedTop + stars[i][1] + 60, stars[i][2],
                 stars[i][2] * 0.45);
        strokeKeep(cr, kInk, 2.5);
        fill(cr, i % 2 ? kPink : kLemon);
    }
    // Pediment.
    cairo_move_to(cr, f.x0 - 14, f.top + 4);
    cairo_curve_to(cr, f.x0 + 20, pedTop, f.x1 - 20, pedTop, f.x1 + 14, f.top + 4);
    cairo_close_path(cr);
    strokeKeep(cr, kInk, 4);
    fillVertical(cr, pedTop, f.top, gold.lighter(0.3), gold.darker(0.85));
    for (int i = 0; i < 9; ++i) {
        double t = (i + 0.5) / 9;
        double x = f.x0 + (f.x1 - f.x0) * t;
        // Follows the curve of the pediment with half a sine wave. The middle bulb, t = 0.5, is 60
        // px above the wall top; the first, t = 0.056, is about 17 px above it.
        double y = f.top - 8 - std::sin(t * M_PI) * 52;
        circle(cr, x, y, 7);
        strokeKeep(cr, kInk, 2);
        fill(cr, kWhite);
        style::softDisc(cr, x, y, 16, kLemon.withAlpha(0.6));
    }
    crownShape(cr, f.cx, pedTop + 26, 120);
    wallBlock(cr, f, rng, true);
    cornice(cr, f.x0, f.x1, f.top + 8, gold);
    // Marquee board with a big star.
    double bw = 200, bh = 120, by = f.top + 44;
    roundedRect(cr, f.cx - bw / 2, by, bw, bh, 22);
    strokeKeep(cr, kInk, 3.5);
    fillVertical(cr, by, by + bh, kRose.lighter(0.2), kRose.darker(0.8));
    for (int i = 0; i < 14; ++i) {
        // Indices 0 to 6 fall below 0.5 and form the top row, 7 to 13 the bottom row. Both use the
        // same steps of 172 / 7, about 24.6 px, so the bulbs line up vertically.
        double t = i / 14.0;
        double px, py;
        // Bulbs round the board.
        if (t < 0.5) {
            px = f.cx - bw / 2 + 14 + (bw - 28) * (t * 2);
            py = by + 10;
        } else {
            px = f.cx - bw / 2 + 14 + (bw - 28) * ((t - 0.5) * 2);
            py = by + bh - 10;
        }
        circle(cr, px, py, 5);
        fill(cr, kLemon);
    }
    starPath(cr, f.cx, by + bh / 2 + 4, 40, 18);
    strokeKeep(cr, kInk, 3);
    fillRadial(cr, f.cx - 8, by + bh / 2 - 6, 50, kLemon.lighter(0.4), kGold);
    cuteFace(cr, f.cx, by + bh / 2 + 8, 34);
    // Side posters.
    for (int side : {-1, 1}) {
        double px = f.cx + side * 122 - 30;
        // Leaves out a poster that would come within 20 px of the right wall edge. For this
        // theatre that happens to the right-hand one once cx passes 2738. The left side has no
        // such test.
        if (px + 60 > f.x1 - 20) continue;
        roundedRect(cr, px, by + 6, 60, 86, 8);
        strokeKeep(cr, kInk, 3);
        fillVertical(cr, by + 6, by + 92, kLilac.lighter(0.3), kLilac);
        crownShape(cr, px + 30, by + 56, 34);
        for (int j = 0; j < 3; ++j) sparkle(cr, px + 12 + j * 18, by + 76, 5, kWhite, false);
    }
    // Canopy over the doors with bulbs along its edge.
    double cBottom = f.hotY - kButtonRadius - 12;
    double cTop = cBottom - 44;
    roundedRect(cr, f.x0 + 8, cTop, f.x1 - f.x0 - 16, cBottom - cTop, 12);
    strokeKeep(cr, kInk, 3.5);
    fillVertical(cr, cTop, cBottom, kPurple.lighter(0.35), kPurple.darker(0.85));
    for (double x = f.x0 + 28; x < f.x1 - 20; x += 26) {
        circle(cr, x, cBottom - 12, 6);
        strokeKeep(cr, kInk, 1.5);
        fill(cr, kLemon);
        style::softDisc(cr, x, cBottom - 12, 14, kLemon.withAlpha(0.5));
    }
    // Starts 22 px under the canopy, or 65 px above the hot spot. The canopy edge is straight, so
    // unlike the awnings there are no scallops to clear.
    double gfTop = cBottom + 22;
    // Curtained windows either side of the doors.
    auto curtains = [&](double x, double y, double w, double h) {
        cairo_rectangle(cr, x, y, w, h);
        fill(cr, rgb(0x4A2A5E));
        style::softDisc(cr, x + w / 2, y + h * 0.7, w * 0.7, kLemon.withAlpha(0.5));
        for (int side : {-1, 1}) {
            double ex = side < 0 ? x : x + w;
            cairo_move_to(cr, ex, y);
            cairo_line_to(cr, ex - side * w * 0.6, y);
            cairo_curve_to(cr, ex - side * w * 0.4, y + h * 0.4, ex - side * w * 0.15, y + h * 0.5,
                           ex - side * w * 0.25, y + h);
            cairo_line_to(cr, ex, y + h);
            cairo_close_path(cr);
            strokeKeep(cr, kInk, 2);
            fillHorizontal(cr, x, x + w, rgb(0xF2557F), rgb(0xC23A64));
        }
        // Valance.
        for (double vx = x; vx < x + w + 10; vx += 20) {
            // Circles of radius 12 every 20 px overlap into a scalloped strip. The loop runs past
            // the right edge so that the last gap is filled, and the display window's clip trims
            // the excess.
            circle(cr, vx, y + 4, 12);
        }
        strokeKeep(cr, kInk, 2);
        fill(cr, kGold);
    };
    displayWindow(cr, f.x0 + 28, gfTop, f.cx - 74 - (f.x0 + 28), kGround - 52 - gfTop, gold,
                  curtains);
    // The right-hand display is drawn only if more than 50 px are free beside the door, which for
    // x1 = 2910 means cx below 2758. After the frame that still leaves over 32 px of glass.
    if (f.x1 - 28 - (f.cx + 74) > 50)
        displayWindow(cr, f.cx + 74, gfTop, f.x1 - 28 - (f.cx + 74), kGround - 52 - gfTop, gold,
                      curtains);
    door(cr, f.cx, gfTop + 8, kGround, 112, kRose.darker(0.8), true, true);
}

// ---------------------------------------------------------------------------
// Sidewalk and road along the bottom of the foreground.

inline void sidewalk(cairo_t* cr, double width, Rng& rng) {
    using namespace style;
    const double curb = 992;
    cairo_rectangle(cr, 0, kGround, width, curb - kGround);
    fillVertical(cr, kGround, curb, rgb(0xFBE3DA), rgb(0xF2CFC7));
    // Paving: three rows of rounded slabs, taller towards the viewer.
    const double rows[4] = {kGround + 4, kGround + 40, kGround + 86, curb - 4};
    for (int r = 0; r < 3; ++r) {
        // Three pixels off each end leave 6 px joints. The row limits 850, 886, 932 and 988 give
        // rows 36, 46 and 56 px deep, so the slabs grow towards the viewer.
        double y0 = rows[r] + 3, y1 = rows[r + 1] - 3;
        double tw = 70 + r * 18;
        // Starts up to one slab left of the canvas, so the joints of the three rows fall in
        // different places and no gap shows at x = 0. The loop likewise lets the last slab run off
        // the right side.
        double x = -rng.uniform(0, tw);
        while (x < width) {
            double w = tw * rng.uniform(0.85, 1.15);
            roundedRect(cr, x + 3, y0, w - 6, y1 - y0, 8);
            // Roughly one slab in five or six is pink. Each slab takes two numbers, width and then
            // colour, so the canvas width decides how many are drawn.
            Color c = rng.uniform() < 0.18 ? rgb(0xF7D4E0) : rgb(0xFDEDE6);
            fillVertical(cr, y0, y1, c, c.darker(0.96));
            x += w;
        }
    }
    // Shadow of the buildings on the pavement.
    cairo_rectangle(cr, 0, kGround, width, 14);
    fillVertical(cr, kGround, kGround + 14, kInk.withAlpha(0.18), kInk.withAlpha(0.0));
    // Curb and a strip of road.
    roundedRect(cr, -10, curb, width + 20, 18, 6);
    strokeKeep(cr, kInk, 2.5);
    fillVertical(cr, curb, curb + 18, kWhite, rgb(0xD9CCD8));
    cairo_rectangle(cr, 0, curb + 18, width, kStreetH - curb - 18);
    fill(cr, rgb(0x9C8FB0));
    for (double x = 20; x < width; x += 120) {
        roundedRect(cr, x, kStreetH - 6, 60, 10, 4);
    }
    fill(cr, kWhite.withAlpha(0.8));
}

}  // namespace

// Positions are fixed canvas pixels apart from the hot spots, which scale with kStreetW and
// kStreetH. w just sets how far the pavement runs and h is unused, so changing the canvas size
// alone does not rescale the street.
void drawStreetTop(cairo_t* cr, int w, int h) {
    using namespace style;
    (void)h;
    // Shared in turn by hedges, brick walls and pavement. An extra draw in one of them changes the
    // random details of all that follow.
    Rng rng("streettop.png");
    // Facades: each centred on its hot spot, wide enough to frame the door,
    // displays and sign.
    const Facade shops[5] = {
        {150, 570, 330, kShopSpots[0].x(), kShopSpots[0].y(), rgb(0xBFEBD9), rgb(0xF6FFFB)},
        {752, 1180, 300, kShopSpots[1].x(), kShopSpots[1].y(), rgb(0xBFDFFB), rgb(0xFFFFFF)},
        {1480, 1920, 290, kShopSpots[2].x(), kShopSpots[2].y(), rgb(0xFFC9DC), rgb(0xFFF2F6)},
        {1972, 2424, 262, kShopSpots[3].x(), kShopSpots[3].y(), rgb(0xFFE7A6), rgb(0xFFF8E0)},
        {2580, 2910, 236, kShopSpots[4].x(), kShopSpots[4].y(), rgb(0xD6BDF5), rgb(0xF1E7FF)},
    };
    // Hedges in the gaps between buildings (drawn first, behind everything).
    hedge(cr, 0, 160, kGround, 70, rng);
    hedge(cr, 560, 760, kGround, 64, rng);
    hedge(cr, 1170, 1490, kGround, 72, rng);
    hedge(cr, 2414, 2590, kGround, 66, rng);
    shopMaskWorkshop(cr, shops[0], rng);
    shopFaceSpa(cr, shops[1], rng);
    shopMakeup(cr, shops[2], rng);
    shopDress(cr, shops[3], rng);
    shopShow(cr, shops[4], rng);
    // Must follow the shops, because it paints from kGround downwards over whatever hangs below
    // that line. Carpet, topiaries and furniture stand on the pavement and so come after it.
    sidewalk(cr, w, rng);
    // Red carpet to the theatre.
    double cx = shops[4].cx;
    cairo_move_to(cr, cx - 60, kGround + 8);
    cairo_line_to(cr, cx + 60, kGround + 8);
    cairo_line_to(cr, cx + 90, 990);
    cairo_line_to(cr, cx - 90, 990);
    cairo_close_path(cr);
    strokeKeep(cr, kInk, 2.5);
    fillVertical(cr, kGround, 990, kRose, kRose.darker(0.8));
    cairo_move_to(cr, cx - 52, kGround + 14);
    cairo_line_to(cr, cx - 78, 984);
    cairo_move_to(cr, cx + 52, kGround + 14);
    cairo_line_to(cr, cx + 78, 984);
    stroke(cr, kGold, 3);
    // Planters beside the doors.
    const Color pots[5] = {kTeal, kLilac, kRose, kOrange, kPurple};
    for (int i = 0; i < 4; ++i) {
        // The makeup and dress doors are 116 px wide against 104 for the first two, so their
        // topiaries move out by 8 px. The loop stops before the theatre, which has the carpet
        // instead.
        double off = i >= 2 ? 104 : 96;
        topiary(cr, shops[i].cx - off, kGround + 10, pots[i]);
        topiary(cr, shops[i].cx + off, kGround + 10, pots[i]);
    }
    // Street furniture in the gaps, standing on the pavement.
    Rng treeRng("streettop.png/trees");
    // The trees use a generator of their own, so changes to hedges, walls or paving leave their
    // blossoms alone. Bases from 930 to 950 lie well below the building line, which puts these
    // objects in front of the shops.
    roundTree(cr, 62, 930, 250, 104, treeRng, rgb(0x6CCB8A), true);
    lampPost(cr, 600, 950, 380);
    roundTree(cr, 686, 935, 235, 92, treeRng, rgb(0x7FD39A), false);
    planter(cr, 1235, 940, 90, kPink, kRose);
    roundTree(cr, 1290, 930, 260, 110, treeRng, rgb(0x6CCB8A), true);
    bench(cr, 1395, 945, 120);
    lampPost(cr, 1944, 950, 400);
    roundTree(cr, 2500, 935, 240, 96, treeRng, rgb(0x7FD39A), true);
    planter(cr, 2880, 950, 70, kLilac, kPink);
}

namespace {

// ---------------------------------------------------------------------------
// The background: sky, rainbow, clouds, hills and a row of distant houses.

inline void distantHouse(cairo_t* cr, double x, double base, double w, double h, int roof,
                         const Color& c, const Color& roofC) {
    using namespace style;
    Color line = rgb(0x8C7AA8);
    double top = base - h;
    // 0 is a pointed gable and 1 a rounded roof; other values give a flat slab. The roof is
    // painted first and reaches slightly below top, so the wall drawn next closes the joint.
    if (roof == 0) {
        cairo_move_to(cr, x - 8, top + 2);
        cairo_line_to(cr, x + w / 2, top - w * 0.42);
        cairo_line_to(cr, x + w + 8, top + 2);
        cairo_close_path(cr);
    } else if (roof == 1) {
        cairo_move_to(cr, x - 4, top + 2);
        cairo_curve_to(cr, x, top - w * 0.5, x + w, top - w * 0.5, x + w + 4, top + 2);
        cairo_close_path(cr);
    } else {
        roundedRect(cr, x - 6, top - 12, w + 12, 16, 5);
    }
    strokeKeep(cr, line, 2);
    fill(cr, roofC);
    cairo_rectangle(cr, x, top, w, h);
    strokeKeep(cr, line, 2);
    fillVertical(cr, top, base, c.lighter(0.2), c);
    int cols = std::max(1, int(w / 34));
    // Forty px are set aside before dividing into 44 px storeys: a house 200 px high gets 3 rows
    // and one of 150 gets 2. The lower limit of 1 keeps a very small house from having none.
    int rowsN = std::max(1, int((h - 40) / 44));
    for (int r = 0; r < rowsN; ++r)
        for (int k = 0; k < cols; ++k) {
            // Centres an 18 px window in its column. For w = 100 there are 2 columns of 50 px, so
            // the windows start 16 and 66 px from the left wall.
            double wx = x + (w / cols) * (k + 0.5) - 9, wy = top + 16 + r * 44;
            roundedRect(cr, wx, wy, 18, 24, 5);
            fill(cr, rgb(0xF4FAFF));
            roundedRect(cr, wx + 3, wy + 3, 12, 18, 3);
            fill(cr, rgb(0xBFD9F5));
        }
}

// A pastel fairy-tale castle on the far hill, under the rainbow.
inline void distantCastle(cairo_t* cr, double cx, double base) {
    using namespace style;
    Color wall = rgb(0xF3E6FF), line = rgb(0x9C88BC), roof = rgb(0xF5A3BE);
    // Draws one tower standing on the castle's base line; top is where the wall ends. The cone
    // rises 1.3 w above that and the flagpole 22 px more, so wider towers also get taller roofs.
    auto tower = [&](double x, double w, double top) {
        cairo_rectangle(cr, x - w / 2, top, w, base - top);
        strokeKeep(cr, line, 2);
        fillHorizontal(cr, x - w / 2, x + w / 2, wall, wall.darker(0.92));
        cairo_move_to(cr, x - w / 2 - 8, top + 2);
        cairo_line_to(cr, x, top - w * 1.3);
        cairo_line_to(cr, x + w / 2 + 8, top + 2);
        cairo_close_path(cr);
        strokeKeep(cr, line, 2);
        fillHorizontal(cr, x - w / 2, x + w / 2, roof.lighter(0.25), roof);
        cairo_move_to(cr, x, top - w * 1.3);
        cairo_line_to(cr, x, top - w * 1.3 - 22);
        stroke(cr, line, 2);
        cairo_move_to(cr, x, top - w * 1.3 - 22);
        cairo_line_to(cr, x + 16, top - w * 1.3 - 16);
        cairo_line_to(cr, x, top - w * 1.3 - 10);
        cairo_close_path(cr);
        fill(cr, kRose.lighter(0.2));
        archRect(cr, x - 7, top + 22, 14, 24);
        fill(cr, rgb(0xBFD9F5));
    };
    cairo_rectangle(cr, cx - 110, base - 150, 220, 150);
    strokeKeep(cr, line, 2);
    fillVertical(cr, base - 150, base, wall, wall.darker(0.92));
    for (double x = cx - 110; x < cx + 110; x += 22) cairo_rectangle(cr, x, base - 162, 12, 14);
    strokeKeep(cr, line, 2);
    fill(cr, wall);
    archRect(cr, cx - 26, base - 70, 52, 70);
    strokeKeep(cr, line, 2);
    fill(cr, rgb(0xD9B8F0));
    // Order gives depth: outer towers, then the tall middle one, then the two slim ones in front
    // of it. All overlap the main wall, which was painted before them.
    tower(cx - 120, 52, base - 250);
    tower(cx + 120, 52, base - 250);
    tower(cx, 66, base - 300);
    tower(cx - 60, 36, base - 200);
    tower(cx + 60, 36, base - 200);
}

}  // namespace

// Layers run from far to near: sky, rainbow, sparkles, clouds, far hill, castle, near hill,
// houses, haze, lawn. Apart from the castle and rainbow, which are fixed near x = 1180, the
// scenery spreads over the given width.
void drawStreetBottom(cairo_t* cr, int w, int h) {
    using namespace style;
    Rng rng("streetBottom.png");
    // Sky.
    cairo_rectangle(cr, 0, 0, w, h);
    // Built by hand because the sky needs four stops and fillVertical offers two. The stops are
    // opaque, so this layer covers the whole canvas.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.50, 0.80, 1.0);
    cairo_pattern_add_color_stop_rgb(sky, 0.45, 0.72, 0.89, 1.0);
    cairo_pattern_add_color_stop_rgb(sky, 0.75, 1.0, 0.90, 0.94);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 1.0, 0.93, 0.88);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // A soft rainbow over the middle of the street.
    withAlpha(cr, 0.45, [&] {
        const Color bands[] = {rgb(0xFF8FA8), rgb(0xFFC07A), rgb(0xFFEC8A),
                               rgb(0x9EE6A8), rgb(0x9FD2FF), rgb(0xC9A7F2)};
        for (int i = 0; i < 6; ++i) {
            cairo_new_sub_path(cr);
            // Radii shrink by 22 px per band, the same as the stroke width, so neighbouring bands
            // touch without gaps or overlap: 560, 538 and so on down to 450. The enclosing group
            // applies the 0.45 alpha once to the finished rainbow.
            cairo_arc(cr, 1180, 820, 560 - i * 22, M_PI, 2 * M_PI);
            stroke(cr, bands[i], 22);
        }
    });
    // Sparkles in the sky.
    for (int i = 0; i < 40; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(20, 420);
        sparkle(cr, x, y, rng.uniform(4, 10), kWhite.withAlpha(0.8), false);
    }
    // Clouds.
    for (int i = 0; i < 16; ++i) {
        // One cloud per sixteenth of the width, moved by up to 40 px, which scatters them without
        // leaving large empty stretches. Clouds low in the sky, with y above 330, are painted
        // fainter.
        double x = i * (w / 16.0) + rng.uniform(-40, 40);
        double y = rng.uniform(110, 430);
        double cw = rng.uniform(140, 300);
        cloud(cr, x, y, cw, y > 330 ? 0.75 : 0.95);
    }
    // Rolling hills, far then near.
    auto hills = [&](double baseY, double amp, double period, double phase, const Color& c) {
        cairo_move_to(cr, 0, h);
        for (double x = 0; x <= w + 20; x += 20)
            cairo_line_to(cr, x,
                          baseY - amp * (0.6 * std::sin(x / period + phase) +
                                         0.4 * std::sin(x / (period * 0.43) + phase * 2)));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        fillVertical(cr, baseY - amp, h, c.lighter(0.2), c);
    };
    hills(640, 60, 260, 0.3, rgb(0xBDE8D2));
    // Sits between the two hill layers on purpose. At the castle's centre the nearer crest is at
    // about y = 688, just above its base line of 690, so the hill hides the foot. The group keeps
    // overlapping towers from showing through one another.
    withAlpha(cr, 0.85, [&] { distantCastle(cr, 1180, 690); });
    hills(700, 46, 190, 1.7, rgb(0xA3DDBE));
    // Distant houses with trees between them.
    const Color walls[] = {rgb(0xFFE0EC), rgb(0xFFF1C9), rgb(0xDDEBFF),
                           rgb(0xE8DDFB), rgb(0xDDF6EA), rgb(0xFFE3D3)};
    const Color roofs[] = {rgb(0xF5A3BE), rgb(0xB8A3E8), rgb(0x8CCFE0), rgb(0xF7B98C),
                           rgb(0x9AD9B4)};
    double base = 850;
    // x has no step in the loop header; the body advances it. A tree adds at least 86 px and a
    // house at least 88, so each pass moves on and the loop ends.
    for (double x = -30; x < w;) {
        double hw = rng.uniform(80, 150), hh = rng.uniform(150, 290);
        int roof = int(rng.uniform(0, 3));
        // Keep the castle in view: only trees in front of it.
        bool castle = x + hw > 1050 && x < 1310;
        // Near the castle a tree is certain and the chance draw is skipped, so fewer numbers are
        // taken there. Elsewhere about three passes in ten put a tree before the house.
        if (castle || rng.uniform() < 0.3) {
            double tr = rng.uniform(40, 60);
            double tx = x + tr;
            cairo_move_to(cr, tx, base);
            cairo_line_to(cr, tx, base - tr * 2.2);
            stroke(cr, rgb(0xB99580), 8);
            circle(cr, tx, base - tr * 2.4, tr);
            circle(cr, tx - tr * 0.5, base - tr * 2.0, tr * 0.7);
            circle(cr, tx + tr * 0.5, base - tr * 2.0, tr * 0.7);
            fillVertical(cr, base - tr * 3.4, base - tr * 1.4, rgb(0xB4E6C4), rgb(0x86CFA0));
            // Moves past the tree before the house is placed, so the two stand side by side. In
            // front of the castle the pass ends here, and the size and roof already drawn go
            // unused.
            x += tr * 2 + 6;
            if (castle) continue;
        }
        // The remainder keeps the indices inside the colour arrays even if the random value
        // reached its upper bound: 6 would wrap to 0.
        distantHouse(cr, x, base, hw, hh, roof, walls[int(rng.uniform(0, 6)) % 6],
                     roofs[int(rng.uniform(0, 5)) % 5]);
        x += hw + rng.uniform(8, 30);
    }
    // Haze over the distance keeps it behind the foreground.
    cairo_rectangle(cr, 0, 420, w, h - 420);
    // Opacity grows from none at y = 420 to 35% at 850, and cairo holds the last stop below that.
    // It tints hills, castle and houses together, so it has to follow them.
    fillVertical(cr, 420, 850, rgb(0xFFF0F6, 0.0), rgb(0xFFF0F6, 0.35));
    // Lawn at the bottom (mostly hidden by the pavement).
    cairo_rectangle(cr, 0, 830, w, h - 830);
    // Comes after the haze so that the grass keeps its full colour. It starts 20 px above the
    // houses' base line and hides where walls and trunks end.
    fillVertical(cr, 830, h, rgb(0xA8E0B8), rgb(0x86CFA0));
}

}  // namespace assetgen::frameart
