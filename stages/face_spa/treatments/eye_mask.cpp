// The eye mask, taken from its plate: let go in the centre square it lies
// on the eyes for a second, then slides off downwards and fades, taking
// the dark circles with it; let go anywhere else it flies back.
#include "app/layout.h"
#include "stages/face_spa/face_make.h"
#include "stages/face_spa/treatments/treatment.h"

using namespace qe;

namespace {

class EyeMask : public Treatment {
public:
    void release(FaceMake& stage, int item, Sprite& mask) const override {
        if (!spa::centreSquare().containsPoint(mask.getPosition())) {
            Treatment::release(stage, item, mask);
            return;
        }
        const float s = artScaleH(spa::winSize());
        mask.setVisible(false);
        auto applied = Sprite::createWithSpriteFrameName("yanmo.png");
        applied->setScale(s);
        const Vec2 at = stage.facePoint(spa::kDarkCircles.kx, spa::kDarkCircles.ky);
        applied->setPosition(float(at.x + spa::kEyeMaskDx * s), float(at.y + spa::kEyeMaskDy * s));
        mask.setPosition(stage.m_ptHome[std::size_t(item)]);
        stage.addChild(applied.get(), spa::kZAppliedEyeMask, spa::kAppliedEyeMaskTag);
        stage.runAction(Sequence::create({DelayTime::create(spa::kEyeMaskRestSeconds),
                                          CallFunc::create([&stage, applied] {
                                              stage.YanMoActionEnd(applied.get());
                                          })})
                            .get());
    }
};

const EyeMask kEyeMask;

}  // namespace

const Treatment& eyeMask() { return kEyeMask; }

void FaceMake::YanMoActionEnd(Node* applied) {
    m_pDarkCircles->setVisible(false);
    if (!applied) applied = getChildByTag(spa::kAppliedEyeMaskTag);
    if (!applied || applied->getParent() != this) return;
    applied->runAction(
        MoveTo::create(spa::kEyeMaskLeaveSeconds, {spa::winSize().width * 0.5f, 0}).get());
    applied->runAction(
        Sequence::create({FadeOut::create(spa::kEyeMaskLeaveSeconds),
                          CallFunc::create([this, applied] { YanMoActionVisible(applied); })})
            .get());
}

void FaceMake::YanMoActionVisible(Node* applied) {
    // Each drop takes away its own applied mask: two drops in a row share
    // the tag, and removing by tag alone would leave the second on the eyes.
    if (applied && applied->getParent() == this)
        removeChild(applied, true);
    else
        removeChildByTag(spa::kAppliedEyeMaskTag, true);
    m_pItems[spa::kEyeMask]->setVisible(true);
}
