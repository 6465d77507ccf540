// Scene graph: transforms, bounding boxes, drawing order, ownership and
// the running state.
#include "core_support.h"

using namespace qe;
using coretest::EngineTest;
using coretest::Probe;

namespace {

void expectNear(Vec2 got, Vec2 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

// Compares the lower left corner and the size, so a box of the right size in the wrong place fails
// too.
void expectRect(const Rect& got, const Rect& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.minX(), want.minX(), tol);
    EXPECT_NEAR(got.minY(), want.minY(), tol);
    EXPECT_NEAR(got.size.width, want.size.width, tol);
    EXPECT_NEAR(got.size.height, want.size.height, tol);
}

// Visits the tree without a director or a scene. The small framebuffer is thrown away, as the
// callers look only at the order in which probes write to the journal.
void drawTree(Node* root) {
    Framebuffer fb(4, 4);
    Renderer renderer(fb);
    root->visit(renderer, Affine::identity());
}

}  // namespace

TEST(CoreNode, TransformIsTranslateRotateScaleAnchor) {
    struct Case {
        Vec2 pos, anchor;
        Size size;
        float sx, sy, rot;
        Rect box;
        Vec2 localOrigin;  // where content (0, 0) lands in the parent
    };
    // In the centred 90 degree row the content's origin is (-15, -20) from the anchor. A clockwise
    // quarter turn maps (x, y) to (y, -x), giving (-20, 15), so it lands at (80, 115). In the last
    // row the negative scale mirrors the content to the left of x = 5, yet the box keeps a
    // positive width.
    const Case cases[] = {
        {{10, 20}, {0, 0}, {30, 40}, 1, 1, 0, {10, 20, 30, 40}, {10, 20}},
        {{100, 100}, {0.5f, 0.5f}, {30, 40}, 1, 1, 0, {85, 80, 30, 40}, {85, 80}},
        {{100, 100}, {0.5f, 0.5f}, {30, 40}, 2, 0.5f, 0, {70, 90, 60, 20}, {70, 90}},
        // Clockwise: the content's +x axis points down after 90 degrees.
        {{100, 100}, {0, 0}, {30, 40}, 1, 1, 90, {100, 70, 40, 30}, {100, 100}},
        {{100, 100}, {0.5f, 0.5f}, {30, 40}, 1, 1, 90, {80, 85, 40, 30}, {80, 115}},
        {{0, 0}, {1, 1}, {10, 10}, 1, 1, 180, {0, 0, 10, 10}, {10, 10}},
        {{5, 5}, {0, 0}, {10, 20}, -1, 1, 0, {-5, 5, 10, 20}, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rot " << c.rot << " scale " << c.sx << "," << c.sy);
        auto n = Node::create();
        n->setPosition(c.pos);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rot);
        expectRect(n->boundingBox(), c.box);
        expectNear(n->nodeToParentTransform().apply({0, 0}), c.localOrigin);
        // The anchor point always sits at the position.
        expectNear(n->nodeToParentTransform().apply(
                       {c.anchor.x * c.size.width, c.anchor.y * c.size.height}),
                   c.pos);
        // Hiding a node must not change its geometry, so the same box is expected again.
        n->setVisible(false);
        expectRect(n->boundingBox(), c.box);
    }
}

TEST(CoreNode, TransformMatchesTheComposedProductAtAnyAngle) {
    auto n = Node::create();
    n->setPosition(12.5f, -7);
    n->setAnchorPoint({0.25f, 0.75f});
    n->setContentSize({40, 24});
    n->setScale(1.5f, 0.5f);
    n->setRotation(-33);
    // The rightmost factor is applied first: the anchor is moved to the origin, then come scale,
    // rotation and position. The anchor offset is 0.25 * 40 = 10 and 0.75 * 24 = 18.
    Affine want = Affine::translation(12.5f, -7) * Affine::rotation(-33) *
                  Affine::scale(1.5f, 0.5f) * Affine::translation(-10, -18);
    Affine got = n->nodeToParentTransform();
    // Three points that are not on one line fix an affine transform completely. The fourth checks
    // a point inside the content.
    for (Vec2 p : {Vec2(0, 0), Vec2(40, 0), Vec2(0, 24), Vec2(17, 3)})
        expectNear(got.apply(p), want.apply(p), 1e-4f);
}

