#include "graphics/clear_bounds.h"

#include <pixman.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace qe {

namespace {

struct Known {
    const Texture2D* texture;
    std::uint64_t content;
    Texture2D::TexelRect rect;
};
// The textures asked about last, most recent last. A texture freed and
// another made at its address is told apart by its content id.
constexpr std::size_t kKept = 64;
std::vector<Known> gKnown;
std::mutex gKnownMutex;  // guards gKnown: a draw may be planned on any thread

Texture2D::TexelRect scan(const Texture2D& texture) {
    auto* image = static_cast<pixman_image_t*>(texture.nativeHandle());
    const int w = texture.pixelsWide(), h = texture.pixelsHigh();
    if (!image || w <= 0 || h <= 0) return {};
    const auto* bits = reinterpret_cast<const std::uint32_t*>(pixman_image_get_data(image));
    const std::size_t stride = std::size_t(pixman_image_get_stride(image)) / 4;
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = bits + std::size_t(y) * stride;
        // Whole words: a texel of colour above its zero alpha still adds.
        int first = 0;
        while (first < w && row[first] == 0) ++first;
        if (first == w) continue;
        int last = w;
        while (row[last - 1] == 0) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y + 1;
    }
    if (x1 <= x0) return {};
    return {x0, y0, x1, y1};
}

Texture2D::TexelRect join(const Texture2D::TexelRect& a, const Texture2D::TexelRect& b) {
    if (a.x1 <= a.x0 || a.y1 <= a.y0) return b;
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

Texture2D::TexelRect notClearTexels(const Texture2D& texture) {
    const std::uint64_t now = texture.contentId();
    const std::lock_guard<std::mutex> lock(gKnownMutex);
    auto it = std::find_if(gKnown.begin(), gKnown.end(),
                           [&](const Known& k) { return k.texture == &texture; });
    Texture2D::TexelRect rect;
    Texture2D::TexelRect changed;
    if (it != gKnown.end() && it->content == now) {
        rect = it->rect;
    } else if (it != gKnown.end() && texture.changedSince(it->content, changed)) {
        rect = join(it->rect, changed);
    } else {
        rect = scan(texture);
    }
    if (it != gKnown.end()) gKnown.erase(it);
    if (gKnown.size() >= kKept) gKnown.erase(gKnown.begin());
    gKnown.push_back({&texture, now, rect});
    return rect;
}

}  // namespace qe
