#pragma once

#include "input/touch.h"
#include "nodes/node.h"

namespace qe {

// A full-window node that can take touches and the back key. Touch
// registration happens on enter and is removed on exit.
class Layer : public Node,
              public TargetedTouchDelegate,
              public StandardTouchDelegate,
              public KeypadDelegate {
public:
    static RefPtr<Layer> create();
    ~Layer() override;
    virtual bool init();  // sets the content size to the window, anchor (0,0)

    // How this layer takes touches while running: registered on enter with
    // this priority (and, when targeted, swallowing), removed on exit.
    enum class TouchMode { None, Targeted, Standard };
    void setTouchMode(TouchMode mode, int priority = 0, bool swallows = false);
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypad_; }

    bool touchBegan(Touch*) override { return false; }

    void onEnter() override;
    void onExit() override;

protected:
    Layer() = default;
    TouchMode touchMode_ = TouchMode::None;
    int touchPriority_ = 0;
    bool swallows_ = false, keypad_ = false;

private:
    void registerTouches();
    void unregisterTouches();
};

// A solid-colour layer; its opacity scales the colour's alpha.
class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create(Color4B color);
    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    Color4B fill_;
};

class Scene : public Node {
public:
    static RefPtr<Scene> create();  // window-sized, anchor (0, 0)

protected:
    Scene();
};

}  // namespace qe
