// The prince of the show stage ("king.png"): a friendly cartoon boy in a
// blue jacket and red cape, one gloved hand on his chest.
//
// He is shown at the girl's scale beside her. His sprite's centre sits
// 0.2066 W to the right of the girl's body centre and 28 points higher, so on
// this 280 x 840 canvas his soles land at y 738, level with hers, and his
// hair top comes out a little above her head.
#pragma once

#include "rooms_common.h"

namespace assetgen::rooms {

inline constexpr int kPrinceW = 280, kPrinceH = 840;

namespace prince {

inline constexpr double kAxis = 140;
inline constexpr double kSole = 738;
inline constexpr double kHeadY = 110, kHeadRX = 54, kHeadRY = 58;
inline constexpr double kShoulderY = 194;
inline constexpr double kHipY = 430;
inline constexpr double kAnkleY = 676;

inline const Color kJacket = rgb(0x4F7FE0);
inline const Color kCape = rgb(0xE8556D);
inline const Color kTrousers = rgb(0xFFF6E6);
inline const Color kBoot = rgb(0x6B4A3A);
inline const Color kHair = rgb(0xE9B552);
inline const Color kSkin = style::kSkin;

// A limb as a round-capped polyline: an ink stroke under a coloured one.
inline void limb(cairo_t* cr, const double (*pts)[2], int n, double width, const Color& c) {
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, pts[0][0], pts[0][1]);
        for (int i = 1; i < n; ++i) cairo_line_to(cr, pts[i][0], pts[i][1]);
        stroke(cr, pass == 0 ? kInk : c, pass == 0 ? width + 5 : width);
    }
}

inline void cape(cairo_t* cr) {
    const double a = kAxis;
    cairo_move_to(cr, a - 50, kShoulderY);
    cairo_curve_to(cr, a - 80, 320, a - 104, 520, a - 110, 640);
    cairo_curve_to(cr, a - 60, 660, a + 60, 660, a + 110, 640);
    cairo_curve_to(cr, a + 104, 520, a + 80, 320, a + 50, kShoulderY);
    cairo_close_path(cr);
    fillHorizontal(cr, a - 110, a + 110, kCape.darker(0.75), kCape.darker(0.9), true);
    stroke(cr, kInk, 2.5);
    // Folds.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, a + s * 62, 300);
        cairo_curve_to(cr, a + s * 76, 420, a + s * 86, 540, a + s * 88, 646);
    }
    stroke(cr, kCape.darker(0.6), 2);
}

inline void legs(cairo_t* cr) {
    for (int s : {-1, 1}) {
        double x = kAxis + s * 22;
        cairo_move_to(cr, x - 19, kHipY - 10);
        cairo_line_to(cr, x + 19, kHipY - 10);
        cairo_line_to(cr, x + 16, kAnkleY);
        cairo_line_to(cr, x - 16, kAnkleY);
        cairo_close_path(cr);
        inked(cr, kTrousers, kHipY, kAnkleY, 2.5);
        // Gold stripe down the outside.
        cairo_move_to(cr, x + s * 14, kHipY + 10);
        cairo_line_to(cr, x + s * 12, 600);
        stroke(cr, style::kGold, 3);
    }
    for (int s : {-1, 1}) {
        double x = kAxis + s * 22;
        // Foot first, toes turned a little outwards, then the shaft over it.
        cairo_move_to(cr, x - s * 18, kSole - 26);
        cairo_line_to(cr, x - s * 18, kSole);
        cairo_line_to(cr, x + s * 30, kSole);
        cairo_curve_to(cr, x + s * 34, kSole - 14, x + s * 26, kSole - 24, x + s * 12, kSole - 26);
        cairo_close_path(cr);
        inked(cr, kBoot, kSole - 26, kSole, 2.5);
        cairo_move_to(cr, x - 18, 596);
        cairo_line_to(cr, x + 18, 596);
        cairo_line_to(cr, x + 17, kSole - 14);
        cairo_line_to(cr, x - 17, kSole - 14);
        cairo_close_path(cr);
        inked(cr, kBoot, 596, kSole, 2.5);
        cairo_rectangle(cr, x - 15.5, kSole - 22, 31, 10);
        fill(cr, kBoot.darker(0.95));
        style::roundedRect(cr, x - 21, 590, 42, 16, 6);
        inked(cr, style::kGold, 590, 606, 2);
        style::gloss(cr, x - 7, 630, 4, 14, 0.3);
    }
}

