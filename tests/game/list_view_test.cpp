// The item list on the headless runner with the real sheets: cell pictures
// numbered from 1, taps reported from 0 (log line and callback), a refill
// that drops the extra cells, the scale by cell width, both scroll-ins, the
// order in which the list and a stage hear one tap, and no callback once the
// list has left the scene.
#include "widgets/list_view.h"

#include <algorithm>
#include <set>

#include "app/game_state.h"
#include "game_fixture.h"

namespace {

// A stage-like owner: a touch-set layer that notes the touches it hears and
// the cells it is told about.
class Owner : public qe::Layer {
public:
    static qe::RefPtr<Owner> create(std::vector<std::string>* journal, bool* gone = nullptr) {
        qe::RefPtr<Owner> o(new Owner());
        o->init();
        o->setTouchMode(TouchMode::Standard);
        o->journal_ = journal;
        o->gone_ = gone;
        return o;
    }
    ~Owner() override {
        if (gone_) *gone_ = true;
    }
    void picked(int index) { journal_->push_back("picked " + std::to_string(index)); }
    void touchesEnded(const qe::TouchSet&) override { journal_->push_back("stage ended"); }

private:
    std::vector<std::string>* journal_ = nullptr;
    bool* gone_ = nullptr;
};

class ListViewTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launchToTitle();  // the loading scene has registered the sheets
    }

    // Runs a new scene holding `owner`, with `list` on it at (600, 200).
    void show(Owner* owner, ListView* list) {
        auto scene = qe::Scene::create();
        scene->addChild(owner);
        list->setPosition(600, 200);
        owner->addChild(list, 13);
        qe::Director::instance().replaceScene(scene.get());
        runner->frames(1);
    }
    qe::RefPtr<ListView> makeupLike(int count = 11, const char* pattern = erHuanName) {
        return ListView::create(count, {100, 510}, {100, 150}, pattern, ListView::kVertical);
    }
    // Window point at the centre of the live cell `index`.
    static qe::Vec2 cellCentre(ListView& list, int index) {
        qe::TableViewCell* cell = list.getTableView()->cellAtIndex(index);
        EXPECT_NE(cell, nullptr) << index;
        if (!cell) return {-1, -1};
        qe::Size s = cell->getContentSize();
        return cell->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    static qe::Sprite* picture(qe::TableViewCell* cell) {
        if (!cell || cell->getChildren().size() != 1) return nullptr;
        return dynamic_cast<qe::Sprite*>(cell->getChildren()[0].get());
    }
    // Puts cell `index` in the middle of the view, or as near as it goes.
    static void bringIntoView(ListView& list, int index) {
        qe::TableView* t = list.getTableView();
        float y = t->minContentOffset().y + 150.f * index - 180.f;
        t->setContentOffset({0, y});
    }
    std::vector<std::string> tappedLines() const {
        std::vector<std::string> out;
        for (const auto& line : runner->logLines())
            if (line.rfind("cell touched at index:", 0) == 0) out.push_back(line);
        return out;
    }

    std::vector<std::string> journal;
};

}  // namespace

TEST_F(ListViewTest, CellsShowPicturesFromOneAndReportIndicesFromZero) {
    auto owner = Owner::create(&journal);
    auto list = makeupLike();
    show(owner.get(), list.get());
    std::vector<std::string> expectedLines, expectedJournal;
    for (int i = 0; i < 11; ++i) {
        bringIntoView(*list, i);
        qe::TableViewCell* cell = list->getTableView()->cellAtIndex(i);
        qe::Sprite* sprite = picture(cell);
        ASSERT_NE(sprite, nullptr) << i;
        const std::string name = "_dress_erhuan" + std::to_string(i + 1) + ".png";
        EXPECT_EQ(list->cellPictureName(i), name);
        qe::SpriteFrame* frame = qe::SpriteFrameCache::instance().spriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(sprite->getTexture(), frame->getTexture()) << name;
        EXPECT_EQ(sprite->getTextureRect(), frame->getRect()) << name;
        EXPECT_EQ(sprite->getPosition(), qe::Vec2(50, 75));

        // Before setEvent a tap only writes the log line; after it, the
        // callback gets the same index.
        if (i == 0) {
            qe::Vec2 p = cellCentre(*list, i);
            runner->tap(p.x, p.y);
            expectedLines.push_back("cell touched at index: 0");
            expectedJournal.push_back("stage ended");
            list->setEvent(owner.get(), &Owner::picked);
        }
        qe::Vec2 p = cellCentre(*list, i);
        runner->tap(p.x, p.y);
        expectedLines.push_back("cell touched at index: " + std::to_string(i));
        expectedJournal.push_back("picked " + std::to_string(i));
        expectedJournal.push_back("stage ended");
    }
    EXPECT_EQ(tappedLines(), expectedLines);
    EXPECT_EQ(journal, expectedJournal);
    EXPECT_EQ(missingAssetLines(), 0u);

    // A scroll is no tap.
    journal.clear();
    list->getTableView()->setContentOffset(list->getTableView()->minContentOffset());
    runner->drag(650, 400, 650, 600, 0.3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"stage ended"}));
}

