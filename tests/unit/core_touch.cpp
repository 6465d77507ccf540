// Touch delivery order, claiming and swallowing, changes during dispatch,
// layers' registration, and the back key.
#include "core_support.h"

using namespace qe;
using coretest::EngineTest;

namespace {

// Checks the order in which the touch and back-key dispatchers call their delegates. Recording
// delegates push a line into the fixture's journal on each callback they log, and a test compares
// the whole journal with the expected sequence, so a missing, extra or misplaced call fails it.
// Events are fed straight into the dispatchers, with no frame stepped or drawn. Recorder has both
// a targeted and a standard face, and the add call chosen by the test decides which of its
// callbacks run. Registrations live in shared singletons, so they must be gone before the next
// test.
struct Recorder : Ref, TargetedTouchDelegate, StandardTouchDelegate {
    Recorder(std::string n, std::vector<std::string>* j, bool claim = true)
        : name(std::move(n)), journal(j), claims(claim) {}
    // The line is noted before the hook runs, so whatever the hook causes appears after it in the
    // journal. The returned value decides whether this recorder also gets the moves and the end of
    // the touch.
    bool touchBegan(Touch*) override {
        note("began");
        if (onBegan) onBegan();
        return claims;
    }
    void touchMoved(Touch*) override { note("moved"); }
    void touchEnded(Touch*) override { note("ended"); }
    void touchCancelled(Touch*) override { note("cancelled"); }
    // The set's size goes into the line to show how many touches came in one call. A recorder
    // named "set" therefore logs "set set began 1".
    void touchesBegan(const TouchSet& s) override { note("set began " + std::to_string(s.size())); }
    void touchesMoved(const TouchSet&) override { note("set moved"); }
    void touchesEnded(const TouchSet&) override { note("set ended"); }
    void note(const std::string& what) { journal->push_back(name + " " + what); }

    std::string name;
    std::vector<std::string>* journal;
    bool claims;
    // Runs inside the began callback, while the dispatcher is in the middle of a delivery, which
    // lets a test change registrations at that moment. Left empty, it is skipped.
    std::function<void()> onBegan;
};

class CoreTouch : public EngineTest {
protected:
    // Some tests register recorders without passing an owner, and the RefPtrs holding them end
    // with the test body. The registrations are dropped first, before the director is reset.
    void TearDown() override {
        TouchDispatcher::instance().removeAllDelegates();
        EngineTest::TearDown();
    }
    RefPtr<Recorder> rec(const std::string& name, bool claims = true) {
        return make<Recorder>(name, &journal, claims);
    }
    // One full touch: down, one point to the right, up at that same place. Because it ends, the
    // default id can be used again by the next tap.
    static void tap(int id = 1, Vec2 at = {5, 5}) {
        auto& d = TouchDispatcher::instance();
        d.touchBegan(id, at);
        d.touchMoved(id, {at.x + 1, at.y});
        d.touchEnded(id, {at.x + 1, at.y});
    }
};

}  // namespace

// Lower priorities go first: -128, then -1, then the two at 0 in the order they were added. The
// recorder "late" refuses the touch and gets nothing after its began, while the standard one hears
// each phase without claiming. Nobody swallows here, so the claim by "menu" hides nothing from the
// others.
TEST_F(CoreTouch, PriorityThenRegistrationMovesAndEndsOnlyToClaimers) {
    auto& d = TouchDispatcher::instance();
    auto first = rec("first"), late = rec("late", false), menu = rec("menu"), set = rec("set");
    d.addTargetedDelegate(first.get(), 0, false, first.get());
    d.addTargetedDelegate(late.get(), 0, false, late.get());
    d.addTargetedDelegate(menu.get(), -128, false, menu.get());
    d.addStandardDelegate(set.get(), -1, set.get());
    tap();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"menu began", "set set began 1", "first began",
                                        "late began", "menu moved", "set set moved", "first moved",
                                        "menu ended", "set set ended", "first ended"}));
}

TEST_F(CoreTouch, ASwallowingClaimerHidesTheTouchFromEveryoneAfterIt) {
    auto& d = TouchDispatcher::instance();
    auto skip = rec("skip", false), swallow = rec("swallow"), after = rec("after"),
         set = rec("set");
    d.addTargetedDelegate(skip.get(), -200, true);  // swallows only what it claims
    d.addTargetedDelegate(swallow.get(), -128, true);
    d.addTargetedDelegate(after.get(), 0, false);
    d.addStandardDelegate(set.get(), 0);
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"skip began", "swallow began", "swallow moved",
                                                 "swallow ended"}));
    // Not claimed: everyone after sees it.
    journal.clear();
    // The answer is read anew at each began, so the next touch is refused without registering
    // again.
    swallow->claims = false;
    d.touchBegan(2, {1, 1});
    // "after" and "set" share priority 0 although one is targeted and the other standard, and they
    // are called in the order they were added.
    EXPECT_EQ(journal, (std::vector<std::string>{"skip began", "swallow began", "after began",
                                                 "set set began 1"}));
}

