// The street: scenery placement, drag limits, coasting, shops, back key.
#include "scenes/street.h"

#include <cmath>

#include "app/navigation.h"
#include "game_fixture.h"
#include "scenes/street_layout.h"
#include "scenes/tool_bar.h"

using namespace qe;

class StreetTest : public GameTest {
protected:
    // The stage number is set after the launch and before the street is made, because the street
    // takes its starting place from it: 0 means it was entered from the title.
    Street* openStreet(int stageId, int width = 768) {
        launchToTitle(width, 1024);
        m_nStageId = stageId;
        Director::instance().replaceScene(Street::scene().get());
        runner->frames(1);
        return layer<Street>();
    }
    // The length by which the scenery can be dragged: the top strip's x runs from -D at one end to
    // 0 at the other.
    float D(Street* s) { return s->overflow(); }
};

// Both strips drift for the same 90 s, but the bottom one covers two thirds of the distance. After
// 540 frames, or 9 s, the top has gone D/10 and the bottom a tenth of 2D/3, which is 2D/30.
TEST_F(StreetTest, EnteredFromTitleDriftsUntilTheFirstTouch) {
    Street* s = openStreet(0);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(D(s), 768.f);
    runner->frames(60 * 9);  // 9 s of a 90-s drift: a tenth of the way
    EXPECT_NEAR(s->m_pStreetTop->getPositionX(), -D(s) / 10, 1.0);
    EXPECT_NEAR(s->m_pStreetBottom->getPositionX(), -2 * D(s) / 30, 1.0);
    runner->touchDown(300, 950);
    runner->touchUp(300, 950);
    float x = s->m_pStreetTop->getPositionX();
    runner->frames(60);
    // An exact comparison, since a stopped drift must not move the strip at all.
    EXPECT_EQ(s->m_pStreetTop->getPositionX(), x);
}

TEST_F(StreetTest, PlacementByStageOfOriginAndShopsWhereTheArtDrawsThem) {
    for (int stage = kStageMaskWorkshop; stage <= kStageDressUp; ++stage) {
        const double fraction = street_layout::kStartFraction[stage];
        Street* s = openStreet(stage);
        float tw = s->m_pStreetTop->getContentSize().width;
        EXPECT_NEAR(s->m_pStreetTop->getPositionX(), -fraction * tw, 0.01) << stage;
        EXPECT_NEAR(s->m_pStreetBottom->getPositionX(), -fraction * tw * 2 / 3, 0.01) << stage;
        // Coming from a stage, the street stands still; the drift belongs to the entry from the
        // title.
        EXPECT_EQ(s->m_pStreetTop->numberOfRunningActions(), 0) << stage;
    }
    // The loop's last street is still running and serves for the shop checks.
    Street* s = layer<Street>();
    Size t = s->m_pStreetTop->getContentSize();
    ASSERT_EQ(t, Size(street_layout::kTopW, street_layout::kTopH));
    for (int k = 0; k < 5; ++k) {
        // The glows are tagged from 1, so the shop at index k has tag k + 1.
        Node* glow = s->m_pStreetTop->getChildByTag(k + 1);
        ASSERT_NE(glow, nullptr);
        EXPECT_NEAR(glow->getPositionX(), street_layout::kShops[k].fx * t.width, 1e-3) << k;
        EXPECT_NEAR(glow->getPositionY(), street_layout::kShops[k].fy * t.height, 1e-3) << k;
    }
}

TEST_F(StreetTest, DragClampsAtBothEndsWithParallax) {
    Street* s = openStreet(3);
    // Four pulls of 500 points add up to 2000 to the left, enough to press against the far end.
    // The eight pulls back add up to 4000, enough to reach the other end from there.
    runner->drag(600, 950, 100, 950, 0.2f);
    runner->drag(600, 950, 100, 950, 0.2f);
    runner->drag(600, 950, 100, 950, 0.2f);
    runner->drag(600, 950, 100, 950, 0.2f);
    EXPECT_FLOAT_EQ(s->m_pStreetTop->getPositionX(), -D(s));
    EXPECT_FLOAT_EQ(s->m_pStreetBottom->getPositionX(), -2 * D(s) / 3);
    for (int i = 0; i < 8; ++i) runner->drag(100, 950, 600, 950, 0.2f);
    EXPECT_EQ(s->m_pStreetTop->getPositionX(), 0.f);
    EXPECT_EQ(s->m_pStreetBottom->getPositionX(), 0.f);
}

