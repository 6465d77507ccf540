#include "app/game_application.h"

#include "app/asset_folders.h"
#include "app/game_state.h"
#include "app/layout.h"
#include "scenes/loading.h"

std::vector<std::string> GameApplication::searchPaths() {
    return {kAssetFolders.begin(), kAssetFolders.end()};
}

void GameApplication::InitSource() { qe::FileUtils::instance().setSearchPaths(searchPaths()); }

// The sound switch is 0 (on) or 1 (off). Any other stored value would play
// music under the muted icon; it is damage: sound on, and the file mended.
int GameApplication::readVoiceState() {
    auto& store = qe::UserDefault::instance();
    int value = store.getIntegerForKey("VoiceState", 0);
    if (value == 0 || value == 1) return value;
    qe::logWarning("settings: " + qe::shownPath(store.filePath()) + " is damaged: VoiceState=" +
                   std::to_string(value) + " is neither 0 nor 1; using 0");
    store.setIntegerForKey("VoiceState", 0);
    return 0;
}

bool GameApplication::applicationDidFinishLaunching() {
    auto& director = qe::Director::instance();
    InitSource();
    // Full-height art and buttons keep their scales all through the run:
    // their pictures are resampled once and then copied.
    const qe::Size win = director.getWinSize();
    qe::Renderer::setFixedScales({artScaleH(win), artScaleW(win)});
    qe::TextureCache::instance().dropStaleCopies();  // copies at the scales of an earlier size
    director.setAnimationInterval(1.0 / 60);
    m_nVoiceState = readVoiceState();
    if (m_nVoiceState == 1) qe::AudioEngine::instance().pauseBackgroundMusic();
    director.runWithScene(loading::scene().get());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    qe::Director::instance().stopAnimation();
    qe::AudioEngine::instance().pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
    qe::Director::instance().startAnimation();
    // The background handler pauses the music whatever the switch says, so a muted game must be
    // kept from resuming it here.
    if (m_nVoiceState == 0) qe::AudioEngine::instance().resumeBackgroundMusic();
}
