/*
 * Builds the settings fan, the street button and the stage arrows, and switches scenes when they
 * are pressed. init works out the folded and spread positions once; the settings callback flips
 * m_nSheZhiIndex, ButtonSpend moves the buttons to match and ButtonSpendEnd settles what is
 * visible. Stage number, street flag, sound state and fan state live outside the class and outlast
 * a scene change, so the arrow, home and street callbacks set m_bStreet before the next scene is
 * built and its toolbar reads it.
 */
#include "scenes/tool_bar.h"

#include <array>

#include "app/game_state.h"
#include "app/layout.h"
#include "app/navigation.h"
#include "scenes/curtain.h"
#include "scenes/main_scene.h"
#include "scenes/street.h"
#include "scenes/tool_bar_layout.h"

using namespace qe;
namespace L = tool_bar_layout;

RefPtr<ToolBar> ToolBar::create() { return createLayer<ToolBar>(); }

bool ToolBar::init() {
    if (!Layer::init()) return false;
    Size win = Director::instance().getWinSize();
    const float W = win.width, H = win.height, design = artScaleW(win);

    auto item = [this, design](const char* frame, void (ToolBar::*action)(Ref*)) {
        auto it = MenuItemSprite::create(Sprite::createWithSpriteFrameName(frame).get(),
                                         Sprite::createWithSpriteFrameName(frame).get(),
                                         [this, action](Ref* sender) { (this->*action)(sender); });
        it->setScale(design);
        return it;
    };

    // The column step below the settings button is the sound button's
    // height plus a 10-point gap, in design points.
    auto voice = item("Button7.png", &ToolBar::menuVoiceCallback);
    // With a sound button 90 points high in a window of 768 by 1024 the scale is 1 and the step is
    // 100, so the row lies at 819.2 and the three slots at 719.2, 619.2 and 519.2.
    float step = (voice->getContentSize().height + L::kSlotGap) * design;
    const float row = H * L::kRowY, setX = W * L::kSetX;
    m_ptSet = {setX, row};
    m_ptHomeOpen = {W * L::kHomeOpenX, row};
    m_ptSlot1 = {setX, row - step};
    m_ptSlot2 = {setX, row - 2 * step};
    m_ptSlot3 = {setX, row - 3 * step};

    auto left = item("Button1.png", &ToolBar::menuLeftCallback);
    auto right = item("Button2.png", &ToolBar::menuRightCallback);
    auto street = item("Button3.png", &ToolBar::menuStreetCallback);
    auto home = item("Button4.png", &ToolBar::menuHomeCallback);
    auto set = item("Button5.png", &ToolBar::menuShezhiCallback);
    auto again = item("Button9.png", &ToolBar::menuAgainCallback);
    m_pLeftItem = left.get(), m_pRightItem = right.get(), m_pStreetItem = street.get();
    m_pHomeItem = home.get(), m_pSetItem = set.get(), m_pVoiceItem = voice.get();
    m_pAgainItem = again.get();
    m_pLeftItem->setPosition(W * L::kLeftX, row);
    m_pRightItem->setPosition(W * L::kRightX, row);
    // While the fan is folded the street button uses the first slot; when it spreads, the sound
    // button needs that place and the street button moves down to the third.
    m_pStreetItem->setPosition(m_ptSlot1);
    for (MenuItemSprite* it : {m_pHomeItem, m_pSetItem, m_pVoiceItem, m_pAgainItem})
        it->setPosition(m_ptSet);

    // The sound picture is a separate sprite drawn over its button, so its frame can change while
    // the menu item stays as built. Because the two are separate nodes, ButtonSpend has to move
    // both to the same points.
    auto voiceIcon =
        Sprite::createWithSpriteFrameName(m_nVoiceState != 0 ? "Button8.png" : "Button7.png");
    m_pVoiceIcon = voiceIcon.get();
    m_pVoiceIcon->setPosition(m_ptSet);
    m_pVoiceIcon->setScale(design);

    auto show = [](MenuItem* it, bool on) {
        it->setVisible(on);
        it->setEnabled(on);
    };
    // The arrows lead to this stage's neighbours in the stage table; the
    // last stage ends the round and offers neither (its left arrow's action
    // still steps back).
    const bool onStage = m_nStageId != kStageTitle && !m_bStreet;
    const bool last = !nextStage(m_nStageId);
    show(m_pStreetItem, onStage);
    show(m_pLeftItem, onStage && !last && previousStage(m_nStageId));
    show(m_pRightItem, onStage && !last);

    auto menu = Menu::createWithItems({m_pLeftItem, m_pRightItem, m_pStreetItem, m_pHomeItem,
                                       m_pSetItem, m_pVoiceItem, m_pAgainItem});
    // With the menu at the origin, button positions share the toolbar's coordinates with the two
    // icons, so one set of points serves both.
    menu->setPosition(0, 0);

    // The fan state is shared and may still be 1 from the previous scene, while this toolbar is
    // laid out folded.
    m_nSheZhiIndex = 0;
    for (MenuItemSprite* it : fanItems()) show(it, false);
    m_pVoiceIcon->setVisible(false);

    auto setIcon = Sprite::createWithSpriteFrameName("Button5.png");
    m_pSetIcon = setIcon.get();
    m_pSetIcon->setPosition(m_ptSet);
    m_pSetIcon->setScale(design);
    addChild(menu.get(), L::kZButtons);
    addChild(m_pSetIcon, L::kZIcons);
    addChild(m_pVoiceIcon, L::kZIcons);

    auto curtain = makeCurtain();
    m_pCurtain = curtain.get();
    m_pCurtain->setVisible(false);
    addChild(m_pCurtain, kZCurtain);
    return true;
}

