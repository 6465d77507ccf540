// Garment building blocks fitted to the girl's body: bodices, sleeves,
// skirts and trousers as paths on the body canvas, plus the cut that keeps
// her bare forearms and hands in front of wide skirts.
#pragma once

#include <vector>

#include "dress_body.h"
#include "dress_girl.h"
#include "dress_paint.h"

namespace assetgen::dress {

// Turns a few measurements into garment outlines that follow the body profiles from dress_girl.h.
// Bodice, Skirt and Pants hold the measurements; the path functions capture them, or points
// computed from them, by value, so a returned Path does not depend on the struct it came from.
// Bodices are built as one right-hand Half and mirrored about kAxisX, while sleeves reuse the arm
// joints and trousers the leg profiles. Straps, cuffs and folds paint straight onto the context
// instead of returning a path. Painting done inside garment() goes to a separate group, from which
// the bare arms are erased before the result reaches the canvas.
struct Pt2 {
    double x, y;
};

// A polyline builder with sampled cubic pieces; closes mirrored about the axis.
class Half {
public:
    // The start point guarantees pts_ is never empty, which bez(), follow() and closeMirrored()
    // rely on when they read the last or first point.
    explicit Half(Pt2 start) { pts_.push_back(start); }
    Half& to(double x, double y) {
        pts_.push_back({x, y});
        return *this;
    }
    // The current last point is the curve's first control point, so only the new samples t = 1/n
    // to 1 are added. necklineCurve() counts points and so depends on the default of 12 samples.
    Half& bez(double x1, double y1, double x2, double y2, double x3, double y3, int n = 12) {
        Pt2 p0 = pts_.back();
        for (int i = 1; i <= n; ++i) {
            double t = double(i) / n, u = 1 - t;
            pts_.push_back(
                {p0.x * u * u * u + 3 * x1 * u * u * t + 3 * x2 * u * t * t + x3 * t * t * t,
                 p0.y * u * u * u + 3 * y1 * u * u * t + 3 * y2 * u * t * t + y3 * t * t * t});
        }
        return *this;
    }
    // Follows x = kAxisX + f(y) from the current y to y1.
    template <typename F>
    Half& follow(F&& f, double y1, int n = 16) {
        double y0 = pts_.back().y;
        for (int i = 1; i <= n; ++i) {
            // Sampling starts one step past y0, so the existing point is joined to the profile by
            // a straight line. If its x is off the profile, that first segment shows as a slant;
            // callers should arrive on or near f(y0).
            double y = y0 + (y1 - y0) * i / n;
            pts_.push_back({kAxisX + f(y), y});
        }
        return *this;
    }
    const std::vector<Pt2>& pts() const { return pts_; }

    // Right half as built, then the mirror image back to the start.
    void closeMirrored(cairo_t* cr) const {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, pts_[0].x, pts_[0].y);
        for (std::size_t i = 1; i < pts_.size(); ++i) cairo_line_to(cr, pts_[i].x, pts_[i].y);
        // Walking the points backwards gives one continuous outline. A half that starts and ends
        // on the axis closes without a visible join, because mirrorX leaves axis points where they
        // are; an end off the axis would be bridged by a horizontal edge.
        for (std::size_t i = pts_.size(); i-- > 0;)
            cairo_line_to(cr, mirrorX(pts_[i].x), pts_[i].y);
        cairo_close_path(cr);
    }
    void open(cairo_t* cr, bool mirrored = false) const {
        for (std::size_t i = 0; i < pts_.size(); ++i) {
            double x = mirrored ? mirrorX(pts_[i].x) : pts_[i].x;
            (i == 0 ? cairo_move_to : cairo_line_to)(cr, x, pts_[i].y);
        }
    }

private:
    std::vector<Pt2> pts_;
};

// ---- bodices -----------------------------------------------------------------

enum class Neck { Crew, VNeck, Square, Sweetheart, Straight, Boat, Halter };

