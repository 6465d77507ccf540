// The PNG loading path: decode, premultiply, make a texture, draw it.
#include "fuzz_support.h"
#include "graphics/image.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "nodes/sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    qe::RefPtr<qe::Image> image = qe::Image::fromPngBytes(data, size);
    if (!image) return 0;
    // Changes the image in place, so it has to come before the texture is made from it.
    image->premultiplyAlpha();
    qe::RefPtr<qe::Texture2D> texture = qe::Texture2D::createWithImage(*image);
    if (!texture) return 0;
    auto sprite = qe::Sprite::createWithTexture(texture.get());
    sprite->setPosition(8, 8);
    // A turn of 30 puts the sprite's edges at a slant to the pixel grid, so the draw is not a
    // plain upright copy.
    sprite->setRotation(30);
    qe::Framebuffer fb(16, 16);
    qe::Renderer renderer(fb);
    sprite->visit(renderer, qe::Affine::identity());
    return 0;
}
