/*
 * Shows one rectangle of a texture as a node's own picture. The create functions and setters only
 * record the texture, rectangle, frame offset and content size; draw() later combines them with
 * the transform it is given. A sprite that never got a texture is still a valid node and draws
 * nothing.
 */
#include "nodes/sprite.h"

#include "graphics/renderer.h"
#include "graphics/sprite_frame_cache.h"
#include "graphics/texture_cache.h"

namespace qe {

Sprite::Sprite() { anchor_ = {0.5f, 0.5f}; }

RefPtr<Sprite> Sprite::create() { return RefPtr<Sprite>(new Sprite); }

RefPtr<Sprite> Sprite::create(const std::string& fileName) {
    RefPtr<Sprite> s = create();
    // A missing or broken file leaves the sprite empty; the cache logged why.
    if (Texture2D* tex = TextureCache::instance().addImage(fileName)) s->initWithTexture(tex);
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::instance().spriteFrameByName(frameName));
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    RefPtr<Sprite> s = create();
    if (frame) s->setDisplayFrame(frame);
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    RefPtr<Sprite> s = create();
    if (texture) s->initWithTexture(texture);
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    RefPtr<Sprite> s = create();
    if (texture) {
        s->texture_ = texture;
        s->setTextureRect(rect);
    }
    return s;
}

// Swaps the texture alone: rectangle, offset and content size keep their values, whereas
// initWithTexture() resets them to cover the whole texture.
void Sprite::setTexture(Texture2D* texture) { texture_ = texture; }

void Sprite::initWithTexture(Texture2D* texture) {
    texture_ = texture;
    setTextureRect(texture ? Rect(0, 0, float(texture->pixelsWide()), float(texture->pixelsHigh()))
                           : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    // An offset left from an earlier display frame would push the new rectangle off centre in
    // draw().
    frameOffset_ = {};
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    // A null frame keeps the current picture.
    if (!frame) return;
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
    frameOffset_ = frame->getOffset();
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setDisplayFrame(SpriteFrameCache::instance().spriteFrameByName(frameName));
}

BlendFunc Sprite::getBlendFunc() const {
    // Without an explicit blend the choice is made on each call, so it follows a later
    // setTexture().
    if (blendSet_) return blend_;
    return texture_ && !texture_->hasPremultipliedAlpha() ? BlendFunc::straight()
                                                          : BlendFunc::premultiplied();
}

void Sprite::draw(Renderer& renderer, const Affine& toWorld) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    // The trimmed rectangle sits centred in the content box, moved by the
    // frame offset (y up). Flips mirror the whole content box.
    const Size box = contentSize_;
    // A 60x40 rectangle in a 100x80 box with offset (5, -3) starts at (25, 17).
    Vec2 origin{(box.width - rect_.size.width) / 2 + frameOffset_.x,
                (box.height - rect_.size.height) / 2 + frameOffset_.y};
    Affine place = Affine::translation(origin.x, origin.y);
    // The mirror is applied after the placement, so x becomes width - x: in a box 100 wide, a
    // rectangle spanning 25..85 lands on 15..75.
    if (flipX_ || flipY_)
        place =
            Affine{flipX_ ? -1.f : 1.f,      0, 0, flipY_ ? -1.f : 1.f, flipX_ ? box.width : 0.f,
                   flipY_ ? box.height : 0.f} *
            place;
    renderer.drawTexture(*texture_, rect_, toWorld * place, opacity_, color_, getBlendFunc());
}

}  // namespace qe
