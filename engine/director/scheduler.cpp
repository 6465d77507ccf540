/*
 * Keeps two lists, nodes to update and timers, and walks both by index in update(). While running_
 * is set, entries are only nulled or marked removed, so the indices stay valid; compact() drops
 * them once the outermost update() ends, or at once outside a pass. The lists hold plain node
 * pointers, so a node must be unscheduled before it is destroyed.
 */
#include "director/scheduler.h"

#include <algorithm>
#include <iterator>

#include "nodes/node.h"

namespace qe {

namespace {
// Absorbs rounding in the summed steps: a 0.1 s timer fires from about 0.0999 s on.
constexpr float kIntervalEpsilon = 1e-4f;
}

Scheduler& Scheduler::instance() { return singleton<Scheduler>(); }

void Scheduler::scheduleUpdate(Node* node) {
    if (!node) return;
    if (std::find(updates_.begin(), updates_.end(), node) != updates_.end()) return;
    updates_.push_back(node);
}

void Scheduler::unscheduleUpdate(Node* node) {
    auto it = std::find(updates_.begin(), updates_.end(), node);
    if (it == updates_.end()) return;
    if (running_)
        *it = nullptr;
    else
        updates_.erase(it);
}

void Scheduler::schedule(Node* node, const std::string& key, std::function<void(float)> fn,
                         float interval) {
    if (!node || !fn) return;
    interval = std::max(interval, 0.f);
    for (Timer& t : timers_)
        if (!t.removed && t.node == node && t.key == key) {
            // The fn passed in is dropped and the gathered time stays: with 0.8 s gathered, going
            // from 1 s to 0.5 s fires at the next pass.
            t.interval = interval;
            return;
        }
    timers_.push_back({node, key, std::make_shared<std::function<void(float)>>(std::move(fn)),
                       interval, 0, false});
}

void Scheduler::unschedule(Node* node, const std::string& key) {
    for (Timer& t : timers_)
        if (!t.removed && t.node == node && t.key == key) {
            t.removed = true;
            break;
        }
    if (!running_) compact();
}

void Scheduler::unscheduleAll(Node* node) {
    if (!node) return;
    for (Timer& t : timers_)
        if (t.node == node) t.removed = true;
    for (Node*& n : updates_)
        if (n == node) n = nullptr;
    if (!running_) compact();
}

bool Scheduler::isScheduled(const Node* node, const std::string& key) const {
    for (const Timer& t : timers_)
        if (!t.removed && t.node == node && t.key == key) return true;
    return false;
}

void Scheduler::update(float dt) {
    bool outer = !running_;
    running_ = true;
    const std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        Node* node = updates_[i];
        if (!node || !node->isRunning()) continue;
        // The step may drop the last other reference to its own node.
        RefPtr<Node> keep(node);
        node->update(dt);
    }
    // Counted after the updates, so a timer that a node's update() has just scheduled is included.
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer& t = timers_[i];
        if (t.removed || !t.node->isRunning()) continue;
        t.elapsed += dt;
        // At most one call per pass, however long dt is: a 0.5 s timer given 1.2 s fires once,
        // with 1.2. Nothing is carried over.
        if (t.interval > 0 && t.elapsed < t.interval - kIntervalEpsilon) continue;
        float since = t.elapsed;
        t.elapsed = 0;
        auto fn = t.fn;  // `t` may move while the step runs
        RefPtr<Node> keep(t.node);
        (*fn)(since);
    }
    // A nested update() must not compact the lists the outer one is still walking.
    if (outer) {
        running_ = false;
        compact();
    }
}

void Scheduler::clear() {
    for (Timer& t : timers_) t.removed = true;
    for (Node*& n : updates_) n = nullptr;
    if (!running_) compact();
}

void Scheduler::compact() {
    updates_.erase(std::remove(updates_.begin(), updates_.end(), nullptr), updates_.end());
    // Dropping a step function may drop the last reference to a node whose
    // destructor comes back here: move the dead ones out first.
    std::vector<Timer> dead;
    auto alive = std::stable_partition(timers_.begin(), timers_.end(),
                                       [](const Timer& t) { return !t.removed; });
    std::move(alive, timers_.end(), std::back_inserter(dead));
    // timers_ is consistent again before `dead` is destroyed at the end of the function, so a
    // destructor may re-enter.
    timers_.erase(alive, timers_.end());
}

}  // namespace qe
