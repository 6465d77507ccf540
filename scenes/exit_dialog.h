// The exit question drawn in the frame, for a front end that has no native
// dialog or cannot show one: a picture box over the dimmed game, a green
// tick to leave and a red cross to stay, understood without reading. It is
// modal: every touch that begins while it is up goes to it, the buttons
// under it see none, and the back key answers no. The game underneath keeps
// running. Leaving is the front end's business: "yes" calls what the front
// end passed in.
#pragma once

#include <functional>

#include "engine.h"

class ExitDialog : public qe::Layer {
public:
    // Puts the question over the running scene; `onYes` ends the game the
    // front end's way. While one is up, asking again keeps it (and its
    // `onYes`). Null when no scene runs.
    static ExitDialog* show(std::function<void()> onYes);
    // The question over the running scene, or null.
    static ExitDialog* shown();

    // Takes the question down; on yes, then calls `onYes`.
    void answer(bool leave);

    bool touchBegan(qe::Touch* touch) override;
    void keyBackClicked() override;

    // Children, never removed while the dialog lives (docs/architecture.md).
    qe::Sprite* m_pBox = nullptr;
    qe::MenuItemSprite* m_pYes = nullptr;
    qe::MenuItemSprite* m_pNo = nullptr;

private:
    ExitDialog() = default;
    bool build(std::function<void()> onYes);
    std::function<void()> onYes_;
};