TEST_F(CoreTouch, ChangesDuringDispatchApplyAfterIt) {
    auto& d = TouchDispatcher::instance();
    auto a = rec("a"), b = rec("b"), c = rec("c"), added = rec("added");
    a->onBegan = [&] {
        d.removeDelegate(b.get());                      // later in this dispatch: no call
        d.addTargetedDelegate(added.get(), -1, false);  // ahead of a, but from the next event
    };
    d.addTargetedDelegate(a.get(), 0, false, a.get());
    d.addTargetedDelegate(b.get(), 0, false, b.get());
    d.addTargetedDelegate(c.get(), 0, false, c.get());
    d.touchBegan(1, {0, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"a began", "c began"}));
    EXPECT_FALSE(d.isRegistered(b.get()));
    EXPECT_TRUE(d.isRegistered(added.get()));
    // The new handler never saw touch 1 begin, so it gets none of it.
    journal.clear();
    // Without this, touch 2 would run the hook again and repeat both changes.
    a->onBegan = nullptr;
    d.touchEnded(1, {0, 0});
    // By now the changes have taken hold: "added" at -1 comes ahead of "a" and "c" at 0, and "b"
    // is gone.
    d.touchBegan(2, {0, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"a ended", "c ended", "added began", "a began",
                                                 "c began"}));

    // A handler removing itself is not destroyed under its own call.
    journal.clear();
    d.removeAllDelegates();
    bool gone = false;
    struct Self : Recorder {
        Self(std::vector<std::string>* j, bool* g) : Recorder("self", j), gone(g) {}
        // The flag lives outside the object, so the test can still read it once the object is
        // destroyed.
        ~Self() override { *gone = true; }
        bool* gone;
    };
    {
        // The inner scope drops the test's own reference, leaving the registration as the only
        // owner. The hook captures a raw pointer because a RefPtr stored inside the object it
        // points to would keep that object alive for good.
        auto self = make<Self>(&journal, &gone);
        Self* raw = self.get();
        self->onBegan = [raw, &gone] {
            TouchDispatcher::instance().removeDelegate(raw);
            EXPECT_FALSE(gone);
            raw->note("still here");
        };
        d.addTargetedDelegate(self.get(), 0, false, self.get());
    }
    // The object must outlive its own callback, which still writes to the journal after the
    // removal, yet be destroyed by the time this call returns.
    d.touchBegan(3, {0, 0});
    EXPECT_TRUE(gone);
    EXPECT_EQ(journal, (std::vector<std::string>{"self began", "self still here"}));
}

TEST_F(CoreTouch, OwnersAreHeldWhileRegisteredAndRemovableByAnyOfTheirFaces) {
    auto& d = TouchDispatcher::instance();
    auto r = rec("r");
    d.addStandardDelegate(r.get(), 0, r.get());
    // One reference is held by the test and one by the dispatcher for the owner passed as the last
    // argument.
    EXPECT_EQ(r->referenceCount(), 2);
    d.addStandardDelegate(r.get(), 5, r.get());  // already there: ignored
    EXPECT_EQ(r->referenceCount(), 2);
    // Removing by the whole object finds the standard face.
    d.removeDelegate(static_cast<Ref*>(r.get()));
    EXPECT_EQ(r->referenceCount(), 1);
    d.addTargetedDelegate(r.get(), 0, false, r.get());
    // Recorder has several base classes, so pointers to its different faces can hold different
    // addresses for one object. The dispatcher has to recognise the object from whichever face it
    // is given.
    d.removeDelegate(static_cast<TargetedTouchDelegate*>(r.get()));
    EXPECT_FALSE(d.isRegistered(r.get()));
    EXPECT_EQ(r->referenceCount(), 1);
}

namespace {
// Writes a different word for each touch mode, so the journal tells which kind of registration
// delivered the touch.
class TouchLayer : public Layer {
public:
    static RefPtr<TouchLayer> create(std::vector<std::string>* j) {
        RefPtr<TouchLayer> l(new TouchLayer(j));
        l->init();
        return l;
    }
    // The comma expression logs the call and then yields true, so the layer claims the touch.
    bool touchBegan(Touch*) override { return j_->push_back("targeted"), true; }
    void touchesBegan(const TouchSet&) override { j_->push_back("standard"); }
    void keyBackClicked() override { j_->push_back("back " + getName()); }

private:
    explicit TouchLayer(std::vector<std::string>* j) : j_(j) {}
    std::vector<std::string>* j_;
};
}  // namespace

