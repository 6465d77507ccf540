/*
 * Names the pictures each screen needs at first and queues their decoding and scaling with the
 * texture cache. preparePicturesAhead() walks the screens' lists, turns each row's scale tag into
 * a number for the given window and picks the cache call by the row's kind. Frame rows are
 * resolved at once through the sprite frame cache, so the sheets must be loaded before the call; a
 * frame that is not found is skipped without a message. A last job readies memory for window-sized
 * render textures.
 */
#include "app/prepared_pictures.h"

#include <cmath>

#include "app/layout.h"
#include "app/navigation.h"
#include "graphics/zero_pages.h"

using namespace qe;

namespace {

using P = PreparedPicture;
// One-letter forms that keep the rows below short. A frame row needs H or W, because a frame
// without a scale is skipped; the scale of a canvas row is ignored, so those carry N.
constexpr P::Kind F = P::kFile, S = P::kFrame, C = P::kCanvas;
constexpr P::Scale N = P::kNone, H = P::kHeight, W = P::kWidth;

// Found by entering each screen of a fresh game at 1080 x 1920 and noting
// what its first frames decoded and copied; the game tests check that the
// lists still cover the first frame.
const P kStreet[] = {{S, "sun.png", H},  {S, "sunlight1.png", H}, {S, "kuang.png", W},
                     {S, "hua1.png", W}, {S, "hua2.png", W},      {S, "hua3.png", W},
                     {S, "hua4.png", W}, {S, "Button5.png", W}};

// Names are looked up exactly as written, spaces included, so "shu guang.png" must keep its blank.
// A misspelt frame name would not fail loudly; its picture would merely go unprepared.
const P kWorkshop[] = {{F, "shu guang.png", H}, {F, "chenggong tishikuang.png", N},
                       {F, "yes.png", N},       {F, "no.png", N},
                       {S, "shu.png", H},       {S, "mianfen.png", H},
                       {S, "meigui.png", H},    {S, "lv cha fen.png", H},
                       {S, "lanmei.png", H},    {S, "ganlanyou.png", H},
                       {S, "fengmi.png", H},    {S, "jingyou.png", H},
                       {S, "niunai.png", H},    {S, "guanzi1.png", W},
                       {S, "guanzi2.png", W},   {S, "Button2.png", W},
                       {S, "Button3.png", W}};

// File rows marked N, such as the particle pictures, are queued with scale 0, while those marked H
// also ask for a copy at the height scale.
const P kFaceSpa[] = {
    {F, "mianmo1.png", H},       {F, "mianmo2.png", H},      {F, "shuiDi.png", N},
    {F, "particle_drop.png", N}, {F, "particle_dot.png", N}, {F, "particle_puff.png", N},
    {S, "yandai.png", H},        {S, "fenci1.png", H},       {S, "zamei0.png", H},
    {S, "zamei1.png", H},        {S, "zamei2.png", H},       {S, "zamei3.png", H},
    {S, "zamei4.png", H},        {S, "huazhuangtai.png", W}, {S, "pingzi1.png", W},
    {S, "haimian1.png", W},      {S, "huasa.png", W},        {S, "pingzi2.png", W},
    {S, "shuazi2.png", W},       {S, "panzi.png", W},        {S, "zhenglianqi.png", W},
    {S, "maojin1.png", W},       {S, "fencizhen.png", W},    {S, "meijia.png", W},
    {S, "fendiye.png", W},       {S, "fenpu.png", W},        {S, "fendishua.png", W},
    {S, "fenhe.png", W},         {S, "yanmo2.png", W},       {S, "Button1.png", W}};

// Some pictures stand here twice on purpose: kouhong6.png is a file row for the sprite and a
// canvas row for the straight pixels that painting starts from. The two go through different cache
// calls, so neither row replaces the other.
const P kMakeup[] = {
    {F, "kouhong6.png", H},      {F, "yanjing1.png", H},      {F, "yanying1.png", N},
    {F, "chushiyanxian.png", H}, {F, "saihong1.png", N},      {F, "jiemao1_1.png", N},
    {F, "faxing1.png", H},       {F, "erhuan1.png", N},       {F, "xianglian1.png", N},
    {F, "shuzi.png", W},         {F, "meitonghe.png", W},     {F, "yanxian bi.png", W},
    {F, "yanying he.png", W},    {F, "yanying shua.png", W},  {F, "xianglianhe.png", W},
    {F, "erhuanhe.png", W},      {S, "huanzhuangtai.png", W}, {S, "haimian.png", W},
    {S, "kouhongbi1.png", W},    {S, "kouhongbi2.png", W},    {S, "kouhongbi3.png", W},
    {S, "kouhongbi4.png", W},    {S, "kouhongbi5.png", W},    {S, "kouhongbi6.png", W},
    {S, "kouhongbi7 .png", W},   {S, "kouhongbi8 .png", W},   {S, "kouhongbi9.png", W},
    {S, "kouhongbi10.png", W},   {S, "kouhongbi11.png", W},   {S, "kouhongbi12.png", W},
    {S, "kouhongbi13 .png", W},  {S, "kouhongbi14.png", W},   {S, "saihonghe1.png", W},
    {S, "saihonghe2.png", W},    {S, "saihonghe3.png", W},    {S, "saihonghe4.png", W},
    {S, "saihonghe5.png", W},    {S, "saihonghe6.png", W},    {S, "saihonghe7.png", W},
    {S, "saihonghe8.png", W},    {S, "saihonghe9.png", W},    {S, "saihonghe10.png", W},
    {S, "saihongshua1.png", W},  {S, "saihongshua2.png", W},  {S, "saihongshua3.png", W},
    {S, "saihongshua4.png", W},  {S, "saihongshua5.png", W},  {S, "saihongshua6.png", W},
    {S, "saihongshua7.png", W},  {S, "saihongshua8.png", W},  {S, "saihongshua9.png", W},
    {S, "saihongshua10.png", W}, {S, "_jiemaoshua1.png", W},  {S, "_jiemaoshua2.png", W},
    {S, "_jiemaoshua3.png", W},  {S, "_jiemaoshua4.png", W},  {S, "_jiemaoshua5.png", W},
    {S, "jiemaoshua1_1.png", W}, {S, "jiemaoshua1_2.png", W}, {S, "jiemaoshua1_3.png", W},
    {S, "jiemaoshua1_4.png", W}, {C, "yanying1.png", N},      {C, "chushiyanxian.png", N},
    {C, "jiemao1_1.png", N},     {C, "saihong1.png", N},      {C, "kouhong6.png", N},
    {C, "yanxian1.png", N}};

// The numbers match the starting outfit in app/game_state.h: m_nHairIndex starts at 1 and
// m_nHairMakeIndex at 2, hence dress_faxing1.png and huangguan2.png. If a start value changes, its
// row here should follow.
const P kDressUp[] = {
    {F, "dress_faxing1.png", H}, {F, "huangguan2.png", H},     {F, "xiezi1.png", H},
    {F, "lianyiqun1.png", H},    {F, "xiayi1.png", N},         {F, "shangyi1.png", N},
    {F, "shouzhuo1.png", N},     {F, "bao1.png", N},           {F, "dress_xianglian1.png", N},
    {F, "dress_erhuan1.png", N}, {S, "biankuang heng.png", W}, {S, "dressanniu1.png", W},
    {S, "dressanniu2.png", W},   {S, "dressanniu3.png", W},    {S, "dressanniu4.png", W},
    {S, "dressanniu5.png", W},   {S, "dressanniu6.png", W},    {S, "dressanniu7.png", W},
    {S, "dressanniu8.png", W},   {S, "dressanniu9.png", W},    {S, "dressanniu10.png", W}};

const P kShow[] = {{S, "king.png", H}, {S, "wangzi anniu.png", W}, {S, "changeBgButton.png", W}};

}  // namespace

