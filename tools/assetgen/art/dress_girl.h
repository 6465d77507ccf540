// Geometry of the dress-up girl. Every outfit layer, both underwear pieces
// and the body share one canvas (the game places them all at the body's
// centre with the body's scale), so everything here is in body-canvas pixels,
// origin top-left, y down.
//
// The face is a separate picture laid over the neck by the game: its canvas
// centre sits at (bodyW * (0.5 + 0.0292308), bodyH * (0.5 - 0.31)) on this
// canvas, scaled 9/40 in the dress-up stage and 0.23 in the show stage. The
// body, hair and jewellery below are built around where that face lands.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "makeup_face.h"
#include "stages/dress_up/dress_up_layout.h"

namespace assetgen::dress {

// ---- canvases -------------------------------------------------------------

inline constexpr int kBodyW = 400;
inline constexpr int kBodyH = 1000;

// Face placement relative to the body (fractions of the body size, y up),
// as the dress-up stage places it (the show stage uses the same fractions).
inline constexpr double kFaceOffsetX = ::kDressUpFigure.faceFractionX;
inline constexpr double kFaceOffsetY = ::kDressUpFigure.faceFractionY;
inline constexpr double kFaceScaleDress = 9.0 / 40.0;
inline constexpr double kFaceScaleShow = 0.23;

// Where the face canvas centre lands on the body canvas (y down).
inline constexpr double kFaceAnchorX = kBodyW * (0.5 + kFaceOffsetX);  // 211.69
inline constexpr double kFaceAnchorY = kBodyH * (0.5 - kFaceOffsetY);  // 190.0

// ---- the face as drawn by the makeup family -------------------------------
// "face.png" has the canvas and feature layout of the makeup face; its
// landmarks (face-canvas pixels) come from makeup_face.h.

inline constexpr double kFaceCanvasW = makeup::kFaceW;
inline constexpr double kFaceCanvasH = makeup::kFaceH;

// Maps a face-canvas point to the body canvas for a given face scale.
inline constexpr double faceToBodyX(double fx, double scale = kFaceScaleDress) {
    return kFaceAnchorX + (fx - kFaceCanvasW / 2) * scale;
}
inline constexpr double faceToBodyY(double fy, double scale = kFaceScaleDress) {
    return kFaceAnchorY + (fy - kFaceCanvasH / 2) * scale;
}
// The scale half-way between the two stages: the neck is cut along the
// chin at this size, so it is within a third of a pixel of the chin in both.
inline constexpr double kFaceScaleMid = (kFaceScaleDress + kFaceScaleShow) / 2;

// ---- derived head landmarks on the body canvas (dress-up scale) -----------

inline constexpr double kAxisX = faceToBodyX(makeup::kAxisX);                // 209.89
inline constexpr double kSkullTop = faceToBodyY(makeup::kSkullTopY);         // 112.60
inline constexpr double kCheekHalf = makeup::kCheekHalfW * kFaceScaleDress;  // 49.95
inline constexpr double kCheekY = faceToBodyY(makeup::kCheekWideY);          // 169.30
inline constexpr double kChinY = faceToBodyY(makeup::kChinY);                // 217.45
inline constexpr double kEyeY = faceToBodyY(makeup::kEyeY);                  // 172.00
inline constexpr double kEyeDX = makeup::kEyeDX * kFaceScaleDress;           // 22.05
inline constexpr double kEyeTop = faceToBodyY(makeup::kEyeY - makeup::kEyeTopDY);
inline constexpr double kBrowY = faceToBodyY(makeup::kBrowY);       // 151.30
inline constexpr double kMouthY = faceToBodyY(makeup::kMouthY);     // 201.93
inline constexpr double kEarDX = makeup::kEarDX * kFaceScaleDress;  // 51.30
inline constexpr double kEarY = faceToBodyY(makeup::kEarY);         // 184.15
inline constexpr double kEarRX = makeup::kEarRX * kFaceScaleDress;
inline constexpr double kEarRY = makeup::kEarRY * kFaceScaleDress;
inline constexpr double kLobeDX = makeup::kEarLobeDX * kFaceScaleDress;  // 50.63
inline constexpr double kLobeY = faceToBodyY(makeup::kEarLobeY);         // 193.15
// The same points for the show stage's slightly larger face (earrings and
// hair must suit both, so they use the mean of the two where it matters).
inline constexpr double kLobeYShow = faceToBodyY(makeup::kEarLobeY, kFaceScaleShow);
inline constexpr double kLobeDXShow = makeup::kEarLobeDX * kFaceScaleShow;

// Width unit: sizes across the body are written for a 100-px-wide face.
inline constexpr double kU = kCheekHalf / 50.0;

// ---- body landmarks --------------------------------------------------------

inline constexpr double kSoleY = 790;                // bottom of the feet
inline constexpr double kBodyLen = kSoleY - kChinY;  // chin to sole
inline constexpr double atLen(double t) { return kChinY + t * kBodyLen; }

inline constexpr double kNeckHalf = 12.5 * kU;      // a little wider than the makeup neck
inline constexpr double kShoulderY = atLen(0.052);  // top of the shoulder line
inline constexpr double kShoulderX = 52 * kU;       // outer shoulder point (half)
inline constexpr double kArmpitY = atLen(0.130);
inline constexpr double kChestY = atLen(0.170);
inline constexpr double kWaistY = atLen(0.280);
inline constexpr double kHipY = atLen(0.365);
inline constexpr double kCrotchY = atLen(0.420);
inline constexpr double kKneeY = atLen(0.685);
inline constexpr double kAnkleY = atLen(0.950);

inline constexpr double kChestHalf = 35 * kU;
inline constexpr double kWaistHalf = 29 * kU;
inline constexpr double kHipHalf = 39.5 * kU;
inline constexpr double kLegX = 18.5 * kU;  // leg centre distance from the axis at the hip

// Arm chain, right arm (viewer's right, +x); the left mirrors it.
struct ArmJoint {
    double x, y, r;
};
inline constexpr ArmJoint kShoulderJ = {kAxisX + 43 * kU, kShoulderY + 16 * kU, 10.5 * kU};
inline constexpr ArmJoint kElbowJ = {kAxisX + 53 * kU, atLen(0.270), 8.2 * kU};
inline constexpr ArmJoint kWristJ = {kAxisX + 62 * kU, atLen(0.420), 6.2 * kU};
inline constexpr ArmJoint kHandJ = {kAxisX + 65 * kU, atLen(0.458), 9.5 * kU};

// Mirror a right-side x to the left side.
inline constexpr double mirrorX(double x) { return 2 * kAxisX - x; }

// ---- smooth profiles -------------------------------------------------------

struct ProfilePt {
    double y, v;
};

// Monotone cubic (smoothstep) interpolation through sorted knots.
template <std::size_t N>
inline double profile(const ProfilePt (&k)[N], double y) {
    if (y <= k[0].y) return k[0].v;
    for (std::size_t i = 1; i < N; ++i) {
        if (y <= k[i].y) {
            double t = (y - k[i - 1].y) / (k[i].y - k[i - 1].y);
            t = t * t * (3 - 2 * t);
            return k[i - 1].v + (k[i].v - k[i - 1].v) * t;
        }
    }
    return k[N - 1].v;
}

// Half width of the torso (armpit down to the crotch).
inline double torsoHalf(double y) {
    static const ProfilePt k[] = {
        {kArmpitY - 30 * kU, 41 * kU}, {kArmpitY, 37 * kU}, {kChestY, kChestHalf},
        {kWaistY, kWaistHalf},         {kHipY, kHipHalf},   {kCrotchY, kHipHalf - 1 * kU},
    };
    return profile(k, y);
}

// Leg centre line (distance from the axis) and half width, hip to ankle.
inline double legCentre(double y) {
    static const ProfilePt k[] = {{kHipY, kLegX},
                                  {kCrotchY, kLegX},
                                  {kKneeY, 16 * kU},
                                  {kAnkleY, 15 * kU},
                                  {kSoleY, 15 * kU}};
    return profile(k, y);
}
inline double legHalf(double y) {
    static const ProfilePt k[] = {{kHipY, 20.5 * kU},       {kCrotchY, 18.5 * kU},
                                  {kKneeY - 55, 14.5 * kU}, {kKneeY, 11.5 * kU},
                                  {kKneeY + 45, 12.5 * kU}, {kAnkleY, 7 * kU}};
    return profile(k, y);
}

// Point on the right arm at parameter t: 0 shoulder, 1 elbow, 2 wrist, 3 hand.
inline ArmJoint armAt(double t) {
    const ArmJoint j[4] = {kShoulderJ, kElbowJ, kWristJ, kHandJ};
    t = std::clamp(t, 0.0, 3.0);
    int i = std::min(2, int(t));
    double f = t - i;
    return {j[i].x + (j[i + 1].x - j[i].x) * f, j[i].y + (j[i + 1].y - j[i].y) * f,
            j[i].r + (j[i + 1].r - j[i].r) * f};
}

// ---- paths -----------------------------------------------------------------

// Polygon of a tapered tube along a chain of circles (each consecutive pair
// joined by tangent lines, ends rounded). `side` +1 right, -1 mirrored.
inline void tubePath(cairo_t* cr, const ArmJoint* j, int n, int side = 1) {
    auto X = [&](double x) { return side > 0 ? x : mirrorX(x); };
    // Left and right edge points of each joint along the chain normal.
    double lx[8], ly[8], rx[8], ry[8];
    for (int i = 0; i < n; ++i) {
        double dx, dy;
        if (i == 0) {
            dx = X(j[1].x) - X(j[0].x), dy = j[1].y - j[0].y;
        } else if (i == n - 1) {
            dx = X(j[i].x) - X(j[i - 1].x), dy = j[i].y - j[i - 1].y;
        } else {
            dx = X(j[i + 1].x) - X(j[i - 1].x), dy = j[i + 1].y - j[i - 1].y;
        }
        double len = std::hypot(dx, dy);
        double nx = -dy / len, ny = dx / len;
        lx[i] = X(j[i].x) + nx * j[i].r, ly[i] = j[i].y + ny * j[i].r;
        rx[i] = X(j[i].x) - nx * j[i].r, ry[i] = j[i].y - ny * j[i].r;
    }
    double a0 = std::atan2(ly[0] - j[0].y, lx[0] - X(j[0].x));
    cairo_new_sub_path(cr);
    cairo_arc(cr, X(j[0].x), j[0].y, j[0].r, a0, a0 + M_PI);
    for (int i = 1; i < n; ++i) cairo_line_to(cr, rx[i], ry[i]);
    double an = std::atan2(ry[n - 1] - j[n - 1].y, rx[n - 1] - X(j[n - 1].x));
    cairo_arc(cr, X(j[n - 1].x), j[n - 1].y, j[n - 1].r, an, an + M_PI);
    for (int i = n - 2; i >= 0; --i) cairo_line_to(cr, lx[i], ly[i]);
    cairo_close_path(cr);
}

// The arm from shoulder (t = 0) to t (up to 3, the hand), widened by `grow`.
inline void armPath(cairo_t* cr, int side, double t0, double t1, double grow = 0) {
    ArmJoint j[6];
    int n = 0;
    j[n++] = armAt(t0);
    for (int k = int(std::floor(t0)) + 1; k < t1 && n < 5; ++k) j[n++] = armAt(k);
    j[n++] = armAt(t1);
    for (int i = 0; i < n; ++i) j[i].r += grow;
    tubePath(cr, j, n, side);
}

// Applies the face picture's placement: afterwards cairo draws in
// face-canvas pixels.
inline void toFaceCanvas(cairo_t* cr, double scale = kFaceScaleDress) {
    cairo_translate(cr, kFaceAnchorX, kFaceAnchorY);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -kFaceCanvasW / 2, -kFaceCanvasH / 2);
}

