// The dress-up stage: the category bar and the framed item list, what an
// item choice writes and how she looks afterwards, the sparkles and sounds.
#include "stages/dress_up/dress_up.h"

#include <algorithm>

#include "app/navigation.h"
#include "app/state_json.h"
#include "game_fixture.h"
#include "scenes/tool_bar.h"
#include "widgets/list_view.h"

using namespace qe;

class DressUpTest : public GameTest {
protected:
    DressUp* enter(int width = 768, int height = 1024) {
        launchToTitle(width, height);
        return reenter();
    }
    DressUp* reenter() {
        Director::instance().replaceScene(DressUp::scene().get());
        runner->frames(1);
        d = layer<DressUp>();
        EXPECT_NE(d, nullptr);
        return d;
    }
    static RecordingAudioBackend& recorder() {
        return static_cast<RecordingAudioBackend&>(AudioEngine::instance().backend());
    }
    static int effects(const char* name) {
        const auto& calls = recorder().calls();
        return int(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.rfind(std::string("playEffect ") + name, 0) == 0;
        }));
    }
    int sparkles() const {
        int n = 0;
        for (const auto& c : d->getChildren())
            n += dynamic_cast<ParticleSystem*>(c.get()) != nullptr;
        return n;
    }
    bool listOpen() const { return d->m_pListFrame->isVisible() && d->m_pItemList->isVisible(); }
    TableView* items() const { return d->m_pItemList->getTableView(); }
    // Taps the live cell `index` of a list where it stands now.
    void tapCell(ListView* list, int index) {
        TableViewCell* cell = list->getTableView()->cellAtIndex(index);
        ASSERT_NE(cell, nullptr) << "cell " << index << " is not in view";
        tapNode(cell);
    }

    DressUp* d = nullptr;
};

