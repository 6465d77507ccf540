// The stage toolbar: which buttons each screen offers, where they lead, the
// settings fan and the sound switch.
#include "scenes/tool_bar.h"

#include "app/navigation.h"
#include "game_fixture.h"
#include "scenes/street.h"
#include "stages/stage_layer.h"

using namespace qe;

namespace {
// Indexed by stage number, so the order is part of the contract: enterStage() compares the running
// scene with the entry for the number it was given. Entry 0 is the title, which is why the home
// test expects stage 0 together with "MainScene".
const char* const kStageNames[6] = {"MainScene", "MianMoMake", "FaceMake",
                                    "MakeUp",    "DressUp",    "King"};
}

class ToolBarTest : public GameTest {
protected:
    // Looks for a street first, then for a stage, and gives null when neither layer is found. The
    // toolbar belongs to the layer of the current scene, so ask again after each scene change
    // instead of keeping an old pointer.
    ToolBar* bar() {
        if (auto* street = layer<Street>()) return street->m_pToolBar;
        if (auto* stage = layer<StageLayer>()) return stage->m_pToolBar;
        return nullptr;
    }
    // Jumps straight to a stage without passing through the street or a toolbar button. The one
    // frame is needed because a replaced scene takes over only on the next frame. A failed ASSERT
    // here returns from this helper only; the calling test goes on.
    void enterStage(int stage) {
        Director::instance().replaceScene(stageScene(stage).get());
        runner->frames(1);
        ASSERT_EQ(headless::runningSceneName(), kStageNames[stage]);
    }
    // Both halves matter: a button counts as offered only when it can be seen and also accepts a
    // press.
    static bool offered(MenuItem* item) { return item->isVisible() && item->isEnabled(); }
    void press(MenuItem* item) {
        tapNode(item);
        runner->frames(1);
    }
};

// The two ends of the chain are the special cases: stage 1 has no left arrow, and stage 5 has
// neither arrow, though the street button stays on all five.
TEST_F(ToolBarTest, NavigationButtonsByStageAndStreetFlag) {
    struct Case {
        int stage;
        bool street, left, right;
    } cases[] = {{1, true, false, true},
                 {2, true, true, true},
                 {3, true, true, true},
                 {4, true, true, true},
                 {5, true, false, false}};
    launchToTitle();
    for (const Case& c : cases) {
        enterStage(c.stage);
        ToolBar* t = bar();
        EXPECT_EQ(m_nStageId, c.stage);
        EXPECT_EQ(offered(t->m_pStreetItem), c.street) << c.stage;
        EXPECT_EQ(offered(t->m_pLeftItem), c.left) << c.stage;
        EXPECT_EQ(offered(t->m_pRightItem), c.right) << c.stage;
        EXPECT_TRUE(offered(t->m_pSetItem));
        EXPECT_FALSE(offered(t->m_pHomeItem));  // folded
    }
    EXPECT_EQ(missingAssetLines(), 0u);
}

TEST_F(ToolBarTest, ArrowsStepThroughTheStagesInOrder) {
    launchToTitle();
    enterStage(kStageMaskWorkshop);
    for (int next = kStageMaskWorkshop + 1; next <= kStageShow; ++next) {
        runner->frames(70);
        // The bar is fetched anew in each round, since the previous press replaced the scene that
        // held the last one.
        press(bar()->m_pRightItem);
        ASSERT_TRUE(runUntilScene(kStageNames[next], 3)) << next;
    }
    // The show stage hides its arrows: a tap where the left one would be
    // does nothing, but its action still knows the way back.
    runner->frames(70);
    ASSERT_FALSE(offered(bar()->m_pLeftItem));
    press(bar()->m_pLeftItem);
    runner->frames(2);
    ASSERT_EQ(headless::runningSceneName(), kStageNames[kStageShow]);
    // Calling the action directly goes round the hidden button, and the null sender shows that it
    // doesn't need the item that was pressed.
    bar()->menuLeftCallback(nullptr);
    ASSERT_TRUE(runUntilScene(kStageNames[kStageDressUp], 3));
    for (int prev = kStageDressUp - 1; prev >= kStageMaskWorkshop; --prev) {
        runner->frames(70);
        ToolBar* t = bar();
        // The message prints prev + 1 because that is the stage the game stands on before the
        // press.
        ASSERT_TRUE(offered(t->m_pLeftItem)) << prev + 1;
        press(t->m_pLeftItem);
        ASSERT_TRUE(runUntilScene(kStageNames[prev], 3)) << prev;
        EXPECT_EQ(m_nStageId, prev);
    }
    EXPECT_FALSE(offered(bar()->m_pLeftItem));  // none before the first stage
    EXPECT_EQ(missingAssetLines(), 0u);
}

