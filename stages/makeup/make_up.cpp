/*
 * Runs the make-up stage, where tools from a paged dressing table paint five canvases lying over a
 * face. ToolsTouch() turns a touch into the current tool and loads that tool's picture into its
 * canvas; moves drag the tool and dab the canvas, and update() copies the dabbed canvases into
 * layer sprites, the shared make-up layers and the composite. A release opens a list, hints at a
 * tool, snaps the table to a page or sends the tool home. The handlers share m_nCurTool, m_nPage,
 * m_bDragging and m_bOnTable, so the order in which they set and read them matters. Touches count
 * only once the table's slide-in has called TouchEnable().
 */
#include "stages/makeup/make_up.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "app/game_state.h"
#include "app/host_bridge.h"
#include "app/layout.h"
#include "app/navigation.h"
#include "app/state_json.h"
#include "scenes/tool_bar.h"
#include "stages/makeup/makeup_layout.h"

using namespace qe;
using namespace makeup;

namespace {

Size winSize() { return Director::instance().getWinSize(); }
// Art scale of the face and the list.
float artH() { return artScaleH(winSize()); }
// Scale of the table, its items and the sponge.
float artW() { return artScaleW(winSize()); }

// Fills one number into a picture name, so "yanxian%d.png" with 3 gives "yanxian3.png". A result
// longer than 95 characters is cut to fit the buffer.
std::string format(const char* pattern, int a) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, a);
    return buf;
}
std::string format(const char* pattern, int a, int b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// Both ends belong to the range; the tool ranges below rely on that.
bool between(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The long press's tilt: a rotation reset while it still turns would be
// undone by its next step, so the reset stops it first.
constexpr int kTiltTag = 45;

// Tools that are pulled off the table and follow the finger, and the tilt
// they take while dragged.
bool isPaintingTool(int tool) { return tool == 2 || tool == 4 || between(tool, 10, 37); }
// Lash brushes and lipsticks. paintDab() makes the same split when it takes a picture's height
// instead of its width as the tool's long side, so a change here needs one there.
bool tiltsUpright(int tool) { return between(tool, 10, 13) || between(tool, 24, 37); }

// The window point of a face layer: the centre plus a fraction of the face
// picture's size, in double precision.
Vec2 facePoint(Size face, FaceOffset at, double extraX = 0) {
    const Size win = winSize();
    // With a face 400 wide, kx 0.1 and a scale of 0.5, the point lies 20 right of the window's
    // centre. extraX is added unscaled, so the caller must pass it in window units.
    const double s = double(artH());
    return Vec2(float(0.5 * win.width + at.kx * face.width * s + extraX),
                float(0.5 * win.height + at.ky * face.height * s));
}

// A canvas's picture: kept by the texture cache (and prepared ahead), so a
// visit copies it instead of decoding the file. The canvases copy it, so
// what one visit painted never reaches the next.
const Image* canvasPicture(const std::string& name) {
    // The result can be null, and both users test it before reading the size or the data.
    return TextureCache::instance().straightImage(name);
}

// `frame` tells a picture inside a loaded sprite sheet from one in a file of its own.
RefPtr<Sprite> itemSprite(const Item& item) {
    return item.frame ? Sprite::createWithSpriteFrameName(item.picture)
                      : Sprite::create(item.picture);
}

}  // namespace

RefPtr<Scene> MakeUp::scene() { return sceneWith<MakeUp>(); }
RefPtr<MakeUp> MakeUp::create() { return createLayer<MakeUp>(); }

MakeUp::~MakeUp() = default;

bool MakeUp::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::Standard, 0, false);
    const Size win = winSize();
    const float W = win.width, H = win.height, s = artH(), sw = artW();
    const Vec2 centre(0.5f * W, 0.5f * H);

    // Curtain, stage number, toolbar.
    initStage(kStageMakeup, kZToolBar);
    m_pShadowCanvas = std::make_unique<DrawImage>();
    m_pLineCanvas = std::make_unique<DrawImage>();
    m_pLashCanvas = std::make_unique<DrawImage>();
    m_pBlushCanvas = std::make_unique<DrawImage>();
    m_pLipCanvas = std::make_unique<DrawImage>();
    // A new visit starts unpainted: the later stages show the defaults until
    // the player paints again.
    EyeShadow.reset();
    EyeLine.reset();
    EyeMao.reset();
    FaceRed.reset();
    MouthRed.reset();

    auto face = Sprite::create("lian.png");
    m_pFace = face.get();
    const Size fs = m_pFace->getContentSize();

    // The layer sprites stand where their canvases are centred.
    const Vec2 shadowAt = facePoint(fs, kEyeShadowAt), lineAt = facePoint(fs, kEyeLineAt),
               lashesAt = facePoint(fs, kLashesAt), blushAt = facePoint(fs, kBlushAt),
               lipAt = facePoint(fs, kLipstickAt, kLipstickShiftArt * artScaleWDouble(win));
    // showAll is true for the two layers with a default look, eye line and lipstick. The sprites
    // of the other three are hidden further down until something is painted.
    auto canvasFrom = [&](DrawImage* canvas, const char* file, Vec2 at, bool showAll) {
        const Image* picture = canvasPicture(file);
        if (picture)
            canvas->InitImageData(picture->data().data(), picture->width(), picture->height(), at,
                                  kPenSize, showAll);
    };
    // Has to be set before the setCanvasSource() call below, which hands it on to the canvas.
    m_nPenSize = kPenSize;
    canvasFrom(m_pShadowCanvas.get(), "yanying1.png", shadowAt, false);
    canvasFrom(m_pLineCanvas.get(), "chushiyanxian.png", lineAt, true);
    canvasFrom(m_pLashCanvas.get(), "jiemao1_1.png", lashesAt, false);
    canvasFrom(m_pBlushCanvas.get(), "saihong1.png", blushAt, false);
    canvasFrom(m_pLipCanvas.get(), "kouhong6.png", lipAt, true);
    // The canvas starts out showing the default line, but the pen paints style 1 until another is
    // chosen from the list.
    setCanvasSource(m_pLineCanvas.get(), format("yanxian%d.png", 1).c_str());

    // Creation may fail; every use of the composite is therefore guarded, and the stage then runs
    // without it.
    m_pComposite = RenderTexture::create(int(W), int(H));
    if (m_pComposite) {
        m_pComposite->setPosition(centre);
        addChild(m_pComposite.get(), kZComposite);
    }

    auto layerSprite = [&](const std::string& file, Vec2 at) {
        auto sprite = Sprite::create(file);
        sprite->setPosition(at);
        sprite->setScale(s);
        return sprite;
    };
    auto background = layerSprite("background_makeover.png", centre);
    m_pBackground = background.get();
    // From here on, the sprites kept in RefPtr members are not added to the scene: they are seen
    // only through the composite, and the members keep them alive.
    m_pLipstick = layerSprite("kouhong6.png", lipAt);
    m_pEyeWhite = layerSprite("yanbai.png", centre);
    m_pEyebrows = layerSprite("meimao.png", centre);
    auto table = Sprite::createWithSpriteFrameName("huanzhuangtai.png");
    m_pTableSprite = table.get();
    m_pTableSprite->setAnchorPoint({0, 0});
    m_pTableSprite->setPosition(0, 0);
    m_pTableSprite->setScale(sw);
    m_pEyes = layerSprite(format("yanjing%d.png", m_nEyeIndex), centre);
    m_pEyeShadow = layerSprite("yanying1.png", shadowAt);
    m_pEyeLine = layerSprite("chushiyanxian.png", lineAt);
    m_pBlush = layerSprite("saihong1.png", blushAt);
    m_pLashes = layerSprite("jiemao1_1.png", lashesAt);
    m_pFace->setPosition(centre);
    m_pFace->setScale(s);
    m_pBlush->setVisible(false);
    m_pLashes->setVisible(false);
    m_pEyeShadow->setVisible(false);

    if (m_pComposite) {
        // This pass stays open until the necklace, hair and earrings have been made and drawn
        // below. Nothing in between may return early or begin another pass. The order is that of
        // drawComposite(), without the three layers still hidden.
        m_pComposite->begin();
        for (Sprite* sprite : {m_pEyeWhite.get(), m_pEyes.get(), m_pEyeLine.get(),
                               m_pLipstick.get(), m_pEyebrows.get()})
            m_pComposite->drawNode(sprite);
    }
    addChild(m_pBackground, kZBackground);
    addChild(m_pFace, kZFace);
    addChild(m_pTableSprite, kZTable);

    m_pHair = layerSprite(format("faxing%d.png", m_nHairIndex), centre);
    // Stored choices 2 to 11 stand for pictures 1 to 10, so 5 loads erhuan4.png. Any other value
    // means none worn; the sprite is still made, hidden, so that a later pick only has to swap its
    // texture.
    const bool earrings = between(m_nErHuanIndex, 2, 11);
    m_pEarrings = layerSprite(earrings ? format("erhuan%d.png", m_nErHuanIndex - 1) : "erhuan1.png",
                              facePoint(fs, kEarringsAt));
    m_pEarrings->setVisible(earrings);
    const bool necklace = between(m_nNodeRingIndex, 2, 11);
    m_pNecklace =
        layerSprite(necklace ? format("xianglian%d.png", m_nNodeRingIndex - 1) : "xianglian1.png",
                    facePoint(fs, kNecklaceAt));
    m_pNecklace->setVisible(necklace);
    if (m_pComposite) {
        if (necklace) m_pComposite->drawNode(m_pNecklace.get());
        m_pComposite->drawNode(m_pHair.get());
        if (earrings) m_pComposite->drawNode(m_pEarrings.get());
        m_pComposite->end();
    }

    // Choice-list frame at the right edge.
    auto frame = Sprite::createWithSpriteFrameName("biankuang shu.png");
    m_pListFrame = frame.get();
    m_pListFrame->setAnchorPoint({1, 0.5f});
    // The middle of the frame's right side sits on the window's right edge, at 0.46 of the height:
    // 460 in a window 1000 high.
    m_pListFrame->setPosition(W, float(H / 5 * 2.3));
    m_pListFrame->setScale(s);
    m_pListFrame->setVisible(false);
    addChild(m_pListFrame, kZListFrame);
    // The list inside it: 20 right of the frame's left edge, 40 above its
    // bottom edge (art points).
    const Size ff = m_pListFrame->getContentSize();
    // These cells are only a first filling; ListShow() puts in the current tool's own each time it
    // opens the list.
    auto list =
        ListView::create(11, Size(kListWidthArt * s, kListHeightArt * s),
                         Size(kCellWidthArt * s, kCellHeightArt * s), bagName, ListView::kVertical);
    if (list) {
        m_pItemList = list.get();
        m_pItemList->setAnchorPoint({0, 0});
        // For a frame 200 wide, an inset of 20, a scale of 0.5 and a window 1000 wide, the frame's
        // left edge is at 900 and the list starts at 910.
        m_pItemList->setPosition(float(W - (ff.width - kListInsetXArt) * s),
                                 float(H * kListFrameY - (ff.height - kListInsetHArt) * s * 0.5));
        m_pItemList->setEvent(this, &MakeUp::touchOnListByIndex);
        m_pItemList->setVisible(false);
        addChild(m_pItemList, kZList);
    }

    m_nCurTool = kNoTool;
    m_nPage = 1;
    // Style 1 and brush 1 match jiemao1_1.png, which the lash canvas was filled with above.
    m_nMascaraStyle = 1;
    m_nLashBrush = 1;
    m_bTouchDown = m_bOnTable = m_bDragging = m_bSwipeRight = m_bTouchEnable = false;
    m_fSwipeStep = 0;
    m_fPressTime = 0;
    m_bListOpened.fill(0);
    m_pItems.clear();

    auto sponge = Sprite::createWithSpriteFrameName("haimian.png");
    m_pSponge = sponge.get();
    m_pSponge->setScale(sw);
    m_pSponge->setAnchorPoint({0, 0});
    // With its anchor in the lower left corner, the sponge stands on the table's top edge.
    // touchesEnded() restores exactly this place after a drag.
    m_pSponge->setPosition(0, m_pTableSprite->getContentSize().height * sw);
    addChild(m_pSponge, kZSponge);
    startSpongeBob();

    initHuaZhuangTai();

    scheduleUpdate();
    showAdmobJNI();
    showChartBoostJNI();
    return true;
}