TEST(CoreNode, WorldConversionsGoThroughEveryAncestor) {
    auto root = Node::create();
    auto mid = Node::create();
    auto leaf = Node::create();
    root->setPosition(100, 50);
    root->setScale(2);
    mid->setPosition(10, 10);
    mid->setRotation(90);
    leaf->setPosition(5, 0);
    root->addChild(mid.get());
    mid->addChild(leaf.get());
    // leaf origin: mid space (5,0) -> rotated clockwise (0,-5) -> +(10,10)
    // = (10,5) in root -> *2 + (100,50) = (120,60).
    expectNear(leaf->convertToWorldSpace({0, 0}), {120, 60});
    // The same point taken back, which needs the inverse of the whole chain and not only of the
    // leaf's own transform.
    expectNear(leaf->convertToNodeSpace({120, 60}), {0, 0});
    // An arbitrary point outside the leaf, which has no size here: conversion is not limited to a
    // node's content.
    Vec2 some(37, -12);
    expectNear(leaf->convertToNodeSpace(leaf->convertToWorldSpace(some)), some);
}

// Adds nothing to the base fixture and is here for its journal and its running scene.
class CoreNodeOrder : public EngineTest {};

TEST_F(CoreNodeOrder, ZThenArrivalNegativeBeforeTheParentReorderIsANewArrival) {
    auto parent = Probe::create("P", &journal);
    auto add = [&](const char* name, int z) {
        auto c = Probe::create(name, &journal);
        parent->addChild(c.get(), z);
        // The returned pointer stays good after the local RefPtr ends because the parent now holds
        // the child.
        return c.get();
    };
    // Each name carries its z order, and the calls are in arrival order. Sorted by z and then
    // arrival they give f-5, b-1, e-1, the parent, a0, d0, c2.
    add("a0", 0);
    add("b-1", -1);
    Probe* c2 = add("c2", 2);
    add("d0", 0);
    add("e-1", -1);
    add("f-5", -5);
    drawTree(parent.get());
    EXPECT_EQ(journal, (std::vector<std::string>{"f-5", "b-1", "e-1", "P", "a0", "d0", "c2"}));

    // Back to z 0 as the newest arrival: after d0. A hidden node skips its
    // whole subtree.
    journal.clear();
    parent->reorderChild(c2, 0);
    c2->addChild(Probe::create("under c2", &journal).get());
    drawTree(parent.get());
    EXPECT_EQ(journal,
              (std::vector<std::string>{"f-5", "b-1", "e-1", "P", "a0", "d0", "c2", "under c2"}));
    journal.clear();
    c2->setVisible(false);
    drawTree(parent.get());
    EXPECT_EQ(journal, (std::vector<std::string>{"f-5", "b-1", "e-1", "P", "a0", "d0"}));
    // Hiding only leaves the node out of drawing; its place in the order is kept for when it is
    // shown again.
    EXPECT_EQ(c2->getZOrder(), 0);
}

TEST_F(CoreNodeOrder, ParentOwnsChildrenAndTagsFindThem) {
    auto parent = Node::create();
    {
        auto child = Probe::create("c", &journal);
        parent->addChild(child.get(), 3, 42);
        // One reference is the local RefPtr and the other is the parent's.
        EXPECT_EQ(child->referenceCount(), 2);
        EXPECT_EQ(child->getParent(), parent.get());
    }
    EXPECT_TRUE(journal.empty());  // alive: the parent holds it
    Node* c = parent->getChildByTag(42);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getZOrder(), 3);
    // The parent held the last reference, so the child is destroyed inside this call and the raw
    // pointer c must not be used after it.
    parent->removeChildByTag(42);
    // There is no "exit c" before it, because the parent was never on a running scene and the
    // child never entered.
    EXPECT_EQ(journal, std::vector<std::string>{"~c"});
    EXPECT_EQ(parent->getChildByTag(42), nullptr);

    // A child kept elsewhere outlives its parent without a dangling link.
    auto kept = Node::create();
    {
        // Destroyed at the end of the block while its child lives on. The parent link is a plain
        // pointer, so the dying parent has to clear it in the child.
        auto temp = Node::create();
        temp->addChild(kept.get());
    }
    EXPECT_EQ(kept->getParent(), nullptr);
    auto other = Node::create();
    // Works as for a new node, since the old parent left no link behind.
    other->addChild(kept.get());
    EXPECT_EQ(kept->getParent(), other.get());
}

