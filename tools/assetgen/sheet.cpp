/*
 * Arranges trimmed frames on two sheets, then turns the arrangement into pixels and a property
 * list. packFrames runs first: it sorts the frames, asks a skyline per sheet for a spot, and
 * records positions, used sizes and errors in a PackResult. composeSheet and sheetPlist then read
 * that result together with the same frames vector, because a placement refers to its frame by
 * index. The vector must therefore stay unchanged between the calls.
 */
#include <algorithm>
#include <cstring>
#include <numeric>

#include "output.h"

namespace assetgen {

namespace {

// Bottom-left skyline packing: the top edge of everything placed so far is a
// list of horizontal segments; each frame goes where it rests lowest (then
// leftmost). Each frame reserves kSheetPadding extra pixels to its right and
// below, so frames never touch; the edges of the sheet may be touched.
struct Segment {
    // y counts rows from the top of the image, so resting lowest means having the smallest y.
    int x = 0, y = 0, w = 0;
};

// The segments run left to right without gaps and together cover the full width from 0 to limit;
// place relies on that order and restores it after each frame.
struct SheetSpace {
    int limit;
    std::vector<Segment> skyline;

    // The extra padding in the limit cancels the padding each frame reserves at the far edge. With
    // maxSize 4096 the limit is 4098, so a frame 4096 wide reserves 4098 and still fits.
    explicit SheetSpace(int maxSize)
        : limit(maxSize + kSheetPadding), skyline{{0, 0, maxSize + kSheetPadding}} {}

    // Tries the left end of each segment as a position. On failure it returns false and leaves
    // outX, outY and the skyline untouched, so the caller can try the other sheet.
    bool place(int w, int h, int& outX, int& outY) {
        w += kSheetPadding, h += kSheetPadding;
        int bestY = limit + 1, bestX = 0;
        for (std::size_t i = 0; i < skyline.size(); ++i) {
            const int x = skyline[i].x;
            // Later segments start further right, so none of them can fit either.
            if (x + w > limit) break;
            int y = 0;
            // A frame may span several segments and has to rest on the highest of them, hence the
            // maximum of their y values.
            for (std::size_t j = i; j < skyline.size() && skyline[j].x < x + w; ++j)
                y = std::max(y, skyline[j].y);
            // The strict comparison keeps the first, leftmost position when two rest equally low.
            if (y + h <= limit && y < bestY) bestY = y, bestX = x;
        }
        if (bestY > limit) return false;
        outX = bestX, outY = bestY;
        // Raise the skyline over [bestX, bestX + w).
        std::vector<Segment> next;
        bool inserted = false;
        // Segments outside the frame's span are kept, and those it overlaps are cut to what sticks
        // out on either side. On an empty 4098 wide skyline, a 100x50 frame reserves 102x52 and
        // leaves {0,52,102} and {102,0,3996}.
        for (const Segment& s : skyline) {
            const int s0 = s.x, s1 = s.x + s.w, r0 = bestX, r1 = bestX + w;
            if (s1 <= r0 || s0 >= r1) {
                if (s0 >= r1 && !inserted) next.push_back({r0, bestY + h, w}), inserted = true;
                next.push_back(s);
                continue;
            }
            if (s0 < r0) next.push_back({s0, s.y, r0 - s0});
            if (!inserted) next.push_back({r0, bestY + h, w}), inserted = true;
            if (s1 > r1) next.push_back({r1, s.y, s1 - r1});
        }
        if (!inserted) next.push_back({bestX, bestY + h, w});
        skyline.clear();
        // Neighbours at the same height are joined, so a wide frame has fewer segments to check.
        for (const Segment& s : next) {
            if (!skyline.empty() && skyline.back().y == s.y)
                skyline.back().w += s.w;
            else
                skyline.push_back(s);
        }
        return true;
    }
};

}  // namespace

PackResult packFrames(const std::vector<SheetFrame>& frames, int maxSize) {
    PackResult r;
    r.placed.resize(frames.size());
    std::vector<std::size_t> order(frames.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // The name settles ties between equal sizes, because std::sort promises no order for equal
    // elements and the layout has to come out the same on each run.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Trim &ta = frames[a].trim, &tb = frames[b].trim;
        if (ta.h != tb.h) return ta.h > tb.h;
        if (ta.w != tb.w) return ta.w > tb.w;
        return frames[a].name < frames[b].name;
    });
    SheetSpace space[2] = {SheetSpace(maxSize), SheetSpace(maxSize)};
    for (std::size_t i : order) {
        const Trim& t = frames[i].trim;
        PlacedFrame& p = r.placed[i];
        p.frame = i;
        bool ok = false;
        // A preferred sheet other than 1 counts as sheet 0.
        const int own = frames[i].sheet == 1 ? 1 : 0;
        for (int s : {own, 1 - own}) {
            if (!ok && space[s].place(t.w, t.h, p.x, p.y)) {
                p.sheet = s;
                ok = true;
            }
        }
        if (!ok) {
            r.errors.push_back(frames[i].name + " (" + std::to_string(t.w) + "x" +
                               std::to_string(t.h) + " trimmed) fits in neither sheet");
            // The -1 matches neither sheet index, so composeSheet and sheetPlist skip this frame.
            p.sheet = -1;
            continue;
        }
        // Sizes cover the frames without their padding. They start at 1x1, so a sheet that
        // receives no frame is still a valid image.
        r.sheetW[p.sheet] = std::max(r.sheetW[p.sheet], p.x + t.w);
        r.sheetH[p.sheet] = std::max(r.sheetH[p.sheet], p.y + t.h);
    }
    return r;
}

