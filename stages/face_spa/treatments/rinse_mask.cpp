// The shower heads rinse a face mask off: the first rinse after its mask
// was spread bakes the mask into the composite, which the shower then rubs
// away, so what shows through is the face below.
#include "stages/face_spa/face_make.h"
#include "stages/face_spa/treatments/treatment.h"

using namespace qe;

namespace {

constexpr const char* kSprayingFrame = "_huasa.png";

class RinseMask : public Treatment {
public:
    // `mask` 1 or 2; the z of both mask pictures while it is rinsed, both
    // below the background: the mask shows only as baked into the composite.
    constexpr RinseMask(int mask, int firstZ, int secondZ)
        : mask_(mask), firstZ_(firstZ), secondZ_(secondZ) {}

    void pick(FaceMake& stage, int item) const override {
        if (!stage.snapshotFace()) return;
        stage.reorderChild(stage.m_pMaskLayer1, firstZ_);
        stage.reorderChild(stage.m_pMaskLayer2, secondZ_);
        stage.m_pFaceSnapshot->setBlendFunc(BlendFunc::premultiplied());
        stage.m_pComposite->beginWithClear(spa::kClear);
        if (bakes(stage, item)) {
            if (mask_ == 2) stage.m_bBrushPicked = false;
            stage.m_nLastTool = item;
            stage.m_pComposite->drawNode(mask_ == 1 ? stage.m_pMaskLayer1 : stage.m_pMaskLayer2);
        }
        stage.m_pComposite->drawNode(stage.m_pFaceSnapshot.get());
        stage.m_pComposite->end();
    }
    void dragStep(FaceMake&, Sprite& tool) const override { tool.setSpriteFrame(kSprayingFrame); }
    void release(FaceMake& stage, int item, Sprite& tool) const override {
        Treatment::release(stage, item, tool);
        tool.setSpriteFrame(spa::kTable[std::size_t(item)].frame);
    }

private:
    // The first mask bakes right after the sponge; the second also after
    // the brush was put down for another tool on its page.
    bool bakes(const FaceMake& stage, int item) const {
        if (mask_ == 1) return stage.m_nLastTool == spa::kSponge;
        return stage.m_nLastTool != item &&
               (stage.m_nLastTool == spa::kBrush || stage.m_bBrushPicked);
    }

    int mask_, firstZ_, secondZ_;
};

const RinseMask kFirst(1, -4, -5);
const RinseMask kSecond(2, -5, -4);

}  // namespace

const Treatment& rinseMask(int mask) { return mask == 1 ? kFirst : kSecond; }
