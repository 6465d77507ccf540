/*
 * Holds one generator state and one optional clock source, shared by all callers without a lock.
 */
#include "base/random.h"

#include <ctime>

namespace qe {

namespace {
std::uint32_t state = 1;
std::function<std::int64_t()> clockSource;
}  // namespace

void seedRandom(std::uint32_t seed) { state = seed; }

int randomInt() {
    // Wraps modulo 2^32; state 1 becomes 1103527590, which returns 16838.
    state = state * 1103515245u + 12345u;
    return int((state / 65536u) % 32768u);
}

std::int64_t clockSeconds() {
    return clockSource ? clockSource() : std::int64_t(std::time(nullptr));
}

void setClockSource(std::function<std::int64_t()> source) {
    clockSource = std::move(source);
    state = 1;
}

}  // namespace qe
