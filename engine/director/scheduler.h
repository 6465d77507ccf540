// Per-frame updates and interval timers of nodes. Steps run for running
// nodes only; scheduling/unscheduling inside a step is safe.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qe {

class Node;

class Scheduler {
public:
    static Scheduler& instance();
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
    struct Timer {
        Node* node;
        std::string key;
        std::function<void(float)> fn;
        float interval, elapsed;
        bool removed;
    };
    std::vector<Node*> updates_;
    std::vector<Timer> timers_;
    bool running_ = false;
};

}  // namespace qe
