// The mask workshop on the headless runner with the real assets: pouring,
// recording, stirring, the two recipes and their animation, the dialogs, the
// book, the run-long step counters and the layout on two window shapes.
#include <string>
#include <vector>

#include "app/state_json.h"
#include "game_fixture.h"
#include "scenes/tool_bar.h"
#include "stages/mask_workshop/mask_workshop_layout.h"
#include "stages/mask_workshop/mian_mo_make.h"

using namespace qe;
using namespace workshop;

namespace {
// 1/60-s frames.
constexpr int kPourFrames = 108;  // 9 steps of 0.2 s
constexpr int kStirFrames = 180;  // 3 swings there and back, 0.5 s each way
constexpr int kDialogFrames = 6;  // 0.1 s
}  // namespace

class WorkshopTest : public GameTest {
protected:
    MianMoMake* open(int width = 768, int height = 1024) {
        launchToTitle(width, height);
        MianMoMake::resetRunCounters();
        return enter();
    }
    MianMoMake* enter() {
        Director::instance().replaceScene(MianMoMake::scene().get());
        runner->frames(1);
        s = layer<MianMoMake>();
        return s;
    }
    Size win() const { return Director::instance().getWinSize(); }
    Vec2 bowl() const { return {win().width / 2, win().height / 8}; }
    Vec2 at(int index) const { return s->m_pItems[index]->getPosition(); }

    // Drags item `index` from where it stands into the bowl; the drop comes
    // with the frame of the move, the finger still down. The finger is
    // lifted at once.
    void dropInBowl(int index) {
        Vec2 p = at(index);
        runner->touchDown(p.x, p.y);
        ASSERT_EQ(s->m_nSelected, index);
        runner->touchMove(bowl().x, bowl().y);
        runner->touchUp(bowl().x, bowl().y);
    }
    void pour(int index) {
        dropInBowl(index);
        runner->frames(kPourFrames);
        ASSERT_TRUE(s->m_bTouchEnable) << "pour of " << index << " still running";
    }
    void pourAll(const std::vector<int>& ingredients) {
        for (int n : ingredients) pour(n);
    }
    // Stirs and waits for the stir to end (the failure dialog or the mask
    // animation begins then).
    void stir() {
        dropInBowl(kStirrerIndex);
        runner->frames(kStirFrames);
    }
    // Runs until drags are accepted again or the success dialog is open.
    int runMaskAnimation() {
        int n = 0;
        while (!s->m_bTouchEnable && !MianMoMake::isOpen(s->m_pSuccessDialog) && n < 400) {
            runner->frames(1);
            ++n;
        }
        return n;
    }
    // Sets what the bowl holds, for tests about what follows the pours.
    void record(const std::vector<int>& ingredients) {
        s->m_nUsed.fill(0);
        std::copy(ingredients.begin(), ingredients.end(), s->m_nUsed.begin());
    }
    std::vector<int> used() const { return {s->m_nUsed.begin(), s->m_nUsed.end()}; }
    static bool shows(const Sprite* sprite, const std::string& frame) {
        const SpriteFrame* f = SpriteFrameCache::instance().spriteFrameByName(frame);
        return f && sprite->getTexture() == f->getTexture() &&
               sprite->getTextureRect() == f->getRect();
    }
    Sprite* maskBowl() const { return static_cast<Sprite*>(s->getChildByTag(kMaskBowlTag)); }
    Sprite* jar() const { return static_cast<Sprite*>(s->getChildByTag(kMaskJarTag)); }

    MianMoMake* s = nullptr;
};

