// Per-frame updates and interval timers of nodes. Steps run for running
// nodes only (a node's schedules wait while it is off the running scene);
// scheduling/unscheduling inside a step is safe, and what is scheduled
// during a pass first runs in the next one. An interval timer fires when
// the time gathered since its last call reaches the interval (within
// 1e-4 s) and gets that time as dt.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/singleton.h"

namespace qe {

class Node;

class Scheduler {
public:
    static Scheduler& instance();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);
    // interval 0 = every frame. Re-scheduling the same (node, key) keeps the
    // timer and only changes its interval.
    void schedule(Node* node, const std::string& key, std::function<void(float)> fn,
                  float interval);
    void unschedule(Node* node, const std::string& key);
    void unscheduleAll(Node* node);
    bool isScheduled(const Node* node, const std::string& key) const;
    // Runs updates, then timers.
    void update(float dt);
    void clear();

private:
    friend Scheduler& singleton<Scheduler>();
    Scheduler() = default;
    void compact();
    struct Timer {
        Node* node;
        std::string key;
        // Shared so a step that unschedules or reschedules itself keeps
        // its own function alive while it runs.
        std::shared_ptr<std::function<void(float)>> fn;
        float interval, elapsed;
        bool removed;
    };
    std::vector<Node*> updates_;  // null: unscheduled during a pass
    std::vector<Timer> timers_;
    bool running_ = false;  // inside update()
};

}  // namespace qe
