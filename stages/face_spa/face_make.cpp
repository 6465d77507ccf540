/*
 * Builds the spa scene, then turns each touch into a tap, a long press, a table swipe or a tool
 * drag. m_nCurTool ties the steps together: ToolsTouch sets it at touch down, touchMoved carries
 * that tool and works along the finger's path, and touchEnded closes with either a page snap or
 * the tool's release. One index serves m_pItems and spa::kTable alike, so a row's kind, reach,
 * sound and emitter steer a common path, while treatmentOf supplies what differs between tools. No
 * item can be picked until the table's slide-in has called TouchEnable. Eraser tools cut into
 * m_pComposite, the picture lying over the face sprites, and Spot tools call their treatment
 * instead.
 */
#include "stages/face_spa/face_make.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "app/game_state.h"
#include "app/host_bridge.h"
#include "app/layout.h"
#include "app/navigation.h"
#include "app/state_json.h"
#include "scenes/curtain.h"
#include "scenes/tool_bar.h"
#include "stages/face_spa/face_spa_layout.h"
#include "stages/face_spa/treatments/treatment.h"

using namespace qe;
using spa::kClear;

int FaceMake::m_nTweezerStep = 1;

// A tool's number is its place in m_ptHome, so the tools come first.
static_assert(spa::kTools == std::tuple_size_v<decltype(FaceMake::m_ptHome)>);

namespace {

constexpr const char* kLongPressKey = "LongPress";
constexpr int kTiltTag = 45;  // the long press's tilt, stopped at release

Size win() { return spa::winSize(); }
float artScale() { return artScaleH(win()); }    // the face
float tableScale() { return artScaleW(win()); }  // the table and its items

bool contains(const Rect& r, Vec2 p) { return r.containsPoint(p); }
// The smallest rectangle round both: (0, 0, 10, 10) and (20, 5, 10, 10) give (0, 0, 30, 15). An
// empty rectangle is not skipped, its corner still stretches the result, so a running union has to
// start from a real box.
Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return Rect(x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0);
}
float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The emitters, in the order they are added: the slot a row names, the
// description, the z and the member that holds it.
struct Emitter {
    spa::Particle slot;
    const char* file;
    int z;
    // A pointer to member lets one table serve InitParticle, which fills the members, and
    // parkParticles and emitter, which read them. A new emitter needs a row here and a member, and
    // no change in those three.
    ParticleSystem* FaceMake::*member;
};
const Emitter kEmitters[] = {
    {spa::Particle::Spray, "penshui.plist", spa::kZParticles, &FaceMake::m_pSprayParticle},
    {spa::Particle::Powder, "fenshua.plist", spa::kZParticles, &FaceMake::m_pPowderParticle},
    {spa::Particle::Foundation, "fendi.plist", spa::kZParticles, &FaceMake::m_pFoundationParticle},
    {spa::Particle::Steam, "zhenglianqi.plist", spa::kZSteam, &FaceMake::m_pSteamParticle},
};

}  // namespace

// Rest positions are stored as offsets from the window's centre, so 0.5 is added to get the
// fraction from the left edge that the strip rules use: an ax of -0.2 becomes 0.3.
PagedStripRules FaceMake::tableRules() {
    PagedStripRules r;
    r.pages = spa::kPages;
    r.slideSeconds = spa::kSlideSeconds;
    r.snapSeconds = spa::kSnapSeconds;
    r.flickStep = 10;
    // After a step to the right the first shower head is the reference, the
    // first bottle otherwise.
    r.rightRef = spa::kShower1;
    r.rightRest = 0.5 + spa::kTable[spa::kShower1].ax;
    r.leftRef = spa::kFirstBottle;
    r.leftRest = 0.5 + spa::kTable[spa::kFirstBottle].ax;
    // The slow targets equal the rest positions, so a slow release also ends exactly on a page.
    // With W = 1000 and a reference resting at 300, a strip let go with it at -650 and matched to
    // page 2 moves by 300 - 1000 + 650 = -50, which brings it to -700, its place on page 2.
    r.slowRightTarget = r.rightRest;
    r.slowLeftTarget = r.leftRest;
    r.ranges.assign(std::begin(spa::kPageRanges), std::end(spa::kPageRanges));
    return r;
}