// With shoulders set, depth shapes the neckline and topY is ignored; without them it is the other
// way round. Sweetheart and Halter have their own shape only without shoulders, VNeck, Square and
// Boat only with them; other combinations fall back to the crew curve or the nearly straight top
// edge.
struct Bodice {
    Neck neck = Neck::Crew;
    double depth = 12;           // neckline depth below the shoulder line
    double hemY = kWaistY;       // bottom edge
    double ease = 2.5;           // distance outside the skin
    double flare = 0;            // extra half width at the hem
    double hemSag = 4;           // the hem dips this much at the centre
    bool shoulders = true;       // covers the shoulders (false: strapless or straps)
    double topY = kChestY - 14;  // top edge at the sides when !shoulders
};

inline double bodiceSide(const Bodice& b, double y) {
    // Flare grows with the square of the distance below the waist, so the side leaves the waist
    // smoothly. With a hem 40 below the waist and flare 8, the side gains 2 at 20 below and 8 at
    // the hem. A hem at or above the waist keeps t at 0, so flare has no effect; the 1.0 floor
    // avoids dividing by zero there.
    double t = std::clamp((y - kWaistY) / std::max(1.0, b.hemY - kWaistY), 0.0, 1.0);
    return torsoHalf(y) + b.ease + b.flare * t * t;
}

// Points run from the neckline centre outwards, down the side and back along the hem to the axis.
// That order matters: closeMirrored() needs both ends on the axis, and necklineCurve() reads the
// neckline from the front of the list.
inline Half bodiceHalf(const Bodice& b) {
    const double ax = kAxisX, e = b.ease, sy = kShoulderY - e;
    const double nk = kNeckHalf + 3;
    if (b.shoulders) {
        double cy = kShoulderY + b.depth;
        Half h({ax, cy});
        switch (b.neck) {
            case Neck::VNeck:
                h.to(ax + nk + 1, sy - 3);
                break;
            case Neck::Square:
                h.to(ax + nk + 4, cy).to(ax + nk + 4, sy - 1);
                break;
            case Neck::Boat:
                h.bez(ax + 20, cy, ax + nk + 12, sy + 2, ax + nk + 18, sy + 4);
                break;
            default:
                h.bez(ax + nk * 0.7, cy, ax + nk, cy - b.depth * 0.5, ax + nk, sy - 3);
        }
        h.bez(ax + nk + 12 * kU, sy + 2, ax + kShoulderX - 14 * kU, sy + 3,
              ax + kShoulderX + e - 4 * kU, sy + 10 * kU);
        // The armhole ends exactly where bodiceSide() begins at the armpit, since flare is zero
        // above the waist, so the side seam continues without a step.
        h.bez(ax + kShoulderX + e + 2 * kU, sy + 16 * kU, ax + torsoHalf(kArmpitY) + e,
              kArmpitY - 18 * kU, ax + torsoHalf(kArmpitY) + e, kArmpitY);
        h.follow([&](double y) { return bodiceSide(b, y); }, b.hemY, 16);
        h.bez(ax + bodiceSide(b, b.hemY) * 0.6, b.hemY + b.hemSag * 0.8, ax + 12, b.hemY + b.hemSag,
              ax, b.hemY + b.hemSag);
        return h;
    }
    // Strapless / strapped top edge.
    double top = b.topY;
    double half = torsoHalf(top) + e;
    // The sweetheart centre starts 8 below topY while its curve rises above topY on each side,
    // which makes the notch between the cups.
    Half h({ax, top + (b.neck == Neck::Sweetheart ? 8 : 2)});
    if (b.neck == Neck::Sweetheart) {
        h.bez(ax + 4, top - 6, ax + half * 0.55, top - 10, ax + half * 0.8, top - 4);
        h.bez(ax + half * 0.95, top - 1, ax + half, top + 2, ax + half, top + 4);
    } else if (b.neck == Neck::Halter) {
        // Replaces the start point chosen above. The edge then climbs to the neck, crosses the
        // strap's width at the top and comes back down to the side.
        h = Half({ax, top + 6});
        h.bez(ax + 6, top - 10, ax + kNeckHalf, kShoulderY - 8, ax + kNeckHalf + 2,
              kShoulderY - 16);
        h.to(ax + kNeckHalf + 8, kShoulderY - 12);
        h.bez(ax + kNeckHalf + 12, kShoulderY + 10, ax + half - 6, top - 10, ax + half, top + 6);
    } else {
        h.bez(ax + half * 0.4, top - 2, ax + half * 0.8, top - 2, ax + half, top);
    }
    h.follow([&](double y) { return bodiceSide(b, y); }, b.hemY, 16);
    h.bez(ax + bodiceSide(b, b.hemY) * 0.6, b.hemY + b.hemSag * 0.8, ax + 12, b.hemY + b.hemSag, ax,
          b.hemY + b.hemSag);
    return h;
}

