// Per-frame updates and interval timers.
#include "core_support.h"

using namespace qe;
using coretest::kFrame;
using coretest::Probe;

namespace {
class CoreScheduler : public coretest::NodeOnSceneTest {};
}  // namespace

TEST_F(CoreScheduler, IntervalFiresWhenTheGatheredTimeReachesIt) {
    std::vector<int> frames;
    std::vector<float> dts;
    int frame = 0;
    node_->schedule(
        "tenth", [&](float dt) { frames.push_back(frame), dts.push_back(dt); }, 0.1f);
    for (frame = 1; frame <= 18; ++frame) step(1);
    EXPECT_EQ(frames, (std::vector<int>{6, 12, 18}));
    for (float dt : dts) EXPECT_NEAR(dt, 0.1f, 1e-5);

    // Uneven frames: dt is the time since the last call.
    node_->unschedule("tenth");
    frames.clear(), dts.clear();
    node_->schedule(
        "half", [&](float dt) { dts.push_back(dt); }, 0.5f);
    for (float dt : {0.3f, 0.3f, 0.1f, 0.5f}) step(1, dt);
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_FLOAT_EQ(dts[0], 0.6f);
    EXPECT_FLOAT_EQ(dts[1], 0.6f);
}

TEST_F(CoreScheduler, EveryFrameWithUpdatesBeforeTimers) {
    auto probe = Probe::create("p", &journal);
    scene_->addChild(probe.get());
    journal.clear();
    probe->schedule("each", [&](float dt) {
        EXPECT_FLOAT_EQ(dt, kFrame);
        journal.push_back("timer");
    });
    probe->scheduleUpdate();
    probe->scheduleUpdate();  // twice is still once
    step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"update p", "timer", "update p", "timer"}));
    probe->unscheduleUpdate();
    journal.clear();
    step(1);
    EXPECT_EQ(journal, std::vector<std::string>{"timer"});
}

TEST_F(CoreScheduler, ReschedulingTheSameKeyOnlyChangesTheInterval) {
    int calls = 0;
    node_->schedule(
        "k", [&](float) { ++calls; }, 0.1f);
    step(3);
    node_->schedule(
        "k", [&](float) { calls += 100; }, 0.05f);
    EXPECT_TRUE(node_->isScheduled("k"));
    step(1);  // 4 frames gathered, past the new 0.05 s
    EXPECT_EQ(calls, 1);
    step(3);
    EXPECT_EQ(calls, 2);
    node_->unschedule("k");
    EXPECT_FALSE(node_->isScheduled("k"));
    step(10);
    EXPECT_EQ(calls, 2);
}

TEST_F(CoreScheduler, AStepMayUnscheduleOrRescheduleItself) {
    // The street's coasting: a step that reschedules itself each call and
    // stops itself when the speed is spent.
    int speed = 4, calls = 0;
    std::function<void(float)> run = [&](float) {
        ++calls;
        if (--speed == 0) {
            node_->unschedule("BGRun");
            return;
        }
        node_->schedule("BGRun", run);
    };
    node_->schedule("BGRun", run);
    step(10);
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(node_->isScheduled("BGRun"));

    // Scheduled from inside a step: first runs in the next pass.
    int inner = 0;
    node_->schedule("outer", [&](float) {
        node_->unschedule("outer");
        node_->schedule("inner", [&](float) { ++inner; });
    });
    step(1);
    EXPECT_EQ(inner, 0);
    step(2);
    EXPECT_EQ(inner, 2);
}

TEST_F(CoreScheduler, SchedulesWaitWhileTheNodeIsOffTheRunningScene) {
    auto n = Node::create();
    int calls = 0;
    n->schedule(
        "s",
        [&](float dt) {
            ++calls;
            EXPECT_NEAR(dt, 0.1f, 1e-5);
        },
        0.1f);
    step(12);
    EXPECT_EQ(calls, 0);  // scheduled before entering
    scene_->addChild(n.get());
    step(6);
    EXPECT_EQ(calls, 1);
    step(3);
    n->removeFromParent(false);  // paused, time does not gather
    step(30);
    scene_->addChild(n.get());
    step(2);
    EXPECT_EQ(calls, 1);
    step(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(CoreScheduler, AStepThatDestroysAnotherScheduledNodeIsSafe) {
    auto victim = Node::create();
    scene_->addChild(victim.get());
    Node* raw = victim.get();
    int victimCalls = 0;
    node_->schedule("killer", [&, raw](float) {
        node_->unschedule("killer");
        raw->removeFromParent(false);
    });
    victim->scheduleUpdate();
    victim->schedule("v", [&](float) { ++victimCalls; });
    victim.reset();
    step(3);  // the victim's timer comes after the killer's in the same pass
    EXPECT_EQ(victimCalls, 0);
}
