#include "platform/desktop/sdl_audio_backend.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

#include "platform/desktop/sdl_api.h"

namespace {

// Standard error caught while a sound loads: the decoders under SDL_mixer
// (mpg123) print their complaints there themselves, unprefixed, at every
// load. What they say goes into the one line about the file instead.
class CaughtStderr {
public:
    CaughtStderr() {
        std::fflush(stderr);
        file_ = ::memfd_create("quellora-decoder", MFD_CLOEXEC);
        saved_ = file_ >= 0 ? ::dup(2) : -1;
        if (saved_ < 0 || ::dup2(file_, 2) < 0) close();
    }
    ~CaughtStderr() { release(); }
    // Standard error as it was; returns what was written to it meanwhile.
    std::string release() {
        if (file_ < 0) return {};
        std::fflush(stderr);
        ::dup2(saved_, 2);
        std::string text(64 * 1024, '\0');
        const ssize_t n = ::pread(file_, text.data(), text.size(), 0);
        text.resize(n > 0 ? std::size_t(n) : 0);
        close();
        return text;
    }

private:
    void close() {
        if (saved_ >= 0) ::close(saved_);
        if (file_ >= 0) ::close(file_);
        saved_ = file_ = -1;
    }
    int file_ = -1, saved_ = -1;
};

// One line for a sound that failed to load or whose decoder complained.
// Lines of our own log that another thread wrote meanwhile go back out as
// they were.
void report(const std::string& path, bool loaded, const std::string& caught) {
    const std::string why = loaded ? std::string() : Mix_GetError();
    std::string first;
    int more = 0;
    for (std::size_t at = 0; at < caught.size();) {
        std::size_t end = caught.find('\n', at);
        if (end == std::string::npos) end = caught.size();
        const std::string line = caught.substr(at, end - at);
        at = end + 1;
        if (line.empty()) continue;
        bool ours = false;
        for (const char* level : {"[debug] ", "[info] ", "[warning] ", "[error] "})
            ours = ours || line.rfind(level, 0) == 0;
        if (ours)
            std::fprintf(stderr, "%s\n", line.c_str());
        else if (first.empty())
            first = line;
        else
            ++more;
    }
    if (loaded && first.empty()) return;
    std::string said;
    if (!first.empty())
        said = " (the decoder: " + qe::shownPath(first) +
               (more ? ", then " + std::to_string(more) + " line(s) like it" : std::string()) + ")";
    if (loaded)
        qe::logWarning("audio: " + qe::shownPath(path) + " is damaged" + said);
    else
        qe::logWarning("audio: cannot load " + qe::shownPath(path) + ": " + why + said +
                       "; it stays silent");
}

}  // namespace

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
    // Playback stops before the chunks are freed, because a playing channel still reads from its
    // chunk.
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
    // A file that failed once is not tried again: one line, not one a scene.
    if (path.empty() || failed_.count(path)) return;
    CaughtStderr caught;
    music_ = Mix_LoadMUS(path.c_str());
    report(path, music_ != nullptr, caught.release());
    if (!music_) {
        failed_.insert(path);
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
    // A file that failed once is not tried again: one line, not one a press.
    if (!open_ || path.empty() || failed_.count(path)) return id;
    Mix_Chunk*& chunk = chunks_[name];
    if (!chunk) {
        CaughtStderr caught;
        chunk = Mix_LoadWAV(path.c_str());
        report(path, chunk != nullptr, caught.release());
    }
    if (!chunk) {
        chunks_.erase(name);
        failed_.insert(path);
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
    // An effect that has already ended keeps its entry until its channel is reused, so this cannot
    // cut off a different effect.
    Mix_HaltChannel(it->second);
    channels_.erase(it);
}