TEST_F(ListViewTest, ChangingElevenCellsToNineDropsTheExtraCellsAtOnce) {
    auto owner = Owner::create(&journal);
    auto list = makeupLike(11, erHuanName);
    list->setEvent(owner.get(), &Owner::picked);
    show(owner.get(), list.get());
    qe::TableView* t = list->getTableView();
    t->setContentOffset(t->maxContentOffset());  // the end in view: cells 7..10
    ASSERT_NE(t->cellAtIndex(10), nullptr);

    list->ChangeListContent(9, bagName);
    EXPECT_EQ(list->getCount(), 9);
    std::set<int> live;
    for (auto& cell : t->liveCells()) {
        live.insert(cell->getIndex());
        ASSERT_NE(picture(cell.get()), nullptr);
        EXPECT_EQ(picture(cell.get())->getTextureRect(),
                  qe::SpriteFrameCache::instance()
                      .spriteFrameByName("_bao" + std::to_string(cell->getIndex() + 1) + ".png")
                      ->getRect());
    }
    EXPECT_EQ(live, (std::set<int>{5, 6, 7, 8}));  // still at the end, clamped
    // Taps over the whole view, every 20 points: nothing beyond index 8.
    for (float y = 205; y < 710; y += 20) runner->tap(650, y);
    std::set<int> reported;
    for (const auto& line : journal)
        if (line.rfind("picked ", 0) == 0) reported.insert(std::stoi(line.substr(7)));
    EXPECT_EQ(reported, (std::set<int>{5, 6, 7, 8}));
}

TEST_F(ListViewTest, PicturesScaleByCellWidthOverEighty) {
    struct Case {
        qe::Size cell;
        int direction;
        float scale;
    } cases[] = {
        {{80, 80}, ListView::kVertical, 1.0f},
        {{120, 150}, ListView::kVertical, 1.5f},
        {{80, 80}, ListView::kHorizontal, 1.0f},
        {{100 * 768.f / 1024.f, 150}, ListView::kVertical, 0.9375f},
    };
    for (const Case& c : cases) {
        auto list = ListView::create(10, {c.cell.width, 510}, c.cell, hairName, c.direction);
        ASSERT_TRUE(list);
        qe::Sprite* sprite = picture(list->getTableView()->cellAtIndex(0));
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->getScaleX(), c.scale) << c.cell.width;
        EXPECT_FLOAT_EQ(sprite->getScaleY(), c.scale) << c.cell.width;
        EXPECT_EQ(sprite->getPosition(), qe::Vec2(c.cell.width / 2, c.cell.height / 2));
        EXPECT_EQ(sprite->getAnchorPoint(), qe::Vec2(0.5f, 0.5f));
    }
}

TEST_F(ListViewTest, ScrollInsShowTheEndFirstAndGlideToTheFirstCells) {
    auto owner = Owner::create(&journal);
    auto list = makeupLike(10, hairName);  // the comb's list
    show(owner.get(), list.get());
    qe::TableView* t = list->getTableView();
    list->setContentOffset(0.5f);
    EXPECT_EQ(t->getContentOffset(), t->maxContentOffset());  // the bottom of the list
    EXPECT_NE(t->cellAtIndex(9), nullptr);
    runner->frames(15);
    EXPECT_NEAR(t->getContentOffset().y, t->minContentOffset().y / 2, 0.01);
    runner->frames(15);
    EXPECT_EQ(t->getContentOffset(), t->minContentOffset());  // the top, in 0.5 s
    EXPECT_NE(t->cellAtIndex(0), nullptr);
    EXPECT_FALSE(t->isMoving());

    // Shorter than its view: both ends coincide and nothing moves.
    list->ChangeListContent(3, hairName);
    list->setContentOffset(0.5f);
    EXPECT_EQ(t->minContentOffset(), t->maxContentOffset());
    EXPECT_FALSE(t->isMoving());
    EXPECT_EQ(t->getContentOffset(), qe::Vec2(0, 0));

    // The horizontal category bar: from its end to its start in 1.0 s.
    auto bar = ListView::create(10, {650, 80}, {80, 80}, "dressanniu%d.png", ListView::kHorizontal);
    owner->addChild(bar.get());
    qe::TableView* h = bar->getTableView();
    bar->setContentHOffset(1.0f);
    EXPECT_EQ(h->getContentOffset(), qe::Vec2(650 - 800, 0));
    EXPECT_NE(h->cellAtIndex(9), nullptr);
    runner->frames(30);
    EXPECT_NEAR(h->getContentOffset().x, -75, 0.01);
    runner->frames(30);
    EXPECT_EQ(h->getContentOffset(), qe::Vec2(0, 0));
    EXPECT_NE(h->cellAtIndex(0), nullptr);
    EXPECT_EQ(missingAssetLines(), 0u);
}

