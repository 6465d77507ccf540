// The dressed girl of the dress-up and show stages: body, two underwear
// pieces, ten outfit layers chosen by the shared outfit indices, and a face
// carrying the eyebrows, the eyes and the painted make-up layers, with a
// snapshot of the face (dress-up) or of the whole figure (show).
//
// One composition serves both stages; where they differ, a FigurePlacement
// (one constant per stage, in its layout header) says how. The calls are made in this
// order: createBody(), InitHuman(), InitFace(); FreshHuman() afterwards, as
// often as the outfit changes.
//
// Every sprite of the figure carries its picture's name as its node name
// ("lianyiqun3.png", or the shared layer it was made from, "EyeShadow"), so
// `state` can tell what she wears.
#pragma once

#include "base/json.h"
#include "stages/girl/figure_placement.h"
#include "stages/stage_layer.h"

class GirlStage : public StageLayer {
public:
    // Creates the body and both underwear pieces, placed and added.
    void createBody();
    // Creates, shows or hides, places and adds the ten outfit layers and sets
    // the underwear; layers not worn are added hidden so FreshHuman() can
    // swap their pictures later.
    void InitHuman();
    // Creates the snapshot and the face with its children, places and adds
    // the face, takes the snapshot once, takes the blush off the live face
    // and, in the show stage, moves body and snapshot to their place.
    void InitFace();
    // Re-reads the ten outfit indices: pictures and visibility only.
    void FreshHuman();

    // Leaving the scene drops the snapshot.
    void onExit() override;

    qe::Sprite* m_pBody = nullptr;
    qe::Sprite* m_pUnderwearBottom = nullptr;
    qe::Sprite* m_pUnderwearTop = nullptr;
    qe::Sprite* m_pHair = nullptr;
    qe::Sprite* m_pCrown = nullptr;
    qe::Sprite* m_pShoes = nullptr;
    qe::Sprite* m_pDress = nullptr;
    qe::Sprite* m_pBottom = nullptr;
    qe::Sprite* m_pTop = nullptr;
    qe::Sprite* m_pBracelet = nullptr;
    qe::Sprite* m_pBag = nullptr;
    qe::Sprite* m_pNecklace = nullptr;
    qe::Sprite* m_pEarrings = nullptr;
    qe::Sprite* m_pFace = nullptr;
    qe::RefPtr<qe::RenderTexture> m_pSnapshot;

protected:
    explicit GirlStage(const FigurePlacement& placement) : placement_(placement) {}
    // The figure's members for the stage's `state` object: each sprite as a
    // node with its "picture"; the face also with its "children" (in drawing
    // order, each with its "picture" and "tag"); the snapshot.
    void describeFigure(qe::Json& out) const;

private:
    qe::Node* layerParent();
    void setUnderwear();
    const FigurePlacement& placement_;
};

// nodeState() of a sprite plus the "picture" it shows (its node name).
qe::Json pictureNodeState(const qe::Node* node);
