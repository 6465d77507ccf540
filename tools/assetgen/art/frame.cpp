/*
 * Draws the game's interface art with cairo (toolbar buttons, title and street frames, speech box,
 * flowers, exit dialog) and enters each picture in a registry. registerFrameArt is the way in: it
 * pairs a name and canvas size with a drawing function that takes the cairo context, width and
 * height. Most shapes are small lambdas that just build a path; a drawer calls them again for each
 * pass, because fill and stroke use the path up while strokeKeep leaves it in place. Passes go
 * back to front, and the context is the only state they share, so a changed clip, matrix, dash or
 * fill rule reaches later passes until it is put back.
 */
#include <string>

#include "../registry.h"
#include "../style.h"
#include "frame_common.h"
#include "frame_letters.h"
#include "frame_street.h"
#include "frame_title.h"
#include "scenes/exit_dialog_layout.h"

namespace assetgen {

namespace {
using namespace style;
using namespace frameart;

// For the registered 660 by 240 canvas the call receives 330, 148.8 and 616; taking 44 off the
// width leaves 22 units on each side of the middle.
void drawTitle(cairo_t* cr, int w, int h) { drawTitleLettering(cr, w * 0.5, h * 0.62, w - 44); }

// ---------------------------------------------------------------------------
// Toolbar buttons: one round candy button, a white icon on a coloured disc.

struct ButtonLook {
    // The one colour a caller picks: the disc's gradient, its edge line and the pressed shade are
    // all derived from it.
    Color disc;
    // Callers that write {kArrowDisc} and the like leave it out and get a raised button. When
    // true, the gradient is reversed and the gloss gives way to an inner shadow and a gold ring.
    bool pressed = false;
};

// Paints the whole button except its icon, so every button drawer calls it first and draws on top.
// On a 100 by 100 canvas the centre is (50, 49), R is 46 and the shadow ends at 49 + 3 + 46 = 98;
// lifting the centre by one keeps that shadow on the canvas.
void buttonBase(cairo_t* cr, int w, int h, const ButtonLook& look) {
    double cx = w * 0.5, cy = h * 0.5 - 1, R = std::min(w, h) * 0.46;
    // Drop shadow below the rim.
    circle(cr, cx, cy + 3, R);
    fill(cr, kInk.withAlpha(0.28));
    // White rim with a dark outline.
    circle(cr, cx, cy, R);
    // The trailing true keeps the circle as the current path, so the next line can stroke the same
    // circle without building it again.
    fillVertical(cr, cy - R, cy + R, kWhite, rgb(0xF3E6F0), true);
    stroke(cr, kInk, 2.5);
    // Coloured disc, darker and inset when pressed.
    double r = R * 0.82;
    Color base = look.pressed ? look.disc.darker(0.85) : look.disc;
    circle(cr, cx, cy, r);
    // Raised discs run from light at the top to dark at the bottom. Pressed ones run the other
    // way, which makes the disc look sunken under the same light.
    if (look.pressed)
        fillVertical(cr, cy - r, cy + r, base.darker(0.8), base.lighter(0.15), true);
    else
        fillVertical(cr, cy - r, cy + r, base.lighter(0.3), base.darker(0.88), true);
    stroke(cr, base.darker(0.7), 1.5);
    if (look.pressed) {
        // Inner shadow along the top edge reads as "pushed in".
        cairo_save(cr);
        circle(cr, cx, cy, r);
        cairo_clip(cr);
        // Under the even-odd rule the larger circle minus the one moved 4 down leaves a crescent;
        // within the clip it is a band at most 4 units thick along the top. The rule is set inside
        // the save, so the restore takes it back along with the clip.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        circle(cr, cx, cy, r + 20);
        circle(cr, cx, cy + 4, r);
        fill(cr, kInk.withAlpha(0.3));
        cairo_restore(cr);
        // A golden ring tells the fan is open.
        circle(cr, cx, cy, R * 0.91);
        stroke(cr, kGold, 3);
    } else {
        // Gloss across the top of the disc.
        cairo_save(cr);
        circle(cr, cx, cy, r);
        cairo_clip(cr);
        // The ellipse reaches from 1.04 r to 0.2 r above the centre. The clip trims the part that
        // would stick out over the disc, and the gradient ends right at the ellipse's lower edge.
        style::ellipse(cr, cx, cy - r * 0.62, r * 0.78, r * 0.42);
        fillVertical(cr, cy - r, cy - r * 0.2, kWhite.withAlpha(0.6), kWhite.withAlpha(0.05));
        cairo_restore(cr);
    }
}

// Icons are white with an outline in the disc's dark shade. The path is
// built by `shape` around the canvas centre.
template <class Shape>
void filledIcon(cairo_t* cr, const Color& disc, Shape shape, double outlineW = 5.0) {
    // The shape is built once shifted down by 2 for the shadow and once in place, so the callable
    // must produce the same path on each call and paint nothing itself.
    cairo_save(cr);
    cairo_translate(cr, 0, 2);
    shape();
    fill(cr, disc.darker(0.5).withAlpha(0.35));
    cairo_restore(cr);
    shape();
    // The outline goes down before the white fill, which then covers its inner half: a width of 5
    // shows as 2.5 units outside the shape. Reversing the two would eat into the icon.
    strokeKeep(cr, disc.darker(0.55), outlineW);
    fill(cr, kWhite);
}

// For open paths, which have no inside to fill. A dark stroke 5 units wider lies under the white
// one and leaves an edge of 2.5 on each side.
template <class Shape>
void strokedIcon(cairo_t* cr, const Color& disc, double width, Shape shape) {
    cairo_save(cr);
    cairo_translate(cr, 0, 2);
    shape();
    // Cairo keeps path points as already transformed, so the path stays 2 units lower even though
    // the matrix is restored before the stroke.
    cairo_restore(cr);
    stroke(cr, disc.darker(0.5).withAlpha(0.35), width + 5);
    shape();
    stroke(cr, disc.darker(0.55), width + 5);
    shape();
    stroke(cr, kWhite, width);
}

// The exit box uses the same colour for its way-out arrow, so a change here shows there too.
const Color kArrowDisc = rgb(0xFFB347);
const Color kStreetDisc = rgb(0x5DCFA8);
const Color kHomeDisc = rgb(0x6FB2F2);
// The gear's colour while its button is not pressed; the open state takes kPurple instead.
const Color kSetDisc = rgb(0xB58AE6);
const Color kVoiceDisc = rgb(0xFF7FA8);
const Color kAgainDisc = rgb(0xFF9466);

// The arrow is modelled once, pointing left around the origin, and mirrored in x for the
// right-hand button. The y axis is untouched, so the shadow falls downwards in both.
void drawArrowButton(cairo_t* cr, int w, int h, bool right) {
    buttonBase(cr, w, h, {kArrowDisc});
    double cx = w * 0.5, cy = h * 0.5 - 1;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (right) cairo_scale(cr, -1, 1);
    auto shape = [&] {
        cairo_move_to(cr, -19, 0);
        cairo_line_to(cr, -2, -16);
        cairo_line_to(cr, -2, -7);
        cairo_line_to(cr, 17, -7);
        cairo_line_to(cr, 17, 7);
        cairo_line_to(cr, -2, 7);
        cairo_line_to(cr, -2, 16);
        cairo_close_path(cr);
    };
    // Rounded corners: a fat round-joined stroke of the same colour.
    cairo_save(cr);
    cairo_translate(cr, 0, 2);
    shape();
    stroke(cr, kArrowDisc.darker(0.5).withAlpha(0.35), 11);
    cairo_restore(cr);
    shape();
    // An 11 wide dark stroke under a 6 wide white one leaves 2.5 units of outline. The white
    // stroke also makes the arrow 3 units fatter all round, so the points in `shape` describe a
    // smaller arrow than the one seen.
    stroke(cr, kArrowDisc.darker(0.55), 11);
    shape();
    strokeKeep(cr, kWhite, 6);
    fill(cr, kWhite);
    cairo_restore(cr);
}

void drawStreetButton(cairo_t* cr, int w, int h) {
    buttonBase(cr, w, h, {kStreetDisc});
    double cx = w * 0.5, cy = h * 0.5;
    // A little shop front: body, scalloped striped awning, door and window.
    filledIcon(cr, kStreetDisc, [&] { style::roundedRect(cr, cx - 19, cy - 10, 38, 30, 3); });
    // After the roof edge come four half circles from right to left, each from angle 0 to pi,
    // which bulges downwards because y grows down. The first spans cx + 24 to cx + 12 and the
    // fourth ends at cx - 24, where the path began, so 4 scallops of 12 fill the width of 48
    // exactly.
    auto awning = [&] {
        cairo_move_to(cr, cx - 24, cy - 8);
        cairo_line_to(cr, cx - 21, cy - 22);
        cairo_line_to(cr, cx + 21, cy - 22);
        cairo_line_to(cr, cx + 24, cy - 8);
        for (int i = 0; i < 4; ++i) {
            double x0 = cx + 24 - i * 12;
            cairo_arc(cr, x0 - 6, cy - 8, 6, 0, M_PI);
        }
        cairo_close_path(cr);
    };
    filledIcon(cr, kStreetDisc, awning, 4.5);
    cairo_save(cr);
    awning();
    cairo_clip(cr);
    // Stepping by 2 paints every other scallop: cx - 24 to cx - 12 and cx to cx + 12. The
    // rectangles overshoot above and below, and the awning clip cuts them to its slanted sides and
    // round hem.
    for (int i = 0; i < 4; i += 2) {
        cairo_rectangle(cr, cx - 24 + i * 12, cy - 24, 12, 24);
    }
    fill(cr, kRose);
    cairo_restore(cr);
    style::roundedRect(cr, cx - 14, cy + 1, 10, 19, 2);
    fill(cr, kStreetDisc.darker(0.8));
    style::roundedRect(cr, cx + 1, cy + 1, 13, 10, 2);
    fill(cr, kSky);
    circle(cr, cx - 6.5, cy + 11, 1.3);
    fill(cr, kWhite);
}

void drawHomeButton(cairo_t* cr, int w, int h) {
    buttonBase(cr, w, h, {kHomeDisc});
    double cx = w * 0.5, cy = h * 0.5 + 1;
    auto house = [&] {
        cairo_move_to(cr, cx, cy - 25);
        cairo_line_to(cr, cx + 25, cy - 3);
        cairo_line_to(cr, cx + 18, cy - 3);
        cairo_line_to(cr, cx + 18, cy + 19);
        cairo_line_to(cr, cx - 18, cy + 19);
        cairo_line_to(cr, cx - 18, cy - 3);
        cairo_line_to(cr, cx - 25, cy - 3);
        cairo_close_path(cr);
        cairo_rectangle(cr, cx + 9, cy - 22, 7, 12);  // chimney
    };
    // House and chimney are both traced clockwise, so the winding rule fills the area where they
    // overlap. With even-odd that overlap would become a hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    filledIcon(cr, kHomeDisc, house);
    style::roundedRect(cr, cx - 6, cy + 3, 12, 16, 5);
    fill(cr, kHomeDisc.darker(0.8));
    heartPath(cr, cx, cy - 8, 9);
    fill(cr, kRose);
}

// Walks the rim one tooth at a time, with `turn` as the angle of the first tooth's middle. For 8
// teeth a step is 45 degrees: the tooth top covers 9 degrees either side of its middle, the valley
// runs from 14.4 to 30.6, and the slopes lie between.
void gearPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int teeth, double turn) {
    for (int i = 0; i < teeth; ++i) {
        double a0 = turn + i * 2 * M_PI / teeth;
        double step = 2 * M_PI / teeth;
        double t0 = a0 - step * 0.2, t1 = a0 + step * 0.2;
        double v0 = a0 + step * 0.32, v1 = a0 + step * 0.68;
        if (i == 0) cairo_move_to(cr, cx + rOut * std::cos(t0), cy + rOut * std::sin(t0));
        cairo_arc(cr, cx, cy, rOut, t0, t1);
        cairo_line_to(cr, cx + rIn * std::cos(v0), cy + rIn * std::sin(v0));
        cairo_arc(cr, cx, cy, rIn, v0, v1);
        // The slope climbs to 0.8 of the step, exactly where the next tooth's arc starts. After
        // the last tooth that is the starting point again, so closing the path adds no visible
        // edge.
        cairo_line_to(cr, cx + rOut * std::cos(a0 + step - step * 0.2),
                      cy + rOut * std::sin(a0 + step - step * 0.2));
    }
    cairo_close_path(cr);
}

void drawGearButton(cairo_t* cr, int w, int h, bool open) {
    Color disc = open ? kPurple : kSetDisc;
    buttonBase(cr, w, h, {disc, open});
    double cx = w * 0.5, cy = h * 0.5 - 1;
    // With 8 teeth, pi / 8 is half a step, so in the open state teeth stand where the gaps were
    // and the gear seems to have turned.
    double turn = open ? M_PI / 8 : 0;
    // Even-odd turns the inner circle into a hole that lets the disc show through. It has to be
    // set after buttonBase and before the icon is filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    filledIcon(cr, disc, [&] {
        gearPath(cr, cx, cy, 24, 17.5, 8, turn);
        circle(cr, cx, cy, 7.5);
    });
    // The rule stays in the context after the icon is done, so it is put back before anything else
    // is drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (open) {
        sparkle(cr, cx + 22, cy - 22, 7, kLemon, false);
    }
}