inline Path bodicePath(const Bodice& b) {
    Half h = bodiceHalf(b);
    return [h](cairo_t* cr) { h.closeMirrored(cr); };
}

// Neck opening outline (the line of the neckline) for collars and trims.
inline Path necklineCurve(const Bodice& b) {
    Half h = bodiceHalf(b);
    std::vector<Pt2> top;
    for (const auto& p : h.pts()) {
        // The first point is accepted whatever its height, so top is never empty and the size - 1
        // below cannot wrap. After that, collection stops once the outline drops below the
        // neckline or 15 points are held, enough for the start and the 12 samples of a curved
        // neckline.
        if (p.y > kShoulderY + b.depth + 1 && !top.empty()) break;
        top.push_back(p);
        if (top.size() > 14) break;
    }
    return [top](cairo_t* cr) {
        for (std::size_t i = top.size(); i-- > 0;)
            (i == top.size() - 1 ? cairo_move_to : cairo_line_to)(cr, mirrorX(top[i].x), top[i].y);
        // Starts at 1 because the mirrored pass has just ended on point 0, the centre. The result
        // is an open line from left to right, meant for stroking.
        for (std::size_t i = 1; i < top.size(); ++i) cairo_line_to(cr, top[i].x, top[i].y);
    };
}

// Thin straps from the top edge over the shoulders.
inline void straps(cairo_t* cr, double topY, double dx, const Color& c, double w = 5) {
    for (int s : {-1, 1}) {
        Path p = [=](cairo_t* k) {
            cairo_move_to(k, kAxisX + s * dx, topY + 2);
            cairo_curve_to(k, kAxisX + s * (dx + 1), kShoulderY + 20, kAxisX + s * (dx + 3),
                           kShoulderY + 6, kAxisX + s * (dx + 5), kShoulderY - 1);
        };
        // The wider ink line goes down first; the coloured line then covers its middle and leaves
        // a rim of 1.6 on each side. Swapping the two would hide the colour.
        line(cr, p, ink(c), w + 3.2);
        line(cr, p, c, w);
    }
}

// ---- sleeves -----------------------------------------------------------------

// A fitted sleeve from the shoulder to arm parameter tEnd (1 = elbow).
inline Path sleevePath(int side, double tEnd, double ease = 2.6, double flare = 0) {
    return [=](cairo_t* cr) {
        ArmJoint j[4];
        int n = 0;
        j[n++] = armAt(-0.0);
        j[n - 1].r += ease + 2;
        // The elbow joint is added only when the sleeve clearly passes it. tubePath() divides by
        // the distance between neighbouring joints, so an end almost on top of the elbow would
        // give an unstable direction. A sleeve to 1.6 uses joints 0, 1 and 1.6; one to 0.5 uses
        // just 0 and 0.5. For the same reason tEnd must be above 0.
        if (tEnd > 1.05) {
            j[n] = armAt(1);
            j[n++].r += ease;
        }
        j[n] = armAt(tEnd);
        // Flare widens only the last joint, so the sleeve spreads evenly from the joint before it.
        j[n++].r += ease + flare;
        tubePath(cr, j, n, side);
    };
}

// A round puff sleeve over the shoulder.
inline Path puffPath(int side, double size = 1.0) {
    return [=](cairo_t* cr) {
        // Size also moves the centre down the arm, so a larger puff grows downwards as well as
        // outwards.
        ArmJoint a = armAt(0.32 * size), s = armAt(0);
        double x = side > 0 ? a.x : mirrorX(a.x);
        double ang = std::atan2(armAt(1).y - s.y, (armAt(1).x - s.x) * side);
        (void)ang;
        ellipsePath(cr, x + side * 2, a.y - 3, a.r * 1.55 * size + 3, 24 * kU * size, side * 0.18);
    };
}

