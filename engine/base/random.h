// The game's clock and random numbers, those of the engine context current
// on the calling thread (base/engine_context.h). Game code draws numbers
// and reads the time only here, so a driver that owns time (the headless
// runner installs its clock in its context) makes every run of a script
// see the same numbers.
//
// randomInt() is a fixed linear congruential generator (the same sequence
// for a seed on every machine and library), 0..32767 like rand(). Engine
// thread only.
#pragma once

#include <cstdint>

namespace qe {

void seedRandom(std::uint32_t seed);
int randomInt();  // 0..32767
// Seconds since the epoch of the context's clock (the system clock unless
// a driver installed its own with EngineContext::setClockSource).
std::int64_t clockSeconds();

}  // namespace qe
