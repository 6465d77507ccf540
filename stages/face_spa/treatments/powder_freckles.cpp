// The powder puff: held in the centre square it fades the freckles out
// over three seconds, once.
#include "stages/face_spa/face_make.h"
#include "stages/face_spa/treatments/treatment.h"

using namespace qe;

namespace {

class PowderFreckles : public Treatment {
public:
    void sweepPoint(FaceMake& stage, Vec2 at) const override {
        if (stage.m_bFrecklesGone || !spa::centreSquare().containsPoint(at)) return;
        stage.m_bFrecklesGone = true;
        stage.m_pFreckles->runAction(FadeOut::create(spa::kFreckleFadeSeconds).get());
    }
};

const PowderFreckles kPowderFreckles;

}  // namespace

const Treatment& powderFreckles() { return kPowderFreckles; }
