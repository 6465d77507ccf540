/*
 * Routes touch events to registered handlers in ascending priority order, and the back key to a
 * single delegate. Which handlers follow a touch is settled when it begins: each handler records
 * the ids it takes part in, and later phases go only to handlers holding that id. Callbacks may
 * add or remove handlers while a dispatch runs, so additions are parked and removals only set a
 * flag until the outermost dispatch ends and applies them. The back key needs none of this, since
 * one press calls only the delegate added last.
 */
#include "input/touch.h"

#include <algorithm>
#include <map>

namespace qe {

struct TouchDispatcher::Impl {
    struct Handler {
        TargetedTouchDelegate* targeted = nullptr;
        StandardTouchDelegate* standard = nullptr;
        const void* object = nullptr;  // the whole object the delegate is part of
        // May be null. When set, the entry keeps this object alive until settle() drops the entry,
        // not merely until it is marked removed.
        RefPtr<Ref> owner;
        int priority = 0;
        bool swallows = false;
        unsigned long seq = 0;
        bool removed = false;
        std::vector<int> touches;  // touches this handler takes part in

        // With multiple inheritance one object has a different address for each base, so a
        // caller's pointer may equal any of these four. Passing the owner matches every handler
        // registered with it. The null test keeps an unset field from matching.
        bool matches(const void* d) const {
            return d && (d == object || d == static_cast<const void*>(targeted) ||
                         d == static_cast<const void*>(standard) ||
                         d == static_cast<const void*>(owner.get()));
        }
        bool has(int id) const {
            return std::find(touches.begin(), touches.end(), id) != touches.end();
        }
    };

    enum class Phase { Began, Moved, Ended, Cancelled };

    std::vector<Handler> handlers;  // sorted by (priority, seq)
    std::vector<Handler> pending;   // added during a dispatch
    // Touches in progress by id; an id not in here gets no Moved, Ended or Cancelled.
    std::map<int, RefPtr<Touch>> touches;
    unsigned long nextSeq = 0;
    // Number of dispatch() calls on the stack; above zero, `handlers` must not be reordered or
    // resized.
    int depth = 0;

    void insert(Handler h) {
        // Equal priorities keep registration order: with (0, seq 1) and (5, seq 2) present, a new
        // (0, seq 3) lands between them.
        auto at = std::upper_bound(
            handlers.begin(), handlers.end(), h, [](const Handler& a, const Handler& b) {
                return a.priority != b.priority ? a.priority < b.priority : a.seq < b.seq;
            });
        handlers.insert(at, std::move(h));
    }

    void add(Handler h) {
        // Numbered here rather than in insert(), so a parked handler keeps its place by the time
        // it was added.
        h.seq = ++nextSeq;
        if (depth > 0)
            pending.push_back(std::move(h));
        else
            insert(std::move(h));
    }

    // Removed entries don't count, so a delegate can be removed and added again within one
    // dispatch. One object may be registered once as targeted and once as standard.
    bool alreadyRegistered(const void* object, bool targeted) const {
        auto same = [&](const Handler& h) {
            return !h.removed && h.object == object && (h.targeted != nullptr) == targeted;
        };
        return std::any_of(handlers.begin(), handlers.end(), same) ||
               std::any_of(pending.begin(), pending.end(), same);
    }

    void settle() {
        // Dropping an owner may destroy it, and its destructor may come back
        // to remove itself: take the dead out of the list before dropping them.
        std::vector<Handler> dead;
        // The stable partition leaves the survivors sorted, which the binary search in insert()
        // relies on.
        auto alive = std::stable_partition(handlers.begin(), handlers.end(),
                                           [](const Handler& h) { return !h.removed; });
        std::move(alive, handlers.end(), std::back_inserter(dead));
        handlers.erase(alive, handlers.end());
        std::vector<Handler> added;
        added.swap(pending);
        for (auto& h : added) insert(std::move(h));
    }

