// Sheet descriptions: parse, add the frames to a small picture, draw each
// frame as a sprite.
#include "fuzz_support.h"
#include "graphics/sprite_frame_cache.h"
#include "graphics/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    qe::SpriteFrameCache::Sheet sheet;
    if (!qe::SpriteFrameCache::parseSheet(data, size, "fuzz.plist", sheet)) return 0;
    static std::vector<std::uint8_t> pixels = fuzz::sheetPixels();
    static qe::RefPtr<qe::Texture2D> texture =
        qe::Texture2D::createWithRGBA(pixels.data(), fuzz::kSheetWidth, fuzz::kSheetHeight);
    auto& cache = qe::SpriteFrameCache::instance();
    cache.addSpriteFrames(sheet, texture.get(), "fuzz.plist");
    fuzz::drawSheetFrames(sheet);
    cache.removeAll();
    return 0;
}
