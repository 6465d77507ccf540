// The asset manifest: every picture, particle description and sound the game
// names, with where it goes and how it is made. Each art family registers its
// entries from its own file in art/; main.cpp renders them all in parallel.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// A picture is written as a PNG file into `folder`, packed as a sprite frame
// into one of the two list sheets, or both (when the game names it both ways).
enum class Placement { File, Frame, FileAndFrame };

// Draws onto a transparent ARGB32 canvas of width x height pixels, cairo's
// top-left origin. One canvas pixel is one window point at 768 x 1024.
using DrawFn = std::function<void(cairo_t* cr, int width, int height)>;

struct Picture {
    std::string name;  // exact asset name, blanks and case included
    Placement placement = Placement::File;
    std::string folder;  // search-path folder of the file (unused for Frame)
    int width = 0;
    int height = 0;
    DrawFn draw;
};

// A particle description (XML property list, layout documented in
// engine/graphics/particle_system.h). The texture it names must be registered
// as a Picture too.
struct ParticleDesc {
    std::string name;     // e.g. "Guanzi.plist"
    std::string folder;   // usually "particle"
    std::string texture;  // picture name the emitter draws
    int maxParticles = 100;
    double duration = -1.0;   // seconds; -1 emits for ever
    double emissionRate = 0;  // particles per second (0: maxParticles / life)
    double life = 1.0, lifeVar = 0.0;
    double speed = 100.0, speedVar = 0.0;
    double angle = 90.0, angleVar = 0.0;  // degrees, 0 = +x, 90 = up
    double gravityX = 0.0, gravityY = 0.0;
    double posVarX = 0.0, posVarY = 0.0;
    double startSize = 16.0, startSizeVar = 0.0;
    double endSize = 16.0, endSizeVar = 0.0;  // -1: keep the start size
    double startColor[4] = {1, 1, 1, 1}, startColorVar[4] = {0, 0, 0, 0};
    double endColor[4] = {1, 1, 1, 0}, endColorVar[4] = {0, 0, 0, 0};
    double startSpin = 0.0, startSpinVar = 0.0, endSpin = 0.0, endSpinVar = 0.0;
    bool additive = false;
};

// A sound rendered from mono float samples at `sampleRate`; written as WAV
// or MP3 according to the name's extension.
using SynthFn = std::function<std::vector<float>(int sampleRate)>;

struct Sound {
    std::string name;    // e.g. "buttonup.mp3", "blush.wav"
    std::string folder;  // usually "music"
    int sampleRate = 44100;
    SynthFn synth;
};

class Registry {
public:
    void add(Picture p) { pictures.push_back(std::move(p)); }
    void add(ParticleDesc p) { particles.push_back(std::move(p)); }
    void add(Sound s) { sounds.push_back(std::move(s)); }

    std::vector<Picture> pictures;
    std::vector<ParticleDesc> particles;
    std::vector<Sound> sounds;
};

// Deterministic pseudo-random numbers for art: seed from a fixed value or
// the asset name, never from the clock, so every build is byte-identical.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    explicit Rng(const std::string& name) : Rng(hash(name)) {}
    std::uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    double uniform(double lo = 0.0, double hi = 1.0) {
        return lo + (hi - lo) * (double(next() >> 11) / double(1ull << 53));
    }
    static std::uint64_t hash(const std::string& s) {
        std::uint64_t h = 1469598103934665603ull;
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        return h;
    }

private:
    std::uint64_t state_;
};

// Family registration, one per file in art/.
void registerFrameArt(Registry& r);     // loading, title, street, toolbar (art/frame.cpp)
void registerSpaArt(Registry& r);       // face spa (art/face_spa.cpp)
void registerWorkshopArt(Registry& r);  // mask workshop (art/mask_workshop.cpp)
void registerMakeupArt(Registry& r);    // makeup stage, its faces (art/makeup.cpp)
void registerDressArt(Registry& r);     // girl, underwear, hair and clothes (art/dress_up.cpp)
void registerDressAccessoryArt(Registry& r);  // crowns, shoes, jewellery, bags, list thumbnails
                                              // (art/dress_accessories.cpp)
void registerRoomArt(Registry& r);  // dress-up and show backdrops, frames, buttons (art/rooms.cpp)
void registerEffects(Registry& r);  // particle descriptions + their textures (art/effects.cpp)
void registerSounds(Registry& r);   // every effect and both music tracks (art/sounds.cpp)

}  // namespace assetgen
