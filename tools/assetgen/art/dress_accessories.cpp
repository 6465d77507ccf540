// Outfit accessories drawn on the girl's canvas, and the thumbnails of every
// dress-up list.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../registry.h"
#include "dress_acc_bags.h"
#include "dress_acc_common.h"
#include "dress_acc_crowns.h"
#include "dress_acc_jewels.h"
#include "dress_acc_shoes.h"
#include "dress_acc_thumbs.h"
#include "dress_body.h"
#include "dress_clothes.h"
#include "dress_hair.h"

namespace assetgen {

namespace {

using namespace dress;
using acc::thumbs::Thumb;

std::string numbered(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

void addLayer(Registry& r, std::string name, std::string folder, DrawFn fn) {
    Picture p;
    p.name = std::move(name);
    p.placement = Placement::File;
    p.folder = std::move(folder);
    p.width = kBodyW;
    p.height = kBodyH;
    p.draw = std::move(fn);
    r.add(std::move(p));
}

void addCell(Registry& r, std::string name, DrawFn fn) {
    Picture p;
    p.name = std::move(name);
    p.placement = Placement::Frame;
    p.width = acc::thumbs::kCellW;
    p.height = acc::thumbs::kCellH;
    p.draw = std::move(fn);
    r.add(std::move(p));
}

// One outfit family: its layer pictures on her canvas (numbers 1..count) and
// its list cells. With `noneCell` the list has one more cell in front that
// takes the item off, so cell k + 1 shows item k.
struct Family {
    const char* layer;   // e.g. "xiezi%d.png"; nullptr: layers made elsewhere
    const char* folder;  // folder of the layers
    const char* cell;    // e.g. "_xiezi%d.png"
    int count;
    bool noneCell;
    std::function<void(cairo_t*, int)> draw;  // item n on her canvas
    acc::thumbs::Region region = acc::thumbs::kWhole;
    double maxScale = 3.0;
    acc::thumbs::ItemFn under{};  // what the cell shows the item on (her body, her head)
    double pad = 2;               // her canvas pixels shown around the item
    std::function<void(cairo_t*, int)> cellDraw{};  // the item as its cell shows it, if not `draw`
};

void addFamily(Registry& r, const Family& f) {
    auto thumbOf = [f](int n) {
        Thumb t;
        auto draw = f.cellDraw ? f.cellDraw : f.draw;
        t.item = [draw, n](cairo_t* cr) { draw(cr, n); };
        t.under = f.under;
        t.region = f.region;
        t.maxScale = f.maxScale;
        t.pad = f.pad;
        return t;
    };
    for (int n = 1; n <= f.count; ++n) {
        if (f.layer) {
            auto draw = f.draw;
            addLayer(r, numbered(f.layer, n), f.folder,
                     [draw, n](cairo_t* cr, int, int) { draw(cr, n); });
        }
        Thumb t = thumbOf(n);
        addCell(r, numbered(f.cell, n + (f.noneCell ? 1 : 0)),
                [t](cairo_t* cr, int w, int h) { acc::thumbs::drawCell(cr, w, h, t); });
    }
    if (f.noneCell) {
        Thumb t = thumbOf(1);
        t.under = nullptr;
        addCell(r, numbered(f.cell, 1),
                [t](cairo_t* cr, int w, int h) { acc::thumbs::drawNoneCell(cr, w, h, t); });
    }
}

}  // namespace

void registerDressAccessoryArt(Registry& r) {
    using acc::thumbs::bareBody;
    using acc::thumbs::kRightSide;
    const std::vector<Family> families = {
        {.layer = "huangguan%d.png",
         .folder = "dressup/hairMake",
         .cell = "_huangguan%d.png",
         .count = 10,
         .noneCell = false,
         .draw = [](cairo_t* cr, int n) { acc::crown::draw(cr, n); }},
        {.layer = "xiezi%d.png",
         .folder = "dressup/shoes",
         .cell = "_xiezi%d.png",
         .count = 10,
         .noneCell = false,
         .draw = [](cairo_t* cr, int n) { acc::shoes::draw(cr, n); },
         .under = bareBody,
         .pad = 4},
        {.layer = "shouzhuo%d.png",
         .folder = "dressup/handRing",
         .cell = "_shouzhuo%d.png",
         .count = 10,
         .noneCell = true,
         .draw = [](cairo_t* cr, int n) { acc::jewels::bracelets(cr, n); },
         .region = kRightSide,
         .under = bareBody,
         .pad = 9},
        {.layer = "bao%d.png",
         .folder = "dressup/bag",
         .cell = "_bao%d.png",
         .count = 10,
         .noneCell = true,
         .draw = [](cairo_t* cr, int n) { acc::bags::draw(cr, n); },
         .cellDraw = [](cairo_t* cr, int n) { acc::bags::draw(cr, n, false); }},
        {.layer = "dress_xianglian%d.png",
         .folder = "dressup/nodeRing",
         .cell = "_dress_xianglian%d.png",
         .count = 10,
         .noneCell = true,
         .draw = [](cairo_t* cr, int n) { acc::jewels::necklace(cr, n); }},
        {.layer = "dress_erhuan%d.png",
         .folder = "dressup/erZhui",
         .cell = "_dress_erhuan%d.png",
         .count = 10,
         .noneCell = true,
         .draw = [](cairo_t* cr, int n) { acc::jewels::earrings(cr, n); },
         .region = kRightSide,
         .maxScale = 3.2},
        // The hair and garments themselves come from the dress-up family.
        {.layer = nullptr,
         .folder = "",
         .cell = "_dress_faxing%d.png",
         .count = 10,
         .noneCell = false,
         .draw = [](cairo_t* cr, int n) { hair::drawStyle(cr, n); },
         .under = acc::thumbs::mannequin,
         .pad = 3},
        {.layer = nullptr,
         .folder = "",
         .cell = "_shangyi%d.png",
         .count = 10,
         .noneCell = false,
         .draw = [](cairo_t* cr, int n) { clothes::drawTop(cr, n); }},
        {.layer = nullptr,
         .folder = "",
         .cell = "_xiayi%d.png",
         .count = 9,
         .noneCell = false,
         .draw = [](cairo_t* cr, int n) { clothes::drawBottom(cr, n); }},
        {.layer = nullptr,
         .folder = "",
         .cell = "_lianyiqun%d.png",
         .count = 10,
         .noneCell = false,
         .draw = [](cairo_t* cr, int n) { clothes::drawDress(cr, n); }},
    };
    for (const auto& f : families) addFamily(r, f);
}

}  // namespace assetgen
