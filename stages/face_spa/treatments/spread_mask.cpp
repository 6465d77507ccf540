// The sponge spreads the first face mask, the brush the second: the mask's
// picture is raised over the face and the composite, redrawn as the face
// with the snapshot over it, is what the tool rubs away, so the mask shows
// where it has been.
#include "stages/face_spa/face_make.h"
#include "stages/face_spa/treatments/treatment.h"

using namespace qe;

namespace {

class SpreadMask : public Treatment {
public:
    // `mask` 1 or 2; the z of both mask pictures while it is spread (the
    // other one hidden below the background).
    constexpr SpreadMask(int mask, int firstZ, int secondZ)
        : mask_(mask), firstZ_(firstZ), secondZ_(secondZ) {}

    void pick(FaceMake& stage, int item) const override {
        if (!stage.snapshotFace() || stage.m_nLastTool == item) return;
        // Until a page change, the second shower knows the brush was here.
        if (mask_ == 2) stage.m_bBrushPicked = true;
        stage.m_nLastTool = item;
        stage.reorderChild(stage.m_pMaskLayer1, firstZ_);
        stage.reorderChild(stage.m_pMaskLayer2, secondZ_);
        stage.m_pFaceSnapshot->setBlendFunc(BlendFunc::premultiplied());
        stage.fullRedraw();
    }

private:
    int mask_, firstZ_, secondZ_;
};

const SpreadMask kFirst(1, spa::kZMaskRaised, -5);
const SpreadMask kSecond(2, -3, spa::kZMaskRaised);

}  // namespace

const Treatment& spreadMask(int mask) { return mask == 1 ? kFirst : kSecond; }
