// The needle: a blemish under its tip turns to its pierced picture and
// fades, once.
#include "stages/face_spa/face_make.h"
#include "stages/face_spa/treatments/treatment.h"

using namespace qe;

namespace {

class PierceBlemishes : public Treatment {
public:
    void sweepPoint(FaceMake& stage, Vec2 tip) const override {
        for (int k = 1; k <= 7; ++k)
            if (stage.m_pBlemishes[std::size_t(k)]->boundingBox().containsPoint(tip)) {
                // The lowest-numbered blemish under the tip ends the search, pierced or not, so
                // one sweep point acts on at most one.
                stage.FenciStateUpdate(k);
                return;
            }
    }
};

const PierceBlemishes kPierceBlemishes;

}  // namespace

const Treatment& pierceBlemishes() { return kPierceBlemishes; }

void FaceMake::FenciStateUpdate(int k) {
    // Numbers 1 to 7 index these arrays directly, while spa::kBlemishes starts at 0. The done flag
    // keeps later sweep points from starting the fade again.
    if (k < 1 || k > 7 || m_nBlemishDone[std::size_t(k)] != 0) return;
    m_nBlemishDone[std::size_t(k)] = 1;
    Sprite* b = m_pBlemishes[std::size_t(k)];
    b->setSpriteFrame("fenci.png");
    b->runAction(FadeOut::create(spa::kBlemishFadeSeconds).get());
}