TEST_F(CoreTouch, LayersRegisterByTheirModeWhileRunning) {
    Scene* scene = runScene();
    auto& d = TouchDispatcher::instance();
    auto layer = TouchLayer::create(&journal);
    // The layer takes the window size that the base fixture set.
    EXPECT_EQ(layer->getContentSize(), Size(64, 96));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
    layer->setTouchMode(Layer::TouchMode::Targeted, 0, false);
    EXPECT_FALSE(d.isRegistered(layer.get()));  // not running yet
    scene->addChild(layer.get());
    EXPECT_TRUE(d.isRegistered(layer.get()));
    tap();
    layer->setTouchMode(Layer::TouchMode::Standard);  // switches while running
    // Only "standard" is added this time, which shows that the switch also took away the targeted
    // registration.
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"targeted", "standard"}));
    layer->removeFromParent();
    EXPECT_FALSE(d.isRegistered(layer.get()));
    // Back to the test's own reference: neither the scene nor the dispatcher still holds the
    // layer.
    EXPECT_EQ(layer->referenceCount(), 1);
}

TEST_F(CoreTouch, BackKeyGoesToTheMostRecentDelegateOnly) {
    Scene* scene = runScene();
    auto& keypad = KeypadDispatcher::instance();
    auto a = TouchLayer::create(&journal), b = TouchLayer::create(&journal);
    a->setName("a"), b->setName("b");
    a->setKeypadEnabled(true);
    b->setKeypadEnabled(true);
    EXPECT_EQ(keypad.delegateCount(), 0u);  // enabled, but not running
    // Delegates are counted only once their layer runs, so "b", added to the scene last, is the
    // most recent one.
    scene->addChild(a.get());
    scene->addChild(b.get());
    keypad.dispatchBackClicked();
    // "b" stays on the scene but leaves the dispatcher, so the next back key falls to "a".
    b->setKeypadEnabled(false);
    keypad.dispatchBackClicked();
    a->removeFromParent();
    keypad.dispatchBackClicked();  // nobody left: nothing happens
    EXPECT_EQ(journal, (std::vector<std::string>{"back b", "back a"}));
    EXPECT_EQ(keypad.delegateCount(), 0u);
}

TEST_F(CoreTouch, StandardHandlersGetEachFingersEventsAsASetOfThatTouch) {
    // Two fingers; a swallowing handler ahead claims only what lands at
    // x > 40, so the set handler sees finger 1 and finger 3 but not finger 2.
    struct SetLog : Ref, StandardTouchDelegate {
        void touchesBegan(const TouchSet& s) override { note("began", s); }
        void touchesMoved(const TouchSet& s) override { note("moved", s); }
        void touchesEnded(const TouchSet& s) override { note("ended", s); }
        void touchesCancelled(const TouchSet& s) override { note("cancelled", s); }
        // Writes one line per callback and appends each touch of the set to it, so two touches
        // delivered together would show up as one longer line.
        void note(const char* phase, const TouchSet& s) {
            std::string line = phase;
            for (Touch* t : s) {
                char buf[192];
                std::snprintf(buf, sizeof buf, " #%d (%g,%g) from (%g,%g) start (%g,%g)",
                              t->getID(), t->getLocation().x, t->getLocation().y,
                              t->getPreviousLocation().x, t->getPreviousLocation().y,
                              t->getStartLocation().x, t->getStartLocation().y);
                line += buf;
            }
            lines.push_back(line);
        }
        std::vector<std::string> lines;
    };
    struct RightSide : TargetedTouchDelegate {
        // The claim is decided once, where the finger lands. Finger 2 at x 50 is taken, and its
        // later events go only here.
        bool touchBegan(Touch* t) override { return t->getLocation().x > 40; }
    } right;
    auto& d = TouchDispatcher::instance();
    auto set = make<SetLog>();
    d.addTargetedDelegate(&right, -128, true);
    d.addStandardDelegate(set.get(), 0, set.get());
    d.touchBegan(1, {10, 10});
    d.touchBegan(2, {50, 50});
    d.touchMoved(1, {12, 14});
    d.touchMoved(2, {52, 50});
    // The previous position must be finger 1's own last one, (12,14), although finger 2 moved in
    // between.
    d.touchMoved(1, {13, 20});
    d.touchEnded(2, {52, 50});
    d.touchBegan(3, {30, 5});
    d.touchEnded(1, {13, 21});
    d.touchCancelled(3, {31, 5});
    d.touchMoved(1, {0, 0});  // ended: nobody hears of it again
    EXPECT_EQ(set->lines, (std::vector<std::string>{
                              "began #1 (10,10) from (10,10) start (10,10)",
                              "moved #1 (12,14) from (10,10) start (10,10)",
                              "moved #1 (13,20) from (12,14) start (10,10)",
                              "began #3 (30,5) from (30,5) start (30,5)",
                              "ended #1 (13,21) from (13,20) start (10,10)",
                              "cancelled #3 (31,5) from (30,5) start (30,5)",
                          }));
    // This handler lives on the stack and was registered without an owner, so it has to leave the
    // dispatcher before the test body ends.
    d.removeDelegate(&right);
}