// Builds the outline only, from cx - 22 to cx + 1, which leaves the right part of the button free
// for the sound waves or the cross. Callers stroke and fill it.
void speakerPath(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx - 22, cy - 8);
    cairo_line_to(cr, cx - 12, cy - 8);
    cairo_line_to(cr, cx + 1, cy - 19);
    cairo_line_to(cr, cx + 1, cy + 19);
    cairo_line_to(cr, cx - 12, cy + 8);
    cairo_line_to(cr, cx - 22, cy + 8);
    cairo_close_path(cr);
}

void drawVoiceButton(cairo_t* cr, int w, int h, bool on) {
    buttonBase(cr, w, h, {kVoiceDisc});
    // Moved 2 units left to balance what is added on the right: the outer wave reaches cx + 22 and
    // the cross cx + 26, before their stroke widths.
    double cx = w * 0.5 - 2, cy = h * 0.5 - 1;
    auto speaker = [&] { speakerPath(cr, cx, cy); };
    cairo_save(cr);
    speaker();
    cairo_restore(cr);
    cairo_new_path(cr);
    // Round the speaker's corners with a stroke of the fill colour.
    cairo_save(cr);
    cairo_translate(cr, 0, 2);
    speaker();
    stroke(cr, kVoiceDisc.darker(0.5).withAlpha(0.35), 9);
    cairo_restore(cr);
    speaker();
    stroke(cr, kVoiceDisc.darker(0.55), 9);
    speaker();
    strokeKeep(cr, kWhite, 4);
    fill(cr, kWhite);
    if (on) {
        strokedIcon(cr, kVoiceDisc, 4.5, [&] {
            // cairo_arc draws a line from the current point to its start, so each wave needs a
            // sub-path of its own or the two would be joined. The angles of 0.8 either way open
            // them about 46 degrees above and below the horizontal.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + 3, cy, 10, -0.8, 0.8);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + 3, cy, 19, -0.8, 0.8);
        });
    } else {
        // A red cross: the sound is off.
        auto cross = [&] {
            cairo_move_to(cr, cx + 10, cy - 9);
            cairo_line_to(cr, cx + 26, cy + 9);
            cairo_move_to(cr, cx + 26, cy - 9);
            cairo_line_to(cr, cx + 10, cy + 9);
        };
        // Three strokes of falling width give the cross a dark edge of 1.5, a white band of 1.75
        // and a red core of 4.5. The widest has to come first or it would cover the others.
        cross();
        stroke(cr, kVoiceDisc.darker(0.55), 11);
        cross();
        stroke(cr, kWhite, 8);
        cross();
        stroke(cr, rgb(0xE8334F), 4.5);
    }
}

