// The dress-up room and the show stage: backdrops, list frames, category
// buttons, the prince and the show buttons.
#include "../registry.h"

namespace assetgen {

void registerRoomArt(Registry&) {}

}  // namespace assetgen
