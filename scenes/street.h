// The hub between the title and the stages: a two-layer panorama that
// drifts, drags with parallax and coasts, a glowing shop button for each
// stage of the stage table (app/navigation.h), a speech box with a random
// flower, and the toolbar.
#pragma once

#include "engine.h"
#include "scenes/tool_bar_screen.h"

class Street : public ToolBarScreen {
public:
    static qe::RefPtr<qe::Scene> scene();
    static qe::RefPtr<Street> create();
    bool init() override;

    // A shop's action: leaves through the curtain for stage `stage`.
    void goToStage(int stage);

    void InitAction();
    void SunAction();
    void changeMusic() override;
    void DialogMove();
    void DialogAction();
    void BagGroundMove(float dx);
    void BGRun();

    bool touchBegan(qe::Touch* touch) override;
    void touchMoved(qe::Touch* touch) override;
    void touchEnded(qe::Touch* touch) override;
    void keyBackClicked() override;

    // Panorama overflow beyond the window: D = tw * s - W.
    float overflow() const;

    // Children, never removed while the scene lives (docs/architecture.md).
    qe::Sprite* m_pStreetTop = nullptr;
    qe::Sprite* m_pStreetBottom = nullptr;
    qe::Sprite* m_pDialog = nullptr;
    qe::Vec2 m_ptDialogShown;
    int m_nSpeed = 0;
};
