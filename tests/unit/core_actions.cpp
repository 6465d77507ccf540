// Actions over time at fixed 1/60 s steps.
#include "core_support.h"

using namespace qe;
using coretest::kFrame;

namespace {
class CoreActions : public coretest::NodeOnSceneTest {};
}  // namespace

TEST_F(CoreActions, OneSecondMoveEndsExactlyOnTheSixtiethFrame) {
    node_->setPosition(100, 200);
    node_->runAction(MoveBy::create(1.f, {60, -30}).get());
    step(30);
    EXPECT_NEAR(node_->getPositionX(), 130, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 185, 1e-3);
    step(29);
    EXPECT_NEAR(node_->getPositionX(), 159, 1e-3);
    EXPECT_EQ(node_->numberOfRunningActions(), 1);
    step(1);
    EXPECT_EQ(node_->getPosition(), Vec2(160, 170));
    EXPECT_EQ(node_->numberOfRunningActions(), 0);
    step(5);
    EXPECT_EQ(node_->getPosition(), Vec2(160, 170));
}

TEST_F(CoreActions, EachKindReachesItsExactEnd) {
    struct Case {
        const char* name;
        std::function<RefPtr<Action>()> make;
        std::function<void(Node*)> before;
        std::function<void(Node*)> check;  // after 3 of 6 frames, then at the end
        std::function<void(Node*)> end;
    };
    const Case cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.1f, {10, 20});
         },
         [](Node* n) { n->setPosition(-10, 0); },
         [](Node* n) { EXPECT_NEAR(n->getPositionX(), 0, 1e-3); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(10, 20)); }},
        {"ScaleTo", [] { return ScaleTo::create(0.1f, 2.f, 0.5f); },
         [](Node* n) { n->setScale(1); }, [](Node* n) { EXPECT_NEAR(n->getScaleX(), 1.5f, 1e-4); },
         [](Node* n) {
             EXPECT_EQ(n->getScaleX(), 2.f);
             EXPECT_EQ(n->getScaleY(), 0.5f);
         }},
        // Literal turns: 0 to 720 passes 360 half-way, no folding to 0.
        {"RotateTo 720", [] { return RotateTo::create(0.1f, 720); },
         [](Node* n) { n->setRotation(0); },
         [](Node* n) { EXPECT_NEAR(n->getRotation(), 360, 1e-2); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 720); }},
        {"RotateTo -720 from 720", [] { return RotateTo::create(0.1f, -720); },
         [](Node* n) { n->setRotation(720); },
         [](Node* n) { EXPECT_NEAR(n->getRotation(), 0, 1e-2); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), -720); }},
        {"RotateBy", [] { return RotateBy::create(0.1f, 180); },
         [](Node* n) { n->setRotation(45); },
         [](Node* n) { EXPECT_NEAR(n->getRotation(), 135, 1e-2); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 225); }},
        // Fades start from wherever the opacity is.
        {"FadeIn", [] { return FadeIn::create(0.1f); }, [](Node* n) { n->setOpacity(105); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 180); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", [] { return FadeOut::create(0.1f); }, [](Node* n) { n->setOpacity(200); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 100); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeTo", [] { return FadeTo::create(0.1f, 100); }, [](Node* n) { n->setOpacity(200); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 150); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 100); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node_->stopAllActions();
        c.before(node_.get());
        node_->runAction(c.make().get());
        step(3);
        c.check(node_.get());
        step(2);
        EXPECT_EQ(node_->numberOfRunningActions(), 1);
        step(1);
        c.end(node_.get());
        EXPECT_EQ(node_->numberOfRunningActions(), 0);
    }
}

