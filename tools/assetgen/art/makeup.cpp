// The makeup stage's art: the girl's face with every overlay the stage lays on
// it, the paint sources of the five painted layers, hair and jewellery, the
// background, the dressing table with its fifty tools and the list cells only
// this stage shows. Feature geometry lives in makeup_face.h.
#include <cstdio>
#include <string>

#include "../registry.h"
#include "makeup_face.h"
#include "makeup_features.h"
#include "makeup_hair.h"
#include "makeup_jewels.h"
#include "makeup_tools.h"

namespace assetgen {

namespace {

using namespace makeup;

// Builds a picture name from a pattern and one or two numbers: numbered("jiemao%d_%d.png", 2, 3)
// gives "jiemao2_3.png". The pattern must hold exactly as many %d as numbers are passed, and
// snprintf cuts a name longer than 63 characters.
std::string numbered(const char* pattern, int a, int b = -1) {
    char buf[64];
    // A negative b means there is no second number, so a real second number must be 0 or more.
    if (b < 0)
        std::snprintf(buf, sizeof buf, pattern, a);
    else
        std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// The name and the drawing function are taken by value and moved into the Picture. The loops below
// capture their counters by value, so each picture keeps its own number whenever it is drawn.
void addFile(Registry& r, std::string name, const char* folder, int w, int h, DrawFn fn) {
    r.add(Picture{std::move(name), Placement::File, folder, w, h, std::move(fn)});
}

// Takes no folder, unlike addFile. A picture needed both ways goes to r.add directly, as "yanying
// shua.png" does.
void addFrame(Registry& r, std::string name, int w, int h, DrawFn fn) {
    r.add(Picture{std::move(name), Placement::Frame, "", w, h, std::move(fn)});
}

// All these pictures share the full face canvas, so their features line up when they are laid on
// each other with the same centre.
void registerFace(Registry& r) {
    addFile(r, "lian.png", "makeup", kFaceW, kFaceH, drawLian);
    addFile(r, "face.png", "makeup", kFaceW, kFaceH, drawFace);
    addFile(r, "yanbai.png", "makeup", kFaceW, kFaceH, drawEyeWhites);
    addFile(r, "meimao.png", "makeup", kFaceW, kFaceH, drawBrows);
    // drawLips wants a colour, not a size, so a lambda adapts it. Index 5 is lipstick 6, her own
    // lip colour.
    addFile(r, "zui.png", "makeup", kFaceW, kFaceH,
            [](cairo_t* cr, int, int) { drawLips(cr, kLipColors[5]); });
    for (int i = 1; i <= 14; ++i)
        addFile(r, numbered("yanjing%d.png", i), "makeup/yanjing", kFaceW, kFaceH,
                [i](cairo_t* cr, int, int) { drawEyes(cr, i); });
}

void registerChoices(Registry& r) {
    for (int i = 1; i <= 10; ++i)
        addFile(r, numbered("faxing%d.png", i), "makeup/faxing", kFaceW, kFaceH,
                [i](cairo_t* cr, int, int) { drawHair(cr, i); });
    // Jewellery: the game numbers the pictures 1..10 (list cells 1..10).
    for (int i = 1; i <= 10; ++i) {
        // All ten necklaces use one canvas size, because a sprite keeps the size of its first
        // picture. The earrings follow the same rule.
        addFile(r, numbered("xianglian%d.png", i), "makeup/xianglian", kNecklaceLayer.w,
                kNecklaceLayer.h, [i](cairo_t* cr, int, int) { jewel::drawNecklace(cr, i); });
        addFile(r, numbered("erhuan%d.png", i), "makeup/erhuan", kEarringLayer.w, kEarringLayer.h,
                [i](cairo_t* cr, int, int) { jewel::drawEarrings(cr, i); });
    }
}

// Sizes come from the Layer constants, whose left() and top() also depend on them, so changing a
// size there moves the canvas corner but not its centre.
void registerPaintSources(Registry& r) {
    for (int i = 1; i <= 10; ++i)
        addFile(r, numbered("yanying%d.png", i), "makeup/yanying", kShadowLayer.w, kShadowLayer.h,
                [i](cairo_t* cr, int w, int h) { drawShadow(cr, w, h, i); });
    // Uses the same canvas as the ten liners, so it lies on the same lid position.
    addFile(r, "chushiyanxian.png", "makeup/yanxian", kLineLayer.w, kLineLayer.h,
            [](cairo_t* cr, int, int) { drawLidLine(cr, kDefaultLineColor, false); });
    // Names count from 1 and the palette from 0: "yanxian1.png" takes kLineColors[0] and
    // "yanxian10.png" takes kLineColors[9], the last entry.
    for (int i = 1; i <= 10; ++i)
        addFile(r, numbered("yanxian%d.png", i), "makeup/yanxian", kLineLayer.w, kLineLayer.h,
                [i](cairo_t* cr, int, int) { drawLidLine(cr, kLineColors[i - 1], true); });
    for (int s = 1; s <= 5; ++s)
        for (int b = 1; b <= 4; ++b)
            addFile(r, numbered("jiemao%d_%d.png", s, b), "makeup/jiemao/jiemao", kLashLayer.w,
                    kLashLayer.h, [s, b](cairo_t* cr, int, int) { drawLashes(cr, s, b); });
    for (int i = 1; i <= 10; ++i)
        addFile(r, numbered("saihong%d.png", i), "makeup/saihong", kBlushLayer.w, kBlushLayer.h,
                [i](cairo_t* cr, int, int) { drawBlush(cr, i); });
    for (int i = 1; i <= 14; ++i)
        addFile(r, numbered("kouhong%d.png", i), "makeup/kouhong/mouthhong", kLipLayer.w,
                kLipLayer.h, [i](cairo_t* cr, int, int) { drawLipLayer(cr, i); });
}

// The dressing table and its fifty items, the sponge, the room.
void registerTable(Registry& r) {
    using namespace tools;
    addFile(r, "background_makeover.png", "makeup", 768, 1024, drawBackground);
    // As tall as kTableH, which the face geometry also uses to find the table's top edge: 1024 -
    // 170 = 854.
    addFrame(r, "huanzhuangtai.png", 768, kTableH, drawTable);
    addFrame(r, "haimian.png", kSpongeW, kSpongeH, drawSponge);

    addFile(r, "shuzi.png", "makeup", kCombW, kCombH, drawComb);
    addFile(r, "meitonghe.png", "makeup", kLensBoxW, kLensBoxH, drawLensBox);
    // The blank is part of the file name, as in "yanying he.png" below.
    addFile(r, "yanxian bi.png", "makeup", kPenW, kPenH, drawPen);
    addFile(r, "yanying he.png", "makeup", kPaletteW, kPaletteH, drawPalette);
    // The plain shadow brush is created from the file and restored as a frame.
    r.add(Picture{"yanying shua.png", Placement::FileAndFrame, "makeup", kShadowBrushW,
                  kShadowBrushH,
                  [](cairo_t* cr, int w, int h) { drawShadowBrush(cr, w, h, nullptr); }});
    // The brush gets a pointer to its colour, where the plain one gets nullptr. The palette has
    // static storage, so the pointer stays valid after this function returns.
    for (int i = 1; i <= 10; ++i)
        addFrame(
            r, numbered("_yanyingbi%d.png", i), kShadowBrushW, kShadowBrushH,
            [i](cairo_t* cr, int w, int h) { drawShadowBrush(cr, w, h, &kShadowColors[i - 1]); });

    // Each mascara style has one tube and four wands, numbered by style and brush like the lash
    // pictures "jiemao%d_%d.png".
    for (int s = 1; s <= 5; ++s) {
        addFrame(r, numbered("_jiemaoshua%d.png", s), kTubeW, kTubeH,
                 [s](cairo_t* cr, int w, int h) { drawTube(cr, w, h, s); });
        for (int b = 1; b <= 4; ++b)
            addFrame(r, numbered("jiemaoshua%d_%d.png", s, b), kWandW, kWandH,
                     [s, b](cairo_t* cr, int w, int h) { drawWand(cr, w, h, s, b); });
    }
    for (int i = 1; i <= 10; ++i) {
        addFrame(r, numbered("saihongshua%d.png", i), kBlushBrushW, kBlushBrushH,
                 [i](cairo_t* cr, int w, int h) { drawBlushBrush(cr, w, h, i); });
        addFrame(r, numbered("saihonghe%d.png", i), kCompactW, kCompactH,
                 [i](cairo_t* cr, int w, int h) { drawCompact(cr, w, h, i); });
    }
    for (int i = 1; i <= 14; ++i) {
        // Three of the game's lipstick names carry a blank before the extension.
        bool blank = i == 7 || i == 8 || i == 13;
        // Both patterns hold a single %d, so one call serves either: 6 gives "kouhongbi6.png", 7
        // gives "kouhongbi7 .png".
        addFrame(r, numbered(blank ? "kouhongbi%d .png" : "kouhongbi%d.png", i), kLipstickW,
                 kLipstickH, [i](cairo_t* cr, int w, int h) { drawLipstick(cr, w, h, i); });
    }
    addFile(r, "xianglianhe.png", "makeup", kNecklaceBoxW, kNecklaceBoxH, drawNecklaceBox);
    addFile(r, "erhuanhe.png", "makeup", kEarringBoxW, kEarringBoxH, drawEarringBox);
}

// Cells of the choice lists only the makeup stage shows.
void registerCells(Registry& r) {
    using namespace tools;
    for (int i = 1; i <= 14; ++i)
        addFrame(r, numbered("_yanjing%d.png", i), kCellW, kCellH,
                 [i](cairo_t* cr, int w, int h) { drawEyeCell(cr, w, h, i); });
    for (int i = 1; i <= 10; ++i) {
        // Only the underscore tells a cell from its paint source: "yanxian_4.png" is the cell,
        // "yanxian4.png" the layer. Shadow cells carry it in front instead.
        addFrame(r, numbered("yanxian_%d.png", i), kCellW, kCellH,
                 [i](cairo_t* cr, int w, int h) { drawLinerCell(cr, w, h, i); });
        addFrame(r, numbered("_yanying%d.png", i), kCellW, kCellH,
                 [i](cairo_t* cr, int w, int h) { drawShadowCell(cr, w, h, i); });
    }
}

}  // namespace

// The groups share nothing but the registry, and none reads what another has added, so a new group
// can be called at any point here.
void registerMakeupArt(Registry& r) {
    registerFace(r);
    registerPaintSources(r);
    registerChoices(r);
    registerTable(r);
    registerCells(r);
}

}  // namespace assetgen
