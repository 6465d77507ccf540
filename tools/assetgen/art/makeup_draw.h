// Drawing helpers of the makeup art: curves sampled into polylines, tapered
// ribbons along them (lid lines, lashes, brows, strands), and a soft blur for
// powders. Everything works in the caller's current cairo coordinates.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "../style.h"

namespace assetgen::makeup {

struct Pt {
    double x = 0, y = 0;
};
inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(Pt a, double k) { return {a.x * k, a.y * k}; }
inline double len(Pt a) { return std::hypot(a.x, a.y); }
inline Pt unit(Pt a) {
    double l = len(a);
    return l > 0 ? Pt{a.x / l, a.y / l} : Pt{0, 0};
}
inline Pt lerp(Pt a, Pt b, double t) { return a + (b - a) * t; }

struct Bez {
    Pt p0, p1, p2, p3;
    Pt at(double t) const {
        double u = 1 - t;
        return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
    }
};

// Points along a chain of cubic pieces, `per` steps each, end points included.
inline std::vector<Pt> sample(const std::vector<Bez>& chain, int per = 24) {
    std::vector<Pt> out;
    for (std::size_t i = 0; i < chain.size(); ++i)
        for (int k = (i == 0 ? 0 : 1); k <= per; ++k) out.push_back(chain[i].at(double(k) / per));
    return out;
}

// Resamples a polyline to `n` points evenly spaced by arc length.
inline std::vector<Pt> resample(const std::vector<Pt>& in, int n) {
    std::vector<double> acc(in.size(), 0.0);
    for (std::size_t i = 1; i < in.size(); ++i) acc[i] = acc[i - 1] + len(in[i] - in[i - 1]);
    std::vector<Pt> out;
    double total = acc.back();
    std::size_t j = 1;
    for (int k = 0; k < n; ++k) {
        double d = total * k / std::max(1, n - 1);
        while (j + 1 < in.size() && acc[j] < d) ++j;
        double seg = acc[j] - acc[j - 1];
        double t = seg > 0 ? (d - acc[j - 1]) / seg : 0;
        out.push_back(lerp(in[j - 1], in[j], std::clamp(t, 0.0, 1.0)));
    }
    return out;
}

// Unit normal at point i (left of the direction of travel in y-down space is
// (dy, -dx)); `flip` turns it round.
inline Pt normalAt(const std::vector<Pt>& p, std::size_t i, bool flip = false) {
    Pt a = p[i == 0 ? 0 : i - 1], b = p[std::min(i + 1, p.size() - 1)];
    Pt d = unit(b - a);
    Pt n{d.y, -d.x};
    return flip ? n * -1 : n;
}

inline void polyPath(cairo_t* cr, const std::vector<Pt>& p, bool close) {
    for (std::size_t i = 0; i < p.size(); ++i)
        (i == 0 ? cairo_move_to : cairo_line_to)(cr, p[i].x, p[i].y);
    if (close) cairo_close_path(cr);
}

// A closed ribbon around polyline p: at parameter t (0..1 along p) it reaches
// `above(t)` to the normal side and `below(t)` to the other.
inline void ribbonPath(cairo_t* cr, const std::vector<Pt>& p,
                       const std::function<double(double)>& above,
                       const std::function<double(double)>& below, bool flip = false) {
    std::vector<Pt> a, b;
    for (std::size_t i = 0; i < p.size(); ++i) {
        double t = p.size() > 1 ? double(i) / (p.size() - 1) : 0;
        Pt n = normalAt(p, i, flip);
        a.push_back(p[i] + n * above(t));
        b.push_back(p[i] - n * below(t));
    }
    std::reverse(b.begin(), b.end());
    a.insert(a.end(), b.begin(), b.end());
    polyPath(cr, a, true);
}

// A stroke that swells in the middle and tapers to points at both ends.
inline void taperPath(cairo_t* cr, const std::vector<Pt>& p, double width, double headBias = 0.5) {
    auto w = [=](double t) {
        double k = t < headBias ? t / headBias : (1 - t) / (1 - headBias);
        return width * 0.5 * std::sqrt(std::clamp(k, 0.0, 1.0));
    };
    ribbonPath(cr, p, w, w);
}

// Quadratic-looking curve from a to b bulging by `bow` (perpendicular, y-down
// left of a->b), sampled.
inline std::vector<Pt> arc3(Pt a, Pt b, double bow, int n = 16) {
    Pt m = lerp(a, b, 0.5);
    Pt d = unit(b - a);
    Pt c = m + Pt{d.y, -d.x} * bow;
    std::vector<Pt> out;
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n, u = 1 - t;
        out.push_back(a * (u * u) + c * (2 * u * t) + b * (t * t));
    }
    return out;
}