// The frames, lists and their sizes; the category bar glides in over 1 s;
// nothing is open; the banner is asked for.
TEST_F(DressUpTest, StartsWithTheBarAndAClosedList) {
    for (auto [W, H] : {std::pair{768, 1024}, std::pair{600, 1024}, std::pair{768, 900}}) {
        SCOPED_TRACE(testing::Message() << W << "x" << H);
        launchToTitle(W, H);
        hostbridge::clearCalls();
        reenter();
        const float art = H / 1024.f, bar = W / 768.f;
        EXPECT_EQ(hostbridge::calls(), std::vector<std::string>{"showAdmobJNI"});
        EXPECT_EQ(m_nStageId, kStageDressUp);
        EXPECT_EQ(d->m_nCurKind, 0);
        EXPECT_TRUE(std::none_of(std::begin(d->m_bKindOpened), std::end(d->m_bKindOpened),
                                 [](bool b) { return b; }));
        EXPECT_FALSE(d->m_pListFrame->isVisible());
        EXPECT_FALSE(d->m_pItemList->isVisible());
        EXPECT_TRUE(d->m_pBarFrame->isVisible());
        EXPECT_TRUE(d->m_pKindList->isVisible());

        Size f = d->m_pListFrame->getContentSize();
        EXPECT_EQ(d->m_pListFrame->getAnchorPoint(), Vec2(1, 0.5f));
        EXPECT_NEAR(d->m_pListFrame->getPositionX(), W, 1e-3);
        EXPECT_NEAR(d->m_pListFrame->getPositionY(), H / 5.0 * 2.3, 1e-3);
        EXPECT_FLOAT_EQ(d->m_pListFrame->getScale(), art);
        EXPECT_EQ(d->m_pBarFrame->getAnchorPoint(), Vec2(0.5f, 0));
        EXPECT_EQ(d->m_pBarFrame->getPosition(), Vec2(W / 2.f, 0));
        EXPECT_FLOAT_EQ(d->m_pBarFrame->getScale(), bar);
        // The item list: 20 units inside the frame's left edge, 40 above its bottom.
        EXPECT_NEAR(d->m_pItemList->getPositionX(), W - (f.width - 20) * art, 1e-3);
        EXPECT_NEAR(d->m_pItemList->getPositionY(), H / 5.0 * 2.3 - (f.height - 80) * art * 0.5,
                    1e-3);
        Rect frame = d->m_pListFrame->boundingBox();
        EXPECT_NEAR(d->m_pItemList->getPositionX() - frame.minX(), 20 * art, 1e-3);
        EXPECT_NEAR(d->m_pItemList->getPositionY() - frame.minY(), 40 * art, 1e-3);
        EXPECT_EQ(d->m_pItemList->getContentSize(), Size(100 * art, 510 * art));
        EXPECT_EQ(d->m_pItemList->getCellSize(), Size(100 * art, 150 * art));
        EXPECT_EQ(d->m_pItemList->getDirection(), ListView::kVertical);
        EXPECT_EQ(d->m_pItemList->getCount(), 11);
        EXPECT_EQ(d->m_pItemList->getNameFormat(), "_bao%d.png");
        EXPECT_NEAR(d->m_pKindList->getPositionX(), W * 118 / 768.0 * 0.5, 1e-3);
        EXPECT_NEAR(d->m_pKindList->getPositionY(), W * 9 / 768.0, 1e-3);
        EXPECT_EQ(d->m_pKindList->getContentSize(), Size(650 * bar, 80 * bar));
        EXPECT_EQ(d->m_pKindList->getCellSize(), Size(80 * bar, 80 * bar));
        EXPECT_EQ(d->m_pKindList->getCount(), 10);
        EXPECT_EQ(d->m_pKindList->cellPictureName(0), "dressanniu1.png");
        EXPECT_EQ(d->m_pKindList->cellPictureName(9), "dressanniu10.png");
        struct {
            Node* node;
            int z;
        } zs[] = {{d->m_pBackground, -2}, {d->m_pListFrame, 10}, {d->m_pBarFrame, 10},
                  {d->m_pItemList, 11},   {d->m_pKindList, 11},  {d->m_pToolBar, 20},
                  {d->m_pCurtain, 100}};
        for (auto& z : zs) EXPECT_EQ(z.node->getZOrder(), z.z);

        // The bar starts with its end in view and glides to its first cells.
        TableView* kinds = d->m_pKindList->getTableView();
        ASSERT_NE(kinds->minContentOffset(), kinds->maxContentOffset());
        EXPECT_NEAR(kinds->getContentOffset().x, kinds->minContentOffset().x, 16);
        runner->frames(30);
        EXPECT_GT(kinds->getContentOffset().x, kinds->minContentOffset().x + 50);
        EXPECT_LT(kinds->getContentOffset().x, kinds->maxContentOffset().x - 50);
        runner->frames(32);
        EXPECT_EQ(kinds->getContentOffset(), kinds->maxContentOffset());
        EXPECT_EQ(missingAssetLines(), 0u);
    }
}

