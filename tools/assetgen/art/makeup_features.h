// The makeup girl's face and its feature overlays: head and shoulders, eye
// whites, irises, brows, and the paint sources (eye shadow, lid line, lashes,
// blush, lips). Every function draws in face-canvas coordinates; the layer
// pictures first move the origin so their canvas sits at the layer's centre.
#pragma once

#include <cairo.h>

#include <cmath>
#include <vector>

#include "../registry.h"
#include "makeup_draw.h"
#include "makeup_face.h"

namespace assetgen::makeup {

// Maps face-canvas coordinates onto a layer picture's canvas.
inline void enterLayer(cairo_t* cr, const Layer& l) { cairo_translate(cr, -l.left(), -l.top()); }

// ---- eyes -------------------------------------------------------------------

inline Pt eyeCentre(int side) { return {kAxisX + side * kEyeDX, kEyeY}; }

// A point of the eye given outward (away from the nose) and downward offsets.
inline Pt eyePt(int side, double out, double down) {
    Pt c = eyeCentre(side);
    return {c.x + side * out, c.y + down};
}

// Upper lid contour from the outer corner over the top to the inner corner.
inline std::vector<Bez> upperLid(int side) {
    auto P = [&](double u, double v) { return eyePt(side, u, v); };
    const double t = kEyeTopDY, hw = kEyeHalfW;
    return {{P(hw, 2), P(hw, -34), P(26, -t), P(0, -t)},
            {P(0, -t), P(-28, -t), P(-hw + 2, -30), P(-hw + 2, 4)}};
}

// Lower lid contour from the inner corner under the eye back to the outer corner.
inline std::vector<Bez> lowerLid(int side) {
    auto P = [&](double u, double v) { return eyePt(side, u, v); };
    const double b = kEyeBottomDY, hw = kEyeHalfW;
    return {{P(-hw + 2, 4), P(-hw + 4, 30), P(-24, b), P(0, b)},
            {P(0, b), P(28, b), P(hw, 28), P(hw, 2)}};
}

inline void eyePath(cairo_t* cr, int side) {
    auto pts = sample(upperLid(side), 20);
    auto low = sample(lowerLid(side), 20);
    pts.insert(pts.end(), low.begin() + 1, low.end());
    polyPath(cr, pts, true);
}

// Upper lid polyline and whether its ribbon normal must be flipped to point up.
inline std::vector<Pt> upperLidLine(int side, int n = 60) {
    return resample(sample(upperLid(side), 30), n);
}
inline bool lidFlip(int side) { return side > 0; }

// ---- head, ears, neck ---------------------------------------------------------

inline void drawEar(cairo_t* cr, int side) {
    const double ex = kAxisX + side * kEarDX;
    earPath(cr, side);
    radialFill(cr, ex - side * 6, kEarY - 6, 4, kEarRY, kSkinLight, kSkinShade);
    strokeWith(cr, kSkinLine, 3.2);
    // Inner fold.
    cairo_move_to(cr, ex + side * 8, kEarY - 26);
    cairo_curve_to(cr, ex + side * 14, kEarY - 6, ex + side * 12, kEarY + 14, ex + side * 2,
                   kEarY + 24);
    strokeWith(cr, kSkinShade.darker(0.9), 3.0);
}

// Soft natural glow on the cheeks (under any painted blush).
inline void drawNaturalCheeks(cairo_t* cr) {
    for (int side : {-1, 1})
        style::softDisc(cr, kAxisX + side * kCheekDX, kCheekY + 4, 58, rgb(0xFFA4A4, 0.22));
}

inline void drawNose(cairo_t* cr) {
    cairo_move_to(cr, kAxisX - 9, kNoseY - 3);
    cairo_curve_to(cr, kAxisX - 4, kNoseY + 4, kAxisX + 5, kNoseY + 4, kAxisX + 9, kNoseY - 3);
    strokeWith(cr, kSkinLine.withAlpha(0.85), 3.4);
    style::gloss(cr, kAxisX - 2, kNoseY - 14, 6, 4, 0.55);
}

inline void drawFaceSkin(cairo_t* cr) {
    for (int side : {-1, 1}) drawEar(cr, side);
    facePath(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(kAxisX - 30, 360, 60, kAxisX, 420, 300);
    cairo_pattern_add_color_stop_rgba(p, 0, kSkinLight.r, kSkinLight.g, kSkinLight.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.7, kSkinBase.r, kSkinBase.g, kSkinBase.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, kSkinShade.r, kSkinShade.g, kSkinShade.b, 1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeWith(cr, kSkinLine, 3.6);
    drawNaturalCheeks(cr);
    drawNose(cr);
}

// The top she wears while being made up: a pink top with a frilled scoop
// neckline and puff sleeves.
inline void drawTop(cairo_t* cr) {
    const double a = kAxisX;
    cairo_save(cr);
    neckPath(cr);
    cairo_clip(cr);
    // Body of the top below the neckline.
    cairo_move_to(cr, a - 400, 784);
    cairo_curve_to(cr, a - 250, 796, a - 180, 884, a, 884);
    cairo_curve_to(cr, a + 180, 884, a + 250, 796, a + 400, 784);
    cairo_line_to(cr, a + 400, kFaceH);
    cairo_line_to(cr, a - 400, kFaceH);
    cairo_close_path(cr);
    linearFill(cr, 0, 800, 0, kFaceH, kTopColor.lighter(0.25), kTopColor.darker(0.92));
    cairo_new_path(cr);
    // Polka dots.
    cairo_move_to(cr, a - 400, 784);
    cairo_curve_to(cr, a - 250, 796, a - 180, 884, a, 884);
    cairo_curve_to(cr, a + 180, 884, a + 250, 796, a + 400, 784);
    cairo_line_to(cr, a + 400, kFaceH);
    cairo_line_to(cr, a - 400, kFaceH);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip(cr);
    for (int row = 0; row < 6; ++row)
        for (int col = -8; col <= 8; ++col) {
            double x = a + col * 46 + (row % 2) * 23, y = 800 + row * 40;
            style::ellipse(cr, x, y, 7, 7);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
            cairo_fill(cr);
        }
    cairo_restore(cr);
    // Frill along the neckline.
    Bez left{{a - 400, 784}, {a - 250, 796}, {a - 180, 884}, {a, 884}};
    Bez right{{a, 884}, {a + 180, 884}, {a + 250, 796}, {a + 400, 784}};
    auto line = resample(sample({left, right}, 40), 34);
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        Pt m = lerp(line[i], line[i + 1], 0.5);
        double r = len(line[i + 1] - line[i]) * 0.62;
        cairo_arc(cr, m.x, m.y, r, 0, 2 * M_PI);
        setColor(cr, style::kWhite);
        cairo_fill_preserve(cr);
        strokeWith(cr, kTopColor.darker(0.8), 2.0);
    }
    // Puff sleeves on the shoulders.
    for (int side : {-1, 1}) {
        double cx = a + side * 318;
        style::ellipse(cr, cx, 846, 74, 72);
        linearFill(cr, 0, 774, 0, 918, kTopColor.lighter(0.4), kTopColor.darker(0.9));
        strokeWith(cr, kTopColor.darker(0.7), 3.0);
        // Gathered folds radiating from the shoulder seam.
        for (int k = -2; k <= 2; ++k) {
            cairo_move_to(cr, cx - side * 40 + k * 10, 792 + std::abs(k) * 4);
            cairo_curve_to(cr, cx - side * 30 + k * 22, 812, cx - side * 20 + k * 30, 832,
                           cx - side * 14 + k * 34, 846);
            strokeWith(cr, kTopColor.darker(0.85).withAlpha(0.55), 2.0);
        }
        style::gloss(cr, cx - side * 18, 806, 26, 12, 0.35);
    }
    cairo_restore(cr);
}

inline void drawNeckAndShoulders(cairo_t* cr) {
    neckPath(cr);
    linearFill(cr, 0, kNeckTopY, 0, kFaceH, kSkinBase, kSkinShade.lighter(0.2));
    strokeWith(cr, kSkinLine, 3.6);
    // Shade under the chin and collarbones.
    cairo_save(cr);
    neckPath(cr);
    cairo_clip(cr);
    style::ellipse(cr, kAxisX, kChinY - 8, 92, 46);
    setColor(cr, kSkinShade, 0.85);
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, kAxisX + side * 28, 774);
        cairo_curve_to(cr, kAxisX + side * 80, 764, kAxisX + side * 130, 768, kAxisX + side * 168,
                       780);
        strokeWith(cr, kSkinShade.darker(0.95).withAlpha(0.8), 3.0);
    }
    cairo_restore(cr);
    drawTop(cr);
}

