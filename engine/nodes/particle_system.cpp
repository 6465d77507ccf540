// Gravity-mode particle emitter.
//
// Description file: an XML property list, one <dict> of <key>/value pairs.
// Values are <real> unless noted; angles in degrees (0 = +x, 90 = up), y up,
// sizes in points, colours 0..1. A variance v means uniform in
// [value - v, value + v]. Missing keys read 0, except finishParticleSize
// (-1).
//
//   textureFileName (<string>)   bare picture name (search path)
//   maxParticles (<integer>)     live particles at most; 0 = none
//   duration                     seconds of emission; -1 = for ever
//   emissionRate                 particles per second
//   particleLifespan, particleLifespanVariance
//   speed, speedVariance         initial speed, points/s
//   angle, angleVariance         initial direction
//   gravityx, gravityy           acceleration, points/s^2
//   sourcePositionVariancex, sourcePositionVariancey
//                                birth place around the emitter
//   startParticleSize, startParticleSizeVariance
//   finishParticleSize, finishParticleSizeVariance   -1 = same as start
//   startColorRed/Green/Blue/Alpha, startColorVarianceRed/Green/Blue/Alpha
//   finishColorRed/Green/Blue/Alpha, finishColorVarianceRed/Green/Blue/Alpha
//   rotationStart, rotationStartVariance, rotationEnd, rotationEndVariance
//                                spin in degrees, clockwise
//   blendAdditive (<true/> or <false/>)
//
// Every number is bounded to a sane range (table below): a value outside is
// clamped into it with one log line naming the file and the key. A number
// that does not parse, or is not finite, makes the file broken.
//
// Each system draws its random numbers from its own xorshift sequence with a
// fixed seed, so a run with fixed time steps is repeatable pixel for pixel.
#include "nodes/particle_system.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <pugixml.hpp>

#include "base/log.h"
#include "base/trig.h"
#include "graphics/renderer.h"
#include "graphics/texture_cache.h"
#include "io/file_utils.h"

namespace qe {

namespace {

// The numeric, boolean and string values of a flat property-list dict.
struct PlistValues {
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> strings;

    double get(const char* key, double fallback = 0) const {
        auto it = numbers.find(key);
        return it == numbers.end() ? fallback : it->second;
    }
};

// False at the first number that is not one (or not finite), naming its key
// in `badKey`.
bool readDict(pugi::xml_node dict, PlistValues& out, std::string& badKey) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node v = k.next_sibling();
        const std::string key = k.child_value(), type = v.name();
        if (type == "real" || type == "integer") {
            const char* text = v.child_value();
            char* end = nullptr;
            double d = std::strtod(text, &end);
            while (end != text && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r'))
                ++end;
            if (end == text || *end != '\0' || !std::isfinite(d)) {
                badKey = key;
                return false;
            }
            out.numbers[key] = d;
        } else if (type == "true" || type == "false") {
            out.numbers[key] = type == "true" ? 1 : 0;
        } else if (type == "string") {
            out.strings[key] = v.child_value();
        }
    }
    return true;
}

}  // namespace

namespace {

// What a description may ask for. Ours stay far inside; anything outside is
// damage or mischief (a million particles or a rate of 1e9 stalls every
// frame), so it is clamped into range with a log line naming the key.
struct Bound {
    const char* key;
    double lo, hi, fallback;
};
constexpr double kMaxSide = 1024;  // points: larger than any particle we draw
constexpr Bound kBounds[] = {
    {"maxParticles", 0, 1000, 0},
    {"duration", -1, 3600, 0},
    {"emissionRate", 0, 1000, 0},
    {"particleLifespan", 0, 60, 0},
    {"particleLifespanVariance", -60, 60, 0},
    {"speed", -10000, 10000, 0},
    {"speedVariance", -10000, 10000, 0},
    {"angle", -3600, 3600, 0},
    {"angleVariance", -3600, 3600, 0},
    {"gravityx", -100000, 100000, 0},
    {"gravityy", -100000, 100000, 0},
    {"sourcePositionVariancex", -kMaxSide * 4, kMaxSide * 4, 0},
    {"sourcePositionVariancey", -kMaxSide * 4, kMaxSide * 4, 0},
    {"startParticleSize", 0, kMaxSide, 0},
    {"startParticleSizeVariance", -kMaxSide, kMaxSide, 0},
    {"finishParticleSize", -1, kMaxSide, -1},
    {"finishParticleSizeVariance", -kMaxSide, kMaxSide, 0},
    {"rotationStart", -36000, 36000, 0},
    {"rotationStartVariance", -36000, 36000, 0},
    {"rotationEnd", -36000, 36000, 0},
    {"rotationEndVariance", -36000, 36000, 0},
};
// Colours are clamped to 0..1 when a particle is born; only keep the sums
// finite here.
constexpr double kColorLimit = 16;

}  // namespace