TEST_F(CoreActions, SequenceCarriesLeftoverTimeIntoTheNextAction) {
    // 0.025 s ends inside the second frame; the rest of that frame moves the
    // second action by a third of its way.
    node_->setPosition(0, 0);
    node_->runAction(
        Sequence::create({MoveBy::create(0.025f, {30, 0}), MoveBy::create(0.025f, {0, 30})}).get());
    step(1);
    EXPECT_NEAR(node_->getPositionX(), 20, 1e-3);
    step(1);
    EXPECT_NEAR(node_->getPositionX(), 30, 1e-6);
    EXPECT_NEAR(node_->getPositionY(), 10, 1e-3);
    step(1);
    EXPECT_EQ(node_->getPosition(), Vec2(30, 30));
    EXPECT_EQ(node_->numberOfRunningActions(), 0);
}

TEST_F(CoreActions, CallBackAtTheEndOfASequenceRunsOnTheFrameTheMoveEnds) {
    std::vector<int> firedAt;
    int frame = 0;
    node_->runAction(Sequence::create({DelayTime::create(0.1f),
                                       CallFunc::create([&] { firedAt.push_back(frame); }),
                                       MoveBy::create(1.f, {60, 0}),
                                       CallFunc::create([&] { firedAt.push_back(frame); })})
                         .get());
    for (frame = 1; frame <= 80; ++frame) step(1);
    EXPECT_EQ(firedAt, (std::vector<int>{6, 66}));
    EXPECT_EQ(node_->getPositionX(), 60);
}

TEST_F(CoreActions, ZeroDurationFinishesOnItsFirstStep) {
    node_->runAction(MoveTo::create(0, {7, 8}).get());
    node_->runAction(Sequence::create({DelayTime::create(0), ScaleTo::create(0, 3)}).get());
    EXPECT_EQ(node_->getPosition(), Vec2(0, 0));  // nothing before a step
    step(1);
    EXPECT_EQ(node_->getPosition(), Vec2(7, 8));
    EXPECT_EQ(node_->getScale(), 3);
    EXPECT_EQ(node_->numberOfRunningActions(), 0);
}

TEST_F(CoreActions, RepeatedBobKeepsItsPhaseForAnHour) {
    // The title's bob: up 30 in 1 s, down again in 1 s, for ever.
    const float y0 = 874.43f;
    node_->setPosition(384, y0);
    auto up = MoveBy::create(1.f, {0, 30});
    node_->runAction(RepeatForever::create(Sequence::create({up, up->reverse()})).get());
    const int cycles = 1800;  // an hour at 2 s per cycle
    for (int c = 0; c < cycles; ++c) {
        step(60);
        ASSERT_NEAR(node_->getPositionY(), y0 + 30, 1e-3) << "cycle " << c;
        step(60);
        ASSERT_NEAR(node_->getPositionY(), y0, 1e-3) << "cycle " << c;
    }
    step(30);
    EXPECT_NEAR(node_->getPositionY(), y0 + 15, 1e-2);
}

TEST_F(CoreActions, RepeatCarriesLeftoverIntoTheNextRound) {
    // 0.025 s rounds at 1/60 s frames: the round boundary falls mid-frame.
    int rounds = 0;
    node_->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.025f),
                                                             CallFunc::create([&] { ++rounds; })}))
                         .get());
    step(3);  // 0.05 s
    EXPECT_EQ(rounds, 2);
    step(57);  // 1.0 s: 40 rounds, not one per frame
    EXPECT_EQ(rounds, 40);
}

TEST_F(CoreActions, ReversesAndClonesAreIndependentCopies) {
    auto by = MoveBy::create(0.1f, {10, -4});
    auto seq = Sequence::create({by, RotateBy::create(0.1f, 90)});
    auto back = seq->reverse();
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->getDuration(), 0.2f);
    node_->setPosition(10, -4);
    node_->setRotation(90);
    node_->runAction(back.get());
    step(12);
    EXPECT_NEAR(node_->getRotation(), 0, 1e-4);
    EXPECT_EQ(node_->getPosition(), Vec2(0, 0));
    // MoveTo has no reverse, so neither has a sequence holding one.
    EXPECT_FALSE(Sequence::create({MoveTo::create(1, {1, 1})})->reverse());

    auto a = Node::create(), b = Node::create();
    scene_->addChild(a.get());
    scene_->addChild(b.get());
    a->runAction(seq.get());
    b->runAction(seq->clone().get());
    step(6);
    EXPECT_EQ(a->getPosition(), Vec2(10, -4));
    EXPECT_EQ(b->getPosition(), Vec2(10, -4));
}

