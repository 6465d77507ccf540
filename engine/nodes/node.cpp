/*
 * Implements the scene graph: each node composes its own transform, owns its children through
 * counted references and points back at its parent with a plain pointer. Adding to or removing
 * from a running node drives the enter and exit calls, which spread down the tree. Child order is
 * settled lazily: changes set a dirty flag, and the sort happens when the parent is next visited
 * for drawing. Actions and timed steps live in the ActionManager and Scheduler, keyed by the node,
 * so cleanup and destruction have to withdraw them there.
 */
#include "nodes/node.h"

#include <algorithm>
#include <cmath>

#include "actions/action.h"
#include "base/log.h"
#include "base/trig.h"
#include "director/scheduler.h"
#include "graphics/renderer.h"

namespace qe {

namespace {

// Arrival stamps only need to grow; one counter for all parents is enough.
unsigned long nextArrival() {
    static unsigned long counter = 0;
    return ++counter;
}

// Exact values for quarter turns keep axis-aligned pictures pixel exact.
void rotationCosSin(float degrees, float& cs, float& sn) {
    float turns = degrees / 90.f;
    if (turns == std::floor(turns)) {
        // The remainder is taken before the cast so that large angles still fit, and it keeps the
        // sign: -90 gives -1, which becomes index 3, the same entry as 270.
        long q = long(std::fmod(double(turns), 4.0));
        if (q < 0) q += 4;
        // Clockwise: a quarter turn maps +x to -y.
        static const float kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, -1, 0, 1};
        cs = kCos[q], sn = kSin[q];
        return;
    }
    // The angle is negated because rotation is clockwise while the matrix is built for
    // counter-clockwise angles with y up.
    sinCos(-degrees * float(M_PI) / 180.f, sn, cs);
}

}  // namespace

RefPtr<Node> Node::create() { return RefPtr<Node>(new Node); }

Node::Node() = default;

Node::~Node() {
    // Children held elsewhere outlive this node, and their plain parent pointer would dangle.
    for (auto& child : children_) child->parent_ = nullptr;
    // Nothing may keep stepping a node that is gone.
    ActionManager::instance().removeAllActionsFromTarget(this);
    Scheduler::instance().unscheduleAll(this);
}

// --- transform ---------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    float cs = 1, sn = 0;
    if (rotation_ != 0) rotationCosSin(rotation_, cs, sn);
    // translate(position) * rotate * scale * translate(-anchor in points)
    Affine m;
    m.a = cs * scaleX_;
    m.b = sn * scaleX_;
    m.c = -sn * scaleY_;
    m.d = cs * scaleY_;
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    // Solves for the offset that lands the anchor on the position. With size 100x50, anchor (0.5,
    // 0.5), scale 2 and position (200, 100), it is (100, 50), and the content point (50, 25) maps
    // back to (200, 100).
    m.tx = position_.x - (m.a * ax + m.c * ay);
    m.ty = position_.y - (m.b * ax + m.d * ay);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the innermost transform applies first. Nothing is
    // cached; the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- hierarchy -----------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) addChild(child, child->z_, child->tag_);
}

void Node::addChild(Node* child, int z) {
    if (child) addChild(child, z, child->tag_);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child) {
        logError("addChild: null child");
        return;
    }
    if (child->parent_ || child == this) {
        logError("addChild: node already has a parent");
        return;
    }
    // Appending keeps the order sorted unless the newcomer belongs further
    // forward, so most additions never cost a sort.
    if (!children_.empty() && z < children_.back()->z_) childrenDirty_ = true;
    child->z_ = z;
    child->tag_ = tag;
    // The newest stamp places the child after siblings of equal z, which is why an equal z needs
    // no sort above.
    child->arrival_ = nextArrival();
    child->parent_ = this;
    children_.emplace_back(child);
    // Entering comes after linking, so the child's onEnter can already use its parent and world
    // transform.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    // Erasing the list entry may drop the last reference, yet the child is still used until then.
    RefPtr<Node> keep(child);
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    // The exit calls may have changed the list; look again.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const RefPtr<Node>& c) { return c.get() == child; });
    if (it != children_.end()) {
        child->parent_ = nullptr;
        children_.erase(it);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<RefPtr<Node>> old;
    // Emptying the member first means callbacks that add children fill a fresh list instead of
    // disturbing this loop; such newcomers stay.
    old.swap(children_);
    childrenDirty_ = false;
    for (auto& child : old) {
        if (running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::removeFromParent(bool cleanup) {
    // Without another reference held by the caller, this node may be destroyed by the time the
    // call returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->z_ = z;
    // Even with an unchanged z the child moves behind its equals in the list, and so is drawn
    // after them.
    child->arrival_ = nextArrival();
    childrenDirty_ = true;
}

// Looks at direct children only and returns the first match in current list order, which may not
// be sorted yet. Untagged children carry -1.
Node* Node::getChildByTag(int tag) const {
    for (auto& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

void Node::sortChildren() {
    if (!childrenDirty_) return;
    // std::sort is not stable, so the arrival stamp decides ties: (z, arrival) pairs (0, 7), (-1,
    // 9), (0, 3) become (-1, 9), (0, 3), (0, 7).
    std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// --- actions -------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    ActionManager::instance().addAction(action, this);
    return action;
}

void Node::stopAllActions() { ActionManager::instance().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // The target check keeps a node from stopping an action that runs on another one.
    if (action && action->getTarget() == this) ActionManager::instance().removeAction(action);
}

void Node::stopActionByTag(int tag) { ActionManager::instance().removeActionByTag(tag, this); }

int Node::numberOfRunningActions() const {
    return ActionManager::instance().numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// --- scheduling ----------------------------------------------------------------

void Node::scheduleUpdate() { Scheduler::instance().scheduleUpdate(this); }

void Node::unscheduleUpdate() { Scheduler::instance().unscheduleUpdate(this); }

void Node::schedule(const std::string& key, StepFn fn, float interval) {
    Scheduler::instance().schedule(this, key, std::move(fn), interval);
}

void Node::unschedule(const std::string& key) { Scheduler::instance().unschedule(this, key); }

void Node::unscheduleAllSelectors() { Scheduler::instance().unscheduleAll(this); }

bool Node::isScheduled(const std::string& key) const {
    return Scheduler::instance().isScheduled(this, key);
}

// --- life cycle ----------------------------------------------------------------

void Node::onEnter() {
    // Set before the walk, so a child added during it is entered by addChild at once; the running
    // check below then avoids a second enter.
    running_ = true;
    // A child's enter may add or remove siblings; walk a snapshot.
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this && child->running_) child->onExit();
    // Cleared last, so children still see a running parent while they exit.
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<RefPtr<Node>> snapshot = children_;
    for (auto& child : snapshot) child->cleanup();
}

// --- drawing -------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (!visible_) return;
    Affine toWorld = parentToWorld * nodeToParentTransform();
    if (clipToBounds_)
        renderer.pushClip(toWorld.applyRect(Rect(0, 0, contentSize_.width, contentSize_.height)));
    // The loops below split the list at the first z that is not negative, which only works on
    // sorted children: with -2, -1, 0, 3, two are drawn before this node's picture and two after.
    sortChildren();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i)
        children_[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld);
    if (clipToBounds_) renderer.popClip();
}

}  // namespace qe
