// The tweezers pluck one stray hair at a time: the hair under their tips
// fades while a loose hair falls turning from its place, and the tweezers,
// while held, open and shut in steps of a tenth of a second.
#include "app/layout.h"
#include "stages/face_spa/face_make.h"
#include "stages/face_spa/treatments/treatment.h"

using namespace qe;

namespace {

class PluckHairs : public Treatment {
public:
    void sweepPoint(FaceMake& stage, Vec2 tips) const override {
        // One sprite serves as the loose hair for every pluck, so a second pluck during its fall
        // would pull it out of its flight.
        if (!stage.m_bPlucking) stage.ZaMeiRun(tips);
    }
};

const PluckHairs kPluckHairs;

}  // namespace

const Treatment& pluckHairs() { return kPluckHairs; }

void FaceMake::ZaMeiRun(Vec2 q) {
    const float s = artScaleH(spa::winSize());
    auto fadeHair = FadeOut::create(spa::kHairFadeSeconds);
    auto fadeFlight = FadeOut::create(spa::kHairFlightSeconds);
    auto turn = RotateBy::create(spa::kHairFlightSeconds, spa::kHairTurn);
    auto fall = MoveBy::create(spa::kHairFlightSeconds, {0, float(-spa::kHairFall * s)});
    int chosen = -1;
    // Plucked hairs are skipped, so where boxes overlap the tips can still take the next one. With
    // none left under them, nothing on the stage changes.
    for (int i = 0; i < 10; ++i)
        if (m_pHairs[std::size_t(i)]->boundingBox().containsPoint(q) &&
            m_nHairPlucked[std::size_t(i)] == 0) {
            chosen = i;
            break;
        }
    if (chosen < 0) return;
    m_bPlucking = true;
    m_pFlyingHair->setVisible(true);
    const spa::FacePoint& f = spa::kHairs[std::size_t(chosen)];
    m_pFlyingHair->setPosition(facePoint(f.kx, f.ky));
    m_nHairPlucked[std::size_t(chosen)] = 1;
    m_pHairs[std::size_t(chosen)]->runAction(fadeHair.get());
    m_pFlyingHair->runAction(fadeFlight.get());
    m_pFlyingHair->runAction(turn.get());
    // The end of the fall clears m_bPlucking, so the next hair has to wait out kHairFlightSeconds.
    m_pFlyingHair->runAction(
        Sequence::create({fall, CallFunc::create([this] { ZaMeiRunEnd(); })}).get());
    ZameiJiaRun();
}

void FaceMake::ZaMeiRunEnd() { m_bPlucking = false; }

// Shows one picture per call and, while the tweezers are held, schedules the next call. From step
// 1, the calls at 0 to 0.4 s alternate the pictures; the sixth, at 0.5 s, finds step 6 and ends
// the chain, well before the one-second flight allows another pluck.
void FaceMake::ZameiJiaRun() {
    Sprite* tweezers = m_pItems.size() > spa::kTweezers ? m_pItems[spa::kTweezers].get() : nullptr;
    if (!tweezers) return;
    const bool held = m_nCurTool == spa::kTweezers;
    const int step = m_nTweezerStep;
    auto again = [this] {
        runAction(Sequence::create({DelayTime::create(spa::kPinchStepSeconds),
                                    CallFunc::create([this] { ZameiJiaRun(); })})
                      .get());
    };
    if (held && (step == 1 || step == 3 || step == 5)) {
        ++m_nTweezerStep;
        tweezers->setSpriteFrame("meijia.png");
        again();
    } else if (held && (step == 2 || step == 4)) {
        ++m_nTweezerStep;
        tweezers->setSpriteFrame("meijia_.png");
        again();
    } else {
        // Also reached when a pending call finds the tweezers no longer held, so the next pluck
        // starts from step 1.
        m_nTweezerStep = 1;
        tweezers->setSpriteFrame("meijia_.png");
    }
}
