// The face spa: the girl in her towel with dark circles, seven blemishes,
// freckles and ten stray hairs; a five-page dressing table of eleven tools
// and five props; the two face masks spread and rinsed on a window-sized
// composite that lies over the face sprites; and one treatment per flaw.
// Each item of the table is a row of spa::kTable (face_spa_layout.h); what
// a tool does beyond its row is its Treatment (treatments/treatment.h).
//
// Contracts:
//  - One touch at a time (targeted, priority 0, not swallowing). A touch is
//    a tap (no move beyond 10 points), a long press, a swipe of the table or
//    a drag of the current tool; touches do nothing but fold the toolbar
//    until the table has slid in.
//  - Every move event of a drag applies the tool's treatment at points one
//    point apart from the finger back to its previous place, so a fast
//    stroke leaves no gap.
//  - Masks never paint colour: the sponge, brush and shower heads erase the
//    composite and what shows through is what lies beneath it (a raised mask
//    picture, or the face sprites). A snapshot of the composite taken at each
//    pick of those four tools carries the picture across rebuilds.
//  - The spot treatments act on the face sprites only; flags only go from 0
//    to 1 within a visit except the drops' and the hair flight's.
#pragma once

#include <array>

#include "stages/dressing_table.h"
#include "stages/face_spa/face_spa_layout.h"
#include "stages/stage_layer.h"

// The stage's state (stages/stage_state.h), in the order `state` shows it.
#define QUELLORA_FACE_SPA_STATE(MEMBER, MEMBER_AS, ELSEWHERE, VIEW)                    \
    /* The touch, the table and the treatments. */                                     \
    MEMBER(m_nCurTool, -1, int)                                                        \
    MEMBER(m_nLastTool, -1, int)                                                       \
    MEMBER(m_bDragging, false, bool)                                                   \
    MEMBER(m_bSwipeRight, false, bool)                                                 \
    MEMBER(m_nPage, 1, int)                                                            \
    MEMBER(m_nLastPage, 1, int)                                                        \
    MEMBER(m_bTouchEnable, false, bool)                                                \
    MEMBER(m_bTableMoving, false, bool)                                                \
    MEMBER(m_bBrushPicked, false, bool)                                                \
    MEMBER(m_bFrecklesGone, false, bool)                                               \
    MEMBER(m_nBlemishDone, {}, std::array<int, 8>) /* 1..7; 0 unused */                \
    MEMBER(m_nHairPlucked, {}, std::array<int, 10>)                                    \
    MEMBER(m_nDropShown, {}, std::array<int, 5>)                                       \
    MEMBER(m_bPlucking, false, bool)                                                   \
    MEMBER(m_fSwipeStep, 0, float)                                                     \
    MEMBER(m_fSteamTime, 0, float)                                                     \
    MEMBER(m_bSteamReady, false, bool)                                                 \
    MEMBER(m_bShowerSound, false, bool)                                                \
    MEMBER(m_nShowerSoundId, 0, unsigned)                                              \
    MEMBER(m_bBlushSound, false, bool)                                                 \
    MEMBER(m_nBlushSoundId, 0, unsigned)                                               \
    MEMBER(m_fPressTime, 0, float)                                                     \
    MEMBER(m_ptTouchBegan, {}, qe::Vec2)                                               \
    MEMBER(m_ptHome, {}, std::array<qe::Vec2, 11>)                                     \
    MEMBER(m_ptDropHome, {}, std::array<qe::Vec2, 5>)                                  \
    ELSEWHERE(m_nTweezerStep)                                                          \
    ELSEWHERE(m_pCurtain)                                                              \
    ELSEWHERE(m_pToolBar)                                                              \
    /* Children that stay in the stage while it lives (owned by the graph),            \
       but for the RefPtr ones: the stage also holds those until it is left            \
       (the composite, drops and table), or they are never in the scene and            \
       only drawn into the composite (the eraser, the snapshot per pick). */           \
    MEMBER(m_pBackground, nullptr, qe::Sprite*)                                        \
    MEMBER(m_pGirl, nullptr, qe::Sprite*)                                              \
    MEMBER(m_pHeadTowel, nullptr, qe::Sprite*)                                         \
    MEMBER(m_pTableSprite, nullptr, qe::Sprite*)                                       \
    MEMBER(m_pMaskLayer1, nullptr, qe::Sprite*)                                        \
    MEMBER(m_pMaskLayer2, nullptr, qe::Sprite*)                                        \
    MEMBER(m_pComposite, {}, qe::RefPtr<qe::RenderTexture>)                            \
    MEMBER(m_pDarkCircles, nullptr, qe::Sprite*)                                       \
    MEMBER_AS(m_pBlemishes, {}, blemishesState, std::array<qe::Sprite*, 8>) /* 1..7 */ \
    MEMBER(m_pHairs, {}, std::array<qe::Sprite*, 10>)                                  \
    MEMBER(m_pFlyingHair, nullptr, qe::Sprite*)                                        \
    MEMBER(m_pDrops, {}, std::vector<qe::RefPtr<qe::Sprite>>)                          \
    MEMBER(m_pFreckles, nullptr, qe::Sprite*)                                          \
    MEMBER(m_pEraser, {}, qe::RefPtr<qe::Sprite>)                                      \
    MEMBER_AS(m_pFaceSnapshot, {}, snapshotState, qe::RefPtr<qe::Sprite>)              \
    MEMBER(m_pSprayParticle, nullptr, qe::ParticleSystem*)                             \
    MEMBER(m_pPowderParticle, nullptr, qe::ParticleSystem*)                            \
    MEMBER(m_pFoundationParticle, nullptr, qe::ParticleSystem*)                        \
    MEMBER(m_pSteamParticle, nullptr, qe::ParticleSystem*)                             \
    MEMBER(m_pItems, {}, DressingTable::Items)                                         \
    /* The applied eye masks of drops still running. */                                \
    VIEW(appliedEyeMasks, appliedEyeMasksState())

