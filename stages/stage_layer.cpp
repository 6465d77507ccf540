#include "stages/stage_layer.h"

#include "app/game_state.h"
#include "scenes/curtain.h"
#include "scenes/street.h"
#include "scenes/tool_bar.h"

using namespace qe;

void StageLayer::initStage(int stageId, int toolBarZ) {
    m_pCurtain = openCurtain(this, [this] { changeMusic(); }).get();
    m_nStageId = stageId;
    auto toolBar = ToolBar::create();
    m_pToolBar = toolBar.get();
    m_pToolBar->setPosition(0, 0);
    addChild(m_pToolBar, toolBarZ);
    setKeypadEnabled(true);
}

Sprite* StageLayer::addArt(const char* file, int z) {
    Size win = Director::instance().getWinSize();
    auto sprite = Sprite::create(file);
    sprite->setPosition(win.width * 0.5f, win.height * 0.5f);
    sprite->setScale(win.height / 1024.f);
    addChild(sprite.get(), z);
    return sprite.get();
}

void StageLayer::changeMusic() {
    if (m_nVoiceState == 1) AudioEngine::instance().pauseBackgroundMusic();
}

void StageLayer::describeStage(Json&) const {}

void StageLayer::keyBackClicked() { Director::instance().replaceScene(Street::scene().get()); }

void StageLayer::foldToolBar() {
    if (m_nSheZhiIndex == 1) {
        m_nSheZhiIndex = 0;
        m_pToolBar->ButtonSpend();
    }
}
