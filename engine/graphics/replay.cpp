// Drawing a recorded frame: the band planner cuts it into bands, and each
// band is cleared (unless an opaque picture covers it) and drawn by a
// painter of its own on one of the pool's threads.
#include <algorithm>

#include "base/engine_context.h"
#include "base/worker_pool.h"
#include "graphics/band_planner.h"
#include "graphics/immediate/painter.h"
#include "graphics/occlusion.h"
#include "graphics/pixel_ops.h"
#include "graphics/renderer.h"

namespace qe {

namespace {

using Box = PixelBox;

// Replays a recorded command list into a framebuffer as independent bands of pixels. The three
// Renderer entry points differ only in which planner call cuts the target and how many threads
// they ask for; all of them end here, where the pool runs one job per band. A job clears its box
// if told to, then walks the commands in recorded order through its own Painter and clip stack.
// Jobs share the list and the target's pixels without a lock, so bands must not overlap.
void replayBands(const DrawList& list, Framebuffer& target, Color4B background,
                 const std::vector<bands::Band>& bands, int threads) {
    if (bands.empty()) return;
    const int W = target.width();
    const std::uint8_t rgba[4] = {background.r, background.g, background.b, background.a};
    const std::uint32_t clearWord = px::toARGB(rgba, false);
    const auto& cmds = list.commands();
    // The pool hands each thread a run of neighbouring bands, the same
    // rows frame after frame, which stay in that core's cache.
    auto band = [&](int i) {
        const bands::Band& b = bands[std::size_t(i)];
        const Box area = b.box;
        if (area.empty()) return;
        std::uint32_t* px = target.pixels();
        if (b.clear)
            for (int y = area.y0; y < area.y1; ++y)
                std::fill(px + std::size_t(y) * W + area.x0, px + std::size_t(y) * W + area.x1,
                          clearWord);
        Painter r(target, area);
        // Worked out per band because the answer depends on its area; the result is indexed by the
        // command's place in the whole list, not from b.first.
        const std::vector<HiddenColumns> hidden = hiddenColumns(cmds, b.first, area);
        // A draw is drawn only beside what later opaque pictures hide.
        auto draw = [&](const DrawList::Command& c, const HiddenColumns& h) {
            auto one = [&] {
                if (c.kind == DrawList::Kind::Texture)
                    r.drawTexture(*c.texture, c.plan);
                else
                    r.drawRect(c.rect);
            };
            if (h.x1 <= h.x0) return one();
            // With a clip of columns 0 to 100 and 30 to 70 hidden, the parts are 0 to 30 and 70 to
            // 100; a command hidden across the whole clip leaves two empty parts and isn't drawn.
            const Box clip = r.clip();
            for (const Box part : {Box{clip.x0, clip.y0, std::min(clip.x1, h.x0), clip.y1},
                                   Box{std::max(clip.x0, h.x1), clip.y0, clip.x1, clip.y1}}) {
                if (part.empty()) continue;
                r.pushClip(part);
                one();
                r.popClip();
            }
        };
        // A PushClip before b.first is not replayed: the painter starts with just the band's area
        // as its clip.
        for (std::size_t k = b.first; k < cmds.size(); ++k) {
            const auto& c = cmds[k];
            switch (c.kind) {
                case DrawList::Kind::Texture:
                case DrawList::Kind::Rect:
                    draw(c, hidden[k]);
                    break;
                case DrawList::Kind::PushClip:
                    r.pushClip(c.box);
                    break;
                case DrawList::Kind::PopClip:
                    r.popClip();
                    break;
            }
        }
    };
    // The job captures locals by reference, so run() must not return before the last band is done.
    EngineContext::current().pool().run(int(bands.size()), band, threads);
}

}  // namespace

void Renderer::replay(const DrawList& list, Framebuffer& target, Color4B background, int threads) {
    // Zero or a negative count means the whole pool; asking for 16 threads of a pool of 8 gives 8.
    const int t = threads > 0 ? std::min(threads, EngineContext::current().pool().size())
                              : EngineContext::current().pool().size();
    replayBands(list, target, background,
                bands::plan(list, {0, 0, target.width(), target.height()}, t), t);
}

void Renderer::replayInBands(const DrawList& list, Framebuffer& target, Color4B background,
                             int bands) {
    replayBands(list, target, background,
                bands::planCount(list, {0, 0, target.width(), target.height()}, bands), 1);
}

void Renderer::replayAreas(const DrawList& list, Framebuffer& target, Color4B background,
                           const std::vector<PixelBox>& areas, int threads) {
    const int t = threads > 0 ? std::min(threads, EngineContext::current().pool().size())
                              : EngineContext::current().pool().size();
    // Pixels outside the planned bands are neither cleared nor drawn, so they keep their earlier
    // contents.
    replayBands(list, target, background,
                bands::planAreas(list, {0, 0, target.width(), target.height()}, areas, t), t);
}

}  // namespace qe
