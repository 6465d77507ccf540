// The row of buttons every stage and the street carry: a settings button
// that spreads home, sound and restart, a street button, and arrows that
// step through the stage table (app/navigation.h). What it offers follows
// m_nStageId and m_bStreet.
#pragma once

#include <array>

#include "engine.h"

struct StageEntry;

class ToolBar : public qe::Layer {
public:
    static qe::RefPtr<ToolBar> create();
    bool init() override;

    void ButtonSpend();
    void ButtonSpendEnd();

    void menuLeftCallback(qe::Ref* sender);
    void menuRightCallback(qe::Ref* sender);
    void menuStreetCallback(qe::Ref* sender);
    void menuHomeCallback(qe::Ref* sender);
    void menuShezhiCallback(qe::Ref* sender);
    void menuVoiceCallback(qe::Ref* sender);
    void menuAgainCallback(qe::Ref* sender);

    // Children, never removed while the scene lives (docs/architecture.md).
    qe::MenuItemSprite* m_pLeftItem = nullptr;
    qe::MenuItemSprite* m_pRightItem = nullptr;
    qe::MenuItemSprite* m_pStreetItem = nullptr;
    qe::MenuItemSprite* m_pHomeItem = nullptr;
    qe::MenuItemSprite* m_pSetItem = nullptr;
    qe::MenuItemSprite* m_pVoiceItem = nullptr;
    qe::MenuItemSprite* m_pAgainItem = nullptr;
    qe::Sprite* m_pSetIcon = nullptr;
    qe::Sprite* m_pVoiceIcon = nullptr;
    qe::Sprite* m_pCurtain = nullptr;

    qe::Vec2 m_ptSet, m_ptHomeOpen, m_ptSlot1, m_ptSlot2, m_ptSlot3;

private:
    // Home, sound and restart: the items the fan shows and hides.
    std::array<qe::MenuItemSprite*, 3> fanItems() const;
    // Shows the curtain and switches to `scene` at the next frame.
    void leaveTo(qe::RefPtr<qe::Scene> (*make)());
    void leaveToStage(const StageEntry& stage);
};