TEST_F(CoreActions, StopAllActionsIsImmediateEvenFromACallBack) {
    auto other = Node::create();
    scene_->addChild(other.get());
    int later = 0;
    // A call-back that stops its own node's actions: the rest of its
    // sequence and the node's later actions do not run, not even this frame.
    node_->runAction(Sequence::create({CallFunc::create([&] { node_->stopAllActions(); }),
                                       CallFunc::create([&] { ++later; })})
                         .get());
    node_->runAction(CallFunc::create([&] { ++later; }).get());
    other->runAction(CallFunc::create([&] { ++later; }).get());
    step(1);
    EXPECT_EQ(later, 1);  // only the other node's
    EXPECT_EQ(node_->numberOfRunningActions(), 0);

    node_->runAction(MoveBy::create(1, {60, 0}).get());
    step(10);
    node_->stopAllActions();
    EXPECT_EQ(node_->numberOfRunningActions(), 0);
    float x = node_->getPositionX();
    step(10);
    EXPECT_EQ(node_->getPositionX(), x);
}

TEST_F(CoreActions, ActionsStartedWhileSteppingBeginNextFrame) {
    auto other = Node::create();
    scene_->addChild(other.get());
    node_->runAction(CallFunc::create([&] {
                         other->runAction(MoveBy::create(0.1f, {6, 0}).get());
                     }).get());
    step(1);
    EXPECT_EQ(other->getPositionX(), 0);
    EXPECT_EQ(other->numberOfRunningActions(), 1);
    step(6);
    EXPECT_EQ(other->getPositionX(), 6);
}

TEST_F(CoreActions, CallBackMayRemoveItsOwnNodeOrReplaceTheScene) {
    auto probe = coretest::Probe::create("p", &journal);
    scene_->addChild(probe.get());
    coretest::Probe* raw = probe.get();
    probe->runAction(Sequence::create({CallFunc::create([raw, this] {
                                           raw->removeFromParent();
                                           journal.push_back("after remove " + raw->getName());
                                       }),
                                       CallFunc::create([&] { journal.push_back("never"); })})
                         .get());
    probe.reset();  // the scene is the only owner now
    journal.clear();
    node_->runAction(
        CallFunc::create([] { Director::instance().replaceScene(Scene::create().get()); }).get());
    step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit p", "after remove p", "~p"}));
    EXPECT_EQ(Director::instance().getRunningScene(), scene_);  // until the next frame
    Director::instance().frame(kFrame);
    EXPECT_NE(Director::instance().getRunningScene(), scene_);
    EXPECT_FALSE(node_->isRunning());
}

// A move-by next to another move adds to it instead of overwriting it: a
// page snap of (almost) nothing does not cancel a hop running at the same
// time, and a move-by whose node is moved meanwhile carries that along.
TEST_F(CoreActions, MoveByAddsOntoOtherMoves) {
    node_->setPosition(100, 50);
    node_->runAction(
        Sequence::create({MoveTo::create(0.1f, {100, 60}), MoveTo::create(0.1f, {100, 50})}).get());
    node_->runAction(MoveBy::create(0.1f, {0.001f, 0}).get());
    step(6);
    EXPECT_NEAR(node_->getPositionY(), 60, 1e-3);  // the hop shows
    step(6);
    EXPECT_EQ(node_->getPosition(), Vec2(100, 50));

    node_->setPosition(0, 0);
    node_->runAction(MoveBy::create(0.1f, {10, 0}).get());
    step(3);
    node_->setPosition(node_->getPositionX() + 2, 7);  // someone else moves it
    step(3);
    EXPECT_EQ(node_->getPosition(), Vec2(12, 7));
}