TEST_F(WorkshopTest, BuiltInOrderWithEveryPictureAndTheHostCalls) {
    open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(m_nStageId, 1);
    EXPECT_EQ(missingAssetLines(), 0u);
    ASSERT_EQ(s->m_pItems.size(), 10u);
    for (int i = 0; i < kItemCount; ++i) EXPECT_EQ(at(i), s->m_ptStart[i]) << i;
    EXPECT_EQ(s->m_pItems[kStirrerIndex]->getRotation(), 45.f);
    EXPECT_EQ(s->m_pItems[kStirrerIndex]->getZOrder(), 12);
    EXPECT_FALSE(s->m_pPourNode->isVisible());
    EXPECT_EQ(s->m_pPourNode->getZOrder(), 10);
    EXPECT_EQ(s->m_pBowlBack->getZOrder(), 3);
    EXPECT_EQ(s->m_pBowlFront->getZOrder(), 11);
    EXPECT_EQ(s->m_pFailDialog->getScale(), 0.f);
    EXPECT_EQ(s->m_pSuccessDialog->getScale(), 0.f);
    // Within z 16: title, dialogs, toolbar, then the pages on top.
    std::vector<Node*> top;
    for (const auto& c : s->getChildren())
        if (c->getZOrder() == 16) top.push_back(c.get());
    const std::vector<Node*> order = {s->m_pTitle,   s->m_pFailDialog, s->m_pSuccessDialog,
                                      s->m_pToolBar, s->m_pPage1,      s->m_pPage2};
    EXPECT_EQ(top, order);
    auto calls = hostbridge::calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "showAdmobJNI");
    EXPECT_EQ(calls.back(), "showChartBoostJNI");
    // The glow pulses between 255 and 100.
    int low = 255;
    for (int i = 0; i < 60; ++i) {
        runner->frames(1);
        low = std::min<int>(low, s->m_pBookGlow->getOpacity());
    }
    EXPECT_LE(low, 102);
}

TEST_F(WorkshopTest, ThePlacesOnAWindowThatIsNot3By4) {
    // Ingredients follow the background's displayed size (H-based); the
    // stirrer, the bowl and the dialogs scale by W / 768.
    open(480, 800);
    const double W = 480, H = 800, art = H / 1024;
    Size bg = s->m_pBackground->getContentSize();
    const double sW = bg.width * art, sH = bg.height * art;
    for (int n = 1; n <= kIngredientCount; ++n) {
        const Frac f = kIngredients[n - 1].at;
        EXPECT_NEAR(at(n).x, W / 2 + sW * f.fx, 1e-3) << n;
        EXPECT_NEAR(at(n).y, H / 2 + sH * f.fy, 1e-3) << n;
        EXPECT_FLOAT_EQ(s->m_pItems[n]->getScale(), float(art)) << n;
    }
    EXPECT_NEAR(at(0).x, W / 2 + W * kBookAt.fx, 1e-3);
    EXPECT_NEAR(at(0).y, H / 2 + H * kBookAt.fy, 1e-3);
    EXPECT_NEAR(at(9).x, W / 2 + W * kStirrerAt.fx, 1e-3);
    EXPECT_FLOAT_EQ(s->m_pItems[9]->getScale(), float(W / 768));
    EXPECT_FLOAT_EQ(s->m_pBowlBack->getScale(), float(W / 768));
    EXPECT_FLOAT_EQ(s->m_pPourNode->getScale(), float(art));
    EXPECT_FLOAT_EQ(s->m_pTitle->getScale(), float(W / 768));
    EXPECT_FLOAT_EQ(s->m_pPage1->getScale(), float(art));
    EXPECT_NEAR(s->m_ptPage2.x, W / 2 + W * kPage2At.fx, 1e-3);
    stir();
    runner->frames(kDialogFrames);
    EXPECT_FLOAT_EQ(s->m_pFailDialog->getScale(), float(W / 768));
}

