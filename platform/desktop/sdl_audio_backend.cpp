#include "platform/desktop/sdl_audio_backend.h"

#include "platform/desktop/sdl_api.h"

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        qe::logWarning(std::string("audio: no device (") + SDL_GetError() + "), playing silently");
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        qe::logWarning(std::string("audio: cannot open (") + Mix_GetError() +
                       "), playing silently");
        return;
    }
    // Music and channel volumes stay at their maximum: the sound files carry
    // the mix's headroom (tools/assetgen/README.md, "Sound levels").
    Mix_AllocateChannels(16);
    open_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
}

void SdlAudioBackend::playMusic(const std::string&, const std::string& path, bool loop) {
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_), music_ = nullptr;
    if (path.empty()) return;
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        qe::logWarning("audio: cannot load " + path + ": " + Mix_GetError());
        return;
    }
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudioBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}
void SdlAudioBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}
void SdlAudioBackend::stopMusic() {
    if (open_) Mix_HaltMusic();
}

unsigned SdlAudioBackend::playEffect(const std::string& name, const std::string& path) {
    unsigned id = nextId_++;
    if (!open_ || path.empty()) return id;
    Mix_Chunk*& chunk = chunks_[name];
    if (!chunk) chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        qe::logWarning("audio: cannot load " + path + ": " + Mix_GetError());
        chunks_.erase(name);
        return id;
    }
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) {
        // A channel serves one effect at a time: forget ids it played before.
        std::erase_if(channels_, [channel](const auto& e) { return e.second == channel; });
        channels_[id] = channel;
    }
    return id;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    auto it = channels_.find(id);
    if (!open_ || it == channels_.end()) return;
    Mix_HaltChannel(it->second);
    channels_.erase(it);
}
