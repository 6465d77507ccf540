// The stage table: a stage of the test's own, added as one row, gets its
// door in the street, its place among the toolbar's arrows and its restart,
// exactly as the game's five do; the table keeps the game's own rows.
#include <cmath>

#include "app/navigation.h"
#include "game_fixture.h"
#include "scenes/street.h"
#include "scenes/street_layout.h"
#include "scenes/tool_bar.h"
#include "stages/stage_layer.h"

using namespace qe;

// The smallest stage: curtain, stage number, toolbar and back key.
class PhotoBooth : public StageLayer {
public:
    static constexpr int kId = 6;
    static RefPtr<Scene> scene() { return sceneWith<PhotoBooth>(); }
    static RefPtr<PhotoBooth> create() { return createLayer<PhotoBooth>(); }
    bool init() override {
        if (!Layer::init()) return false;
        initStage(kId, 20);
        return true;
    }
    static void countRestart() { ++restarts; }
    static inline int restarts = 0;
};

namespace {
// Between the face spa's and the makeup's doors, where the art has none.
constexpr StreetShop kBoothDoor{0.42, 0.62, 0.3};
const StageEntry kBooth{PhotoBooth::kId, &PhotoBooth::scene, kBoothDoor, &PhotoBooth::countRestart};
}  // namespace

class StageTableTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        PhotoBooth::restarts = 0;
        ASSERT_TRUE(addStage(kBooth));
    }
    void TearDown() override {
        removeStage(PhotoBooth::kId);
        GameTest::TearDown();
    }
    ToolBar* bar() {
        if (auto* street = layer<Street>()) return street->m_pToolBar;
        if (auto* stage = layer<StageLayer>()) return stage->m_pToolBar;
        return nullptr;
    }
    static bool offered(MenuItem* item) { return item->isVisible() && item->isEnabled(); }
    void press(MenuItem* item) {
        runner->frames(70);  // past the curtain
        tapNode(item);
        runner->frames(1);
    }
    void openStreet(int fromStage) {
        m_nStageId = fromStage;
        Director::instance().replaceScene(Street::scene().get());
        runner->frames(1);
    }
};

TEST_F(StageTableTest, ARowOfItsOwnGivesAStageADoorArrowsAndARestart) {
    launchToTitle();
    openStreet(kStageTitle);
    Street* street = layer<Street>();
    ASSERT_NE(street, nullptr);
    // Its door is the sixth, where its row puts it.
    Node* glow = street->m_pStreetTop->getChildByTag(6);
    ASSERT_NE(glow, nullptr);
    const Size t = street->m_pStreetTop->getContentSize();
    EXPECT_NEAR(glow->getPositionX(), kBoothDoor.fx * t.width, 1e-3);
    EXPECT_NEAR(glow->getPositionY(), kBoothDoor.fy * t.height, 1e-3);

    // Through the door on the screen: stop the drift, bring it into view, tap.
    runner->touchDown(100, 100);
    runner->touchUp(100, 100);
    Vec2 door = street->m_pStreetTop->convertToWorldSpace(glow->getPosition());
    street->BagGroundMove(384 - door.x);
    door = street->m_pStreetTop->convertToWorldSpace(glow->getPosition());
    runner->frames(70);
    runner->tap(door.x, door.y);
    ASSERT_TRUE(runUntilScene("PhotoBooth", 3));
    EXPECT_EQ(m_nStageId, PhotoBooth::kId);
    EXPECT_FALSE(m_bStreet);

    // The last row now: a street button and no arrows; the left arrow's
    // action steps back to the show, whose right arrow leads here again.
    EXPECT_TRUE(offered(bar()->m_pStreetItem));
    EXPECT_FALSE(offered(bar()->m_pLeftItem));
    EXPECT_FALSE(offered(bar()->m_pRightItem));
    bar()->menuLeftCallback(nullptr);
    ASSERT_TRUE(runUntilScene("King", 3));
    EXPECT_TRUE(offered(bar()->m_pLeftItem));
    ASSERT_TRUE(offered(bar()->m_pRightItem));
    press(bar()->m_pRightItem);
    ASSERT_TRUE(runUntilScene("PhotoBooth", 3));

    // The restart runs the row's hook and builds the stage again.
    PhotoBooth* before = layer<PhotoBooth>();
    press(bar()->m_pSetItem);
    runner->frames(10);
    press(bar()->m_pAgainItem);
    EXPECT_EQ(PhotoBooth::restarts, 1);
    ASSERT_TRUE(runUntilScene("PhotoBooth", 3));
    EXPECT_NE(layer<PhotoBooth>(), before);

    // Back in the street, the foreground starts where the row says.
    runner->back();
    ASSERT_TRUE(runUntilScene("Street", 3));
    street = layer<Street>();
    const float s = street->m_pStreetTop->getScaleX();
    EXPECT_NEAR(street->m_pStreetTop->getPositionX(), -kBoothDoor.start * t.width * s, 0.01);
    EXPECT_EQ(street->m_pStreetTop->numberOfRunningActions(), 0);
    EXPECT_EQ(missingAssetLines(), 0u);
}

TEST_F(StageTableTest, TheGameKeepsItsOwnRowsAndIdsStayUnique) {
    // The game's five come first, in the order of their doors.
    const int order[] = {kStageMaskWorkshop, kStageFaceSpa, kStageMakeup,
                         kStageDressUp,      kStageShow,    PhotoBooth::kId};
    ASSERT_EQ(stages().size(), std::size(order));
    for (std::size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(stages()[i].id, order[i]);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(stages()[std::size_t(k)].shop.fx, street_layout::kShops[k].fx) << k;
        EXPECT_EQ(stages()[std::size_t(k)].shop.fy, street_layout::kShops[k].fy) << k;
    }
    EXPECT_EQ(previousStage(kStageMaskWorkshop), nullptr);
    EXPECT_EQ(nextStage(kStageShow)->id, PhotoBooth::kId);
    EXPECT_EQ(findStage(kStageTitle), nullptr);
    EXPECT_EQ(stageScene(kStageTitle), nullptr);
    EXPECT_EQ(nextStage(kStageTitle), nullptr);

    // A taken id, the title's id and a row without a scene are refused.
    EXPECT_FALSE(addStage(kBooth));
    EXPECT_FALSE(addStage({kStageFaceSpa, &PhotoBooth::scene, kBoothDoor}));
    EXPECT_FALSE(addStage({kStageTitle, &PhotoBooth::scene, kBoothDoor}));
    EXPECT_FALSE(addStage({7, nullptr, kBoothDoor}));
    EXPECT_EQ(stages().size(), 6u);

    // The game's rows cannot be removed; an added one can, and its door goes.
    removeStage(kStageFaceSpa);
    removeStage(42);
    EXPECT_NE(findStage(kStageFaceSpa), nullptr);
    removeStage(PhotoBooth::kId);
    EXPECT_EQ(stages().size(), 5u);
    EXPECT_EQ(nextStage(kStageShow), nullptr);
    launchToTitle();
    openStreet(kStageTitle);
    EXPECT_EQ(layer<Street>()->m_pStreetTop->getChildByTag(6), nullptr);
    EXPECT_NE(layer<Street>()->m_pStreetTop->getChildByTag(5), nullptr);
}