// Position and radius where a sleeve ends (for cuffs and hems).
inline ArmJoint sleeveEnd(int side, double t, double ease = 2.6) {
    ArmJoint a = armAt(t);
    if (side < 0) a.x = mirrorX(a.x);
    a.r += ease;
    return a;
}

// Cuff band across the sleeve end.
inline void cuff(cairo_t* cr, int side, double t, const Color& c, double w = 5, double ease = 2.6) {
    ArmJoint e = sleeveEnd(side, t - 0.04, ease);
    // The arm's direction is taken from just above the sleeve end to just below it, for t = 1 from
    // 0.96 to 1.1. The cap at the wrist keeps the hand's angle out of it, so t should not exceed
    // 2: past about 2.04 the direction would reverse.
    ArmJoint e2 = armAt(std::min(t + 0.1, 2.0));
    double dx = (side > 0 ? e2.x : mirrorX(e2.x)) - e.x, dy = e2.y - e.y;
    double ang = std::atan2(dy, dx);
    cairo_save(cr);
    cairo_translate(cr, e.x, e.y);
    // Turns the local y axis along the arm, so the band lies across it. For an arm hanging
    // straight down the angle is a quarter turn and the rotation comes to zero.
    cairo_rotate(cr, ang - M_PI / 2);
    shape(cr, [=](cairo_t* k) { style::roundedRect(k, -e.r - 1, -w / 2, 2 * e.r + 2, w, w / 2); },
          {c, 1.6, 0.4});
    cairo_restore(cr);
}

// ---- skirts ------------------------------------------------------------------

enum class Hem { Plain, Scallop, Zigzag, Wave, Petal, Ruffle };

struct Skirt {
    double topY = kWaistY;
    double topHalf = kWaistHalf + 3;
    double hemY = 560;
    double hemHalf = 80;
    double bell = 0.5;  // 0: straight A-line sides, 1: round bell
    double sag = 10;    // hem curve depth at the centre
    Hem hem = Hem::Plain;
    int waves = 8;
    double depth = 8;  // scallop / zigzag depth
};

inline double skirtHemY(const Skirt& s, double x) {
    // A parabola that is deepest on the axis and returns to hemY at both corners. With the default
    // sizes, a point 40 from the axis has t = 0.5 and lies at 560 + 10 * 0.75 = 567.5. hemHalf
    // must not be zero.
    double t = (x - kAxisX) / s.hemHalf;
    return s.hemY + s.sag * (1 - t * t);
}

