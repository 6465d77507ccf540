// Compositing costs of one 768 x 1024 frame on one core: the blits a scene
// is made of, and a synthetic scene of five layers and thirty sprites.
#include <benchmark/benchmark.h>

#include <cmath>

#include "base/engine_context.h"
#include "graphics/renderer.h"
#include "graphics/resample.h"
#include "graphics/rotated_sampler.h"
#include "graphics/texture.h"
#include "graphics/texture_cache.h"
#include "nodes/particle_system.h"
#include "nodes/sprite.h"

using namespace qe;

namespace {

// Every benchmark runs on the main thread, in this engine context made
// before main() (a game benchmark's runner makes its own inside it). Never
// destroyed: a runner kept by a benchmark may still log as the program ends.
EngineContext& gContext = *new EngineContext;
const EngineContext::Use gUse(gContext);

constexpr int kW = 768, kH = 1024;

// Art-like picture: opaque middle, soft transparent rim, some empty space.
RefPtr<Texture2D> picture(int w, int h, unsigned seed) {
    // The first factor is cast to size_t so that the whole byte count, four per pixel, is worked
    // out in that type and not in int.
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            // Sampling at pixel centres keeps the picture symmetric: with w = 200, dx runs from
            // -0.4975 at x = 0 to +0.4975 at x = 199.
            double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
            double r = std::sqrt(dx * dx + dy * dy) * 2;  // 0 centre, 1 edge midpoints
            // Alpha falls linearly from 255 to 0 between r = 0.8 and r = 1; at r = 0.9 it is about
            // 127. The corners lie near r = 1.41, so they stay empty.
            unsigned a = r < 0.8 ? 255 : r < 1.0 ? unsigned((1.0 - r) / 0.2 * 255) : 0;
            p[0] = std::uint8_t((x * 7 + seed * 31) & 255);
            p[1] = std::uint8_t((y * 3 + seed * 17) & 255);
            p[2] = std::uint8_t((x + y + seed) & 255);
            p[3] = std::uint8_t(a);
        }
    // The colours above were written without regard to alpha, so they are multiplied by it before
    // the texture is made. The premultiplied blend used by most callers relies on that.
    auto img = Image::create(w, h, std::move(px), false);
    img->premultiplyAlpha();
    return Texture2D::createWithImage(*img);
}

RefPtr<Texture2D> opaque(int w, int h) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    // Red takes the low byte of the offset and green the next one, so red repeats every 64 pixels
    // while green goes up by one. With alpha at 255 premultiplying would change nothing, so that
    // step is left out.
    for (std::size_t i = 0; i < px.size(); i += 4)
        px[i] = std::uint8_t(i), px[i + 1] = std::uint8_t(i >> 8), px[i + 2] = 90, px[i + 3] = 255;
    auto img = Image::create(w, h, std::move(px), true);
    return Texture2D::createWithImage(*img);
}

// The timed loop shared by the single-blit benchmarks. The framebuffer is cleared once, before the
// loop, so the figure is the blit alone and each iteration draws over the result of the one
// before.
void blit(benchmark::State& state, const Texture2D& tex, const Affine& m, BlendFunc blend,
          std::uint8_t opacity = 255) {
    Framebuffer fb(kW, kH);
    fb.clear(Color4B{40, 80, 120, 255});
    Renderer r(fb);
    const Rect src(0, 0, float(tex.pixelsWide()), float(tex.pixelsHigh()));
    for (auto _ : state) {
        r.drawTexture(tex, src, m, opacity, Color3B{}, blend);
        // Makes the compiler treat the pixels as read after each blit, so that it cannot drop the
        // drawing as unused work.
        benchmark::DoNotOptimize(fb.pixels());
        benchmark::ClobberMemory();
    }
}

void BM_FullWindowOver(benchmark::State& state) {
    auto tex = picture(kW, kH, 1);
    blit(state, *tex, Affine::identity(), BlendFunc::premultiplied());
}
BENCHMARK(BM_FullWindowOver)->Unit(benchmark::kMillisecond);

// Uses the same picture as BM_FullWindowOver, so the difference between the two is the price of an
// opacity below 255.
void BM_FullWindowOverHalfOpacity(benchmark::State& state) {
    auto tex = picture(kW, kH, 1);
    blit(state, *tex, Affine::identity(), BlendFunc::premultiplied(), 128);
}
BENCHMARK(BM_FullWindowOverHalfOpacity)->Unit(benchmark::kMillisecond);

// With every alpha at 255 the blend leaves nothing of the destination, unlike the mixed alphas of
// picture().
void BM_FullWindowOpaqueOver(benchmark::State& state) {
    auto tex = opaque(kW, kH);
    blit(state, *tex, Affine::identity(), BlendFunc::premultiplied());
}
BENCHMARK(BM_FullWindowOpaqueOver)->Unit(benchmark::kMillisecond);

void BM_FullWindowAdd(benchmark::State& state) {
    auto tex = picture(kW, kH, 2);
    blit(state, *tex, Affine::identity(), BlendFunc::additive());
}
BENCHMARK(BM_FullWindowAdd)->Unit(benchmark::kMillisecond);

