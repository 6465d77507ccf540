/*
 * Resolves asset names to paths and hands music and effect requests to one owned backend. The
 * engine keeps its own playing and paused flags, so a redundant pause, resume or stop of the music
 * goes no further. The recording backend makes no sound: it logs each call and mimics the music
 * state.
 */
#include "audio/audio_engine.h"

#include "io/file_utils.h"

namespace qe {

// --- RecordingAudioBackend -----------------------------------------------------

void RecordingAudioBackend::playMusic(const std::string& name, const std::string&, bool loop) {
    calls_.push("playMusic " + name + (loop ? " loop" : ""));
    music_ = name;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void RecordingAudioBackend::pauseMusic() {
    calls_.push("pauseMusic");
    // Pausing without music leaves the flag false, so musicPaused_ implies musicPlaying_.
    if (musicPlaying_) musicPaused_ = true;
}

void RecordingAudioBackend::resumeMusic() {
    calls_.push("resumeMusic");
    musicPaused_ = false;
}

void RecordingAudioBackend::stopMusic() {
    calls_.push("stopMusic");
    music_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
}

unsigned RecordingAudioBackend::playEffect(const std::string& name, const std::string&) {
    unsigned id = nextId_++;
    calls_.push("playEffect " + name + " #" + std::to_string(id));
    return id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    calls_.push("stopEffect #" + std::to_string(id));
}

// --- AudioEngine -----------------------------------------------------------------

AudioEngine& AudioEngine::instance() { return singleton<AudioEngine>(); }

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Null falls back to the recorder, so backend_ is never null and the other methods use it
    // unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    playing_ = paused_ = false;
    // Ids come from the backend that issued them, so an old start must not answer for the new one.
    starts_.clear();
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    std::string path = FileUtils::instance().fullPathForFilename(name);
    backend_->playMusic(name, path, loop);
    playing_ = true;
    paused_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
    if (!playing_ || paused_) return;
    backend_->pauseMusic();
    paused_ = true;
}

void AudioEngine::resumeBackgroundMusic() {
    if (!paused_) return;
    backend_->resumeMusic();
    paused_ = false;
}

void AudioEngine::stopBackgroundMusic() {
    if (!playing_) return;
    backend_->stopMusic();
    playing_ = paused_ = false;
}

unsigned AudioEngine::playEffect(const std::string& name) {
    auto last = starts_.find(name);
    // Two requests in frame 7 share one id; in frame 8 the entry no longer matches and is
    // overwritten below.
    if (last != starts_.end() && last->second.frame == frame_) return last->second.id;
    std::string path = FileUtils::instance().fullPathForFilename(name);
    const unsigned id = backend_->playEffect(name, path);
    starts_[name] = {frame_, id};
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    // Without this, a replay in the same frame would return the stopped id and start nothing.
    std::erase_if(starts_, [id](const auto& s) { return s.second.id == id; });
    backend_->stopEffect(id);
}

}  // namespace qe