void drawAgainButton(cairo_t* cr, int w, int h) {
    buttonBase(cr, w, h, {kAgainDisc});
    double cx = w * 0.5, cy = h * 0.5 - 1;
    // Growing angles run clockwise on a canvas whose y points down. The ring starts about 29
    // degrees past the top and sweeps 1.62 pi, or 291.6 degrees, leaving a gap of 68.4 for the
    // arrow head.
    const double r = 17, a0 = -M_PI * 0.5 + 0.5, a1 = a0 + 1.62 * M_PI;
    // Circular arrow: an open ring running clockwise, the head at its end.
    double ex = cx + r * std::cos(a1), ey = cy + r * std::sin(a1);
    auto head = [&] {
        // (tx, ty) is the tangent at the end of the ring and (nx, ny) points outwards from its
        // centre. The tip lies 12 ahead along the tangent, the base 2 behind and 11 to either
        // side.
        double tx = -std::sin(a1), ty = std::cos(a1);  // direction of travel
        double nx = std::cos(a1), ny = std::sin(a1);
        cairo_move_to(cr, ex + tx * 12, ey + ty * 12);
        cairo_line_to(cr, ex + nx * 11 - tx * 2, ey + ny * 11 - ty * 2);
        cairo_line_to(cr, ex - nx * 11 - tx * 2, ey - ny * 11 - ty * 2);
        cairo_close_path(cr);
    };
    auto ring = [&] {
        cairo_new_sub_path(cr);
        // Stopping 0.05 radians early ends the ring 17 * 0.05 = 0.85 units before the end point.
        // The head's base lies 2 units back, so the ring's end stays tucked inside the head.
        cairo_arc(cr, cx, cy, r, a0, a1 - 0.05);
    };
    cairo_save(cr);
    cairo_translate(cr, 0, 2);
    ring();
    stroke(cr, kAgainDisc.darker(0.5).withAlpha(0.35), 12);
    head();
    strokeKeep(cr, kAgainDisc.darker(0.5).withAlpha(0.35), 5);
    fill(cr, kAgainDisc.darker(0.5).withAlpha(0.35));
    cairo_restore(cr);
    // The dark passes of both ring and head come before the white ones. Finishing the ring first
    // would let the head's outline draw a dark seam across the joint.
    ring();
    stroke(cr, kAgainDisc.darker(0.55), 12);
    head();
    strokeKeep(cr, kAgainDisc.darker(0.55), 7);
    fill(cr, kWhite);
    ring();
    stroke(cr, kWhite, 7);
    head();
    strokeKeep(cr, kWhite, 2);
    fill(cr, kWhite);
}

// ---------------------------------------------------------------------------
// Small frames of the title and the street.

// The curtain: stretched over the window and faded, so a soft plum-black
// square reads as a gentle dip to dark. Four pixels keep the stretched
// sampling inside the frame, away from the transparent sheet gutter.
void drawCurtain(cairo_t* cr, int, int) {
    style::set(cr, rgb(0x22141E));
    // Paint floods the whole clip region whatever its size, which is why the width and height go
    // unused.
    cairo_paint(cr);
}

// The shop button: a smiling sun badge.
void drawSunBadge(cairo_t* cr, int w, int h) {
    double cx = w * 0.5, cy = h * 0.5, R = std::min(w, h) * 0.5;
    double disc = R * 0.66;
    // Rays: chunky triangles with rounded tips, long and short in turn.
    auto rays = [&] {
        // Twelve rays 30 degrees apart, the first pointing straight up. On the 150 canvas R is 75:
        // long rays end at 69.75 and short ones at 60, and the 10 wide stroke brings the long ones
        // to 74.75, just inside the edge. Their bases sit at 0.92 of the face radius, so the face
        // disc drawn later hides them.
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6 - M_PI / 2;
            double len = (i % 2 ? 0.8 : 0.93) * R, half = (i % 2 ? 0.2 : 0.23);
            cairo_move_to(cr, cx + std::cos(a - half) * disc * 0.92,
                          cy + std::sin(a - half) * disc * 0.92);
            cairo_line_to(cr, cx + std::cos(a) * len, cy + std::sin(a) * len);
            cairo_line_to(cr, cx + std::cos(a + half) * disc * 0.92,
                          cy + std::sin(a + half) * disc * 0.92);
            cairo_close_path(cr);
        }
    };
    cairo_save(cr);
    cairo_translate(cr, 0, 3);
    rays();
    strokeKeep(cr, kInk.withAlpha(0.22), 10);
    fill(cr, kInk.withAlpha(0.22));
    circle(cr, cx, cy, disc);
    fill(cr, kInk.withAlpha(0.22));
    cairo_restore(cr);
    rays();
    stroke(cr, kOrange.darker(0.6), 10);
    rays();
    strokeKeep(cr, kOrange, 5);
    fillRadial(cr, cx, cy, R, kGold, kOrange, true);
    // The fill above kept the rays as the current path. Without clearing it, the strokes for the
    // face would run around the rays as well.
    cairo_new_path(cr);
    // The face disc with a white rim.
    circle(cr, cx, cy, disc);
    // The dark stroke lies over the middle of the wider white one and the fill then covers the
    // inner halves. What remains is 1.5 units of dark line with 2 units of white outside it.
    strokeKeep(cr, kWhite, 7);
    strokeKeep(cr, kOrange.darker(0.55), 3);
    // The gradient's centre is moved up and to the left, so the light seems to come from the same
    // side as the gloss spot below.
    fillRadial(cr, cx - disc * 0.3, cy - disc * 0.35, disc * 1.4, rgb(0xFFF6B0), kGold);
    cuteFace(cr, cx, cy + disc * 0.08, disc * 1.15);
    gloss(cr, cx - disc * 0.45, cy - disc * 0.5, disc * 0.2, disc * 0.12, 0.75);
    sparkle(cr, cx + disc * 0.62, cy - disc * 0.62, disc * 0.22, kWhite, false);
}

