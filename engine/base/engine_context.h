// What the engine would otherwise keep per process: the worker pool that
// draws a frame's bands, the log sink, the game's clock (with the random
// numbers it reseeds) and the rotated sampler's path. A front end (or a
// test) makes one, makes it current on the thread that drives the engine
// and keeps it alive for as long as the engine runs:
//
//     qe::EngineContext context;              // one thread per usable core
//     qe::EngineContext::Use use(context);    // current on this thread
//
// The director and the renderer draw a frame's bands on the current
// context's pool and sampler path, and every qe::log() line goes to its
// sink, every clockSeconds() and randomInt() to its clock and numbers.
// Those calls are in about a hundred places (each log line, each read of
// the clock in the game, each draw under a node tree that knows nothing of
// contexts), so the context is reached through EngineContext::current()
// rather than passed down every call. It is current per thread, never per
// process: two contexts on two threads share nothing, and the pool's own
// threads have their context current while they run its jobs.
//
// A thread with no current context logs to stderr (a line is never lost);
// anything else it asks of current() is a programming error and aborts
// with a message naming this header.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/log.h"

namespace qe {

class WorkerPool;

// Which code the rotated sampler (graphics/rotated_sampler.h) runs. Best
// picks AVX2 where the CPU has it, else SSE2 where the build has it (x86,
// and WebAssembly SIMD through emscripten's SSE2); Pixman makes the renderer
// skip the sampler (tests compare against it).
enum class RotatedPath { Best, Portable, Avx2, Pixman, Sse2 };

class EngineContext {
public:
    // `threads`: the pool's threads, the caller included; 0 (the default)
    // one per usable core (base/cpu.h), at most 8. A build without threads
    // has a pool of one whatever is asked.
    explicit EngineContext(int threads = 0);
    // Must not be current on another thread; current on this one, it is
    // made not current (a Use that outlives it restores its predecessor).
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    WorkerPool& pool();

    // Replaces the sink (an empty one means stderr) and returns the
    // previous one. Any thread may log through this context, so a sink
    // must be thread-safe.
    LogSink setLogSink(LogSink sink);
    void log(LogLevel level, const std::string& line);

    // The clock clockSeconds() reads (an empty function: the system
    // clock); installing one reseeds the random numbers with 1, as at
    // start-up, so a driver that owns time sees the same numbers each run.
    void setClockSource(std::function<std::int64_t()> source);
    std::int64_t clockSeconds();
    void seedRandom(std::uint32_t seed);
    int randomInt();  // 0..32767, a fixed sequence per seed

    void setRotatedPath(RotatedPath path);
    RotatedPath rotatedPath() const;

    // The context current on this thread; aborts when there is none.
    static EngineContext& current();
    // Or null.
    static EngineContext* currentOrNull();

    // Makes a context current on this thread for the Use's lifetime and
    // then restores the one that was (so a test may nest its own inside a
    // front end's).
    class Use {
    public:
        explicit Use(EngineContext& context);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        EngineContext* previous_;
    };

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qe