// "lian.png": head, neck and shoulders. "face.png": the head alone.
inline void drawLian(cairo_t* cr, int, int) {
    drawNeckAndShoulders(cr);
    drawFaceSkin(cr);
}
inline void drawFace(cairo_t* cr, int, int) { drawFaceSkin(cr); }

// ---- eye whites, irises, brows ----------------------------------------------

inline void drawEyeWhites(cairo_t* cr, int, int) {
    for (int side : {-1, 1}) {
        Pt c = eyeCentre(side);
        eyePath(cr, side);
        linearFill(cr, 0, c.y - kEyeTopDY, 0, c.y + kEyeBottomDY, rgb(0xDCE0F2), rgb(0xFFFFFF));
        cairo_new_path(cr);
        // Lower lid: a soft line, heavier towards the outer corner.
        auto low = resample(sample(lowerLid(side), 30), 50);
        ribbonPath(
            cr, low, [](double t) { return 0.6 + 1.0 * t; },
            [](double t) { return 0.6 + 1.0 * t; });
        setColor(cr, kSkinLine.darker(0.85));
        cairo_fill(cr);
        // Tear duct.
        Pt in = eyePt(side, -kEyeHalfW + 6, 6);
        style::ellipse(cr, in.x, in.y, 4, 3);
        setColor(cr, rgb(0xF7A6A6));
        cairo_fill(cr);
    }
}

