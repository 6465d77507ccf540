// The mask workshop (stage 1): eight ingredients, a two-part bowl, a stirrer
// and a recipe book on a table. Ingredients dragged into the bowl pour with
// a frame animation and are recorded once each; the stirrer dragged into the
// bowl stirs for 3 s, after which the recorded set either makes one of the
// two masks (a bowl slides in, a jar pours into it, it slides out) or opens
// the failure dialog, which the next touch closes. Once both masks are made
// the success dialog offers the face spa. The book opens into two pages,
// each with its title picture.
//
// Contracts:
// - Touches begin on the highest index whose bounding box holds them, only
//   while m_bTouchEnable; animations, the book and the dialogs switch it off.
// - Drops are tested every frame while the finger is still down.
// - m_nPourStep and m_nMaskStep live for the whole run: a visit left during
//   an animation leaves them where they were, and the next animation of that
//   kind goes on from there.
#pragma once

#include <array>
#include <vector>

#include "stages/stage_layer.h"

// The stage's state (stages/stage_state.h), in the order `state` shows it.
#define QUELLORA_MASK_WORKSHOP_STATE(MEMBER, MEMBER_AS, ELSEWHERE, VIEW) \
    MEMBER(m_nSelected, -1, int)                                         \
    MEMBER(m_bTouchEnable, true, bool)                                   \
    MEMBER(m_nUsed, {}, std::array<int, 8>)                              \
    MEMBER(m_nMaskDone, 0, int)                                          \
    MEMBER(m_nMaskType, 0, int)                                          \
    MEMBER(m_pszPourFormat, nullptr, const char*)                        \
    ELSEWHERE(m_nPourStep)                                               \
    ELSEWHERE(m_nMaskStep)                                               \
    /* Draggable objects (0 book, 1..8 ingredients, 9 stirrer), retained \
       until the scene is left, and where each one starts. */            \
    MEMBER(m_pItems, {}, std::vector<qe::RefPtr<qe::Sprite>>)            \
    MEMBER_AS(m_ptStart, {}, startsState, std::array<qe::Vec2, 10>)      \
    MEMBER(m_ptBook, {}, qe::Vec2)                                       \
    MEMBER(m_ptPage1, {}, qe::Vec2)                                      \
    MEMBER(m_ptPage2, {}, qe::Vec2)                                      \
    ELSEWHERE(m_pCurtain)                                                \
    /* Children, owned by the graph. */                                  \
    MEMBER(m_pBackground, nullptr, qe::Sprite*)                          \
    MEMBER(m_pTable, nullptr, qe::Sprite*)                               \
    MEMBER(m_pBookGlow, nullptr, qe::Sprite*)                            \
    MEMBER(m_pBowlBack, nullptr, qe::Sprite*)                            \
    MEMBER(m_pBowlFront, nullptr, qe::Sprite*)                           \
    MEMBER_AS(m_pPourNode, nullptr, pourState, qe::Sprite*)              \
    MEMBER(m_pShade, nullptr, qe::Sprite*)                               \
    MEMBER_AS(m_pTitle, nullptr, titleState, qe::Sprite*)                \
    MEMBER(m_pPage1, nullptr, qe::Sprite*)                               \
    MEMBER(m_pPage2, nullptr, qe::Sprite*)                               \
    MEMBER_AS(m_pFailDialog, nullptr, dialogState, qe::Sprite*)          \
    MEMBER_AS(m_pSuccessDialog, nullptr, dialogState, qe::Sprite*)       \
    ELSEWHERE(m_pToolBar)                                                \
    /* The mask animation's bowl and jar; null between masks. */         \
    VIEW(maskBowl, maskPartState(kMaskBowlTag))                          \
    VIEW(maskJar, maskPartState(kMaskJarTag))

class MianMoMake : public StageLayer {
public:
    static qe::RefPtr<qe::Scene> scene();
    static qe::RefPtr<MianMoMake> create();
    bool init() override;
    void onExit() override;

    bool touchBegan(qe::Touch* touch) override;
    void touchMoved(qe::Touch* touch) override;
    void touchEnded(qe::Touch* touch) override;
    // The per-frame drop test.
    void update(float dt) override;
    void describeStage(qe::Json& out) const override;

    void InitActionNode();
    void NodeAction();
    void MeterilIndexInit(int index);
    void JiaoBanAction();
    void JiaoBanEnd();
    bool IsFinishAnyOne();
    void GetMianMoPreAction();
    void GetMianMoAction();
    void GetMianMoAfter();
    void GameSuccessAction();
    void GameSuccessActionEnd(qe::Ref* sender);
    void menuYesCallback(qe::Ref* sender);
    void BookAction();
    void BookActionEnd();

    // True while the dialog is open (scale above 0).
    static bool isOpen(const qe::Node* dialog) { return dialog->getScale() > 0; }

    QUELLORA_STAGE_MEMBERS(QUELLORA_MASK_WORKSHOP_STATE)

    // Run-long animation steps (see the contracts above).
    static int m_nPourStep;
    static int m_nMaskStep;
    // Their values at the start of a run (a new process; tests).
    static void resetRunCounters();

private:
    qe::Vec2 bgPoint(double fx, double fy) const;
    qe::Vec2 winPoint(double fx, double fy) const;
    qe::Sprite* addItem(qe::RefPtr<qe::Sprite> sprite, qe::Vec2 at, float scale, int z);
    void closeBook();
    // The `state` forms of members with a shape of their own: the starts
    // of the objects made; the pour and the mask's bowl (tag kMaskBowlTag)
    // or jar (kMaskJarTag) with the frame they show.
    qe::Json startsState(const std::array<qe::Vec2, 10>& starts) const;
    qe::Json pourState(const qe::Sprite* pour) const;
    qe::Json maskPartState(int tag) const;
    float m_fBgW = 0, m_fBgH = 0;  // displayed size of the background
};
