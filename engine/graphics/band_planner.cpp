#include "graphics/band_planner.h"

#include <algorithm>
#include <cstdint>

namespace qe::bands {

using namespace draw;
using Box = PixelBox;

namespace {

// Pixels a command is sure to set to values that do not depend on what
// was under them (an opaque copy, an opaque axis-aligned rectangle);
// empty when it blends.
PixelBox opaqueCover(const DrawList::Command& c, bool isTexture, bool isRect) {
    if (isRect) return c.rect.axisAligned && c.rect.color.a == 255 ? c.rect.box : PixelBox{};
    if (!isTexture || !c.texture) return {};
    const TexturePlan& plan = c.plan;
    if (!opaqueCopy(*c.texture, plan, plan.opacity, plan.tint, Op(plan.op))) return {};
    Box box = plan.box;
    if (plan.identity) {
        const int dx = int(plan.P[4]), dy = int(plan.P[5]);
        box = intersect(box, {-dx, -dy, plan.vw - dx, plan.vh - dy});
    }
    return box;
}

bool contains(const PixelBox& outer, const PixelBox& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 &&
           outer.y1 >= inner.y1;
}

bool drawsPixels(const DrawList::Command& c) {
    return c.kind == DrawList::Kind::Texture || c.kind == DrawList::Kind::Rect;
}

// Where drawing `area` starts: at the last picture that covers it whole,
// opaquely and outside any clip, for what lies under it never shows.
// `covered` tells whether there is one (then the area needs no clear).
std::size_t firstShown(const std::vector<DrawList::Command>& cmds, const PixelBox& area,
                       bool& covered) {
    covered = false;
    for (std::size_t k = cmds.size(); k-- > 0;) {
        const auto& c = cmds[k];
        if (c.depth != 0 || !drawsPixels(c)) continue;
        const bool tex = c.kind == DrawList::Kind::Texture;
        if (contains(opaqueCover(c, tex, !tex), area)) {
            covered = true;
            return k;
        }
    }
    return 0;
}

// Rough time a draw takes per pixel, in tenths of a nanosecond on one core
// (bench/render_bench.cpp): what the bands are balanced by. A turned
// picture counts the pixels of its quad, anything else those of its box.
std::int64_t costPerPixel(const DrawList::Command& c) {
    if (c.kind == DrawList::Kind::Rect) return c.rect.axisAligned ? 1 : 30;
    const TexturePlan& plan = c.plan;
    const Op op = Op(plan.op);
    if (op == Op::Slow || !plan.fixedOk) return 60;
    const bool plain = plan.opacity == 255 && plan.tint == Color3B{};
    if (turned(plan)) return plain ? 15 : 20;  // our sampler
    std::int64_t cost = plan.exact ? 3 : 15;   // a copy or blend; a bilinear resample
    if (c.texture && opaqueCopy(*c.texture, plan, plan.opacity, plan.tint, op)) cost = 1;
    if (!plain) cost += op == Op::Over && !(plan.tint == Color3B{}) ? 8 : 3;  // the mask
    return cost;
}

// Adds `weight` for each pixel a turned picture's quad covers on each row
// of `area` to `row` (one entry per row).
void addTurnedRows(const TexturePlan& plan, const PixelBox& area, std::int64_t weight,
                   std::vector<std::int64_t>& row) {
    const M toView{plan.P[0], plan.P[1], plan.P[2], plan.P[3], plan.P[4], plan.P[5]};
    M toFb;
    if (!toView.invert(toFb)) return;
    const double qx[4] = {plan.qx0, plan.qx1, plan.qx1, plan.qx0};
    const double qy[4] = {plan.qy0, plan.qy0, plan.qy1, plan.qy1};
    double x[4], y[4];
    for (int i = 0; i < 4; ++i) toFb.apply(qx[i], qy[i], x[i], y[i]);
    const PixelBox b = intersect(plan.box, area);
    for (int py = b.y0; py < b.y1; ++py) {
        const double yc = py + 0.5;
        double lo = b.x1, hi = b.x0;
        for (int e = 0; e < 4; ++e) {
            const int f = (e + 1) % 4;
            if ((y[e] <= yc) == (y[f] <= yc)) continue;
            const double cx = x[e] + (yc - y[e]) * (x[f] - x[e]) / (y[f] - y[e]);
            lo = std::min(lo, cx), hi = std::max(hi, cx);
        }
        lo = std::max(lo, double(b.x0)), hi = std::min(hi, double(b.x1));
        if (hi > lo) row[std::size_t(py - area.y0)] += std::int64_t((hi - lo) * double(weight));
    }
}

// Bands small enough that every draw of a band finds its rows in the
// core's own cache: a frame larger than the cache is otherwise streamed
// through memory once per layer drawn over it.
constexpr std::int64_t kBandBytes = std::int64_t(384) << 10;
int cacheBands(int w, int h) {
    return int(std::min<std::int64_t>(std::int64_t(w) * h * 4 / kBandBytes, h / kMinRows));
}

// Cuts `area` into at most `n` bands of at least kMinRows rows, top to
// bottom, appending them to `out`. The bands cost about the same to draw;
// when `runs` divides `n` they come instead in `runs` runs of equal cost,
// one per thread, each cut into bands of shrinking cost (4:3:2:1 for four),
// so that a thread that finishes early takes the others' smallest bands and
// all finish close together.
void addCostBands(const std::vector<DrawList::Command>& cmds, const PixelBox& area, int n,
                  std::vector<Band>& out, int runs = 1) {
    const int h = area.y1 - area.y0, w = area.x1 - area.x0;
    n = std::clamp(n, 1, std::max(1, h / kMinRows));
    if (n == 1) {
        out.push_back({area});
        return;
    }
    bool covered;
    const std::size_t start = firstShown(cmds, area, covered);
    // Per-row cost, built from row-to-row changes.
    std::vector<std::int64_t> row(std::size_t(h) + 1, 0);
    std::vector<std::size_t> turnedDraws;
    if (!covered) {  // the clear
        row[0] += w;
        row[std::size_t(h)] -= w;
    }
    for (std::size_t k = start; k < cmds.size(); ++k) {
        const auto& c = cmds[k];
        if (!drawsPixels(c)) continue;
        const PixelBox b =
            intersect(c.kind == DrawList::Kind::Texture ? c.plan.box : c.rect.box, area);
        if (b.empty()) continue;
        if (c.kind == DrawList::Kind::Texture && turned(c.plan)) {
            turnedDraws.push_back(k);  // added row by row below
            continue;
        }
        const std::int64_t perRow = std::int64_t(b.x1 - b.x0) * costPerPixel(c);
        row[std::size_t(b.y0 - area.y0)] += perRow;
        row[std::size_t(b.y1 - area.y0)] -= perRow;
    }
    for (int y = 1; y < h; ++y) row[std::size_t(y)] += row[std::size_t(y - 1)];
    for (const std::size_t k : turnedDraws)
        addTurnedRows(cmds[k].plan, area, costPerPixel(cmds[k]), row);
    std::int64_t total = 0;
    for (int y = 0; y < h; ++y) total += row[std::size_t(y)];
    // Band i ends at the first row where the running cost reaches its goal
    // (i/n of the total for equal bands), leaving room for the bands still
    // to come. In runs of k shrinking bands, the first j bands of a run
    // take k + (k - 1) + ... + (k - j + 1) of its k(k + 1)/2 shares.
    const int k = runs > 1 && n % runs == 0 ? n / runs : 1;
    const std::int64_t shares = std::int64_t(k) * (k + 1) / 2;
    int top = 0;
    std::int64_t sum = 0;
    int y = 0;
    for (int i = 1; i < n; ++i) {
        const int run = i / k, j = i % k;
        const std::int64_t before = std::int64_t(j) * k - std::int64_t(j) * (j - 1) / 2;
        const std::int64_t goal =
            k == 1 ? total * i / n : total * (run * shares + before) / (runs * shares);
        const int last = h - (n - i) * kMinRows;  // latest end leaving room
        while (y < top + kMinRows || (y < last && sum + row[std::size_t(y)] <= goal))
            sum += row[std::size_t(y++)];
        out.push_back({{area.x0, area.y0 + top, area.x1, area.y0 + y}});
        top = y;
    }
    out.push_back({{area.x0, area.y0 + top, area.x1, area.y1}});
}

// Where each band starts (firstShown for each, in one pass over the list:
// a draw's cover is worked out once, and most draws have none).
void findStarts(const std::vector<DrawList::Command>& cmds, std::vector<Band>& bands) {
    std::size_t open = bands.size();
    for (std::size_t k = cmds.size(); k-- > 0 && open > 0;) {
        const auto& c = cmds[k];
        if (c.depth != 0 || !drawsPixels(c)) continue;
        const bool tex = c.kind == DrawList::Kind::Texture;
        const PixelBox cover = opaqueCover(c, tex, !tex);
        if (cover.empty()) continue;  // covers no band: bands are never empty
        for (Band& b : bands)
            if (b.clear && contains(cover, b.box)) {
                b.first = k;
                b.clear = false;
                --open;
            }
    }
}

}  // namespace

std::vector<Band> plan(const DrawList& list, PixelBox area, int threads) {
    std::vector<Band> out;
    if (area.empty()) return out;
    const int t = std::max(threads, 1);
    const int n = std::max(t == 1 ? 1 : t * kBandsPerThread,
                           cacheBands(area.x1 - area.x0, area.y1 - area.y0));
    out.reserve(std::size_t(n));
    addCostBands(list.commands(), area, n, out, t);
    findStarts(list.commands(), out);
    return out;
}

std::vector<Band> planCount(const DrawList& list, PixelBox area, int count) {
    std::vector<Band> out;
    if (area.empty()) return out;
    out.reserve(std::size_t(std::max(count, 1)));
    addCostBands(list.commands(), area, count, out);
    findStarts(list.commands(), out);
    return out;
}

std::vector<Band> planAreas(const DrawList& list, PixelBox frame,
                            const std::vector<PixelBox>& areas, int threads) {
    std::vector<Band> out;
    std::int64_t total = 0;
    std::vector<Box> clipped;
    for (const Box& a : areas) {
        const Box b = intersect(a, frame);
        if (b.empty()) continue;
        clipped.push_back(b);
        total += std::int64_t(b.x1 - b.x0) * (b.y1 - b.y0);
    }
    if (clipped.empty()) return out;
    // As in plan(): a few bands per thread, each area getting its share
    // by its pixels.
    const int t = std::max(threads, 1);
    const int want = t == 1 ? 1 : t * kBandsPerThread;
    for (const Box& b : clipped) {
        const std::int64_t px = std::int64_t(b.x1 - b.x0) * (b.y1 - b.y0);
        addCostBands(list.commands(), b, std::max(1, int(want * px / total)), out);
    }
    findStarts(list.commands(), out);
    return out;
}

}  // namespace qe::bands