enum class Sparkle { Round, Hearts, Stars, StarPupil };

inline void drawIris(cairo_t* cr, int side, const Color& c, Sparkle sp) {
    Pt e = eyeCentre(side);
    const double ix = e.x, iy = e.y + kIrisDY, r = kIrisR;
    cairo_save(cr);
    eyePath(cr, side);
    cairo_clip(cr);
    cairo_arc(cr, ix, iy, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, iy - r, 0, iy + r);
    Color d = c.darker(0.5), l = c.lighter(0.45);
    cairo_pattern_add_color_stop_rgba(p, 0, d.r, d.g, d.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, l.r, l.g, l.b, 1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    strokeWith(cr, c.darker(0.4), 3.0);
    // Pupil.
    Color pc = mix(c.darker(0.25), rgb(0x1E1420), 0.6);
    if (sp == Sparkle::StarPupil) {
        style::starPath(cr, ix, iy + 2, 18, 8.5);
        setColor(cr, pc);
        cairo_fill(cr);
    } else {
        cairo_arc(cr, ix, iy + 2, 15, 0, 2 * M_PI);
        setColor(cr, pc);
        cairo_fill(cr);
    }
    // Glow in the lower iris.
    cairo_arc(cr, ix, iy + r * 0.55, r * 0.62, M_PI * 0.1, M_PI * 0.9);
    cairo_arc_negative(cr, ix, iy + r * 0.25, r * 0.66, M_PI * 0.85, M_PI * 0.15);
    cairo_close_path(cr);
    setColor(cr, c.lighter(0.7), 0.55);
    cairo_fill(cr);
    // Shadow of the upper lid.
    style::ellipse(cr, ix, e.y - kEyeTopDY - 6, 60, 24);
    setColor(cr, rgb(0x301830), 0.22);
    cairo_fill(cr);
    // Highlights, lit from the upper left on both eyes.
    switch (sp) {
        case Sparkle::Hearts:
            heartPath(cr, ix - 12, iy - 12, 11);
            setColor(cr, style::kWhite);
            cairo_fill(cr);
            heartPath(cr, ix + 14, iy + 16, 5);
            cairo_fill(cr);
            break;
        case Sparkle::Stars:
            twinklePath(cr, ix - 12, iy - 12, 14);
            setColor(cr, style::kWhite);
            cairo_fill(cr);
            twinklePath(cr, ix + 15, iy + 15, 7);
            cairo_fill(cr);
            break;
        default:
            style::ellipse(cr, ix - 12, iy - 12, 11, 10);
            setColor(cr, style::kWhite);
            cairo_fill(cr);
            style::ellipse(cr, ix + 14, iy + 16, 5, 5);
            cairo_fill(cr);
            break;
    }
    cairo_restore(cr);
}

inline void drawEyes(cairo_t* cr, int index) {
    const Color& c = kEyeColors[index - 1];
    Sparkle sp = index == 7    ? Sparkle::Hearts
                 : index == 9  ? Sparkle::Stars
                 : index == 14 ? Sparkle::StarPupil
                               : Sparkle::Round;
    for (int side : {-1, 1}) drawIris(cr, side, c, sp);
}

inline std::vector<Pt> browLine(int side) {
    const double bx = kAxisX + side * kBrowDX;
    Pt inner{bx - side * 44, kBrowY + 8}, outer{bx + side * 50, kBrowY + 4};
    return arc3(side > 0 ? inner : outer, side > 0 ? outer : inner, 14, 30);
}

inline void drawBrows(cairo_t* cr, int, int) {
    for (int side : {-1, 1}) {
        auto line = browLine(side);
        // Thick at the inner end, fine at the outer end.
        auto w = [side](double t) {
            double k = side > 0 ? t : 1 - t;  // 0 inner, 1 outer
            return 5.2 * (1 - k) + 1.4 + 2.2 * std::sin(k * M_PI) * (1 - k * 0.5);
        };
        ribbonPath(cr, line, w, w);
        linearFill(cr, 0, kBrowY - 12, 0, kBrowY + 12, kBrowColor.lighter(0.15),
                   kBrowColor.darker(0.85));
        strokeWith(cr, kBrowColor.darker(0.8), 1.2);
    }
}

// ---- paint sources --------------------------------------------------------------

// "yanying%d.png": the whole lid from the lash line up to under the brow.
inline void drawShadow(cairo_t* cr, int w, int h, int index) {
    const Color c = kShadowColors[index - 1];
    enterLayer(cr, kShadowLayer);
    blurred(cr, w, h, 5, [&](cairo_t* g) {
        for (int side : {-1, 1}) {
            auto lid = upperLidLine(side, 50);
            auto up = [side](double t) {  // t: 0 outer corner, 1 inner corner
                (void)side;
                return 10 + 24 * std::pow(std::sin(M_PI * (0.12 + 0.8 * t)), 0.8) - 6 * t;
            };
            ribbonPath(
                g, lid, up, [](double) { return 16.0; }, lidFlip(side));
            Pt e = eyeCentre(side);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, e.y - 14, 0, e.y - kEyeTopDY - 30);
            cairo_pattern_add_color_stop_rgba(p, 0, c.r * 0.9, c.g * 0.9, c.b * 0.9, 0.95);
            cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g, c.b, 0.85);
            cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.35);
            cairo_set_source(g, p);
            cairo_fill(g);
            cairo_pattern_destroy(p);
            // A small wing past the outer corner.
            Pt o = eyePt(side, kEyeHalfW - 6, -4);
            Pt tip = eyePt(side, kEyeHalfW + 16, -22);
            cairo_move_to(g, o.x, o.y + 8);
            cairo_line_to(g, tip.x, tip.y);
            cairo_line_to(g, o.x - side * 10, o.y - 20);
            cairo_close_path(g);
            setColor(g, c, 0.8);
            cairo_fill(g);
        }
    });
    if (kShadowShimmer[index - 1]) {
        Rng rng("yanying" + std::to_string(index));
        for (int side : {-1, 1})
            for (int k = 0; k < 26; ++k) {
                double t = rng.uniform(0.1, 0.9);
                Pt e = eyeCentre(side);
                double x = e.x + side * (rng.uniform(-1, 1) * 40);
                double y = e.y - kEyeTopDY - rng.uniform(-2, 22) + std::abs(x - e.x) * 0.3;
                (void)t;
                style::ellipse(cr, x, y, 1.6, 1.6);
                cairo_set_source_rgba(cr, 1, 1, 1, rng.uniform(0.6, 0.95));
                cairo_fill(cr);
            }
    }
}