// In-place box blur (three passes approximate a gaussian) of a premultiplied
// ARGB32 image surface.
inline void blurSurface(cairo_surface_t* s, int radius, int passes = 3) {
    if (radius < 1) return;
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<std::uint32_t> line(std::max(w, h)), acc(4);
    auto pass = [&](bool horizontal) {
        int n = horizontal ? w : h, lines = horizontal ? h : w;
        std::vector<unsigned char> src(std::size_t(n) * 4);
        for (int l = 0; l < lines; ++l) {
            auto px = [&](int i) -> unsigned char* {
                return horizontal ? data + std::size_t(l) * stride + std::size_t(i) * 4
                                  : data + std::size_t(i) * stride + std::size_t(l) * 4;
            };
            for (int i = 0; i < n; ++i) std::copy(px(i), px(i) + 4, &src[std::size_t(i) * 4]);
            int win = 2 * radius + 1;
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (int i = -radius; i <= radius; ++i)
                if (i >= 0 && i < n)
                    for (int c = 0; c < 4; ++c) sum[c] += src[std::size_t(i) * 4 + c];
            for (int i = 0; i < n; ++i) {
                unsigned char* d = px(i);
                for (int c = 0; c < 4; ++c) d[c] = static_cast<unsigned char>(sum[c] / win);
                int out = i - radius, in = i + radius + 1;
                for (int c = 0; c < 4; ++c) {
                    if (out >= 0) sum[c] -= src[std::size_t(out) * 4 + c];
                    if (in < n) sum[c] += src[std::size_t(in) * 4 + c];
                }
            }
        }
    };
    for (int p = 0; p < passes; ++p) {
        pass(true);
        pass(false);
    }
    cairo_surface_mark_dirty(s);
}

// Runs `draw` on a scratch canvas of w x h with the caller's transform, blurs
// it by `radius` device pixels and paints it back.
inline void blurred(cairo_t* cr, int w, int h, int radius,
                    const std::function<void(cairo_t*)>& draw) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* c = cairo_create(s);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_set_matrix(c, &m);
    draw(c);
    cairo_destroy(c);
    blurSurface(s, radius);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

inline void setColor(cairo_t* cr, const style::Color& c, double alpha = -1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha < 0 ? c.a : alpha);
}

inline void linearFill(cairo_t* cr, double x0, double y0, double x1, double y1,
                       const style::Color& a, const style::Color& b) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

inline void radialFill(cairo_t* cr, double cx, double cy, double r0, double r1,
                       const style::Color& a, const style::Color& b) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

inline void strokeWith(cairo_t* cr, const style::Color& c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

inline style::Color mix(const style::Color& a, const style::Color& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// A four-pointed twinkle (sparkle) centred on (cx, cy).
inline void twinklePath(cairo_t* cr, double cx, double cy, double r) {
    double k = r * 0.28;
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + k * 0.3, cy - k, cx + k, cy - k * 0.3, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k * 0.3, cx + k * 0.3, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k * 0.3, cy + k, cx - k, cy + k * 0.3, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k * 0.3, cx - k * 0.3, cy - k, cx, cy - r);
    cairo_close_path(cr);
}

// A heart centred on (cx, cy) about 2r wide.
inline void heartPath(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx, cy + r * 0.95);
    cairo_curve_to(cr, cx - r * 1.35, cy + r * 0.05, cx - r * 0.95, cy - r * 1.05, cx,
                   cy - r * 0.4);
    cairo_curve_to(cr, cx + r * 0.95, cy - r * 1.05, cx + r * 1.35, cy + r * 0.05, cx,
                   cy + r * 0.95);
    cairo_close_path(cr);
}

}  // namespace assetgen::makeup
