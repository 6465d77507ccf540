#include "../registry.h"

namespace assetgen {

void registerSpaArt(Registry&) {}

}  // namespace assetgen
