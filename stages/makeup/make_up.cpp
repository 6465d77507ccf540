#include "stages/makeup/make_up.h"

#include "app/game_state.h"
#include "app/host_bridge.h"
#include "app/navigation.h"

using namespace qe;

RefPtr<Scene> MakeUp::scene() { return sceneWith<MakeUp>(); }
RefPtr<MakeUp> MakeUp::create() { return createLayer<MakeUp>(); }

bool MakeUp::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::Standard, 0, false);
    initStage(kStageMakeup, 20);
    // A new visit starts unpainted: the later stages show the defaults
    // until the player paints again.
    EyeShadow.reset();
    EyeLine.reset();
    EyeMao.reset();
    FaceRed.reset();
    MouthRed.reset();
    addArt("background_makeover.png", -1);
    addArt("lian.png", 0);
    showAdmobJNI();
    showChartBoostJNI();
    return true;
}

void MakeUp::touchesBegan(const TouchSet&) { foldToolBar(); }
