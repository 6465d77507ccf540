// One solid rectangle into pixels: pixman fills it when upright, else the
// pixels whose centres fall inside it are blended here.
#include <pixman.h>

#include "graphics/immediate/painter.h"
#include "graphics/immediate/per_pixel.h"
#include "graphics/pixel_ops.h"

namespace qe {

using namespace draw;
using Box = PixelBox;

// Clips the planned box, then either hands it to pixman or maps each pixel centre back into the
// rectangle's own space to test it. Without a destination image it draws nothing, even on the path
// that writes the pixels itself.
void Painter::drawRect(const RectPlan& plan) {
    auto* fbImage = static_cast<pixman_image_t*>(dest_);
    if (!fbImage) return;
    const Size size = plan.size;
    const Color4B color = plan.color;
    Box box = clipped(plan.box);
    if (box.empty()) return;
    const std::uint8_t rgba[4] = {color.r, color.g, color.b, color.a};
    const std::uint32_t argb = px::toARGB(rgba, false);
    if (plan.axisAligned) {
        // pixman colours have 16 bits a channel: times 257 maps 255 to 65535 and 128 to 32896.
        pixman_color_t c{std::uint16_t(((argb >> 16) & 0xFF) * 257),
                         std::uint16_t(((argb >> 8) & 0xFF) * 257),
                         std::uint16_t((argb & 0xFF) * 257), std::uint16_t((argb >> 24) * 257)};
        pixman_box32_t b{box.x0, box.y0, box.x1, box.y1};
        pixman_image_fill_boxes(color.a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, fbImage, &c, 1,
                                &b);
        return;
    }
    // Rotated: pixels whose centres fall inside the rectangle.
    const M worldToFb{1, 0, 0, -1, 0, double(target_->height())};
    // World y runs up while rows run down: at height 600, world y 10 becomes 590.
    const M contentToFb = worldToFb * M::from(plan.toWorld);
    M fbToContent;
    if (!contentToFb.invert(fbToContent)) return;
    float s[4];
    unpack(argb, s);
    std::uint32_t* fb = target_->pixels();
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            double u, v;
            fbToContent.apply(x + 0.5, y + 0.5, u, v);
            // Half open: a centre at u = 0 is drawn and one at u = width is not, so rectangles
            // sharing an edge do not both blend there.
            if (u < 0 || u >= size.width || v < 0 || v >= size.height) continue;
            std::uint32_t& p = fb[std::size_t(y) * target_->width() + x];
            float d[4], r[4];
            unpack(p, d);
            for (int i = 0; i < 4; ++i) r[i] = s[i] + d[i] * (1 - s[3]);
            p = pack(r);
        }
}

}  // namespace qe