inline void jacket(cairo_t* cr) {
    const double a = kAxis;
    // Body with flared tails.
    cairo_move_to(cr, a - 30, kShoulderY - 6);
    cairo_line_to(cr, a + 30, kShoulderY - 6);
    cairo_curve_to(cr, a + 50, kShoulderY - 2, a + 58, kShoulderY + 6, a + 60, kShoulderY + 24);
    cairo_line_to(cr, a + 50, 370);
    cairo_curve_to(cr, a + 56, 400, a + 64, 430, a + 66, 460);
    cairo_curve_to(cr, a + 40, 468, a + 20, 466, a + 4, 452);
    cairo_line_to(cr, a - 4, 452);
    cairo_curve_to(cr, a - 20, 466, a - 40, 468, a - 66, 460);
    cairo_curve_to(cr, a - 64, 430, a - 56, 400, a - 50, 370);
    cairo_line_to(cr, a - 60, kShoulderY + 24);
    cairo_curve_to(cr, a - 58, kShoulderY + 6, a - 50, kShoulderY - 2, a - 30, kShoulderY - 6);
    cairo_close_path(cr);
    inked(cr, kJacket, kShoulderY, 460, 2.5);
    // Gold edging down the front and on the hem.
    cairo_move_to(cr, a, 236);
    cairo_line_to(cr, a, 452);
    stroke(cr, style::kGold, 3);
    // Belt.
    style::roundedRect(cr, a - 51, 362, 102, 16, 4);
    inked(cr, style::kWhite, 362, 378, 2);
    style::roundedRect(cr, a - 10, 360, 20, 20, 4);
    inked(cr, style::kGold, 360, 380, 2);
    // Sash from his right shoulder to his left hip.
    cairo_move_to(cr, a + 44, kShoulderY + 4);
    cairo_line_to(cr, a + 58, kShoulderY + 22);
    cairo_line_to(cr, a - 40, 362);
    cairo_line_to(cr, a - 52, 340);
    cairo_close_path(cr);
    inked(cr, kCape.lighter(0.15), kShoulderY, 362, 2);
    // Buttons in two rows.
    for (int i = 0; i < 4; ++i)
        for (int s : {-1, 1}) {
            if (i == 2 && s > 0) continue;  // under the sash
            double x = a + s * 16, y = 252 + i * 26;
            circle(cr, x, y, 4.5);
            inked(cr, style::kGold, y - 4, y + 4, 1.5);
        }
    // Medal on the sash.
    frameart::sparklePath(cr, a + 12, 272, 11, 0.35);
    inked(cr, style::kLemon, 261, 283, 1.5);
}

inline void arms(cairo_t* cr) {
    const double a = kAxis;
    // His left arm (viewer's right) rests on his side.
    const double rest[][2] = {{a + 52, kShoulderY + 18}, {a + 66, 300}, {a + 64, 400}};
    limb(cr, rest, 3, 26, kJacket);
    // His right arm (on the girl's side) is bent, the hand on his chest: a
    // little bow that stays visible beside her.
    const double bow[][2] = {{a - 52, kShoulderY + 18}, {a - 70, 300}, {a - 26, 306}};
    limb(cr, bow, 3, 26, kJacket);
    // Gold cuffs and white gloves.
    auto cuffAndHand = [&](double x0, double y0, double x1, double y1) {
        double dx = x1 - x0, dy = y1 - y0, l = std::hypot(dx, dy);
        double ux = dx / l, uy = dy / l;
        cairo_move_to(cr, x1 - ux * 6, y1 - uy * 6);
        cairo_line_to(cr, x1 + ux * 2, y1 + uy * 2);
        stroke(cr, kInk, 33);
        cairo_move_to(cr, x1 - ux * 6, y1 - uy * 6);
        cairo_line_to(cr, x1 + ux * 2, y1 + uy * 2);
        stroke(cr, style::kGold, 28);
        double hx = x1 + ux * 16, hy = y1 + uy * 16;
        style::ellipse(cr, hx, hy, 13, 14);
        inked(cr, style::kWhite, hy - 14, hy + 14, 2.5);
        // Thumb.
        style::ellipse(cr, hx - uy * 11 * (x1 < a ? -1 : 1), hy + ux * 4, 5, 7);
        inked(cr, style::kWhite, hy - 7, hy + 7, 2);
    };
    cuffAndHand(a + 66, 300, a + 64, 400);
    cuffAndHand(a - 70, 300, a - 26, 306);
    // Epaulettes with fringe.
    for (int s : {-1, 1}) {
        double x = a + s * 50, y = kShoulderY + 10;
        for (int k = -2; k <= 2; ++k) {
            cairo_move_to(cr, x + k * 6, y + 6);
            cairo_line_to(cr, x + k * 7, y + 22);
        }
        stroke(cr, kInk, 5);
        for (int k = -2; k <= 2; ++k) {
            cairo_move_to(cr, x + k * 6, y + 6);
            cairo_line_to(cr, x + k * 7, y + 22);
        }
        stroke(cr, style::kGold, 2.5);
        style::ellipse(cr, x, y, 22, 10);
        inked(cr, style::kGold, y - 10, y + 10, 2.2);
    }
}

