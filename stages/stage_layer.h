// What every stage shares: the opening curtain, its number in m_nStageId,
// the toolbar, the back key to the street, and the sound rule at the end of
// the curtain fade.
#pragma once

#include "base/json.h"
#include "engine.h"

class ToolBar;

class StageLayer : public qe::Layer {
public:
    // Pauses the running music when the sound is off.
    virtual void changeMusic();
    // Back key: a new street scene.
    void keyBackClicked() override;
    // The stage's "stage" object of the headless `state` line: its named
    // members by their own names (app/state_json.h has the shapes). A view
    // written beside the stage, never a second copy of its state; the
    // default writes nothing.
    virtual void describeStage(qe::Json& out) const;

    ToolBar* m_pToolBar = nullptr;
    qe::Sprite* m_pCurtain = nullptr;

protected:
    // Curtain, stage number, toolbar at `toolBarZ`, back key.
    void initStage(int stageId, int toolBarZ);
    // Adds a full-height picture at the window centre scaled by H / 1024.
    qe::Sprite* addArt(const char* file, int z);
    // A touch on the stage first folds an open settings fan.
    void foldToolBar();
};
