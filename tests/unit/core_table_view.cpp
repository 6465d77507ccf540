// The table view: where cells lie in both directions and fill orders, the
// recycling bound, offsets set, clamped, glided and kept over a reload, taps
// by index, drags with their resistance, the fling and the spring back, and
// the order in which it and a layer see one touch.
#include <cmath>
#include <set>

#include "core_support.h"

using namespace qe;
using coretest::EngineTest;
using coretest::kFrame;

namespace {

// Cells of one size; counts the cells it had to make and the taps it got.
struct Cells : TableViewDataSource, TableViewDelegate {
    int count = 10;
    Size size{100, 100};
    int made = 0;
    std::vector<int> tapped, askedFor;
    std::function<void(TableView&, int)> onTap;

    int cellCount(TableView&) override { return count; }
    Size cellSize(TableView&) override { return size; }
    RefPtr<TableViewCell> cellAt(TableView& table, int index) override {
        askedFor.push_back(index);
        RefPtr<TableViewCell> cell = table.dequeueCell();
        if (cell) {
            EXPECT_EQ(cell->getIndex(), -1);
            EXPECT_EQ(cell->getParent(), nullptr);
            return cell;
        }
        ++made;
        return TableViewCell::create(size);
    }
    void cellTapped(TableView&, TableViewCell& cell) override {
        tapped.push_back(cell.getIndex());
        if (onTap) onTap(*table, cell.getIndex());
    }
    TableView* table = nullptr;
};

std::set<int> liveIndices(const TableView& t) {
    std::set<int> out;
    for (auto& c : t.liveCells()) out.insert(c->getIndex());
    return out;
}

// A cell's lower-left corner in the view's own coordinates.
Vec2 inView(const TableView& t, int index) {
    TableViewCell* c = t.cellAtIndex(index);
    if (!c) return {NAN, NAN};
    return c->getPosition() + t.getContentOffset();
}

class CoreTableView : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Director::instance().setFrameSize(400, 400);
        scene_ = runScene();
    }
    // A view placed at (50, 50) of the window, on the running scene.
    RefPtr<TableView> table(TableView::Direction d, Size view,
                            TableView::FillOrder fill = TableView::FillOrder::TopDown) {
        auto t = TableView::create(&cells, view);
        t->setDirection(d);
        t->setVerticalFillOrder(fill);
        t->setDelegate(&cells);
        t->setPosition(50, 50);
        cells.table = t.get();
        scene_->addChild(t.get());
        return t;
    }
    RefPtr<TableView> vertical() { return table(TableView::Direction::Vertical, {100, 300}); }

    static void down(Vec2 p) { TouchDispatcher::instance().touchBegan(1, p); }
    static void move(Vec2 p) { TouchDispatcher::instance().touchMoved(1, p); }
    static void up(Vec2 p) { TouchDispatcher::instance().touchEnded(1, p); }
    static void tap(Vec2 p) { down(p), up(p); }

    Cells cells;
    Scene* scene_ = nullptr;
};

}  // namespace

TEST_F(CoreTableView, CellsLieAlongTheDirectionVerticalFilledFromTheTop) {
    using D = TableView::Direction;
    using F = TableView::FillOrder;
    struct Case {
        const char* what;
        D dir;
        F fill;
        int count;
        float scrolled;  // distance from the list's start
        std::set<int> live;
        int probe;
        Vec2 probeAt;  // lower-left corner of cell `probe` in the view
    } cases[] = {
        {"top-down at its start", D::Vertical, F::TopDown, 10, 0, {0, 1, 2}, 0, {0, 200}},
        {"top-down between cells", D::Vertical, F::TopDown, 10, 50, {0, 1, 2, 3}, 3, {0, -50}},
        {"top-down at its end", D::Vertical, F::TopDown, 10, 700, {7, 8, 9}, 9, {0, 0}},
        {"top-down shorter than the view", D::Vertical, F::TopDown, 2, 0, {0, 1}, 1, {0, 100}},
        {"bottom-up at its start", D::Vertical, F::BottomUp, 10, 0, {0, 1, 2}, 0, {0, 0}},
        {"bottom-up shorter than the view", D::Vertical, F::BottomUp, 2, 0, {0, 1}, 1, {0, 100}},
        {"horizontal at its start", D::Horizontal, F::TopDown, 10, 0, {0, 1, 2}, 1, {100, 0}},
        {"horizontal between cells", D::Horizontal, F::TopDown, 10, 250, {2, 3, 4, 5}, 5, {250, 0}},
        {"horizontal shorter than the view", D::Horizontal, F::TopDown, 1, 0, {0}, 0, {0, 0}},
        {"empty", D::Vertical, F::TopDown, 0, 0, {}, 0, {NAN, NAN}},
    };
    for (const Case& c : cases) {
        cells = Cells{};
        cells.count = c.count;
        Size view = c.dir == D::Horizontal ? Size(300, 100) : Size(100, 300);
        auto t = table(c.dir, view, c.fill);
        // Start of the list in view, then scrolled forward by `scrolled`.
        bool fromMin = c.dir == D::Vertical && c.fill == F::TopDown;
        float start = fromMin ? t->minContentOffset().y : 0;
        float o = fromMin ? start + c.scrolled : -c.scrolled;
        EXPECT_EQ(t->getContentOffset(), (c.dir == D::Horizontal ? Vec2(0, 0) : Vec2(0, start)))
            << c.what;
        t->setContentOffset(c.dir == D::Horizontal ? Vec2(o, 0) : Vec2(0, o));
        EXPECT_EQ(liveIndices(*t), c.live) << c.what;
        Vec2 at = inView(*t, c.probe);
        if (std::isnan(c.probeAt.x)) {
            EXPECT_TRUE(std::isnan(at.x)) << c.what;
        } else {
            EXPECT_EQ(at, c.probeAt) << c.what;
        }
        t->removeFromParent();
    }
}

