// A round is the jobs of one run(). The caller waits for the jobs, not for
// the threads: a helper that the system has not scheduled yet when the
// last job finishes must not hold up the frame, so a helper joins a round
// only while it is open (under the lock), and the caller closes it once
// every thread that joined has left.
//
// Waking a sleeping thread costs tens of microseconds (more in a virtual
// machine), a good part of a frame's bands. So a helper spins for a short,
// bounded while (yielding the core to anyone else who wants it) after a
// round or a warmUp() before it sleeps again, and the caller wakes every
// sleeper at once rather than one after another. An idle pool sleeps.
#include "base/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "base/cpu.h"

namespace qe {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kSpin = std::chrono::microseconds(200);

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

struct WorkerPool::Impl {
    std::mutex mutex;
    std::condition_variable wake, finished;
    const std::function<void(int)>* job = nullptr;  // null: no round open
    int count = 0;
    int helpers = 0;      // pool threads that may join this round
    int warmHelpers = 0;  // pool threads the last warmUp() wanted
    std::atomic<int> next{0};
    std::atomic<int> inside{0};  // helpers in this round; changed under the lock
    // Changed under the lock, read without it by spinning helpers.
    std::atomic<unsigned long> round{0}, warm{0};
    std::atomic<int> sleepers{0};  // helpers waiting on `wake`
    std::atomic<bool> stopping{false};
    std::vector<std::thread> threads;

    void drain(const std::function<void(int)>& j, int n) {
        for (int i = next.fetch_add(1); i < n; i = next.fetch_add(1)) j(i);
    }

    // Spins until `ready` holds or the spin time is up (then false).
    template <class F>
    static bool spinUntil(F ready) {
        const auto end = Clock::now() + kSpin;
        for (;;) {
            for (int k = 0; k < 64; ++k) {
                if (ready()) return true;
                relax();
            }
            if (Clock::now() >= end) return ready();
            std::this_thread::yield();
        }
    }

    void loop(int id) {
        unsigned long seen = 0, seenWarm = 0;
        bool spin = false;  // only a thread that was wanted spins
        for (;;) {
            if (spin) spinUntil([&] { return stopping.load() || round.load() != seen; });
            std::unique_lock lock(mutex);
            seenWarm = warm;  // a warm-up while spinning is used up
            if (!stopping && round == seen) {
                ++sleepers;
                wake.wait(lock, [&] { return stopping || round != seen || warm != seenWarm; });
                --sleepers;
            }
            if (stopping) return;
            if (round == seen) {  // warmed up
                spin = id < warmHelpers;
                continue;
            }
            seen = round;
            spin = id < helpers;
            if (!job || !spin) continue;  // closed already, or not wanted
            const auto* j = job;
            const int n = count;
            ++inside;
            lock.unlock();
            drain(*j, n);
            lock.lock();
            if (--inside == 0) finished.notify_all();
        }
    }
};

WorkerPool& WorkerPool::instance() {
    static WorkerPool pool(std::clamp(usableCores(), 1, 8));
    return pool;
}

WorkerPool::WorkerPool(int threads) : impl_(std::make_unique<Impl>()) {
    for (int i = 1; i < threads; ++i)
        impl_->threads.emplace_back([this, id = i - 1] { impl_->loop(id); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    for (auto& t : impl_->threads) t.join();
}

int WorkerPool::size() const { return int(impl_->threads.size()) + 1; }

void WorkerPool::warmUp(int threads) {
    Impl& im = *impl_;
    const int pool = int(im.threads.size());
    if (pool == 0 || im.sleepers.load() == 0 || threads == 1) return;
    {
        std::lock_guard lock(im.mutex);
        im.warmHelpers = threads > 0 ? std::min(threads - 1, pool) : pool;
        ++im.warm;
    }
    im.wake.notify_all();
}

void WorkerPool::run(int count, const std::function<void(int)>& job, int threads) {
    Impl& im = *impl_;
    if (count <= 0) return;
    const int helpers = std::min(threads > 0 ? threads - 1 : int(im.threads.size()),
                                 std::min(count - 1, int(im.threads.size())));
    if (helpers <= 0) {
        for (int i = 0; i < count; ++i) job(i);
        return;
    }
    bool sleeping;
    {
        std::lock_guard lock(im.mutex);
        im.job = &job;
        im.count = count;
        im.helpers = helpers;
        im.next = 0;
        ++im.round;
        sleeping = im.sleepers > 0;
    }
    if (sleeping) im.wake.notify_all();
    im.drain(job, count);
    // Every job has been taken; those a helper took are done once it left.
    // The last ones usually end within a band's time: spin for them first.
    Impl::spinUntil([&] { return im.inside.load() == 0; });
    std::unique_lock lock(im.mutex);
    im.finished.wait(lock, [&] { return im.inside == 0; });
    im.job = nullptr;
}

}  // namespace qe
