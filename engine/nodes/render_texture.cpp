// A render texture owns a framebuffer of its own and a renderer over it;
// drawNode() visits a node into it with the picture's bottom-left as the
// world origin. The sprite shows a premultiplied copy of the pixels, taken
// at end() (and after a clear), so drawing the sprite into its own picture
// reads the previous state, never pixels being written.
#include "nodes/render_texture.h"

#include <algorithm>

#include "base/log.h"
#include "graphics/pixel_ops.h"

namespace qe {

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("render texture: bad size " + std::to_string(width) + "x" +
                 std::to_string(height));
        return nullptr;
    }
    RefPtr<RenderTexture> rt(new RenderTexture);
    rt->fb_ = std::make_unique<Framebuffer>(width, height);
    rt->renderer_ = std::make_unique<Renderer>(*rt->fb_);
    rt->texture_ = Texture2D::createWithRGBA(nullptr, 0, 0);
    rt->texture_->updateFromARGB(rt->fb_->pixels(), width, height);
    rt->sprite_ = Sprite::createWithTexture(rt->texture_.get());
    return rt;
}

int RenderTexture::pixelsWide() const { return fb_->width(); }
int RenderTexture::pixelsHigh() const { return fb_->height(); }

void RenderTexture::begin() {
    if (drawing_) logWarning("render texture: begin() while already drawing");
    drawing_ = true;
}

void RenderTexture::beginWithClear(Color4B color) {
    begin();
    fb_->clear(color);
}

void RenderTexture::begin(const Rect& area) {
    begin();
    renderer_->pushClip(area);
    clipped_ = true;
    area_ = renderer_->clip();
}

void RenderTexture::beginWithClear(Color4B color, const Rect& area) {
    begin(area);
    const std::uint8_t rgba[4] = {color.r, color.g, color.b, color.a};
    const std::uint32_t word = px::toARGB(rgba, false);
    for (int y = area_.y0; y < area_.y1; ++y)
        std::fill_n(fb_->pixels() + std::size_t(y) * fb_->width() + area_.x0, area_.x1 - area_.x0,
                    word);
}

void RenderTexture::end() {
    if (!drawing_) logWarning("render texture: end() without begin()");
    drawing_ = false;
    if (clipped_) {
        renderer_->popClip();
        clipped_ = false;
        texture_->updateFromARGB(fb_->pixels(), fb_->width(), fb_->height(), area_.x0, area_.y0,
                                 area_.x1, area_.y1);
        return;
    }
    texture_->updateFromARGB(fb_->pixels(), fb_->width(), fb_->height());
}

void RenderTexture::clear(Color4B color) {
    fb_->clear(color);
    if (!drawing_) texture_->updateFromARGB(fb_->pixels(), fb_->width(), fb_->height());
}

void RenderTexture::drawNode(Node* node) {
    if (!node) return;
    if (!drawing_) logWarning("render texture: drawNode() outside begin()/end()");
    node->visit(*renderer_, Affine::identity());
}

RefPtr<Image> RenderTexture::newImage() const {
    return Image::create(fb_->width(), fb_->height(), fb_->readRGBA(), false);
}

void RenderTexture::draw(Renderer& renderer, const Affine& toWorld) {
    // The picture is centred on this node's origin.
    sprite_->visit(renderer, toWorld);
}

}  // namespace qe