// The spans view constant arrays that live as long as the program, so callers may keep them. An
// unknown id, including one added through addStage(), gives an empty span and a loop over it does
// nothing.
std::span<const PreparedPicture> preparedPictures(int screen) {
    switch (screen) {
        case kStageTitle:
            return kStreet;
        case kStageMaskWorkshop:
            return kWorkshop;
        case kStageFaceSpa:
            return kFaceSpa;
        case kStageMakeup:
            return kMakeup;
        case kStageDressUp:
            return kDressUp;
        case kStageShow:
            return kShow;
        default:
            return {};
    }
}

// Taking the scales from the double-precision artScaleWDouble() instead could give a slightly
// different number from the renderer's whenever the width is not a multiple of 3.
void preparePicturesAhead(Size win) {
    // The scales as the renderer was given them (floats, see GameApplication).
    const double h = double(artScaleH(win)), w = double(artScaleW(win));
    auto& cache = TextureCache::instance();
    // Queued in the order of play, with the street first under the title's id.
    for (int screen : {kStageTitle, kStageMaskWorkshop, kStageFaceSpa, kStageMakeup, kStageDressUp,
                       kStageShow}) {
        for (const PreparedPicture& p : preparedPictures(screen)) {
            // For a 1080 x 1920 window, kHeight gives 1920 / 1024 = 1.875 and kWidth gives 1080 /
            // 768 = 1.40625; kNone becomes 0.
            const double scale = p.scale == P::kHeight ? h : p.scale == P::kWidth ? w : 0;
            // Handled before the other kinds because a canvas works on unscaled pixels and takes
            // no scale.
            if (p.kind == P::kCanvas) {
                cache.prepareStraightInBackground(p.name);
                continue;
            }
            if (p.kind == P::kFile) {
                cache.prepareInBackground(p.name, scale);
                continue;
            }
            SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(p.name);
            // The sheet holding a frame is already loaded, so without a scale there is nothing
            // left to prepare.
            if (!frame || !frame->getTexture() || scale == 0) continue;
            const Rect& r = frame->getRect();
            // Rounded outwards so that texels only partly inside the frame are included: an extent
            // from 10.2 to 20.5 becomes 10 to 21.
            const Texture2D::TexelRect view{int(std::floor(r.minX())), int(std::floor(r.minY())),
                                            int(std::ceil(r.maxX())), int(std::ceil(r.maxY()))};
            cache.prepareInBackground(frame->getTexture(), view, scale);
        }
    }
    // The first stage's render texture (framebuffer and texture, each the
    // window's size) takes pages faulted in ahead; later stages reuse those
    // the last one freed.
    const std::size_t windowBytes = std::size_t(int(win.width)) * std::size_t(int(win.height)) * 4;
    // Two blocks, one for the framebuffer and one for the texture, at four bytes a pixel: 1080 x
    // 1920 makes 8,294,400 bytes each. The size is captured by value, so the job does not depend
    // on this call's locals.
    cache.runAhead([windowBytes] { zero_pages::keepReady(windowBytes, 2); });
}
