/*
 * Puts a modal yes-or-no question over the running scene and reports a yes through a stored
 * callback. show() builds the dialog and adds it to the scene under a fixed tag, and shown() finds
 * it again by that tag, so no separate pointer has to be kept in step. Both buttons and the back
 * key end in answer(), which takes the dialog down before it runs the callback.
 */
#include "scenes/exit_dialog.h"

#include "app/game_state.h"
#include "app/layout.h"
#include "scenes/exit_dialog_layout.h"

using namespace qe;
namespace L = exit_dialog_layout;

namespace {
// Finds the dialog among the running scene's children.
constexpr int kTag = 0x7175;

RefPtr<MenuItemSprite> button(const char* frame, std::function<void()> pressed) {
    auto normal = Sprite::createWithSpriteFrameName(frame);
    auto selected = Sprite::createWithSpriteFrameName(frame);
    // Both states use the same frame; the lower opacity is all that marks a press.
    selected->setOpacity(L::kPressedOpacity);
    return MenuItemSprite::create(normal.get(), selected.get(),
                                  [pressed = std::move(pressed)](Ref*) { pressed(); });
}
}  // namespace

ExitDialog* ExitDialog::shown() {
    Scene* scene = Director::instance().getRunningScene();
    return scene ? dynamic_cast<ExitDialog*>(scene->getChildByTag(kTag)) : nullptr;
}

ExitDialog* ExitDialog::show(std::function<void()> onYes) {
    Scene* scene = Director::instance().getRunningScene();
    if (!scene) return nullptr;
    if (ExitDialog* up = shown()) return up;
    RefPtr<ExitDialog> dialog(new ExitDialog());
    if (!dialog->build(std::move(onYes))) return nullptr;
    scene->addChild(dialog.get(), L::kZOrder, kTag);
    // The scene holds the dialog from here on and the local reference ends with this call, so the
    // returned pointer is good only while the dialog stays up.
    return dialog.get();
}

bool ExitDialog::build(std::function<void()> onYes) {
    if (!Layer::init()) return false;
    onYes_ = std::move(onYes);
    // Every touch is the dialog's: its buttons take theirs first, it claims
    // and swallows the rest before any button of the game sees them.
    setTouchMode(TouchMode::Targeted, L::kTouchPriority, true);
    setKeypadEnabled(true);

    const Size win = Director::instance().getWinSize();
    const float s = artScaleW(win);
    const Vec2 centre(win.width * 0.5f, win.height * 0.5f);

    auto dim = LayerColor::create({L::kDimR, L::kDimG, L::kDimB, L::kDimA});
    addChild(dim.get(), 0);

    auto box = Sprite::createWithSpriteFrameName(L::kBoxFrame);
    m_pBox = box.get();
    m_pBox->setPosition(centre);
    m_pBox->setScale(s);
    addChild(m_pBox, 1);

    auto yes = button(L::kYesFrame, [this] { answer(true); });
    auto no = button(L::kNoFrame, [this] { answer(false); });
    m_pYes = yes.get();
    m_pNo = no.get();
    // Offsets grow with the box, so the buttons keep their places on it: at s = 0.5 yes sits 67.5
    // left of the centre and 61 below it.
    m_pYes->setPosition(centre.x + L::kYesDX * s, centre.y + L::kButtonsDY * s);
    m_pNo->setPosition(centre.x + L::kNoDX * s, centre.y + L::kButtonsDY * s);
    m_pYes->setScale(s);
    m_pNo->setScale(s);
    auto menu = Menu::createWithItems({m_pYes, m_pNo});
    // One step ahead of the dialog's own priority, -1025 against -1024; otherwise the layer could
    // swallow the touches meant for its buttons.
    menu->setTouchMode(TouchMode::Targeted, L::kTouchPriority - 1, true);
    addChild(menu.get(), 2);
    return true;
}

void ExitDialog::answer(bool leave) {
    playEffect("buttonup.mp3");
    // The dialog may be the last owner of itself and of the answer.
    RefPtr<ExitDialog> keep(this);
    // The callback is taken out first and run last, when the dialog has left the scene, so it may
    // switch scenes or ask again and get a new question.
    std::function<void()> onYes = std::move(onYes_);
    removeFromParent();
    if (leave) {
        log(LogLevel::Info, "exit question: the player chose to leave");
        if (onYes) onYes();
    } else {
        log(LogLevel::Info, "exit question: the player stays");
    }
}

bool ExitDialog::touchBegan(Touch*) { return true; }

void ExitDialog::keyBackClicked() { answer(false); }
