// A round is the jobs of one run(), cut into a run per thread. A band of
// the frame drawn on another core than last time is drawn up to half again
// as slowly (its rows must first travel between the cores' caches), so a
// thread keeps its own run and only the leftovers are shared: a run is a
// range [front, back) in one atomic word, its owner takes from the front
// and the others from the back.
//
// The caller waits for the jobs, not for the threads: a helper that the
// system has not scheduled yet when the last job finishes must not hold up
// the frame, so a helper joins a round only while it is open (under the
// lock), and the caller closes it once every thread that joined has left.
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
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "base/cpu.h"

namespace qe {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kSpin = std::chrono::microseconds(200);
constexpr int kMaxThreads = 8;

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

    int helpers = 0;      // pool threads that may join this round
    int warmHelpers = 0;  // pool threads the last warmUp() wanted
    int slots = 0;        // runs in this round: the caller's and one per helper
    // Each thread's run of jobs, [front, back) packed as front << 32 | back:
    // its owner takes from the front, others take from the back.
    struct alignas(64) Run {
        std::atomic<std::uint64_t> jobs{0};
    };
    Run runs[kMaxThreads];
    std::atomic<int> inside{0};  // helpers in this round; changed under the lock
    // Changed under the lock, read without it by spinning helpers.
    std::atomic<unsigned long> round{0}, warm{0};
    std::atomic<int> sleepers{0};  // helpers waiting on `wake`
    std::atomic<bool> stopping{false};
    std::vector<std::thread> threads;

    static bool take(Run& r, bool front, int& job) {
        std::uint64_t v = r.jobs.load(std::memory_order_relaxed);
        for (;;) {
            const auto f = std::uint32_t(v >> 32), b = std::uint32_t(v);
            if (f >= b) return false;
            const std::uint64_t next =
                front ? (std::uint64_t(f + 1) << 32 | b) : (std::uint64_t(f) << 32 | (b - 1));
            if (r.jobs.compare_exchange_weak(v, next, std::memory_order_acq_rel)) {
                job = int(front ? f : b - 1);
                return true;
            }
        }
    }

    // The thread in `slot` runs its own jobs in order, then helps the
    // others from the far end of their runs.
    void drain(const std::function<void(int)>& j, int slot, int n) {
        int job;
        while (take(runs[slot], true, job)) j(job);
        for (int k = 1; k < n; ++k) {
            Run& other = runs[(slot + k) % n];
            while (take(other, false, job)) j(job);
        }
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
            const int n = slots;
            ++inside;
            lock.unlock();
            drain(*j, id + 1, n);
            lock.lock();
            if (--inside == 0) finished.notify_all();
        }
    }
};

WorkerPool::WorkerPool(int threads, std::function<void()> onStart)
    : impl_(std::make_unique<Impl>()) {
    if (threads <= 0) threads = usableCores();
    // Without threads every run() is the caller's alone.
    const int n = kThreads ? std::clamp(threads, 1, kMaxThreads) : 1;
    for (int i = 1; i < n; ++i)
        impl_->threads.emplace_back([this, onStart, id = i - 1] {
            if (onStart) onStart();
            impl_->loop(id);
        });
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
        im.helpers = helpers;
        im.slots = helpers + 1;
        for (int s = 0; s < im.slots; ++s) {
            const auto f = std::uint64_t(std::int64_t(count) * s / im.slots);
            const auto b = std::uint64_t(std::int64_t(count) * (s + 1) / im.slots);
            im.runs[s].jobs.store(f << 32 | b, std::memory_order_relaxed);
        }
        ++im.round;
        sleeping = im.sleepers > 0;
    }
    if (sleeping) im.wake.notify_all();
    im.drain(job, 0, im.slots);
    // Every job has been taken; those a helper took are done once it left.
    // The last ones usually end within a band's time: spin for them first.
    Impl::spinUntil([&] { return im.inside.load() == 0; });
    std::unique_lock lock(im.mutex);
    im.finished.wait(lock, [&] { return im.inside == 0; });
    im.job = nullptr;
}

}  // namespace qe
