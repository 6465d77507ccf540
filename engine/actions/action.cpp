/*
 * Changes nodes over time: the manager starts an action on its node, steps it with each frame's
 * time and stops it once it is done. An interval action turns its elapsed time into a fraction up
 * to 1, from which its update sets a position, scale, rotation or opacity, mostly starting from
 * values read when it was started. Time left past the end is handed on by sequences and repeats,
 * so chains do not lose part of a frame. A null target marks a stopped action, and it is checked
 * again after steps, since a call-back may stop anything. The manager marks entries as removed and
 * clears them out only between passes.
 */
#include "actions/action.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/log.h"
#include "nodes/node.h"

namespace qe {

namespace {

// Returns the end value itself at t = 1, because from + (to - from) can miss it by a rounding
// error.
float lerp(float from, float to, float t) { return t >= 1.f ? to : from + (to - from) * t; }

// Rounds of a repeat handled in one step at most; only a pathological dt
// (seconds of freeze against a microsecond action) comes near it.
constexpr int kMaxRoundsPerStep = 10000;

}  // namespace

// --- ActionInterval ------------------------------------------------------------

void ActionInterval::startWithTarget(Node* target) {
    // Everything is reset here, so one object can run many times, as the body of a RepeatForever
    // does.
    Action::startWithTarget(target);
    elapsed_ = 0;
    started_ = true;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    firstTick_ = false;
    // A negative dt counts as 0, so time never runs backwards. The sum is not capped at the
    // duration, because leftover() needs the excess.
    elapsed_ += std::max(dt, 0.f);
    // Float sums of frame times land a hair either side of the end; within
    // the epsilon the end counts as reached on this step.
    if (elapsed_ < duration_ && elapsed_ >= duration_ - kTimeEpsilon) elapsed_ = duration_;
    // The comparison comes first, so a duration of 0 gives t = 1 and is never divided by.
    float t = elapsed_ >= duration_ ? 1.f : elapsed_ / duration_;
    update(t);
}

// With a duration of 0.5 and 0.52 elapsed, 0.02 is left for whatever follows.
float ActionInterval::leftover() const { return std::max(elapsed_ - duration_, 0.f); }

// --- MoveTo / MoveBy -----------------------------------------------------------

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 to) {
    return RefPtr<MoveTo>(new MoveTo(duration, to));
}

void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Read at the start and not at creation, so a move later in a sequence begins where the
    // earlier actions left the node.
    from_ = t->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
}

// Copies the settings but not the progress or the starting point; the copy must be started itself.
RefPtr<FiniteTimeAction> MoveTo::clone() const { return MoveTo::create(duration_, to_); }

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return RefPtr<MoveBy>(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = last_ = t->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Carry along what others moved since this action's last step; exact
    // when nobody did (the difference is then 0).
    Vec2 now = target_->getPosition();
    // Example: from 0 by 100, the node stands at 50 at t = 0.5 and something else pushes it to 60.
    // The start shifts to 10, so t = 0.75 gives 85 instead of 75. This lets two MoveBy actions on
    // one node add up.
    if (now != last_) from_ = from_ + (now - last_);
    last_ = from_ + delta_ * t;
    target_->setPosition(last_);
}

RefPtr<FiniteTimeAction> MoveBy::reverse() const {
    return MoveBy::create(duration_, Vec2(-delta_.x, -delta_.y));
}

RefPtr<FiniteTimeAction> MoveBy::clone() const { return MoveBy::create(duration_, delta_); }

// --- ScaleTo -------------------------------------------------------------------

RefPtr<ScaleTo> ScaleTo::create(float duration, float s) { return create(duration, s, s); }

RefPtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, sx, sy));
}

void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

RefPtr<FiniteTimeAction> ScaleTo::clone() const { return ScaleTo::create(duration_, toX_, toY_); }

// --- RotateTo / RotateBy -------------------------------------------------------

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getRotation();
}

void RotateTo::update(float t) {
    // Interpolates the plain numbers and does not look for the shorter way: from 350 to 10 it
    // turns back through 180.
    if (target_) target_->setRotation(lerp(from_, to_, t));
}

RefPtr<FiniteTimeAction> RotateTo::clone() const { return RotateTo::create(duration_, to_); }

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return RefPtr<RotateBy>(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getRotation();
}

void RotateBy::update(float t) {
    // Worked out from the starting angle each time, so rounding does not pile up. Unlike in
    // MoveBy, a rotation set by others in between is overwritten.
    if (target_) target_->setRotation(from_ + by_ * t);
}

RefPtr<FiniteTimeAction> RotateBy::reverse() const { return RotateBy::create(duration_, -by_); }

RefPtr<FiniteTimeAction> RotateBy::clone() const { return RotateBy::create(duration_, by_); }

// --- FadeTo --------------------------------------------------------------------

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return RefPtr<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // Rounds to the nearest step: from 255 to 0, t = 0.5 gives 127.5 and so 128. The clamp below
    // keeps the narrowing to eight bits from wrapping.
    long o = std::lround(lerp(float(from_), float(to_), t));
    target_->setOpacity(std::uint8_t(std::clamp(o, 0L, 255L)));
}

