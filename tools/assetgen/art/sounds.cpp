#include "../registry.h"

namespace assetgen {

void registerSounds(Registry&) {}

}  // namespace assetgen