// The next scene is built after the curtain starts closing, so its set-up
// (stage number, host calls) follows this scene's last actions.
void ToolBar::leaveTo(RefPtr<Scene> (*make)()) {
    closeCurtain(m_pCurtain);
    Director::instance().replaceScene(make().get());
}

void ToolBar::leaveToStage(const StageEntry& stage) {
    closeCurtain(m_pCurtain);
    Director::instance().replaceScene(stage.scene().get());
}

void ToolBar::menuRightCallback(Ref*) {
    playEffect("buttonup.mp3");
    m_bStreet = false;
    if (const StageEntry* next = nextStage(m_nStageId)) leaveToStage(*next);
}

void ToolBar::menuLeftCallback(Ref*) {
    playEffect("buttonup.mp3");
    m_bStreet = false;
    if (const StageEntry* previous = previousStage(m_nStageId)) leaveToStage(*previous);
}

void ToolBar::menuHomeCallback(Ref*) {
    playEffect("buttonup.mp3");
    m_bStreet = false;
    leaveTo(&MainScene::scene);
}

void ToolBar::menuStreetCallback(Ref*) {
    playEffect("buttonup.mp3");
    // m_nStageId keeps the number of the stage being left, so it alone cannot tell the street from
    // a stage; that is why init tests both values before showing the street button and arrows.
    m_bStreet = true;
    leaveTo(&Street::scene);
}

// Restarts without the curtain: the title or street state rebuilds the street, a stage rebuilds
// itself from its table entry. A stage number with no entry leaves the current scene running.
void ToolBar::menuAgainCallback(Ref*) {
    playEffect("buttonup.mp3");
    RefPtr<Scene> next;
    if (m_nStageId == kStageTitle || m_bStreet) {
        next = Street::scene();
    } else if (const StageEntry* stage = findStage(m_nStageId)) {
        // The optional hook resets shared state, so it must run before the new scene is built from
        // that state.
        if (stage->beforeRestart) stage->beforeRestart();
        next = stage->scene();
    }
    if (next) Director::instance().replaceScene(next.get());
}

// State 0 means sound on and 1 means off. The click plays just when switching off, before the
// state changes, and the choice is stored so that it can outlive the run.
void ToolBar::menuVoiceCallback(Ref*) {
    auto& audio = AudioEngine::instance();
    if (m_nVoiceState == 0) {
        playEffect("buttonup.mp3");
        m_nVoiceState = 1;
        m_pVoiceIcon->setSpriteFrame("Button8.png");
        audio.pauseBackgroundMusic();
    } else {
        m_nVoiceState = 0;
        m_pVoiceIcon->setSpriteFrame("Button7.png");
        audio.resumeBackgroundMusic();
    }
    UserDefault::instance().setIntegerForKey("VoiceState", m_nVoiceState);
}

void ToolBar::menuShezhiCallback(Ref*) {
    playEffect("buttonup.mp3");
    if (m_nSheZhiIndex == 0) {
        m_nSheZhiIndex = 1;
        m_pSetIcon->setSpriteFrame("Button6.png");
    } else {
        m_nSheZhiIndex = 0;
        m_pSetIcon->setSpriteFrame("Button5.png");
    }
    ButtonSpend();
}

std::array<MenuItemSprite*, 3> ToolBar::fanItems() const {
    return {m_pHomeItem, m_pVoiceItem, m_pAgainItem};
}

void ToolBar::ButtonSpend() {
    const bool spread = m_nSheZhiIndex == 1;
    // Every node the fan moves, with where it goes when spread and folded.
    const struct {
        Node* node;
        Vec2 spread, folded;
    } moves[] = {
        {m_pHomeItem, m_ptHomeOpen, m_ptSet},  {m_pVoiceItem, m_ptSlot1, m_ptSet},
        {m_pVoiceIcon, m_ptSlot1, m_ptSet},    {m_pAgainItem, m_ptSlot2, m_ptSet},
        {m_pStreetItem, m_ptSlot3, m_ptSlot1},
    };
    // A second tap can arrive within the 0.1 seconds of a move. Stopping the old moves lets the
    // new ones start from wherever the buttons are, without two moves pulling at one node.
    for (const auto& m : moves) m.node->stopAllActions();
    m_pSetIcon->stopAllActions();
    for (const auto& m : moves)
        m.node->runAction(MoveTo::create(0.1f, spread ? m.spread : m.folded).get());
    // Both angles are whole turns, so the picture comes to rest upright either way.
    m_pSetIcon->runAction(RotateTo::create(0.1f, spread ? 720 : -720).get());
    runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([this] { ButtonSpendEnd(); })})
            .get());
}

// Runs after the slide, so the fan's buttons appear once they have arrived and stay visible while
// folding in. The delayed call runs on the toolbar itself and is not stopped by a second tap;
// reading the state here makes a late call apply the newest choice.
void ToolBar::ButtonSpendEnd() {
    bool spread = m_nSheZhiIndex == 1;
    for (MenuItemSprite* it : fanItems()) {
        it->setVisible(spread);
        it->setEnabled(spread);
    }
    m_pVoiceIcon->setVisible(spread);
}
