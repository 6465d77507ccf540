// The scene graph node: transform, children ordered by z then arrival,
// actions and scheduled steps. Everything on screen is a Node.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "base/ref.h"

namespace qe {

class Action;
class Renderer;

class Node : public Ref {
public:
    static RefPtr<Node> create();
    ~Node() override;

    // --- transform -------------------------------------------------------
    // Position of the anchor point in the parent's unscaled content space.
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Normalised (0..1) point of the content rectangle placed at position.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }  // meaningful when uniform
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float deg) { rotation_ = deg; }
    float getRotation() const { return rotation_; }

    // Content space -> parent space.
    Affine nodeToParentTransform() const;
    // Content space -> window (world) space.
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Axis-aligned box of the content rectangle in the parent's space,
    // whether visible or not.
    Rect boundingBox() const;

    // --- appearance ------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // 0..255; applies to this node's own picture (menu items pass it on to
    // their images). Not inherited by children.
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    // Clips what this node and its subtree draw to its content rectangle in
    // the window (the box around it when rotated), inside any outer clip.
    void setClipToBounds(bool clip) { clipToBounds_ = clip; }
    bool isClipToBounds() const { return clipToBounds_; }

    // --- hierarchy ---------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Changing z re-inserts the child as the newest arrival among equals.
    void reorderChild(Node* child, int z);
    Node* getChildByTag(int tag) const;
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    Node* getParent() const { return parent_; }
    int getZOrder() const { return z_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& getName() const { return name_; }
    // True while this node is part of the running scene.
    bool isRunning() const { return running_; }

    // --- actions -----------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();  // immediate
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    int numberOfRunningActions() const;

    // --- scheduling --------------------------------------------------------
    // Calls update(dt) every frame while running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    using StepFn = std::function<void(float)>;
    // Calls `fn` every `interval` seconds (0: every frame) while running; dt
    // is the time since the last call. Scheduling a key that is already
    // scheduled only updates its interval.
    void schedule(const std::string& key, StepFn fn, float interval = 0.f);
    void unschedule(const std::string& key);
    void unscheduleAllSelectors();
    bool isScheduled(const std::string& key) const;

    // --- life cycle --------------------------------------------------------
    // Called when the node (or an ancestor) joins / leaves the running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExit();
    // Stops actions and schedules of this node and its children.
    virtual void cleanup();

    // --- drawing -------------------------------------------------------------
    // Draws the subtree: children with z < 0, then draw(), then the rest.
    virtual void visit(Renderer& renderer, const Affine& parentToWorld);
    // Draws this node's own picture; `toWorld` maps content space to window.
    virtual void draw(Renderer& renderer, const Affine& toWorld) { (void)renderer, (void)toWorld; }

protected:
    Node();
    void sortChildren();

    Vec2 position_;
    Vec2 anchor_{0, 0};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool visible_ = true, clipToBounds_ = false;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    int z_ = 0, tag_ = -1;
    std::string name_;

private:
    friend class Scheduler;
    std::vector<RefPtr<Node>> children_;
    Node* parent_ = nullptr;
    unsigned long arrival_ = 0;  // order of arrival among siblings
    bool childrenDirty_ = false;
    bool running_ = false;
};

}  // namespace qe