// Open, close on the open category (silently), reopen without the scroll-in,
// switch (refilling in place), each category's scroll-in only on its first
// opening in a visit; a new visit starts afresh.
TEST_F(DressUpTest, CategoriesOpenSwitchAndClose) {
    enter();
    runner->frames(70);
    struct Step {
        int touched;
        bool open;
        int curKind, sounds, count;
        const char* format;
        bool scrollIn;
    } steps[] = {
        {4, true, 5, 1, 10, "_shangyi%d.png", true},
        {4, false, 5, 1, 10, "_shangyi%d.png", false},  // the open one: closes, no sound
        {4, true, 5, 2, 10, "_shangyi%d.png", false},   // reopened: no second scroll-in
        {9, true, 10, 3, 11, "_bao%d.png", true},       // switched while open
        {5, true, 6, 4, 9, "_xiayi%d.png", true},
        {4, true, 5, 5, 10, "_shangyi%d.png", false},
        {5, true, 6, 6, 9, "_xiayi%d.png", false},
        {5, false, 6, 6, 9, "_xiayi%d.png", false},
        {0, true, 1, 7, 10, "_dress_faxing%d.png", true},
        {1, true, 2, 8, 10, "_huangguan%d.png", true},
        {2, true, 3, 9, 11, "_dress_xianglian%d.png", true},
        {3, true, 4, 10, 11, "_dress_erhuan%d.png", true},
        {6, true, 7, 11, 10, "_lianyiqun%d.png", true},
        {7, true, 8, 12, 11, "_shouzhuo%d.png", true},
        {8, true, 9, 13, 10, "_xiezi%d.png", true},
    };
    recorder().clearCalls();
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "category " << s.touched << " -> " << s.curKind);
        // How far the list is scrolled from its first cells.
        const float before = items()->getContentOffset().y - items()->minContentOffset().y;
        d->touchOnHlistByIndex(s.touched);
        EXPECT_EQ(listOpen(), s.open);
        EXPECT_EQ(d->m_pListFrame->isVisible(), d->m_pItemList->isVisible());
        EXPECT_EQ(d->m_nCurKind, s.curKind);
        EXPECT_EQ(effects("buttondown.wav"), s.sounds);
        EXPECT_EQ(d->m_pItemList->getCount(), s.count);
        EXPECT_EQ(d->m_pItemList->getNameFormat(), s.format);
        EXPECT_TRUE(d->m_bKindOpened[s.curKind - 1]);
        if (s.scrollIn) {
            // The end of the list in view at once, then a 0.5-s glide to the top.
            EXPECT_EQ(items()->getContentOffset(), items()->maxContentOffset());
            runner->frames(15);
            EXPECT_NE(items()->getContentOffset(), items()->minContentOffset());
            runner->frames(17);
            EXPECT_EQ(items()->getContentOffset(), items()->minContentOffset());
        } else {
            EXPECT_FLOAT_EQ(items()->getContentOffset().y - items()->minContentOffset().y, before);
            runner->frames(2);
        }
        EXPECT_EQ(d->m_pItemList->cellPictureName(s.count - 1),
                  std::string(s.format).replace(std::string(s.format).find("%d"), 2,
                                                std::to_string(s.count)));
    }
    EXPECT_EQ(effects("buttonclothes.wav"), 0);
    // The flags live as long as the visit: the toolbar's restart starts a
    // new one, which also shows the outfit it reset.
    m_nHairIndex = 4;
    tapNode(d->m_pToolBar->m_pSetItem);
    runner->frames(10);
    tapNode(d->m_pToolBar->m_pAgainItem);
    ASSERT_TRUE(runUntilScene("DressUp", 3));
    d = layer<DressUp>();
    EXPECT_EQ(d->m_pDress->getName(), "lianyiqun1.png");
    EXPECT_TRUE(d->m_pDress->isVisible());
    EXPECT_EQ(d->m_pCrown->getName(), "huangguan1.png");
    EXPECT_EQ(d->m_pHair->getName(), "dress_faxing4.png");
    EXPECT_EQ(d->m_nCurKind, 0);
    EXPECT_FALSE(d->m_bKindOpened[4]);
    d->touchOnHlistByIndex(4);
    EXPECT_EQ(items()->getContentOffset(), items()->maxContentOffset());
    EXPECT_EQ(missingAssetLines(), 0u);
}