RefPtr<Scene> FaceMake::scene() { return sceneWith<FaceMake>(); }
RefPtr<FaceMake> FaceMake::create() { return createLayer<FaceMake>(); }

// kx and ky are fractions of the girl's unscaled picture, measured from the window's centre. With
// a window 1000 wide, a picture 600 wide and a scale of 1, kx = 0.1 gives x = 500 + 60 = 560. It
// reads m_pGirl, so init has to create the girl before it places any flaw.
Vec2 FaceMake::facePoint(double kx, double ky) const {
    const Size w = win();
    const Size g = m_pGirl->getContentSize();
    const double s = artScale();
    return Vec2(float(0.5 * w.width + kx * g.width * s), float(0.5 * w.height + ky * g.height * s));
}

// The place of an item while its own page shows, so it holds no page offset. The fractions are of
// the window, but the lift is in art units and grows with the table's scale.
Vec2 FaceMake::restPoint(int item) const {
    const Size w = win();
    const spa::Item& it = spa::kTable[std::size_t(item)];
    return Vec2(float(0.5 * w.width + it.ax * w.width),
                float(0.5 * w.height + it.ay * w.height + spa::kItemLift * artScaleWDouble(w)));
}

bool FaceMake::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::Targeted, 0, false);
    const Size w = win();
    const float s = artScale(), t = tableScale();
    const Vec2 centre(w.width * 0.5f, w.height * 0.5f);

    // Curtain, stage number 2, toolbar.
    initStage(kStageFaceSpa, spa::kZToolBar);

    auto centred = [&](RefPtr<Sprite> sp) {
        sp->setPosition(centre);
        sp->setScale(s);
        return sp;
    };
    auto background = centred(Sprite::create("background_mask.png"));
    auto girl = centred(Sprite::create("renwu_mask.png"));
    auto table = Sprite::createWithSpriteFrameName("huazhuangtai.png");
    table->setScale(t);
    table->setAnchorPoint({0.5f, 0});
    table->setPosition(w.width * 0.5f, 0);
    auto towel = centred(Sprite::create("toujin.png"));
    // The members are plain pointers. The local RefPtrs keep the sprites alive until addChild
    // hands them to the graph, so each sprite has to be added before init returns.
    m_pBackground = background.get(), m_pGirl = girl.get(), m_pTableSprite = table.get();
    m_pHeadTowel = towel.get();
    addChild(m_pBackground, spa::kZBackground);
    addChild(m_pGirl, spa::kZGirl);
    addChild(m_pHeadTowel, spa::kZFace);
    addChild(m_pTableSprite, spa::kZTable);

    // The eraser is never added to the scene, so this RefPtr is what keeps it alive. touchMoved
    // places it for each dab and draws it into the composite by hand.
    m_pEraser = Sprite::createWithSpriteFrameName("Eraser.png");
    m_pEraser->setScale(s);
    m_pEraser->setPosition(-w.width, w.height);

    auto mask1 = centred(Sprite::create("mianmo1.png"));
    auto mask2 = centred(Sprite::create("mianmo2.png"));
    m_pMaskLayer1 = mask1.get(), m_pMaskLayer2 = mask2.get();
    addChild(m_pMaskLayer1, spa::kZMaskRaised);
    addChild(m_pMaskLayer2, spa::kZMask2);

    m_pComposite = RenderTexture::create(int(w.width), int(w.height));
    // The composite can be null, and the stage then still runs: drawing, clearing and the snapshot
    // each test for it first.
    if (m_pComposite) {
        m_pComposite->setPosition(centre);
        addChild(m_pComposite.get(), spa::kZComposite);
    }

    auto dark = Sprite::createWithSpriteFrameName("yandai.png");
    m_pDarkCircles = dark.get();
    m_pDarkCircles->setScale(s);
    m_pDarkCircles->setPosition(facePoint(spa::kDarkCircles.kx, spa::kDarkCircles.ky));
    addChild(m_pDarkCircles, spa::kZMarks);

    // Blemishes count from 1 to 7 to match m_nBlemishDone, while kBlemishes counts from 0, hence
    // the k - 1.
    for (int k = 1; k <= 7; ++k) {
        auto b = Sprite::createWithSpriteFrameName("fenci1.png");
        b->setScale(s);
        const spa::FacePoint& f = spa::kBlemishes[std::size_t(k - 1)];
        b->setPosition(facePoint(f.kx, f.ky));
        m_pBlemishes[std::size_t(k)] = b.get();
        addChild(b.get(), spa::kZFace);
    }

    for (int i = 0; i < 10; ++i) {
        // Five pictures serve ten hairs. Hairs 5 to 9 reuse them mirrored through a negative x
        // scale: hair 7 is frame 2 flipped.
        auto hair = Sprite::createWithSpriteFrameName(spa::kHairFrames[std::size_t(i % 5)]);
        if (i < 5)
            hair->setScale(s);
        else
            hair->setScale(-s, s);
        const spa::FacePoint& f = spa::kHairs[std::size_t(i)];
        hair->setPosition(facePoint(f.kx, f.ky));
        m_pHairs[std::size_t(i)] = hair.get();
        addChild(hair.get(), spa::kZFace);  // the graph owns it from here
    }
    auto flying = Sprite::createWithSpriteFrameName("zaMei.png");
    m_pFlyingHair = flying.get();
    m_pFlyingHair->setScale(s);
    // This reads the last hair's position, so it has to come after the loop that fills m_pHairs.
    m_pFlyingHair->setPosition(m_pHairs[9]->getPosition());
    m_pFlyingHair->setVisible(false);
    addChild(m_pFlyingHair, spa::kZFace);

    for (int i = 0; i < 5; ++i) {
        auto drop = Sprite::create("shuiDi.png");
        const spa::FacePoint& f = spa::kDrops[std::size_t(i)];
        drop->setPosition(facePoint(f.kx, f.ky));
        m_ptDropHome[std::size_t(i)] = drop->getPosition();
        drop->setScale(s);
        drop->setVisible(false);
        addChild(drop.get(), spa::kZFace);
        m_pDrops.push_back(drop);
    }

    auto freckles = centred(Sprite::create("queBan.png"));
    m_pFreckles = freckles.get();
    addChild(m_pFreckles, spa::kZMarks);

    // The composite starts as the whole face with its flaws and the towel.
    if (m_pComposite) {
        // Drawing order is stacking order, so the towel goes last to cover the hairs and marks at
        // its edge. The sprites must already have their final position and scale, because the
        // composite keeps the pixels as drawn and does not follow later changes.
        m_pComposite->begin();
        m_pComposite->drawNode(m_pGirl);
        m_pComposite->drawNode(m_pDarkCircles);
        m_pComposite->drawNode(m_pFreckles);
        for (int k = 1; k <= 7; ++k) m_pComposite->drawNode(m_pBlemishes[std::size_t(k)]);
        for (Sprite* hair : m_pHairs) m_pComposite->drawNode(hair);
        for (const auto& drop : m_pDrops) m_pComposite->drawNode(drop.get());
        m_pComposite->drawNode(m_pHeadTowel);
        m_pComposite->end();
    }

    m_pItems.clear();
    InitParticle();
    InitHuaZhuangTai();
    scheduleUpdate();
    showAdmobJNI();
    return true;
}

