#include "app/game_application.h"

#include "app/game_state.h"
#include "scenes/loading.h"

std::vector<std::string> GameApplication::searchPaths() {
    return {"anniu",
            "dressup",
            "dressup/bag",
            "dressup/cloth",
            "dressup/cloth/lianYiQun",
            "dressup/cloth/shangYi",
            "dressup/cloth/xiaYi",
            "dressup/erZhui",
            "dressup/hair",
            "dressup/hairMake",
            "dressup/handRing",
            "dressup/nodeRing",
            "dressup/shoes",
            "FaceMake/global",
            "FaceMake/page1",
            "FaceMake/page2",
            "fonts",
            "king",
            "MainScene",
            "makeup",
            "makeup/erhuan",
            "makeup/faxing",
            "makeup/jiemao",
            "makeup/jiemao/jiemao",
            "makeup/kouhong/mouthhong",
            "makeup/saihong",
            "makeup/xianglian",
            "makeup/yanjing",
            "makeup/yanxian",
            "makeup/yanying",
            "MianMoMake",
            "street",
            "particle",
            "music"};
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
