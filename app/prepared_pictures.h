// What each screen draws on its first frame that the loading screen does
// not load: files a stage decodes itself, the copies at the window's art
// scales of those and of sheet frames, and the straight pictures its paint
// canvases start from. Queued for the lowest-priority
// loading thread once the loading screen is done, so entering a screen for
// the first time neither decodes nor resamples on the engine thread.
#pragma once

#include <span>

#include "engine.h"

struct PreparedPicture {
    enum Kind { kFile, kFrame, kCanvas };   // kCanvas: a straight picture a canvas copies
    enum Scale { kNone, kHeight, kWidth };  // the copy's scale: artScaleH / artScaleW
    Kind kind;
    const char* name;  // a file, or a frame of the loaded sheets
    Scale scale;
};

// The list for one screen (kStageTitle: the street); empty for any other id.
std::span<const PreparedPicture> preparedPictures(int screen);
// Queues every screen's list for a window of size `win`.
void preparePicturesAhead(qe::Size win);