// Handlers that might still run afterwards look for what is dropped here: update() tests the lip
// canvas and touchesEnded() tests for an empty item list.
void MakeUp::onExit() {
    m_pShadowCanvas.reset();
    m_pLineCanvas.reset();
    m_pLashCanvas.reset();
    m_pBlushCanvas.reset();
    m_pLipCanvas.reset();
    m_pItems.clear();
    m_pComposite.reset();
    // Layers that were painted live on, because EyeShadow, EyeLine, EyeMao, FaceRed and MouthRed
    // hold references of their own to the same sprites.
    for (auto* layer : {&m_pEyeShadow, &m_pEyeLine, &m_pBlush, &m_pLashes, &m_pEyeWhite, &m_pEyes,
                        &m_pLipstick, &m_pEyebrows, &m_pHair, &m_pEarrings, &m_pNecklace})
        layer->reset();
    StageLayer::onExit();
}

// --- canvases and the composite -------------------------------------------------

void MakeUp::setCanvasSource(DrawImage* canvas, const char* name) {
    // Chooses what the next dabs put on a canvas. A null name switches it to erasing, marked by
    // the last argument; a picture that cannot be used also passes null data, but without that
    // mark.
    if (!canvas) return;
    if (!name) {
        canvas->changeImageData(nullptr, m_nPenSize, true);
        return;
    }
    const Image* picture = canvasPicture(name);
    // The canvas is handed bare pixel data with no dimensions, so a picture of 300 by 180 must not
    // reach a canvas of 300 by 200.
    if (picture && (picture->width() != canvas->width() || picture->height() != canvas->height())) {
        logError(std::string("makeup: picture ") + name + " does not match its layer's size");
        picture = nullptr;
    }
    canvas->changeImageData(picture ? picture->data().data() : nullptr, m_nPenSize, false);
}