// Item choices write the category's index and what it excludes, answer with
// a sound (and sparkles for garments) and dress her at once. Touching the
// worn item wears it again; accessory item 0 takes it off.
TEST_F(DressUpTest, ItemChoicesDressHer) {
    enter();
    runner->frames(70);
    struct Step {
        int kind, item;
        // expected afterwards
        int dress, top, bottom;
        const char* shows;  // the picture of the chosen layer, or "" when taken off
        bool sparkles;
    } steps[] = {
        {4, 2, 0, 3, 0, "shangyi3.png", true},  // a top over the dress: the dress goes
        {5, 0, 0, 3, 1, "xiayi1.png", true},
        {6, 4, 5, 0, 0, "lianyiqun5.png", true},  // a dress clears top and bottom
        {6, 4, 5, 0, 0, "lianyiqun5.png", true},  // the worn dress again: still worn
        {5, 8, 0, 0, 9, "xiayi9.png", true},      // a bottom alone
        {0, 9, 0, 0, 9, "dress_faxing10.png", false},
        {1, 0, 0, 0, 9, "huangguan1.png", false},
        {8, 6, 0, 0, 9, "xiezi7.png", false},
        {9, 10, 0, 0, 9, "bao10.png", false},
        {9, 0, 0, 0, 9, "", false},  // item 0: the bag off
        {7, 1, 0, 0, 9, "shouzhuo1.png", false},
        {2, 10, 0, 0, 9, "dress_xianglian10.png", false},
        {3, 5, 0, 0, 9, "dress_erhuan5.png", false},
        {3, 5, 0, 0, 9, "dress_erhuan5.png", false},  // again: never off
    };
    Sprite* GirlStage::*layerOf[10] = {&GirlStage::m_pHair,     &GirlStage::m_pCrown,
                                       &GirlStage::m_pNecklace, &GirlStage::m_pEarrings,
                                       &GirlStage::m_pTop,      &GirlStage::m_pBottom,
                                       &GirlStage::m_pDress,    &GirlStage::m_pBracelet,
                                       &GirlStage::m_pShoes,    &GirlStage::m_pBag};
    int* indexOf[10] = {&m_nHairIndex,    &m_nHairMakeIndex, &m_nNodeRingIndex,  &m_nErHuanIndex,
                        &m_nShangYiIndex, &m_nXiaYiIndex,    &m_nLianYiQunIndex, &m_nHandRing,
                        &m_nShoesIndex,   &m_nBagIndex};
    recorder().clearCalls();
    int sounds = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "category " << s.kind << " item " << s.item);
        runner->frames(1);  // each choice a tap of its own (an effect starts once a frame)
        if (d->m_nCurKind != s.kind + 1 || !listOpen()) d->touchOnHlistByIndex(s.kind);
        const int before = sparkles();
        d->touchOnListByIndex(s.item);
        EXPECT_EQ(effects("buttonclothes.wav"), ++sounds);
        EXPECT_EQ(*indexOf[s.kind], s.item + 1);
        EXPECT_EQ(m_nLianYiQunIndex, s.dress);
        EXPECT_EQ(m_nShangYiIndex, s.top);
        EXPECT_EQ(m_nXiaYiIndex, s.bottom);
        Sprite* layer = d->*layerOf[s.kind];
        EXPECT_EQ(layer->isVisible(), *s.shows != 0);
        if (*s.shows) {
            EXPECT_EQ(layer->getName(), s.shows);
        }
        EXPECT_EQ(d->m_pDress->isVisible(), s.dress != 0);
        EXPECT_EQ(d->m_pTop->isVisible(), s.top != 0);
        EXPECT_EQ(d->m_pBottom->isVisible(), s.bottom != 0);
        EXPECT_EQ(d->m_pUnderwearTop->isVisible(), !s.dress && !s.top);
        EXPECT_EQ(d->m_pUnderwearBottom->isVisible(), !s.dress && !s.bottom);
        EXPECT_EQ(sparkles(), before + (s.sparkles ? 1 : 0));
        if (s.sparkles) {
            auto* p = dynamic_cast<ParticleSystem*>(d->getChildren().back().get());
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->getZOrder(), 1000);
            EXPECT_EQ(p->getPosition(), Vec2(384, float(1024 * 0.4)));
            EXPECT_FLOAT_EQ(p->getScale(), 1.f);
            EXPECT_TRUE(p->isAutoRemoveOnFinish());
            EXPECT_TRUE(p->isActive());
        }
    }
    // Sparkles go by themselves.
    runner->frames(60 * 6);
    EXPECT_EQ(sparkles(), 0);

    // While the list is closed an item touch only writes its log line.
    d->touchOnHlistByIndex(3);
    ASSERT_FALSE(listOpen());
    d->touchOnListByIndex(0);
    EXPECT_EQ(m_nErHuanIndex, 6);
    EXPECT_TRUE(d->m_pEarrings->isVisible());
    EXPECT_EQ(effects("buttonclothes.wav"), sounds);
    EXPECT_EQ(runner->logLines().back(), "TOUCHED ON 0");
    EXPECT_EQ(missingAssetLines(), 0u);
}