TEST_F(CoreTableView, RecyclingKeepsOnlyTheVisibleCellsPlusOne) {
    cells.count = 11;
    cells.size = {100, 150};
    auto t = table(TableView::Direction::Vertical, {100, 510});  // 3.4 cells in view
    const int bound = int(std::ceil(510.0 / 150.0)) + 1;
    // Sweep the whole list in uneven steps and back.
    std::set<int> seen;
    for (int pass = 0; pass < 2; ++pass)
        for (float o = t->minContentOffset().y; o <= 0.f; o += 7.f) {
            float y = pass == 0 ? o : t->minContentOffset().y - o;
            t->setContentOffset({0, y});
            EXPECT_LE(int(t->liveCells().size()), bound);
            EXPECT_EQ(int(t->liveCells().size()) + t->pooledCellCount(), cells.made);
            for (auto& c : t->liveCells()) {
                // Every live cell overlaps the view, where its index puts it.
                Vec2 at = inView(*t, c->getIndex());
                EXPECT_LT(at.y, 510.f);
                EXPECT_GT(at.y + 150.f, 0.f);
                EXPECT_EQ(c->getParent(), t->getContainer());
                seen.insert(c->getIndex());
            }
        }
    EXPECT_EQ(cells.made, bound);
    EXPECT_EQ(seen.size(), 11u);
}

TEST_F(CoreTableView, OffsetsAreClampedGlidedAndKeptFromTheStartOverAReload) {
    cells.count = 11;
    auto t = vertical();  // strip 1100, view 300
    EXPECT_EQ(t->minContentOffset(), Vec2(0, -800));
    EXPECT_EQ(t->maxContentOffset(), Vec2(0, 0));
    t->setContentOffset({0, 500});
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
    t->setContentOffset({0, -2000});
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -800));

    // A glide is linear over its duration and ends exactly on its target.
    t->setContentOffset({0, 0});
    t->setContentOffsetInDuration({0, -800}, 0.5f);
    EXPECT_TRUE(t->isMoving());
    step(15);
    EXPECT_NEAR(t->getContentOffset().y, -400, 0.01);
    EXPECT_EQ(liveIndices(*t), (std::set<int>{4, 5, 6}));
    step(15);
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -800));
    EXPECT_FALSE(t->isMoving());

    // A reload keeps the distance from the top, clamped into the new range.
    t->setContentOffset({0, -700});  // 100 from the top
    cells.count = 9;
    t->reloadData();
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -500));  // min -600, still 100 from the top
    EXPECT_EQ(liveIndices(*t), (std::set<int>{1, 2, 3}));
    t->setContentOffset({0, 0});  // the end in view
    cells.count = 2;
    t->reloadData();
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(liveIndices(*t), (std::set<int>{0, 1}));
    // A reload during a glide lands where the glide was heading.
    cells.count = 11;
    t->reloadData();
    t->setContentOffset({0, 0});
    t->setContentOffsetInDuration({0, -800}, 0.5f);
    step(5);
    cells.count = 10;
    t->reloadData();
    EXPECT_FALSE(t->isMoving());
    EXPECT_EQ(t->getContentOffset(), t->minContentOffset());

    // Both ends coincide on a short list: a glide does not even start.
    cells.count = 2;
    t->reloadData();
    EXPECT_EQ(t->minContentOffset(), t->maxContentOffset());
    t->setContentOffsetInDuration({0, -800}, 0.5f);
    EXPECT_FALSE(t->isMoving());
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
}

