// The audio facade over the recording backend.
#include "core_support.h"

using namespace qe;
using coretest::LogCapture;
using coretest::ScratchDir;

namespace {

// Records the full paths the facade hands on.
class PathBackend : public RecordingAudioBackend {
public:
    // The vector is borrowed, not owned: it belongs to the fixture and has to outlive this
    // backend.
    explicit PathBackend(std::vector<std::string>* paths) : paths_(paths) {}
    void playMusic(const std::string& n, const std::string& p, bool loop) override {
        // The base class logs a call by name only, so the resolved path has to be noted here or no
        // test could see it.
        paths_->push_back(p);
        RecordingAudioBackend::playMusic(n, p, loop);
    }
    unsigned playEffect(const std::string& n, const std::string& p) override {
        paths_->push_back(p);
        // The base's number is handed back unchanged, so the ids a test receives are the ones the
        // call log prints after the "#".
        return RecordingAudioBackend::playEffect(n, p);
    }

private:
    std::vector<std::string>* paths_;
};

// Each test runs against a scratch folder with two small files and a new PathBackend, so its call
// log and its list of paths start empty.
class CoreAudio : public ::testing::Test {
protected:
    void SetUp() override {
        auto& files = FileUtils::instance();
        // FileUtils is shared by the whole process, so its settings are saved here for TearDown to
        // put back.
        oldRoot_ = files.assetRoot(), oldPaths_ = files.searchPaths();
        files.setAssetRoot(dir_.path(""));
        // With this search path a bare "street.mp3" is found as music/street.mp3 below the scratch
        // root.
        files.setSearchPaths({"music"});
        dir_.write("music/street.mp3", "mp3");
        dir_.write("music/buttonup.mp3", "mp3");
        AudioEngine::instance().setBackend(std::make_unique<PathBackend>(&paths_));
    }
    void TearDown() override {
        // The installed backend writes into paths_, so it is taken out before the fixture and that
        // vector are destroyed.
        AudioEngine::instance().setBackend(nullptr);
        FileUtils::instance().setAssetRoot(oldRoot_);
        FileUtils::instance().setSearchPaths(oldPaths_);
    }
    RecordingAudioBackend& rec() {
        // The cast is unchecked: it holds only while the backend installed by SetUp is in place.
        return static_cast<RecordingAudioBackend&>(AudioEngine::instance().backend());
    }
    ScratchDir dir_;
    std::string oldRoot_;
    std::vector<std::string> oldPaths_, paths_;
};

}  // namespace

// Thirteen play, pause, resume and stop calls leave eight log entries. The five dropped are the
// first pause and resume, and the second pause, resume and stop in a row.
TEST_F(CoreAudio, CallsReachTheBackendOnlyWhenTheyChangeSomething) {
    auto& audio = AudioEngine::instance();
    audio.pauseBackgroundMusic();   // nothing plays yet
    audio.resumeBackgroundMusic();  // nothing paused
    audio.playBackgroundMusic("street.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(rec().musicPaused());
    audio.resumeBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    unsigned a = audio.playEffect("buttonup.mp3");
    // Without a new frame the next play would join the first and return the same id.
    audio.nextFrame();
    unsigned b = audio.playEffect("buttonup.mp3");
    EXPECT_NE(a, b);
    audio.stopEffect(a);
    // Playing the track that is already playing is still passed on, here without looping, so its
    // entry lacks "loop".
    audio.playBackgroundMusic("street.mp3", false);
    audio.stopBackgroundMusic();
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(rec().calls(),
              (std::vector<std::string>{"playMusic street.mp3 loop", "pauseMusic", "resumeMusic",
                                        "playEffect buttonup.mp3 #" + std::to_string(a),
                                        "playEffect buttonup.mp3 #" + std::to_string(b),
                                        "stopEffect #" + std::to_string(a), "playMusic street.mp3",
                                        "stopMusic"}));
    EXPECT_EQ(paths_[0], dir_.path("music/street.mp3"));
}

// Quick taps gathered into one slow frame start an effect once: more starts
// would begin on the same sample and add up to one louder sound. Another
// effect, or one stopped in the frame, starts as asked.
TEST_F(CoreAudio, AnEffectStartsOnceAFrame) {
    auto& audio = AudioEngine::instance();
    // Begins a new frame, so that no earlier start can count against the first play.
    audio.nextFrame();
    const unsigned a = audio.playEffect("buttonup.mp3");
    // The repeat gets the id of the running start and adds no entry to the log.
    EXPECT_EQ(audio.playEffect("buttonup.mp3"), a);
    const unsigned b = audio.playEffect("street.mp3");
    audio.stopEffect(b);
    // The stop above ended the earlier start, so this one is new although the frame is the same.
    const unsigned c = audio.playEffect("street.mp3");
    audio.nextFrame();
    const unsigned d = audio.playEffect("buttonup.mp3");
    EXPECT_EQ(rec().calls(),
              (std::vector<std::string>{"playEffect buttonup.mp3 #" + std::to_string(a),
                                        "playEffect street.mp3 #" + std::to_string(b),
                                        "stopEffect #" + std::to_string(b),
                                        "playEffect street.mp3 #" + std::to_string(c),
                                        "playEffect buttonup.mp3 #" + std::to_string(d)}));
}

TEST_F(CoreAudio, AMissingFileStillReachesTheBackendWithAnEmptyPath) {
    LogCapture capture;
    auto& audio = AudioEngine::instance();
    audio.playBackgroundMusic("gone.mp3", true);
    audio.playEffect("nope.mp3");
    // A failed lookup yields an empty path, and the call goes on with the name it was given.
    EXPECT_EQ(paths_, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(rec().calls(),
              (std::vector<std::string>{"playMusic gone.mp3 loop", "playEffect nope.mp3 #1"}));
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{"missing asset: gone.mp3", "missing asset: nope.mp3"}));
    // Paused and resumed like any other track.
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(rec().currentMusic(), "gone.mp3");
}