void FaceMake::onExit() {
    // Left mid-drag (the back key): the release never comes, so the drag's
    // sounds stop here.
    if (m_bShowerSound && m_nShowerSoundId) AudioEngine::instance().stopEffect(m_nShowerSoundId);
    if (m_bBlushSound && m_nBlushSoundId) AudioEngine::instance().stopEffect(m_nBlushSoundId);
    m_bShowerSound = m_bBlushSound = false;
    m_pItems.clear();
    m_pDrops.clear();
    m_pEraser = nullptr;
    m_pComposite = nullptr;
    m_pFaceSnapshot = nullptr;
    StageLayer::onExit();
}

// ---- particles ------------------------------------------------------------------

void FaceMake::InitParticle() {
    const Size w = win();
    for (const Emitter& e : kEmitters) {
        auto p = ParticleSystem::create(e.file);
        p->setPosition(-0.5f * w.width, -0.5f * w.height);
        addChild(p.get(), e.z);
        this->*e.member = p.get();
    }
}

// Emitters wait off the window while no tool carries them.
void FaceMake::parkParticles() {
    // Half a window left of and below the origin.
    const Size w = win();
    for (const Emitter& e : kEmitters)
        (this->*e.member)->setPosition(-0.5f * w.width, -0.5f * w.height);
}