// Redraws the whole composite, for changes of hair, eyes or jewellery, whose extent is not
// tracked. It clears to transparent because the face picture is a separate sprite and not part of
// the composite.
void MakeUp::freshVisit() {
    if (!m_pComposite) return;
    m_pComposite->beginWithClear(Color4B{0, 0, 0, 0});
    drawComposite();
}

// The same redraw held to `area`, which must cover all that changed since the last one; update()
// collects it from the refreshed layers.
void MakeUp::freshVisit(const Rect& area) {
    if (!m_pComposite) return;
    m_pComposite->beginWithClear(Color4B{0, 0, 0, 0}, area);
    drawComposite();
}

// Expects a pass already begun by its caller, and ends it. The list runs from bottom to top, so
// blush and eye shadow lie under the eyes, and hair covers the necklace but not the earrings.
void MakeUp::drawComposite() {
    for (Sprite* sprite : {m_pBlush.get(), m_pEyeShadow.get(), m_pEyeWhite.get(), m_pEyes.get(),
                           m_pEyeLine.get(), m_pLashes.get(), m_pLipstick.get(), m_pEyebrows.get(),
                           m_pNecklace.get(), m_pHair.get(), m_pEarrings.get()})
        m_pComposite->drawNode(sprite);
    m_pComposite->end();
}

