// Live objects of a kind, counted as they are made and destroyed, so a test
// can check that leaving a scene frees what it made. A class opts in by
// deriving from LiveCount<itself>.
#pragma once

#include <atomic>

namespace qe {

template <class T>
class LiveCount {
public:
    static int live() { return counter().load(std::memory_order_relaxed); }

protected:
    LiveCount() { counter().fetch_add(1, std::memory_order_relaxed); }
    LiveCount(const LiveCount&) : LiveCount() {}
    LiveCount& operator=(const LiveCount&) = default;
    ~LiveCount() { counter().fetch_sub(1, std::memory_order_relaxed); }

private:
    static std::atomic<int>& counter() {
        static std::atomic<int> n{0};
        return n;
    }
};

}  // namespace qe
