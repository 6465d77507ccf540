// What every stage shares beyond the curtain and toolbar of ToolBarScreen:
// its number in m_nStageId, the back key to the street, the sound rule at
// the end of the curtain fade, and its description in `state`.
#pragma once

#include "base/json.h"
#include "engine.h"
#include "scenes/tool_bar_screen.h"
#include "stages/stage_state.h"

class StageLayer : public ToolBarScreen {
public:
    // Pauses the running music when the sound is off.
    void changeMusic() override;
    // Back key: a new street scene.
    void keyBackClicked() override;
    // The stage's "stage" object of the headless `state` line: its named
    // members by their own names, expanded from the stage's state table
    // (stages/stage_state.h) and so never a second copy of its state; the
    // default writes nothing.
    virtual void describeStage(qe::Json& out) const;

protected:
    // Curtain, stage number, toolbar at `toolBarZ`, back key.
    void initStage(int stageId, int toolBarZ);
    // Adds a full-height picture at the window centre scaled by artScaleH().
    qe::Sprite* addArt(const char* file, int z);
};
