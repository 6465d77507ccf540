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

    struct Config;  // parsed description

private:
    ParticleSystem();
    struct Particle {
        Vec2 pos, start, dir;
        float size, deltaSize, rotation, deltaRotation, life;
        float color[4], deltaColor[4];
    };
    std::vector<Particle> particles_;
    RefPtr<Texture2D> texture_;
    bool active_ = false, autoRemove_ = false, additive_ = false, free_ = true;
    float duration_ = -1, elapsed_ = 0, emissionRate_ = 0, emitCounter_ = 0;
    Vec2 posVar_;
    int maxParticles_ = 0;
    std::vector<float> params_;  // remaining tuning values, see .cpp
    unsigned rng_ = 12345;
};

}  // namespace qe
