#include "graphics/occlusion.h"

#include <algorithm>

namespace qe {

namespace {

// The columns of `band` that `c` sets opaquely on all of the band's rows,
// for the draws that replay blends plainly from a copy at a fixed scale
// (their opaque runs are copied) and for opaque rectangles.
HiddenColumns covers(const DrawList::Command& c, const PixelBox& band) {
    if (c.depth != 0) return {};  // under a clip: left alone
    if (c.kind == DrawList::Kind::Rect) {
        const RectPlan& r = c.rect;
        if (!r.axisAligned || r.color.a != 255) return {};
        if (r.box.y0 > band.y0 || r.box.y1 < band.y1) return {};
        return {std::max(r.box.x0, band.x0), std::min(r.box.x1, band.x1)};
    }
    if (c.kind != DrawList::Kind::Texture || !c.texture) return {};
    const Renderer::TexturePlan& p = c.plan;
    if (!p.scaled || !p.identity || !p.fixedOk || p.op != 0 || p.opacity != 255 ||
        !(p.tint == Color3B{}))
        return {};
    if (p.box.y0 > band.y0 || p.box.y1 < band.y1) return {};
    const Texture2D::Scaled& copy = *p.scaled;
    const int dx = int(p.P[4]), dy = int(p.P[5]);
    int lo = std::max(p.box.x0, band.x0), hi = std::min(p.box.x1, band.x1);
    for (int y = band.y0; y < band.y1 && lo < hi; ++y) {
        const std::size_t cy = std::size_t(y + dy);
        if (cy + 1 >= copy.rowRuns.size()) return {};
        // The row's widest opaque run inside what is still common.
        int best0 = 0, best1 = 0;
        for (std::uint32_t k = copy.rowRuns[cy]; k < copy.rowRuns[cy + 1]; ++k) {
            const Texture2D::Scaled::Run& r = copy.runs[k];
            if (!r.opaque) continue;
            const int x0 = std::max(r.x0 - dx, lo), x1 = std::min(r.x1 - dx, hi);
            if (x1 - x0 > best1 - best0) best0 = x0, best1 = x1;
        }
        lo = best0, hi = best1;
    }
    return lo < hi ? HiddenColumns{lo, hi} : HiddenColumns{};
}

}  // namespace

std::vector<HiddenColumns> hiddenColumns(const std::vector<DrawList::Command>& cmds,
                                         std::size_t start, const PixelBox& band) {
    std::vector<HiddenColumns> out(cmds.size());
    // From the last draw back: what the draws after each one hide together
    // (overlapping runs join; otherwise the wider is kept).
    HiddenColumns after;
    for (std::size_t k = cmds.size(); k-- > start;) {
        out[k] = after;
        const HiddenColumns c = covers(cmds[k], band);
        if (c.x1 <= c.x0) continue;
        if (after.x1 > after.x0 && c.x0 <= after.x1 && after.x0 <= c.x1)
            after = {std::min(c.x0, after.x0), std::max(c.x1, after.x1)};
        else if (c.x1 - c.x0 > after.x1 - after.x0)
            after = c;
    }
    return out;
}

}  // namespace qe