// The rotating glow behind each shop button: translucent warm beams that
// leave the badge in the middle clear (the glow is drawn over it).
void drawSunGlow(cairo_t* cr, int w, int h) {
    double cx = w * 0.5, cy = h * 0.5, R = std::min(w, h) * 0.5;
    // Cairo continues a gradient inside its inner circle with the first stop, here fully
    // transparent. That keeps the middle clear out to 0.3 R, 33.6 units on the 224 canvas,
    // although the beams themselves start at the centre.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, R * 0.3, cx, cy, R);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 0.97, 0.7, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 0.95, 0.65, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 0.9, 0.55, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 0.85, 0.5, 0.0);
    // Sixteen beams, alternately broad and narrow.
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8, half = (i % 2 ? 0.07 : 0.12);
        // The arc is joined to the centre by a line, which makes each beam a pie slice. Beams are
        // 0.39 radians apart and at most 0.24 wide, so they never overlap, and one fill after the
        // loop paints them all.
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, R * (i % 2 ? 0.82 : 1.0), a - half, a + half);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // A soft halo ring tying the beams together.
    cairo_pattern_t* q = cairo_pattern_create_radial(cx, cy, R * 0.32, cx, cy, R * 0.75);
    cairo_pattern_add_color_stop_rgba(q, 0.0, 1, 1, 0.8, 0.0);
    cairo_pattern_add_color_stop_rgba(q, 0.35, 1, 0.97, 0.75, 0.35);
    cairo_pattern_add_color_stop_rgba(q, 1.0, 1, 0.95, 0.7, 0.0);
    circle(cr, cx, cy, R * 0.75);
    cairo_set_source(cr, q);
    cairo_fill(cr);
    // The context holds its own reference to the pattern set as source, so the creator's
    // references can be dropped here; leaving them out would leak both patterns.
    cairo_pattern_destroy(p);
    cairo_pattern_destroy(q);
    for (int i = 0; i < 4; ++i) {
        double a = M_PI / 4 + i * M_PI / 2;
        sparkle(cr, cx + std::cos(a) * R * 0.78, cy + std::sin(a) * R * 0.78,
                R * (i % 2 ? 0.07 : 0.1), kWhite.withAlpha(0.85));
    }
}

// The big start button: a scalloped candy badge with a play triangle.
void drawStartButton(cairo_t* cr, int w, int h) {
    double cx = w * 0.5, cy = h * 0.5 - 2, R = std::min(w, h) * 0.46;
    style::softDisc(cr, cx, cy, R * 1.08, kLemon.withAlpha(0.7));
    // Each of the 14 lobes starts and ends on radius r and swells to r + bump a little past its
    // middle, so neighbours meet without a gap and the last lobe ends where the first began. On
    // the 240 canvas R is 110.4, so the edge moves between about 97 and 108.
    auto scallop = [&](double r, double bump) {
        const int n = 14;
        for (int i = 0; i < n; ++i) {
            double a0 = i * 2 * M_PI / n, a1 = (i + 1) * 2 * M_PI / n;
            double am = (a0 + a1) / 2;
            if (i == 0) cairo_move_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
            cairo_curve_to(
                cr, cx + (r + bump) * std::cos(a0 + 0.05), cy + (r + bump) * std::sin(a0 + 0.05),
                cx + (r + bump * 1.4) * std::cos(am), cy + (r + bump * 1.4) * std::sin(am),
                cx + (r + bump) * std::cos(am + 0.06), cy + (r + bump) * std::sin(am + 0.06));
            cairo_curve_to(cr, cx + (r + bump * 0.6) * std::cos(a1 - 0.05),
                           cy + (r + bump * 0.6) * std::sin(a1 - 0.05), cx + r * std::cos(a1),
                           cy + r * std::sin(a1), cx + r * std::cos(a1), cy + r * std::sin(a1));
        }
        cairo_close_path(cr);
    };
    cairo_save(cr);
    cairo_translate(cr, 0, 5);
    scallop(R * 0.88, R * 0.1);
    fill(cr, kInk.withAlpha(0.3));
    cairo_restore(cr);
    scallop(R * 0.88, R * 0.1);
    strokeKeep(cr, kInk, 3.5);
    fillVertical(cr, cy - R, cy + R, kWhite, rgb(0xFFE3EE));
    // Candy disc.
    double r = R * 0.76;
    circle(cr, cx, cy, r);
    fillVertical(cr, cy - r, cy + r, kPink.lighter(0.25), kRose, true);
    stroke(cr, kRose.darker(0.65), 3);
    // Dotted ring of tiny pearls just inside the rim.
    for (int i = 0; i < 20; ++i) {
        double a = i * M_PI / 10;
        circle(cr, cx + std::cos(a) * r * 0.87, cy + std::sin(a) * r * 0.87, r * 0.035);
    }
    fill(cr, kWhite.withAlpha(0.75));
    // Play triangle, rounded.
    auto tri = [&] {
        // The triangle reaches further right than left, which puts its centre of mass only about
        // 0.03 r from the middle; equal reach would make it look shifted to the left.
        cairo_move_to(cr, cx - r * 0.28, cy - r * 0.42);
        cairo_line_to(cr, cx + r * 0.46, cy);
        cairo_line_to(cr, cx - r * 0.28, cy + r * 0.42);
        cairo_close_path(cr);
    };
    cairo_save(cr);
    cairo_translate(cr, 0, 4);
    tri();
    stroke(cr, kRose.darker(0.6).withAlpha(0.5), r * 0.2);
    cairo_restore(cr);
    tri();
    // Widths of 0.2 r under 0.12 r leave an outline of 0.04 r, about 3.4 units on the 240 canvas,
    // and the round joins soften the corners.
    stroke(cr, kRose.darker(0.6), r * 0.2);
    tri();
    strokeKeep(cr, kWhite, r * 0.12);
    fill(cr, kWhite);
    // Gloss.
    cairo_save(cr);
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    style::ellipse(cr, cx - r * 0.05, cy - r * 0.68, r * 0.7, r * 0.32);
    fillVertical(cr, cy - r, cy - r * 0.35, kWhite.withAlpha(0.65), kWhite.withAlpha(0.05));
    cairo_restore(cr);
    sparkle(cr, cx + R * 0.72, cy - R * 0.7, R * 0.16, kWhite);
    sparkle(cr, cx - R * 0.8, cy + R * 0.62, R * 0.1, kLemon);
}

