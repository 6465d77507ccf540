#include "stages/face_spa/face_make.h"

#include "app/game_state.h"
#include "app/host_bridge.h"
#include "app/navigation.h"

using namespace qe;

RefPtr<Scene> FaceMake::scene() { return sceneWith<FaceMake>(); }
RefPtr<FaceMake> FaceMake::create() { return createLayer<FaceMake>(); }

bool FaceMake::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::Targeted, 0, false);
    initStage(kStageFaceSpa, 20);
    addArt("background_mask.png", -2);
    addArt("renwu_mask.png", -1);
    showAdmobJNI();
    return true;
}

bool FaceMake::touchBegan(Touch*) {
    foldToolBar();
    return true;
}
