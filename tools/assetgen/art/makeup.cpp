#include "../registry.h"

namespace assetgen {

void registerMakeupArt(Registry&) {}

}  // namespace assetgen
