#include "stages/show/king.h"

#include "app/game_state.h"
#include "app/host_bridge.h"
#include "app/navigation.h"

using namespace qe;

RefPtr<Scene> King::scene() {
    auto scene = sceneWith<King>();
    showChartBoostJNI();
    return scene;
}
RefPtr<King> King::create() { return createLayer<King>(); }

bool King::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::Targeted, 0, false);
    initStage(kStageShow, 10);
    addArt("kingBackGround1.png", -2);
    Size win = Director::instance().getWinSize();
    addArt("girl_dress.png", 3)
        ->setPosition(win.width * 0.5f - win.width * 0.145756f,
                      win.height * 0.5f - win.height * 0.0567867f);
    hideAdmobJNI();
    return true;
}

bool King::touchBegan(Touch*) {
    foldToolBar();
    return true;
}
