/*
 * Goes by the calling thread's affinity mask before the machine's CPU total.
 */
#include "base/cpu.h"

#if !defined(QE_NO_THREADS)
#include <sched.h>

#include <thread>
#endif

namespace qe {

int usableCores() {
#if defined(QE_NO_THREADS)
    return 1;
#else
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    // Reached when the mask can't be read; 0 here means unknown.
    const unsigned hw = std::thread::hardware_concurrency();
    return hw > 0 ? int(hw) : 1;
#endif
}

}  // namespace qe
