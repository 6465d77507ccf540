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
    bool onMannequin = false;
};

void addFamily(Registry& r, const Family& f) {
    auto thumbOf = [f](int n) {
        Thumb t;
        auto draw = f.draw;
        t.item = [draw, n](cairo_t* cr) { draw(cr, n); };
        if (f.onMannequin) t.under = acc::thumbs::mannequin;
        t.region = f.region;
        t.maxScale = f.maxScale;
        t.pad = 2;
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
    const std::vector<Family> families = {
        {"huangguan%d.png", "dressup/hairMake", "_huangguan%d.png", 10, false,
         [](cairo_t* cr, int n) { acc::crown::draw(cr, n); }},
        {"xiezi%d.png", "dressup/shoes", "_xiezi%d.png", 10, false,
         [](cairo_t* cr, int n) { acc::shoes::draw(cr, n); }},
        {"shouzhuo%d.png", "dressup/handRing", "_shouzhuo%d.png", 10, true,
         [](cairo_t* cr, int n) { acc::jewels::bracelets(cr, n); }, acc::thumbs::kRightSide, 3.2},
        {"bao%d.png", "dressup/bag", "_bao%d.png", 10, true,
         [](cairo_t* cr, int n) { acc::bags::draw(cr, n); }},
        {"dress_xianglian%d.png", "dressup/nodeRing", "_dress_xianglian%d.png", 10, true,
         [](cairo_t* cr, int n) { acc::jewels::necklace(cr, n); }},
        {"dress_erhuan%d.png", "dressup/erZhui", "_dress_erhuan%d.png", 10, true,
         [](cairo_t* cr, int n) { acc::jewels::earrings(cr, n); }, acc::thumbs::kRightSide, 3.2},
        // The hair and garments themselves come from the dress-up family.
        {nullptr, "", "_dress_faxing%d.png", 10, false,
         [](cairo_t* cr, int n) { hair::drawStyle(cr, n); }, acc::thumbs::kWhole, 3.0, true},
        {nullptr, "", "_shangyi%d.png", 10, false,
         [](cairo_t* cr, int n) { clothes::drawTop(cr, n); }},
        {nullptr, "", "_xiayi%d.png", 9, false,
         [](cairo_t* cr, int n) { clothes::drawBottom(cr, n); }},
        {nullptr, "", "_lianyiqun%d.png", 10, false,
         [](cairo_t* cr, int n) { clothes::drawDress(cr, n); }},
    };
    for (const auto& f : families) addFamily(r, f);
}

}  // namespace assetgen
