// The game in a desktop window: mouse and fingers are touches, Esc,
// Backspace and the Android back key are the back key, minimising sends the
// app to the background, and the frame is scaled to fit the screen.
#pragma once

#include <string>

#include "platform/common/game_runtime.h"

struct DesktopOptions {
    RuntimeOptions runtime;
    std::string recordFile;  // write the session as a replayable script
};

// Returns the process exit code.
int runDesktop(const DesktopOptions& options);
