/*
 * Fills a new SpriteFrame with the given texture, rectangle, offset and untrimmed size, checking
 * none of them.
 */
#include "graphics/sprite_frame.h"

namespace qe {

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture, Rect rect, Vec2 offset,
                                        Size originalSize) {
    RefPtr<SpriteFrame> f(new SpriteFrame);
    f->texture_ = texture;
    f->rect_ = rect;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    return f;
}

}  // namespace qe
