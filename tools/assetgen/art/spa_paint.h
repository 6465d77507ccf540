// Drawing helpers shared by the face spa and the mask workshop art: smooth
// organic outlines, bottles and jars, sparkles, and the colours of the two
// face masks (the workshop mixes them, the spa spreads them, so both files
// must agree on them).
#pragma once

#include <cairo.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "../registry.h"
#include "../style.h"
#include "stages/face_spa/face_spa_layout.h"
#include "stages/mask_workshop/mask_workshop_layout.h"

namespace assetgen::spa {

using style::Color;

struct Pt {
    double x, y;
};

// The first mask (flour, rose, blueberry, orange-blossom oil) is a berry pink;
// the second (flour, green tea, olive oil, honey, milk) a soft matcha green.
inline constexpr Color kMask1 = style::rgb(0xF0A3C8);
inline constexpr Color kMask1Deep = style::rgb(0xC7659B);
inline constexpr Color kMask2 = style::rgb(0xB5DD8E);
inline constexpr Color kMask2Deep = style::rgb(0x7DB35A);

inline Color maskColor(int which) { return which == 1 ? kMask1 : kMask2; }
inline Color maskDeep(int which) { return which == 1 ? kMask1Deep : kMask2Deep; }

// Runs `f` between cairo_save and cairo_restore.
template <class F>
inline void scoped(cairo_t* cr, F&& f) {
    cairo_save(cr);
    f();
    cairo_restore(cr);
}

// A closed smooth curve through `pts` (Catmull-Rom turned into Béziers).
inline void smoothClosed(cairo_t* cr, const std::vector<Pt>& pts, double tension = 1.0) {
    const std::size_t n = pts.size();
    if (n < 3) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        const Pt& p0 = pts[(i + n - 1) % n];
        const Pt& p1 = pts[i];
        const Pt& p2 = pts[(i + 1) % n];
        const Pt& p3 = pts[(i + 2) % n];
        const double k = tension / 6.0;
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k,
                       p2.x - (p3.x - p1.x) * k, p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

// An open smooth curve through `pts`.
inline void smoothOpen(cairo_t* cr, const std::vector<Pt>& pts, double tension = 1.0) {
    const std::size_t n = pts.size();
    if (n < 2) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Pt& p0 = pts[i == 0 ? 0 : i - 1];
        const Pt& p1 = pts[i];
        const Pt& p2 = pts[i + 1];
        const Pt& p3 = pts[i + 2 < n ? i + 2 : n - 1];
        const double k = tension / 6.0;
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k,
                       p2.x - (p3.x - p1.x) * k, p2.y - (p3.y - p1.y) * k, p2.x, p2.y);
    }
}

// A blob: an ellipse whose radius wobbles a little, for paste, clouds and
// petals that should not look machine-made.
inline void blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rng& rng,
                 double wobble = 0.12, int points = 10) {
    std::vector<Pt> pts;
    for (int i = 0; i < points; ++i) {
        double a = 2 * M_PI * i / points;
        double k = 1.0 + rng.uniform(-wobble, wobble);
        pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
    }
    smoothClosed(cr, pts);
}

// A four-pointed twinkle.
inline void twinkle(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    style::set(cr, c);
    cairo_fill(cr);
}