// Gives null for a slot that has no row in kEmitters, and TouchedToolsMove then carries the tool
// without particles.
ParticleSystem* FaceMake::emitter(spa::Particle slot) const {
    for (const Emitter& e : kEmitters)
        if (e.slot == slot) return this->*e.member;
    return nullptr;
}

// ---- dressing table -------------------------------------------------------------

void FaceMake::InitHuaZhuangTai() {
    const float t = tableScale();
    // Sprites are created and added in kCreationOrder but collected by table index, because the
    // rest of the stage uses one index for both m_pItems and kTable. kCreationOrder must name
    // every index: one left out would put a null item into the strip.
    std::array<RefPtr<Sprite>, spa::kItems> made;
    for (int index : spa::kCreationOrder) {
        const spa::Item& it = spa::kTable[std::size_t(index)];
        auto item = Sprite::createWithSpriteFrameName(it.frame);
        item->setScale(t);
        // The eye mask's table row repeats the plate's, so it rests on it.
        const Vec2 rest = restPoint(index);
        item->setPosition(m_table.buildX(rest.x, it.page), rest.y);
        // This keeps the rest point and not the shifted build position, so it is where the tool
        // belongs once its own page shows. Props have no entry, since m_ptHome has room for the
        // tools only.
        if (it.kind != spa::Kind::Prop) m_ptHome[std::size_t(index)] = rest;
        addChild(item.get(), it.z);
        made[std::size_t(index)] = item;
    }
    for (const auto& item : made) m_pItems.push_back(item);
    // The callback comes once per item. Repeating it changes nothing, as TouchEnable only sets a
    // flag.
    m_table.slideIn(m_pItems, [this] { TouchEnable(); });
}

bool FaceMake::IsTouchedOnDesk(Vec2 point) const {
    return contains(m_pTableSprite->boundingBox(), point);
}

void FaceMake::HuaZhuangTaiMove(float step) {
    // Stays set until the finger lifts, so a swipe that turns vertical on the table cannot become
    // a tool drag halfway. Clearing the current tool also keeps the release from being taken for a
    // tap on it.
    m_bTableMoving = true;
    m_nCurTool = -1;
    // The step stops every action: a tool still flying home from a drag or
    // hopping would stay where it was cut off, hanging over the face. Put the
    // tools on their rest points first, read from the first bottle, which
    // only ever moves with the table.
    const float w = win().width;
    // The first bottle's rest x is used without a page term, so this is the table's shift only as
    // long as that bottle belongs to page 1.
    const float shift =
        m_pItems[spa::kFirstBottle]->getPositionX() - restPoint(spa::kFirstBottle).x;
    for (int i = 0; i < spa::kItems; ++i) {
        const spa::Item& it = spa::kTable[std::size_t(i)];
        if (it.kind == spa::Kind::Prop) continue;
        const Vec2 home = m_ptHome[std::size_t(i)];
        // With W = 1000 and page 3 showing, shift is -2000, so a page 3 tool with home x 300 goes
        // to 300 + 2000 - 2000 = 300, and a page 4 tool with the same home goes to 1300, one
        // window to the right.
        m_pItems[std::size_t(i)]->setPosition(home.x + float(it.page - 1) * w + shift, home.y);
    }
    m_fSwipeStep = DressingTable::swipe(m_pItems, step);
}

