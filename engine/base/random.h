// The game's clock and random numbers. Game code draws numbers and reads
// the time only here, so a driver that owns time (the headless runner)
// makes every run of a script see the same numbers.
//
// randomInt() is a fixed linear congruential generator (the same sequence
// for a seed on every machine and library), 0..32767 like rand(). Engine
// thread only.
#pragma once

#include <cstdint>
#include <functional>

namespace qe {

void seedRandom(std::uint32_t seed);
int randomInt();  // 0..32767
// Seconds since the epoch of the installed clock (the system clock unless
// a driver installed its own).
std::int64_t clockSeconds();

// Installs the clock clockSeconds() reads; an empty function restores the
// system clock. The generator is reseeded with 1, as at start-up.
void setClockSource(std::function<std::int64_t()> source);

}  // namespace qe