// The lid line: "chushiyanxian.png" (her own, fine and dark) and
// "yanxian%d.png" (liner colours: bolder, with a wing). The line is heaviest
// over the outer half of the lid, thins towards both corners, and the wing
// leaves the lid where it starts to turn down at the outer side.
inline void drawLidLine(cairo_t* cr, const Color& c, bool bold) {
    enterLayer(cr, kLineLayer);
    for (int side : {-1, 1}) {
        auto lid = upperLidLine(side, 80);
        const double peak = bold ? 9.0 : 5.6;
        auto up = [=](double t) {  // t: 0 outer corner, 1 inner corner
            double rise = std::min(1.0, t / 0.2), fall = std::clamp((1 - t) / 0.55, 0.0, 1.0);
            return 0.8 + (peak - 0.8) * std::sqrt(rise) * std::pow(fall, 0.8);
        };
        auto down = [=](double t) { return 1.2 + (bold ? 0.8 : 0.3) * (1 - t); };
        ribbonPath(cr, lid, up, down, lidFlip(side));
        setColor(cr, c);
        cairo_fill(cr);
        // Wing: from the outer shoulder of the lid, outwards and a little up.
        std::size_t k = std::size_t(0.16 * (lid.size() - 1));
        Pt base = lid[k];
        Pt n = normalAt(lid, k, lidFlip(side));
        Pt out{double(side), 0};
        Pt dir = unit(out * 1.0 + Pt{0, -0.55});
        double len = bold ? 30 : 13;
        Pt tip = base + dir * len + n * (peak * 0.3);
        Pt a = base + n * (up(0.16) + 0.4), b = base - n * 1.0 - Pt{side * 4.0, 0};
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, lerp(a, tip, 0.5).x, lerp(a, tip, 0.5).y - (bold ? 2.5 : 1), tip.x,
                       tip.y, tip.x, tip.y);
        cairo_curve_to(cr, lerp(b, tip, 0.6).x, lerp(b, tip, 0.6).y + (bold ? 2 : 1),
                       lerp(b, tip, 0.2).x, lerp(b, tip, 0.2).y, b.x, b.y);
        cairo_close_path(cr);
        setColor(cr, c);
        cairo_fill(cr);
        if (bold) {  // A thin sheen along the line.
            std::vector<Pt> sheen;
            for (std::size_t i = 14; i + 30 < lid.size(); ++i)
                sheen.push_back(lid[i] + normalAt(lid, i, lidFlip(side)) *
                                             (up(double(i) / (lid.size() - 1)) * 0.6));
            polyPath(cr, sheen, false);
            strokeWith(cr, c.lighter(0.55).withAlpha(0.7), 1.3);
        }
    }
}