RefPtr<FiniteTimeAction> FadeTo::clone() const { return FadeTo::create(duration_, to_); }

RefPtr<FadeIn> FadeIn::create(float duration) { return RefPtr<FadeIn>(new FadeIn(duration)); }

RefPtr<FiniteTimeAction> FadeIn::clone() const { return FadeIn::create(duration_); }

RefPtr<FadeOut> FadeOut::create(float duration) { return RefPtr<FadeOut>(new FadeOut(duration)); }

RefPtr<FiniteTimeAction> FadeOut::clone() const { return FadeOut::create(duration_); }

// --- DelayTime -----------------------------------------------------------------

RefPtr<DelayTime> DelayTime::create(float duration) {
    return RefPtr<DelayTime>(new DelayTime(duration));
}

RefPtr<FiniteTimeAction> DelayTime::clone() const { return DelayTime::create(duration_); }

// --- CallFunc ------------------------------------------------------------------

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return RefPtr<CallFunc>(new CallFunc(std::move(fn)));
}

void CallFunc::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    // Arms the call again, so inside a repeat it runs once per round.
    done_ = false;
    leftover_ = 0;
}

void CallFunc::step(float dt) {
    if (done_) return;
    // Set before the call, so a step that comes back here from inside fn_ does not run it twice.
    done_ = true;
    // The call takes no time, so the whole step is passed on to the next action.
    leftover_ = std::max(dt, 0.f);
    if (!fn_) return;
    // The call may remove its node or replace the scene: both the node and
    // this action outlive the call.
    RefPtr<CallFunc> self(this);
    // A count of 0 means that nobody holds the node, as during its destruction; taking and
    // dropping a reference then would bring the count to 0 a second time.
    RefPtr<Node> keep(target_ && target_->referenceCount() > 0 ? target_ : nullptr);
    fn_();
}

RefPtr<FiniteTimeAction> CallFunc::clone() const { return CallFunc::create(fn_); }

// --- Sequence ------------------------------------------------------------------

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> a) : ActionInterval(0) {
    // The duration is the sum of the parts. Nulls are dropped here, so the other methods use the
    // entries without checking them.
    for (auto& action : a) {
        if (!action) {
            logError("Sequence: null action left out");
            continue;
        }
        duration_ += action->getDuration();
        actions_.push_back(std::move(action));
    }
}

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    return RefPtr<Sequence>(new Sequence(std::move(actions)));
}

void Sequence::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    current_ = 0;
    pending_ = 0;
    // Only the first action starts now. The others start when their turn comes, so that they read
    // the node as it is then.
    if (!actions_.empty()) actions_[0]->startWithTarget(t);
}

void Sequence::step(float dt) {
    if (!target_ || current_ >= actions_.size()) return;
    dt = std::max(dt, 0.f);
    elapsed_ += dt;
    float available = dt;
    // One step can finish several actions. Example: a move with 0.01 s to go, a call and a second
    // move, stepped by 0.03: the move ends with 0.02 over, the call passes that on, and the second
    // move starts and advances by 0.02.
    while (current_ < actions_.size()) {
        // Holds the action by reference, since a call-back in its step may make the sequence let
        // go of it.
        RefPtr<FiniteTimeAction> action = actions_[current_];
        action->step(available);
        // A call-back inside may have stopped this sequence.
        if (!target_) return;
        if (!action->isDone()) return;
        // Must be read before the action is stopped or started again, as a start resets the time
        // it is worked out from.
        available = action->leftover();
        action->stop();
        if (++current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
    }
    // Reached only when the last action has ended; this is the time that none of them used.
    pending_ = available;
}

// An empty sequence has current_ equal to its size from the beginning; started_ keeps it from
// counting as done before it runs.
bool Sequence::isDone() const { return started_ && current_ >= actions_.size(); }

void Sequence::stop() {
    // Actions before the current one were stopped as they ended and later ones have not started,
    // so only this one may need stopping.
    if (current_ < actions_.size() && actions_[current_]->getTarget()) actions_[current_]->stop();
    ActionInterval::stop();
}

// Reverses both the order and each action: A, B becomes reverse B, reverse A. If one has no
// reverse the result is null, so callers must check it.
RefPtr<FiniteTimeAction> Sequence::reverse() const {
    std::vector<RefPtr<FiniteTimeAction>> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        RefPtr<FiniteTimeAction> r = (*it)->reverse();
        if (!r) {
            logError("Sequence::reverse: an action has no reverse");
            return nullptr;
        }
        reversed.push_back(std::move(r));
    }
    return Sequence::create(std::move(reversed));
}

RefPtr<FiniteTimeAction> Sequence::clone() const {
    std::vector<RefPtr<FiniteTimeAction>> copies;
    // Each action is cloned, because an action holds its own target and progress and cannot serve
    // two sequences.
    for (auto& action : actions_) copies.push_back(action->clone());
    return Sequence::create(std::move(copies));
}

// --- RepeatForever -------------------------------------------------------------

