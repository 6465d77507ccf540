#include "../registry.h"

namespace assetgen {

void registerFrameArt(Registry&) {}

}  // namespace assetgen