TEST_F(StreetTest, FlickOfElevenCoastsTenToOneAndTenDoesNot) {
    Street* s = openStreet(2);
    float x0 = s->m_pStreetTop->getPositionX();
    runner->touchDown(400, 950);
    runner->touchMove(389, 950);  // last step: 11 points to the left
    runner->touchUp(389, 950);
    // Ten coasting steps need ten frames, so twenty leave time to see that the movement has ended.
    runner->frames(20);
    // -11 by the drag, then 10 + 9 + ... + 1 = 55 by coasting.
    EXPECT_FLOAT_EQ(s->m_pStreetTop->getPositionX(), x0 - 11 - 55);
    EXPECT_EQ(s->m_nSpeed, 0);
    EXPECT_FALSE(s->isScheduled("BGRun"));

    float x1 = s->m_pStreetTop->getPositionX();
    runner->touchDown(400, 950);
    runner->touchMove(410, 950);
    runner->touchUp(410, 950);
    runner->frames(20);
    // A last step of exactly 10 adds nothing after the release: the strip has moved by the drag
    // alone.
    EXPECT_FLOAT_EQ(s->m_pStreetTop->getPositionX(), x1 + 10);
}

TEST_F(StreetTest, CoastingIntoTheEndStopsShortWithoutSnapping) {
    Street* s = openStreet(1);
    // The move is relative, so it first cancels the present x and then goes 30 back: from x = -500
    // it would be 500 - 30 = 470, ending at -30.
    s->BagGroundMove(-s->m_pStreetTop->getPositionX() - 30);  // 30 points from the left end
    ASSERT_FLOAT_EQ(s->m_pStreetTop->getPositionX(), -30);
    runner->touchDown(300, 950);
    runner->touchMove(320, 950);  // a last step of 20 to the right
    runner->touchUp(320, 950);
    runner->frames(30);
    float x = s->m_pStreetTop->getPositionX();
    // The drag alone brings x from -30 to -10. The first coasting steps after a 20-point move are
    // longer than the 10 points left, so the coast must give up there and not jump to 0.
    EXPECT_LT(x, 0.f);  // stopped short of the end
    EXPECT_GT(x, -30.f);
    EXPECT_EQ(s->m_nSpeed, 0);
}

TEST_F(StreetTest, DressUpOriginMayStartBeyondTheEndUntilTheFirstDrag) {
    // On a wide window the fixed start lies beyond -D.
    Street* s = openStreet(4, 1400);
    float tw = s->m_pStreetTop->getContentSize().width;
    const double start = street_layout::kStartFraction[kStageDressUp];
    EXPECT_NEAR(s->m_pStreetTop->getPositionX(), -start * tw, 0.01);
    // Checks the premise: were the start within the limits, the clamp below would prove nothing.
    ASSERT_LT(-start * tw, -D(s));
    runner->drag(300, 950, 290, 950, 0.1f);
    // The drag goes 10 points to the left, yet the strip ends at -D, to the right of where it
    // began, because the first drag applies the limit that the fixed start ignored.
    EXPECT_FLOAT_EQ(s->m_pStreetTop->getPositionX(), -D(s));
}