TEST_F(ToolBarTest, StreetFromStageBackKeyKeepsThatStagesNavigation) {
    launchToTitle();
    enterStage(3);
    runner->back();
    ASSERT_TRUE(runUntilScene("Street", 3));
    ToolBar* t = bar();
    EXPECT_TRUE(offered(t->m_pStreetItem));
    EXPECT_TRUE(offered(t->m_pLeftItem));
    EXPECT_TRUE(offered(t->m_pRightItem));
    runner->frames(70);
    // The street was entered from stage 3, so left means stage 2, "FaceMake", just as it would on
    // the stage itself.
    press(t->m_pLeftItem);
    EXPECT_TRUE(runUntilScene("FaceMake", 3));

    runner->back();
    ASSERT_TRUE(runUntilScene("Street", 3));
    runner->frames(70);
    // Restart from here restarts the stage of origin (the fan holds it).
    press(bar()->m_pSetItem);
    runner->frames(10);
    press(bar()->m_pAgainItem);
    EXPECT_TRUE(runUntilScene("FaceMake", 3));
}

TEST_F(ToolBarTest, StreetButtonGivesAStreetWithoutArrows) {
    launchToTitle();
    enterStage(2);
    runner->frames(70);
    press(bar()->m_pStreetItem);
    ASSERT_TRUE(runUntilScene("Street", 3));
    // This flag separates the two ways into the street: set by the toolbar button, it goes with a
    // bar that has no street button and no arrows.
    EXPECT_TRUE(m_bStreet);
    ToolBar* t = bar();
    EXPECT_FALSE(t->m_pStreetItem->isVisible());
    EXPECT_FALSE(t->m_pLeftItem->isVisible());
    EXPECT_FALSE(t->m_pRightItem->isVisible());
    // Restart in a street reached that way rebuilds the street.
    runner->frames(70);
    press(t->m_pSetItem);
    runner->frames(10);
    // Kept only to compare addresses below. The restart replaces this layer, so it must not be
    // dereferenced afterwards.
    Street* before = layer<Street>();
    press(bar()->m_pAgainItem);
    runner->frames(1);
    EXPECT_EQ(headless::runningSceneName(), "Street");
    EXPECT_NE(layer<Street>(), before);

    // A shop from this street opens a stage with its full navigation.
    runner->frames(70);
    // Leaving for a stage has to clear the flag again, or the next toolbar would still lack its
    // arrows.
    layer<Street>()->goToStage(kStageMakeup);
    ASSERT_TRUE(runUntilScene("MakeUp", 3));
    EXPECT_FALSE(m_bStreet);
    t = bar();
    EXPECT_TRUE(offered(t->m_pStreetItem));
    EXPECT_TRUE(offered(t->m_pLeftItem));
    EXPECT_TRUE(offered(t->m_pRightItem));
}

TEST_F(ToolBarTest, HomeLeadsToTitleAndResetsStage) {
    launchToTitle();
    enterStage(4);
    runner->frames(70);
    // The fan has to be spread first, and given time to arrive, because the home button stays
    // hidden until it is in place.
    press(bar()->m_pSetItem);
    runner->frames(10);
    press(bar()->m_pHomeItem);
    ASSERT_TRUE(runUntilScene("MainScene", 3));
    EXPECT_EQ(m_nStageId, 0);
    EXPECT_FALSE(m_bStreet);
}

TEST_F(ToolBarTest, RestartOfDressUpResetsTheOutfit) {
    launchToTitle();
    // Each of the first five values differs from what the restart should leave, for example 3
    // against 0 for m_nShangYiIndex, so an index that was not reset shows up.
    m_nLianYiQunIndex = 0, m_nShangYiIndex = 3, m_nXiaYiIndex = 2, m_nShoesIndex = 5;
    m_nHairMakeIndex = 4, m_nHairIndex = 7, m_nBagIndex = 3;
    enterStage(4);
    runner->frames(70);
    press(bar()->m_pSetItem);
    runner->frames(10);
    press(bar()->m_pAgainItem);
    runner->frames(1);
    EXPECT_EQ(headless::runningSceneName(), "DressUp");
    EXPECT_EQ(m_nLianYiQunIndex, 1);
    EXPECT_EQ(m_nShangYiIndex, 0);
    EXPECT_EQ(m_nXiaYiIndex, 0);
    EXPECT_EQ(m_nShoesIndex, 1);
    EXPECT_EQ(m_nHairMakeIndex, 1);
    // Hair and bag are outside the reset and keep the 7 and 3 set above.
    EXPECT_EQ(m_nHairIndex, 7);
    EXPECT_EQ(m_nBagIndex, 3);
}