// Runs after every touch that did not become a drag, taps included. Without a matching range the
// page number and the items stay as they are.
void FaceMake::HuaZhuangTaiMoveEnd() {
    m_bTableMoving = false;
    if (auto snap = m_table.snap(m_pItems, m_fSwipeStep, m_bSwipeRight)) {
        m_nPage = snap->page;
        // Turning away from the brush's page forgets that the brush was picked.
        if (m_nPage != spa::kTable[spa::kBrush].page) m_bBrushPicked = false;
        // Leaving a page takes any face mask off at once.
        if (m_nPage != m_nLastPage) {
            m_nLastPage = m_nPage;
            reorderChild(m_pMaskLayer1, spa::kZMaskAway2);
            reorderChild(m_pMaskLayer2, spa::kZMaskAway1);
            // Clearing the composite uncovers the face sprites beneath it, so the face appears in
            // its current state and not as it was last drawn.
            if (m_pComposite) m_pComposite->clear(kClear);
        }
        m_table.moveAll(m_pItems, snap->move);
    }
    // Water drops live only while the steamer's page shows.
    if (m_nPage != spa::kTable[spa::kSteamer].page) {
        for (std::size_t i = 0; i < m_pDrops.size(); ++i) {
            m_nDropShown[i] = 0;
            m_pDrops[i]->setVisible(false);
            m_pDrops[i]->stopAllActions();
        }
    }
}

// The hop goes to absolute window points, which fit only while the tool's own page shows. That
// holds for a tapped tool, since a finger can only reach items inside the window.
void FaceMake::hop(int tool) {
    Sprite* item = m_pItems[std::size_t(tool)].get();
    const Vec2 home = m_ptHome[std::size_t(tool)];
    const float rise = float(spa::kHopRise * tableScale());
    item->runAction(Sequence::create({MoveTo::create(spa::kHopSeconds, {home.x, home.y + rise}),
                                      MoveTo::create(spa::kHopSeconds, home)})
                        .get());
}

void FaceMake::sendHome(int item) {
    Sprite* tool = m_pItems[std::size_t(item)].get();
    tool->runAction(MoveTo::create(spa::kHopSeconds, m_ptHome[std::size_t(item)]).get());
    tool->setRotation(0);
}

// A tap: a tool hops, a prop makes its partner hop; what lies on a prop, and
// the prop under it, stay still.
void FaceMake::ToolsTouchEnd() {
    const spa::Item* row = heldRow();
    // m_nCurTool is left set on this path and cleared only after a real hop.
    if (!row || row->holdsPartner || spa::kLiesOn[std::size_t(m_nCurTool)] >= 0) return;
    const int hopper =
        row->kind == spa::Kind::Prop ? spa::kPartner[std::size_t(m_nCurTool)] : m_nCurTool;
    playEffect("jump.mp3");
    hop(hopper);
    m_nCurTool = -1;
}

// ---- touches --------------------------------------------------------------------

bool FaceMake::touchBegan(Touch* touch) {
    foldToolBar();
    // Stored even while touches are disabled, because touchMoved measures its dead zone from here.
    m_ptTouchBegan = touch->getLocation();
    if (m_bTouchEnable && !m_bDragging) ToolsTouch(m_ptTouchBegan);
    return true;
}

// Every item under the finger is tried in turn, and the last one tried is
// the current tool, unless an eraser takes the touch first.
void FaceMake::ToolsTouch(Vec2 point) {
    for (int i = 0; i < int(m_pItems.size()); ++i) {
        Sprite* item = m_pItems[std::size_t(i)].get();
        if (!contains(item->boundingBox(), point)) continue;
        // Set before pick is called, so heldRow and workPoint already answer for this tool inside
        // the treatment.
        m_nCurTool = i;
        const spa::Item& row = spa::kTable[std::size_t(i)];
        if (row.longPress)
            schedule(
                kLongPressKey, [this](float dt) { LongPress(dt); }, spa::kLongPressInterval);
        if (row.stopsOnPick) item->stopAllActions();
        if (row.kind == spa::Kind::Prop) {
            // A prop that holds its partner passes the touch on to it. The partner's pick is not
            // called here; that happens only if the finger is also inside the partner's own box.
            if (row.holdsPartner)
                m_nCurTool = spa::kPartner[std::size_t(i)];
            else
                item->setOpacity(100);  // dimmed until the touch ends
            continue;
        }
        treatmentOf(row.effect).pick(*this, i);
        // Stopping here keeps an item later in the table from replacing the eraser as current
        // tool.
        if (row.kind == spa::Kind::Eraser) return;
    }
}

void FaceMake::LongPress(float dt) {
    // The time is left above the limit once the press has fired, and touchEnded reads that to tell
    // a long press from a tap.
    m_fPressTime += dt;
    if (m_fPressTime > spa::kLongPressSeconds) {
        unschedule(kLongPressKey);
        activeTools();
    }
}

