// The application object: installs the asset folders, the frame rate and
// the stored sound switch, then shows the loading scene.
#pragma once

#include <string>
#include <vector>

#include "engine.h"

class GameApplication : public qe::Application {
public:
    // The asset folders, in lookup order.
    static std::vector<std::string> searchPaths();
    static void InitSource();
    // The stored sound switch, 0 or 1; anything else is logged, stored as 0
    // and read as 0.
    static int readVoiceState();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
