// One game session on this machine: finds the assets, points the settings
// store at its folder, opens the view and starts the application, the way
// the device's surface-created entry does.
#pragma once

#include <memory>
#include <string>

#include "app/game_application.h"
#include "engine.h"

struct RuntimeOptions {
    int width = 768;
    int height = 1024;
    std::string assetDir;  // empty: the build's asset tree
    std::string dataDir;   // empty: the user's config folder
    // The front end's engine context's pool, the driving thread included
    // (0: one per usable core).
    int threads = 0;
};

// The largest window side in points.
constexpr int kMaxSide = 8192;
// Parses "WxH": two plain decimals from 1 to kMaxSide; false on anything else
// (signs, blanks, zero, a trailing character).
bool parseSize(const std::string& text, int& width, int& height);
// The problem with the asset or data folder the options name (an empty
// string when they are usable): an asset folder must hold an asset tree, a
// data folder must be (or become) a writable folder.
std::string checkOptions(const RuntimeOptions& options);

class GameRuntime {
public:
    GameRuntime(const RuntimeOptions& options, std::unique_ptr<qe::AudioBackend> audio);
    ~GameRuntime();
    // False (with a message on stderr) when the asset tree is missing.
    bool start();
    // One frame of dt seconds.
    void step(float dt);
    void enterBackground();
    void enterForeground();
    const std::string& assetDir() const { return assetDir_; }

private:
    RuntimeOptions options_;
    std::string searched_;  // where no asset tree was found, for the message
    std::string assetDir_;
    GameApplication app_;
};
