// Touches and their delivery. Targeted handlers get one touch at a time and
// claim it by returning true from touchBegan; standard handlers get the set
// of touches of each event. Both kinds share one order: priority (lower
// first), then order of registration. A swallowing targeted handler that
// claims a touch hides it from every handler after it. Moves and ends of a
// touch go only to the handlers that took part in its beginning (claimers,
// and standard handlers that saw it begin), so a handler registered in the
// middle of a touch never gets half of it. Registering or removing during
// dispatch is safe: a removed handler gets no further calls at once, the
// list itself changes once the current event is delivered.
#pragma once

#include <memory>
#include <vector>

#include "base/geometry.h"
#include "base/ref.h"
#include "base/singleton.h"

namespace qe {

class Touch : public Ref {
public:
    Touch(int id, Vec2 location)
        : id_(id), location_(location), previous_(location), start_(location) {}
    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    void moveTo(Vec2 p) { previous_ = location_, location_ = p; }

private:
    int id_;
    Vec2 location_, previous_, start_;
};

using TouchSet = std::vector<Touch*>;

class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch* t) { touchEnded(t); }
};

class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void touchesBegan(const TouchSet&) {}
    virtual void touchesMoved(const TouchSet&) {}
    virtual void touchesEnded(const TouchSet&) {}
    virtual void touchesCancelled(const TouchSet& t) { touchesEnded(t); }
};

class TouchDispatcher {
public:
    static TouchDispatcher& instance();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // `owner` (if given) is retained while registered so a handler that
    // replaces its own scene is not destroyed mid-dispatch.
    void addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallows,
                             Ref* owner = nullptr);
    void addStandardDelegate(StandardTouchDelegate* d, int priority, Ref* owner = nullptr);
    // `d` may be the delegate, the object it is part of, or its owner.
    void removeDelegate(const void* d);
    void removeAllDelegates();
    bool isRegistered(const void* d) const;

    // From the front end. `id` identifies a finger; locations in window points.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);

    struct Impl;

private:
    friend TouchDispatcher& singleton<TouchDispatcher>();
    TouchDispatcher();
    ~TouchDispatcher();
    std::unique_ptr<Impl> impl_;
};

// Back-key delivery to the layer that enabled it most recently (layers
// enable it when they enter the running scene).
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
};

class KeypadDispatcher {
public:
    static KeypadDispatcher& instance();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;
    void addDelegate(KeypadDelegate* d);
    void removeDelegate(KeypadDelegate* d);
    void dispatchBackClicked();
    std::size_t delegateCount() const { return delegates_.size(); }
    void clear() { delegates_.clear(); }

private:
    friend KeypadDispatcher& singleton<KeypadDispatcher>();
    KeypadDispatcher() = default;
    std::vector<KeypadDelegate*> delegates_;
};

}  // namespace qe
