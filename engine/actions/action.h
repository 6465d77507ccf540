// Timed changes of a node. An action is run on one node by Node::runAction,
// stepped once per frame by the action manager, and released when done.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "base/geometry.h"
#include "base/ref.h"
#include "base/singleton.h"

namespace qe {

class Node;

class Action : public Ref {
public:
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void stop() { target_ = nullptr; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    Node* getTarget() const { return target_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    virtual RefPtr<FiniteTimeAction> reverse() const { return nullptr; }
    // A fresh copy with the same parameters (for sequences run again).
    virtual RefPtr<FiniteTimeAction> clone() const = 0;
    // Once done: the part of the last step's dt that lay beyond the end, so
    // a sequence or a repeat can hand it on without losing time.
    virtual float leftover() const { return 0; }

protected:
    float duration_ = 0;
};

// An action over a duration; update(t) receives 0..1 (linear). The end is
// reached on the step that brings the elapsed time to the duration (within
// 1e-4 s, so sixty 1/60 s steps make one second); a zero duration ends on
// its first step.
class ActionInterval : public FiniteTimeAction {
public:
    static constexpr float kTimeEpsilon = 1e-4f;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_ && started_; }
    virtual void update(float t) = 0;
    float getElapsed() const { return elapsed_; }
    float leftover() const override;

protected:
    explicit ActionInterval(float d) { duration_ = d; }
    float elapsed_ = 0;
    bool started_ = false, firstTick_ = true;
};

class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 to);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;

protected:
    MoveTo(float d, Vec2 to) : ActionInterval(d), to_(to) {}
    Vec2 to_, from_;
};

// Moves by a delta on top of whatever else moves the node meanwhile: a
// move-by run next to another move (a hop during a page snap) adds to it
// instead of overwriting it.
class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;
    RefPtr<FiniteTimeAction> clone() const override;

protected:
    MoveBy(float d, Vec2 delta) : ActionInterval(d), delta_(delta) {}
    Vec2 delta_, from_, last_;  // last_: the position this action set last
};

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float s);
    static RefPtr<ScaleTo> create(float duration, float sx, float sy);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;

protected:
    ScaleTo(float d, float sx, float sy) : ActionInterval(d), toX_(sx), toY_(sy) {}
    float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

class RotateTo : public ActionInterval {
public:
    // Rotates to `degrees` the literal way: from the current angle straight
    // to the target (720 turns twice), no shortest-path folding.
    static RefPtr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;

protected:
    RotateTo(float d, float deg) : ActionInterval(d), to_(deg) {}
    float to_, from_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;
    RefPtr<FiniteTimeAction> clone() const override;

protected:
    RotateBy(float d, float deg) : ActionInterval(d), by_(deg) {}
    float by_, from_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> clone() const override;

protected:
    FadeTo(float d, std::uint8_t o) : ActionInterval(d), to_(o) {}
    std::uint8_t to_, from_ = 255;
};

// Fade-in goes to 255, fade-out to 0, each from wherever the opacity is.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);
    RefPtr<FiniteTimeAction> clone() const override;

protected:
    explicit FadeIn(float d) : FadeTo(d, 255) {}
};

class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);
    RefPtr<FiniteTimeAction> clone() const override;

protected:
    explicit FadeOut(float d) : FadeTo(d, 0) {}
};

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    void update(float) override {}
    RefPtr<FiniteTimeAction> clone() const override;

protected:
    explicit DelayTime(float d) : ActionInterval(d) {}
};

// Calls `fn` once, instantly. The target is kept alive while `fn` runs.
class CallFunc : public FiniteTimeAction {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    void step(float) override;
    bool isDone() const override { return done_; }
    void startWithTarget(Node* t) override;
    RefPtr<FiniteTimeAction> clone() const override;
    float leftover() const override { return leftover_; }

protected:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
    bool done_ = false;
    float leftover_ = 0;
};

// Runs actions one after another; time left over by one flows into the next
// within the same step.
class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    void startWithTarget(Node* t) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    void update(float) override {}
    RefPtr<FiniteTimeAction> reverse() const override;
    RefPtr<FiniteTimeAction> clone() const override;
    float leftover() const override { return pending_; }

protected:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> a);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::size_t current_ = 0;
    float pending_ = 0;  // time left over once the last action has ended
};

// Repeats an interval action for ever, carrying left-over time into the
// next round.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<FiniteTimeAction> action);
    void startWithTarget(Node* t) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

protected:
    explicit RepeatForever(RefPtr<FiniteTimeAction> a) : inner_(std::move(a)) {}
    RefPtr<FiniteTimeAction> inner_;
};

// Steps all running actions once per frame. Stopping is immediate; actions
// added or removed while stepping are safe.
class ActionManager {
public:
    static ActionManager& instance();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    void addAction(Action* action, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    int numberOfRunningActionsInTarget(Node* target) const;
    void update(float dt);
    void clear();

private:
    friend ActionManager& singleton<ActionManager>();
    ActionManager() = default;
    void compact();
    struct Entry {
        RefPtr<Action> action;
        Node* target;
        bool removed;
    };
    std::vector<Entry> entries_;
    bool stepping_ = false;
};

}  // namespace qe