// A bunny helper peeking into the speech box.
void bunny(cairo_t* cr, double cx, double cy, double s) {
    Color fur = kWhite, inner = kPink.lighter(0.2), line = kInk;
    // All sizes are fractions of s, the width of the head. Each ear is drawn upright around its
    // root and tilted about 10 degrees outwards. The ears come first because their lower ends must
    // disappear behind the head.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * s * 0.22, cy - s * 0.3);
        cairo_rotate(cr, side * 0.18);
        style::ellipse(cr, 0, -s * 0.42, s * 0.15, s * 0.45);
        strokeKeep(cr, line, 3);
        fillVertical(cr, -s * 0.9, 0, fur, rgb(0xF5EAF2));
        style::ellipse(cr, 0, -s * 0.4, s * 0.07, s * 0.32);
        fill(cr, inner);
        cairo_restore(cr);
    }
    style::ellipse(cr, cx, cy, s * 0.5, s * 0.44);
    strokeKeep(cr, line, 3);
    fillVertical(cr, cy - s * 0.44, cy + s * 0.44, fur, rgb(0xF3E4EE));
    cuteFace(cr, cx, cy + s * 0.02, s * 0.9);
    style::ellipse(cr, cx, cy + s * 0.04, s * 0.05, s * 0.035);
    fill(cr, kRose);
    // A bow between the ears.
    double bx = cx + s * 0.3, by = cy - s * 0.36;
    // One loop of the bow is described to the right and mirrored by `side`. The knot comes last to
    // cover the point where the two loops meet.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx + side * s * 0.1, by - s * 0.16, bx + side * s * 0.24, by - s * 0.1,
                       bx + side * s * 0.22, by);
        cairo_curve_to(cr, bx + side * s * 0.24, by + s * 0.1, bx + side * s * 0.1, by + s * 0.14,
                       bx, by);
        cairo_close_path(cr);
        strokeKeep(cr, line, 2.5);
        fill(cr, kRose);
    }
    circle(cr, bx, by, s * 0.05);
    strokeKeep(cr, line, 2);
    fill(cr, kPink);
}

// The speech box: the bunny on the left talks about the flower shown in the
// bubble (the flower child sits at the box centre + 80 points).
void drawSpeechBox(cairo_t* cr, int w, int h) {
    // On the 500 by 172 canvas the box covers x 8 to 492 and y 22 to 162. The remaining 10 units
    // below leave room for the shadow, which is shifted down by 5.
    double x0 = 8, y0 = 22, x1 = w - 8, y1 = h - 10;
    style::roundedRect(cr, x0, y0 + 5, x1 - x0, y1 - y0, 34);
    fill(cr, kInk.withAlpha(0.25));
    style::roundedRect(cr, x0, y0, x1 - x0, y1 - y0, 34);
    strokeKeep(cr, kInk, 3);
    fillVertical(cr, y0, y1, kPink.lighter(0.15), kPink.darker(0.92));
    style::roundedRect(cr, x0 + 9, y0 + 9, x1 - x0 - 18, y1 - y0 - 18, 26);
    fillVertical(cr, y0, y1, kCream, rgb(0xFFE6EF), true);
    // One unit on and nine off gives a dot every 10 units. The dash belongs to the context, so it
    // is cleared right after the stroke or the outlines that follow would be dotted too.
    cairo_set_dash(cr, (const double[]){1, 9}, 2, 0);
    stroke(cr, kPink, 3);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Bubble around the flower spot.
    double fx = w * 0.5 + 80, fy = h * 0.5;
    // With w = 500 the flower spot is x = 330, so the bubble runs from 240 to 470. It is not
    // centred on the flower: the wider right side holds the hearts and sparkles.
    double bx0 = fx - 90, bx1 = x1 - 22;
    auto bubble = [&] {
        style::roundedRect(cr, bx0, fy - 56, bx1 - bx0, 112, 44);
        // Tail pointing at the bunny.
        // Clockwise like the rounded rectangle, so the two merge.
        cairo_move_to(cr, bx0 + 12, fy + 22);
        cairo_line_to(cr, bx0 - 30, fy + 12);
        cairo_line_to(cr, bx0 + 12, fy - 14);
        cairo_close_path(cr);
    };
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The outline also crosses the mouth of the tail, where the two shapes overlap. The white fill
    // that follows hides those inner lines, so the stroke must come first.
    bubble();
    strokeKeep(cr, kLilac.darker(0.7), 5);
    fill(cr, kWhite);
    bubble();
    fill(cr, kWhite);
    // Hearts and sparkles next to the flower.
    double hx = fx + 80;
    // At w = 500 this heart is centred on x = 410, clear of a 92 wide flower that is centred on
    // 330 and ends at 376.
    heartPath(cr, hx, fy - 10, 30);
    strokeKeep(cr, kRose.darker(0.6), 2.5);
    fillVertical(cr, fy - 25, fy + 5, kPink.lighter(0.3), kRose);
    gloss(cr, hx - 6, fy - 17, 3.5, 2.5, 0.8);
    heartPath(cr, hx + 10, fy + 28, 14);
    fill(cr, kPink);
    sparkle(cr, hx - 20, fy + 30, 8, kGold, false);
    sparkle(cr, hx + 26, fy - 34, 7, kGold, false);
    // The head spans x 52 to 164, left of the tail's tip at 210.
    bunny(cr, 108, h * 0.5 + 14, 112);
}

// Four flowers with faces for the speech box.
void stemAndLeaves(cairo_t* cr, double cx, double top, double bottom, double s) {
    // Drawn before the blossom, with `top` at the blossom's centre, so the petals cover the upper
    // end of the stem. The two control points lean to opposite sides and give it a slight S-bend.
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx - s * 0.04, (top + bottom) / 2, cx + s * 0.04, bottom - s * 0.1, cx,
                   bottom);
    stroke(cr, rgb(0x3FA46A), s * 0.07);
    for (int side : {-1, 1}) {
        // Both leaves grow from one point on the stem, 0.14 s above its foot; `side` mirrors a
        // single outline.
        double ly = bottom - s * 0.14;
        cairo_move_to(cr, cx, ly);
        cairo_curve_to(cr, cx + side * s * 0.1, ly - s * 0.14, cx + side * s * 0.3, ly - s * 0.12,
                       cx + side * s * 0.36, ly - s * 0.2);
        cairo_curve_to(cr, cx + side * s * 0.3, ly - s * 0.02, cx + side * s * 0.12, ly + s * 0.04,
                       cx, ly);
        cairo_close_path(cr);
        strokeKeep(cr, rgb(0x2E7D50), 2);
        fillVertical(cr, ly - s * 0.2, ly, kMint, rgb(0x4CB97C));
    }
}

