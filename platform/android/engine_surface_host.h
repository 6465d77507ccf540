// The surface host backed by our engine and the game: what the renderer's
// surface-created entry drives on the device.
#pragma once

#include "platform/android/surface_host.h"

namespace quellora::android {

// The process-wide host; installed by installEngineSurfaceHost().
SurfaceHost& engineSurfaceHost();
void installEngineSurfaceHost();

}  // namespace quellora::android