// Shows a canvas's current pixels on its layer, publishes that layer through `global` for the
// later stages, and grows `area` by the layer's box.
void MakeUp::refreshLayer(DrawImage* canvas, Sprite* layer, RefPtr<Sprite>& global, Rect& area,
                          bool& any) {
    Sprite* painted = canvas->updateImage();
    layer->setTexture(painted->getTexture());
    layer->setVisible(true);
    global = layer;
    // Filtering may reach a pixel past the layer's box: keep a margin.
    const Rect box = layer->boundingBox();
    const float x0 = box.minX() - 2, y0 = box.minY() - 2, x1 = box.maxX() + 2, y1 = box.maxY() + 2;
    // `area` holds nothing useful until the first layer is in, so that one sets it and later ones
    // extend it. Corners (10, 10)-(50, 40) joined with (30, 5)-(80, 30) give (10, 5)-(80, 40).
    if (!any) {
        area = Rect(x0, y0, x1 - x0, y1 - y0);
    } else {
        const float ax0 = std::min(area.minX(), x0), ay0 = std::min(area.minY(), y0);
        area = Rect(ax0, ay0, std::max(area.maxX(), x1) - ax0, std::max(area.maxY(), y1) - ay0);
    }
    any = true;
}

// Brings the dabs to the screen once a frame, however many moves came in between. m_bOnTable is
// the answer from the latest move, and the lip canvas stands for all five, which are created and
// dropped together.
void MakeUp::update(float) {
    if (!m_bTouchDown || m_bOnTable || !m_bDragging || !m_bTouchEnable || !m_pLipCanvas) return;
    Rect area;
    bool refreshed = false;
    auto shadow = [&] {
        refreshLayer(m_pShadowCanvas.get(), m_pEyeShadow.get(), EyeShadow, area, refreshed);
    };
    auto line = [&] {
        refreshLayer(m_pLineCanvas.get(), m_pEyeLine.get(), EyeLine, area, refreshed);
    };
    auto lashes = [&] {
        refreshLayer(m_pLashCanvas.get(), m_pLashes.get(), EyeMao, area, refreshed);
    };
    auto blush = [&] {
        refreshLayer(m_pBlushCanvas.get(), m_pBlush.get(), FaceRed, area, refreshed);
    };
    auto lip = [&] {
        refreshLayer(m_pLipCanvas.get(), m_pLipstick.get(), MouthRed, area, refreshed);
    };
    // The choice of layers has to agree with paintDab(): a canvas dabbed there but not refreshed
    // here would neither be seen nor reach its shared layer.
    const int tool = m_nCurTool;
    if (tool == 2)
        line();
    else if (tool == 4)
        shadow();
    else if (between(tool, 10, 13))
        lashes();
    else if (between(tool, 14, 23))
        blush();
    else if (between(tool, 24, 37))
        lip();
    else if (tool == kSponge && m_nPage == 2)
        line(), shadow();
    else if (tool == kSponge && m_nPage == 3)
        lashes();
    else if (tool == kSponge && between(m_nPage, 4, 5))
        blush();
    else if (tool == kSponge && between(m_nPage, 6, 7))
        lip();
    // Only the refreshed layers changed, so only where they lie is redrawn
    // (all layers, in order); nothing changed for the sponge on pages 1 and 8.
    if (refreshed) freshVisit(area);
}

// --- dressing table -------------------------------------------------------------

PagedStripRules MakeUp::tableRules() {
    // Gathers the paging constants for m_table. The two rest places are fractions of the window's
    // width, as in kItems, and must belong to the same items as leftRef and rightRef.
    PagedStripRules r;
    r.pages = kPages;
    r.slideSeconds = kSlideInSeconds;
    r.snapSeconds = kSnapSeconds;
    r.flickStep = kFlickStep;
    r.leftRef = kLeftRef, r.rightRef = kRightRef;
    r.leftRest = kItems[kLeftRef].restX, r.rightRest = kItems[kRightRef].restX;
    r.slowLeftTarget = kSlowLeftTarget, r.slowRightTarget = kSlowRightTarget;
    r.ranges.assign(std::begin(kPageRanges), std::end(kPageRanges));
    return r;
}

// Makes the items, starts them where buildX() puts them for their page, and slides them in.
// m_pItems must be complete before touches are enabled, since ToolsTouch() indexes it up to
// kItemCount without a check.
void MakeUp::initHuaZhuangTai() {
    const Size win = winSize();
    const double W = win.width, H = win.height;
    const float sw = artW();
    DressingTable::Items made(kItemCount);
    auto add = [&](int index) { addChild(made[index].get(), kZItems); };
    for (int i = 0; i < kItemCount; ++i) {
        const Item& item = kItems[i];
        made[i] = itemSprite(item);
        made[i]->setScale(sw);
        const double restX = item.restX * W,
                     restY = item.restY * H + item.liftArt * artScaleWDouble(win);
        made[i]->setPosition(m_table.buildX(restX, item.page), float(restY));
        // Home is the rest place, not the place the item is built at. kHomeCount has to reach past
        // item 37, the last one that flies home.
        if (i < kHomeCount) m_ptHome[i] = Vec2(float(restX), float(restY));
        // The first five join the stage while the others are still being made.
        if (i == 1) add(0), add(1);
        if (i == 4) add(2), add(3), add(4);
    }
    // The first five entries of kAddOrder are not read, as those items are already in. The rest
    // must name each remaining item once; among equal z-orders, the one added later draws on top.
    for (int k = 5; k < kItemCount; ++k) add(kAddOrder[k]);
    m_pItems = made;
    m_table.slideIn(m_pItems, [this] { TouchEnable(); });
}

