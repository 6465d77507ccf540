#include "../registry.h"

namespace assetgen {

void registerEffects(Registry&) {}

}  // namespace assetgen
