// The steamer, held for more than two seconds (the stage's update counts
// them), then moved: every drop not yet on the face appears at its place
// and runs down.
#include "app/layout.h"
#include "stages/face_spa/face_make.h"
#include "stages/face_spa/treatments/treatment.h"

using namespace qe;

namespace {

class Steam : public Treatment {
public:
    void sweepPoint(FaceMake& stage, Vec2) const override {
        if (!stage.m_bSteamReady) return;
        const float t = artScaleW(spa::winSize());
        for (std::size_t i = 0; i < stage.m_pDrops.size(); ++i) {
            if (stage.m_nDropShown[i] != 0) continue;
            stage.m_nDropShown[i] = 1;
            Sprite* drop = stage.m_pDrops[i].get();
            drop->setOpacity(255);
            drop->setVisible(true);
            const Vec2 home = stage.m_ptDropHome[i];
            drop->runAction(
                MoveTo::create(spa::kDropRunSeconds, {home.x, float(home.y - spa::kDropRun * t)})
                    .get());
        }
    }
};

const Steam kSteam;

}  // namespace

const Treatment& steam() { return kSteam; }