inline void neckAndCollar(cairo_t* cr) {
    const double a = kAxis;
    style::roundedRect(cr, a - 15, 150, 30, 50, 10);
    inked(cr, style::kSkinShade, 150, 200, 2.5);
    // Standing collar and a ruffled cravat.
    cairo_move_to(cr, a - 32, kShoulderY - 8);
    cairo_curve_to(cr, a - 24, 178, a + 24, 178, a + 32, kShoulderY - 8);
    cairo_curve_to(cr, a + 20, 204, a - 20, 204, a - 32, kShoulderY - 8);
    cairo_close_path(cr);
    inked(cr, style::kWhite, 178, 204, 2.2);
    for (int i = 0; i < 3; ++i) {
        double y = 206 + i * 11;
        double r = 13 - i * 2.5;
        cairo_new_sub_path(cr);
        cairo_arc(cr, a - r * 0.6, y, r * 0.6, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, a + r * 0.6, y, r * 0.6, 0, 2 * M_PI);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        inked(cr, style::kWhite, y - r, y + r, 1.8);
    }
}

inline void head(cairo_t* cr) {
    const double a = kAxis, cy = kHeadY;
    // Hair behind the head, down to the nape.
    cairo_move_to(cr, a - kHeadRX - 4, cy);
    cairo_curve_to(cr, a - kHeadRX - 10, cy + 40, a - 40, cy + 54, a - 30, cy + 50);
    cairo_line_to(cr, a + 30, cy + 50);
    cairo_curve_to(cr, a + 40, cy + 54, a + kHeadRX + 10, cy + 40, a + kHeadRX + 4, cy);
    cairo_close_path(cr);
    inked(cr, kHair.darker(0.85), cy, cy + 54, 2.5);
    // Ears.
    for (int s : {-1, 1}) {
        style::ellipse(cr, a + s * (kHeadRX - 2), cy + 12, 10, 14);
        inked(cr, kSkin, cy - 2, cy + 26, 2.2);
        style::ellipse(cr, a + s * (kHeadRX - 1), cy + 12, 4.5, 7);
        fill(cr, style::kSkinShade);
    }
    // Face: a soft rounded shape a little wider at the cheeks.
    cairo_move_to(cr, a, cy - kHeadRY);
    cairo_curve_to(cr, a + kHeadRX * 0.75, cy - kHeadRY, a + kHeadRX, cy - kHeadRY * 0.45,
                   a + kHeadRX, cy + 4);
    cairo_curve_to(cr, a + kHeadRX, cy + kHeadRY * 0.7, a + kHeadRX * 0.45, cy + kHeadRY, a,
                   cy + kHeadRY);
    cairo_curve_to(cr, a - kHeadRX * 0.45, cy + kHeadRY, a - kHeadRX, cy + kHeadRY * 0.7,
                   a - kHeadRX, cy + 4);
    cairo_curve_to(cr, a - kHeadRX, cy - kHeadRY * 0.45, a - kHeadRX * 0.75, cy - kHeadRY, a,
                   cy - kHeadRY);
    cairo_close_path(cr);
    fillRadial(cr, a - 10, cy - 10, kHeadRX * 1.4, kSkin.lighter(0.3), kSkin, true);
    stroke(cr, rgb(0xC98F7A), 2.5);
    // Cheeks.
    for (int s : {-1, 1})
        style::softDisc(cr, a + s * 33, cy + 24, 14, style::kRose.withAlpha(0.45));
    // Eyes: big and shiny.
    for (int s : {-1, 1}) {
        double ex = a + s * 21, ey = cy + 8;
        style::ellipse(cr, ex, ey, 8.5, 11.5);
        fillVertical(cr, ey - 11.5, ey + 11.5, rgb(0x5A3A2E), rgb(0x2E1C18));
        circle(cr, ex + 2.5, ey - 4, 3.6);
        fill(cr, style::kWhite);
        circle(cr, ex - 2.5, ey + 4.5, 1.6);
        fill(cr, style::kWhite);
        // Eyebrows.
        cairo_move_to(cr, ex - 9, ey - 19);
        cairo_curve_to(cr, ex - 4, ey - 23, ex + 4, ey - 23, ex + 9, ey - 20);
        stroke(cr, kHair.darker(0.6), 3);
    }
    // Nose.
    cairo_new_sub_path(cr);
    cairo_arc(cr, a, cy + 20, 4, 0.15 * M_PI, 0.85 * M_PI);
    stroke(cr, rgb(0xD9A08A), 2);
    // Open smile with a tongue.
    cairo_move_to(cr, a - 14, cy + 31);
    cairo_curve_to(cr, a - 10, cy + 47, a + 10, cy + 47, a + 14, cy + 31);
    cairo_curve_to(cr, a + 5, cy + 34, a - 5, cy + 34, a - 14, cy + 31);
    cairo_close_path(cr);
    fillKeep(cr, rgb(0xB84A5A));
    stroke(cr, kInk, 2);
    cairo_save(cr);
    cairo_move_to(cr, a - 14, cy + 31);
    cairo_curve_to(cr, a - 10, cy + 47, a + 10, cy + 47, a + 14, cy + 31);
    cairo_close_path(cr);
    cairo_clip(cr);
    style::ellipse(cr, a, cy + 44, 8, 5);
    fill(cr, rgb(0xFF8FA3));
    cairo_restore(cr);
    // Fringe: a swept cap of hair with soft points.
    cairo_move_to(cr, a - kHeadRX - 4, cy + 14);
    cairo_curve_to(cr, a - kHeadRX - 10, cy - 40, a - 30, cy - kHeadRY - 10, a + 4,
                   cy - kHeadRY - 8);
    cairo_curve_to(cr, a + 40, cy - kHeadRY - 8, a + kHeadRX + 10, cy - 36, a + kHeadRX + 4,
                   cy + 14);
    cairo_curve_to(cr, a + kHeadRX - 4, cy - 4, a + kHeadRX - 8, cy - 18, a + 36, cy - 26);
    cairo_curve_to(cr, a + 30, cy - 16, a + 22, cy - 14, a + 14, cy - 16);
    cairo_curve_to(cr, a + 14, cy - 24, a + 8, cy - 30, a + 2, cy - 34);
    cairo_curve_to(cr, a - 4, cy - 20, a - 16, cy - 14, a - 30, cy - 16);
    cairo_curve_to(cr, a - 30, cy - 22, a - 34, cy - 26, a - 38, cy - 28);
    cairo_curve_to(cr, a - kHeadRX + 2, cy - 16, a - kHeadRX, cy - 4, a - kHeadRX - 4, cy + 14);
    cairo_close_path(cr);
    inked(cr, kHair, cy - kHeadRY - 10, cy + 14, 2.5);
    cairo_move_to(cr, a - 20, cy - 50);
    cairo_curve_to(cr, a - 4, cy - 58, a + 18, cy - 56, a + 30, cy - 48);
    stroke(cr, style::kWhite.withAlpha(0.5), 5);
}

