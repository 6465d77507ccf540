// Menus: which touches they take, what the items show, when they fire.
#include "core_support.h"

using namespace qe;
using coretest::EngineTest;

namespace {

// A plain layer behind the menu, recording the touches it gets.
class Backdrop : public Layer {
public:
    // Listens with the same targeted mode a button layer could use. Its counter tells whether a
    // touch got past the menu.
    static RefPtr<Backdrop> create() {
        RefPtr<Backdrop> l(new Backdrop);
        l->init();
        l->setTouchMode(TouchMode::Targeted, 0, false);
        return l;
    }
    // The comma expression counts the touch and then claims it by returning true.
    bool touchBegan(Touch*) override { return ++began, true; }
    int began = 0;
};

// A plain node with a size and nothing to draw, enough to stand in as an item's image.
RefPtr<Node> box(float w, float h) {
    auto n = Node::create();
    n->setContentSize({w, h});
    return n;
}

// The members are public because the case table's lambdas reach them through a CoreMenu reference.
// Protected members could not be used that way from a test body, which is a class derived from
// this one.
class CoreMenu : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // One test calls SetUp again for each of its cases, so both lists have to be emptied here:
        // the old item pointers would dangle and old clicks would be counted again.
        items_.clear();
        fired.clear();
        scene_ = runScene();
        backdrop_ = Backdrop::create();
        scene_->addChild(backdrop_.get());
        menu_ = Menu::create();
        // 40 x 20 items centred at (20, 20) and (20, 60).
        for (int i = 0; i < 2; ++i) {
            // Each callback records its own index, so fired lists which items were activated and
            // in what order.
            auto item = MenuItemSprite::create(box(40, 20).get(), box(40, 20).get(),
                                               [this, i](Ref*) { fired.push_back(i); });
            item->setPosition(20, 20 + 40.f * i);
            menu_->addItem(item.get());
            items_.push_back(item.get());
        }
        scene_->addChild(menu_.get(), 1);
    }
    void tap(Vec2 at) { press(at, at); }
    // Plays one whole touch with a single move straight to the release point. The id 1 is the same
    // in all three calls, so the dispatcher sees one finger.
    void press(Vec2 down, Vec2 up) {
        auto& d = TouchDispatcher::instance();
        d.touchBegan(1, down);
        d.touchMoved(1, up);
        d.touchEnded(1, up);
    }
    Scene* scene_ = nullptr;
    RefPtr<Backdrop> backdrop_;
    RefPtr<Menu> menu_;
    // Not owning: the menu holds the items, so these pointers are good only while the items stay
    // in it.
    std::vector<MenuItemSprite*> items_;
    std::vector<int> fired;
};

}  // namespace