void MakeUp::TouchEnable() { m_bTouchEnable = true; }

// More than a question: it also stores the answer in m_bOnTable, which update() and touchesEnded()
// read later.
bool MakeUp::isTouchOnHuaZhuangTai(Vec2 point) {
    m_bOnTable = m_pTableSprite->boundingBox().containsPoint(point);
    return m_bOnTable;
}

// A swipe drops the current tool and closes its list. The step is kept because the snap on release
// needs the last one.
void MakeUp::HuaZhuangTaiMove(float step) {
    m_nCurTool = kNoTool;
    hideList();
    m_fSwipeStep = DressingTable::swipe(m_pItems, step);
}

void MakeUp::HuaZhuangTaiMoveEnd() {
    const auto snap = m_table.snap(m_pItems, m_fSwipeStep, m_bSwipeRight);
    if (!snap) return;  // dragged past either end: the table stays put
    // Stored before the test for a negligible move, since the page decides which layers the sponge
    // works on.
    m_nPage = snap->page;
    // A tap after a swipe repeats the snap, which then has nowhere to go; its
    // zero-length moves would pin every item in place for 0.1 s and swallow
    // the hop of the tool the same tap hinted.
    if (std::fabs(snap->move) < kSnapNegligible) return;
    m_table.moveAll(m_pItems, snap->move);
}

// Up, back down by the same amount, then a rest, without end. The moves are relative, so the
// sponge must stand at its place before this is called.
void MakeUp::startSpongeBob() {
    const float bob = float(kSpongeBobArt * artScaleWDouble(winSize()));
    auto up = MoveBy::create(kSpongeBobSeconds, Vec2(0, bob));
    m_pSponge->runAction(
        RepeatForever::create(
            Sequence::create({up, up->reverse(), DelayTime::create(kSpongeRestSeconds)}))
            .get());
}

// --- touches ------------------------------------------------------------------------

void MakeUp::touchesBegan(const TouchSet& touches) {
    if (touches.empty()) return;
    foldToolBar();
    m_ptTouchBegan = touches.front()->getLocation();
    // The toolbar folds even while the table is still sliding in, but no tool can be picked yet.
    if (!m_bTouchEnable) return;
    m_bTouchDown = true;
    ToolsTouch(m_ptTouchBegan);
}

void MakeUp::startLongPress() {
    schedule(
        "LongPress", [this](float dt) { LongPress(dt); }, kLongPressTick);
}

void MakeUp::stopLongPress() { unschedule("LongPress"); }

// There is no break: where items overlap, later ones are handled too and the last usually decides
// the current tool.
void MakeUp::ToolsTouch(Vec2 p) {
    for (int i = 0; i < kItemCount; ++i) {
        Sprite* item = m_pItems[i].get();
        if (!item->boundingBox().containsPoint(p)) continue;
        if (i == 0 || i == 1 || i == 38 || i == 39) {
            item->setOpacity(kPressedOpacity);
            // A second tap on the same box clears the tool, and the release then makes ListShow()
            // close the list.
            m_nCurTool = m_nCurTool == i ? kNoTool : i;
        } else if (i == 2 || i == 4) {
            startLongPress();
            m_nCurTool = i;
        } else if (i == 3) {
            item->setOpacity(kPressedOpacity);
            m_nCurTool = 3;
        } else {
            m_nCurTool = i;
            if (between(i, 5, 9)) {
                item->setOpacity(kPressedOpacity);
                // Boxes 5 to 9 are styles 1 to 5. Box 7 gives style 3, and with brush 2 the lash
                // canvas takes jiemao3_2.png.
                m_nMascaraStyle = i - 4;
                setCanvasSource(m_pLashCanvas.get(),
                                format("jiemao%d_%d.png", m_nMascaraStyle, m_nLashBrush).c_str());
                // The four brushes, items 10 to 13, change their look to the chosen style.
                for (int n = 1; n <= 4; ++n)
                    m_pItems[9 + n]->setSpriteFrame(
                        format("jiemaoshua%d_%d.png", m_nMascaraStyle, n));
            } else if (between(i, 10, 13)) {
                startLongPress();
                // Items 10 to 13 are brushes 1 to 4; the style chosen earlier stays.
                m_nLashBrush = i - 9;
                setCanvasSource(m_pLashCanvas.get(),
                                format("jiemao%d_%d.png", m_nMascaraStyle, m_nLashBrush).c_str());
            } else if (between(i, 14, 23)) {
                startLongPress();
                // Items 14 to 23 map to pictures 1 to 10.
                setCanvasSource(m_pBlushCanvas.get(), format("saihong%d.png", i - 13).c_str());
            } else if (between(i, 24, 37)) {
                startLongPress();
                // Items 24 to 37 map to pictures 1 to 14.
                setCanvasSource(m_pLipCanvas.get(), format("kouhong%d.png", i - 23).c_str());
            } else if (between(i, 40, 49)) {
                item->setOpacity(kPressedOpacity);
            }
            hideList();
        }
    }
    // Tested after the items, so the sponge wins where it overlaps one.
    if (!m_pSponge->boundingBox().containsPoint(p)) return;
    m_nCurTool = kSponge;
    // The sponge erases what belongs to the page showing; where the layer
    // has a default look, it paints that back instead.
    switch (m_nPage) {
        case 2:
            setCanvasSource(m_pLineCanvas.get(), "chushiyanxian.png");
            setCanvasSource(m_pShadowCanvas.get(), nullptr);
            // Undoes the coloured brush picture that a choice from the shadow list put on.
            m_pItems[4]->setSpriteFrame("yanying shua.png");
            break;
        case 3:
            setCanvasSource(m_pLashCanvas.get(), nullptr);
            break;
        case 4:
        case 5:
            setCanvasSource(m_pBlushCanvas.get(), nullptr);
            break;
        case 6:
        case 7:
            // Picture 6 is the default lipstick that init() loads.
            setCanvasSource(m_pLipCanvas.get(), format("kouhong%d.png", 6).c_str());
            break;
        default:
            break;
    }
}

