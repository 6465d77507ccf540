// Geometry of the makeup girl's face: where every feature lies on the face
// canvas, and where each overlay picture of the makeup stage is centred.
//
// "lian.png" (makeup stage) and "face.png" (dress-up and show) share one
// canvas and one feature layout, so a painted layer made on the one lands on
// the same features of the other. The game centres every overlay picture at
// the face centre plus a fraction of the face size (y up), scaled like the
// face; the constants below turn those fractions into face-canvas pixels
// (origin top-left, y down), and every overlay is drawn so its features sit on
// the face's features at exactly those centres.
//
// Readers: art/makeup.cpp draws all of it; the dress-up art reads the face
// landmarks to build the body, neck and hair around "face.png".
#pragma once

#include <cairo.h>

#include "../style.h"
#include "stages/makeup/makeup_layout.h"

namespace assetgen::makeup {

// ---- canvases ---------------------------------------------------------------

// The face pictures ("lian.png", "face.png") and every overlay the game centres
// on the face ("yanbai.png", "meimao.png", "zui.png", "yanjing%d.png",
// "faxing%d.png") use the full-window canvas: one pixel per point at 768 x 1024.
inline constexpr int kFaceW = 768;
inline constexpr int kFaceH = 1024;
inline constexpr double kFaceCX = kFaceW / 2.0;  // canvas centre = face sprite position
inline constexpr double kFaceCY = kFaceH / 2.0;

// ---- face landmarks (face-canvas pixels, y down) ----------------------------
// The face is symmetric about kAxisX, which sits 8 px left of the canvas
// centre: the game's layer offsets all lean slightly left, and the axis is
// their common line.

inline constexpr double kAxisX = 376.0;
inline constexpr double kSkullTopY = 168.0;   // top of the head (under the hair)
inline constexpr double kCheekHalfW = 226.0;  // half width of the face at its widest
inline constexpr double kCheekWideY = 440.0;  // where it is widest
inline constexpr double kChinY = 638.0;       // lowest point of the chin

inline constexpr double kEyeY = 436.0;        // eye centre line
inline constexpr double kEyeDX = 98.0;        // eye centres at kAxisX -/+ kEyeDX
inline constexpr double kEyeHalfW = 52.0;     // eye opening: half width ...
inline constexpr double kEyeTopDY = 50.0;     // ... top of the upper lid above kEyeY
inline constexpr double kEyeBottomDY = 44.0;  // ... bottom of the lower lid below kEyeY
inline constexpr double kIrisR = 37.0;        // iris radius
inline constexpr double kIrisDY = 4.0;        // iris centre below kEyeY
inline constexpr double kBrowY = 340.0;       // eyebrow centre line
inline constexpr double kBrowDX = 100.0;      // brow centres at kAxisX -/+ kBrowDX
inline constexpr double kNoseY = 518.0;       // tip of the nose
inline constexpr double kCheekDX = 150.0;     // blush spots at kAxisX -/+ kCheekDX ...
inline constexpr double kCheekY = 504.0;      // ... on this line
inline constexpr double kMouthY = 565.0;      // where the lips meet
inline constexpr double kLipHalfW = 44.0;     // half width of the lips
inline constexpr double kLipTopY = 547.0;     // top of the upper lip (cupid's bow peaks)
inline constexpr double kLipBottomY = 586.0;  // bottom of the lower lip

inline constexpr double kEarDX = 232.0;  // ear centres at kAxisX -/+ kEarDX
inline constexpr double kEarY = 486.0;
inline constexpr double kEarRX = 26.0, kEarRY = 44.0;
inline constexpr double kEarLobeDX = 229.0;  // earrings hang from (kAxisX -/+ this, kEarLobeY)
inline constexpr double kEarLobeY = 526.0;

// Neck and shoulders (drawn on "lian.png" only; "face.png" is the head alone,
// the dress-up body brings its own neck, which the chin overlaps).
inline constexpr double kNeckHalfW = 52.0;
inline constexpr double kNeckTopY = 590.0;      // hidden under the chin
inline constexpr double kNeckBaseY = 722.0;     // where the neck meets the shoulders
inline constexpr double kNecklaceDipY = 800.0;  // lowest point of a plain chain

// Dressing-table top edge on the makeup screen (its picture is this tall and
// lies at the bottom), for reference: things drawn below it are hidden.
inline constexpr int kTableH = 170;
inline constexpr double kTableTopY = kFaceH - kTableH;  // 854 on the face canvas

// ---- overlay pictures: game placement -> centre on the face canvas ----------
// The game places each layer at (0.5 W + kx * fw * s, 0.5 H + ky * fh * s),
// with fw x fh the face canvas and s = H / 1024 (the lipstick also gets
// +4 * W / 768 in x). On the face canvas that is the point below.

struct Layer {
    double kx, ky;  // the game's fractions (y up)
    double extraX;  // extra x offset in points (lipstick)
    int w, h;       // canvas size of every picture of the layer
    constexpr double cx() const { return kFaceCX + kx * kFaceW + extraX; }
    constexpr double cy() const { return kFaceCY - ky * kFaceH; }
    constexpr double left() const { return cx() - w / 2.0; }
    constexpr double top() const { return cy() - h / 2.0; }
};

// Paint sources: every picture of a family has the family's canvas.
// Where the stage puts each layer: its offsets from stages/makeup/makeup_layout.h.
constexpr Layer layerAt(const ::makeup::FaceOffset& at, double extraX, int w, int h) {
    return {at.kx, at.ky, extraX, w, h};
}
inline constexpr Layer kShadowLayer =
    layerAt(::makeup::kEyeShadowAt, 0, 400, 110);  // "yanying%d.png"
// "chushiyanxian.png", "yanxian%d.png"
inline constexpr Layer kLineLayer = layerAt(::makeup::kEyeLineAt, 0, 360, 72);
inline constexpr Layer kLashLayer = layerAt(::makeup::kLashesAt, 0, 400, 100);  // "jiemao%d_%d.png"
inline constexpr Layer kBlushLayer = layerAt(::makeup::kBlushAt, 0, 440, 120);  // "saihong%d.png"
inline constexpr Layer kLipLayer =
    layerAt(::makeup::kLipstickAt, ::makeup::kLipstickShiftArt, 180, 110);  // "kouhong%d.png"
// Chosen from lists (a sprite keeps its first picture's size, so one canvas each).
inline constexpr Layer kEarringLayer =
    layerAt(::makeup::kEarringsAt, 0, 560, 150);  // "erhuan%d.png"
inline constexpr Layer kNecklaceLayer =
    layerAt(::makeup::kNecklaceAt, 0, 320, 280);  // "xianglian%d.png"

// Derived centres (face-canvas pixels, y down):
//   shadow   (374.94, 401.72)   line     (376.32, 411.18)   lashes (376.32, 399.36)
//   blush    (374.15, 504.12)   lips     (380.32, 563.20)
//   earrings (376.32, 583.68)   necklace (401.72, 855.04)
// The dress-up face places the same layers at (0.490256, 0.61), (0.488205,
// 0.607692), (0.492308, 0.598462), (0.487179, 0.507692), (0.493333, 0.45) of
// "face.png": within 2 face pixels of these centres (under half a point there).

// ---- palettes -----------------------------------------------------------------

using style::Color;
using style::rgb;

inline constexpr Color kSkinLight = rgb(0xFFE7D8);
inline constexpr Color kSkinBase = rgb(0xFDDCC7);   // style::kSkin
inline constexpr Color kSkinShade = rgb(0xF1BFA4);  // style::kSkinShade
inline constexpr Color kSkinLine = rgb(0xD48F78);   // outline of skin shapes
inline constexpr Color kBrowColor = rgb(0x8A5A44);
inline constexpr Color kTopColor = rgb(0xFF9EC4);  // the top she wears in the makeup stage

// Lipsticks 1..14 ("kouhong%d.png", "kouhongbi%d.png"); 6 is her own lip colour.
inline constexpr Color kLipColors[14] = {
    rgb(0xE8324E),  // 1 classic red
    rgb(0xFF7A5C),  // 2 coral
    rgb(0xFF4FA3),  // 3 hot pink
    rgb(0xA8305F),  // 4 berry
    rgb(0xFFA88E),  // 5 peach
    rgb(0xF48A9C),  // 6 natural rose (default)
    rgb(0x9352C4),  // 7 plum
    rgb(0xFF9130),  // 8 orange
    rgb(0xE042CE),  // 9 magenta
    rgb(0xC98870),  // 10 nude caramel
    rgb(0x9E1E30),  // 11 cherry
    rgb(0xBE96F2),  // 12 lilac
    rgb(0x5EA8F0),  // 13 sky blue
    rgb(0x3FC2A8),  // 14 mint
};

// Eyes 1..14 ("yanjing%d.png", "_yanjing%d.png"): iris colour.
inline constexpr Color kEyeColors[14] = {
    rgb(0x8A5432),  // 1 brown (default)
    rgb(0xC98A2E),  // 2 amber
    rgb(0x3F86E0),  // 3 blue
    rgb(0x3FA35A),  // 4 green
    rgb(0x8896A6),  // 5 grey
    rgb(0x8C5AD8),  // 6 violet
    rgb(0xF0639C),  // 7 pink (heart sparkles)
    rgb(0x22A6A0),  // 8 teal
    rgb(0xE0A814),  // 9 gold (star sparkles)
    rgb(0xD0343C),  // 10 ruby
    rgb(0x2C3F8C),  // 11 navy
    rgb(0x8CCB2C),  // 12 lime
    rgb(0x36C4E8),  // 13 aqua
    rgb(0xB48CE8),  // 14 lavender (star pupils)
};

// Eye shadows 1..10 ("yanying%d.png", "_yanying%d.png", "_yanyingbi%d.png").
inline constexpr Color kShadowColors[10] = {
    rgb(0xFF8FC0),  // 1 pink
    rgb(0xB68CF0),  // 2 lilac
    rgb(0x7CC2FF),  // 3 sky
    rgb(0x78DDB4),  // 4 mint
    rgb(0xF2C440),  // 5 gold (shimmer)
    rgb(0xFFAE88),  // 6 peach
    rgb(0x8E5AC8),  // 7 purple
    rgb(0x2EB8B0),  // 8 teal
    rgb(0xC0C8D8),  // 9 silver (shimmer)
    rgb(0xC07A6A),  // 10 rose brown
};
inline constexpr bool kShadowShimmer[10] = {false, false, false, false, true,
                                            false, false, false, true,  false};

// Eye liners 1..10 ("yanxian%d.png", "yanxian_%d.png"); chushiyanxian is her
// own thin lid line in kDefaultLineColor.
inline constexpr Color kLineColors[10] = {
    rgb(0x2A1E24),  // 1 black
    rgb(0x6B3A22),  // 2 brown
    rgb(0x223C8C),  // 3 navy
    rgb(0x7A3AB8),  // 4 violet
    rgb(0x138C8A),  // 5 teal
    rgb(0x2C8C3C),  // 6 green
    rgb(0xE8408C),  // 7 pink
    rgb(0xC8961C),  // 8 gold
    rgb(0x3C9CE8),  // 9 blue
    rgb(0x8C1E3C),  // 10 burgundy
};
inline constexpr Color kDefaultLineColor = rgb(0x5A3428);

// Blush 1..10 ("saihong%d.png", "saihonghe%d.png", "saihongshua%d.png").
inline constexpr Color kBlushColors[10] = {
    rgb(0xFF7EAE),  // 1 pink
    rgb(0xFFA07A),  // 2 peach
    rgb(0xFF6B5E),  // 3 coral
    rgb(0xE0507E),  // 4 rose
    rgb(0xC68CF0),  // 5 lilac
    rgb(0xFFAE45),  // 6 apricot
    rgb(0xF0404E),  // 7 red
    rgb(0xB8408A),  // 8 berry
    rgb(0xFFB0D4),  // 9 candy
    rgb(0xC88050),  // 10 bronze
};

// Mascara styles 1..5 (tube k, "jiemao<k>_<n>.png"); brush n = 1..4 makes the
// lashes of that style sparse/short, fuller, long, then extra full and long.
inline constexpr Color kMascaraColors[5] = {
    rgb(0x2A1E24),  // 1 classic: black, natural even lashes
    rgb(0x5A3020),  // 2 curly: dark brown, lashes curled up in hooks
    rgb(0x24408C),  // 3 doll: navy, long straight spaced lashes with round tips
    rgb(0x6A2E9E),  // 4 cat-eye: violet, lashes flaring out to the outer corner
    rgb(0xE0408E),  // 5 sparkle: pink lashes with little stars on the tips
};
inline constexpr Color kMascaraTubeColors[5] = {rgb(0x5A5A6E), rgb(0xC8906C), rgb(0x6EA8F0),
                                                rgb(0xB48CE8), rgb(0xFF8FC0)};

// Hairstyles 1..10 ("faxing%d.png" here; the dress-up "dress_faxing%d.png" and
// the list cells "_dress_faxing%d.png" show the same style for the same number).
struct HairStyle {
    const char* look;
    Color hair;
    Color accent;  // bows, clips, flowers
};
inline constexpr HairStyle kHairStyles[10] = {
    {"long straight, soft side-swept bangs", rgb(0x8A5433), rgb(0xFF8FB8)},
    {"twin pigtails with big bows", rgb(0xF2C462), rgb(0xFF6FA0)},
    {"chin-length bob with a straight fringe", rgb(0x3A2A30), rgb(0xFFD84A)},
    {"long curly, loose ringlets", rgb(0xD8643A), rgb(0x8CD8B0)},
    {"high ponytail with a scrunchie", rgb(0xFF92BC), rgb(0xFFF0A0)},
    {"two space buns on top", rgb(0xB490E8), rgb(0xFFE98A)},
    {"side braid over the shoulder, flower clip", rgb(0x9A5C3A), rgb(0xFFFFFF)},
    {"long waves with a headband", rgb(0x5C8CE8), rgb(0xFFE07A)},
    {"short pixie with a star clip", rgb(0xE8B05A), rgb(0xFF7EAE)},
    {"long princess hair, half-up with a braid crown", rgb(0x6ED8C8), rgb(0xFFB0D8)},
};

// Necklaces 1..10 ("xianglian%d.png"; the dress-up "dress_xianglian%d.png"
// shows the same design for the same number).
struct Jewel {
    const char* look;
    Color main;
    Color second;
};
inline constexpr Jewel kNecklaces[10] = {
    {"pearl strand", rgb(0xFFF6EC), rgb(0xE8D8D0)},
    {"gold chain with a heart", rgb(0xF7C443), rgb(0xFF5C8A)},
    {"silver chain with a star", rgb(0xD8DEE8), rgb(0xFFE04A)},
    {"rainbow beads", rgb(0xFF7EAE), rgb(0x7CC2FF)},
    {"daisy chain", rgb(0xFFFFFF), rgb(0xFFD23C)},
    {"gold chain with a blue crystal drop", rgb(0xF7C443), rgb(0x5EB8FF)},
    {"pink velvet choker with a bow", rgb(0xF2558A), rgb(0xFFD0E0)},
    {"butterfly pendant", rgb(0xD8DEE8), rgb(0xB68CF0)},
    {"crescent moon on a gold chain", rgb(0xF7C443), rgb(0xFFF0A0)},
    {"candy beads with a strawberry", rgb(0x9EE6C8), rgb(0xFF5C6A)},
};
// Earrings 1..10 ("erhuan%d.png"; dress-up "dress_erhuan%d.png" the same).
inline constexpr Jewel kEarrings[10] = {
    {"pearl drops", rgb(0xFFF6EC), rgb(0xF7C443)},
    {"gold hoops", rgb(0xF7C443), rgb(0xFFE98A)},
    {"pink hearts", rgb(0xFF5C8A), rgb(0xF7C443)},
    {"star dangles", rgb(0xFFD23C), rgb(0xD8DEE8)},
    {"cherries", rgb(0xE8324E), rgb(0x4DA85A)},
    {"flower studs", rgb(0xB68CF0), rgb(0xFFE04A)},
    {"blue teardrop crystals", rgb(0x5EB8FF), rgb(0xD8DEE8)},
    {"little bows", rgb(0xFF8FB8), rgb(0xFFFFFF)},
    {"moon and star", rgb(0xFFE98A), rgb(0xD8DEE8)},
    {"strawberries", rgb(0xFF4F5E), rgb(0x5CC060)},
};

// ---- shared outlines ----------------------------------------------------------

// The face outline (head without ears), as a closed path on the face canvas.
inline void facePath(cairo_t* cr) {
    const double a = kAxisX, r = kCheekHalfW;
    cairo_move_to(cr, a, kSkullTopY);
    cairo_curve_to(cr, a + 126, kSkullTopY, a + r, 270, a + r, kCheekWideY);
    cairo_curve_to(cr, a + r, 556, a + 112, kChinY, a, kChinY);
    cairo_curve_to(cr, a - 112, kChinY, a - r, 556, a - r, kCheekWideY);
    cairo_curve_to(cr, a - r, 270, a - 126, kSkullTopY, a, kSkullTopY);
    cairo_close_path(cr);
}

// One ear (side -1: the picture's left, +1: right) as a closed path.
inline void earPath(cairo_t* cr, int side) {
    style::ellipse(cr, kAxisX + side * kEarDX, kEarY, kEarRX, kEarRY);
}

// Neck and shoulders down to the canvas bottom, as a closed path ("lian.png").
inline void neckPath(cairo_t* cr) {
    const double a = kAxisX, n = kNeckHalfW;
    cairo_move_to(cr, a - n, kNeckTopY);
    cairo_line_to(cr, a - n, kNeckBaseY - 40);
    cairo_curve_to(cr, a - n, kNeckBaseY, a - 92, kNeckBaseY + 18, a - 160, kNeckBaseY + 30);
    cairo_curve_to(cr, a - 256, kNeckBaseY + 46, a - 318, 790, a - 336, 880);
    cairo_line_to(cr, a - 350, kFaceH);
    cairo_line_to(cr, a + 350, kFaceH);
    cairo_line_to(cr, a + 336, 880);
    cairo_curve_to(cr, a + 318, 790, a + 256, kNeckBaseY + 46, a + 160, kNeckBaseY + 30);
    cairo_curve_to(cr, a + 92, kNeckBaseY + 18, a + n, kNeckBaseY, a + n, kNeckBaseY - 40);
    cairo_line_to(cr, a + n, kNeckTopY);
    cairo_close_path(cr);
}

// Fills everything of her that hair behind her must not cover (face, ears,
// neck and shoulders) with the current source, one piece at a time so the
// pieces add up whatever their winding.
inline void fillSilhouette(cairo_t* cr) {
    facePath(cr);
    cairo_fill(cr);
    earPath(cr, -1);
    cairo_fill(cr);
    earPath(cr, 1);
    cairo_fill(cr);
    neckPath(cr);
    cairo_fill(cr);
}

}  // namespace assetgen::makeup
