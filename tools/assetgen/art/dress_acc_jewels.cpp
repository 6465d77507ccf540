// Jewellery of the dress-up girl, on her canvas: necklaces
// ("dress_xianglian%d.png"), earrings ("dress_erhuan%d.png") and bracelets
// ("shouzhuo%d.png").
//
// Necklaces and earrings show the same designs as the makeup stage's
// "xianglian%d.png" and "erhuan%d.png" (makeup_jewels.h): those are drawn on
// the face canvas and are moved here onto her neck base and ear lobes, a bit
// larger than the face's own scale so they still read at full-figure size.

#include "dress_acc_jewels.h"

#include "dress_acc_common.h"
#include "makeup_jewels.h"

namespace assetgen::dress::acc {

namespace jewels {

// ---- necklaces -----------------------------------------------------------------

// Scale of the makeup designs on the body, and where the makeup neck base
// lands (the body's shoulder line; the choker sits higher, round the neck).
inline constexpr double kNecklaceScale = 0.36;
inline constexpr double kChokerScale = 0.27;
inline constexpr double kChokerY = kShoulderY - 8;

void necklace(cairo_t* cr, int n) {
    const bool choker = n == 7;
    const double k = choker ? kChokerScale : kNecklaceScale;
    cairo_save(cr);
    cairo_translate(cr, kAxisX, choker ? kChokerY : kShoulderY - 1);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -makeup::kAxisX, -makeup::kNeckBaseY);
    // drawNecklace enters its own layer canvas first; start from the face canvas.
    cairo_translate(cr, makeup::kNecklaceLayer.left(), makeup::kNecklaceLayer.top());
    makeup::jewel::drawNecklace(cr, n);
    cairo_restore(cr);
}

// ---- earrings ------------------------------------------------------------------

inline constexpr double kEarringScale = 0.40;
// Lobes half-way between the dress-up and the show face sizes.
inline constexpr double kLobeMidDX = makeup::kEarLobeDX * kFaceScaleMid;
inline constexpr double kLobeMidY = faceToBodyY(makeup::kEarLobeY, kFaceScaleMid);

void earrings(cairo_t* cr, int n) {
    for (int side : {-1, 1}) {
        const makeup::Pt lobe{makeup::kAxisX + side * makeup::kEarLobeDX, makeup::kEarLobeY};
        cairo_save(cr);
        cairo_translate(cr, kAxisX + side * kLobeMidDX, kLobeMidY);
        cairo_scale(cr, kEarringScale, kEarringScale);
        cairo_translate(cr, -lobe.x, -lobe.y);
        makeup::jewel::earring(cr, n, lobe, side);
        cairo_restore(cr);
    }
}

// ---- bracelets -----------------------------------------------------------------

// Local frame of a bracelet: origin at the wrist, x across the forearm.
inline constexpr double kBandRX = 6.2 * kU + 2.4;  // wrist radius plus the band
inline constexpr double kBandRY = 2.6;             // seen a little from above

inline void enterWrist(cairo_t* cr, int side) {
    const double x = side > 0 ? kWristJ.x : mirrorX(kWristJ.x);
    cairo_translate(cr, x, kWristJ.y + 1);
    cairo_rotate(cr, -side * wristAngle());
}

// Point on the visible front arc, t from 0 (left end) to 1 (right end).
inline std::pair<double, double> arcAt(double t, double dy = 0) {
    double a = M_PI * (1 - t);
    return {kBandRX * std::cos(a), kBandRY * std::sin(a) + dy};
}

// The front half of the ring as a curved band `thick` high.
inline void bandPath(cairo_t* cr, double thick, double grow = 0) {
    const int n = 16;
    const double rx = kBandRX + grow;
    cairo_new_sub_path(cr);
    for (int i = 0; i <= n; ++i) {
        double a = M_PI * i / n;
        double x = rx * std::cos(a), y = kBandRY * std::sin(a) - thick / 2;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    for (int i = n; i >= 0; --i) {
        double a = M_PI * i / n;
        cairo_line_to(cr, rx * std::cos(a), kBandRY * std::sin(a) + thick / 2);
    }
    cairo_close_path(cr);
}

inline void beads(cairo_t* cr, int count, double r, const std::function<Color(int)>& col) {
    for (int i = 0; i < count; ++i) {
        auto [x, y] = arcAt((i + 0.5) / count);
        bead(cr, x, y, r, col(i), 0.7);
    }
}

// A fine chain round the wrist: a dark edge with the metal over it.
inline void chain(cairo_t* cr, const Color& metal) {
    auto path = [](cairo_t* k) {
        for (int i = 0; i <= 16; ++i) {
            auto [x, y] = arcAt(i / 16.0);
            i == 0 ? cairo_move_to(k, x, y) : cairo_line_to(k, x, y);
        }
    };
    line(cr, path, ink(metal), 2.0);
    line(cr, path, metal, 1.0);
}

inline void bracelet(cairo_t* cr, int n, int side) {
    cairo_save(cr);
    enterWrist(cr, side);
    switch (n) {
        case 1:  // pearls
            beads(cr, 6, 1.9, [](int) { return style::kCream; });
            break;
        case 2: {  // gold bangle with a heart charm
            shape(
                cr, [](cairo_t* k) { bandPath(k, 2.6); }, metal(kGold, 0.9));
            auto [x, y] = arcAt(0.5, 1.5);
            line(
                cr, [=](cairo_t* k) { cairo_arc(k, x, y + 1.2, 1.1, 0, 2 * M_PI); }, ink(kGold),
                0.8);
            heartGem(cr, x, y + 4.6, 2.8, style::kRose, 0.8);
            break;
        }
        case 3: {  // rainbow beads
            static const int cols[] = {0xFF6B7E, 0xFFA35C, 0xFFE06A, 0x8EDC7A, 0x7CC2FF, 0xA98CF0};
            beads(cr, 6, 1.8, [](int i) { return style::rgb(cols[i]); });
            break;
        }
        case 4: {  // silver chain with a star
            chain(cr, kSilver);
            auto [x, y] = arcAt(0.55);
            starCharm(cr, x, y + 3.6, 3.4, style::kLemon, 0.7);
            break;
        }
        case 5: {  // pink ribbon with a bow
            shape(cr, [](cairo_t* k) { bandPath(k, 3.0); }, {style::kPink, 0.9, 0.6});
            auto [x, y] = arcAt(0.5);
            bow(cr, x, y, 3.4, style::kRose, 0.7, true);
            break;
        }
        case 6: {  // daisies
            shape(cr, [](cairo_t* k) { bandPath(k, 1.4); }, {style::rgb(0x6CC070), 0.6, 0.3});
            for (int i = 0; i < 3; ++i) {
                auto [x, y] = arcAt(0.18 + i * 0.32);
                blossom(cr, x, y, 2.6, style::kWhite, style::kLemon, 6, i * 0.4);
            }
            break;
        }
        case 7: {  // silver band set with blue gems
            shape(
                cr, [](cairo_t* k) { bandPath(k, 2.8); }, metal(kSilver, 0.9));
            for (int i = 0; i < 5; ++i) {
                auto [x, y] = arcAt(0.1 + i * 0.2);
                gem(cr, x, y, 1.3, 1.3, style::kBlue, 0.5);
            }
            break;
        }
        case 8: {  // braided friendship band
            shape(
                cr, [](cairo_t* k) { bandPath(k, 3.0); }, {style::kMint, 0.9, 0.5},
                [](cairo_t* k, const Box& b) {
                    cairo_set_line_width(k, 1.1);
                    int i = 0;
                    for (double x = b.x0 - 4; x < b.x1 + 4; x += 1.8, ++i) {
                        setc(k, i % 3 == 0 ? style::kPink
                                           : (i % 3 == 1 ? style::kLemon : style::kLilac));
                        cairo_move_to(k, x, b.y0);
                        cairo_line_to(k, x + 2.5, b.y1);
                        cairo_stroke(k);
                    }
                });
            break;
        }
        case 9: {  // gold chain with a moon and a star
            chain(cr, kGold);
            auto [x0, y0] = arcAt(0.35);
            shape(
                cr, [=](cairo_t* k) { moonPath(k, x0, y0 + 3.4, 2.8); }, metal(style::kLemon, 0.7));
            auto [x1, y1] = arcAt(0.7);
            starCharm(cr, x1, y1 + 3.2, 2.6, style::kLemon, 0.6);
            break;
        }
        default: {  // lilac cuff with a butterfly
            shape(
                cr, [](cairo_t* k) { bandPath(k, 3.6); }, metal(style::kLilac, 0.9));
            auto [x, y] = arcAt(0.5);
            butterfly(cr, x, y - 0.5, 4.6, style::kPink, 0.6);
            break;
        }
    }
    cairo_restore(cr);
}

void bracelets(cairo_t* cr, int n) {
    for (int side : {-1, 1}) bracelet(cr, n, side);
}

}  // namespace jewels

}  // namespace assetgen::dress::acc
