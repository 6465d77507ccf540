#pragma once

#include <string>

#include "graphics/sprite_frame.h"
#include "graphics/texture.h"
#include "nodes/node.h"

namespace qe {

// A node showing (part of) a texture. Default anchor (0.5, 0.5).
class Sprite : public Node {
public:
    // From a picture file found by bare name (texture cache). A missing file
    // yields an empty sprite (no texture, zero size) and a warning.
    static RefPtr<Sprite> create(const std::string& fileName);
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture, const Rect& rect);
    static RefPtr<Sprite> create();  // empty

    // Keeps the current texture rectangle and content size.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // Whole-texture rectangle; content size becomes the rectangle's size.
    void initWithTexture(Texture2D* texture);
    void setTextureRect(const Rect& rect);  // pixels, origin top-left
    const Rect& getTextureRect() const { return rect_; }
    // Takes the frame's texture, rectangle, offset and original size.
    void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    void setBlendFunc(BlendFunc b) { blend_ = b, blendSet_ = true; }
    BlendFunc getBlendFunc() const;
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }

    void draw(Renderer& renderer, const Affine& toWorld) override;

protected:
    Sprite();
    RefPtr<Texture2D> texture_;
    Rect rect_;
    Vec2 frameOffset_;  // where the trimmed rect sits inside the content box
    BlendFunc blend_;
    bool blendSet_ = false, flipX_ = false, flipY_ = false;
};

}  // namespace qe
