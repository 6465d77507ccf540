// A round is the jobs of one run(). The caller waits for the jobs, not for
// the threads: a helper that the system has not scheduled yet when the
// last job finishes must not hold up the frame, so a helper joins a round
// only while it is open (under the lock), and the caller closes it once
// every thread that joined has left.
#include "base/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "base/cpu.h"

namespace qe {

struct WorkerPool::Impl {
    std::mutex mutex;
    std::condition_variable wake, finished;
    const std::function<void(int)>* job = nullptr;  // null: no round open
    int count = 0;
    int helpers = 0;  // pool threads that may join this round
    std::atomic<int> next{0};
    int inside = 0;  // helpers that joined this round and have not left
    unsigned long round = 0;
    bool stopping = false;
    std::vector<std::thread> threads;

    void drain(const std::function<void(int)>& j, int n) {
        for (int i = next.fetch_add(1); i < n; i = next.fetch_add(1)) j(i);
    }

    void loop(int id) {
        unsigned long seen = 0;
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || round != seen; });
            if (stopping) return;
            seen = round;
            wake.notify_one();                    // pass the wake-up on
            if (!job || id >= helpers) continue;  // closed already, or not wanted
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

void WorkerPool::run(int count, const std::function<void(int)>& job, int threads) {
    Impl& im = *impl_;
    if (count <= 0) return;
    const int helpers = std::min(threads > 0 ? threads - 1 : int(im.threads.size()),
                                 std::min(count - 1, int(im.threads.size())));
    if (helpers <= 0) {
        for (int i = 0; i < count; ++i) job(i);
        return;
    }
    {
        std::lock_guard lock(im.mutex);
        im.job = &job;
        im.count = count;
        im.helpers = helpers;
        im.next = 0;
        ++im.round;
    }
    // One thread is woken here and each wakes the next: waking is costly
    // (more so in a virtual machine), and this thread has bands to draw.
    im.wake.notify_one();
    im.drain(job, count);
    // Every job has been taken; those a helper took are done once it left.
    std::unique_lock lock(im.mutex);
    im.finished.wait(lock, [&] { return im.inside == 0; });
    im.job = nullptr;
}

}  // namespace qe
