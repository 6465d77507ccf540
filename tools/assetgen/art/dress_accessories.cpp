// Outfit accessories drawn on the girl's canvas, and the thumbnails of every
// dress-up list.
#include "../registry.h"

namespace assetgen {

void registerDressAccessoryArt(Registry&) {}

}  // namespace assetgen
