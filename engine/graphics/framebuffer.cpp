/*
 * Owns the pixel storage and a pixman image laid over the same words, so pixman and direct writes
 * reach one picture. Clearing and reading back convert between RGBA bytes and those words.
 */
#include "graphics/framebuffer.h"

#include <pixman.h>

#include <algorithm>
#include <new>

#include "graphics/pixel_ops.h"
#include "graphics/zero_pages.h"

namespace qe {

Framebuffer::Framebuffer(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    pixels_ = static_cast<std::uint32_t*>(zero_pages::allocateZeroed(count() * 4));
    if (!pixels_) throw std::bad_alloc();
    // With no width or height, native_ stays null.
    if (width_ > 0 && height_ > 0)
        native_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_, pixels_, width_ * 4);
}

Framebuffer::~Framebuffer() {
    // The image only borrows the pixels, so it is dropped before their storage is released.
    if (native_) pixman_image_unref(static_cast<pixman_image_t*>(native_));
    zero_pages::release(pixels_, count() * 4);
}

void Framebuffer::clear(Color4B c) {
    const std::uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
    std::fill_n(pixels_, count(), px::toARGB(rgba, false));
}

std::vector<std::uint8_t> Framebuffer::readRGBA() const {
    std::vector<std::uint8_t> out(count() * 4);
    for (std::size_t i = 0; i < count(); ++i) px::fromARGBStraight(pixels_[i], &out[i * 4]);
    return out;
}

}  // namespace qe