TEST_F(StreetTest, ShopButtonsLeadToTheirStagesWithoutDragging) {
    // In the order of the shops' tags, 1 to 5.
    const char* stages[] = {"MianMoMake", "FaceMake", "MakeUp", "DressUp", "King"};
    for (int k = 0; k < 5; ++k) {
        Street* s = openStreet(0);
        runner->touchDown(100, 100);  // stop the drift so the shop stays put
        runner->touchUp(100, 100);
        // Moves the strip back to x = 0, so each shop is looked for from the same place.
        s->BagGroundMove(-s->m_pStreetTop->getPositionX());
        Node* glow = s->m_pStreetTop->getChildByTag(k + 1);
        ASSERT_NE(glow, nullptr);
        Vec2 p = s->m_pStreetTop->convertToWorldSpace(glow->getPosition());
        // Bring the shop into view first.
        float shift = 384 - p.x;
        s->BagGroundMove(shift);
        // Read again after the move, as an end of the street may have stopped it before the shop
        // reached the middle.
        p = s->m_pStreetTop->convertToWorldSpace(glow->getPosition());
        float before = s->m_pStreetTop->getPositionX();
        runner->touchDown(p.x, p.y);
        runner->touchMove(p.x - 30, p.y);
        EXPECT_EQ(s->m_pStreetTop->getPositionX(), before) << "a shop touch must not drag";
        runner->touchUp(p.x, p.y);
        EXPECT_TRUE(runUntilScene(stages[k], 5)) << stages[k];
        EXPECT_EQ(m_bStreet, false);
    }
    EXPECT_EQ(missingAssetLines(), 0u);
}

TEST_F(StreetTest, BackKeyAsksForTheExitDialog) {
    openStreet(0);
    // The back key leaves the street running and asks the host for a message, which must be its
    // latest call.
    runner->back();
    EXPECT_EQ(headless::runningSceneName(), "Street");
    EXPECT_EQ(hostbridge::calls().back(), "showMessage");
}

TEST_F(StreetTest, SpeechBoxRisesEveryThirteenSeconds) {
    Street* s = openStreet(0);
    float hidden = s->m_pDialog->getPositionY();
    EXPECT_FLOAT_EQ(hidden, -1024.f / 5);
    runner->frames(60 + 30 + 2);  // curtain, then the 0.5-s rise
    EXPECT_NEAR(s->m_pDialog->getPositionY(), s->m_ptDialogShown.y, 0.5);
    // Now about 12.5 s in: the box has gone down again and the next rise has not begun.
    runner->frames(60 * 11);
    EXPECT_NEAR(s->m_pDialog->getPositionY(), hidden, 0.5);
    // Now about 14.5 s in. The second rise starts 13 s after the first, at about 14 s, and takes
    // half a second, so it has just ended.
    runner->frames(60 * 2);
    EXPECT_NEAR(s->m_pDialog->getPositionY(), s->m_ptDialogShown.y, 0.5);
}

TEST_F(StreetTest, FirstTouchFoldsAnOpenToolbarFan) {
    Street* s = openStreet(0);
    runner->frames(70);
    tapNode(s->m_pToolBar->m_pSetItem);
    runner->frames(10);
    // The index is 1 while the fan is open and 0 while it is folded.
    EXPECT_EQ(m_nSheZhiIndex, 1);
    EXPECT_TRUE(s->m_pToolBar->m_pHomeItem->isVisible());
    runner->touchDown(400, 950);
    runner->touchUp(400, 950);
    runner->frames(10);
    EXPECT_EQ(m_nSheZhiIndex, 0);
    EXPECT_FALSE(s->m_pToolBar->m_pHomeItem->isVisible());
}

// Steps far beyond any window (a script may send them) are clamped before
// they become the coasting speed, and the scenery still stops at its ends.
TEST_F(StreetTest, WildDragStepsAreClampedNotOverflowed) {
    Street* s = openStreet(3);
    // Each pair is where the finger goes and the speed expected. 2147483648 is one more than a
    // 32-bit int can hold, so the step must be limited to 4096 either way before it becomes an
    // integer.
    const std::pair<float, int> cases[] = {
        {2147483648.f, 4096}, {-2147483648.f, -4096}, {3e38f, 4096}, {-3e38f, -4096}};
    for (auto [to, speed] : cases) {
        runner->touchDown(400, 950);
        runner->touchMove(to, 950);
        EXPECT_EQ(s->m_nSpeed, speed) << to;
        EXPECT_FLOAT_EQ(s->m_pStreetTop->getPositionX(), to > 0 ? 0.f : -D(s)) << to;
        runner->touchUp(to, 950);
        runner->frames(5);
        // Checked again after the release, since coasting at 4096 must not carry the strip past
        // its end either.
        EXPECT_FLOAT_EQ(s->m_pStreetTop->getPositionX(), to > 0 ? 0.f : -D(s)) << to;
    }
}