Image composeSheet(const std::vector<SheetFrame>& frames, const PackResult& pack, int sheet) {
    // A new Image is all zero, which leaves the gaps between frames transparent.
    Image img(pack.sheetW[sheet], pack.sheetH[sheet]);
    for (const PlacedFrame& p : pack.placed) {
        if (p.sheet != sheet) continue;
        const Image& src = frames[p.frame].pixels;
        // Rows are copied one at a time because the two images differ in width. The sheet was
        // sized from the trim, so pixels must measure exactly trim.w x trim.h.
        for (int row = 0; row < src.height; ++row)
            std::memcpy(img.px(p.x, p.y + row), src.px(0, row), std::size_t(src.width) * 4);
    }
    return img;
}

std::string sheetPlist(const std::vector<SheetFrame>& frames, const PackResult& pack, int sheet,
                       const std::string& textureName) {
    std::vector<const PlacedFrame*> mine;
    for (const PlacedFrame& p : pack.placed)
        if (p.sheet == sheet) mine.push_back(&p);
    // Entries are listed by name, whatever order the frames came in.
    std::sort(mine.begin(), mine.end(), [&](const PlacedFrame* a, const PlacedFrame* b) {
        return frames[a->frame].name < frames[b->frame].name;
    });
    auto pair = [](int a, int b) {
        std::string p(1, '{');
        p += std::to_string(a);
        p += ',';
        p += std::to_string(b);
        p += '}';
        return p;
    };
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const PlacedFrame* p : mine) {
        const SheetFrame& f = frames[p->frame];
        s += "        <key>" + xmlEscape(f.name) + "</key>\n        <dict>\n";
        // The outer braces wrap two pairs: a 100x50 frame at (102,0) is written as
        // {{102,0},{100,50}}.
        s += "            <key>frame</key><string>{" + pair(p->x, p->y) + "," +
             pair(f.trim.w, f.trim.h) + "}</string>\n";
        s += "            <key>offset</key><string>" + pair(f.trim.offsetX, f.trim.offsetY) +
             "</string>\n";
        s += "            <key>sourceSize</key><string>" + pair(f.sourceW, f.sourceH) +
             "</string>\n";
        s += "        </dict>\n";
    }
    s += "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    s += "        <key>textureFileName</key><string>" + xmlEscape(textureName) + "</string>\n";
    s += "        <key>size</key><string>" + pair(pack.sheetW[sheet], pack.sheetH[sheet]) +
         "</string>\n";
    s += "    </dict>\n</dict>\n</plist>\n";
    return s;
}

}  // namespace assetgen
