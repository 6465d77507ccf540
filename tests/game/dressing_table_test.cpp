// The paged strip with two stages' numbers: the face spa's (five pages,
// reference rest x as slow targets, a closed far end) and the makeup
// stage's (eight pages, quarter-width slow targets, an open far end).
#include "stages/dressing_table.h"

#include <gtest/gtest.h>

#include "stages/face_spa/face_make.h"
#include "stages/makeup/make_up.h"
#include "stages/makeup/makeup_layout.h"

using namespace qe;

namespace {

constexpr float kW = 768;

class DressingTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        Director::instance().setFrameSize(768, 1024);
    }
    void TearDown() override { Director::instance().reset(); }
    // Two reference items placed where the table's shift puts page-1 items.
    DressingTable::Items strip(const PagedStripRules& r, float shift) {
        DressingTable::Items items(std::size_t(std::max(r.leftRef, r.rightRef) + 1));
        for (auto& it : items) it = Sprite::create();
        items[std::size_t(r.leftRef)]->setPositionX(float(r.leftRest * kW) + shift);
        items[std::size_t(r.rightRef)]->setPositionX(float(r.rightRest * kW) + shift);
        return items;
    }
};

TEST_F(DressingTableTest, SnapsByEachStagesTable) {
    struct Case {
        const char* name;
        bool makeup;
        float shift, lastStep;
        bool right;
        int page;  // 0: no row
        float move;
    } cases[] = {
        {"spa flick left from page 1", false, -30, 15, false, 2, -kW + 30},
        {"spa slow release on page 1", false, -30, 8, false, 1, 30},
        {"spa flick right from page 2", false, -kW + 30, 15, true, 1, kW - 30},
        {"spa dragged past page 1 by a width", false, 780, 15, true, 0, 0},
        {"spa flick left past page 5 stays", false, -4 * kW - 30, 15, false, 5, 30},
        {"makeup slow release snaps to a quarter", true, -10, 8, false, 1,
         float(makeup::kSlowLeftTarget * kW - (makeup::kItems[0].restX * kW - 10))},
        {"makeup flick left on page 8 stays", true, -7 * kW - 30, 15, false, 8, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PagedStripRules rules = c.makeup ? MakeUp::tableRules() : FaceMake::tableRules();
        DressingTable table(rules);
        auto snap = table.snap(strip(rules, c.shift), c.lastStep, c.right);
        if (c.page == 0) {
            EXPECT_FALSE(snap);
            continue;
        }
        ASSERT_TRUE(snap);
        EXPECT_EQ(snap->page, c.page);
        EXPECT_NEAR(snap->move, c.move, 0.01);
    }
}

// Where the two tables differ: at a = 2 W the spa still snaps to page 1,
// the makeup table has no row.
TEST_F(DressingTableTest, TheFarEndOfPageOneIsClosedForTheSpaOnly) {
    auto page = [](const PagedStripRules& r, double a) {
        for (const PageRange& range : r.ranges)
            if (range.holds(a, kW)) return range.page;
        return 0;
    };
    const PagedStripRules spa = FaceMake::tableRules(), makeup = MakeUp::tableRules();
    EXPECT_EQ(page(spa, 2 * kW), 1);
    EXPECT_EQ(page(makeup, 2 * kW), 0);
    EXPECT_EQ(page(spa, kW), 1);
    EXPECT_EQ(page(makeup, kW), 1);
    EXPECT_EQ(page(spa, 0), 1);
    EXPECT_EQ(page(spa, -1e-3), 2);
    EXPECT_EQ(page(spa, -5 * kW), 5);
    EXPECT_EQ(page(spa, -5 * kW - 1e-3), 0);
    EXPECT_EQ(page(makeup, -8 * kW), 8);
}

TEST_F(DressingTableTest, SwipeStoresTheTruncatedStepAndStopsRunningMoves) {
    DressingTable table(FaceMake::tableRules());
    auto items = strip(FaceMake::tableRules(), 0);
    table.moveAll(items, 100);
    EXPECT_EQ(items[0]->numberOfRunningActions(), 1);
    const float x = items[0]->getPositionX();
    EXPECT_EQ(DressingTable::swipe(items, -7.9f), 7.f);
    EXPECT_EQ(items[0]->getPositionX(), x + 7.9f);
    EXPECT_EQ(items[0]->numberOfRunningActions(), 0);
    EXPECT_EQ(table.buildX(100, 2), 100 - 3 * kW);
}

}  // namespace