TEST_F(ToolBarTest, FanSpreadsAndFoldsAndSecondQuickPressSendsButtonsBack) {
    launchToTitle();
    enterStage(2);
    runner->frames(70);
    ToolBar* t = bar();
    press(t->m_pSetItem);
    // 1 means spread and 0 folded.
    EXPECT_EQ(m_nSheZhiIndex, 1);
    EXPECT_FALSE(t->m_pHomeItem->isVisible());  // appears once in place
    runner->frames(7);
    EXPECT_TRUE(offered(t->m_pHomeItem));
    EXPECT_EQ(t->m_pHomeItem->getPosition(), t->m_ptHomeOpen);
    EXPECT_EQ(t->m_pAgainItem->getPosition(), t->m_ptSlot2);
    // The street button is in view even when folded, resting at slot 1, so spreading moves it on
    // to slot 3 instead of bringing it out from the settings button.
    EXPECT_EQ(t->m_pStreetItem->getPosition(), t->m_ptSlot3);

    press(t->m_pSetItem);  // fold
    runner->frames(8);
    EXPECT_FALSE(t->m_pHomeItem->isVisible());
    EXPECT_EQ(t->m_pHomeItem->getPosition(), t->m_ptSet);

    // Spread and, within 0.1 s, fold again: the moves are stopped and the
    // buttons go back from wherever they were; none is left showing.
    press(t->m_pSetItem);
    runner->frames(1);
    Vec2 midway = t->m_pAgainItem->getPosition();
    // Makes sure the button had really left its resting place; otherwise the fold below would
    // prove nothing.
    EXPECT_NE(midway, t->m_ptSet);
    press(t->m_pSetItem);
    runner->frames(8);
    EXPECT_EQ(m_nSheZhiIndex, 0);
    EXPECT_EQ(t->m_pAgainItem->getPosition(), t->m_ptSet);
    EXPECT_EQ(t->m_pStreetItem->getPosition(), t->m_ptSlot1);
    EXPECT_FALSE(t->m_pAgainItem->isVisible());
    // Hidden is not enough: a folded button must be disabled too.
    EXPECT_FALSE(t->m_pHomeItem->isEnabled());
}

TEST_F(ToolBarTest, MutingPersistsIntoANewProcessAndUnmutingIsSilent) {
    launchToTitle();
    enterStage(1);
    runner->frames(70);
    auto* audio = dynamic_cast<RecordingAudioBackend*>(&AudioEngine::instance().backend());
    press(bar()->m_pSetItem);
    runner->frames(10);
    press(bar()->m_pVoiceItem);
    EXPECT_EQ(m_nVoiceState, 1);
    EXPECT_TRUE(audio->musicPaused());
    // The default of -1 tells a key that was never written from a stored 0 or 1.
    EXPECT_EQ(UserDefault::instance().getIntegerForKey("VoiceState", -1), 1);

    launchToTitle();  // a new process, same settings folder
    EXPECT_EQ(m_nVoiceState, 1);
    // Fetched again because the relaunch may have put another backend in place.
    audio = dynamic_cast<RecordingAudioBackend*>(&AudioEngine::instance().backend());
    EXPECT_TRUE(audio->musicPaused());
    enterStage(2);
    runner->frames(70);
    // Cleared before the fan opens, so the check below covers the settings press, made while still
    // muted, as well as the unmuting press.
    audio->clearCalls();
    press(bar()->m_pSetItem);
    runner->frames(10);
    press(bar()->m_pVoiceItem);
    EXPECT_EQ(m_nVoiceState, 0);
    for (const auto& call : audio->calls())
        EXPECT_EQ(call.find("playEffect"), std::string::npos) << call;
    EXPECT_FALSE(audio->musicPaused());
    EXPECT_EQ(UserDefault::instance().getIntegerForKey("VoiceState", -1), 0);
}

// Each round enters its stage from the street the last one ended in. EXPECT lets the loop go on,
// so one failing stage doesn't hide the others.
TEST_F(ToolBarTest, EveryStageBackKeyLeadsToTheStreet) {
    launchToTitle();
    for (int stage = 1; stage <= 5; ++stage) {
        enterStage(stage);
        runner->back();
        EXPECT_TRUE(runUntilScene("Street", 3)) << stage;
    }
}