inline Path skirtPath(const Skirt& s) {
    return [s](cairo_t* cr) {
        const double ax = kAxisX;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, ax - s.topHalf, s.topY);
        cairo_line_to(cr, ax + s.topHalf, s.topY);
        double dy = s.hemY - s.topY;
        // Bell pushes the first control point outwards: at 1 its factor is 1.05, slightly past the
        // full hem width, which rounds the hip, while at 0 it is 0.15.
        cairo_curve_to(cr, ax + s.topHalf + (s.hemHalf - s.topHalf) * (0.15 + 0.9 * s.bell),
                       s.topY + dy * (0.15 + 0.1 * s.bell), ax + s.hemHalf,
                       s.topY + dy * (0.55 - 0.15 * s.bell), ax + s.hemHalf, s.hemY);
        // The hem is drawn from right to left in equal pieces, each ending at (x1, y1) where the
        // next begins; a new hem style must keep to that or the outline breaks. At least one piece
        // is needed to reach the left corner, and it also avoids dividing by zero.
        const int n = std::max(1, s.waves);
        for (int i = 0; i < n; ++i) {
            double x0 = ax + s.hemHalf - 2 * s.hemHalf * i / n;
            double x1 = ax + s.hemHalf - 2 * s.hemHalf * (i + 1) / n;
            double y0 = skirtHemY(s, x0), y1 = skirtHemY(s, x1);
            double xm = (x0 + x1) / 2, ym = skirtHemY(s, xm);
            switch (s.hem) {
                case Hem::Plain:
                    cairo_curve_to(cr, x0 - (x0 - x1) / 3, y0 + (ym - y0) * 0.9, x1 + (x0 - x1) / 3,
                                   y1 + (ym - y1) * 0.9, x1, y1);
                    break;
                case Hem::Scallop:
                case Hem::Ruffle:
                    // Both control points hang straight below the ends, so the curve reaches three
                    // quarters of their drop: with depth 8 the bulge is about 6.6, not 8.8.
                    cairo_curve_to(cr, x0, y0 + s.depth * 1.1, x1, y1 + s.depth * 1.1, x1, y1);
                    break;
                case Hem::Zigzag:
                    cairo_line_to(cr, xm, ym + s.depth);
                    cairo_line_to(cr, x1, y1);
                    break;
                case Hem::Wave:
                    // The first half swings below the hem line and the second above it, crossing
                    // at the midpoint.
                    cairo_curve_to(cr, x0 - (x0 - x1) * 0.25, y0 + s.depth, xm + (x0 - x1) * 0.1,
                                   ym + s.depth, xm, ym);
                    cairo_curve_to(cr, xm - (x0 - x1) * 0.1, ym - s.depth * 0.6,
                                   x1 + (x0 - x1) * 0.25, y1 - s.depth * 0.6, x1, y1);
                    break;
                case Hem::Petal:
                    cairo_curve_to(cr, x0 + 2, y0 + s.depth * 0.8, xm + 4, ym + s.depth * 1.3, xm,
                                   ym + s.depth * 1.4);
                    cairo_curve_to(cr, xm - 4, ym + s.depth * 1.3, x1 - 2, y1 + s.depth * 0.8, x1,
                                   y1);
                    break;
            }
        }
        // Repeats the right side with mirrored control points in reverse order, since this edge is
        // drawn upwards. Changes to one side must be made to both.
        cairo_curve_to(cr, ax - s.hemHalf, s.topY + dy * (0.55 - 0.15 * s.bell),
                       ax - s.topHalf - (s.hemHalf - s.topHalf) * (0.15 + 0.9 * s.bell),
                       s.topY + dy * (0.15 + 0.1 * s.bell), ax - s.topHalf, s.topY);
        cairo_close_path(cr);
    };
}

// Soft folds falling from the waist to the hem, a little irregular.
inline void skirtFolds(cairo_t* cr, const Skirt& s, int n, double alpha = 0.14) {
    for (int i = 1; i < n; ++i) {
        double t = -1 + 2.0 * i / n;
        // The irregularity comes from the index, not a random source, so the same skirt gets the
        // same folds on each run. Its limit of 0.35 / n is small against the 2 / n spacing, so
        // neighbouring folds keep their order along the hem.
        double jit = std::sin(i * 2.7 + n) * 0.35 / n;
        double x1 = kAxisX + (t + jit) * s.hemHalf * 0.9;
        double y0 = s.topY + (s.hemY - s.topY) * (0.3 + 0.15 * std::abs(std::sin(i * 1.9)));
        double x0 = kAxisX + t * s.topHalf * 0.9 + (x1 - kAxisX) * 0.25;
        fold(cr, x0, y0, x1, skirtHemY(s, x1) + s.depth * 0.4, t * 3, 3.0, alpha * 0.85);
    }
}

// ---- trousers ----------------------------------------------------------------

struct Pants {
    double topY = kWaistY + 2;
    double hemY = kAnkleY - 8;
    double ease = 3;
    double flare = 0;  // extra half width per leg at the hem
};