TEST_F(CoreTableView, ATapReportsTheCellUnderTheFingerAScrollReportsNone) {
    auto t = vertical();  // at (50, 50): cell 0 spans window y 250..350
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // down, moves..., up
        std::vector<int> tapped;
    } cases[] = {
        {"top cell", {{100, 340}, {100, 340}}, {0}},
        {"third cell", {{60, 60}, {60, 60}}, {2}},
        {"a jitter inside the slop", {{100, 200}, {106, 206}, {100, 200}}, {1}},
        {"moved past the slop and back", {{100, 200}, {100, 215}, {100, 200}}, {}},
        {"outside the view", {{40, 200}, {40, 200}}, {}},
        {"lifted outside the view", {{52, 200}, {45, 200}}, {}},
    };
    for (const Case& c : cases) {
        cells.tapped.clear();
        t->setContentOffset(t->minContentOffset());
        down(c.path.front());
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) move(c.path[i]);
        up(c.path.back());
        EXPECT_EQ(cells.tapped, c.tapped) << c.what;
    }
    // Horizontal, scrolled by 250: x 50..100 of the window is cell 2, then 3.
    t->removeFromParent();
    auto h = table(TableView::Direction::Horizontal, {300, 100});
    h->setContentOffset({-250, 0});
    cells.tapped.clear();
    tap({99, 60});
    tap({101, 60});
    tap({349, 140});
    down({200, 100});
    move({180, 100});  // a vertical view would ignore x; this one follows it
    move({170, 100});
    EXPECT_EQ(h->getContentOffset(), Vec2(-280, 0));
    up({170, 100});
    EXPECT_EQ(cells.tapped, (std::vector<int>{2, 3, 5}));
    h->removeFromParent();
    t = vertical();

    // The part of a short list's view below its last cell is no cell.
    cells.count = 2;
    t->reloadData();
    cells.tapped.clear();
    tap({100, 240});  // cell 1 spans 150..250
    tap({100, 140});
    EXPECT_EQ(cells.tapped, (std::vector<int>{1}));
}

TEST_F(CoreTableView, HiddenOrLeftViewsTakeNoTouches) {
    auto holder = Node::create();
    scene_->addChild(holder.get());
    auto t = TableView::create(&cells, {100, 300});
    t->setDirection(TableView::Direction::Vertical);
    t->setVerticalFillOrder(TableView::FillOrder::TopDown);
    t->setDelegate(&cells);
    holder->addChild(t.get());
    holder->setVisible(false);  // an ancestor hidden is enough
    tap({50, 250});
    EXPECT_TRUE(cells.tapped.empty());
    holder->setVisible(true);
    t->setTouchEnabled(false);
    tap({50, 250});
    EXPECT_TRUE(cells.tapped.empty());
    t->setTouchEnabled(true);
    down({50, 250});
    holder->setVisible(false);  // hidden between down and up: no tap either
    up({50, 250});
    holder->setVisible(true);
    EXPECT_TRUE(cells.tapped.empty());
    tap({50, 250});
    EXPECT_EQ(cells.tapped, (std::vector<int>{0}));
    holder->removeFromParent();
    EXPECT_FALSE(TouchDispatcher::instance().isRegistered(t.get()));
    tap({50, 250});
    EXPECT_EQ(cells.tapped, (std::vector<int>{0}));
}

TEST_F(CoreTableView, ItSeesATouchBeforeALayerAndLetsItThrough) {
    // A layer registered first at priority 0 still hears the touch after
    // the tap is reported, in the same event.
    struct Stage : Ref, StandardTouchDelegate {
        std::vector<std::string>* journal;
        void touchesBegan(const TouchSet&) override { journal->push_back("stage began"); }
        void touchesEnded(const TouchSet&) override { journal->push_back("stage ended"); }
    };
    auto stage = make<Stage>();
    stage->journal = &journal;
    TouchDispatcher::instance().addStandardDelegate(stage.get(), 0, stage.get());
    auto t = vertical();
    cells.onTap = [&](TableView&, int index) { journal.push_back("tap " + std::to_string(index)); };
    tap({100, 340});
    EXPECT_EQ(journal, (std::vector<std::string>{"stage began", "tap 0", "stage ended"}));
}

