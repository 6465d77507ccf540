#include "scenes/street.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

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

// The shop buttons' actions, in the order of street_layout::kShops.
void (Street::*const kShopActions[5])(Ref*) = {
    &Street::menuMakeMMCallback,  &Street::menuFaceMakeCallback, &Street::menuMakeUpCallback,
    &Street::menuDressUpCallback, &Street::menuShowCallback,
};

// Where the foreground starts when the street is entered from a stage's
// back key or toolbar: a fraction of its displayed width, by stage.
double startFraction(int stage) {
    return stage >= 0 && stage < int(std::size(street_layout::kStartFraction))
               ? street_layout::kStartFraction[stage]
               : 0;
}
}  // namespace

RefPtr<Scene> Street::scene() { return sceneWith<Street>(); }
RefPtr<Street> Street::create() { return createLayer<Street>(); }

bool Street::init() {
    if (!Layer::init()) return false;
    Size win = Director::instance().getWinSize();
    const float W = win.width, H = win.height, s = artScaleH(win);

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
        p->setAnchorPoint({0, 0});
        p->setPosition(0, 0);
        p->setScale(s);
    }
    addChild(m_pStreetBottom, street_layout::kZBackground);
    addChild(m_pStreetTop, street_layout::kZForeground);
    Size t = m_pStreetTop->getContentSize();

    auto menu = Menu::create();
    menu->setPosition(0, 0);
    for (int k = 0; k < 5; ++k) {
        const street_layout::ShopSpot& shop = street_layout::kShops[k];
        auto item = MenuItemSprite::create(
            Sprite::createWithSpriteFrameName("sun.png").get(),
            Sprite::createWithSpriteFrameName("sun.png").get(),
            [this, action = kShopActions[k]](Ref* sender) { (this->*action)(sender); });
        Vec2 at(float(shop.fx * t.width), float(shop.fy * t.height));
        item->setPosition(at);
        menu->addItem(item.get());
        auto glow = Sprite::createWithSpriteFrameName("sunlight1.png");
        glow->setPosition(at);
        m_pStreetTop->addChild(glow.get(), street_layout::kZShopGlows, k + 1);
    }
    m_pStreetTop->addChild(menu.get(), street_layout::kZShopButtons);

    const float D = overflow();
    if (m_nStageId == kStageTitle || m_nStageId == kStageShow) {
        m_pStreetTop->runAction(MoveBy::create(street_layout::kDriftSeconds, {-D, 0}).get());
        m_pStreetBottom->runAction(
            MoveBy::create(street_layout::kDriftSeconds, {-2 * D / 3, 0}).get());
    } else {
        double fx = startFraction(m_nStageId);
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
    m_pDialog->setPosition(m_ptDialogShown.x, -H / street_layout::kDialogHiddenDiv);
    addChild(m_pDialog, street_layout::kZDialog);
    char flowerName[16];
    std::snprintf(flowerName, sizeof flowerName, "hua%d.png", randomInt() % 4 + 1);
    auto flower = Sprite::createWithSpriteFrameName(flowerName);
    Size box = m_pDialog->getContentSize();
    flower->setPosition(0.5f * box.width + street_layout::kFlowerDX, 0.5f * box.height);
    m_pDialog->addChild(flower.get(), street_layout::kZFlower, 1);

    m_nSpeed = 0;

    InitAction();
    showAdmobInterstitialAdJNI();
    hideAdmobJNI();
    return true;
}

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

void Street::menuMakeMMCallback(Ref*) { goToStage(kStageMaskWorkshop); }
void Street::menuFaceMakeCallback(Ref*) { goToStage(kStageFaceSpa); }
void Street::menuMakeUpCallback(Ref*) { goToStage(kStageMakeup); }
void Street::menuDressUpCallback(Ref*) { goToStage(kStageDressUp); }
void Street::menuShowCallback(Ref*) { goToStage(kStageShow); }

void Street::InitAction() {
    runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] { SunAction(); })})
                  .get());
}

void Street::SunAction() {
    for (int k = 1; k <= 5; ++k)
        if (Node* glow = m_pStreetTop->getChildByTag(k))
            glow->runAction(RepeatForever::create(RotateBy::create(10.f, 720)).get());
}

void Street::changeMusic() { DialogMove(); }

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
    if (x + m_nSpeed >= 0 || x + m_nSpeed <= -overflow()) {
        m_nSpeed = 0;
        return;
    }
    m_pStreetTop->setPositionX(x + m_nSpeed);
    m_pStreetBottom->setPositionX(m_pStreetBottom->getPositionX() + (2 * m_nSpeed) / 3);
    schedule("BGRun", [this](float) { BGRun(); });
}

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
    dx = std::clamp(dx, -kMaxStep, kMaxStep);
    m_nSpeed = int(dx);
    BagGroundMove(dx);
}

void Street::touchEnded(Touch*) {
    if (std::abs(m_nSpeed) > 10) BGRun();
}

void Street::keyBackClicked() { showAlert(); }