    void dispatch(Phase phase, int id, Vec2 location);
};

void TouchDispatcher::Impl::dispatch(Phase phase, int id, Vec2 location) {
    RefPtr<Touch> touch;
    auto found = touches.find(id);
    // The nested call reports the old touch at its last location and erases its map entry, so
    // `found` must not be used after it.
    if (phase == Phase::Began) {
        // A finger that began again without ending: finish the old touch.
        if (found != touches.end()) dispatch(Phase::Cancelled, id, found->second->getLocation());
        touch = make<Touch>(id, location);
        touches[id] = touch;
    } else {
        if (found == touches.end()) return;
        touch = found->second;
        touch->moveTo(location);
    }

    ++depth;
    // The local `touch` reference keeps the object alive through the loop even if a callback
    // empties the map.
    const TouchSet set{touch.get()};
    // Additions wait in `pending` and removals only mark, so indices hold.
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        if (handlers[i].removed) continue;
        RefPtr<Ref> keepOwner = handlers[i].owner;
        if (phase == Phase::Began) {
            if (TargetedTouchDelegate* d = handlers[i].targeted) {
                // The return value decides the whole gesture: a handler that declines gets no
                // later phase of this touch.
                bool claimed = d->touchBegan(touch.get());
                if (!claimed) continue;
                if (!handlers[i].removed) handlers[i].touches.push_back(id);
                // Handlers further down never record the id, so a swallowed touch stays hidden
                // from them through Moved and Ended too. If a claiming handler at priority -1
                // swallows, one at 0 sees nothing.
                if (handlers[i].swallows) break;
            } else {
                // Standard handlers have no say in it and join every touch that reaches them.
                handlers[i].touches.push_back(id);
                handlers[i].standard->touchesBegan(set);
            }
            continue;
        }
        // Also skips handlers registered after this finger went down, as their list lacks the id.
        if (!handlers[i].has(id)) continue;
        if (TargetedTouchDelegate* d = handlers[i].targeted) {
            if (phase == Phase::Moved)
                d->touchMoved(touch.get());
            else if (phase == Phase::Ended)
                d->touchEnded(touch.get());
            else
                d->touchCancelled(touch.get());
        } else {
            StandardTouchDelegate* s = handlers[i].standard;
            if (phase == Phase::Moved)
                s->touchesMoved(set);
            else if (phase == Phase::Ended)
                s->touchesEnded(set);
            else
                s->touchesCancelled(set);
        }
    }
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (auto& h : handlers)
            h.touches.erase(std::remove(h.touches.begin(), h.touches.end(), id), h.touches.end());
        // Looked up afresh because a callback may have changed the map, for instance through
        // removeAllDelegates().
        auto it = touches.find(id);
        if (it != touches.end() && it->second == touch) touches.erase(it);
    }
    // Only the outermost call settles; doing it in a nested one would shift the indices an outer
    // loop is still using.
    if (--depth == 0) settle();
}

TouchDispatcher& TouchDispatcher::instance() { return singleton<TouchDispatcher>(); }

TouchDispatcher::TouchDispatcher() : impl_(std::make_unique<Impl>()) {}

TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* d, int priority, bool swallows,
                                          Ref* owner) {
    if (!d) return;
    // Casting to void pointer yields the address of the complete object, the same whichever base
    // `d` points to, so duplicates are recognised.
    const void* object = dynamic_cast<const void*>(d);
    // A repeat registration is ignored, and the first one's priority and swallow setting stay in
    // force.
    if (impl_->alreadyRegistered(object, true)) return;
    Impl::Handler h;
    h.targeted = d;
    h.object = object;
    h.owner = owner;
    h.priority = priority;
    h.swallows = swallows;
    impl_->add(std::move(h));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* d, int priority, Ref* owner) {
    if (!d) return;
    const void* object = dynamic_cast<const void*>(d);
    if (impl_->alreadyRegistered(object, false)) return;
    Impl::Handler h;
    h.standard = d;
    h.object = object;
    h.owner = owner;
    h.priority = priority;
    impl_->add(std::move(h));
}

// Outside a dispatch the entry, and with it the reference to its owner, is dropped before this
// returns; during one, the handler just stops being called.
void TouchDispatcher::removeDelegate(const void* d) {
    if (!d) return;
    for (auto& h : impl_->handlers)
        if (h.matches(d)) h.removed = true;
    for (auto& h : impl_->pending)
        if (h.matches(d)) h.removed = true;
    if (impl_->depth == 0) impl_->settle();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& h : impl_->handlers) h.removed = true;
    for (auto& h : impl_->pending) h.removed = true;
    // Fingers still down are forgotten, so their later moves and ends are ignored until they begin
    // again.
    impl_->touches.clear();
    if (impl_->depth == 0) impl_->settle();
}

// Counts parked handlers too, so one added during a dispatch is reported at once.
bool TouchDispatcher::isRegistered(const void* d) const {
    auto live = [d](const Impl::Handler& h) { return !h.removed && h.matches(d); };
    return std::any_of(impl_->handlers.begin(), impl_->handlers.end(), live) ||
           std::any_of(impl_->pending.begin(), impl_->pending.end(), live);
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    impl_->dispatch(Impl::Phase::Began, id, location);
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    impl_->dispatch(Impl::Phase::Moved, id, location);
}

void TouchDispatcher::touchEnded(int id, Vec2 location) {
    impl_->dispatch(Impl::Phase::Ended, id, location);
}

void TouchDispatcher::touchCancelled(int id, Vec2 location) {
    impl_->dispatch(Impl::Phase::Cancelled, id, location);
}

// --- back key ------------------------------------------------------------------

KeypadDispatcher& KeypadDispatcher::instance() { return singleton<KeypadDispatcher>(); }

void KeypadDispatcher::addDelegate(KeypadDelegate* d) {
    if (!d) return;
    // Enabling again makes it the most recent.
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), d), delegates_.end());
    delegates_.push_back(d);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* d) {
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), d), delegates_.end());
}

void KeypadDispatcher::dispatchBackClicked() {
    if (delegates_.empty()) return;
    KeypadDelegate* d = delegates_.back();
    // A handler that leaves its scene must not vanish under its own call.
    Ref* ref = dynamic_cast<Ref*>(d);
    // Only a delegate that is also a Ref with a nonzero count is held during the call; for others
    // `keep` stays null.
    RefPtr<Ref> keep(ref && ref->referenceCount() > 0 ? ref : nullptr);
    d->keyBackClicked();
}

}  // namespace qe
