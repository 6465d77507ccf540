#include "app/game_application.h"

#include "app/asset_folders.h"
#include "app/game_state.h"
#include "scenes/loading.h"

std::vector<std::string> GameApplication::searchPaths() {
    return {kAssetFolders.begin(), kAssetFolders.end()};
}

void GameApplication::InitSource() { qe::FileUtils::instance().setSearchPaths(searchPaths()); }

bool GameApplication::applicationDidFinishLaunching() {
    auto& director = qe::Director::instance();
    InitSource();
    director.setAnimationInterval(1.0 / 60);
    m_nVoiceState = qe::UserDefault::instance().getIntegerForKey("VoiceState", 0);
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
    if (m_nVoiceState == 0) qe::AudioEngine::instance().resumeBackgroundMusic();
}