TEST_F(WorkshopTest, PourShowsThreeFramesThreeTimesAndEndsAfter1_8Seconds) {
    open();
    const int honey = 6;
    dropInBowl(honey);  // drop, then the lift: one frame of the pour gone
    EXPECT_FALSE(s->m_bTouchEnable);
    EXPECT_FALSE(s->m_pItems[honey]->isVisible());
    EXPECT_TRUE(s->m_pPourNode->isVisible());
    EXPECT_STREQ(s->m_pszPourFormat, "fengmi%d.png");
    EXPECT_EQ(used(), (std::vector<int>{6, 0, 0, 0, 0, 0, 0, 0}));
    std::string seen;
    for (int f = 1; f < kPourFrames; ++f) {
        for (int k = 1; k <= 3; ++k)
            if (shows(s->m_pPourNode, "fengmi" + std::to_string(k) + ".png")) {
                if (seen.empty() || seen.back() != char('0' + k) || f % 12 == 0)
                    seen += char('0' + k);
            }
        ASSERT_FALSE(s->m_bTouchEnable) << "ended early, frame " << f;
        runner->frames(1);
    }
    EXPECT_EQ(seen, "123123123");
    EXPECT_TRUE(s->m_bTouchEnable);
    EXPECT_FALSE(s->m_pPourNode->isVisible());
    EXPECT_TRUE(s->m_pItems[honey]->isVisible());
    EXPECT_EQ(at(honey), s->m_ptStart[honey]);
    EXPECT_EQ(s->m_pItems[honey]->getZOrder(), 3);
    EXPECT_EQ(s->m_nSelected, -1);
    EXPECT_EQ(MianMoMake::m_nPourStep, 1);
    // While ingredients wait, the stirrer bobs 10 points above its place.
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        runner->frames(1);
        top = std::max(top, at(kStirrerIndex).y - s->m_ptStart[kStirrerIndex].y);
    }
    EXPECT_NEAR(top, 10.f, 0.01);
}

TEST_F(WorkshopTest, DropZonesIncludeTheirEdgesAndWorkWhileTheFingerIsDown) {
    open();
    const float W = 768, H = 1024;
    struct Case {
        int index;
        Vec2 to;
        bool drops;
    } cases[] = {
        {1, {W / 5, 0}, true},        {1, {W / 5 + 3 * W / 5, H / 4}, true},
        {1, {W / 5 - 1, 100}, false}, {1, {384, H / 4 + 1}, false},
        {9, {W / 4, H / 4}, true},    {9, {3 * W / 4, 0}, true},
        {9, {W / 4 - 1, 100}, false}, {9, {W / 5 + 10, 100}, false},
    };
    for (const Case& c : cases) {
        enter();
        Vec2 p = at(c.index);
        runner->touchDown(p.x, p.y);
        runner->touchMove(c.to.x, c.to.y);
        EXPECT_EQ(!s->m_bTouchEnable, c.drops) << c.index << " at " << c.to.x << "," << c.to.y;
        runner->touchUp(c.to.x, c.to.y);
        if (!c.drops) {
            // Let go outside: straight home, no animation, z 10.
            EXPECT_EQ(at(c.index), s->m_ptStart[c.index]);
            EXPECT_EQ(s->m_pItems[c.index]->getZOrder(), 10);
            EXPECT_EQ(s->m_pItems[c.index]->numberOfRunningActions(), 0);
            EXPECT_EQ(s->m_nSelected, -1);
        }
    }
}

TEST_F(WorkshopTest, DraggedIngredientFollowsTheFingerAboveEverything) {
    open();
    Vec2 p = at(2);
    runner->touchDown(p.x, p.y);
    runner->touchMove(100, 600);
    EXPECT_EQ(at(2), Vec2(100, 600));
    EXPECT_EQ(s->m_pItems[2]->getZOrder(), 100);
    runner->touchUp(100, 600);
    EXPECT_EQ(at(2), s->m_ptStart[2]);
}

TEST_F(WorkshopTest, TheStirrerTakesATouchWhereItOverlapsAnotherObject) {
    open();
    // At its place the stirrer's box overlaps the book's.
    Rect book = s->m_pItems[0]->boundingBox();
    Rect stirrer = s->m_pItems[9]->boundingBox();
    ASSERT_TRUE(book.intersects(stirrer));
    Vec2 both((std::max(book.minX(), stirrer.minX()) + std::min(book.maxX(), stirrer.maxX())) / 2,
              (std::max(book.minY(), stirrer.minY()) + std::min(book.maxY(), stirrer.maxY())) / 2);
    runner->touchDown(both.x, both.y);
    EXPECT_EQ(s->m_nSelected, 9);
    EXPECT_FALSE(s->m_pTitle->isVisible());  // the book did not open
    runner->touchUp(both.x, both.y);
    // Laid over an ingredient, it wins there too.
    s->m_pItems[9]->setPosition(at(3));
    runner->touchDown(at(3).x, at(3).y);
    EXPECT_EQ(s->m_nSelected, 9);
    runner->touchUp(at(3).x, at(3).y);
}

