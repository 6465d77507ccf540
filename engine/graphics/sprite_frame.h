#pragma once

#include "base/geometry.h"
#include "base/ref.h"
#include "graphics/texture.h"

namespace qe {

// A named rectangle of a sheet texture. `rect` is in texture pixels (origin
// top-left); `offset` is the trimmed rect's centre minus the original
// canvas's centre (y up); `originalSize` is the untrimmed canvas.
class SpriteFrame : public Ref {
public:
    static RefPtr<SpriteFrame> create(Texture2D* texture, Rect rect, Vec2 offset,
                                      Size originalSize);
    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace qe