void BM_FullWindowOutReverse(benchmark::State& state) {
    auto tex = picture(kW, kH, 3);
    // These factors keep destination * (1 - source alpha) and add no colour: the opaque middle
    // wipes the window, the empty corners leave it alone and the rim fades it.
    blit(state, *tex, Affine::identity(), {gl::ZERO, gl::ONE_MINUS_SRC_ALPHA});
}
BENCHMARK(BM_FullWindowOutReverse)->Unit(benchmark::kMillisecond);

// A 640 x 853 picture stretched to the full window (scale 1.2).
void BM_FullWindowBilinear(benchmark::State& state) {
    auto tex = picture(640, 853, 4);
    blit(state, *tex, Affine::scale(kW / 640.f, kH / 853.f), BlendFunc::premultiplied());
}
BENCHMARK(BM_FullWindowBilinear)->Unit(benchmark::kMillisecond);

// A 200-px sprite in the middle of the window, upright and turned 45 degrees.
void BM_Sprite200(benchmark::State& state) {
    auto tex = picture(200, 200, 5);
    const float deg = float(state.range(0));
    // The transforms apply from right to left: the sprite's centre goes to the origin, the turn
    // happens around it, and the result moves to the middle of the window. In another order the
    // sprite would swing around a corner.
    blit(state, *tex,
         Affine::translation(kW / 2.f, kH / 2.f) * Affine::rotation(deg) *
             Affine::translation(-100, -100),
         BlendFunc::premultiplied());
    // Time per pixel of the sprite (its 200 x 200 area, whatever the angle).
    state.counters["s_per_px"] = benchmark::Counter(
        200.0 * 200.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Sprite200)->Arg(0)->Arg(45)->Unit(benchmark::kMillisecond);

// The same turned sprite on the portable sampler (what a CPU without AVX2
// runs).
void BM_Sprite200Portable(benchmark::State& state) {
    EngineContext::current().setRotatedPath(rotated::Impl::Portable);
    BM_Sprite200(state);
    EngineContext::current().setRotatedPath(rotated::Impl::Best);
}
BENCHMARK(BM_Sprite200Portable)->Arg(45)->Unit(benchmark::kMillisecond);

// And on the SSE2 loop (what the WebAssembly SIMD build runs).
void BM_Sprite200Sse2(benchmark::State& state) {
    EngineContext::current().setRotatedPath(rotated::Impl::Sse2);
    BM_Sprite200(state);
    EngineContext::current().setRotatedPath(rotated::Impl::Best);
}
BENCHMARK(BM_Sprite200Sse2)->Arg(45)->Unit(benchmark::kMillisecond);

// Five full-window layers; thirty sprites of 60..300 px spread over them,
// some scaled, a few turned, one tinted; cleared and drawn every frame.
void BM_Scene5Layers30Sprites(benchmark::State& state) {
    auto background = opaque(kW, kH);
    std::vector<RefPtr<Texture2D>> art;
    // Widths are 60, 108, 156, 204, 252 and 300; heights are 60, 180, 300, 120, 240 and 60.
    for (int i = 0; i < 6; ++i) art.push_back(picture(60 + i * 48, 60 + ((i * 37) % 5) * 60, i));
    auto scene = Node::create();
    scene->setContentSize(Size(kW, kH));
    auto bg = Sprite::createWithTexture(background.get());
    bg->setPosition(kW / 2.f, kH / 2.f);
    scene->addChild(bg.get(), -1);
    for (int l = 0; l < 5; ++l) {
        auto layer = Node::create();
        layer->setContentSize(Size(kW, kH));
        scene->addChild(layer.get(), l);
        for (int i = 0; i < 6; ++i) {
            int k = l * 6 + i;
            // 5 and 6 share no factor, so each layer shows all six pictures once: layer 0 takes 0,
            // 5, 4, 3, 2, 1.
            auto s = Sprite::createWithTexture(art[(k * 5) % art.size()].get());
            // Fixed multipliers scatter the sprites yet give the same scene on every run; k = 10
            // lands at (602, 242).
            s->setPosition(float((k * 137) % kW), float((k * 229) % kH));
            if (k % 4 == 1) s->setScale(0.8f + 0.1f * float(k % 5));
            // Picks k = 3, 13 and 23, turned by 45, 195 and 345 degrees. Sprite 13 is also scaled
            // and sprite 23 is also translucent, so the cases overlap.
            if (k % 10 == 3) s->setRotation(float(15 * k));
            if (k == 17) s->setColor(Color3B{255, 200, 200});
            if (k % 7 == 2) s->setOpacity(160);
            layer->addChild(s.get(), i);
        }
    }
    Framebuffer fb(kW, kH);
    Renderer r(fb);
    for (auto _ : state) {
        // The clear is inside the loop, unlike in blit, because it is part of a frame's cost.
        fb.clear(Color4B{0, 0, 0, 255});
        scene->visit(r, Affine::identity());
        benchmark::DoNotOptimize(fb.pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Scene5Layers30Sprites)->Unit(benchmark::kMillisecond);

// A busy emitter: about 100 live, tinted, additive 32-px particles.
void BM_Particles(benchmark::State& state) {
    ParticleSystem::Config c;
    c.maxParticles = 100;
    c.duration = -1;
    // 100 particles a second living one second each settle at about 100 alive, which is also the
    // maximum set above.
    c.emissionRate = 100;
    c.life = 1;
    c.speed = 120;
    c.speedVar = 40;
    c.angle = 90;
    c.angleVar = 60;
    c.gravity = {0, -100};
    c.startSize = 32;
    c.startSizeVar = 8;
    c.startColor[0] = 1, c.startColor[1] = 0.8f, c.startColor[2] = 0.4f, c.startColor[3] = 1;
    c.endColor[0] = 1, c.endColor[1] = 0.3f, c.endColor[2] = 0.3f, c.endColor[3] = 0.2f;
    c.rotEnd = 270;
    c.additive = true;
    c.textureFileName = "bench_spark.png";
    auto tex = picture(32, 32, 9);
    std::vector<std::uint8_t> px = tex->rgba();
    // The bytes come from a texture that is already premultiplied, so the image is created with
    // true and not multiplied again.
    auto img = Image::create(32, 32, std::move(px), true);
    // Must come before createWithConfig, so that the name in the config is already in the cache
    // when the emitter is made.
    TextureCache::instance().addImage(*img, c.textureFileName);
    auto ps = ParticleSystem::createWithConfig(c);
    ps->setPosition(kW / 2.f, kH / 3.f);
    // Two seconds of updates, twice a particle's life, bring the emitter to its steady count
    // before timing starts.
    for (int i = 0; i < 120; ++i) ps->update(1.f / 60);
    Framebuffer fb(kW, kH);
    fb.clear(Color4B{0, 0, 0, 255});
    Renderer r(fb);
    // There is no update in the loop, so the same frozen particles are drawn each time and only
    // drawing is measured.
    for (auto _ : state) {
        ps->visit(r, Affine::identity());
        benchmark::DoNotOptimize(fb.pixels());
    }
    state.counters["particles"] = ps->particleCount();
    // The cache is shared by the whole process, so the entry is taken out again.
    TextureCache::instance().removeTextureForKey(c.textureFileName);
}
BENCHMARK(BM_Particles)->Unit(benchmark::kMillisecond);

// Showing a painted full-window canvas after one dab of radius 15: a new
// texture of the whole picture, against updating only the dab's square.
std::vector<std::uint8_t> canvasBytes() {
    std::vector<std::uint8_t> px(std::size_t(kW) * kH * 4);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = std::uint8_t(i * 7);
    return px;
}

void BM_CanvasUploadWhole(benchmark::State& state) {
    const auto px = canvasBytes();
    for (auto _ : state) {
        // The texture is created and destroyed in every iteration, so the time covers its
        // allocation as well as the copy of 3,145,728 bytes.
        auto tex = Texture2D::createWithRGBA(px.data(), kW, kH);
        benchmark::DoNotOptimize(tex.get());
    }
}
BENCHMARK(BM_CanvasUploadWhole)->Unit(benchmark::kMillisecond);

void BM_CanvasUploadDab(benchmark::State& state) {
    const auto px = canvasBytes();
    // Made once outside the loop, so only the update of 30 * 30 * 4 = 3600 bytes is timed.
    auto tex = Texture2D::createWithRGBA(px.data(), kW, kH);
    const int x = 300, y = 400, side = 30;
    for (auto _ : state) {
        // The source pointer is the square's first pixel, at byte (400 * 768 + 300) * 4 =
        // 1,230,000. The stride is a full canvas row, 3072 bytes, so that each row of the square
        // is found under the last.
        tex->updateRegion(px.data() + (std::size_t(y) * kW + x) * 4, x, y, side, side,
                          std::size_t(kW) * 4);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CanvasUploadDab)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Resampling a full-height picture once for the window's art scale: a small
// phone's (0.78, box filter), a tall phone's (1.875) and a large tablet's
// (2.668, bilinear). Counter: nanoseconds per pixel made.
void BM_ResampleFullHeightArt(benchmark::State& state) {
    const double s = double(state.range(0)) / 1000;
    auto tex = picture(kW, kH, 5);
    const int dw = resample::scaledSide(kW, s), dh = resample::scaledSide(kH, s);
    std::vector<std::uint32_t> out(std::size_t(dw) * dh);
    const auto* src = static_cast<const std::uint32_t*>(nullptr);
    std::vector<std::uint32_t> words(std::size_t(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::uint8_t* p = &tex->rgba()[(std::size_t(y) * kW + x) * 4];
            words[std::size_t(y) * kW + x] =
                std::uint32_t(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
        }
    src = words.data();
    for (auto _ : state) {
        resample::scale(src, kW, kW, kH, s, s, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["ns_per_px"] =
        benchmark::Counter(double(dw) * dh, benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
    state.counters["ns_per_px"] = state.counters["ns_per_px"] * 1e9;
}
BENCHMARK(BM_ResampleFullHeightArt)->Arg(781)->Arg(1875)->Arg(2668)->Unit(benchmark::kMillisecond);

}  // namespace