TEST_F(WorkshopTest, RecipeOutcomesOverTheRecordedSet) {
    // Only the first case pours for real (recording is what it checks);
    // the others set the record and test the check on it.
    struct Case {
        std::vector<int> poured;
        std::vector<int> recorded;
        int mask;  // 0: the failure dialog
        bool pouring;
    } cases[] = {
        {{1, 2, 2, 4, 7}, {1, 2, 4, 7, 0, 0, 0, 0}, 1, true},   // poured twice, recorded once
        {{7, 4, 2, 1, 3}, {7, 4, 2, 1, 3, 0, 0, 0}, 0, false},  // one too many
        {{1, 2, 4}, {1, 2, 4, 0, 0, 0, 0, 0}, 0, false},        // one short
        {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, 0, false},  // both recipes' all
        {{}, {0, 0, 0, 0, 0, 0, 0, 0}, 0, false},                        // nothing at all
    };
    open();
    for (const Case& c : cases) {
        enter();
        if (c.pouring)
            pourAll(c.poured);
        else
            record(c.poured);
        EXPECT_EQ(used(), c.recorded);
        stir();
        EXPECT_EQ(at(9), s->m_ptStart[9]);
        EXPECT_EQ(s->m_pItems[9]->getRotation(), 45.f);
        EXPECT_EQ(s->m_pItems[9]->getZOrder(), 12);
        runner->frames(kDialogFrames);
        if (c.mask == 0) {
            EXPECT_TRUE(MianMoMake::isOpen(s->m_pFailDialog)) << c.poured.size();
            EXPECT_FLOAT_EQ(s->m_pFailDialog->getScale(), 1.f);
            EXPECT_TRUE(s->m_pShade->isVisible());
            EXPECT_EQ(maskBowl(), nullptr);
            EXPECT_EQ(s->m_nMaskDone, 0);
            // Drags stay off until the next touch, which closes the dialog,
            // takes nothing and empties the record.
            runner->frames(60);
            EXPECT_FALSE(s->m_bTouchEnable);
            runner->touchDown(at(1).x, at(1).y);
            EXPECT_TRUE(s->m_bTouchEnable);
            EXPECT_EQ(s->m_nSelected, -1);
            EXPECT_FALSE(s->m_pShade->isVisible());
            EXPECT_EQ(used(), std::vector<int>(8, 0));
            runner->touchMove(300, 500);
            EXPECT_EQ(at(1), s->m_ptStart[1]);
            runner->touchUp(300, 500);
            runner->frames(kDialogFrames);
            EXPECT_FALSE(MianMoMake::isOpen(s->m_pFailDialog));
        } else {
            EXPECT_FALSE(MianMoMake::isOpen(s->m_pFailDialog));
            EXPECT_EQ(s->m_nMaskType, c.mask);
            EXPECT_EQ(s->m_nMaskDone, c.mask);
            ASSERT_NE(maskBowl(), nullptr);
            runMaskAnimation();
            EXPECT_TRUE(s->m_bTouchEnable);
            EXPECT_EQ(used(), std::vector<int>(8, 0));
        }
    }
}

