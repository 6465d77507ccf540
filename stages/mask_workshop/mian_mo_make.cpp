#include "stages/mask_workshop/mian_mo_make.h"

#include "app/game_state.h"
#include "app/host_bridge.h"
#include "app/navigation.h"

using namespace qe;

RefPtr<Scene> MianMoMake::scene() { return sceneWith<MianMoMake>(); }
RefPtr<MianMoMake> MianMoMake::create() { return createLayer<MianMoMake>(); }

bool MianMoMake::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::Targeted, 0, false);
    initStage(kStageMaskWorkshop, 16);
    addArt("beijing.png", 0);
    addArt("zhuomian.png", 2);
    showAdmobJNI();
    showChartBoostJNI();
    return true;
}

bool MianMoMake::touchBegan(Touch*) {
    foldToolBar();
    return true;
}
