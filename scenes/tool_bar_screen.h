// What the street and every stage share: the opening curtain whose fade
// ends in changeMusic(), the toolbar above the content, and the rule that a
// touch on the screen first folds an open settings fan.
#pragma once

#include <functional>

#include "engine.h"

class ToolBar;

class ToolBarScreen : public qe::Layer {
public:
    // Called when the opening curtain has faded.
    virtual void changeMusic() {}

    // Children, never removed while the screen lives (docs/architecture.md).
    ToolBar* m_pToolBar = nullptr;
    qe::Sprite* m_pCurtain = nullptr;

protected:
    // Adds the full-window curtain at kZCurtain and fades it out.
    void addCurtain();
    // Adds a new toolbar at (0, 0) and `z`. Call after m_nStageId and
    // m_bStreet are set: the toolbar reads them while it initialises.
    void addToolBar(int z);
    // Folds the settings fan when it is spread (m_nSheZhiIndex 1).
    void foldToolBar();
    // Shows the curtain again, then builds the next scene with `make` and
    // switches to it at the next frame (built after, so its set-up follows
    // this screen's last actions).
    void leaveTo(const std::function<qe::RefPtr<qe::Scene>()>& make);
};
