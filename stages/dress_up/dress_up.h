// The dress-up stage: the girl made up in the earlier stages, a bar of ten
// outfit categories along the bottom and, for the open category, a framed
// list of items on the right; a touched item dresses her at once (with
// sparkles for garments) and is stored in the shared outfit indices, so the
// show stage wears the same.
#pragma once

#include "stages/dress_up/dress_up_layout.h"
#include "stages/girl/girl_figure.h"

class ListView;

// The stage's state (stages/stage_state.h), in the order `state` shows it;
// the girl's figure follows (GirlStage). A list shows its count, name
// pattern and scroll offset too.
#define QUELLORA_DRESS_UP_STATE(MEMBER, MEMBER_AS, ELSEWHERE, VIEW)       \
    /* The open (or last open) category + 1, 0 before any; the categories \
       whose scroll-in played this visit. */                              \
    MEMBER(m_nCurKind, 0, int)                                            \
    MEMBER(m_bKindOpened, {}, std::array<bool, dress_layout::kKindCount>) \
    /* Children, owned by the graph. */                                   \
    MEMBER_AS(m_pBackground, nullptr, pictureNodeState, qe::Sprite*)      \
    MEMBER(m_pListFrame, nullptr, qe::Sprite*)                            \
    MEMBER(m_pBarFrame, nullptr, qe::Sprite*)                             \
    MEMBER_AS(m_pItemList, nullptr, listState, ListView*)                 \
    MEMBER_AS(m_pKindList, nullptr, listState, ListView*)                 \
    ELSEWHERE(m_pCurtain)

class DressUp : public GirlStage {
public:
    static qe::RefPtr<qe::Scene> scene();
    static qe::RefPtr<DressUp> create();
    DressUp() : GirlStage(kDressUpFigure) {}
    // The toolbar's restart of this stage begins with the first dress, no
    // top or bottom and the first shoes and crown; hair and accessories
    // stay as they were.
    static void restartOutfit();
    bool init() override;

    // The category bar's callback (index 0..9): opens the item list on that
    // category, switches to it, or closes the list when it is the open one.
    void touchOnHlistByIndex(int index);
    // The item list's callback: dresses her in item `index` of the open
    // category; nothing while the list is closed.
    void touchOnListByIndex(int index);

    // The stage's own touches: a touch first folds an open settings fan.
    void touchesBegan(const qe::TouchSet& touches) override;
    void touchesEnded(const qe::TouchSet& touches) override;
    void describeStage(qe::Json& out) const override;

    QUELLORA_STAGE_MEMBERS(QUELLORA_DRESS_UP_STATE)
};