void MakeUp::LongPress(float dt) {
    m_fPressTime += dt;
    // The time is left standing, so that touchesEnded() can tell a long press from a tap and opens
    // no list.
    if (m_fPressTime > kLongPressSeconds) {
        stopLongPress();
        activeTools();
    }
}

void MakeUp::activeTools() {
    // Having no tool, or holding the sponge, gives no index into m_pItems.
    if (!between(m_nCurTool, 0, kItemCount - 1)) return;
    const float angle = tiltsUpright(m_nCurTool) ? kUprightToolTilt : kToolTilt;
    auto tilt = RotateTo::create(kTiltSeconds, angle);
    tilt->setTag(kTiltTag);
    m_pItems[m_nCurTool]->runAction(tilt.get());
}

void MakeUp::straighten(int tool) {
    if (!between(tool, 0, kItemCount - 1)) return;
    m_pItems[tool]->stopActionByTag(kTiltTag);
    m_pItems[tool]->setRotation(0);
}

void MakeUp::touchesMoved(const TouchSet& touches) {
    if (touches.empty()) return;
    // Any movement, even inside the dead zone, starts the hold time again.
    m_fPressTime = 0;
    const Vec2 loc = touches.front()->getLocation(), prev = touches.front()->getPreviousLocation();
    // Measured from where the touch began, not along the path, so a finger that comes back close
    // to its start is ignored again.
    const float dist = std::hypot(loc.x - m_ptTouchBegan.x, loc.y - m_ptTouchBegan.y);
    if (!(dist > kDeadZone)) return;
    straighten(m_nCurTool);
    stopLongPress();

    // The table test stands first so that m_bOnTable is refreshed on every move that gets this
    // far, even during a drag.
    if (isTouchOnHuaZhuangTai(loc) && !m_bDragging && m_bTouchEnable) {
        // Whole units only. A move of 3 across and 8 up pulls the tool out; equal amounts do
        // neither.
        const int dx = std::abs(int(loc.x - prev.x)), dy = std::abs(int(loc.y - prev.y));
        if (dy < dx && dx > kSwipeStepArt * artW()) {
            m_bSwipeRight = loc.x > prev.x;
            HuaZhuangTaiMove(prev.x - loc.x);
        } else if (dy > dx) {
            // Pulling a tool up out of the table.
            if (!isTouchOnList(loc)) TouchedToolsMove(loc);
        }
        return;
    }
    // Reached off the table, or anywhere once a tool is being dragged.
    if (m_nCurTool < 0 || !m_bTouchEnable) return;
    if (isTouchOnList(loc)) return;
    TouchedToolsMove(loc);
    paintDab(loc);
}

void MakeUp::TouchedToolsMove(Vec2 p) {
    hideList();
    const int tool = m_nCurTool;
    if (isPaintingTool(tool)) {
        m_bDragging = true;
        Sprite* item = m_pItems[tool].get();
        // Ends a hint hop or a flight home that would otherwise pull the tool away from the
        // finger.
        item->stopAllActions();
        item->setScale(artW());
        item->setRotation(tiltsUpright(tool) ? kUprightToolTilt : kToolTilt);
        item->setPosition(p);
    } else if (tool == kSponge) {
        m_bDragging = true;
        // Centred on the finger while dragged, which is why paintDab() needs no tip offset for the
        // sponge.
        m_pSponge->setAnchorPoint({0.5f, 0.5f});
        m_pSponge->stopAllActions();
        m_pSponge->setPosition(p);
    } else {
        // Boxes stay on the table, and update() then has nothing to refresh.
        m_bDragging = false;
    }
}

