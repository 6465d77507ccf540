#include "../registry.h"

namespace assetgen {

void registerWorkshopArt(Registry&) {}

}  // namespace assetgen