inline Path pantsPath(const Pants& p) {
    return [p](cairo_t* cr) {
        const double ax = kAxisX;
        auto outer = [&](double y) {
            // Flare begins at the knee and is complete at the hem. If the hem is above the knee,
            // the divisor is negative and t is 1 from the crotch to the hem, so shorts are flared
            // along the whole leg. hemY must not equal kKneeY, where this becomes zero over zero.
            double t = std::clamp((y - kKneeY) / (p.hemY - kKneeY), 0.0, 1.0);
            if (y < kCrotchY) return torsoHalf(y) + p.ease;
            return std::max(legCentre(y) + legHalf(y) + p.ease + p.flare * t, 0.0);
        };
        auto inner = [&](double y) {
            double t = std::clamp((y - kKneeY) / (p.hemY - kKneeY), 0.0, 1.0);
            // The floor of 1.5 keeps each leg on its own side of the axis. At the crotch the leg's
            // centre and half width are equal, so any ease would otherwise take the edge across;
            // the legs stay at least 3 apart.
            return std::max(legCentre(y) - legHalf(y) - p.ease - p.flare * t, 1.5);
        };
        const double crotch = kCrotchY + 6;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, ax - torsoHalf(p.topY) - p.ease, p.topY);
        cairo_line_to(cr, ax + torsoHalf(p.topY) + p.ease, p.topY);
        const int n = 24;
        // The outline runs down the right outer edge, up the inner one, across the crotch, then
        // down and up the left leg, which makes trousers a single closed shape.
        for (int i = 1; i <= n; ++i) {
            double y = p.topY + (p.hemY - p.topY) * i / n;
            cairo_line_to(cr, ax + outer(y), y);
        }
        cairo_line_to(cr, ax + inner(p.hemY), p.hemY + 2);
        for (int i = n; i >= 0; --i) {
            double y = crotch + (p.hemY - crotch) * i / n;
            cairo_line_to(cr, ax + inner(y), y);
        }
        cairo_curve_to(cr, ax + 2, crotch - 2, ax - 2, crotch - 2, ax - inner(crotch), crotch);
        for (int i = 0; i <= n; ++i) {
            double y = crotch + (p.hemY - crotch) * i / n;
            cairo_line_to(cr, ax - inner(y), y);
        }
        cairo_line_to(cr, ax - outer(p.hemY), p.hemY + 2);
        for (int i = n; i >= 1; --i) {
            double y = p.topY + (p.hemY - p.topY) * i / n;
            cairo_line_to(cr, ax - outer(y), y);
        }
        cairo_close_path(cr);
    };
}

// Hem point of one trouser leg: centre x and half width at y.
inline Pt2 pantsLeg(const Pants& p, int side, double y, double* half) {
    // Must stay the same formula as in pantsPath(), or trims placed with this will drift off the
    // leg. The inner floor is not applied here, so on wide legs the drawn inner edge can lie
    // further out than centre minus half.
    double t = std::clamp((y - kKneeY) / (p.hemY - kKneeY), 0.0, 1.0);
    *half = legHalf(y) + p.ease + p.flare * t;
    return {kAxisX + side * legCentre(y), y};
}

// ---- the arm cut -------------------------------------------------------------

// Draws `draw` into a group and removes her bare arms from armFrom (arm
// parameter) down, so forearms and hands stay in front of the garment.
template <typename F>
inline void garment(cairo_t* cr, double armFrom, F&& draw) {
    // The garment needs its own group because the erasing below affects everything on its target;
    // done directly on cr, it would also cut holes in what was painted earlier.
    cairo_push_group(cr);
    draw(cr);
    // Passing 3 leaves the garment whole, for example when nothing of the arms should show in
    // front.
    if (armFrom < 2.9) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        for (int s : {-1, 1}) {
            // Drops any path that draw left behind, which would otherwise be erased along with the
            // arm.
            cairo_new_path(cr);
            // The arm runs past the wrist at 2 to 2.3, so it overlaps the hand shape and leaves no
            // strip of fabric between them. It is widened by 1.1 to make room for the arm's edge.
            armPath(cr, s, armFrom, 2.3, 1.1);
            cairo_fill(cr);
            cairo_save(cr);
            cairo_new_path(cr);
            handPath(cr, s);
            cairo_set_line_width(cr, 2.4);
            // Keeps the path so the stroke can follow it. Half of the 2.4 line falls outside,
            // widening the hand by 1.2, close to the arm's 1.1.
            cairo_fill_preserve(cr);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        cairo_restore(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

}  // namespace assetgen::dress
