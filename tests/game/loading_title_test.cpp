// Start-up, loading and the title.
#include <algorithm>
#include <fstream>

#include "app/game_application.h"
#include "base/json.h"
#include "game_fixture.h"
#include "scenes/loading.h"
#include "scenes/main_scene.h"
#include "scenes/title_layout.h"

using namespace qe;

TEST_F(GameTest, LaunchInstallsSearchPathsIntervalAndLoadingScene) {
    launch();
    // The size and both ends are pinned, so adding a path, or moving another to the front or back,
    // fails here; a swap in the middle goes unnoticed.
    EXPECT_EQ(FileUtils::instance().searchPaths().size(), 34u);
    EXPECT_EQ(FileUtils::instance().searchPaths().front(), "anniu");
    EXPECT_EQ(FileUtils::instance().searchPaths().back(), "music");
    EXPECT_DOUBLE_EQ(Director::instance().getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(headless::runningSceneName(), "loading");
    EXPECT_EQ(m_nVoiceState, 0);
}

TEST_F(GameTest, TitleAppearsOnlyAfterAll29LoadsAndBothSheets) {
    launch();
    // Stays -1 if the loading scene is never seen running, which then fails the comparison with
    // kLoadCount below.
    int loadedWhenLeft = -1;
    // The cap of 600 frames turns a stuck load into a failed scene check instead of an endless
    // loop.
    for (int i = 0; i < 600 && headless::runningSceneName() == "loading"; ++i) {
        // Read before the frame is run, because that frame may replace the scene this layer
        // belongs to. The last value kept is thus the count at the start of the frame that left,
        // which must already be complete.
        loadedWhenLeft = layer<loading>()->m_nLoadedCount;
        // Before the count is complete no frame of the sheets may exist.
        if (loadedWhenLeft < loading::kLoadCount) {
            EXPECT_EQ(SpriteFrameCache::instance().size(), 0u);
        }
        runner->frames(1);
    }
    ASSERT_EQ(headless::runningSceneName(), "MainScene");
    EXPECT_EQ(loadedWhenLeft, loading::kLoadCount);
    EXPECT_NE(SpriteFrameCache::instance().spriteFrameByName("Button1.png"), nullptr);
    EXPECT_NE(SpriteFrameCache::instance().spriteFrameByName("dot.png"), nullptr);
    for (const char* key : {"streettop.png", "girl_dress.png", "lian.png", "zhuomian.png"})
        EXPECT_NE(TextureCache::instance().textureForKey(key), nullptr) << key;
    EXPECT_EQ(missingAssetLines(), 0u);
}

TEST_F(GameTest, SplashCoversWindowsOfOtherShapes) {
    // One window of 3:4, one narrower (600/1024 is about 0.59) and one wider (1024/768 is about
    // 1.33), so a splash fitted to only one axis would leave a gap in one of them.
    for (auto [w, h] : {std::pair{768, 1024}, {600, 1024}, {1024, 768}}) {
        launch(w, h);
        Node* splash = layer<loading>()->getChildren().front().get();
        // The box may overshoot the window on any side; it only must not fall short by more than
        // half a point.
        Rect box = splash->boundingBox();
        EXPECT_LE(box.minX(), 0.5f) << w << "x" << h;
        EXPECT_LE(box.minY(), 0.5f);
        EXPECT_GE(box.maxX(), w - 0.5f);
        EXPECT_GE(box.maxY(), h - 0.5f);
    }
}

TEST_F(GameTest, TitleStartsStreetMusicHidesBannerAndBobs) {
    launchToTitle();
    qe::Json state = qe::Json::parse(runner->state());
    auto has = [](const qe::Json& events, const char* event) {
        return std::find(events.begin(), events.end(), event) != events.end();
    };
    EXPECT_TRUE(has(state["audio"], "playMusic street.mp3 loop")) << state["audio"];
    EXPECT_TRUE(has(state["host"], "hideAdmobJNI")) << state["host"];
    // The title bobs between its place and 30 points above it; the button
    // pulses between scales 1 and 1.1 on a 768 x 1024 window.
    auto* title = layer<MainScene>();
    // kTitleDY is a fraction of the window height counted from the middle: 0.25, for instance,
    // would give 512 + 256 = 768.
    const float base = float(1024 * 0.5 + 1024 * title_layout::kTitleDY);
    // The extremes start far outside any real value, so the first sample replaces all four.
    float low = 1e9f, high = -1e9f, small = 1e9f, big = -1e9f;
    // 240 frames are 4 seconds at 60 a second. They have to span a whole bob and a whole pulse,
    // with some frame landing within the tolerance of each extreme.
    for (int i = 0; i < 240; ++i) {
        runner->frames(1);
        low = std::min(low, title->m_pTitle->getPositionY());
        high = std::max(high, title->m_pTitle->getPositionY());
        small = std::min(small, title->m_pStartItem->getScale());
        big = std::max(big, title->m_pStartItem->getScale());
    }
    EXPECT_NEAR(low, base, 0.01);
    EXPECT_NEAR(high, base + title_layout::kTitleBob, 0.01);
    EXPECT_NEAR(small, 1.0, 0.001);
    EXPECT_NEAR(big, 1.1, 0.001);
}

TEST_F(GameTest, BackKeyOnTitleAsksForExitDialogAndStays) {
    launchToTitle();
    runner->state();
    runner->back();
    runner->frames(5);
    EXPECT_EQ(headless::runningSceneName(), "MainScene");
    // Looks at the newest host call only, so another call made after the dialog request would fail
    // this.
    EXPECT_EQ(hostbridge::calls().back(), "showMessage");
}

TEST_F(GameTest, StoredMuteIsHonouredAtLaunchAndAfterBackground) {
    launch();
    // Stored during a first run, so that the next launch has to read it at start-up.
    UserDefault::instance().setIntegerForKey("VoiceState", 1);
    launchToTitle();
    EXPECT_EQ(m_nVoiceState, 1);
    auto* audio = dynamic_cast<RecordingAudioBackend*>(&AudioEngine::instance().backend());
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->musicPaused());
    runner->background();
    runner->foreground();
    // Returning to the foreground must not resume the music while the switch is 1; with sound on
    // the next test expects the opposite.
    EXPECT_TRUE(audio->musicPaused());
    // The start button plays no effect with the sound off.
    tapNode(layer<MainScene>()->m_pStartItem);
    for (const auto& call : audio->calls())
        EXPECT_EQ(call.find("playEffect"), std::string::npos) << call;
}

