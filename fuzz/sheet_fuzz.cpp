// Sheet descriptions: parse, add the frames to a small picture, draw each
// frame as a sprite.
#include "fuzz_support.h"
#include "graphics/renderer.h"
#include "graphics/sprite_frame_cache.h"
#include "graphics/texture.h"
#include "nodes/sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    qe::SpriteFrameCache::Sheet sheet;
    if (!qe::SpriteFrameCache::parseSheet(data, size, "fuzz.plist", sheet)) return 0;
    // Static, so the 64 * 48 * 4 = 12288 bytes, four per pixel, and the texture below are made
    // once and serve every later input.
    static std::vector<std::uint8_t> pixels(64 * 48 * 4, 0x80);
    static qe::RefPtr<qe::Texture2D> texture = qe::Texture2D::createWithRGBA(pixels.data(), 64, 48);
    auto& cache = qe::SpriteFrameCache::instance();
    cache.addSpriteFrames(sheet, texture.get(), "fuzz.plist");
    qe::Framebuffer fb(32, 32);
    qe::Renderer renderer(fb);
    for (const auto& f : sheet.frames) {
        qe::SpriteFrame* frame = cache.spriteFrameByName(f.name);
        // A name without a cached frame is skipped, not counted as a failure.
        if (!frame) continue;
        auto sprite = qe::Sprite::createWithSpriteFrame(frame);
        sprite->setPosition(16, 16);
        sprite->visit(renderer, qe::Affine::identity());
    }
    // The cache outlives this call; frames left in it would carry over and make the next result
    // depend on earlier inputs.
    cache.removeAll();
    return 0;
}
