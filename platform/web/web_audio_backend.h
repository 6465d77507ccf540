// Sound in the browser: every call goes to the page's Web Audio player
// (globalThis.quelloraAudio, shell/audio.js), by the file's URL below the
// page. The calls are recorded as well, so the page's `state` line reports
// the music as the headless runner's does.
#pragma once

#include <string>

#include "engine.h"

class WebAudioBackend : public qe::RecordingAudioBackend {
public:
    // `assetRoot`: the asset tree's folder in the game's file system, which
    // is the page's "assets/" folder.
    explicit WebAudioBackend(std::string assetRoot) : assetRoot_(std::move(assetRoot)) {}

    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    unsigned playEffect(const std::string& name, const std::string& path) override;
    void stopEffect(unsigned id) override;

    // The page's URL of a file of the asset tree ("" for one outside it).
    std::string url(const std::string& path) const;

private:
    std::string assetRoot_;
};
