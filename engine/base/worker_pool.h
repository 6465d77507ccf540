// A small pool of threads for splitting one piece of work (a frame's
// bands) across the cores this process may use. The calling thread takes
// part, so a pool on one core, or in a build without threads (base/cpu.h),
// has no threads at all. The engine's pool belongs to its engine context
// (base/engine_context.h); there is no process-wide one.
#pragma once

#include <functional>
#include <memory>

namespace qe {

class WorkerPool {
public:
    // `threads` threads, the caller counted as one, at most 8; 0 or less:
    // one per usable core. Each thread of the pool calls `onStart` (if any)
    // first, before it takes a job.
    explicit WorkerPool(int threads, std::function<void()> onStart = {});
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Threads that run jobs, the caller included (at least 1).
    int size() const;
    // Runs job(0) .. job(count - 1), each once, spread over at most
    // `threads` of the pool's threads (0: all), and returns when all are
    // done. The jobs are cut into runs of neighbours, one per thread (the
    // caller's first) and of equal length as near as can be; each thread
    // works through its own run in order, then takes what is left from
    // the far ends of the others'. So the same call gives a thread the
    // same jobs again (its data is still in its cache), and a thread that
    // is late or slow is helped. Not reentrant: a job must not call run().
    void run(int count, const std::function<void(int)>& job, int threads = 0);
    // A run() on `threads` threads (0: all) is coming soon: those of them
    // that sleep wake now, to be ready when it starts. They sleep again
    // after a short spin if it does not come.
    void warmUp(int threads = 0);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qe
