#include "stages/dress_up/dress_up.h"

#include "app/game_state.h"
#include "app/host_bridge.h"
#include "app/navigation.h"

using namespace qe;

RefPtr<Scene> DressUp::scene() { return sceneWith<DressUp>(); }
RefPtr<DressUp> DressUp::create() { return createLayer<DressUp>(); }

bool DressUp::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::Standard, 0, false);
    initStage(kStageDressUp, 20);
    addArt("background_dress.png", -2);
    addArt("girl_dress.png", -1);
    showAdmobJNI();
    return true;
}

void DressUp::touchesBegan(const TouchSet&) { foldToolBar(); }