// Fills the current path with a left-to-right gradient that makes a round
// body (bottle, jar, handle) look cylindrical, keeping the path.
inline void cylinderFill(cairo_t* cr, const Color& base, double x0, double x1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    Color a = base.darker(0.86), b = base.lighter(0.35), c = base, d = base.darker(0.8);
    cairo_pattern_add_color_stop_rgba(p, 0.0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(p, 0.3, b.r, b.g, b.b, b.a);
    cairo_pattern_add_color_stop_rgba(p, 0.65, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1.0, d.r, d.g, d.b, d.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// Standard "paint a shape" with a cylinder gradient instead of the top light.
inline void paintCylinder(cairo_t* cr, const Color& base, double x0, double x1, double line = 3.0) {
    cylinderFill(cr, base, x0, x1);
    style::outline(cr, base, line);
}

// Solid fill then outline in the standard ink of `base`.
inline void paintFlat(cairo_t* cr, const Color& base, double line = 3.0) {
    style::set(cr, base);
    cairo_fill_preserve(cr);
    style::outline(cr, base, line);
}

// A bottle silhouette standing on y1 (bottom), `w` wide, neck `nw` wide,
// shoulder at `ys`, neck top at `yn`.
inline void bottlePath(cairo_t* cr, double cx, double yn, double ys, double y1, double w, double nw,
                       double r = 10) {
    double hw = w / 2, hn = nw / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - hn, yn);
    cairo_line_to(cr, cx + hn, yn);
    cairo_line_to(cr, cx + hn, ys - (hw - hn) * 0.6);
    cairo_curve_to(cr, cx + hn, ys - (hw - hn) * 0.1, cx + hw, ys - (hw - hn) * 0.3, cx + hw,
                   ys + 4);
    cairo_line_to(cr, cx + hw, y1 - r);
    cairo_arc(cr, cx + hw - r, y1 - r, r, 0, M_PI / 2);
    cairo_arc(cr, cx - hw + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_line_to(cr, cx - hw, ys + 4);
    cairo_curve_to(cr, cx - hw, ys - (hw - hn) * 0.3, cx - hn, ys - (hw - hn) * 0.1, cx - hn,
                   ys - (hw - hn) * 0.6);
    cairo_close_path(cr);
}

// A simple label: a rounded cream panel with a coloured border.
inline void label(cairo_t* cr, double x, double y, double w, double h, const Color& border) {
    style::roundedRect(cr, x, y, w, h, std::min(w, h) * 0.3);
    style::set(cr, style::kCream);
    cairo_fill_preserve(cr);
    style::set(cr, border);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// A soft ground shadow under an object standing at (cx, y).
inline void groundShadow(cairo_t* cr, double cx, double y, double rx, double ry,
                         double alpha = 0.18) {
    scoped(cr, [&] {
        cairo_translate(cr, cx, y);
        cairo_scale(cr, rx, ry);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.35, 0.2, 0.28, alpha);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.35, 0.2, 0.28, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
}

// A small heart path.
inline void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.2, cy + s * 0.1, cx - s * 0.9, cy - s * 0.9, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 0.9, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

// A five-petal flower, used as decoration on labels and tiles.
inline void flower(cairo_t* cr, double cx, double cy, double r, const Color& petal,
                   const Color& heart) {
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        style::ellipse(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.45,
                       r * 0.45);
    }
    style::set(cr, petal);
    cairo_fill(cr);
    style::ellipse(cr, cx, cy, r * 0.32, r * 0.32);
    style::set(cr, heart);
    cairo_fill(cr);
}

// Registers one picture.
inline void addPicture(Registry& r, std::string name, Placement where, std::string folder, int w,
                       int h, DrawFn fn) {
    Picture p;
    p.name = std::move(name);
    p.placement = where;
    p.folder = std::move(folder);
    p.width = w;
    p.height = h;
    p.draw = std::move(fn);
    r.add(std::move(p));
}

// ---------------------------------------------------------------------------
// The spa girl's face geometry, shared by her art and by the checks that lay
// the flaw sprites and masks on her.
namespace girl {

// Face geometry of the spa girl ("renwu_mask.png"). The girl, the towel, the freckles and both
// masks share one 768 x 1024 canvas drawn at the window centre with the art scale, so a face point
// placed at window centre + (kx, ky) x displayed size (y up) lands on canvas pixel (384 + 768 kx,
// 512 - 1024 ky). The flaw sprites are placed at fixed fractions; the pixels below are where those
// fractions land, and the face is drawn around them.
inline constexpr int kGirlW = 768, kGirlH = 1024;
inline constexpr Pt facePixel(double kx, double ky) {
    return {kGirlW / 2.0 + kx * kGirlW, kGirlH / 2.0 - ky * kGirlH};
}

// Dark circles ("yandai.png"): one sprite under both eyes.
inline constexpr Pt kDarkCircles = {378.1, 491.5};
// Applied eye mask ("yanmo.png"): the dark circles' point moved by (9, -10), y up.
inline constexpr Pt kEyeMaskOn = {387.1, 501.5};
// Blemishes 1..7 ("fenci1.png"): forehead, cheeks, beside the nose and mouth, chin.
inline constexpr std::array<Pt, 7> kBlemish = {{{338.7, 368.6},
                                                {488.4, 368.6},
                                                {252.1, 522.2},
                                                {512.0, 501.8},
                                                {425.4, 573.4},
                                                {464.7, 614.4},
                                                {338.7, 665.6}}};
// Stray hairs 0..9 ("zamei0..4.png"); 5..9 are the mirror images of 0..4.
inline constexpr std::array<Pt, 10> kHairAt = {{{325.3, 414.3},
                                                {299.3, 401.7},
                                                {283.6, 397.8},
                                                {259.9, 394.6},
                                                {234.7, 406.5},
                                                {426.9, 414.3},
                                                {453.7, 401.7},
                                                {468.7, 397.8},
                                                {491.5, 394.6},
                                                {518.3, 406.5}}};
// Water drops 0..4 ("shuiDi.png").
inline constexpr std::array<Pt, 5> kDrop = {
    {{299.3, 401.7}, {500.2, 421.4}, {393.8, 504.1}, {323.0, 582.9}, {472.6, 630.2}}};

constexpr bool samePoint(Pt a, Pt b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) < 0.1 * 0.1;
}
// The points above are where the stage's own numbers put the flaws.
constexpr Pt facePixel(::spa::FacePoint f) { return facePixel(f.kx, f.ky); }
template <std::size_t N>
constexpr bool samePoints(const std::array<Pt, N>& pixels,
                          const std::array<::spa::FacePoint, N>& points) {
    for (std::size_t i = 0; i < N; ++i)
        if (!samePoint(pixels[i], facePixel(points[i]))) return false;
    return true;
}
static_assert(samePoint(kDarkCircles, facePixel(::spa::kDarkCircles)));
static_assert(samePoint(kEyeMaskOn, {facePixel(::spa::kDarkCircles).x + ::spa::kEyeMaskDx,
                                     facePixel(::spa::kDarkCircles).y - ::spa::kEyeMaskDy}));
static_assert(samePoints(kBlemish, ::spa::kBlemishes));
static_assert(samePoints(kHairAt, ::spa::kHairs));
static_assert(samePoints(kDrop, ::spa::kDrops));

// The stray hairs mirror about this vertical line, so it is the face's axis.
inline constexpr double kAxisX = (kHairAt[0].x + kHairAt[5].x) / 2;  // 376.1
inline constexpr double mirrorX(double x) { return 2 * kAxisX - x; }
// Eyes sit between the brows (under the hairs) and the dark circles.
inline constexpr Pt kEyeL = {281.0, 460.0};
inline constexpr Pt kEyeR = {mirrorX(281.0), 460.0};
inline constexpr double kEyeRx = 33, kEyeRy = 28;
inline constexpr Pt kNose = {kAxisX, 548.0};
inline constexpr Pt kMouth = {kAxisX, 614.0};
inline constexpr double kChinY = 716.0;
// Lower edge of the towel band across the forehead: clear of the forehead
// blemishes (tops at y 357) and of every stray hair (tops at y 377).
inline double towelEdgeY(double x) { return 326.0 + 0.0011 * (x - kAxisX) * (x - kAxisX); }
inline constexpr double kTowelInnerL = 213.0;  // the side flaps stop short of hair 4 (x >= 222)
inline constexpr double kTowelInnerR = mirrorX(kTowelInnerL);

// Stray hair sprites: 24 x 34, the root 16 below the sprite centre, so the
// roots sit in the top edge of the brow.
inline constexpr int kHairW = 24, kHairH = 34;
inline constexpr double kHairRootDy = 16;

inline constexpr Color kSkinC = style::rgb(0xFDE0CC);
inline constexpr Color kSkinDeep = style::rgb(0xF3BFA2);
inline constexpr Color kLine = style::rgb(0x6A3A3A);
inline constexpr Color kBrow = style::rgb(0x6B3F2A);
inline constexpr Color kStray = style::rgb(0x4E2C1F);
inline constexpr Color kTowel = style::rgb(0xFFC6DA);
inline constexpr Color kTowelDeep = style::rgb(0xF59BBE);

// Face outline, right half from the crown to the chin; the left half mirrors it.
inline std::vector<Pt> faceOutline(double inset = 0) {
    const std::vector<Pt> right = {{kAxisX, 282}, {470, 296}, {536, 350},
                                   {557, 430},    {553, 510}, {533, 588},
                                   {490, 660},    {432, 704}, {kAxisX, kChinY}};
    std::vector<Pt> pts = right;
    for (int i = int(right.size()) - 2; i >= 1; --i)
        pts.push_back({mirrorX(right[i].x), right[i].y});
    if (inset > 0) {
        const double cx = kAxisX, cy = 500;
        for (auto& p : pts) {
            double dx = p.x - cx, dy = p.y - cy, d = std::hypot(dx, dy);
            p.x -= dx / d * inset;
            p.y -= dy / d * inset;
        }
    }
    return pts;
}

// Brow centreline, inner end to outer end (left brow; the right mirrors it).
inline const std::vector<Pt> kBrowLine = {{336, 433}, {312, 424}, {286, 417},
                                          {261, 415}, {237, 421}, {221, 430}};

}  // namespace girl

// ---------------------------------------------------------------------------
// The mask workshop's layout: where the game puts each object on the room's
// canvas, shared by the workshop art and the checks that place it.
namespace room {

// Layout. The background and the table are 768 x 1024 canvases drawn at the
// window centre with the art scale, so a background-relative place (fx, fy)
// (y up) is canvas pixel (384 + 768 fx, 512 - 1024 fy); window-relative
// places map the same way on a 768 x 1024 window.
inline constexpr int kRoomW = 768, kRoomH = 1024;
inline constexpr Pt roomPixel(double fx, double fy) {
    return {kRoomW / 2.0 + fx * kRoomW, kRoomH / 2.0 - fy * kRoomH};
}

// Where the ingredients stand (their sprite centres).
inline constexpr Pt kFlourAt = {465.5, 700.0};      // "mianfen.png"
inline constexpr Pt kRoseAt = {231.6, 279.1};       // "meigui.png"
inline constexpr Pt kGreenTeaAt = {231.6, 496.6};   // "lv cha fen.png"
inline constexpr Pt kBlueberryAt = {401.7, 288.5};  // "lanmei.png"
inline constexpr Pt kOliveOilAt = {271.8, 700.0};   // "ganlanyou.png"
inline constexpr Pt kHoneyAt = {401.7, 496.6};      // "fengmi.png"
inline constexpr Pt kOilAt = {550.6, 253.0};        // "jingyou.png"
inline constexpr Pt kMilkAt = {550.6, 501.4};       // "niunai.png"
// Window-relative places.
inline constexpr Pt kBookAt = {697.1, 780.4};     // "shu.png"
inline constexpr Pt kStirrerAt = {607.3, 922.3};  // "jiaoban bang.png", turned 45 degrees
inline constexpr Pt kBowlAt = {378.1, 879.7};     // "guanzi1.png" / "guanzi2.png"
inline constexpr Pt kPourAt = {300.1, 750.4};     // the pour frames
inline constexpr Pt kTitleAt = {387.5, 512.0};    // "title1.png" / "title2.png"
inline constexpr Pt kPage1At = {555.3, 716.6};    // "book1.png"
inline constexpr Pt kPage2At = {411.2, 716.6};    // "book2.png"
inline constexpr Pt kStirLeft = {322.6, 804.1}, kStirRight = {425.4, 804.1};  // stirring swing
// The mask bowl slides to (W/5, 150 W/768) and the jar pours from 136 right
// and 172 above it (y up), both on a 768-wide window.
inline constexpr Pt kMaskBowlAt = {153.6, 874.0};
inline constexpr Pt kJarAt = {289.6, 702.0};

constexpr bool samePoint(Pt a, Pt b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) < 0.1 * 0.1;
}
// The pictures are drawn for the places the stage puts them.
constexpr Pt roomPixel(workshop::Frac f) { return roomPixel(f.fx, f.fy); }
constexpr Pt ingredientPixel(int i) { return roomPixel(workshop::kIngredients[i].at); }
static_assert(samePoint(kFlourAt, ingredientPixel(0)) && samePoint(kRoseAt, ingredientPixel(1)) &&
              samePoint(kGreenTeaAt, ingredientPixel(2)) &&
              samePoint(kBlueberryAt, ingredientPixel(3)) &&
              samePoint(kOliveOilAt, ingredientPixel(4)) &&
              samePoint(kHoneyAt, ingredientPixel(5)) && samePoint(kOilAt, ingredientPixel(6)) &&
              samePoint(kMilkAt, ingredientPixel(7)));
static_assert(samePoint(kBookAt, roomPixel(workshop::kBookAt)) &&
              samePoint(kStirrerAt, roomPixel(workshop::kStirrerAt)) &&
              samePoint(kBowlAt, roomPixel(workshop::kBowlAt)) &&
              samePoint(kPourAt, roomPixel(workshop::kPourAt)) &&
              samePoint(kTitleAt, roomPixel(workshop::kTitleAt)) &&
              samePoint(kPage1At, roomPixel(workshop::kPage1At)) &&
              samePoint(kPage2At, roomPixel(workshop::kPage2At)) &&
              samePoint(kStirLeft, roomPixel(workshop::kStirLeft)) &&
              samePoint(kStirRight, roomPixel(workshop::kStirRight)));
static_assert(samePoint(kMaskBowlAt, {kRoomW * workshop::kMaskBowlRestX,
                                      kRoomH - kRoomW* workshop::kMaskBowlY}) &&
              samePoint(kJarAt, {kRoomW * (workshop::kMaskBowlRestX + workshop::kJarDX),
                                 kRoomH - kRoomW* workshop::kJarY}));

// The shelves the ingredients stand on: each ingredient's picture is exactly
// twice as tall as the distance from its centre down to its shelf.
inline constexpr double kShelfTop = 354, kShelfMid = 570, kCounter = 786;
inline constexpr double kHutchL = 150, kHutchR = 634, kHutchTop = 118;
inline constexpr double kTableBack = 770;

// The mixing bowl picture: 320 x 200, opening ellipse near the top.
inline constexpr int kBowlW = 320, kBowlH = 200;
inline constexpr Pt kBowlMouth = {160, 50};  // in the bowl picture
inline constexpr double kBowlMouthRx = 138, kBowlMouthRy = 32;
// Pour frames: 260 x 260 around kPourAt; the stream lands inside the bowl's
// opening, behind its front rim.
inline constexpr int kPourW = 260, kPourH = 260;
inline constexpr Pt kPourLanding = {
    kBowlAt.x - 30 - kPourAt.x + kPourW / 2.0,
    kBowlAt.y - kBowlH / 2.0 + kBowlMouth.y + 14 - kPourAt.y + kPourH / 2.0};
// Mask bowls 220 x 130 and jars 340 x 340: the jar's stream lands in the bowl.
inline constexpr int kMaskBowlW = 220, kMaskBowlH = 130;
inline constexpr int kJarW = 340, kJarH = 340;
inline constexpr Pt kJarLanding = {kMaskBowlAt.x - kJarAt.x + kJarW / 2.0,
                                   kMaskBowlAt.y - kMaskBowlH / 2.0 + 42 - kJarAt.y + kJarH / 2.0};

}  // namespace room

}  // namespace assetgen::spa
