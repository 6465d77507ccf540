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
    m_pBackground = addArt("background_dress.png", -2);
    createBody();
    InitHuman();
    InitFace();
    showAdmobJNI();
    return true;
}

void DressUp::touchesBegan(const TouchSet&) { foldToolBar(); }

void DressUp::touchesEnded(const TouchSet&) { logf("dress-up: touch ended"); }
