// The simple audio player: one looping background track with pause/resume,
// and effects that return an id and can be stopped by it. The sound itself
// is made by a backend chosen by the front end.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/recent_lines.h"
#include "base/singleton.h"

namespace qe {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // `path` is the full path (empty when the file was not found).
    virtual void playMusic(const std::string& name, const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual unsigned playEffect(const std::string& name, const std::string& path) = 0;
    virtual void stopEffect(unsigned id) = 0;
};

// Keeps the list of calls, for the headless runner and tests.
class RecordingAudioBackend : public AudioBackend {
public:
    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    unsigned playEffect(const std::string& name, const std::string& path) override;
    void stopEffect(unsigned id) override;

    // Calls in order, e.g. "playMusic street.mp3 loop" ("playMusic NAME"
    // when not looping), "pauseMusic", "resumeMusic", "stopMusic",
    // "playEffect buttonup.mp3 #3", "stopEffect #3": the last kKeptCalls of
    // them, so a long session costs no more memory than a short one.
    static constexpr std::size_t kKeptCalls = 1000;
    std::vector<std::string> calls() const { return calls_.kept(); }
    // Calls ever made, and the kept ones from number `from` on.
    std::size_t callCount() const { return calls_.total(); }
    std::vector<std::string> callsSince(std::size_t from) const { return calls_.since(from); }
    void clearCalls() { calls_.clear(); }
    bool musicPlaying() const { return musicPlaying_; }
    bool musicPaused() const { return musicPaused_; }
    const std::string& currentMusic() const { return music_; }

private:
    RecentLines calls_{kKeptCalls};
    std::string music_;
    bool musicPlaying_ = false, musicPaused_ = false;
    unsigned nextId_ = 1;
};

class AudioEngine {
public:
    static AudioEngine& instance();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    // Installs a backend (owned). The default is a RecordingAudioBackend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // The name is looked up like every asset; a missing file still reaches
    // the backend, with an empty path.
    void playBackgroundMusic(const std::string& name, bool loop);
    // Pausing reaches the backend only while music plays unpaused, resuming
    // only while it is paused, stopping only while there is music.
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return playing_ && !paused_; }
    // An effect asked for again in the same frame, while that frame's first
    // start of it has not been stopped, is that start (its id comes back):
    // both would begin on the same sample and only make the one sound twice
    // as loud, as a slow frame gathering several quick taps would.
    unsigned playEffect(const std::string& name);
    void stopEffect(unsigned id);
    // The director calls this once a frame.
    void nextFrame() { ++frame_; }

private:
    friend AudioEngine& singleton<AudioEngine>();
    AudioEngine();
    struct Start {
        unsigned long frame;
        unsigned id;
    };
    std::unique_ptr<AudioBackend> backend_;
    bool playing_ = false, paused_ = false;
    unsigned long frame_ = 0;
    std::map<std::string, Start> starts_;  // the last start of each effect
};

}  // namespace qe