class FaceMake : public StageLayer {
public:
    static qe::RefPtr<qe::Scene> scene();
    static qe::RefPtr<FaceMake> create();
    bool init() override;
    void onExit() override;
    void update(float dt) override;  // the steam timer
    void describeStage(qe::Json& out) const override;

    bool touchBegan(qe::Touch* touch) override;
    void touchMoved(qe::Touch* touch) override;
    void touchEnded(qe::Touch* touch) override;

    void TouchEnable() { m_bTouchEnable = true; }

    // Dressing table.
    void InitHuaZhuangTai();
    bool IsTouchedOnDesk(qe::Vec2 point) const;
    void HuaZhuangTaiMove(float step);
    void HuaZhuangTaiMoveEnd();
    void ToolsTouchEnd();

    // Tool handling.
    void ToolsTouch(qe::Vec2 point);
    void LongPress(float dt);
    void activeTools();
    void TouchedToolsMove(qe::Vec2 point);
    void ToolsMoveEnd();

    // Face masks.
    void StoreRenderImage();
    // Takes the snapshot a mask tool's pick starts from; false without a
    // composite or when it cannot be taken.
    bool snapshotFace();
    // The composite redrawn whole: the face with its flaws, the snapshot
    // over them, the towel on top.
    void fullRedraw();

    // Spot treatments.
    void InitParticle();
    void FenciStateUpdate(int k);
    void ZaMeiRun(qe::Vec2 q);
    void ZaMeiRunEnd();
    void ZameiJiaRun();
    // The applied eye mask's steps; `applied` is the sprite of that drop
    // (null: the stage's child with the applied mask's tag).
    void YanMoActionEnd(qe::Node* applied = nullptr);
    void YanMoActionVisible(qe::Node* applied = nullptr);
    void waterRunEnd();

    // Where a face point (face_spa_layout.h) lies in the window.
    qe::Vec2 facePoint(double kx, double ky) const;
    // Tool `item` flies back to its rest point, upright.
    void sendHome(int item);

    QUELLORA_STAGE_MEMBERS(QUELLORA_FACE_SPA_STATE)

    // The tweezers' pinch frame step, shared by every visit; 1 at start-up.
    static int m_nTweezerStep;

    // The dressing table's page rules of this stage.
    static PagedStripRules tableRules();

private:
    qe::Vec2 restPoint(int item) const;
    // The row of the current tool; null while none is.
    const spa::Item* heldRow() const;
    // Where the current tool works when it stands at p: its row's reach.
    qe::Vec2 workPoint(qe::Vec2 p) const;
    // One sweep point of a spot treatment, at the tool's own position (so a
    // move repeats it once per point).
    void sweepStep();
    qe::ParticleSystem* emitter(spa::Particle slot) const;
    void playDragSound(spa::Sound sound);
    void playOncePerDrag(const char* name, bool& flag, unsigned& id);
    void parkParticles();
    void hop(int tool);
    float toolHeight() const;  // displayed height of the current tool's picture
    // The `state` forms of members with a shape of their own.
    qe::Json appliedEyeMasksState() const;

    DressingTable m_table{tableRules()};
};
