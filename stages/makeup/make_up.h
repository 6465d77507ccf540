// The makeup stage: the girl's face in the middle, five paintable layers on
// paint canvases, an eight-page dressing table of fifty items at the bottom,
// the sponge that erases, and a choice list at the right edge.
//
// Contracts:
// - Every position and scale is computed from the window size when a node is
//   made: the face, its layers, the list and its frame by H / 1024; the table,
//   its items and the sponge by W / 768.
// - Each canvas is centred where its layer sprite stands, so a canvas pixel
//   and the sprite's texture pixel coincide.
// - A layer's texture is rebuilt at most once per frame, and only while a
//   painting tool or the sponge is dragged off the table; the composite is
//   redrawn once per refresh and after each choice from a list.
// - Entering the stage empties the five painted-layer globals; each layer
//   refreshed in this visit is stored in its global, and lives on through
//   it after the scene is gone.
// - Touches are ignored until the table has slid in (1 s), except that a
//   touch-down still records its point and folds the settings fan.
#pragma once

#include <array>
#include <memory>

#include "stages/dressing_table.h"
#include "stages/stage_layer.h"
#include "widgets/draw_image.h"
#include "widgets/list_view.h"

// The stage's state (stages/stage_state.h), in the order `state` shows it.
#define QUELLORA_MAKEUP_STATE(MEMBER, MEMBER_AS, ELSEWHERE, VIEW)                \
    /* The touch, the table, the tools and the lists. */                         \
    MEMBER(m_nPenSize, 0, int)                                                   \
    MEMBER(m_nCurTool, 0, int)                                                   \
    MEMBER(m_nPage, 0, int)                                                      \
    MEMBER(m_nMascaraStyle, 0, int)                                              \
    MEMBER(m_nLashBrush, 0, int)                                                 \
    MEMBER(m_bTouchDown, false, bool)                                            \
    MEMBER(m_bOnTable, false, bool)                                              \
    MEMBER(m_bDragging, false, bool)                                             \
    MEMBER(m_bSwipeRight, false, bool)                                           \
    MEMBER(m_bTouchEnable, false, bool)                                          \
    MEMBER(m_fSwipeStep, 0, float)                                               \
    MEMBER(m_fPressTime, 0, float)                                               \
    MEMBER(m_bListOpened, {}, std::array<int, 100>)                              \
    MEMBER(m_ptHome, {}, std::array<qe::Vec2, 38>)                               \
    MEMBER(m_ptTouchBegan, {}, qe::Vec2)                                         \
    ELSEWHERE(m_pCurtain)                                                        \
    ELSEWHERE(m_pToolBar)                                                        \
    /* Scene objects (owned by the graph); the table's items the stage also      \
       holds until it is left. */                                                \
    MEMBER(m_pBackground, nullptr, qe::Sprite*)                                  \
    MEMBER(m_pFace, nullptr, qe::Sprite*)                                        \
    MEMBER(m_pTableSprite, nullptr, qe::Sprite*)                                 \
    MEMBER(m_pSponge, nullptr, qe::Sprite*)                                      \
    MEMBER(m_pListFrame, nullptr, qe::Sprite*)                                   \
    MEMBER(m_pItemList, nullptr, ListView*) /* the choice list */                \
    MEMBER(m_pItems, {}, DressingTable::Items)                                   \
    /* Face layer sprites: never in the scene, only drawn into the composite. */ \
    MEMBER(m_pEyeWhite, {}, qe::RefPtr<qe::Sprite>)                              \
    MEMBER(m_pEyes, {}, qe::RefPtr<qe::Sprite>)                                  \
    MEMBER(m_pEyebrows, {}, qe::RefPtr<qe::Sprite>)                              \
    MEMBER(m_pHair, {}, qe::RefPtr<qe::Sprite>)                                  \
    MEMBER(m_pEyeShadow, {}, qe::RefPtr<qe::Sprite>)                             \
    MEMBER(m_pEyeLine, {}, qe::RefPtr<qe::Sprite>)                               \
    MEMBER(m_pLashes, {}, qe::RefPtr<qe::Sprite>)                                \
    MEMBER(m_pBlush, {}, qe::RefPtr<qe::Sprite>)                                 \
    MEMBER(m_pLipstick, {}, qe::RefPtr<qe::Sprite>)                              \
    MEMBER(m_pEarrings, {}, qe::RefPtr<qe::Sprite>)                              \
    MEMBER(m_pNecklace, {}, qe::RefPtr<qe::Sprite>)                              \
    /* Paint canvases, one per paintable layer. */                               \
    MEMBER(m_pShadowCanvas, {}, std::unique_ptr<DrawImage>)                      \
    MEMBER(m_pLineCanvas, {}, std::unique_ptr<DrawImage>)                        \
    MEMBER(m_pLashCanvas, {}, std::unique_ptr<DrawImage>)                        \
    MEMBER(m_pBlushCanvas, {}, std::unique_ptr<DrawImage>)                       \
    MEMBER(m_pLipCanvas, {}, std::unique_ptr<DrawImage>)                         \
    /* Held by the stage until it is left. */                                    \
    MEMBER(m_pComposite, {}, qe::RefPtr<qe::RenderTexture>)

class MakeUp : public StageLayer {
public:
    static qe::RefPtr<qe::Scene> scene();
    static qe::RefPtr<MakeUp> create();
    ~MakeUp() override;
    bool init() override;
    void onExit() override;

    void touchesBegan(const qe::TouchSet& touches) override;
    void touchesMoved(const qe::TouchSet& touches) override;
    void touchesEnded(const qe::TouchSet& touches) override;
    void update(float dt) override;
    void describeStage(qe::Json& out) const override;

    // Redraws the composite from the face layer sprites.
    void freshVisit();
    // The same redraw limited to `area` (window points): what lies outside
    // is unchanged since the last redraw, so the picture is the same.
    void freshVisit(const qe::Rect& area);

    // Dressing table.
    void initHuaZhuangTai();
    bool isTouchOnHuaZhuangTai(qe::Vec2 point);
    void HuaZhuangTaiMove(float step);
    void HuaZhuangTaiMoveEnd();
    void TouchEnable();

    // Tools.
    void ToolsTouch(qe::Vec2 point);
    void TouchedToolsMove(qe::Vec2 point);
    void LongPress(float dt);
    void activeTools();

    // Lists and hints.
    void ListShow();
    void touchOnListByIndex(int index);
    void ToolsAction();
    bool isTouchOnList(qe::Vec2 point) const;

    QUELLORA_STAGE_MEMBERS(QUELLORA_MAKEUP_STATE)

    // The dressing table's page rules of this stage.
    static PagedStripRules tableRules();

private:
    // Decodes `name` and makes it the source of `canvas` (clear false), or
    // clears the source (name null). A missing picture, or one of another
    // size than the canvas, leaves the source as it was.
    void setCanvasSource(DrawImage* canvas, const char* name);
    // Uploads `canvas` into `layer` and stores it in `global`.
    void refreshLayer(DrawImage* canvas, qe::Sprite* layer, qe::RefPtr<qe::Sprite>& global,
                      qe::Rect& area, bool& any);
    void drawComposite();  // every layer in order, between begin and end
    void hideList();
    void showList();
    void startLongPress();
    void stopLongPress();
    // Item `tool` (when it is one) upright, its tilt stopped.
    void straighten(int tool);
    void hint(int item);
    void startSpongeBob();
    void paintDab(qe::Vec2 loc);

    DressingTable m_table{tableRules()};
};
