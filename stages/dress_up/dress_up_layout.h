// Where the dress-up stage puts things. Full-height art, the girl and the
// item list on the right scale by H / 1024; the category bar at the bottom
// by W / 768. Lengths below are in those units.
#pragma once

#include "stages/girl/figure_placement.h"

namespace dress_layout {

// The item list's frame: right edge at the window's right, its middle at
// this share of the height.
inline constexpr double kListFrameYShare = 2.3 / 5;
// The item list inside the frame: view and cell size, and how far it sits
// inside the frame's left edge; its bottom lies at the frame's middle
// minus (frame height - kListInsetY) / 2.
inline constexpr float kItemViewW = 100, kItemViewH = 510;
inline constexpr float kItemCellW = 100, kItemCellH = 150;
inline constexpr float kListInsetX = 20, kListInsetY = 80;
// The category bar: view and cells, its left edge and bottom.
inline constexpr float kKindViewW = 650, kKindViewH = 80;
inline constexpr float kKindCellW = 80, kKindCellH = 80;
inline constexpr float kKindListX = 118 * 0.5f, kKindListY = 9;
inline constexpr int kKindCount = 10;
// Scroll-ins, seconds.
inline constexpr float kKindScrollIn = 1.0f, kItemScrollIn = 0.5f;
// The garment sparkles: at the window's middle, at this share of the height.
inline constexpr double kSparkleYShare = 0.4;
inline constexpr int kSparkleZ = 1000;
// Drawing order: the background, the girl (kDressUpFigure), the frames of
// the two lists, the lists in them, the toolbar over all.
inline constexpr int kZBackground = -2, kZFrames = 10, kZLists = 11, kZToolBar = 20;

}  // namespace dress_layout

inline constexpr FigurePlacement kDressUpFigure{
    .layersOnBody = false,
    .bodyZ = -1,
    .faceOnBody = false,
    .faceZ = -1,
    .faceFractionX = 0.0292308,
    .faceFractionY = 0.31,
    .faceScale = 9.f / 40.f,
    .plainFace = false,
    .plainFaceZ = 0,
    .snapshotZ = 0,
    .snapshotWholeFigure = false,
    .paintedTags = {1, 2, 3, 4, 5},
    .removeLiveBlush = false,
    .moveWhenDone = false,
    .doneFractionX = 0,
    .doneFractionY = 0,
};
