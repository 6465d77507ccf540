// The title: bobbing title, pulsing start button, two jars with magic
// between them. The start button leads to the street.
#pragma once

#include "engine.h"

class MainScene : public qe::Layer {
public:
    static qe::RefPtr<qe::Scene> scene();
    static qe::RefPtr<MainScene> create();
    bool init() override;

    void menuCloseCallback(qe::Ref* sender);
    void ButtonAction();
    void changeMusic();
    void keyBackClicked() override;

    // Children, never removed while the scene lives (docs/architecture.md).
    qe::MenuItemSprite* m_pStartItem = nullptr;
    qe::Sprite* m_pTitle = nullptr;
    qe::Sprite* m_pCurtain = nullptr;
};
