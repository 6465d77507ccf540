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

    // Scene objects (owned by the graph).
    qe::Sprite* m_pBackground = nullptr;
    qe::Sprite* m_pFace = nullptr;
    qe::Sprite* m_pTableSprite = nullptr;
    qe::Sprite* m_pSponge = nullptr;
    qe::Sprite* m_pListFrame = nullptr;
    ListView* m_pItemList = nullptr;  // the choice list
    // Held by the stage until it is left.
    qe::RefPtr<qe::RenderTexture> m_pComposite;

    // Face layer sprites: never in the scene, only drawn into the composite.
    qe::RefPtr<qe::Sprite> m_pEyeWhite, m_pEyes, m_pEyebrows, m_pHair, m_pEyeShadow, m_pEyeLine,
        m_pLashes, m_pBlush, m_pLipstick, m_pEarrings, m_pNecklace;

    // Paint canvases, one per paintable layer.
    std::unique_ptr<DrawImage> m_pShadowCanvas, m_pLineCanvas, m_pLashCanvas, m_pBlushCanvas,
        m_pLipCanvas;

    int m_nPenSize = 0;
    int m_nCurTool = 0;
    int m_nPage = 0;
    int m_nMascaraStyle = 0;
    int m_nLashBrush = 0;
    bool m_bTouchDown = false;
    bool m_bOnTable = false;
    bool m_bDragging = false;
    bool m_bSwipeRight = false;
    bool m_bTouchEnable = false;
    float m_fSwipeStep = 0;
    float m_fPressTime = 0;
    std::array<int, 100> m_bListOpened{};
    DressingTable::Items m_pItems;
    std::array<qe::Vec2, 38> m_ptHome{};
    qe::Vec2 m_ptTouchBegan;

    // The dressing table's page rules of this stage.
    static PagedStripRules tableRules();

private:
    // Decodes `name` and makes it the source of `canvas` (clear false), or
    // clears the source (name null). A missing picture, or one of another
    // size than the canvas, leaves the source as it was.
    void setCanvasSource(DrawImage* canvas, const char* name);
    // Canvas from a picture file, centred on `layer`.
    void initCanvas(DrawImage* canvas, const char* file, qe::Sprite* layer, bool showAll);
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