bool ParticleSystem::parseConfig(const std::string& fullPath, Config& c) {
    auto bytes = FileUtils::instance().readFile(fullPath);
    if (!bytes) {
        logError("particles: cannot read " + fullPath);
        return false;
    }
    return parseConfigBytes(bytes->data(), bytes->size(), fullPath, c);
}

bool ParticleSystem::parseConfigBytes(const void* data, std::size_t size, const std::string& name,
                                      Config& c) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(data, size);
    pugi::xml_node dict = doc.child("plist").child("dict");
    PlistValues v;
    std::string badKey;
    if (!parsed || !dict) {
        logError("particles: " + name + " is not a particle description" +
                 (parsed ? std::string() : std::string(" (") + parsed.description() + ")"));
        return false;
    }
    if (!readDict(dict, v, badKey)) {
        logError("particles: " + name + " is damaged: " + badKey + " is not a finite number");
        return false;
    }
    auto bounded = [&](const char* key, double lo, double hi, double fallback) {
        double value = v.get(key, fallback);
        if (value >= lo && value <= hi) return value;
        double clamped = std::clamp(value, lo, hi);
        char line[160];
        std::snprintf(line, sizeof line, "%s %g is out of range [%g, %g], using %g", key, value, lo,
                      hi, clamped);
        logWarning("particles: " + name + ": " + line);
        return clamped;
    };
    auto get = [&](const char* key) {
        for (const Bound& b : kBounds)
            if (std::strcmp(b.key, key) == 0) return float(bounded(key, b.lo, b.hi, b.fallback));
        return float(bounded(key, -kColorLimit, kColorLimit, 0));
    };
    c = Config{};
    if (auto it = v.strings.find("textureFileName"); it != v.strings.end())
        c.textureFileName = it->second;
    c.maxParticles = int(get("maxParticles"));
    c.duration = get("duration");
    c.emissionRate = get("emissionRate");
    c.life = get("particleLifespan");
    c.lifeVar = get("particleLifespanVariance");
    c.speed = get("speed");
    c.speedVar = get("speedVariance");
    c.angle = get("angle");
    c.angleVar = get("angleVariance");
    c.gravity = {get("gravityx"), get("gravityy")};
    c.posVar = {get("sourcePositionVariancex"), get("sourcePositionVariancey")};
    c.startSize = get("startParticleSize");
    c.startSizeVar = get("startParticleSizeVariance");
    c.endSize = get("finishParticleSize");
    c.endSizeVar = get("finishParticleSizeVariance");
    static const char* channel[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        auto key = [&](const char* prefix) { return std::string(prefix) + channel[i]; };
        c.startColor[i] = get(key("startColor").c_str());
        c.startColorVar[i] = get(key("startColorVariance").c_str());
        c.endColor[i] = get(key("finishColor").c_str());
        c.endColorVar[i] = get(key("finishColorVariance").c_str());
    }
    c.rotStart = get("rotationStart");
    c.rotStartVar = get("rotationStartVariance");
    c.rotEnd = get("rotationEnd");
    c.rotEndVar = get("rotationEndVariance");
    c.additive = v.get("blendAdditive") != 0;
    return true;
}

ParticleSystem::ParticleSystem() = default;

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistName) {
    // Each file is read once while it stays the same (engine thread only):
    // a broken or clamped one is reported once, not on every emitter made
    // from it.
    static std::map<std::string, std::optional<Config>> read;
    const std::string path = FileUtils::instance().fullPathForFilename(plistName);
    std::optional<Config> config;
    if (!path.empty()) {
        struct stat st {};
        std::string key = path;
        if (::stat(path.c_str(), &st) == 0) {
            // Appended piece by piece: g++ 12 at -O3 reports a false overlap
            // (-Wrestrict) for the chained operator+ form.
            for (auto part : {std::to_string(st.st_size), std::to_string(st.st_mtim.tv_sec),
                              std::to_string(st.st_mtim.tv_nsec)})
                key.append("|").append(part);
        }
        auto it = read.find(key);
        if (it == read.end()) {
            Config c;
            if (parseConfig(path, c)) config = c;
            read.emplace(key, config);
        } else {
            config = it->second;
        }
    }
    if (!config) {
        // Lookup or parser logged why; the game carries on with nothing.
        return RefPtr<ParticleSystem>(new ParticleSystem);
    }
    return createWithConfig(*config);
}