inline void crown(cairo_t* cr) {
    const double a = kAxis + 4, base = kHeadY - kHeadRY + 8;
    cairo_save(cr);
    cairo_translate(cr, a, base);
    cairo_rotate(cr, 0.08);
    cairo_move_to(cr, -30, 0);
    cairo_line_to(cr, -34, -32);
    cairo_line_to(cr, -16, -16);
    cairo_line_to(cr, 0, -40);
    cairo_line_to(cr, 16, -16);
    cairo_line_to(cr, 34, -32);
    cairo_line_to(cr, 30, 0);
    cairo_close_path(cr);
    inked(cr, style::kGold, -40, 0, 2.5);
    style::roundedRect(cr, -31, -8, 62, 12, 5);
    inked(cr, style::kGold.darker(0.92), -8, 4, 2);
    const Color gems[] = {style::kSky, style::kRose, style::kMint};
    for (int i = 0; i < 3; ++i) {
        circle(cr, -18 + i * 18, -2, 4);
        inked(cr, gems[i], -6, 2, 1.5);
    }
    for (auto [x, y] : {std::pair{-34.0, -34.0}, std::pair{0.0, -42.0}, std::pair{34.0, -34.0}}) {
        circle(cr, x, y, 4.5);
        inked(cr, rgb(0xFFF1A8), y - 4, y + 4, 1.5);
    }
    style::gloss(cr, -12, -14, 5, 3, 0.6);
    cairo_restore(cr);
}

}  // namespace prince

inline void drawPrince(cairo_t* cr, int, int) {
    using namespace prince;
    frameart::groundShadow(cr, kAxis, kSole + 2, 78, 14, 0.3);
    // Slimmer than drawn and with a slightly smaller head, so he matches the
    // girl's slender figure while standing a little taller.
    cairo_save(cr);
    cairo_translate(cr, kAxis, 0);
    cairo_scale(cr, 0.86, 1.0);
    cairo_translate(cr, -kAxis, 0);
    cape(cr);
    legs(cr);
    jacket(cr);
    neckAndCollar(cr);
    arms(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, kAxis, 170);
    cairo_scale(cr, 0.9, 0.9);
    cairo_translate(cr, -kAxis, -170);
    head(cr);
    crown(cr);
    cairo_restore(cr);
}

}  // namespace assetgen::rooms
