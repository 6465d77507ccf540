// The show stage: the finished girl (her figure and a snapshot of it over
// her) beside a prince, before one of two backgrounds. The girl and the
// prince can be dragged anywhere; two pulsing buttons in the lower right
// switch the background and show or hide the prince, acting where a touch
// ends.
#pragma once

#include "stages/girl/girl_figure.h"
#include "stages/show/show_layout.h"

// The stage's state (stages/stage_state.h), in the order `state` shows it;
// the girl's figure follows (GirlStage).
#define QUELLORA_SHOW_STATE(MEMBER, MEMBER_AS, ELSEWHERE, VIEW)      \
    MEMBER(m_nBgIndex, 1, int)                                       \
    MEMBER(m_bMoveGirl, false, bool)                                 \
    MEMBER(m_bMovePrince, false, bool)                               \
    /* Children, owned by the graph. */                              \
    MEMBER_AS(m_pBackground, nullptr, pictureNodeState, qe::Sprite*) \
    MEMBER(m_pPrince, nullptr, qe::Sprite*)                          \
    MEMBER(m_pChangeBgButton, nullptr, qe::Sprite*)                  \
    MEMBER(m_pPrinceButton, nullptr, qe::Sprite*)                    \
    ELSEWHERE(m_pCurtain)

class King : public GirlStage {
public:
    // A new scene with the stage; every scene made asks the host for an
    // interstitial.
    static qe::RefPtr<qe::Scene> scene();
    static qe::RefPtr<King> create();
    King() : GirlStage(kShowFigure) {}
    bool init() override;

    // The girl's grab zone: a band 200 units (of H / 1024) wide and one
    // window high, centred on the snapshot; bounds included.
    bool IsContentInHuman(qe::Vec2 p) const;

    bool touchBegan(qe::Touch* touch) override;
    void touchMoved(qe::Touch* touch) override;
    void touchEnded(qe::Touch* touch) override;
    void describeStage(qe::Json& out) const override;

    QUELLORA_STAGE_MEMBERS(QUELLORA_SHOW_STATE)
};
