// Sound through SDL_mixer: one music stream, effects on mixer channels. A
// file that cannot be loaded is one log line (with what its decoder said)
// and is not tried again.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class SdlAudioBackend : public qe::AudioBackend {
public:
    // Opens the audio device; without one, calls are accepted and silent.
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    bool isOpen() const { return open_; }

    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    unsigned playEffect(const std::string& name, const std::string& path) override;
    void stopEffect(unsigned id) override;

private:
    bool open_ = false;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<unsigned, int> channels_;  // effect id -> mixer channel
    std::set<std::string> failed_;      // files that could not be loaded
    unsigned nextId_ = 1;
};
