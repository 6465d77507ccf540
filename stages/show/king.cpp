/*
 * Builds a scene where a girl and a prince can be dragged about, with two buttons that swap the
 * background and toggle the prince. Setup places the art, starts both button animations and then
 * prepares the girl. Each touch runs through three handlers that share two drag flags: the first
 * picks what is grabbed, the second moves it by the finger's step, and the last drops it and tests
 * the buttons.
 */
#include "stages/show/king.h"

#include "app/game_state.h"
#include "app/host_bridge.h"
#include "app/layout.h"
#include "app/navigation.h"
#include "app/state_json.h"

using namespace qe;
using namespace show_layout;

RefPtr<Scene> King::scene() {
    auto scene = sceneWith<King>();
    showChartBoostJNI();
    return scene;
}
RefPtr<King> King::create() { return createLayer<King>(); }

namespace {

// Up and back twice, 0.1 s each.
std::vector<RefPtr<FiniteTimeAction>> pulse(float scale) {
    std::vector<RefPtr<FiniteTimeAction>> steps;
    for (int i = 0; i < 2; ++i) {
        // Both targets are absolute scales, so they are multiplied by the button's resting scale;
        // each round ends back on that scale and the loop never drifts.
        steps.push_back(ScaleTo::create(kPulseStep, scale * kPulseScale));
        steps.push_back(ScaleTo::create(kPulseStep, scale));
    }
    return steps;
}

}  // namespace

bool King::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::Targeted, 0, false);
    initStage(kStageShow, kZToolBar);
    Size win = Director::instance().getWinSize();
    const float W = win.width, H = win.height, art = artScaleH(win), bar = artScaleW(win);

    m_pBackground = addArt("kingBackGround1.png", kZBackground);
    m_pBackground->setName("kingBackGround1.png");
    m_nBgIndex = 1;

    auto prince = Sprite::createWithSpriteFrameName("king.png");
    m_pPrince = prince.get();
    m_pPrince->setPosition(float(W * 0.5 + W * kPrinceFractionX),
                           float(H * 0.5 + H * kPrinceFractionY));
    m_pPrince->setScale(art);
    addChild(m_pPrince, kZPrince);

    createBody();

    auto change = Sprite::createWithSpriteFrameName("changeBgButton.png");
    auto princeButton = Sprite::createWithSpriteFrameName("wangzi anniu.png");
    m_pChangeBgButton = change.get();
    m_pPrinceButton = princeButton.get();
    Size b = m_pChangeBgButton->getContentSize();
    const float x = W - kButtonRight * bar - b.width * 0.5f * bar;
    // Positions are button centres, hence the half sizes. The prince button sits one scaled button
    // height plus the gap higher, measured with the other button's size.
    const float y = kButtonBottom * art + b.height * 0.5f * bar;
    m_pChangeBgButton->setPosition(x, y);
    m_pPrinceButton->setPosition(x, y + kButtonGap * art + b.height * bar);
    auto changeSteps = pulse(bar);
    changeSteps.push_back(DelayTime::create(kPulsePause));
    auto princeSteps = pulse(bar);
    // Both loops last 1.4 s (four 0.1 s steps and a 1.0 s pause). The background button pulses
    // from 0 to 0.4 s, this one from 1.0 to 1.4 s, so they stay in turn only while the lengths
    // match.
    princeSteps.insert(princeSteps.begin(), DelayTime::create(kPulsePause));
    for (Sprite* button : {m_pChangeBgButton, m_pPrinceButton}) {
        button->setScale(bar);
        button->setAnchorPoint({0.5f, 0.5f});
        addChild(button, kZButtons);
    }
    m_pChangeBgButton->runAction(RepeatForever::create(Sequence::create(changeSteps)).get());
    m_pPrinceButton->runAction(RepeatForever::create(Sequence::create(princeSteps)).get());

    m_bMoveGirl = false;
    m_bMovePrince = false;
    InitHuman();
    InitFace();
    hideAdmobJNI();
    return true;
}

bool King::IsContentInHuman(Vec2 p) const {
    Size win = Director::instance().getWinSize();
    Vec2 s = m_pSnapshot ? m_pSnapshot->getPosition() : m_pBody->getPosition();
    const float half = kGrabHalfWidth * artScaleH(win);
    return p.x >= s.x - half && p.x <= s.x + half && p.y >= s.y - win.height / 2 &&
           p.y <= s.y + win.height / 2;
}

bool King::touchBegan(Touch* touch) {
    foldToolBar();
    Vec2 p = touch->getLocation();
    // The girl wins where she overlaps the prince; a hidden prince can still
    // be grabbed in his box.
    if (IsContentInHuman(p)) {
        m_bMoveGirl = true;
    } else if (m_pPrince->boundingBox().containsPoint(p)) {
        m_bMovePrince = true;
    }
    // Claims the touch even when nobody was grabbed, since the buttons are tested only when it
    // ends.
    return true;
}

void King::touchMoved(Touch* touch) {
    Vec2 d = touch->getLocation() - touch->getPreviousLocation();
    if (m_bMoveGirl) {
        m_bMovePrince = false;
        Vec2 s = m_pSnapshot ? m_pSnapshot->getPosition() : m_pBody->getPosition();
        if (m_pSnapshot) m_pSnapshot->setPosition(s + d);
        // The body takes the snapshot's new position rather than adding the step to its own, which
        // keeps the two aligned.
        m_pBody->setPosition(s + d);
    }
    if (m_bMovePrince) m_pPrince->setPosition(m_pPrince->getPosition() + d);
}

void King::touchEnded(Touch* touch) {
    m_bMoveGirl = false;
    m_bMovePrince = false;
    Vec2 p = touch->getLocation();
    // Only the end point counts, so a touch that began elsewhere or dragged a figure also triggers
    // the button it ends on.
    if (m_pChangeBgButton->boundingBox().containsPoint(p)) {
        playEffect("buttonup.mp3");
        const char* next = m_nBgIndex == 1 ? "kingBackGround2.png" : "kingBackGround1.png";
        m_pBackground->setTexture(TextureCache::instance().addImage(next));
        m_pBackground->setName(next);
        m_nBgIndex = m_nBgIndex == 1 ? 2 : 1;
    } else if (m_pPrinceButton->boundingBox().containsPoint(p)) {
        playEffect("buttonup.mp3");
        m_pPrince->setVisible(!m_pPrince->isVisible());
    }
}

void King::describeStage(Json& out) const {
    // Expands to assignments into `out`, so the parameter must keep that name.
    QUELLORA_DESCRIBE_STAGE(QUELLORA_SHOW_STATE)
    describeFigure(out);
}
