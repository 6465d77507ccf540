#include "../registry.h"

namespace assetgen {

void registerDressArt(Registry&) {}

}  // namespace assetgen