TEST_F(CoreActions, StoppedMidWayEachKindStaysPutAndTheNextActionStartsThere) {
    // Items are cut off where they stand (a slide, a hop, a tilt, a fade) and
    // then sent home from that point.
    struct Case {
        const char* name;
        std::function<RefPtr<Action>()> first, home;
        std::function<float(Node*)> value;
        float start, midway, end;
    };
    const Case cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.1f, {60, 0});
         },
         [] {
             return MoveTo::create(0.1f, {0, 0});
         },
         [](Node* n) { return n->getPositionX(); }, 0, 30, 0},
        {"ScaleTo", [] { return ScaleTo::create(0.1f, 0); },
         [] { return ScaleTo::create(0.1f, 2); }, [](Node* n) { return n->getScaleY(); }, 1, 0.5f,
         2},
        {"RotateTo", [] { return RotateTo::create(0.1f, -45); },
         [] { return RotateTo::create(0.1f, 45); }, [](Node* n) { return n->getRotation(); }, 0,
         -22.5f, 45},
        {"RotateBy", [] { return RotateBy::create(0.1f, 90); },
         [] { return RotateTo::create(0.1f, 0); }, [](Node* n) { return n->getRotation(); }, 0, 45,
         0},
        {"FadeTo", [] { return FadeTo::create(0.1f, 55); }, [] { return FadeIn::create(0.1f); },
         [](Node* n) { return float(n->getOpacity()); }, 255, 155, 255},
        {"repeat inside a sequence",
         [] {
             return RepeatForever::create(
                 Sequence::create({MoveBy::create(0.1f, {60, 0}), MoveBy::create(0.1f, {-60, 0})}));
         },
         [] {
             return MoveTo::create(0.1f, {0, 0});
         },
         [](Node* n) { return n->getPositionX(); }, 0, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node_->setPosition(0, 0);
        node_->setScale(1);
        node_->setRotation(0);
        node_->setOpacity(255);
        ASSERT_EQ(c.value(node_.get()), c.start);
        node_->runAction(c.first().get());
        step(3);
        node_->stopAllActions();
        EXPECT_NEAR(c.value(node_.get()), c.midway, 1e-3);
        step(10);
        EXPECT_NEAR(c.value(node_.get()), c.midway, 1e-3);
        node_->runAction(c.home().get());
        step(3);  // half-way home from the midway point
        EXPECT_NEAR(c.value(node_.get()), (c.midway + c.end) / 2, 0.6f);
        step(3);
        EXPECT_EQ(c.value(node_.get()), c.end);
        EXPECT_EQ(node_->numberOfRunningActions(), 0);
    }
}

TEST_F(CoreActions, RemovingANodeCancelsTheCallsStillPendingOnIt) {
    // Two chains of calls, one on the stage and one on a tagged child, both
    // go on through the child; the call that finds the count at 13 removes
    // the child, which must cancel the other chain's pending call. The count
    // goes 0; 1, 2; ...; 11, 12; 13 at 0.2 s steps.
    auto jar = coretest::Probe::create("jar", &journal);
    scene_->addChild(jar.get(), 11, 2);
    jar.reset();
    int count = 0, calls = 0, frame = 0;
    std::vector<int> removedAt;
    std::function<void()> call = [&] {
        ++calls;
        Node* child = scene_->getChildByTag(2);
        ASSERT_NE(child, nullptr) << "a call ran on a removed child at frame " << frame;
        if (count == 13) {
            count = 0;
            removedAt.push_back(frame);
            scene_->removeChildByTag(2, true);
            return;
        }
        ++count;
        child->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create(call)}).get());
    };
    scene_->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create(call)}).get());
    call();
    journal.clear();
    for (frame = 1; frame <= 200; ++frame) step(1);
    EXPECT_EQ(removedAt, std::vector<int>{84});  // 1.4 s
    EXPECT_EQ(calls, 14);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(scene_->getChildByTag(2), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit jar", "~jar"}));
    EXPECT_EQ(scene_->numberOfRunningActions(), 0);
}