// "jiemao<style>_<brush>.png": the lash fringe along the upper lid.
inline void drawLashes(cairo_t* cr, int style, int brush) {
    enterLayer(cr, kLashLayer);
    const Color c = kMascaraColors[style - 1];
    static const double countK[4] = {0.75, 1.0, 1.15, 1.45};
    static const double lenK[4] = {0.72, 0.9, 1.12, 1.28};
    static const double thickK[4] = {0.85, 1.0, 1.05, 1.35};
    const int b = brush - 1;
    struct StyleSpec {
        int count;
        double shortLen, longLen;  // inner and outer lash length
        double spread;             // how far lashes lean out (radians at the outer corner)
        double curl;               // bend of the lash towards the outer side
        double thick;
    };
    static const StyleSpec specs[5] = {
        {8, 10, 19, 0.55, 0.45, 5.0},  // classic
        {9, 14, 24, 0.6, 1.1, 4.6},    // curly
        {7, 19, 26, 0.45, 0.1, 3.6},   // doll
        {10, 5, 32, 1.0, 0.5, 5.2},    // cat-eye
        {8, 13, 22, 0.6, 0.5, 4.6},    // sparkle
    };
    const StyleSpec& s = specs[style - 1];
    const int n = std::max(4, int(std::lround(s.count * countK[b])));
    for (int side : {-1, 1}) {
        auto lid = upperLidLine(side, 80);
        // Root band along the lid.
        ribbonPath(
            cr, lid, [&](double t) { return (2.4 + 1.6 * (1 - t)) * thickK[b]; },
            [](double) { return 1.0; }, lidFlip(side));
        setColor(cr, c);
        cairo_fill(cr);
        auto lash = [&](double t, double lenScale, double widthScale) {
            // t: 0 outer corner, 1 inner corner.
            std::size_t i = std::size_t(std::lround(t * (lid.size() - 1)));
            Pt root = lid[i];
            Pt nrm = normalAt(lid, i, lidFlip(side));
            double k = 1 - t;  // 1 at the outer corner
            double L =
                (s.shortLen + (s.longLen - s.shortLen) * std::pow(k, 1.2)) * lenK[b] * lenScale;
            L = std::min(L, root.y - (kLashLayer.top() + 4));
            double ang = s.spread * k * k - 0.1 * t;
            // Lean towards the outer side: rotate the normal.
            double ca = std::cos(ang), sa = std::sin(ang) * side;
            Pt dir{nrm.x * ca - nrm.y * sa, nrm.x * sa + nrm.y * ca};
            dir = unit(dir);
            Pt outward{double(side), 0};
            Pt mid = root + dir * (L * 0.55) + outward * (L * 0.12 * s.curl);
            Pt tip = root + dir * L + outward * (L * 0.45 * s.curl) + Pt{0, L * 0.18 * s.curl};
            auto pts = arc3(root, tip, 0, 12);
            for (std::size_t j = 0; j < pts.size(); ++j) {  // bend through `mid`
                double u = double(j) / (pts.size() - 1);
                Pt straight = lerp(root, tip, u);
                Pt bend = mid - lerp(root, tip, 0.5);
                pts[j] = straight + bend * (4 * u * (1 - u));
            }
            double wdt = s.thick * thickK[b] * widthScale;
            ribbonPath(
                cr, pts, [=](double u) { return wdt * 0.5 * (1 - u) + 0.25; },
                [=](double u) { return wdt * 0.5 * (1 - u) + 0.25; });
            setColor(cr, c);
            cairo_fill(cr);
            return tip;
        };
        // Roots crowd towards the outer corner, where lashes are longest.
        auto rootAt = [&](double u) { return 0.03 + 0.8 * std::pow(u, 1.25); };
        for (int k = 0; k < n; ++k) {
            double t = rootAt(double(k) / (n - 1));
            Pt tip = lash(t, 1.0, 1.0);
            if (style == 3) {  // doll: round tips
                cairo_arc(cr, tip.x, tip.y, 3.2 * thickK[b], 0, 2 * M_PI);
                setColor(cr, c);
                cairo_fill(cr);
            }
            if (style == 5 && k % 2 == 0) {
                style::starPath(cr, tip.x, tip.y, 7, 3);
                setColor(cr, rgb(0xFFE55C));
                cairo_fill_preserve(cr);
                strokeWith(cr, rgb(0xE8A020), 1.0);
            }
        }
        if (brush == 4)  // an extra, shorter row between the main lashes
            for (int k = 0; k < n - 1; ++k) lash(rootAt((k + 0.5) / (n - 1)), 0.7, 0.8);
    }
}