RefPtr<RepeatForever> RepeatForever::create(RefPtr<FiniteTimeAction> action) {
    // A null is only logged: the object is still returned, and its step then does nothing.
    if (!action) logError("RepeatForever: null action");
    return RefPtr<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    if (inner_) inner_->startWithTarget(t);
}

void RepeatForever::step(float dt) {
    if (!inner_ || !target_) return;
    RefPtr<FiniteTimeAction> inner = inner_;
    inner->step(dt);
    // Example: a body of 0.5 s stepped by 1.2 ends with 0.7 over, runs again and ends with 0.2
    // over, and the third round begins with that 0.2. The target is tested each time because the
    // body may have stopped this action.
    for (int round = 0; target_ && inner->isDone(); ++round) {
        // Taken before the restart below, which sets the elapsed time back to 0.
        float left = inner->leftover();
        inner->stop();
        inner->startWithTarget(target_);
        // An instant body runs once per step, not endlessly.
        if (inner->getDuration() <= 0 || left <= 0 || round >= kMaxRoundsPerStep) break;
        inner->step(left);
    }
}

void RepeatForever::stop() {
    if (inner_ && inner_->getTarget()) inner_->stop();
    Action::stop();
}

// --- ActionManager -------------------------------------------------------------

ActionManager& ActionManager::instance() { return singleton<ActionManager>(); }

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        logError("runAction: null action or node");
        return;
    }
    // An action has one target and one progress, so it cannot run twice at once. Entries marked
    // removed do not count, so an action stopped during this pass can be run again straight away.
    for (const Entry& e : entries_)
        if (!e.removed && e.action.get() == action) {
            logError("runAction: the action is already running");
            return;
        }
    // Taken before the start, so an action that the caller does not hold stays alive until the
    // entry owns it.
    RefPtr<Action> keep(action);
    action->startWithTarget(target);
    entries_.push_back({std::move(keep), target, false});
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target) return;
    // Goes by index and reads the size anew each time, because stop may lead back into the manager
    // and change the vector.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.removed || e.target != target) continue;
        // Marked before stop is called, so a nested removal passes over this entry.
        e.removed = true;
        RefPtr<Action> action = e.action;
        if (action->getTarget()) action->stop();
    }
    // During a pass the dead entries stay in place, so the indexes used by update remain right;
    // update compacts at its end.
    if (!stepping_) compact();
}

void ActionManager::removeAction(Action* action) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.removed || e.action.get() != action) continue;
        e.removed = true;
        RefPtr<Action> keep = e.action;
        if (keep->getTarget()) keep->stop();
        // One match is enough, since addAction refuses an action that is already running.
        break;
    }
    if (!stepping_) compact();
}

// Removes only the first match in the order added; further actions with the same tag on this node
// go on running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.removed || e.target != target || e.action->getTag() != tag) continue;
        e.removed = true;
        RefPtr<Action> keep = e.action;
        if (keep->getTarget()) keep->stop();
        break;
    }
    if (!stepping_) compact();
}

// Entries that are removed but still waiting to be cleared out are not counted.
int ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    int n = 0;
    for (const Entry& e : entries_)
        if (!e.removed && e.target == target) ++n;
    return n;
}

void ActionManager::update(float dt) {
    // Only the outermost pass clears stepping_ and compacts. An update called from inside a step
    // would otherwise shift the entries under the loop around it.
    bool outer = !stepping_;
    stepping_ = true;
    // Actions added during this pass start stepping next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed) continue;
        Node* target = entries_[i].target;
        // Actions of a node that is not running are kept but get no time, so they go on from the
        // same point later.
        if (!target->isRunning()) continue;
        RefPtr<Action> action = entries_[i].action;
        // The step may drop the last other reference to the node, so it is held until this turn is
        // over.
        RefPtr<Node> keep(target);
        action->step(dt);
        // The vector may have grown during the step: index again.
        Entry& e = entries_[i];
        // If the step itself removed the action, it has been marked and stopped already and is
        // left alone.
        if (!e.removed && action->isDone()) {
            e.removed = true;
            if (action->getTarget()) action->stop();
        }
    }
    if (outer) {
        stepping_ = false;
        compact();
    }
}

void ActionManager::clear() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) continue;
        // Only marked here, so clear can also be called from a call-back during update; the
        // entries then go at the end of that pass.
        entries_[i].removed = true;
        RefPtr<Action> keep = entries_[i].action;
        if (keep->getTarget()) keep->stop();
    }
    if (!stepping_) compact();
}

void ActionManager::compact() {
    // Releasing an action may release a node whose destructor comes back
    // here; take the dead entries out first, drop them afterwards.
    std::vector<Entry> dead;
    // A stable partition keeps the survivors in the order they were added, which is the order they
    // are stepped in.
    auto alive = std::stable_partition(entries_.begin(), entries_.end(),
                                       [](const Entry& e) { return !e.removed; });
    std::move(alive, entries_.end(), std::back_inserter(dead));
    // By now entries_ is whole again. The dead ones are released when the local vector goes out of
    // scope, so a destructor that calls the manager finds a consistent list.
    entries_.erase(alive, entries_.end());
}

}  // namespace qe
