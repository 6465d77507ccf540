// How many processors this process may run on: its CPU affinity, which a
// container, a `taskset` or the system may set narrower than the machine.
#pragma once

// A build without threads (WebAssembly without its thread support, or
// QE_NO_THREADS given) runs the worker pool's jobs and the texture loads on
// the calling thread, in the same order the threaded build's results are
// used, so both draw the same frames.
#if !defined(QE_NO_THREADS) && defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define QE_NO_THREADS 1
#endif

namespace qe {

#if defined(QE_NO_THREADS)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

// At least 1; 1 in a build without threads.
int usableCores();

}  // namespace qe