TEST_F(WorkshopTest, MaskAnimationTwoChainsThroughTheJar) {
    open();
    record({1, 2, 4, 7});
    stir();
    // The bowl slides in from the left for 0.5 s, the jar then pours.
    Sprite* bowl = maskBowl();
    ASSERT_NE(bowl, nullptr);
    EXPECT_EQ(bowl->getZOrder(), 10);
    EXPECT_TRUE(shows(bowl, "mianmo1_1.png"));
    EXPECT_NEAR(bowl->getPositionY(), 150.f, 1e-3);
    runner->frames(30);
    EXPECT_NEAR(bowl->getPositionX(), 768.f / 5, 1e-3);
    ASSERT_NE(jar(), nullptr);
    EXPECT_EQ(jar()->getZOrder(), 11);
    EXPECT_EQ(jar()->getPosition(), Vec2(768.f / 5 + 136, 322));
    EXPECT_FALSE(s->m_pBowlBack->isVisible());
    EXPECT_FALSE(s->m_pBowlFront->isVisible());
    EXPECT_EQ(MianMoMake::m_nMaskStep, 1);
    EXPECT_TRUE(shows(jar(), "mianmoping1_2.png"));
    // Two steps every 0.2 s.
    const int expected[] = {3, 5, 7, 9, 11, 13};
    for (int k = 0; k < 6; ++k) {
        runner->frames(12);
        EXPECT_EQ(MianMoMake::m_nMaskStep, expected[k]) << k;
        if (k == 1) {
            EXPECT_TRUE(shows(maskBowl(), "mianmo1_2.png"));
        }
        if (k == 4) {
            EXPECT_TRUE(shows(maskBowl(), "mianmo1_3.png"));
        }
    }
    runner->frames(12);  // 1.4 s: the jar goes, the bowl slides out
    EXPECT_EQ(MianMoMake::m_nMaskStep, 0);
    EXPECT_EQ(jar(), nullptr);
    EXPECT_TRUE(s->m_pBowlBack->isVisible());
    ASSERT_NE(maskBowl(), nullptr);
    EXPECT_NEAR(runMaskAnimation(), 30, 1);  // the 0.5-s slide out
    EXPECT_EQ(maskBowl(), nullptr);
    EXPECT_TRUE(s->m_bTouchEnable);
    runner->frames(60);  // nothing is left running
    EXPECT_EQ(MianMoMake::m_nMaskStep, 0);
}

TEST_F(WorkshopTest, BothMasksInEitherOrderOpenTheSuccessDialogMask1TwiceDoesNot) {
    const std::vector<int> r1 = {4, 1, 7, 2}, r2 = {1, 3, 5, 6, 8};
    open();
    auto* menu = s->m_pSuccessDialog->getChildren().front().get();
    Node* yes = menu->getChildren()[0].get();
    Node* no = menu->getChildren()[1].get();
    // Each mask made by stirring what the bowl holds: real pours, or (where
    // pouring was covered already) the record set directly. Then whether
    // the success dialog opened.
    auto make = [&](const std::vector<int>& recipe, int mask, bool pouring) {
        if (pouring)
            pourAll(recipe);
        else
            record(recipe);
        stir();
        EXPECT_EQ(s->m_nMaskType, mask);
        runMaskAnimation();
        EXPECT_EQ(maskBowl(), nullptr);
        runner->frames(kDialogFrames);
        return MianMoMake::isOpen(s->m_pSuccessDialog);
    };
    EXPECT_FALSE(make(r1, 1, false));  // recipe 1 poured for real: RecipeOutcomes
    EXPECT_TRUE(s->m_bTouchEnable);
    EXPECT_FALSE(make(r1, 1, false));  // the same mask twice
    EXPECT_EQ(s->m_nMaskDone, 1);
    ASSERT_TRUE(make(r2, 2, true));  // right after the second mask's animation
    EXPECT_FLOAT_EQ(s->m_pSuccessDialog->getScale(), 1.f);
    EXPECT_EQ(s->m_nMaskDone, 0);
    EXPECT_FALSE(s->m_bTouchEnable);
    runner->touchDown(at(1).x, at(1).y);  // drags are off while it is open
    EXPECT_EQ(s->m_nSelected, -1);
    runner->touchUp(at(1).x, at(1).y);

    // No: the dialog closes and mixing goes on.
    tapNode(no);
    runner->frames(kDialogFrames);
    EXPECT_FALSE(MianMoMake::isOpen(s->m_pSuccessDialog));
    EXPECT_TRUE(s->m_bTouchEnable);
    // The closed dialog's buttons answer nowhere, not even where yes
    // stands in the dialog's own coordinates.
    runner->tap(yes->getPositionX(), yes->getPositionY());
    runner->frames(2);
    EXPECT_EQ(headless::runningSceneName(), "MianMoMake");

    // The other order: both masks are needed again.
    EXPECT_FALSE(make(r2, 2, false));
    ASSERT_TRUE(make(r1, 1, false));
    EXPECT_EQ(missingAssetLines(), 0u);  // every frame of both masks exists
    // Yes: the face spa, stage 2.
    tapNode(yes);
    EXPECT_TRUE(runUntilScene("FaceMake", 3));
    EXPECT_EQ(m_nStageId, 2);
}

