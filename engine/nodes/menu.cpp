/*
 * Tracks one touch over a menu's items and fires the item it is released on. touchBegan claims the
 * touch and selects an item, touchMoved shifts the selection as the finger travels, and touchEnded
 * activates what is selected; cancelling or leaving the scene drops the selection without firing.
 * tracking_ stays true for the whole touch, while selectedItem_ is null whenever the finger is off
 * the items.
 */
#include "nodes/menu.h"

#include "base/log.h"

namespace qe {

// --- MenuItem ------------------------------------------------------------------

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may replace the scene or drop this item: keep both the
    // item and the callback alive until it returns.
    RefPtr<Ref> keep(referenceCount() > 0 ? this : nullptr);
    // The callback may call setCallback on this item, which would destroy the function while it
    // runs; the copy is not affected.
    Callback cb = callback_;
    cb(this);
}

// --- MenuItemSprite ------------------------------------------------------------

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Callback cb,
                                              Node* disabled) {
    RefPtr<MenuItemSprite> item(new MenuItemSprite());
    if (!normal) logError("MenuItemSprite: no normal image");
    item->normal_ = normal;
    item->selected_img_ = selected;
    item->disabled_ = disabled;
    item->callback_ = std::move(cb);
    for (Node* image : {normal, selected, disabled}) {
        if (!image) continue;
        // The images fill the item's own box.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        item->addChild(image);
    }
    // The normal image alone sets the touch area; a larger selected image does not widen it.
    if (normal) item->setContentSize(normal->getContentSize());
    item->updateImages();
    return item;
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool e) {
    MenuItem::setEnabled(e);
    updateImages();
}

// Node::visit passes no opacity down to children, so each image is set directly, hidden ones too,
// ready for the next switch.
void MenuItemSprite::setOpacity(std::uint8_t o) {
    Node::setOpacity(o);
    for (Node* image : {normal_.get(), selected_img_.get(), disabled_.get()})
        if (image) image->setOpacity(o);
}

// Disabled takes precedence over selected, and a state without an image of its own falls back to
// the normal one.
void MenuItemSprite::updateImages() {
    Node* shown = normal_.get();
    if (!enabled_) {
        if (disabled_) shown = disabled_.get();
    } else if (selected_ && selected_img_) {
        shown = selected_img_.get();
    }
    for (Node* image : {normal_.get(), selected_img_.get(), disabled_.get()})
        if (image) image->setVisible(image == shown);
}

// --- Menu ----------------------------------------------------------------------

Menu::Menu() { setTouchMode(TouchMode::Targeted, kDefaultPriority, true); }

RefPtr<Menu> Menu::create() {
    RefPtr<Menu> menu(new Menu());
    if (!menu->init()) return nullptr;
    menu->setPosition(0, 0);
    return menu;
}

RefPtr<Menu> Menu::createWithItems(std::initializer_list<MenuItem*> items) {
    RefPtr<Menu> menu = create();
    if (!menu) return nullptr;
    for (MenuItem* item : items)
        if (item) menu->addItem(item);
    return menu;
}

MenuItem* Menu::itemForTouch(Touch* t) const {
    // rect() is in the menu's space, so the point is converted once and compared with every item
    // directly.
    Vec2 p = convertToNodeSpace(t->getLocation());
    // Top-most first: the reverse of the drawing order.
    const_cast<Menu*>(this)->sortChildren();
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(p)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* t) {
    // A second finger is refused while the first is tracked, because there is only one
    // selectedItem_.
    if (tracking_ || !enabled_) return false;
    // isVisible tells only a node's own flag, yet a hidden ancestor hides the menu too, so the
    // whole chain is checked.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    MenuItem* item = itemForTouch(t);
    if (!item) return false;
    tracking_ = true;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* t) {
    if (!tracking_) return;
    MenuItem* item = itemForTouch(t);
    // Staying on the same item must not trigger unselected and selected again on each move.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::touchEnded(Touch* t) {
    if (!tracking_) return;
    touchMoved(t);  // the release point decides
    // The tracking state is cleared before the callback runs: if the callback removes this menu,
    // onExit then finds no touch left to undo.
    tracking_ = false;
    RefPtr<MenuItem> item = std::move(selectedItem_);
    selectedItem_.reset();
    if (!item) return;
    item->unselected();
    // The callback may drop the last other reference to the menu while this method is still
    // running.
    RefPtr<Menu> keep(this);
    item->activate();
}

void Menu::touchCancelled(Touch*) {
    if (!tracking_) return;
    tracking_ = false;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
}

// Layer::onExit unregisters the menu, so the end of a current touch would not arrive. Left true,
// tracking_ would make touchBegan refuse every touch after the menu enters again.
void Menu::onExit() {
    if (tracking_) {
        tracking_ = false;
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_.reset();
    }
    Layer::onExit();
}

}  // namespace qe
