// A render texture owns a framebuffer of its own and a renderer over it;
// drawNode() visits a node into it with the picture's bottom-left as the
// world origin. The sprite shows a premultiplied copy of the pixels, taken
// at end() (and after a clear), so drawing the sprite into its own picture
// reads the previous state, never pixels being written. Both start clear
// and untouched; while the texture is clear it takes only the box of the
// framebuffer's pixels that are not.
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
    rt->texture_ = Texture2D::createClear(width, height);
    if (!rt->texture_) return nullptr;
    rt->sprite_ = Sprite::createWithTexture(rt->texture_.get());
    return rt;
}

int RenderTexture::pixelsWide() const { return fb_->width(); }
int RenderTexture::pixelsHigh() const { return fb_->height(); }

void RenderTexture::begin() {
    if (drawing_) logWarning("render texture: begin() while already drawing");
    drawing_ = true;
}

namespace {

std::uint32_t wordOf(Color4B color) {
    const std::uint8_t rgba[4] = {color.r, color.g, color.b, color.a};
    return px::toARGB(rgba, false);
}

// The smallest box holding every word of `box` that is not 0 (empty when
// there is none).
PixelBox nonZeroBox(const std::uint32_t* pixels, int width, const PixelBox& box) {
    PixelBox out{box.x1, box.y1, box.x0, box.y0};
    for (int y = box.y0; y < box.y1; ++y) {
        const std::uint32_t* row = pixels + std::size_t(y) * width;
        std::uint32_t any = 0;
        for (int x = box.x0; x < box.x1; ++x) any |= row[x];
        if (!any) continue;
        int a = box.x0, b = box.x1;
        while (a < out.x0 && !row[a]) ++a;
        while (b > out.x1 && !row[b - 1]) --b;
        out.x0 = std::min(out.x0, a), out.x1 = std::max(out.x1, b);
        out.y0 = std::min(out.y0, y), out.y1 = y + 1;
    }
    return out;
}

}  // namespace

void RenderTexture::refreshTexture() {
    const int w = fb_->width(), h = fb_->height();
    const PixelBox box = clipped_ ? area_ : PixelBox{0, 0, w, h};
    if (textureClear_) {
        // Outside the box of drawn pixels both are 0 already.
        if (fbClear_) return;
        const PixelBox drawn = nonZeroBox(fb_->pixels(), w, box);
        if (drawn.empty()) return;
        texture_->updateFromARGB(fb_->pixels(), w, h, drawn.x0, drawn.y0, drawn.x1, drawn.y1);
        textureClear_ = false;
        return;
    }
    if (clipped_) {
        texture_->updateFromARGB(fb_->pixels(), w, h, box.x0, box.y0, box.x1, box.y1);
        return;
    }
    texture_->updateFromARGB(fb_->pixels(), w, h);
    textureClear_ = fbClear_;
}

void RenderTexture::beginWithClear(Color4B color) {
    begin();
    const std::uint32_t word = wordOf(color);
    if (fbClear_ && word == 0) return;
    fb_->clear(color);
    fbClear_ = word == 0;
}

void RenderTexture::begin(const Rect& area) {
    begin();
    renderer_->pushClip(area);
    clipped_ = true;
    area_ = renderer_->clip();
}

void RenderTexture::beginWithClear(Color4B color, const Rect& area) {
    begin(area);
    const std::uint32_t word = wordOf(color);
    if (fbClear_ && word == 0) return;
    if (word != 0 && !area_.empty()) markDrawn();
    for (int y = area_.y0; y < area_.y1; ++y)
        std::fill_n(fb_->pixels() + std::size_t(y) * fb_->width() + area_.x0, area_.x1 - area_.x0,
                    word);
}

void RenderTexture::end() {
    if (!drawing_) logWarning("render texture: end() without begin()");
    drawing_ = false;
    refreshTexture();
    if (clipped_) {
        renderer_->popClip();
        clipped_ = false;
    }
}

void RenderTexture::clear(Color4B color) {
    const std::uint32_t word = wordOf(color);
    if (!fbClear_ || word != 0) {
        fb_->clear(color);
        fbClear_ = word == 0;
    }
    if (!drawing_) refreshTexture();
}

void RenderTexture::drawNode(Node* node) {
    if (!node) return;
    if (!drawing_) logWarning("render texture: drawNode() outside begin()/end()");
    markDrawn();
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
