// The makeup dressing table, its fifty tools, the sponge, the room behind the
// girl and the choice-list cells of the makeup stage, with their canvas
// sizes.
#pragma once

#include <cairo.h>

#include "../style.h"

namespace assetgen::makeup {
namespace tools {

// Canvas sizes (points at 768 wide). Lash brushes and lipsticks share their
// size within each family: the game measures the tip from the first of them.
inline constexpr int kCombW = 200, kCombH = 70;
inline constexpr int kLensBoxW = 170, kLensBoxH = 100;
inline constexpr int kPenW = 240, kPenH = 44;
inline constexpr int kPaletteW = 210, kPaletteH = 120;
inline constexpr int kShadowBrushW = 220, kShadowBrushH = 40;
inline constexpr int kTubeW = 52, kTubeH = 160;
inline constexpr int kWandW = 44, kWandH = 150;
inline constexpr int kBlushBrushW = 130, kBlushBrushH = 40;
inline constexpr int kLipstickW = 60, kLipstickH = 150;
inline constexpr int kNecklaceBoxW = 220, kNecklaceBoxH = 140;
inline constexpr int kEarringBoxW = 200, kEarringBoxH = 130;
inline constexpr int kCompactW = 112, kCompactH = 80;
inline constexpr int kSpongeW = 120, kSpongeH = 80;
inline constexpr int kCellW = 80, kCellH = 120;

void drawComb(cairo_t* cr, int w, int h);
void drawLensBox(cairo_t* cr, int w, int h);
void drawPen(cairo_t* cr, int w, int h);
void drawPalette(cairo_t* cr, int w, int h);
void drawShadowBrush(cairo_t* cr, int w, int h, const style::Color* tip);
void drawTube(cairo_t* cr, int w, int h, int style);
void drawWand(cairo_t* cr, int w, int h, int style, int brush);
void drawBlushBrush(cairo_t* cr, int w, int h, int index);
void drawCompact(cairo_t* cr, int w, int h, int index);
void drawLipstick(cairo_t* cr, int w, int h, int index);
void drawNecklaceBox(cairo_t* cr, int w, int h);
void drawEarringBox(cairo_t* cr, int w, int h);
void drawTable(cairo_t* cr, int w, int h);
void drawSponge(cairo_t* cr, int w, int h);
void drawBackground(cairo_t* cr, int w, int h);
void drawEyeCell(cairo_t* cr, int w, int h, int index);
void drawLinerCell(cairo_t* cr, int w, int h, int index);
void drawShadowCell(cairo_t* cr, int w, int h, int index);

}  // namespace tools
}  // namespace assetgen::makeup