void MakeUp::paintDab(Vec2 loc) {
    const int tool = m_nCurTool;
    if (isPaintingTool(tool)) {
        // The tip is the far end of the tilted picture, up and to the left of
        // the finger: half the tool's long side along the 45-degree diagonal.
        DrawImage* canvas;
        float m;
        if (tool == 2) {
            canvas = m_pLineCanvas.get(), m = m_pItems[2]->getContentSize().width;
        } else if (tool == 4) {
            canvas = m_pShadowCanvas.get(), m = m_pItems[4]->getContentSize().width;
        } else if (between(tool, 10, 13)) {
            // The first brush's size stands for all four; blush and lipstick do the same with
            // items 14 and 24.
            canvas = m_pLashCanvas.get(), m = m_pItems[10]->getContentSize().height;
        } else if (between(tool, 14, 23)) {
            canvas = m_pBlushCanvas.get(), m = m_pItems[14]->getContentSize().width;
        } else {
            canvas = m_pLipCanvas.get(), m = m_pItems[24]->getContentSize().height;
        }
        // For a long side of 200 and a scale of 0.5, half the length is 50, and t is 50 times
        // kTipDiagonal.
        const double t = double(float(m * artScaleWDouble(winSize()) * 0.5)) * kTipDiagonal;
        canvas->updateBrushImage(Vec2(float(loc.x - t), float(loc.y + t)));
        return;
    }
    if (tool != kSponge) return;
    // The same pages and layers as in ToolsTouch(), which has already set these canvases to erase
    // or to paint the default back.
    switch (m_nPage) {
        case 2:
            m_pLineCanvas->updateBrushImage(loc);
            m_pShadowCanvas->updateBrushImage(loc);
            break;
        case 3:
            m_pLashCanvas->updateBrushImage(loc);
            break;
        case 4:
        case 5:
            m_pBlushCanvas->updateBrushImage(loc);
            break;
        case 6:
        case 7:
            m_pLipCanvas->updateBrushImage(loc);
            break;
        default:
            break;
    }
}

void MakeUp::touchesEnded(const TouchSet& touches) {
    if (touches.empty()) return;
    const Vec2 loc = touches.front()->getLocation();
    logf("makeup touch ended at %.1f,%.1f", loc.x, loc.y);
    m_bTouchDown = false;

    for (int i = 0; i < kItemCount && !m_pItems.empty(); ++i) {
        // Left out are 4 and 14 to 37, so a tap on one of those neither opens a list nor makes it
        // hop. The loop only asks whether such an item was hit; ListShow() goes by m_nCurTool.
        const bool opensOrHints = between(i, 0, 3) || between(i, 5, 13) || between(i, 38, 49);
        if (!opensOrHints || !m_pItems[i]->boundingBox().containsPoint(loc)) continue;
        if (!m_bDragging && m_fPressTime < kLongPressSeconds) ListShow();
    }
    // Cleared only now, because the loop above compares the hold time.
    m_fPressTime = 0;
    straighten(m_nCurTool);
    stopLongPress();

    // Has to come before m_bDragging is cleared below, or a tool let go over the table would count
    // as the end of a swipe.
    if (!m_bDragging && m_bOnTable && m_bTouchEnable) HuaZhuangTaiMoveEnd();
    const int tool = m_nCurTool;
    if (isPaintingTool(tool) && m_bDragging) {
        m_bDragging = false;
        // The tool stays current, so a new drag beginning off the table fetches it again without
        // another pick.
        m_pItems[tool]->runAction(MoveTo::create(kFlyHomeSeconds, m_ptHome[tool]).get());
        m_pItems[tool]->setRotation(0);
    }
    if (tool == kSponge && m_bDragging) {
        m_bDragging = false;
        m_nCurTool = kNoTool;
        // Anchor and place are both restored before the bob restarts from them.
        m_pSponge->setAnchorPoint({0, 0});
        m_pSponge->setPosition(0, m_pTableSprite->getContentSize().height * artW());
        startSpongeBob();
    }
    // The pressed look of the boxes ends with the release, unless a painting
    // tool is current.
    const int now = m_nCurTool;
    // Tools 4, 10 and 14 to 23 are included because a tapped box hands over to them: 3 to 4, 5 to
    // 9 to 10, and 40 to 49 to 14 to 23.
    if (now == kNoTool || now == 0 || now == 1 || between(now, 3, 10) || between(now, 14, 23) ||
        now == 38 || now == 39) {
        for (int i = 0; i < kItemCount && !m_pItems.empty(); ++i)
            if (i == 0 || i == 1 || i == 3 || between(i, 5, 9) || between(i, 38, 49))
                m_pItems[i]->setOpacity(255);
    }
}

// --- lists and hints ---------------------------------------------------------------

bool MakeUp::isTouchOnList(Vec2 point) const {
    // A hidden frame keeps its box, so visibility is tested too; otherwise it would block painting
    // at the right edge.
    return m_pListFrame->isVisible() && m_pListFrame->boundingBox().containsPoint(point);
}