// The same through the screen: a tap on a category cell opens its list,
// a tap on an item dresses her; the touch also folds an open settings fan.
// With the sound off nothing is heard and the music pauses after the
// curtain.
TEST_F(DressUpTest, TapsThroughTheListsAndTheSoundSwitch) {
    enter();
    m_nVoiceState = 1;
    AudioEngine::instance().playBackgroundMusic("mianmomake.mp3", true);
    runner->frames(70);
    EXPECT_FALSE(AudioEngine::instance().isBackgroundMusicPlaying());
    recorder().clearCalls();

    tapNode(d->m_pToolBar->m_pSetItem);
    runner->frames(20);
    ASSERT_EQ(m_nSheZhiIndex, 1);
    tapCell(d->m_pKindList, 6);
    EXPECT_EQ(m_nSheZhiIndex, 0) << "the stage's touch folds the fan";
    EXPECT_EQ(d->m_nCurKind, 7);
    EXPECT_TRUE(listOpen());
    runner->frames(40);  // the scroll-in
    tapCell(d->m_pItemList, 2);
    EXPECT_EQ(m_nLianYiQunIndex, 3);
    EXPECT_EQ(d->m_pDress->getName(), "lianyiqun3.png");
    // Scrolling the list is no choice.
    Vec2 c = worldCentre(items()->cellAtIndex(1));
    runner->drag(c.x, c.y, c.x, c.y + 120, 0.3f);
    EXPECT_EQ(m_nLianYiQunIndex, 3);
    for (const auto& call : recorder().calls())
        EXPECT_EQ(call.rfind("playEffect", 0), std::string::npos) << call;

    runner->back();
    EXPECT_TRUE(runUntilScene("Street", 3));
}

// A flick of 450 points up the item list that slows before the finger lifts:
// the list coasts on and stops once it would move less than a point a frame,
// so a tap 0.5 s later dresses her in the item under the finger.
TEST_F(DressUpTest, ATapHalfASecondAfterAFlickChoosesAnItem) {
    enter();
    runner->frames(70);
    tapCell(d->m_pKindList, 4);
    runner->frames(40);  // the scroll-in
    ASSERT_EQ(items()->getContentOffset(), items()->minContentOffset());
    const Rect view = d->m_pItemList->boundingBox();
    Vec2 finger(view.minX() + view.size.width / 2, view.minY() + 20);
    runner->touchDown(finger.x, finger.y);
    for (int i = 0; i < 32; ++i) {  // 400 points at 20 a frame, the last 50 at about 4
        finger.y += i < 20 ? 20 : 50 / 12.f;
        runner->touchMove(finger.x, finger.y);
    }
    runner->touchUp(finger.x, finger.y);
    const float released = items()->getContentOffset().y;
    runner->frames(29);  // 0.5 s after the release, with its own frame
    EXPECT_FALSE(items()->isMoving());
    EXPECT_GT(items()->getContentOffset().y - released, 20) << "it did coast";

    const Vec2 at(finger.x, view.minY() + view.size.height / 2);
    int under = -1;
    for (const auto& cell : items()->liveCells()) {
        const Vec2 p = cell->convertToNodeSpace(at);
        const Size c = cell->getContentSize();
        if (Rect(0, 0, c.width, c.height).containsPoint(p)) under = cell->getIndex();
    }
    ASSERT_GE(under, 0);
    m_nShangYiIndex = 0;
    runner->tap(at.x, at.y);
    EXPECT_EQ(m_nShangYiIndex, under + 1);
    EXPECT_EQ(d->m_pTop->getName(), "shangyi" + std::to_string(under + 1) + ".png");
}

// `state` names the stage's members and what she wears.
TEST_F(DressUpTest, StateDescribesTheStage) {
    enter();
    d->touchOnHlistByIndex(4);
    d->touchOnListByIndex(1);
    Json st = Json::parse(runner->state())["stage"];
    EXPECT_EQ(st["m_nCurKind"], 5);
    EXPECT_EQ(st["m_bKindOpened"],
              Json::array({false, false, false, false, true, false, false, false, false, false}));
    EXPECT_EQ(st["m_pListFrame"]["visible"], true);
    EXPECT_EQ(st["m_pItemList"]["count"], 10);
    EXPECT_EQ(st["m_pItemList"]["nameFormat"], "_shangyi%d.png");
    EXPECT_EQ(st["m_pKindList"]["z"], 11);
    EXPECT_EQ(st["m_pTop"]["picture"], "shangyi2.png");
    EXPECT_EQ(st["m_pTop"]["visible"], true);
    EXPECT_EQ(st["m_pDress"]["visible"], false);
    EXPECT_EQ(st["m_pUnderwearBottom"]["visible"], true);
    EXPECT_EQ(st["m_pFace"]["children"][0]["picture"], "kouhong6.png");  // drawing order
    EXPECT_EQ(st["m_pSnapshot"]["z"], 0);
    EXPECT_GT(st["m_pSnapshot"]["opaque"], 5000);
}