TEST_F(ListViewTest, NoCallbackOnceTheListHasLeftTheScene) {
    bool gone = false;
    {
        auto owner = Owner::create(&journal, &gone);
        auto list = makeupLike();
        list->setEvent(owner.get(), &Owner::picked);
        show(owner.get(), list.get());
        qe::Vec2 p = cellCentre(*list, 0);
        list->removeFromParent();
        EXPECT_EQ(list->getTarget(), nullptr);
        runner->tap(p.x, p.y);
        // Even a tap reported straight to it calls no one now.
        list->cellTapped(*list->getTableView(), *list->getTableView()->cellAtIndex(0));
        EXPECT_EQ(journal, (std::vector<std::string>{"stage ended"}));
        EXPECT_EQ(tappedLines(), (std::vector<std::string>{"cell touched at index: 0"}));

        // Leaving with the whole scene: the owner is not kept alive by its list.
        list = makeupLike();
        list->setEvent(owner.get(), &Owner::picked);
        owner->addChild(list.get());
        list.reset();
    }
    EXPECT_FALSE(gone);  // still the running scene
    qe::Director::instance().replaceScene(qe::Scene::create().get());
    runner->frames(1);
    EXPECT_TRUE(gone);
}

TEST_F(ListViewTest, ListsDrawOnlyInsideTheirViews) {
    // The makeup and dress-up lists in their frames, each scrolled so that
    // cells overhang the ends of the view.
    auto owner = Owner::create(&journal);
    auto scene = qe::Scene::create();
    scene->addChild(owner.get());
    const qe::Size win = qe::Director::instance().getWinSize();
    const float s = win.height / 1024.f, w = win.width / 768.f;
    auto background = qe::Sprite::create("background_dress.png");
    background->setPosition(win.width / 2, win.height / 2);
    background->setScale(s);
    owner->addChild(background.get(), -2);
    auto frame = qe::Sprite::createWithSpriteFrameName("biankuang shu.png");
    frame->setAnchorPoint({1, 0.5f});
    frame->setPosition(win.width, win.height / 5 * 2.3f);
    frame->setScale(s);
    owner->addChild(frame.get(), 12);
    const qe::Size fs = frame->getContentSize();
    auto items = ListView::create(11, {100 * s, 510 * s}, {100 * s, 150 * s}, erHuanName,
                                  ListView::kVertical);
    items->setPosition(win.width - (fs.width - 20) * s,
                       float(win.height / 5 * 2.3 - (fs.height - 80) * s * 0.5));
    owner->addChild(items.get(), 13);
    auto bar = qe::Sprite::createWithSpriteFrameName("biankuang heng.png");
    bar->setAnchorPoint({0.5f, 0});
    bar->setPosition(win.width / 2, 0);
    bar->setScale(w);
    owner->addChild(bar.get(), 10);
    auto kinds = ListView::create(10, {650 * w, 80 * w}, {80 * w, 80 * w}, "dressanniu%d.png",
                                  ListView::kHorizontal);
    kinds->setPosition(win.width * 118 / 768 * 0.5f, win.width * 9 / 768);
    owner->addChild(kinds.get(), 11);
    qe::Director::instance().replaceScene(scene.get());
    runner->frames(1);
    items->getTableView()->setContentOffset({0, items->getTableView()->minContentOffset().y + 100});
    kinds->getTableView()->setContentOffset({-40, 0});
    EXPECT_EQ(missingAssetLines(), 0u);

    auto& director = qe::Director::instance();
    director.drawScene();
    const std::vector<std::uint32_t> with(director.framebuffer().pixels(),
                                          director.framebuffer().pixels() + 768 * 1024);
    items->setVisible(false);
    kinds->setVisible(false);
    director.drawScene();
    const std::uint32_t* without = director.framebuffer().pixels();
    struct View {
        ListView* list;
        int changed = 0, outside = 0;
    } views[] = {{items.get()}, {kinds.get()}};
    int unexplained = 0;
    for (int row = 0; row < 1024; ++row)
        for (int x = 0; x < 768; ++x) {
            if (with[std::size_t(row) * 768 + x] == without[std::size_t(row) * 768 + x]) continue;
            const qe::Vec2 centre(x + 0.5f, 1024 - row - 0.5f);
            bool explained = false;
            for (View& v : views) {
                qe::Rect box = v.list->boundingBox();
                if (box.containsPoint(centre)) ++v.changed, explained = true;
            }
            unexplained += !explained;
        }
    EXPECT_EQ(unexplained, 0);
    for (View& v : views) {
        qe::Size size = v.list->getContentSize();
        EXPECT_GT(v.changed, int(size.width * size.height / 4));  // the pictures show
    }
}