void drawFlower(cairo_t* cr, int w, int h, int kind) {
    // The centre at 0.42 of the height leaves room above for petals that reach up to 0.41 s, and
    // room below for the stem. On the 92 canvas that is y = 38.6, with the stem ending at 89.
    double s = std::min(w, h), cx = w * 0.5, cy = h * 0.42;
    stemAndLeaves(cr, cx, cy, h - 3, s);
    // Kinds 1 to 3 have their own case. Any other value, including the registered 4, gets the
    // lilac blossom.
    switch (kind) {
        case 1: {  // pink daisy
            for (int i = 0; i < 9; ++i) {
                double a = i * 2 * M_PI / 9;
                cairo_save(cr);
                // The matrix only places the petal; its points stay in the path after the restore.
                // All nine petals therefore end up in one path that is stroked and filled
                // together.
                cairo_translate(cr, cx, cy);
                cairo_rotate(cr, a);
                style::ellipse(cr, 0, -s * 0.24, s * 0.1, s * 0.17);
                cairo_restore(cr);
            }
            // Neighbouring petals overlap. Filling after the stroke hides the lines inside the
            // overlaps, and a single gradient centred on the flower runs from white in the middle
            // to pink at the tips.
            strokeKeep(cr, kRose.darker(0.7), 2.5);
            fillRadial(cr, cx, cy, s * 0.42, kWhite, kPink);
            circle(cr, cx, cy, s * 0.17);
            strokeKeep(cr, kOrange.darker(0.7), 2);
            fillRadial(cr, cx - 3, cy - 3, s * 0.2, kLemon, kGold);
            cuteFace(cr, cx, cy, s * 0.3);
            break;
        }
        case 2: {  // tulip
            auto cup = [&] {
                cairo_move_to(cr, cx - s * 0.26, cy - s * 0.2);
                cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.12, cx - s * 0.18, cy + s * 0.22, cx,
                               cy + s * 0.22);
                cairo_curve_to(cr, cx + s * 0.18, cy + s * 0.22, cx + s * 0.3, cy + s * 0.12,
                               cx + s * 0.26, cy - s * 0.2);
                // The upper edge dips 0.13 s from either side and rises to a middle point higher
                // than the outer two, which gives the tulip its three tips.
                cairo_line_to(cr, cx + s * 0.13, cy - s * 0.06);
                cairo_line_to(cr, cx, cy - s * 0.3);
                cairo_line_to(cr, cx - s * 0.13, cy - s * 0.06);
                cairo_close_path(cr);
            };
            cup();
            strokeKeep(cr, kRose.darker(0.6), 2.5);
            fillVertical(cr, cy - s * 0.3, cy + s * 0.22, kPink.lighter(0.2), rgb(0xE8456E));
            gloss(cr, cx - s * 0.14, cy - s * 0.05, s * 0.04, s * 0.08, 0.6);
            cuteFace(cr, cx, cy + s * 0.04, s * 0.28);
            break;
        }
        case 3: {  // sunflower
            for (int i = 0; i < 14; ++i) {
                double a = i * 2 * M_PI / 14;
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_rotate(cr, a);
                // Petals start 0.14 s from the centre, inside the middle disc of radius 0.19 s
                // drawn afterwards, so their open bases never show.
                cairo_move_to(cr, -s * 0.07, -s * 0.14);
                cairo_curve_to(cr, -s * 0.08, -s * 0.3, -s * 0.02, -s * 0.38, 0, -s * 0.4);
                cairo_curve_to(cr, s * 0.02, -s * 0.38, s * 0.08, -s * 0.3, s * 0.07, -s * 0.14);
                cairo_close_path(cr);
                cairo_restore(cr);
            }
            strokeKeep(cr, kOrange.darker(0.6), 2);
            fillRadial(cr, cx, cy, s * 0.4, kOrange, kLemon);
            circle(cr, cx, cy, s * 0.19);
            strokeKeep(cr, kBrown.darker(0.7), 2);
            fillRadial(cr, cx - 3, cy - 3, s * 0.22, rgb(0xC98A5E), kBrown);
            cuteFace(cr, cx, cy, s * 0.32, rgb(0x3B2418));
            break;
        }
        default: {  // lilac blossom with round petals
            for (int i = 0; i < 5; ++i) {
                double a = -M_PI / 2 + i * 2 * M_PI / 5;
                circle(cr, cx + std::cos(a) * s * 0.2, cy + std::sin(a) * s * 0.2, s * 0.16);
            }
            // The five circles overlap: neighbouring centres are about 0.235 s apart and each
            // radius is 0.16 s. Winding fills the shared areas, where even-odd would leave gaps.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            strokeKeep(cr, kPurple.darker(0.6), 2.5);
            fillRadial(cr, cx, cy, s * 0.38, kLilac.lighter(0.5), kPurple);
            circle(cr, cx, cy, s * 0.15);
            strokeKeep(cr, kOrange.darker(0.7), 2);
            fillRadial(cr, cx - 2, cy - 2, s * 0.18, kWhite, kLemon);
            cuteFace(cr, cx, cy, s * 0.27);
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// The exit question asked in the frame: no words, a picture. The box shows
// the salon's door standing open with an arrow leading out of it and the
// bunny waving goodbye; under it sit a green tick (leave) and a red cross
// (stay), the dialog's two round buttons.

const Color kYesDisc = rgb(0x4CC36B);
const Color kNoDisc = rgb(0xF0506A);

// The bunny of the speech box with one paw raised in a wave.
void wavingBunny(cairo_t* cr, double cx, double cy, double s) {
    // The paw's place and size follow from s, and the arm, pads and motion lines hang on these
    // three values. With s = 104 the paw is centred about 75 to the right of the head's centre and
    // 31 above it, with a radius of 16.6.
    const double px = cx + s * 0.72, py = cy - s * 0.3, pr = s * 0.16;
    // Motion lines beside the paw.
    for (int i = 0; i < 2; ++i) {
        cairo_new_sub_path(cr);
        // The angles from -1.35 to -0.2 cover the upper right, the side away from the head. For s
        // = 104 the two arcs have radii of about 29 and 40, so a caller needs free space that far
        // beyond the paw.
        cairo_arc(cr, px, py, pr + s * (0.12 + 0.1 * i), -1.35, -0.2);
        stroke(cr, kInk.withAlpha(0.6), 3);
    }
    // The arm from under the head up to the paw, outlined like the head.
    auto arm = [&] {
        cairo_move_to(cr, cx + s * 0.3, cy + s * 0.3);
        cairo_curve_to(cr, cx + s * 0.62, cy + s * 0.28, px - s * 0.02, py + s * 0.3, px, py);
    };
    // An open curve cannot be filled, so a wide ink stroke under a narrower white one forms the
    // arm, leaving 3 units of ink on each side.
    arm();
    stroke(cr, kInk, s * 0.15 + 6);
    arm();
    stroke(cr, kWhite, s * 0.15);
    style::ellipse(cr, px, py, pr, pr * 1.08);
    strokeKeep(cr, kInk, 3);
    fillVertical(cr, py - pr, py + pr, kWhite, rgb(0xF3E4EE));
    // Three toe pads and a palm, pink as the ears.
    style::ellipse(cr, px, py + pr * 0.25, pr * 0.42, pr * 0.34);
    fill(cr, kPink.lighter(0.2));
    for (int i = -1; i <= 1; ++i) {
        // The outer two pads sit slightly lower than the middle one, following the curve of the
        // paw.
        circle(cr, px + i * pr * 0.45, py - pr * 0.42 + std::abs(i) * pr * 0.12, pr * 0.17);
        fill(cr, kPink.lighter(0.2));
    }
    // Head last: the arm starts inside the head's ellipse, and only drawing the head over it hides
    // that end.
    bunny(cr, cx, cy, s);
}

// The salon's door, open outwards: an arched frame around a doorway that
// shows the sky outside, and the door leaf swung towards the viewer.
void openDoor(cairo_t* cr, double x0, double y0, double w, double h) {
    const double x1 = x0 + w, y1 = y0 + h, r = w * 0.5;
    // One outline serves for frame and doorway: a positive inset shrinks it, a negative one lets
    // it grow, and the foot stays at y1. The arc has radius r - inset around a fixed centre, so
    // its ends meet the straight sides. With -10 and 6 the frame is 16 units wide; the inset must
    // stay below r, half the door's width.
    auto arch = [&](double inset) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x0 + inset, y1);
        cairo_line_to(cr, x0 + inset, y0 + r);
        cairo_arc(cr, x0 + r, y0 + r, r - inset, M_PI, 2 * M_PI);
        cairo_line_to(cr, x1 - inset, y1);
        cairo_close_path(cr);
    };
    // Shadow, frame, then the doorway with the street's sky and a cloud.
    cairo_save(cr);
    cairo_translate(cr, 0, 5);
    arch(-10);
    fill(cr, kInk.withAlpha(0.22));
    cairo_restore(cr);
    arch(-10);
    strokeKeep(cr, kInk, 3);
    fillVertical(cr, y0, y1, kPink.lighter(0.3), kRose);
    arch(6);
    strokeKeep(cr, kRose.darker(0.6), 2.5);
    fillVertical(cr, y0, y1, kSky.lighter(0.45), kSky);
    cairo_save(cr);
    // The fill above used up the path, so it is built again for the clip. The clip trims the cloud
    // and the ground, whose rectangle spans the full door width, to the arched opening.
    arch(6);
    cairo_clip(cr);
    cloud(cr, x0 + w * 0.12, y0 + h * 0.42, w * 0.62);
    sparkle(cr, x0 + w * 0.74, y0 + h * 0.24, w * 0.08, kWhite);
    // The street's ground beyond the threshold.
    cairo_rectangle(cr, x0, y1 - h * 0.16, w, h * 0.16);
    fillVertical(cr, y1 - h * 0.16, y1, kMint, kTeal);
    cairo_restore(cr);
    // The door leaf, hinged on the left, swung open towards us.
    const double lx = x0 + 6, lw = w * 0.5;
    auto leaf = [&] {
        cairo_move_to(cr, lx, y0 + r * 0.55);
        cairo_curve_to(cr, lx - lw * 0.35, y0 + r * 0.2, lx - lw * 0.9, y0 + r * 0.35, lx - lw,
                       y0 + r * 0.6);
        // The free edge ends 0.05 h lower than the hinge side, so the leaf seems to come towards
        // the viewer.
        cairo_line_to(cr, lx - lw, y1 + h * 0.05);
        cairo_line_to(cr, lx, y1);
        cairo_close_path(cr);
    };
    leaf();
    strokeKeep(cr, kInk, 3);
    fillHorizontal(cr, lx - lw, lx, kLilac.lighter(0.2), kPurple);
    heartPath(cr, lx - lw * 0.5, y0 + h * 0.38, lw * 0.42);
    strokeKeep(cr, kPurple.darker(0.6), 2);
    fill(cr, kPink.lighter(0.35));
    circle(cr, lx - lw * 0.82, y0 + h * 0.62, w * 0.045);
    strokeKeep(cr, kOrange.darker(0.6), 2);
    fill(cr, kGold);
}

