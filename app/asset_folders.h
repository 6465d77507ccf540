// The asset folders under the asset root, in lookup order: the game searches
// them for bare names, the asset generator writes into them. Plain data, so
// the generator can share it without the engine.
#pragma once

#include <array>

inline constexpr std::array<const char*, 34> kAssetFolders = {
    "anniu",
    "dressup",
    "dressup/bag",
    "dressup/cloth",
    "dressup/cloth/lianYiQun",
    "dressup/cloth/shangYi",
    "dressup/cloth/xiaYi",
    "dressup/erZhui",
    "dressup/hair",
    "dressup/hairMake",
    "dressup/handRing",
    "dressup/nodeRing",
    "dressup/shoes",
    "FaceMake/global",
    "FaceMake/page1",
    "FaceMake/page2",
    "fonts",
    "king",
    "MainScene",
    "makeup",
    "makeup/erhuan",
    "makeup/faxing",
    "makeup/jiemao",
    "makeup/jiemao/jiemao",
    "makeup/kouhong/mouthhong",
    "makeup/saihong",
    "makeup/xianglian",
    "makeup/yanjing",
    "makeup/yanxian",
    "makeup/yanying",
    "MianMoMake",
    "street",
    "particle",
    "music",
};