void FaceMake::activeTools() {
    if (m_nCurTool < 0 || m_nCurTool >= int(m_pItems.size())) return;
    auto tilt = RotateTo::create(spa::kTiltSeconds, spa::kTiltDegrees);
    tilt->setTag(kTiltTag);
    m_pItems[std::size_t(m_nCurTool)]->runAction(tilt.get());
}

void FaceMake::touchMoved(Touch* touch) {
    const Vec2 loc = touch->getLocation(), prev = touch->getPreviousLocation();
    // The distance is taken from where the touch began, not from the last event. Small trembling
    // therefore neither moves anything nor cancels a long press that is being timed.
    if (distance(loc, m_ptTouchBegan) <= spa::kDeadZone) return;
    m_fPressTime = 0;
    unschedule(kLongPressKey);

    if (IsTouchedOnDesk(loc) && !m_bDragging && m_bTouchEnable) {
        // Cut to whole points before comparing, and a tie does nothing: a step of 6.9 across and
        // 6.2 down counts as 6 and 6, so it neither swipes nor starts a drag.
        const int dx = std::abs(int(loc.x - prev.x)), dy = std::abs(int(loc.y - prev.y));
        if (dy < dx && dx > spa::kSwipeMinStep * tableScale()) {
            m_bSwipeRight = loc.x > prev.x;
            // The step is positive to the left and swipe subtracts it: from x 300 to 280 the step
            // is 20, and every item moves 20 to the left with the finger.
            HuaZhuangTaiMove(prev.x - loc.x);
        } else if (dy > dx) {
            // The first step of a drag out of the table: no treatment yet.
            if (!m_bTableMoving) TouchedToolsMove(loc);
        }
        return;
    }
    // Reached off the table, or anywhere once a drag has begun, so a tool carried back over the
    // table keeps working and does not swipe it.
    if (m_nCurTool < 0 || !m_bTouchEnable) return;
    TouchedToolsMove(loc);

    // The sweep: points one point apart from the finger back to where it was.
    const float dist = distance(loc, prev);
    const spa::Item* row = heldRow();
    if (dist <= 1 || !m_pComposite || !row) return;
    // A move of 3.6 points gives n = 3, with points 0, 1 and 2 away from the finger. Moves of one
    // point or less have already returned, so dist is never zero in the division below.
    const int n = int(dist);
    if (row->kind != spa::Kind::Eraser) {
        if (row->kind == spa::Kind::Spot)
            for (int i = 0; i < n; ++i) sweepStep();
        return;
    }
    // A dab changes only the eraser's box, so only the union of the boxes is
    // drawn into and refreshed; filtering may reach a pixel past a box.
    std::vector<Vec2> dabs(static_cast<std::size_t>(n));
    Rect area;
    for (int i = 0; i < n; ++i) {
        dabs[std::size_t(i)] = workPoint(loc + (prev - loc) * (float(i) / dist));
        m_pEraser->setPosition(dabs[std::size_t(i)]);
        const Rect box = m_pEraser->boundingBox();
        area = i == 0 ? box : unite(area, box);
    }
    // Two points of margin on each side: the corner moves by 2 and the size grows by 4.
    m_pComposite->begin(
        Rect(area.minX() - 2, area.minY() - 2, area.size.width + 4, area.size.height + 4));
    m_pEraser->setBlendFunc(BlendFunc::erase());
    for (Vec2 at : dabs) {
        m_pEraser->setPosition(at);
        m_pComposite->drawNode(m_pEraser.get());
    }
    m_pComposite->end();
}

// Uses the unrotated picture height, so tilting the tool does not change its reach as the height
// of a bounding box would.
float FaceMake::toolHeight() const {
    if (m_nCurTool < 0 || m_nCurTool >= int(m_pItems.size())) return 0;
    return m_pItems[std::size_t(m_nCurTool)]->getContentSize().height * tableScale();
}