// The face outline (without ears) on the body canvas, `grow` pixels larger.
inline void faceSilhouette(cairo_t* cr, double scale = kFaceScaleDress, double grow = 0) {
    cairo_save(cr);
    cairo_translate(cr, faceToBodyX(makeup::kAxisX, scale),
                    faceToBodyY(makeup::kCheekWideY, scale));
    double k = scale;
    double gx = (makeup::kCheekHalfW * k + grow) / (makeup::kCheekHalfW * k);
    double gy = ((makeup::kChinY - makeup::kSkullTopY) * k + 2 * grow) /
                ((makeup::kChinY - makeup::kSkullTopY) * k);
    cairo_scale(cr, k * gx, k * gy);
    cairo_translate(cr, -makeup::kAxisX, -makeup::kCheekWideY);
    cairo_new_sub_path(cr);
    makeup::facePath(cr);
    cairo_restore(cr);
}

// One ear on the body canvas (side -1 left, +1 right).
inline void earSilhouette(cairo_t* cr, int side, double scale = kFaceScaleDress, double grow = 0) {
    cairo_save(cr);
    toFaceCanvas(cr, scale);
    cairo_new_sub_path(cr);
    style::ellipse(cr, makeup::kAxisX + side * makeup::kEarDX, makeup::kEarY,
                   makeup::kEarRX + grow / scale, makeup::kEarRY + grow / scale);
    cairo_restore(cr);
}

}  // namespace assetgen::dress