RefPtr<ParticleSystem> ParticleSystem::createWithConfig(const Config& c) {
    RefPtr<ParticleSystem> ps(new ParticleSystem);
    ps->config_ = c;
    ps->maxParticles_ = c.maxParticles;
    ps->duration_ = c.duration;
    ps->emissionRate_ = c.emissionRate;
    ps->posVar_ = c.posVar;
    ps->additive_ = c.additive;
    if (!c.textureFileName.empty())
        ps->texture_ = TextureCache::instance().addImage(c.textureFileName);
    ps->particles_.reserve(std::size_t(std::min(c.maxParticles, 4096)));
    ps->active_ = true;
    return ps;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

float ParticleSystem::random11() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ >> 8) / float(1u << 23) - 1.f;  // 24 bits -> [-1, 1)
}

void ParticleSystem::emitParticle(Vec2 emitterWorld) {
    const Config& c = config_;
    Particle p{};
    p.life = std::max(0.f, c.life + c.lifeVar * random11());
    p.pos = {posVar_.x * random11(), posVar_.y * random11()};
    p.start = emitterWorld;
    float start[4], end[4];
    for (int i = 0; i < 4; ++i)
        start[i] = std::clamp(c.startColor[i] + c.startColorVar[i] * random11(), 0.f, 1.f);
    for (int i = 0; i < 4; ++i)
        end[i] = std::clamp(c.endColor[i] + c.endColorVar[i] * random11(), 0.f, 1.f);
    const float life = std::max(p.life, 1e-6f);
    for (int i = 0; i < 4; ++i) {
        p.color[i] = start[i];
        p.deltaColor[i] = (end[i] - start[i]) / life;
    }
    float startSize = std::max(0.f, c.startSize + c.startSizeVar * random11());
    p.size = startSize;
    if (c.endSize == -1) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.f, c.endSize + c.endSizeVar * random11());
        p.deltaSize = (endSize - startSize) / life;
    }
    float rotStart = c.rotStart + c.rotStartVar * random11();
    float rotEnd = c.rotEnd + c.rotEndVar * random11();
    p.rotation = rotStart;
    p.deltaRotation = (rotEnd - rotStart) / life;
    float angle = (c.angle + c.angleVar * random11()) * float(M_PI) / 180.f;
    float speed = c.speed + c.speedVar * random11();
    float sn, cs;
    sinCos(angle, sn, cs);
    p.dir = {cs * speed, sn * speed};
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (dt < 0) dt = 0;
    if (active_ && emissionRate_ > 0) {
        const Vec2 origin = nodeToWorldTransform().apply({0, 0});
        const float rate = 1.f / emissionRate_;
        if (particleCount() < maxParticles_) emitCounter_ += dt;
        // The tolerance keeps float sums of dt from losing one particle in R.
        while (particleCount() < maxParticles_ && emitCounter_ + 1e-5f >= rate) {
            emitParticle(origin);
            emitCounter_ -= rate;
        }
    }
    if (active_) {
        elapsed_ += dt;
        if (duration_ != -1 && duration_ < elapsed_) stopSystem();
    }
    const Vec2 g = config_.gravity;
    std::size_t live = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) continue;
        p.dir = p.dir + g * dt;
        p.pos = p.pos + p.dir * dt;
        for (int k = 0; k < 4; ++k) p.color[k] += p.deltaColor[k] * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        particles_[live++] = p;
    }
    particles_.resize(live);

    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        RefPtr<ParticleSystem> keep(this);  // lives until this call returns
        unscheduleUpdate();
        removeFromParent(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const Affine& toWorld) {
    if (!texture_ || particles_.empty()) return;
    const float tw = float(texture_->pixelsWide()), th = float(texture_->pixelsHigh());
    if (tw <= 0 || th <= 0) return;
    const Rect src(0, 0, tw, th);
    const BlendFunc blend = additive_                           ? BlendFunc::additive()
                            : texture_->hasPremultipliedAlpha() ? BlendFunc::premultiplied()
                                                                : BlendFunc::straight();
    const Affine linear{toWorld.a, toWorld.b, toWorld.c, toWorld.d, 0, 0};
    // Free particles stay where they were born: shift each by how far the
    // emitter has moved since.
    const Vec2 nowOrigin = free_ ? nodeToWorldTransform().apply({0, 0}) : Vec2{};
    auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        const std::uint8_t opacity = byte(p.color[3]);
        if (opacity == 0) continue;
        Vec2 at = toWorld.apply(p.pos);
        if (free_) at = at + (p.start - nowOrigin);
        const Affine m = Affine::translation(at.x, at.y) * linear * Affine::rotation(p.rotation) *
                         Affine::scale(p.size / tw, p.size / th) *
                         Affine::translation(-tw / 2, -th / 2);
        renderer.drawTexture(*texture_, src, m, opacity,
                             Color3B{byte(p.color[0]), byte(p.color[1]), byte(p.color[2])}, blend);
    }
}

}  // namespace qe