TEST_F(WorkshopTest, BookOpensSelectsPagesClosesAndReopens) {
    open();
    runner->tap(at(0).x, at(0).y);
    EXPECT_FALSE(s->m_bTouchEnable);
    EXPECT_TRUE(s->m_pShade->isVisible());
    EXPECT_TRUE(s->m_pTitle->isVisible());
    EXPECT_TRUE(shows(s->m_pTitle, "title1.png"));
    EXPECT_FALSE(s->m_pBookGlow->isVisible());
    runner->frames(30);
    EXPECT_EQ(s->m_pPage1->getPosition(), s->m_ptPage1);
    EXPECT_EQ(s->m_pPage2->getPosition(), s->m_ptPage2);
    EXPECT_EQ(s->m_pPage1->getRotation(), 0.f);
    EXPECT_TRUE(s->m_pBookGlow->isVisible());
    EXPECT_EQ(s->m_pBookGlow->getPosition(), s->m_ptPage1);
    EXPECT_EQ(s->m_pBookGlow->getZOrder(), 15);

    // No drags while it is open; a page picks its title.
    tapNode(s->m_pPage2);
    EXPECT_TRUE(shows(s->m_pTitle, "title2.png"));
    EXPECT_EQ(s->m_pBookGlow->getPosition(), s->m_ptPage2);
    EXPECT_EQ(s->m_nSelected, -1);
    EXPECT_TRUE(s->m_pTitle->isVisible());

    // Anywhere else closes it; that touch drags nothing.
    runner->touchDown(at(3).x, at(3).y);
    runner->touchMove(300, 500);
    runner->touchUp(300, 500);
    EXPECT_EQ(at(3), s->m_ptStart[3]);
    EXPECT_TRUE(s->m_bTouchEnable);
    EXPECT_FALSE(s->m_pTitle->isVisible());
    EXPECT_FALSE(s->m_pPage1->isVisible());
    EXPECT_FALSE(s->m_pShade->isVisible());
    EXPECT_EQ(s->m_pPage1->getPosition(), s->m_ptBook);
    EXPECT_EQ(s->m_pBookGlow->getPosition(), s->m_ptBook);
    EXPECT_EQ(s->m_pBookGlow->getZOrder(), 2);
    EXPECT_TRUE(s->m_pBookGlow->isVisible());

    // Reopened: the title last chosen, the glow on page 1.
    runner->tap(at(0).x, at(0).y);
    runner->frames(30);
    EXPECT_TRUE(shows(s->m_pTitle, "title2.png"));
    EXPECT_EQ(s->m_pBookGlow->getPosition(), s->m_ptPage1);

    // Closed while the pages still fly: they stop, and the glow is back.
    runner->tap(10, 10);
    runner->tap(at(0).x, at(0).y);
    runner->frames(5);
    runner->tap(10, 10);
    EXPECT_EQ(s->m_pPage2->numberOfRunningActions(), 0);
    EXPECT_TRUE(s->m_pBookGlow->isVisible());
    EXPECT_EQ(s->m_pBookGlow->getPosition(), s->m_ptBook);
    runner->frames(40);
    EXPECT_EQ(s->m_pBookGlow->getPosition(), s->m_ptBook);
}