TEST_F(GameTest, BackgroundThenForegroundResumesMusicWithSoundOn) {
    launchToTitle();
    auto* audio = dynamic_cast<RecordingAudioBackend*>(&AudioEngine::instance().backend());
    runner->background();
    EXPECT_TRUE(audio->musicPaused());
    EXPECT_FALSE(Director::instance().isAnimating());
    unsigned long frames = Director::instance().frameCount();
    runner->frames(10);
    // Frames asked for in the background must not advance the director at all.
    EXPECT_EQ(Director::instance().frameCount(), frames);
    runner->foreground();
    EXPECT_FALSE(audio->musicPaused());
    EXPECT_TRUE(audio->musicPlaying());
}

// Only 0 and 1 mean anything: another stored value is damage, read as sound
// on, reported once and mended in the file; a damaged file of any other kind
// is replaced the same way.
TEST_F(GameTest, StoredSoundSwitchOtherThanZeroOrOneIsDamage) {
    // Each row pairs the file's text with the switch expected after launch. Only the plain 1 is
    // intact: 2 and -1 are out of range, and spaces around the key or a trailing x spoil the line
    // rather than being skipped.
    const std::pair<const char*, int> cases[] = {
        {"VoiceState=2\n", 0},   {"VoiceState=-1\n", 0},   {"VoiceState=1\n", 1},
        {" VoiceState =1\n", 0}, {"\x89PNG\r\n\x1a\n", 0}, {"VoiceState=1x\n", 0},
    };
    for (auto [text, expected] : cases) {
        SCOPED_TRACE(text);
        std::filesystem::create_directories(dataDir_);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the launch reads it.
        std::ofstream(dataDir_ / "settings.txt") << text;
        launchToTitle();
        EXPECT_EQ(m_nVoiceState, expected);
        auto* audio = dynamic_cast<RecordingAudioBackend*>(&AudioEngine::instance().backend());
        EXPECT_EQ(audio->musicPaused(), expected == 1);
        std::size_t warned = 0;
        for (const auto& line : runner->logLines())
            if (line.find("is damaged") != std::string::npos) ++warned;
        // An expected 1 also marks the one undamaged row, hence no warning there and exactly one
        // elsewhere.
        EXPECT_EQ(warned, expected == 1 ? 0u : 1u);
        std::ifstream in(dataDir_ / "settings.txt");
        std::string stored((std::istreambuf_iterator<char>(in)), {});
        UserDefault::Parsed mended = UserDefault::parse(stored);
        EXPECT_EQ(mended.badLines, 0) << stored;
        // A mended file may leave the key out or store 0; both count as sound on.
        EXPECT_EQ(mended.values.count("VoiceState") ? mended.values["VoiceState"] : 0, expected);
        launchToTitle();  // the mended file is read without a word
        EXPECT_EQ(m_nVoiceState, expected);
        // Relies on the log holding this launch's lines only, or the warning counted above would
        // be found again.
        for (const auto& line : runner->logLines())
            EXPECT_EQ(line.find("is damaged"), std::string::npos) << line;
        std::filesystem::remove_all(dataDir_);
    }
}