TEST_F(CoreMenu, CreatedWindowSizedAtTheOriginAndAheadOfLayers) {
    EXPECT_EQ(menu_->getContentSize(), Size(64, 96));
    EXPECT_EQ(menu_->getPosition(), Vec2(0, 0));
    EXPECT_EQ(menu_->getAnchorPoint(), Vec2(0, 0));
    MenuItemSprite* item = items_[0];
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Position (20, 20) less half the size, (20, 10), gives the lower left corner (0, 10).
    EXPECT_EQ(item->rect(), Rect(0, 10, 40, 20));
    EXPECT_EQ(item->getNormalImage()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(item->getNormalImage()->getPosition(), Vec2(0, 0));
}

TEST_F(CoreMenu, TakesOnlyTouchesOnAnEnabledVisibleItem) {
    // One row of the table: setup alters a fresh scene, then a tap at the given point must go
    // either to the menu or to the backdrop.
    struct Case {
        const char* name;
        std::function<void(CoreMenu&)> setup;
        Vec2 at;
        bool menuTakes;
    };
    // Item 0 covers y 10 to 30 and item 1 covers y 50 to 70, both over x 0 to 40. So (5, 12) and
    // (39, 69) lie just inside a corner, and (20, 40) is in the gap.
    const Case cases[] = {
        {"on item 0", [](CoreMenu&) {}, {5, 12}, true},
        {"on item 1", [](CoreMenu&) {}, {39, 69}, true},
        {"between the items", [](CoreMenu&) {}, {20, 40}, false},
        {"disabled item", [](CoreMenu& t) { t.items_[0]->setEnabled(false); }, {5, 12}, false},
        {"hidden item", [](CoreMenu& t) { t.items_[0]->setVisible(false); }, {5, 12}, false},
        {"disabled menu", [](CoreMenu& t) { t.menu_->setEnabled(false); }, {5, 12}, false},
        {"hidden menu", [](CoreMenu& t) { t.menu_->setVisible(false); }, {5, 12}, false},
        {"hidden ancestor",
         [](CoreMenu& t) {
             // The fixture's RefPtr keeps the menu alive while it moves. The menu stays visible
             // itself; only its new parent is hidden.
             t.menu_->removeFromParent();
             auto holder = Node::create();
             holder->setVisible(false);
             holder->addChild(t.menu_.get());
             t.scene_->addChild(holder.get());
         },
         {5, 12},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // a fresh scene per case
        c.setup(*this);
        tap(c.at);
        // A touch the menu takes must not reach the backdrop, and one it declines must get there,
        // so exactly one of the two sees each tap.
        EXPECT_EQ(backdrop_->began, c.menuTakes ? 0 : 1);
        EXPECT_EQ(fired.size(), c.menuTakes ? 1u : 0u);
    }
}

TEST_F(CoreMenu, FiresOnReleaseInsideTheItemTrackingTheFinger) {
    auto& d = TouchDispatcher::instance();
    MenuItemSprite* item = items_[0];
    d.touchBegan(1, {5, 12});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    d.touchMoved(1, {5, 40});  // off the item, between the two
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    // The release point is what counts: off every item nothing fires, although the touch began on
    // one.
    d.touchEnded(1, {5, 40});
    EXPECT_TRUE(fired.empty());

    press({5, 12}, {38, 28});  // moved, but still on it
    press({5, 12}, {5, 62});   // slid onto the other item: that one fires
    EXPECT_EQ(fired, (std::vector<int>{0, 1}));
    // All three touches began on an item, so the menu kept them to the end, even the one released
    // in the gap.
    EXPECT_EQ(backdrop_->began, 0);
}

TEST_F(CoreMenu, HitsAreTestedInTheMenusOwnSpace) {
    // The street's shop menu sits on a panorama that is moved and scaled.
    menu_->removeFromParent();
    auto panorama = Node::create();
    panorama->setPosition(-100, 0);
    panorama->setScale(0.5f);
    panorama->addChild(menu_.get());
    scene_->addChild(panorama.get());
    items_[0]->setPosition(300, 100);  // world: (-100 + 150, 50) = (50, 50), 20 x 10
    // The item covers x 40 to 60 and y 45 to 55 in the world. The first two taps are near opposite
    // corners, and the third misses by one unit and falls through to the backdrop.
    tap({41, 46});
    tap({59, 54});
    tap({61, 50});  // just past the right edge
    EXPECT_EQ(fired, (std::vector<int>{0, 0}));
    EXPECT_EQ(backdrop_->began, 1);
}

TEST_F(CoreMenu, ItemImagesFollowStateAndOpacity) {
    auto normal = box(30, 10), selected = box(30, 10), disabled = box(30, 10);
    // Starts at a different opacity from the others, so the check below shows that the item's
    // value replaces it.
    selected->setOpacity(100);
    auto item = MenuItemSprite::create(normal.get(), selected.get(), nullptr, disabled.get());
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    EXPECT_FALSE(disabled->isVisible());
    item->setEnabled(false);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(disabled->isVisible());
    item->setEnabled(true);
    item->selected();
    EXPECT_TRUE(selected->isVisible());
    item->unselected();
    EXPECT_TRUE(normal->isVisible());

    // A fade of zero length finishes in its first step. It is started before the item is on the
    // scene, so it waits for the step that follows addChild.
    item->runAction(FadeTo::create(0, 40).get());
    scene_->addChild(item.get());
    step(1);
    // The item passes its opacity on to all its images, the hidden ones included, so a later
    // change of state shows the right value.
    for (Node* image : {normal.get(), selected.get(), disabled.get()})
        EXPECT_EQ(image->getOpacity(), 40);
    item->activate();  // no callback: nothing to do, nothing breaks
}

TEST_F(CoreMenu, ACallbackMayReplaceTheSceneAndDropTheItem) {
    // The title's start button: the callback leaves the scene at once.
    items_[0]->setCallback([this](Ref* sender) {
        Director::instance().replaceScene(Scene::create().get());
        // Takes away the menu's reference to the item while that item's callback is still running.
        // Whoever calls the callback has to keep the item alive until it returns.
        menu_->removeAllChildren();
        // The raw pointers are no longer backed by the menu, so they are dropped with it.
        items_.clear();
        // Reads the sender after its removal: 7 means it is still usable and has no parent, -1
        // that it was still attached.
        fired.push_back(static_cast<Node*>(sender)->getParent() == nullptr ? 7 : -1);
    });
    tap({5, 12});
    EXPECT_EQ(fired, std::vector<int>{7});
    // The switch waits for this frame, where the old scene exits. The test still holds the menu,
    // so it can be asked whether it stopped running and listening.
    Director::instance().frame(coretest::kFrame);
    EXPECT_FALSE(menu_->isRunning());
    EXPECT_FALSE(TouchDispatcher::instance().isRegistered(menu_.get()));
}

TEST_F(CoreMenu, ADialogScaledToNothingTakesNoTouchesUntilItOpens) {
    // Dialogs open by scaling from 0 and close by scaling back to 0 while
    // staying visible; closed, their buttons must not answer anywhere.
    menu_->removeFromParent();
    auto dialog = Node::create();
    dialog->setScale(0);
    dialog->addChild(menu_.get());
    scene_->addChild(dialog.get(), 1);
    // At scale 0 every point of the menu lands on the dialog's origin and the transform has no
    // inverse. The taps cover both item centres, the origin itself and a point beside it.
    for (Vec2 p : {Vec2{20, 20}, Vec2{20, 60}, Vec2{0, 0}, Vec2{1, 1}}) tap(p);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(backdrop_->began, 4);

    dialog->runAction(ScaleTo::create(0.1f, 1).get());
    // Six frames make up the 0.1 s of the opening, so the dialog is at full size and item 0 is
    // centred at (20, 20) again.
    step(6);
    tap({20, 20});
    EXPECT_EQ(fired, std::vector<int>{0});

    dialog->runAction(ScaleTo::create(0.1f, 0).get());
    step(3);  // half closed: the item spans x 0..20, y 5..15
    tap({10, 10});
    // Above item 0, which ends at y 15, and below item 1, which at half size starts at y 25, so
    // the backdrop gets this tap.
    tap({20, 20});
    EXPECT_EQ(fired, (std::vector<int>{0, 0}));
    step(3);
    // Compared exactly: the action has to end on 0 itself, not on a tiny scale that would leave a
    // button to hit.
    EXPECT_EQ(dialog->getScale(), 0);
    tap({20, 20});
    tap({0, 0});
    EXPECT_EQ(fired, (std::vector<int>{0, 0}));
    // Four taps before opening, the miss while half closed and the two after closing make seven.
    EXPECT_EQ(backdrop_->began, 7);
}
