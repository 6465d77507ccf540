// A gravity-mode particle emitter fed by a particle description (XML property
// list; keys documented in particle_system.cpp).
#pragma once

#include <string>
#include <vector>

#include "graphics/texture.h"
#include "nodes/node.h"

namespace qe {

class ParticleSystem : public Node {
public:
    // Missing or broken file: an empty, inactive system and a log line.
    static RefPtr<ParticleSystem> create(const std::string& plistName);

    void setAutoRemoveOnFinish(bool v) { autoRemove_ = v; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    int particleCount() const { return int(particles_.size()); }
    void setDuration(float d) { duration_ = d; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float r) { emissionRate_ = r; }
    void setPosVar(Vec2 v) { posVar_ = v; }
    void setBlendAdditive(bool a) { additive_ = a; }
    bool isBlendAdditive() const { return additive_; }
    Texture2D* getTexture() const { return texture_.get(); }
    // Particles are emitted in world space (they stay where they were born
    // when the emitter moves) unless `false`.
    void setFreeMovement(bool free) { free_ = free; }

    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& toWorld) override;
    void onEnter() override;

    // The parsed description (keys documented in particle_system.cpp).
    struct Config {
        std::string textureFileName;
        int maxParticles = 0;
        float duration = -1, emissionRate = 0;
        float life = 0, lifeVar = 0, speed = 0, speedVar = 0, angle = 0, angleVar = 0;
        Vec2 gravity, posVar;
        float startSize = 0, startSizeVar = 0, endSize = -1, endSizeVar = 0;
        float startColor[4] = {}, startColorVar[4] = {}, endColor[4] = {}, endColorVar[4] = {};
        float rotStart = 0, rotStartVar = 0, rotEnd = 0, rotEndVar = 0;
        bool additive = false;
    };
    // Reads a description file by full path; false (and a log line) when it
    // is unreadable or not a particle description.
    // Values outside a sane range (see particle_system.cpp) are clamped into
    // it with one log line per key; non-finite numbers make it broken.
    static bool parseConfig(const std::string& fullPath, Config& out);
    // A description larger than this is refused unread: ours are some 2 KB
    // of about forty numbers.
    static constexpr std::size_t kMaxConfigBytes = 256 * 1024;
    // The same from bytes in memory; `name` is used in log lines.
    static bool parseConfigBytes(const void* data, std::size_t size, const std::string& name,
                                 Config& out);
    static RefPtr<ParticleSystem> createWithConfig(const Config& config);

private:
    ParticleSystem();
    struct Particle {
        Vec2 pos;    // relative to the emitter, in its content space
        Vec2 start;  // world position of the emitter when born (free movement)
        Vec2 dir;
        float size, deltaSize, rotation, deltaRotation, life;
        float color[4], deltaColor[4];
    };
    void emitParticle(Vec2 emitterWorld);
    float random11();  // uniform in [-1, 1], from this system's own sequence
    std::vector<Particle> particles_;
    RefPtr<Texture2D> texture_;
    bool active_ = false, autoRemove_ = false, additive_ = false, free_ = true;
    float duration_ = -1, elapsed_ = 0, emissionRate_ = 0, emitCounter_ = 0;
    Vec2 posVar_;
    int maxParticles_ = 0;
    Config config_;
    unsigned rng_ = 12345;
};

}  // namespace qe