void FaceMake::playOncePerDrag(const char* name, bool& flag, unsigned& id) {
    if (flag) return;
    // Set even when sound is off, so turning sound on in the middle of a drag does not start the
    // effect. The flag falls again in touchEnded or onExit.
    flag = true;
    if (soundOn()) id = AudioEngine::instance().playEffect(name);
}

void FaceMake::playDragSound(spa::Sound sound) {
    switch (sound) {
        case spa::Sound::None:
            return;
        case spa::Sound::Shower:
            return playOncePerDrag("shower.mp3", m_bShowerSound, m_nShowerSoundId);
        case spa::Sound::Blush:
            return playOncePerDrag("blush.wav", m_bBlushSound, m_nBlushSoundId);
    }
}

// The held tool follows the finger, carrying its emitter (placed where the
// tool stood) and its sound; a tool with a long press is held tilted.
void FaceMake::TouchedToolsMove(Vec2 point) {
    // Set before the row is checked, so a drag with no tool, or one that began on a prop, still
    // ends in ToolsMoveEnd and does not snap the table.
    m_bDragging = true;
    const spa::Item* row = heldRow();
    if (!row || row->kind == spa::Kind::Prop) return;
    Sprite* item = m_pItems[std::size_t(m_nCurTool)].get();
    const Vec2 before = item->getPosition();
    treatmentOf(row->effect).dragStep(*this, *item);
    if (ParticleSystem* p = emitter(row->particle)) p->setPosition(workPoint(before));
    playDragSound(row->sound);
    if (row->longPress) item->setRotation(spa::kTiltDegrees);
    // A hop or tilt still running would go on writing the position or rotation after this step and
    // pull the tool away from the finger.
    item->stopAllActions();
    item->setScale(tableScale());
    item->setPosition(point);
}

void FaceMake::touchEnded(Touch* touch) {
    logf("touched on %d", m_nCurTool);
    (void)touch;
    // Has to come before m_fPressTime is reset, since that time separates a tap from a long press.
    // After a swipe it does nothing, as no tool is current then.
    if (!m_bDragging && m_fPressTime < spa::kLongPressSeconds) ToolsTouchEnd();
    m_fPressTime = 0;
    unschedule(kLongPressKey);
    // All items are reset, not just the current one, because a single touch can dim several props.
    // Only the tilt is stopped, by its tag, so a hop begun just above goes on.
    for (const auto& item : m_pItems) {
        // A tilt still turning when the finger lifts would finish after the
        // reset below and leave the tool tilted on the table.
        item->stopActionByTag(kTiltTag);
        item->setOpacity(255);
        item->setRotation(0);
    }
    if (!m_bDragging && m_bTouchEnable)
        HuaZhuangTaiMoveEnd();
    else if (m_bTouchEnable)
        ToolsMoveEnd();
    if (m_bShowerSound) {
        if (m_nShowerSoundId) AudioEngine::instance().stopEffect(m_nShowerSoundId);
        m_bShowerSound = false;
    }
    if (m_bBlushSound) {
        m_bBlushSound = false;
        if (m_nBlushSoundId) AudioEngine::instance().stopEffect(m_nBlushSoundId);
    }
}

void FaceMake::ToolsMoveEnd() {
    m_bDragging = false;
    const int tool = m_nCurTool;
    const spa::Item* row = heldRow();
    // m_nCurTool is cleared only after release, so the treatment can still use heldRow and
    // workPoint. m_bSteamReady also still holds at this point, since update drops it only on a
    // later frame.
    if (row && row->kind != spa::Kind::Prop)
        treatmentOf(row->effect).release(*this, tool, *m_pItems[std::size_t(tool)]);
    parkParticles();
    if (row) m_pItems[std::size_t(tool)]->setRotation(0);
    m_nCurTool = -1;
}

// ---- face masks -----------------------------------------------------------------

void FaceMake::StoreRenderImage() {
    if (!m_pComposite) return;
    RefPtr<Image> image = m_pComposite->newImage();
    if (!image) return;
    // Through the cache under a key that is gone at once: the sprite keeps
    // the texture alive, nothing else may find it.
    RefPtr<Texture2D> texture(TextureCache::instance().addImage(*image, "markedface.png"));
    TextureCache::instance().removeTextureForKey("markedface.png");
    if (!texture) return;
    m_pFaceSnapshot = Sprite::createWithTexture(texture.get());
    // The composite is as large as the window and centred, so its picture centred the same way
    // lies exactly over the place it was taken from.
    m_pFaceSnapshot->setPosition(win().width * 0.5f, win().height * 0.5f);
}