// Only the panel, the button seats and the picture are painted here. The tick and cross are
// separate frames, and the seats match them only while both use the centres from the shared
// layout.
void drawExitBox(cairo_t* cr, int w, int h) {
    namespace L = exit_dialog_layout;
    // The panel, as the game's other dialogs: a candy frame round a cream
    // card with dotted stitching.
    style::roundedRect(cr, 8, 14, w - 16, h - 18, 44);
    fill(cr, kInk.withAlpha(0.28));
    style::roundedRect(cr, 8, 8, w - 16, h - 18, 44);
    strokeKeep(cr, kInk, 3.5);
    fillVertical(cr, 8, h - 10, kLilac.lighter(0.25), kPurple);
    style::roundedRect(cr, 26, 26, w - 52, h - 54, 30);
    fillVertical(cr, 26, h - 28, kCream, rgb(0xFFE9F1));
    // The stitching lies 17 units in, halfway between the frame's outer edge at 8 and the card's
    // edge at 26.
    style::roundedRect(cr, 17, 17, w - 34, h - 36, 37);
    cairo_set_dash(cr, (const double[]){1, 9}, 2, 0);
    stroke(cr, kWhite, 3.5);
    cairo_set_dash(cr, nullptr, 0, 0);

    // Soft round seats for the two buttons (their centres from the layout).
    const double by = h * 0.5 - L::kButtonsDY;
    // The layout's vertical offset is subtracted because canvas y grows downwards, so a positive
    // kButtonsDY means higher up. Each seat is drawn 6 units below its button's centre, so it
    // shows as a soft shadow underneath.
    for (double dx : {double(L::kYesDX), double(L::kNoDX)})
        style::softDisc(cr, w * 0.5 + dx, by + 6, L::kButtonSize * 0.56, kPurple.withAlpha(0.22));

    // The picture above them: door, the way out, the bunny waving.
    const double top = 46, bottom = by - L::kButtonSize * 0.5 - 14;
    // The door takes the height left between the top margin and the buttons, and its width follows
    // from that: 200 high would be 124 wide. Bigger or higher buttons shrink the whole picture,
    // and `bottom` has to stay greater than `top`.
    const double doorH = bottom - top, doorW = doorH * 0.62;
    const double doorX = w * 0.5 - doorW * 0.5 - 70;
    groundShadow(cr, doorX + doorW * 0.5, bottom + 2, doorW * 0.75, 9, 0.3);
    openDoor(cr, doorX, top, doorW, doorH);
    // The arrow leaves through the doorway, drawn as the toolbar's arrows.
    const double ay = top + doorH * 0.64, ax0 = doorX + doorW * 0.3, ax1 = doorX + doorW + 92;
    // The shaft starts inside the doorway and the tip ends at w / 2 + 22 + doorW / 2. The bunny's
    // head begins at w / 2 + 98, so a door wider than about 150 would push the tip under the
    // bunny, which is drawn later.
    auto arrow = [&] {
        cairo_move_to(cr, ax1, ay);
        cairo_line_to(cr, ax1 - 40, ay - 36);
        cairo_line_to(cr, ax1 - 40, ay - 15);
        cairo_line_to(cr, ax0, ay - 15);
        cairo_line_to(cr, ax0, ay + 15);
        cairo_line_to(cr, ax1 - 40, ay + 15);
        cairo_line_to(cr, ax1 - 40, ay + 36);
        cairo_close_path(cr);
    };
    // Drawn after the door, so the arrow crosses in front of the frame and seems to come out of
    // it.
    cairo_save(cr);
    cairo_translate(cr, 0, 4);
    arrow();
    stroke(cr, kArrowDisc.darker(0.5).withAlpha(0.35), 13);
    cairo_restore(cr);
    arrow();
    stroke(cr, kArrowDisc.darker(0.55), 13);
    arrow();
    strokeKeep(cr, kArrowDisc, 6);
    fillVertical(cr, ay - 36, ay + 36, kArrowDisc.lighter(0.35), kOrange);
    style::gloss(cr, (ax0 + ax1) * 0.5 - 12, ay - 7, 34, 4, 0.6);
    wavingBunny(cr, w * 0.5 + 150, top + doorH * 0.52, 104);
    sparkle(cr, w * 0.5 + 60, top + 22, 12, kGold, false);
    sparkle(cr, w - 64, top + doorH * 0.95, 9, kPink, false);
    heartPath(cr, w * 0.5 + 222, top + 30, 24);
    strokeKeep(cr, kRose.darker(0.6), 2);
    fill(cr, kPink);
}