TEST_F(WorkshopTest, StepCountersOutliveAVisitLeftMidAnimation) {
    open();
    dropInBowl(1);
    runner->frames(12 * 4 - 1);  // the fifth frame is on
    EXPECT_EQ(MianMoMake::m_nPourStep, 6);
    runner->back();  // straight to the street, mid-pour
    ASSERT_TRUE(runUntilScene("Street", 2));
    EXPECT_EQ(MianMoMake::m_nPourStep, 6);
    runner->frames(30);
    EXPECT_EQ(MianMoMake::m_nPourStep, 6);

    // The next visit's pour goes on from step 6: frames 3, 1, 2, 3, then
    // the end, 0.8 s after the drop.
    enter();
    EXPECT_TRUE(s->m_bTouchEnable);
    EXPECT_EQ(used(), std::vector<int>(8, 0));  // nothing else is kept
    dropInBowl(2);
    EXPECT_TRUE(shows(s->m_pPourNode, "meigui3.png"));
    runner->frames(12 * 4 - 2);
    EXPECT_FALSE(s->m_bTouchEnable);
    runner->frames(1);
    EXPECT_TRUE(s->m_bTouchEnable);
    EXPECT_EQ(MianMoMake::m_nPourStep, 1);
    EXPECT_EQ(used(), (std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0}));

    // Left during a mask animation, the mask step is kept too.
    record({1, 2, 4, 7});
    stir();
    runner->frames(30 + 24);  // bowl in, then two rounds of two steps
    EXPECT_EQ(MianMoMake::m_nMaskStep, 5);
    runner->back();
    ASSERT_TRUE(runUntilScene("Street", 2));
    EXPECT_EQ(MianMoMake::m_nMaskStep, 5);
    enter();
    record({1, 2, 4, 7});
    stir();
    EXPECT_GE(runMaskAnimation(), 30);
    EXPECT_TRUE(s->m_bTouchEnable);
    EXPECT_EQ(MianMoMake::m_nMaskStep, 0);
}

TEST_F(WorkshopTest, CountersLeftAtTheirEndFinishTheNextAnimationAtOnce) {
    // A visit left in the last 0.2 s of an animation leaves its counter at
    // the end: the next one ends on its first step, cleanly.
    open();
    MianMoMake::m_nPourStep = 10;
    dropInBowl(8);
    EXPECT_TRUE(s->m_bTouchEnable);
    EXPECT_TRUE(s->m_pItems[8]->isVisible());
    EXPECT_EQ(used(), (std::vector<int>{8, 0, 0, 0, 0, 0, 0, 0}));

    enter();
    record({1, 2, 4, 7});
    MianMoMake::m_nMaskStep = 13;
    stir();
    runMaskAnimation();
    EXPECT_TRUE(s->m_bTouchEnable);
    EXPECT_EQ(jar(), nullptr);
    EXPECT_EQ(maskBowl(), nullptr);
    EXPECT_TRUE(s->m_pBowlBack->isVisible());
    runner->frames(60);  // no second chain wakes up
    EXPECT_EQ(jar(), nullptr);
    EXPECT_TRUE(s->m_pBowlBack->isVisible());
    EXPECT_EQ(s->m_nMaskDone, 1);
}

TEST_F(WorkshopTest, BackKeyAtAnyMomentGoesToTheStreet) {
    open();
    struct Moment {
        const char* what;
        std::vector<int> held;
        int dragged;  // into the bowl, -1 none
        int frames;   // after the drop
    } moments[] = {
        {"dragging", {}, -1, 0},
        {"pouring", {}, 3, 50},
        {"stirring", {}, 9, 100},
        {"failure dialog", {}, 9, 200},
        {"mask animation", {1, 2, 4, 7}, 9, 260},
    };
    for (const Moment& m : moments) {
        enter();
        record(m.held);
        if (m.dragged >= 0) {
            dropInBowl(m.dragged);
        } else {
            runner->touchDown(at(5).x, at(5).y);
            runner->touchMove(200, 200);
        }
        runner->frames(m.frames);
        runner->back();
        EXPECT_TRUE(runUntilScene("Street", 2)) << m.what;
        runner->frames(40);
        EXPECT_EQ(headless::runningSceneName(), "Street") << m.what;
        if (m.dragged < 0) runner->touchUp(200, 200);
    }
    // The book, open.
    enter();
    runner->tap(at(0).x, at(0).y);
    runner->back();
    EXPECT_TRUE(runUntilScene("Street", 2));
}