// "saihong%d.png": a soft round flush on each cheek.
inline void drawBlush(cairo_t* cr, int index) {
    const Color c = kBlushColors[index - 1];
    enterLayer(cr, kBlushLayer);
    for (int side : {-1, 1}) {
        const double cx = kAxisX + side * kCheekDX, cy = kCheekY;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1.0, 0.7);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 62);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.85);
        cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g, c.b, 0.6);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, 0, 0, 62, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
        // Three little sheen strokes, the cartoon blush look.
        for (int k = -1; k <= 1; ++k) {
            double x = cx + k * 16 - side * 2;
            cairo_move_to(cr, x + 5, cy - 9);
            cairo_line_to(cr, x - 5, cy + 9);
            strokeWith(cr, c.lighter(0.55).withAlpha(0.75), 3.0);
        }
    }
}

// The lips, in a lipstick colour ("kouhong%d.png", "zui.png").
inline void lipsUpper(cairo_t* cr) {
    const double a = kAxisX, hw = kLipHalfW, m = kMouthY;
    cairo_move_to(cr, a - hw, m - 3);
    cairo_curve_to(cr, a - hw + 10, m - 12, a - 24, kLipTopY - 1, a - 13, kLipTopY);
    cairo_curve_to(cr, a - 7, kLipTopY, a - 3, kLipTopY + 4, a, kLipTopY + 5);
    cairo_curve_to(cr, a + 3, kLipTopY + 4, a + 7, kLipTopY, a + 13, kLipTopY);
    cairo_curve_to(cr, a + 24, kLipTopY - 1, a + hw - 10, m - 12, a + hw, m - 3);
    // Back along the meeting line (a small smile).
    cairo_curve_to(cr, a + 22, m + 3, a - 22, m + 3, a - hw, m - 3);
    cairo_close_path(cr);
}
inline void lipsLower(cairo_t* cr) {
    const double a = kAxisX, hw = kLipHalfW, m = kMouthY;
    cairo_move_to(cr, a - hw, m - 3);
    cairo_curve_to(cr, a - 22, m + 3, a + 22, m + 3, a + hw, m - 3);
    cairo_curve_to(cr, a + hw - 6, m + 14, a + 20, kLipBottomY, a, kLipBottomY);
    cairo_curve_to(cr, a - 20, kLipBottomY, a - hw + 6, m + 14, a - hw, m - 3);
    cairo_close_path(cr);
}

inline void drawLips(cairo_t* cr, const Color& c) {
    lipsLower(cr);
    linearFill(cr, 0, kMouthY, 0, kLipBottomY, c.lighter(0.12), c.darker(0.88));
    strokeWith(cr, c.darker(0.62), 2.6);
    lipsUpper(cr);
    linearFill(cr, 0, kLipTopY, 0, kMouthY, c.darker(0.92), c.darker(0.8));
    strokeWith(cr, c.darker(0.62), 2.6);
    // Meeting line, darker, with tucked corners.
    const double a = kAxisX, hw = kLipHalfW, m = kMouthY;
    cairo_move_to(cr, a - hw - 2, m - 5);
    cairo_curve_to(cr, a - 22, m + 3, a + 22, m + 3, a + hw + 2, m - 5);
    strokeWith(cr, c.darker(0.45), 2.4);
    // Gloss.
    style::gloss(cr, a + 6, kMouthY + 11, 14, 4.5, 0.6);
    style::gloss(cr, a - 18, kLipTopY + 8, 5, 2.5, 0.45);
}

inline void drawLipLayer(cairo_t* cr, int index) {
    enterLayer(cr, kLipLayer);
    drawLips(cr, kLipColors[index - 1]);
}

}  // namespace assetgen::makeup
