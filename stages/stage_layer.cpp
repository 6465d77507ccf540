/*
 * Gives stages their common set-up, a helper for full-height pictures, the sound rule and the way
 * back to the street.
 */
#include "stages/stage_layer.h"

#include "app/game_state.h"
#include "app/layout.h"
#include "scenes/street.h"

using namespace qe;

void StageLayer::initStage(int stageId, int toolBarZ) {
    addCurtain();
    m_nStageId = stageId;
    addToolBar(toolBarZ);
    setKeypadEnabled(true);
}

Sprite* StageLayer::addArt(const char* file, int z) {
    Size win = Director::instance().getWinSize();
    auto sprite = Sprite::create(file);
    sprite->setPosition(win.width * 0.5f, win.height * 0.5f);
    sprite->setScale(artScaleH(win));
    // The graph now holds the sprite, so the plain pointer returned stays good while it remains a
    // child.
    addChild(sprite.get(), z);
    return sprite.get();
}

void StageLayer::changeMusic() {
    if (m_nVoiceState == 1) AudioEngine::instance().pauseBackgroundMusic();
}

void StageLayer::describeStage(Json&) const {}

void StageLayer::keyBackClicked() { Director::instance().replaceScene(Street::scene().get()); }