// A round candy button as the toolbar's, larger, with a white tick or cross.
void drawExitButton(cairo_t* cr, int w, int h, bool yes) {
    const Color disc = yes ? kYesDisc : kNoDisc;
    buttonBase(cr, w, h, {disc});
    const double cx = w * 0.5, cy = h * 0.5, k = std::min(w, h) / 100.0;
    // Tick and cross are open lines, so they are only stroked, never filled. The cross needs the
    // second move_to, or its two bars would be joined.
    auto mark = [&] {
        if (yes) {
            cairo_move_to(cr, cx - 20 * k, cy + 1 * k);
            cairo_line_to(cr, cx - 6 * k, cy + 15 * k);
            cairo_line_to(cr, cx + 21 * k, cy - 14 * k);
        } else {
            cairo_move_to(cr, cx - 15 * k, cy - 15 * k);
            cairo_line_to(cr, cx + 15 * k, cy + 15 * k);
            cairo_move_to(cr, cx + 15 * k, cy - 15 * k);
            cairo_line_to(cr, cx - 15 * k, cy + 15 * k);
        }
    };
    const double line = 11 * k;
    cairo_save(cr);
    cairo_translate(cr, 0, 2.5 * k);
    mark();
    stroke(cr, disc.darker(0.5).withAlpha(0.35), line + 6 * k);
    cairo_restore(cr);
    mark();
    stroke(cr, disc.darker(0.55), line + 6 * k);
    mark();
    stroke(cr, kWhite, line);
}
}  // namespace

// File pictures name a folder-like group such as "MainScene" or "street", while Frame pictures
// pass an empty one. The sizes given here are the w and h each drawer receives, so the fixed
// offsets in the drawers depend on them.
void registerFrameArt(Registry& r) {
    r.add(Picture{"Default@2x.png", Placement::File, "MainScene", 1536, 2048, drawSplash});
    r.add(Picture{"background_begin.png", Placement::File, "MainScene", 768, 1024,
                  drawTitleBackground});
    r.add(Picture{"guanZi1.png", Placement::File, "MainScene", kJarsW, kJarsH, drawJarLeft});
    r.add(Picture{"guanZi2.png", Placement::File, "MainScene", kJarsW, kJarsH, drawJarRight});
    r.add(Picture{"title_begin.png", Placement::Frame, "", 660, 240, drawTitle});

    // Toolbar: one size for every button (the fan's slot step uses it).
    const int kB = 100;
    // All toolbar pictures go through this helper, which keeps them at the same size. The icon
    // coordinates above are plain units meant for that 100 by 100 canvas, so changing kB would
    // resize the discs but not the icons.
    auto frame = [&](const char* name, DrawFn fn) {
        r.add(Picture{name, Placement::Frame, "", kB, kB, std::move(fn)});
    };
    // Drawers with an extra state argument are wrapped in a lambda that fixes it, so each state
    // becomes a picture of its own. For the gear the plain state comes first, for the voice button
    // the "on" state does.
    frame("Button1.png", [](cairo_t* cr, int w, int h) { drawArrowButton(cr, w, h, false); });
    frame("Button2.png", [](cairo_t* cr, int w, int h) { drawArrowButton(cr, w, h, true); });
    frame("Button3.png", drawStreetButton);
    frame("Button4.png", drawHomeButton);
    frame("Button5.png", [](cairo_t* cr, int w, int h) { drawGearButton(cr, w, h, false); });
    frame("Button6.png", [](cairo_t* cr, int w, int h) { drawGearButton(cr, w, h, true); });
    frame("Button7.png", [](cairo_t* cr, int w, int h) { drawVoiceButton(cr, w, h, true); });
    frame("Button8.png", [](cairo_t* cr, int w, int h) { drawVoiceButton(cr, w, h, false); });
    frame("Button9.png", drawAgainButton);

    r.add(Picture{"streettop.png", Placement::File, "street", kStreetW, kStreetH, drawStreetTop});
    r.add(Picture{"streetBottom.png", Placement::File, "street", kStreetBackW, kStreetH,
                  drawStreetBottom});
    r.add(Picture{"dot.png", Placement::Frame, "", 4, 4, drawCurtain});
    r.add(Picture{"start_begin.png", Placement::Frame, "", 240, 240, drawStartButton});
    r.add(Picture{"sun.png", Placement::Frame, "", 150, 150, drawSunBadge});
    r.add(Picture{"sunlight1.png", Placement::Frame, "", 224, 224, drawSunGlow});
    r.add(Picture{"kuang.png", Placement::Frame, "", 500, 172, drawSpeechBox});
    // k is captured by value because the registry may call the function after the loop has ended,
    // when a reference to k would dangle. The values 1 to 4 serve both as the file number and as
    // the flower kind.
    for (int k = 1; k <= 4; ++k)
        r.add(Picture{"hua" + std::to_string(k) + ".png", Placement::Frame, "", 92, 92,
                      [k](cairo_t* cr, int w, int h) { drawFlower(cr, w, h, k); }});

    namespace X = exit_dialog_layout;
    // Names and sizes come from the same layout header that drawExitBox reads for its button
    // seats, so a change there moves box, seats and buttons together.
    r.add(Picture{X::kBoxFrame, Placement::Frame, "", X::kBoxW, X::kBoxH, drawExitBox});
    r.add(Picture{X::kYesFrame, Placement::Frame, "", X::kButtonSize, X::kButtonSize,
                  [](cairo_t* cr, int w, int h) { drawExitButton(cr, w, h, true); }});
    r.add(Picture{X::kNoFrame, Placement::Frame, "", X::kButtonSize, X::kButtonSize,
                  [](cairo_t* cr, int w, int h) { drawExitButton(cr, w, h, false); }});
}

}  // namespace assetgen
