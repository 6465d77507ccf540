/*
 * Shows a street wider than the window as two pictures scrolling at different speeds, with a door
 * for each stage. init() places everything, then either starts a slow drift or puts the street
 * where the last shop left it. A touch stops that motion, its moves scroll through
 * BagGroundMove(), and a fast release coasts on in BGRun(). The x positions of the two pictures
 * are the scroll state: 0 shows the left end, and -overflow() on the front picture shows the right
 * one. The flower box stays down until changeMusic() starts its rounds.
 */
#include "scenes/street.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/game_state.h"
#include "app/host_bridge.h"
#include "app/layout.h"
#include "app/navigation.h"
#include "scenes/street_layout.h"
#include "scenes/tool_bar.h"

using namespace qe;

namespace {
// Farther than any window is wide: a longer step is clamped.
constexpr float kMaxStep = 4096.f;
}  // namespace

RefPtr<Scene> Street::scene() { return sceneWith<Street>(); }
RefPtr<Street> Street::create() { return createLayer<Street>(); }

bool Street::init() {
    if (!Layer::init()) return false;
    Size win = Director::instance().getWinSize();
    const float W = win.width, H = win.height, s = artScaleH(win);

    // Menus take touches at -128, so at 0 the street is asked after the doors.
    setTouchMode(TouchMode::Targeted, 0, false);
    setKeypadEnabled(true);

    auto& audio = AudioEngine::instance();
    audio.playBackgroundMusic("mianmomake.mp3", true);
    if (m_nVoiceState == 1) audio.pauseBackgroundMusic();

    addCurtain();

    seedRandom(std::uint32_t(clockSeconds()));

    auto bottom = Sprite::create("streetBottom.png");
    auto top = Sprite::create("streettop.png");
    m_pStreetBottom = bottom.get(), m_pStreetTop = top.get();
    for (Sprite* p : {m_pStreetBottom, m_pStreetTop}) {
        // With the anchor at the lower left, x is the picture's left edge, which all the scroll
        // limits rely on.
        p->setAnchorPoint({0, 0});
        p->setPosition(0, 0);
        p->setScale(s);
    }
    addChild(m_pStreetBottom, street_layout::kZBackground);
    addChild(m_pStreetTop, street_layout::kZForeground);
    Size t = m_pStreetTop->getContentSize();

    // One door per stage of the table, each with its glow (tags from 1).
    auto menu = Menu::create();
    menu->setPosition(0, 0);
    int tag = 0;
    for (const StageEntry& stage : stages()) {
        auto item = MenuItemSprite::create(Sprite::createWithSpriteFrameName("sun.png").get(),
                                           Sprite::createWithSpriteFrameName("sun.png").get(),
                                           [this, id = stage.id](Ref*) { goToStage(id); });
        // Doors and glows are children of the front picture, so they scroll and scale with it and
        // are placed in its unscaled points: fx = 0.25 on a picture 2000 wide gives 500, whatever
        // s is.
        Vec2 at(float(stage.shop.fx * t.width), float(stage.shop.fy * t.height));
        item->setPosition(at);
        menu->addItem(item.get());
        auto glow = Sprite::createWithSpriteFrameName("sunlight1.png");
        glow->setPosition(at);
        m_pStreetTop->addChild(glow.get(), street_layout::kZShopGlows, ++tag);
    }
    m_pStreetTop->addChild(menu.get(), street_layout::kZShopButtons);

    const float D = overflow();
    const StageEntry* from = findStage(m_nStageId);
    if (m_nStageId == kStageTitle || (from && from->shop.drift)) {
        // The back picture covers two thirds of the way in the same time, which gives the depth:
        // for D = 600 the two travel 600 and 400.
        m_pStreetTop->runAction(MoveBy::create(street_layout::kDriftSeconds, {-D, 0}).get());
        m_pStreetBottom->runAction(
            MoveBy::create(street_layout::kDriftSeconds, {-2 * D / 3, 0}).get());
    } else {
        // A stage missing from the table starts at the left end. Otherwise start is the share of
        // the front picture left of the window: 0.25 of 2000 points at scale 0.8 gives x = -400.
        double fx = from ? from->shop.start : 0;
        float x = float(-fx * t.width * s);
        m_pStreetTop->setPositionX(x);
        m_pStreetBottom->setPositionX(float(-street_layout::kParallax * fx * t.width * s));
    }

    addToolBar(street_layout::kZToolBar);

    auto dialog = Sprite::createWithSpriteFrameName("kuang.png");
    m_pDialog = dialog.get();
    m_pDialog->setScale(artScaleW(win));
    m_ptDialogShown = {float(W * 0.5 + W * street_layout::kDialogDX),
                       float(H * 0.5 + H * street_layout::kDialogDY)};
    // Starts straight below its shown place, so DialogMove() only has to slide it up and down.
    m_pDialog->setPosition(m_ptDialogShown.x, -H / street_layout::kDialogHiddenDiv);
    addChild(m_pDialog, street_layout::kZDialog);
    char flowerName[16];
    std::snprintf(flowerName, sizeof flowerName, "hua%d.png", randomInt() % 4 + 1);
    auto flower = Sprite::createWithSpriteFrameName(flowerName);
    Size box = m_pDialog->getContentSize();
    flower->setPosition(0.5f * box.width + street_layout::kFlowerDX, 0.5f * box.height);
    // DialogAction() finds the flower by this tag; the glows also count from 1 but hang under
    // another parent.
    m_pDialog->addChild(flower.get(), street_layout::kZFlower, 1);

    m_nSpeed = 0;

    InitAction();
    showAdmobInterstitialAdJNI();
    hideAdmobJNI();
    return true;
}

