/*
 * Describes a paint canvas out of line, because the header only forward-declares its class.
 */
#include "stages/stage_state.h"

#include "widgets/draw_image.h"

namespace stage_state {

qe::Json stateOf(const DrawImage* canvas) {
    if (!canvas) return nullptr;
    return canvasState(canvas->width(), canvas->height(), canvas->getImageData());
}

}  // namespace stage_state
