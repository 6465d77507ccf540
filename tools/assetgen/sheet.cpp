#include <algorithm>
#include <cstring>
#include <numeric>

#include "output.h"

namespace assetgen {

namespace {

struct Shelf {
    int y = 0, h = 0, used = 0;
};

struct SheetSpace {
    int maxSize = kSheetMax;
    std::vector<Shelf> shelves;
    int nextY = 0;

    bool place(int w, int h, int& x, int& y) {
        for (Shelf& s : shelves) {
            if (h <= s.h && s.used + w <= maxSize) {
                x = s.used, y = s.y;
                s.used += w + kSheetPadding;
                return true;
            }
        }
        if (w > maxSize || nextY + h > maxSize) return false;
        shelves.push_back({nextY, h, w + kSheetPadding});
        x = 0, y = nextY;
        nextY += h + kSheetPadding;
        return true;
    }
};

}  // namespace

PackResult packFrames(const std::vector<SheetFrame>& frames, int maxSize) {
    PackResult r;
    r.placed.resize(frames.size());
    std::vector<std::size_t> order(frames.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Trim &ta = frames[a].trim, &tb = frames[b].trim;
        if (ta.h != tb.h) return ta.h > tb.h;
        if (ta.w != tb.w) return ta.w > tb.w;
        return frames[a].name < frames[b].name;
    });
    SheetSpace space[2];
    space[0].maxSize = space[1].maxSize = maxSize;
    for (std::size_t i : order) {
        const Trim& t = frames[i].trim;
        PlacedFrame& p = r.placed[i];
        p.frame = i;
        bool ok = false;
        for (int s = 0; s < 2 && !ok; ++s) {
            if (space[s].place(t.w, t.h, p.x, p.y)) {
                p.sheet = s;
                ok = true;
            }
        }
        if (!ok) {
            r.errors.push_back(frames[i].name + " (" + std::to_string(t.w) + "x" +
                               std::to_string(t.h) + " trimmed) fits in neither sheet");
            p.sheet = -1;
            continue;
        }
        r.sheetW[p.sheet] = std::max(r.sheetW[p.sheet], p.x + t.w);
        r.sheetH[p.sheet] = std::max(r.sheetH[p.sheet], p.y + t.h);
    }
    return r;
}

Image composeSheet(const std::vector<SheetFrame>& frames, const PackResult& pack, int sheet) {
    Image img(pack.sheetW[sheet], pack.sheetH[sheet]);
    for (const PlacedFrame& p : pack.placed) {
        if (p.sheet != sheet) continue;
        const Image& src = frames[p.frame].pixels;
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
