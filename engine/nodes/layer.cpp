/*
 * Ties layers to the touch and back-key dispatchers. Touch and key settings can change at any
 * time, but registration follows the running state: onEnter adds the layer, onExit removes it, and
 * a setter called in between updates the dispatcher at once. LayerColor adds a filled rectangle,
 * and Scene is a window-sized root without input.
 */
#include "nodes/layer.h"

#include "director/director.h"
#include "graphics/renderer.h"

namespace qe {

RefPtr<Layer> Layer::create() {
    RefPtr<Layer> layer(new Layer());
    return layer->init() ? layer : nullptr;
}

Layer::~Layer() {
    // Only a layer that was never removed properly is still known here.
    TouchDispatcher::instance().removeDelegate(this);
    KeypadDispatcher::instance().removeDelegate(this);
}

bool Layer::init() {
    setContentSize(Director::instance().getWinSize());
    setAnchorPoint({0, 0});
    return true;
}

// The dispatcher receives mode, priority and swallowing at registration, so a running layer must
// register again for new values to count.
void Layer::setTouchMode(TouchMode mode, int priority, bool swallows) {
    if (isRunning()) unregisterTouches();
    touchMode_ = mode;
    touchPriority_ = priority;
    swallows_ = swallows;
    if (isRunning()) registerTouches();
}

void Layer::setKeypadEnabled(bool enabled) {
    // Without this check, enabling twice would add the layer to the dispatcher twice.
    if (enabled == keypad_) return;
    keypad_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        KeypadDispatcher::instance().addDelegate(this);
    else
        KeypadDispatcher::instance().removeDelegate(this);
}

void Layer::registerTouches() {
    auto& dispatcher = TouchDispatcher::instance();
    if (touchMode_ == TouchMode::Targeted)
        dispatcher.addTargetedDelegate(this, touchPriority_, swallows_, this);
    else if (touchMode_ == TouchMode::Standard)
        dispatcher.addStandardDelegate(this, touchPriority_, this);
}

void Layer::unregisterTouches() {
    auto& dispatcher = TouchDispatcher::instance();
    // removeDelegate takes an untyped pointer and the two bases sit at different addresses inside
    // the layer, so each cast passes the pointer its registration used. Both are removed whatever
    // the current mode is.
    dispatcher.removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    dispatcher.removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

void Layer::onEnter() {
    // Registering before the children enter puts this layer ahead of child layers of equal touch
    // priority, while a child that enables the back key on entering comes later and gets it first.
    registerTouches();
    if (keypad_) KeypadDispatcher::instance().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    unregisterTouches();
    if (keypad_) KeypadDispatcher::instance().removeDelegate(this);
    Node::onExit();
}

// --- LayerColor ----------------------------------------------------------------

RefPtr<LayerColor> LayerColor::create(Color4B color) {
    RefPtr<LayerColor> layer(new LayerColor());
    if (!layer->init()) return nullptr;
    layer->fill_ = color;
    return layer;
}

void LayerColor::draw(Renderer& renderer, const Affine& toWorld) {
    Color4B c = fill_;
    // Adding 127 rounds to nearest: alpha 201 at opacity 128 is 100.89 and becomes 101.
    c.a = std::uint8_t((unsigned(c.a) * opacity_ + 127) / 255);
    if (c.a == 0) return;
    renderer.drawRect(contentSize_, toWorld, c);
}

// --- Scene ---------------------------------------------------------------------

RefPtr<Scene> Scene::create() { return RefPtr<Scene>(new Scene()); }

Scene::Scene() {
    setContentSize(Director::instance().getWinSize());
    setAnchorPoint({0, 0});
}

}  // namespace qe