// How far the front picture reaches past the window, valid only once init() has set its scale. A
// picture 2000 wide at scale 0.8 in a window 960 wide gives 1600 - 960 = 640.
float Street::overflow() const {
    float W = Director::instance().getWinSize().width;
    return m_pStreetTop->getContentSize().width * m_pStreetTop->getScaleX() - W;
}

// The stage is built only after the flag is cleared: its toolbar reads
// m_bStreet while it initialises.
void Street::goToStage(int stage) {
    playEffect("buttonup.mp3");
    m_bStreet = false;
    leaveTo([stage] { return stageScene(stage); });
}

void Street::InitAction() {
    runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] { SunAction(); })})
                  .get());
}

void Street::SunAction() {
    // Tag k belongs to the k-th stage, as numbered in init(). Each round is 720 degrees, two whole
    // turns, so the repeat shows no jump.
    for (int k = 1; k <= int(stages().size()); ++k)
        if (Node* glow = m_pStreetTop->getChildByTag(k))
            glow->runAction(RepeatForever::create(RotateBy::create(10.f, 720)).get());
}

void Street::changeMusic() { DialogMove(); }

// Meant to be called once per scene: it stops no earlier loop, so a second call would run two sets
// of moves on the same box.
void Street::DialogMove() {
    float H = Director::instance().getWinSize().height;
    Vec2 hidden(m_pDialog->getPositionX(), -H / street_layout::kDialogHiddenDiv);
    m_pDialog->runAction(RepeatForever::create(Sequence::create({
                                                   MoveTo::create(0.5f, m_ptDialogShown),
                                                   DelayTime::create(10.f),
                                                   MoveTo::create(0.5f, hidden),
                                                   DelayTime::create(2.f),
                                               }))
                             .get());
    // The steps above last 0.5 + 10 + 0.5 + 2 = 13 s, and this loop must match them. The flower
    // then changes at the start of a round, while the box is down; with unequal times it would
    // come to change in full view.
    runAction(RepeatForever::create(Sequence::create({
                                        CallFunc::create([this] { DialogAction(); }),
                                        DelayTime::create(13.f),
                                    }))
                  .get());
}

void Street::DialogAction() {
    static const char* const kFlowers[4] = {"hua1.png", "hua2.png", "hua3.png", "hua4.png"};
    if (auto* flower = static_cast<Sprite*>(m_pDialog->getChildByTag(1)))
        flower->setSpriteFrame(kFlowers[randomInt() % 4]);
}

// Scrolls by dx and stops hard at both ends. The back picture is set from the front one's x rather
// than moved by its own step, so dragging cannot pull them apart. With an overflow of 640, x =
// -600 and dx = -100 give -700, which is held at -640.
void Street::BagGroundMove(float dx) {
    float x = m_pStreetTop->getPositionX() + dx;
    if (x >= 0) {
        m_pStreetTop->setPositionX(0);
        m_pStreetBottom->setPositionX(0);
        return;
    }
    const float D = overflow();
    if (x <= -D) x = -D;
    m_pStreetTop->setPositionX(x);
    m_pStreetBottom->setPositionX(2 * x / 3);
}

// One step of the coast: the speed loses 1, both pictures move, and the next step is scheduled.
// Starting at 12 it moves 11, 10 and so on down to 1, 66 points in all if no end is near. Speed 0
// is the stop signal, which is how touchBegan() ends a coast.
void Street::BGRun() {
    if (m_nSpeed > 0)
        --m_nSpeed;
    else if (m_nSpeed < 0)
        ++m_nSpeed;
    if (m_nSpeed == 0) {
        unschedule("BGRun");
        return;
    }
    float x = m_pStreetTop->getPositionX();
    // A step that would reach or pass an end is not taken; the street rests where it is, and a
    // call still scheduled finds speed 0 and removes itself.
    if (x + m_nSpeed >= 0 || x + m_nSpeed <= -overflow()) {
        m_nSpeed = 0;
        return;
    }
    m_pStreetTop->setPositionX(x + m_nSpeed);
    // Whole-number division: at speed 11 the back picture moves 7. The next BagGroundMove() sets
    // it to exactly two thirds again.
    m_pStreetBottom->setPositionX(m_pStreetBottom->getPositionX() + (2 * m_nSpeed) / 3);
    schedule("BGRun", [this](float) { BGRun(); });
}

// Ends the opening drift for good. The glows keep turning, because their actions run on the glows
// themselves. Returning true claims the touch, so its moves and its end come here too.
bool Street::touchBegan(Touch*) {
    foldToolBar();
    m_pStreetTop->stopAllActions();
    m_pStreetBottom->stopAllActions();
    m_nSpeed = 0;
    return true;
}

void Street::touchMoved(Touch* touch) {
    float dx = touch->getLocation().x - touch->getPreviousLocation().x;
    // A step is bounded before it becomes an int: a wild move (a script,
    // a broken touch driver) must not overflow the coasting speed.
    if (!std::isfinite(dx)) dx = 0;
    // The finite check must stay ahead of this, since NaN compares false with both limits and
    // would pass through.
    dx = std::clamp(dx, -kMaxStep, kMaxStep);
    m_nSpeed = int(dx);
    BagGroundMove(dx);
}

void Street::touchEnded(Touch*) {
    // Only the last move counts, cut to a whole number: a final step of 10.9 gives 10 and no
    // coast, while 11 starts one.
    if (std::abs(m_nSpeed) > 10) BGRun();
}

void Street::keyBackClicked() { showAlert(); }