TEST_F(CoreTableView, DragsFollowTheFingerWithResistanceBeyondTheEnds) {
    auto t = vertical();  // 10 cells, offset -700 at the top
    down({100, 150});
    move({100, 145});  // inside the slop: nothing yet
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -700));
    move({100, 165});  // past it: the strip moves with this step
    EXPECT_TRUE(t->isDragging());
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -680));
    move({100, 125});  // back down past the top: 20 inside, 20 beyond at half
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -710));
    move({100, -1000});  // no further than half a view beyond
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -850));
    move({100, 125});  // and back the same way
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -710));
    // Held still, then lifted: no speed, so it springs back inside the end
    // in the bounce time, easing out.
    step(10);
    up({100, 125});
    EXPECT_TRUE(cells.tapped.empty());
    EXPECT_TRUE(t->isMoving());
    step(1);
    float first = t->getContentOffset().y;
    EXPECT_GT(first, -710.f);
    step(int(std::ceil(TableView::kBounceDuration / kFrame)) - 1);
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -700));
    EXPECT_FALSE(t->isMoving());
}

TEST_F(CoreTableView, AFlingCoastsSlowsAndStopsAndACatchIsNoTap) {
    cells.count = 40;
    auto t = vertical();  // strip 4000
    const float top = t->minContentOffset().y;
    // Up 10 points a frame: the strip follows upwards at 600 points a second.
    down({100, 100});
    for (int i = 1; i <= 12; ++i) {
        step();
        move({100, 100.f + 10 * i});
    }
    const float released = t->getContentOffset().y;
    EXPECT_NEAR(released, top + 110, 1e-3);  // 12 moves, the first 10 inside the slop
    up({100, 220});
    step();
    EXPECT_NEAR(t->getContentOffset().y - released, 600 * kFrame, 0.5);  // keeps the finger's speed
    step(600);
    EXPECT_FALSE(t->isMoving());
    // Coasting with friction 0.95 per frame covers about (speed - stop speed) / 3.
    EXPECT_NEAR(t->getContentOffset().y - released, (600 - TableView::kStopSpeed) / 3, 5);

    // A finger landing on a coasting strip stops it and taps nothing.
    t->setContentOffset({0, top});
    down({100, 100});
    for (int i = 1; i <= 12; ++i) {
        step();
        move({100, 100.f + 10 * i});
    }
    up({100, 220});
    step(3);
    ASSERT_TRUE(t->isMoving());
    tap({100, 200});
    float caught = t->getContentOffset().y;
    step(10);
    EXPECT_EQ(t->getContentOffset().y, caught);
    EXPECT_TRUE(cells.tapped.empty());

    // A fling towards an end stops beyond it and springs back inside.
    t->setContentOffset({0, -100});
    down({100, 100});
    for (int i = 1; i <= 12; ++i) {
        step();
        move({100, 100.f + 20 * i});
    }
    up({100, 340});
    step(600);
    EXPECT_FALSE(t->isMoving());
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
}

// Two flicks of 450 points, tapped 0.5 s after the release. One slows to
// about 4 points a frame before the finger lifts: its coast stops once it
// would move less than a point a frame, which is before the tap, so the tap
// chooses a cell. The other lifts at full speed: it still moves visibly then,
// and the tap only catches it.
TEST_F(CoreTableView, ACoastEndsBelowAPointAFrameSoALaterTapChooses) {
    cells.count = 40;
    auto t = vertical();  // strip 4000, cells 100 high
    struct Case {
        const char* what;
        float fast;  // the first 400 points, points a frame
        float slow;  // the last 50, points a frame
        bool chooses;
    } cases[] = {
        {"slowed before lifting", 20, 50 / 12.f, true},
        {"lifted at full speed", 25, 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t->setContentOffset(t->minContentOffset());
        Vec2 finger{100, 60};
        down(finger);
        for (float moved = 0; moved < 450 - 1e-3f;) {
            const float by = moved < 400 ? c.fast : c.slow;
            step();
            finger.y += by;
            move(finger);
            moved += by;
        }
        up(finger);
        float last = t->getContentOffset().y, slowest = INFINITY;
        for (int i = 0; i < 30; ++i) {  // 0.5 s
            step();
            if (!t->isMoving()) break;
            slowest = std::min(slowest, t->getContentOffset().y - last);
            last = t->getContentOffset().y;
        }
        EXPECT_GE(slowest, 1.f) << "no coasting step under a point";
        EXPECT_EQ(t->isMoving(), !c.chooses);
        cells.tapped.clear();
        tap({100, 200});
        EXPECT_EQ(cells.tapped.size(), c.chooses ? 1u : 0u);
        step(600);
    }
}
