/*
 * Forwards each call to the calling thread's current context, aborting if that thread has none.
 */
#include "base/random.h"

#include "base/engine_context.h"

namespace qe {

void seedRandom(std::uint32_t seed) { EngineContext::current().seedRandom(seed); }

int randomInt() { return EngineContext::current().randomInt(); }

std::int64_t clockSeconds() { return EngineContext::current().clockSeconds(); }

}  // namespace qe