void MakeUp::hideList() {
    if (m_pItemList) m_pItemList->setVisible(false);
    m_pListFrame->setVisible(false);
}

void MakeUp::showList() {
    if (m_pItemList) m_pItemList->setVisible(true);
    m_pListFrame->setVisible(true);
}

// Carries out a tap on the current tool: opens its list if it has one, makes a tool hop, or, with
// no tool left, closes the list.
void MakeUp::ListShow() {
    const int tool = m_nCurTool;
    const ToolList* list = nullptr;
    for (const ToolList& l : kToolLists)
        if (l.tool == tool) list = &l;
    if (list) {
        playEffect("buttondown.wav");
        showList();
        // The shared patterns for the hair and the jewellery.
        const char* pattern = tool == 0    ? hairName
                              : tool == 38 ? nodeRingName
                              : tool == 39 ? erHuanName
                                           : list->pattern;
        if (m_pItemList) m_pItemList->ChangeListContent(list->cells, pattern);
        // Only the first opening of each tool's list in a visit makes this scroll.
        if (!m_bListOpened[tool]) {
            m_bListOpened[tool] = 1;
            if (m_pItemList) m_pItemList->setContentOffset(kListScrollSeconds);
        }
        if (between(tool, 2, 4)) ToolsAction();
    } else if (between(tool, 5, 13) || between(tool, 40, 49)) {
        ToolsAction();
    } else if (tool == kNoTool) {
        hideList();
    }
}

void MakeUp::touchOnListByIndex(int index) {
    logf("touched on %d", index);
    if (!m_pListFrame->isVisible()) return;
    // Cells count from 0 and pictures from 1.
    const int n = index + 1;
    switch (m_nCurTool) {
        case 0:
            playEffect("buttonclothes.wav");
            m_nHairIndex = n;
            m_pHair->setTexture(TextureCache::instance().addImage(format("faxing%d.png", n)));
            freshVisit();
            break;
        case 1:
            playEffect("buttonclothes.wav");
            m_nEyeIndex = n;
            m_pEyes->setTexture(TextureCache::instance().addImage(format("yanjing%d.png", n)));
            freshVisit();
            break;
        case 2:
            playEffect("buttonclothes.wav");
            // Only the source for coming dabs changes; the face stays as it is until the pen is
            // used.
            setCanvasSource(m_pLineCanvas.get(), format("yanxian%d.png", n).c_str());
            ToolsAction();
            break;
        case 3:
        // Box 3 and brush 4 share this list. Once the box is tapped, ToolsAction() has made 4 the
        // current tool.
        case 4:
            playEffect("buttonclothes.wav");
            setCanvasSource(m_pShadowCanvas.get(), format("yanying%d.png", n).c_str());
            m_pItems[4]->setSpriteFrame(format("_yanyingbi%d.png", n));
            ToolsAction();
            break;
        case 38:
        case 39: {
            playEffect("buttonclothes.wav");
            const bool necklace = m_nCurTool == 38;
            Sprite* jewel = necklace ? m_pNecklace.get() : m_pEarrings.get();
            if (index == 0) {
                // Nothing worn here; the stored choice stays for the later stages.
                jewel->setVisible(false);
            } else {
                (necklace ? m_nNodeRingIndex : m_nErHuanIndex) = index + 1;
                // Cell 0 is the empty choice, so cell 3 shows picture 3 but is stored as 4, the
                // form in which init() reads it back.
                jewel->setTexture(TextureCache::instance().addImage(
                    format(necklace ? "xianglian%d.png" : "erhuan%d.png", index)));
                jewel->setVisible(true);
            }
            freshVisit();
            break;
        }
        default:
            break;
    }
}

void MakeUp::hint(int item) {
    playEffect("jump.mp3");
    Sprite* sprite = m_pItems[item].get();
    // An earlier hop may have been stopped halfway. As the hop is relative, starting anywhere but
    // home would leave the tool displaced.
    sprite->setPosition(m_ptHome[item]);
    auto hop = MoveBy::create(kHintHopSeconds, Vec2(0, float(kHintHopArt * artH())));
    sprite->runAction(Sequence::create({hop, hop->reverse()}).get());
}

// Makes the tool that goes with the current pick hop, and makes it current so the next drag uses
// it.
void MakeUp::ToolsAction() {
    for (auto& item : m_pItems) item->stopAllActions();
    const int tool = m_nCurTool;
    int hinted = -1;
    // Shadow box 3 points to brush 4, the mascara boxes to the first lash brush, and blush boxes
    // 40 to 49 to brushes 14 to 23.
    if (tool == 2 || tool == 4)
        hinted = tool;
    else if (tool == 3)
        hinted = 4;
    else if (between(tool, 5, 9))
        hinted = 10;
    else if (between(tool, 40, 49))
        hinted = tool - 26;
    else if (between(tool, 10, 13))
        hinted = tool;  // a tapped lash brush hops itself, as the pen and the brush do
    if (hinted < 0) return;
    m_nCurTool = hinted;
    hint(hinted);
}

// --- state ------------------------------------------------------------------------

void MakeUp::describeStage(Json& out) const { QUELLORA_DESCRIBE_STAGE(QUELLORA_MAKEUP_STATE) }
