// Particle descriptions: parse, run the emitter for a second of frames and
// draw it. The bounds on every value must keep that quick.
#include "fuzz_support.h"
#include "graphics/renderer.h"
#include "nodes/particle_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    qe::ParticleSystem::Config config;
    if (!qe::ParticleSystem::parseConfigBytes(data, size, "fuzz.plist", config)) return 0;
    config.textureFileName.clear();  // no file lookups; drawing uses a picture of our own
    auto ps = qe::ParticleSystem::createWithConfig(config);
    ps->setPosition(16, 16);
    for (int i = 0; i < 60; ++i) ps->update(1.f / 60);
    if (ps->particleCount() > config.maxParticles) __builtin_trap();
    qe::Framebuffer fb(32, 32);
    qe::Renderer renderer(fb);
    ps->visit(renderer, qe::Affine::identity());
    return 0;
}
