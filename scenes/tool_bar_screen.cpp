/*
 * Implements the shared screen steps; the curtain's callback goes through the virtual changeMusic,
 * so a screen's override runs after the fade.
 */
#include "scenes/tool_bar_screen.h"

#include "app/game_state.h"
#include "scenes/curtain.h"
#include "scenes/tool_bar.h"

using namespace qe;

void ToolBarScreen::addCurtain() {
    m_pCurtain = openCurtain(this, [this] { changeMusic(); }).get();
}

void ToolBarScreen::addToolBar(int z) {
    auto toolBar = ToolBar::create();
    m_pToolBar = toolBar.get();
    m_pToolBar->setPosition(0, 0);
    addChild(m_pToolBar, z);
}

void ToolBarScreen::foldToolBar() {
    // Cleared before the call because ButtonSpend reads this value to choose between spreading and
    // folding.
    if (m_nSheZhiIndex == 1) {
        m_nSheZhiIndex = 0;
        m_pToolBar->ButtonSpend();
    }
}

void ToolBarScreen::leaveTo(const std::function<RefPtr<Scene>()>& make) {
    closeCurtain(m_pCurtain);
    Director::instance().replaceScene(make().get());
}
