// The towel wipes the drops in the square above and right of where it is
// held; each fades, and once faded goes back to its place, hidden.
#include "app/layout.h"
#include "stages/face_spa/face_make.h"
#include "stages/face_spa/treatments/treatment.h"

using namespace qe;

namespace {

constexpr const char* kWipingFrame = "maojin2.png";

class WipeDrops : public Treatment {
public:
    // Called at each drag step, so the wiping picture stays on until release() puts the table's
    // picture back.
    void dragStep(FaceMake&, Sprite& towel) const override { towel.setSpriteFrame(kWipingFrame); }
    void sweepPoint(FaceMake& stage, Vec2 at) const override {
        const float side = float(spa::kTowelReach * artScaleW(spa::winSize()));
        // `at` is the square's lower-left corner, not its centre: with a side of 100 and the towel
        // working at (200, 300), drops from (200, 300) to (300, 400) are wiped.
        const Rect wipe(at.x, at.y, side, side);
        for (std::size_t i = 0; i < stage.m_pDrops.size(); ++i) {
            Sprite* drop = stage.m_pDrops[i].get();
            if (!wipe.containsPoint(drop->getPosition())) continue;
            stage.m_nDropShown[i] = 0;
            // A drop may be hit again by the next sweep point; stopping its actions first keeps
            // two fades from running on it at once.
            drop->stopAllActions();
            drop->runAction(Sequence::create({FadeOut::create(spa::kDropFadeSeconds),
                                              CallFunc::create([&stage] { stage.waterRunEnd(); })})
                                .get());
        }
    }
    void release(FaceMake& stage, int item, Sprite& towel) const override {
        Treatment::release(stage, item, towel);
        towel.setSpriteFrame(spa::kTable[std::size_t(item)].frame);
    }
};

const WipeDrops kWipeDrops;

}  // namespace

const Treatment& wipeDrops() { return kWipeDrops; }

// Ends a fade. It is told no index and finds the wiped drops by their zero in m_nDropShown.
void FaceMake::waterRunEnd() {
    for (std::size_t i = 0; i < m_pDrops.size(); ++i) {
        if (m_nDropShown[i] != 0) continue;
        m_pDrops[i]->setVisible(false);
        m_pDrops[i]->setPosition(m_ptDropHome[i]);
    }
}
