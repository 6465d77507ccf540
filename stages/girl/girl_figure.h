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

// The figure's state (stages/stage_state.h), in the order `state` shows it:
// each sprite as a node with its "picture"; the face also with its
// "children" (in drawing order, each with its "picture" and "tag").
#define QUELLORA_GIRL_FIGURE_STATE(MEMBER, MEMBER_AS, ELSEWHERE, VIEW)    \
    /* Children, owned by the graph. */                                   \
    MEMBER_AS(m_pBody, nullptr, pictureNodeState, qe::Sprite*)            \
    MEMBER_AS(m_pUnderwearBottom, nullptr, pictureNodeState, qe::Sprite*) \
    MEMBER_AS(m_pUnderwearTop, nullptr, pictureNodeState, qe::Sprite*)    \
    MEMBER_AS(m_pHair, nullptr, pictureNodeState, qe::Sprite*)            \
    MEMBER_AS(m_pCrown, nullptr, pictureNodeState, qe::Sprite*)           \
    MEMBER_AS(m_pShoes, nullptr, pictureNodeState, qe::Sprite*)           \
    MEMBER_AS(m_pDress, nullptr, pictureNodeState, qe::Sprite*)           \
    MEMBER_AS(m_pBottom, nullptr, pictureNodeState, qe::Sprite*)          \
    MEMBER_AS(m_pTop, nullptr, pictureNodeState, qe::Sprite*)             \
    MEMBER_AS(m_pBracelet, nullptr, pictureNodeState, qe::Sprite*)        \
    MEMBER_AS(m_pBag, nullptr, pictureNodeState, qe::Sprite*)             \
    MEMBER_AS(m_pNecklace, nullptr, pictureNodeState, qe::Sprite*)        \
    MEMBER_AS(m_pEarrings, nullptr, pictureNodeState, qe::Sprite*)        \
    MEMBER_AS(m_pFace, nullptr, faceState, qe::Sprite*)                   \
    /* Held until the scene is left. */                                   \
    MEMBER(m_pSnapshot, {}, qe::RefPtr<qe::RenderTexture>)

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

    QUELLORA_STAGE_MEMBERS(QUELLORA_GIRL_FIGURE_STATE)

protected:
    explicit GirlStage(const FigurePlacement& placement) : placement_(placement) {}
    // The figure's members for the stage's `state` object, after the
    // stage's own.
    void describeFigure(qe::Json& out) const;

private:
    qe::Node* layerParent();
    void setUnderwear();
    const FigurePlacement& placement_;
};

// nodeState() of a sprite plus the "picture" it shows (its node name).
qe::Json pictureNodeState(const qe::Node* node);
