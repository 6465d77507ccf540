// Shared by the harnesses: an engine context for the fuzzing thread, whose
// log goes nowhere (a damaged input is meant to be logged; printing each
// line would only slow the run down), and the sheet harnesses' picture and
// drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/engine_context.h"
#include "base/log.h"
#include "graphics/renderer.h"
#include "graphics/sprite_frame_cache.h"
#include "nodes/sprite.h"

namespace fuzz {
inline void quietLog() {
    // Made on the first call, on the thread that runs the inputs.
    static qe::EngineContext context(1);
    static const qe::EngineContext::Use use(context);
    static const bool done = [] {
        context.setLogSink([](qe::LogLevel, const std::string&) {});
        return true;
    }();
    (void)done;
}

// The picture a fuzzed sheet's frames are cut from: 64 x 48, mid grey RGBA.
constexpr int kSheetWidth = 64, kSheetHeight = 48;
inline std::vector<std::uint8_t> sheetPixels() {
    return std::vector<std::uint8_t>(std::size_t(kSheetWidth) * kSheetHeight * 4, 0x80);
}

// Draws each of the sheet's frames that the cache holds as a sprite on a
// small framebuffer: whatever rectangle a frame names must draw safely.
inline void drawSheetFrames(const qe::SpriteFrameCache::Sheet& sheet) {
    auto& cache = qe::SpriteFrameCache::instance();
    qe::Framebuffer fb(32, 32);
    qe::Renderer renderer(fb);
    for (const auto& f : sheet.frames) {
        qe::SpriteFrame* frame = cache.spriteFrameByName(f.name);
        if (!frame) continue;
        auto sprite = qe::Sprite::createWithSpriteFrame(frame);
        sprite->setPosition(16, 16);
        sprite->visit(renderer, qe::Affine::identity());
    }
}
}  // namespace fuzz
