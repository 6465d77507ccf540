/*
 * Maps the effect in a table row to the object that carries it out, and gives the behaviour a
 * treatment has unless it overrides it: nothing on pick, drag or sweep, and a flight home on
 * release. The treatments are shared const objects, so what has been done to the face is kept in
 * the FaceMake passed to them. The centre square used by the eye mask and the puff is also worked
 * out here.
 */
#include "stages/face_spa/treatments/treatment.h"

#include "app/layout.h"
#include "stages/face_spa/face_make.h"

using namespace qe;

void Treatment::pick(FaceMake&, int) const {}
void Treatment::dragStep(FaceMake&, Sprite&) const {}
void Treatment::sweepPoint(FaceMake&, Vec2) const {}
void Treatment::release(FaceMake& stage, int item, Sprite&) const { stage.sendHome(item); }

const Treatment& treatmentOf(spa::Effect effect) {
    static const Treatment rowOnly;
    switch (effect) {
        case spa::Effect::None:
            return rowOnly;
        case spa::Effect::SpreadFirstMask:
            return spreadMask(1);
        case spa::Effect::RinseFirstMask:
            return rinseMask(1);
        case spa::Effect::SpreadSecondMask:
            return spreadMask(2);
        case spa::Effect::RinseSecondMask:
            return rinseMask(2);
        case spa::Effect::EyeMask:
            return eyeMask();
        case spa::Effect::Steam:
            return steam();
        case spa::Effect::WipeDrops:
            return wipeDrops();
        case spa::Effect::PierceBlemishes:
            return pierceBlemishes();
        case spa::Effect::PluckHairs:
            return pluckHairs();
        case spa::Effect::PowderFreckles:
            return powderFreckles();
    }
    return rowOnly;
}

// Follows the window's height alone: at 768 x 1024 the half side is 200, so the square spans x 184
// to 584 and y 312 to 712.
Rect spa::centreSquare() {
    const Size w = winSize();
    const double half = kCentreSquareHalf * artScaleH(w);
    return Rect(float(0.5 * w.width - half), float(0.5 * w.height - half), float(2 * half),
                float(2 * half));
}