TEST_F(WorkshopTest, StateShowsTheMembersTheCountersAndTheAnimationNodes) {
    open();
    auto stage = [&] { return Json::parse(runner->state())["stage"]; };
    dropInBowl(6);
    runner->frames(12);
    Json st = stage();
    EXPECT_EQ(st["m_nSelected"], 6);
    EXPECT_EQ(st["m_bTouchEnable"], false);
    EXPECT_EQ(st["m_nUsed"], Json({6, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(st["m_pszPourFormat"], "fengmi%d.png");
    EXPECT_EQ(st["m_nPourStep"], 3);
    EXPECT_EQ(st["m_nMaskStep"], 0);
    EXPECT_EQ(st["m_pPourNode"]["frame"], "fengmi2.png");
    EXPECT_EQ(st["m_pPourNode"]["visible"], true);
    ASSERT_EQ(st["m_pItems"].size(), 10u);
    EXPECT_EQ(st["m_pItems"][6]["visible"], false);
    EXPECT_EQ(st["m_pItems"][9]["rotation"], 45);
    EXPECT_EQ(st["m_ptStart"][0], st["m_ptBook"]);
    EXPECT_EQ(st["m_pTitle"]["frame"], "title1.png");
    EXPECT_EQ(st["m_pFailDialog"]["scaleX"], 0);
    EXPECT_EQ(st["m_pSuccessDialog"]["open"], false);
    EXPECT_TRUE(st["maskBowl"].is_null());
    EXPECT_TRUE(st["maskJar"].is_null());

    runner->frames(kPourFrames);
    record({7, 2, 4, 1});
    stir();
    runner->frames(30 + 12 * 2);
    st = stage();
    EXPECT_EQ(st["m_nMaskType"], 1);
    EXPECT_EQ(st["m_nMaskDone"], 1);
    EXPECT_EQ(st["m_nMaskStep"], 5);
    EXPECT_EQ(st["maskBowl"]["frame"], "mianmo1_2.png");
    EXPECT_EQ(st["maskBowl"]["z"], 10);
    EXPECT_EQ(st["maskJar"]["frame"], "mianmoping1_3.png");  // step 4
    EXPECT_EQ(st["maskJar"]["z"], 11);
    EXPECT_EQ(st["m_pBowlBack"]["visible"], false);
}

TEST_F(WorkshopTest, TouchesDuringAnimationsTakeNothingAndTheBookStaysShut) {
    open();
    auto poke = [&](const char* when) {
        runner->tap(at(0).x, at(0).y);  // the book
        EXPECT_FALSE(s->m_pTitle->isVisible()) << when;
        EXPECT_FALSE(s->m_pShade->isVisible()) << when;
        Vec2 p = at(3);
        runner->touchDown(p.x, p.y);
        runner->touchMove(200, 500);
        EXPECT_EQ(at(3), p) << when;
        runner->touchUp(200, 500);
        EXPECT_FALSE(s->m_bTouchEnable) << when;
    };
    dropInBowl(7);
    runner->frames(30);
    poke("pouring");
    EXPECT_EQ(s->m_nSelected, 7);
    runner->frames(kPourFrames);
    record({1, 2, 4, 7});
    dropInBowl(kStirrerIndex);
    runner->frames(60);
    poke("stirring");
    runner->frames(kStirFrames);
    ASSERT_NE(maskBowl(), nullptr);
    runner->frames(60);
    poke("mask animation");
    runMaskAnimation();
    EXPECT_TRUE(s->m_bTouchEnable);
    EXPECT_EQ(s->m_nMaskDone, 1);
}
