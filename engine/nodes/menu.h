// Buttons. A Menu is a layer that takes touches ahead of ordinary layers
// (priority -128) and swallows the ones that begin on an enabled, visible
// item; the item fires on release inside it.
#pragma once

#include <functional>

#include "nodes/layer.h"
#include "nodes/sprite.h"

namespace qe {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    virtual void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    // Runs the callback (the item keeps itself alive while it runs).
    virtual void activate();
    // The touch area in the parent (menu) space.
    Rect rect() const { return boundingBox(); }

protected:
    MenuItem();
    Callback callback_;
    bool enabled_ = true, selected_ = false;
};

// An item drawn by two (optionally three) nodes: normal, selected, disabled.
class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Callback cb,
                                         Node* disabled = nullptr);
    void selected() override;
    void unselected() override;
    void setEnabled(bool e) override;
    void setOpacity(std::uint8_t o) override;
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_img_.get(); }

private:
    void updateImages();
    RefPtr<Node> normal_, selected_img_, disabled_;
};

class Menu : public Layer {
public:
    static constexpr int kDefaultPriority = -128;
    static RefPtr<Menu> create();
    static RefPtr<Menu> createWithItems(std::initializer_list<MenuItem*> items);
    void addItem(MenuItem* item, int z = 0) { addChild(item, z); }
    void setEnabled(bool e) { enabled_ = e; }

    bool touchBegan(Touch* t) override;
    void touchMoved(Touch* t) override;
    void touchEnded(Touch* t) override;
    void touchCancelled(Touch* t) override;
    void onExit() override;

protected:
    Menu();
    MenuItem* itemForTouch(Touch* t) const;
    RefPtr<MenuItem> selectedItem_;
    bool enabled_ = true, tracking_ = false;
};

}  // namespace qe