// Needs both the composite and a snapshot to exist, since neither is tested here.
void FaceMake::fullRedraw() {
    m_pComposite->beginWithClear(kClear);
    m_pComposite->drawNode(m_pGirl);
    m_pComposite->drawNode(m_pFreckles);
    for (int k = 1; k <= 7; ++k) m_pComposite->drawNode(m_pBlemishes[std::size_t(k)]);
    for (Sprite* hair : m_pHairs) m_pComposite->drawNode(hair);
    for (const auto& drop : m_pDrops) m_pComposite->drawNode(drop.get());
    m_pComposite->drawNode(m_pDarkCircles);
    m_pComposite->drawNode(m_pFaceSnapshot.get());
    m_pComposite->drawNode(m_pHeadTowel);
    m_pComposite->end();
}

bool FaceMake::snapshotFace() {
    if (!m_pComposite) return false;
    StoreRenderImage();
    return m_pFaceSnapshot != nullptr;
}

// Null for -1 and for any index beyond the items built so far. A prop does return its row, so
// callers that need a tool also have to check the kind.
const spa::Item* FaceMake::heldRow() const {
    if (m_nCurTool < 0 || m_nCurTool >= int(m_pItems.size())) return nullptr;
    return &spa::kTable[std::size_t(m_nCurTool)];
}

// The reach is given in tool heights, to the left and upwards. With a height of 200, a left reach
// of 0.5 and an up reach of 0.25, a tool at (400, 300) works at (300, 350).
Vec2 FaceMake::workPoint(Vec2 p) const {
    const spa::Item* row = heldRow();
    if (!row) return p;
    const float h = toolHeight();
    return Vec2(float(p.x - row->reach.left * h), float(p.y + row->reach.up * h));
}

void FaceMake::sweepStep() {
    const spa::Item* row = heldRow();
    if (!row) return;
    const Vec2 at = workPoint(m_pItems[std::size_t(m_nCurTool)]->getPosition());
    treatmentOf(row->effect).sweepPoint(*this, at);
}

// ---- the steam timer --------------------------------------------------------------

void FaceMake::update(float dt) {
    // Time counts from the moment the steamer becomes the current tool, even before it is dragged.
    // The first frame with another tool or none sets it back to zero, so separate holds do not add
    // up.
    if (m_nCurTool == spa::kSteamer) {
        m_fSteamTime += dt;
        if (m_fSteamTime > spa::kSteamSeconds) {
            m_bSteamReady = true;
            logf("111");
        }
    } else {
        m_fSteamTime = 0;
        m_bSteamReady = false;
    }
}

// ---- state --------------------------------------------------------------------------

namespace {

// The seven blemishes (slot 0 is unused).
Json blemishesState(const std::array<Sprite*, 8>& blemishes) {
    Json a = Json::array();
    for (std::size_t k = 1; k < blemishes.size(); ++k) a.push_back(nodeState(blemishes[k]));
    return a;
}

// The snapshot's node fields with its picture's {w, h, opaque}.
Json snapshotState(const RefPtr<Sprite>& snapshot) {
    Json out = nodeState(snapshot.get());
    if (snapshot) {
        Json tex = textureState(snapshot->getTexture());
        // A texture field replaces a node field of the same name.
        for (auto it = tex.begin(); it != tex.end(); ++it) out[it.key()] = it.value();
    }
    return out;
}

}  // namespace

Json FaceMake::appliedEyeMasksState() const {
    Json applied = Json::array();
    // Applied eye masks have no member of their own, so they are found among the children by tag
    // and listed in child order.
    for (const auto& c : getChildren())
        if (c->getTag() == spa::kAppliedEyeMaskTag) applied.push_back(nodeState(c.get()));
    return applied;
}

// The state list names blemishesState and snapshotState, so both have to be defined above this
// line.
void FaceMake::describeStage(Json& out) const { QUELLORA_DESCRIBE_STAGE(QUELLORA_FACE_SPA_STATE) }