TEST_F(CoreNodeOrder, EnterAndExitFollowTheRunningScene) {
    Scene* scene = runScene();
    auto branch = Probe::create("branch", &journal);
    branch->addChild(Probe::create("leaf", &journal).get());
    // Joining a parent that is not running does not make a node run; that comes only with the
    // scene below.
    EXPECT_FALSE(branch->isRunning());
    scene->addChild(branch.get());
    EXPECT_TRUE(branch->isRunning());
    EXPECT_TRUE(branch->getChildren()[0]->isRunning());
    // The leaf's entry comes before its parent's. On the way out the order is reversed, so a
    // branch is still running when its children enter and has already left when they do.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter leaf", "enter branch"}));
    journal.clear();
    // The local RefPtr keeps the branch, and through it the leaf, so the journal shows exits and
    // no destruction.
    branch->removeFromParent();
    EXPECT_FALSE(branch->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"exit branch", "exit leaf"}));
}

TEST_F(CoreNodeOrder, RemovalWithCleanupStopsActionsAndSchedulesWithoutItPauses) {
    Scene* scene = runScene();
    auto a = Node::create();
    auto b = Node::create();
    int aSteps = 0, bSteps = 0;
    for (auto* n : {a.get(), b.get()}) {
        scene->addChild(n);
        n->runAction(MoveBy::create(1, {60, 0}).get());
    }
    // Each counter and each x position grows by one per step, so together they show whether timers
    // and actions were run.
    a->schedule("tick", [&](float) { ++aSteps; });
    b->schedule("tick", [&](float) { ++bSteps; });
    step(1);
    a->removeFromParent(true);
    // Without cleanup the action and the timer stay registered but pause. The next checks find
    // them still there, while those of a are gone.
    b->removeFromParent(false);
    EXPECT_EQ(a->numberOfRunningActions(), 0);
    EXPECT_FALSE(a->isScheduled("tick"));
    EXPECT_EQ(b->numberOfRunningActions(), 1);
    EXPECT_TRUE(b->isScheduled("tick"));
    step(5);  // off the scene: b waits
    EXPECT_EQ(bSteps, 1);
    EXPECT_FLOAT_EQ(b->getPositionX(), 1);
    scene->addChild(b.get());
    step(1);
    EXPECT_EQ(bSteps, 2);
    // x goes from 1 to 2, not to 7: the five steps spent off the scene are not made up for on
    // return.
    EXPECT_FLOAT_EQ(b->getPositionX(), 2);
    EXPECT_EQ(aSteps, 1);
}

TEST_F(CoreNodeOrder, ADestroyedNodeLeavesNoActionOrScheduleBehind) {
    Scene* scene = runScene();
    int calls = 0;
    {
        auto n = Node::create();
        scene->addChild(n.get());
        // Never finishes by itself, so if the destructor left it behind, the steps below would
        // still reach it.
        n->runAction(RepeatForever::create(MoveBy::create(1, {1, 1})).get());
        n->schedule("s", [&](float) { ++calls; });
        // Together with the action and the timer this covers three separate registrations, and the
        // node's destructor has to undo each of them.
        n->scheduleUpdate();
        step(1);
        // Gone without cleanup: only the destructor can tidy up.
        scene->removeChild(n.get(), false);
    }
    EXPECT_EQ(calls, 1);
    step(3);  // would step freed memory if anything was left behind
    EXPECT_EQ(calls, 1);
}
