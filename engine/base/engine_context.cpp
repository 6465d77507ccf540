#include "base/engine_context.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "base/worker_pool.h"

namespace qe {

namespace {
thread_local EngineContext* tCurrent = nullptr;
}  // namespace

struct EngineContext::Impl {
    // Any thread may log, and a sink may log in turn: it is copied under
    // the lock and called outside it.
    std::mutex sinkMutex;
    LogSink sink;
    // Engine thread only, as the game reads them.
    std::function<std::int64_t()> clockSource;
    std::uint32_t randomState = 1;
    // Read by the pool's threads while they draw.
    std::atomic<RotatedPath> rotatedPath{RotatedPath::Best};
    // Last, so its threads are joined before the rest goes.
    std::unique_ptr<WorkerPool> pool;
};

EngineContext::EngineContext(int threads) : impl_(std::make_unique<Impl>()) {
    // The pool's threads run the jobs of whoever drives this context: their
    // log lines and sampler path are this context's.
    impl_->pool = std::make_unique<WorkerPool>(threads, [this] { tCurrent = this; });
}

EngineContext::~EngineContext() {
    impl_->pool.reset();
    if (tCurrent == this) tCurrent = nullptr;
}

WorkerPool& EngineContext::pool() { return *impl_->pool; }

LogSink EngineContext::setLogSink(LogSink sink) {
    std::lock_guard lock(impl_->sinkMutex);
    LogSink previous = std::move(impl_->sink);
    impl_->sink = std::move(sink);
    return previous;
}

void EngineContext::log(LogLevel level, const std::string& line) {
    LogSink sink;
    {
        std::lock_guard lock(impl_->sinkMutex);
        sink = impl_->sink;
    }
    if (sink)
        sink(level, line);
    else
        logToStderr(level, line);
}

void EngineContext::setClockSource(std::function<std::int64_t()> source) {
    impl_->clockSource = std::move(source);
    impl_->randomState = 1;
}

std::int64_t EngineContext::clockSeconds() {
    return impl_->clockSource ? impl_->clockSource() : std::int64_t(std::time(nullptr));
}

void EngineContext::seedRandom(std::uint32_t seed) { impl_->randomState = seed; }

int EngineContext::randomInt() {
    std::uint32_t& state = impl_->randomState;
    state = state * 1103515245u + 12345u;
    return int((state / 65536u) % 32768u);
}

void EngineContext::setRotatedPath(RotatedPath path) {
    impl_->rotatedPath.store(path, std::memory_order_relaxed);
}

RotatedPath EngineContext::rotatedPath() const {
    return impl_->rotatedPath.load(std::memory_order_relaxed);
}

EngineContext* EngineContext::currentOrNull() { return tCurrent; }

EngineContext& EngineContext::current() {
    if (!tCurrent) {
        std::fputs(
            "engine: no engine context is current on this thread (a front end or test makes one: "
            "engine/base/engine_context.h)\n",
            stderr);
        std::abort();
    }
    return *tCurrent;
}

EngineContext::Use::Use(EngineContext& context) : previous_(tCurrent) { tCurrent = &context; }

EngineContext::Use::~Use() { tCurrent = previous_; }

}  // namespace qe
