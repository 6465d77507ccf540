// Particle descriptions and the small white textures they tint: the title's
// magic rising from the jars, the dress-up sparkles, and the face spa's shower
// spray, puff powder, foundation mist and steam.
#include <cmath>

#include "../registry.h"
#include "../style.h"

namespace assetgen {

namespace {

using namespace style;

constexpr const char* kFolder = "particle";

// Textures are white (the steam puff's with a neutral grey-blue shade) so the
// emitter's colours tint them freely.

// A soft glowing dot: the basic mote of powder, mist and magic dust.
void drawDot(cairo_t* cr, int w, int h) {
    const double r = std::min(w, h) / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, r);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_arc(cr, w / 2.0, h / 2.0, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A five-pointed star with a glow and a bright core.
void drawStar(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
    softDisc(cr, cx, cy, r, kWhite.withAlpha(0.45));
    starPath(cr, cx, cy + r * 0.06, r * 0.78, r * 0.34);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 0.8);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.85);
    cairo_set_source(cr, p);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, r * 0.08);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    softDisc(cr, cx, cy, r * 0.3, kWhite);
}

// A four-pointed twinkle: long thin rays and a round glint.
void drawTwinkle(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
    softDisc(cr, cx, cy, r * 0.7, kWhite.withAlpha(0.5));
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        const double len = r * 0.98, half = r * 0.11;
        cairo_move_to(cr, cx + len * std::cos(a), cy + len * std::sin(a));
        cairo_line_to(cr, cx + half * std::cos(a + M_PI / 2), cy + half * std::sin(a + M_PI / 2));
        cairo_line_to(cr, cx - len * std::cos(a), cy - len * std::sin(a));
        cairo_line_to(cr, cx - half * std::cos(a + M_PI / 2), cy - half * std::sin(a + M_PI / 2));
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    softDisc(cr, cx, cy, r * 0.32, kWhite);
}

// A water droplet: a clear body with a brighter rim and a glint, so it reads
// as water even when tinted pale blue.
void drawDrop(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.2, cy - r * 0.25, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.95);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    gloss(cr, cx - r * 0.32, cy - r * 0.36, r * 0.26, r * 0.18, 1.0);
}

// A cloud puff of steam: overlapping blobs, white and dense in the middle
// with a soft grey-blue shade round its lower edge, so a tinted puff keeps its
// shape over light skin as well as over the white steamer.
void drawPuff(cairo_t* cr, int w, int h) {
    Rng rng("particle_puff.png");
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
    softDisc(cr, cx, cy + r * 0.08, r * 0.95, rgb(0xB4C4D8).withAlpha(0.7));
    for (int i = 0; i < 7; ++i) {
        const double a = rng.uniform(0, 2 * M_PI), d = rng.uniform(0.05, 0.3) * r;
        softDisc(cr, cx + d * std::cos(a), cy - r * 0.06 + d * std::sin(a),
                 r * rng.uniform(0.42, 0.55), kWhite.withAlpha(0.6));
    }
    softDisc(cr, cx, cy - r * 0.08, r * 0.45, kWhite.withAlpha(0.85));
}

void addTexture(Registry& r, const char* name, int size, DrawFn draw) {
    Picture p;
    p.name = name;
    p.placement = Placement::File;
    p.folder = kFolder;
    p.width = size;
    p.height = size;
    p.draw = std::move(draw);
    r.add(std::move(p));
}

void setColor(double* dst, const Color& c) {
    dst[0] = c.r, dst[1] = c.g, dst[2] = c.b, dst[3] = c.a;
}
void setColor(double* dst, double r, double g, double b, double a) {
    dst[0] = r, dst[1] = g, dst[2] = b, dst[3] = a;
}

ParticleDesc base(const char* name, const char* texture) {
    ParticleDesc d;
    d.name = name;
    d.folder = kFolder;
    d.texture = texture;
    return d;
}

// Title: glittering magic rising out of the open powder compact between the
// jars (the emitter sits at its base, in front of the back jar and behind the
// front one) up to the middle of the screen; runs for the whole scene.
ParticleDesc guanzi() {
    ParticleDesc d = base("Guanzi.plist", "particle_twinkle.png");
    d.maxParticles = 90;
    d.duration = -1;
    d.emissionRate = 30;
    d.life = 2.8, d.lifeVar = 0.6;
    d.speed = 150, d.speedVar = 40;
    d.angle = 90, d.angleVar = 18;
    d.gravityX = 0, d.gravityY = -15;
    d.posVarX = 55, d.posVarY = 10;
    d.startSize = 30, d.startSizeVar = 12;
    d.endSize = 10, d.endSizeVar = 4;
    setColor(d.startColor, 1.0, 0.88, 0.8, 1.0);
    setColor(d.startColorVar, 0.0, 0.12, 0.2, 0.0);
    setColor(d.endColor, 0.85, 0.75, 1.0, 0.0);
    setColor(d.endColorVar, 0.15, 0.2, 0.0, 0.0);
    d.startSpin = 0, d.startSpinVar = 45;
    d.endSpin = 180, d.endSpinVar = 90;
    d.additive = true;
    return d;
}

// Dress-up: a short burst of golden and pink stars around the girl when a
// new top, bottom or dress goes on. Finite, so the system removes itself.
ParticleDesc clothstar() {
    ParticleDesc d = base("clothstar.plist", "particle_star.png");
    d.maxParticles = 70;
    d.duration = 0.45;
    d.emissionRate = 150;
    d.life = 1.1, d.lifeVar = 0.35;
    d.speed = 170, d.speedVar = 70;
    d.angle = 90, d.angleVar = 180;
    d.gravityX = 0, d.gravityY = -120;
    d.posVarX = 110, d.posVarY = 180;
    d.startSize = 40, d.startSizeVar = 14;
    d.endSize = 12, d.endSizeVar = 6;
    setColor(d.startColor, 1.0, 0.86, 0.45, 1.0);
    setColor(d.startColorVar, 0.0, 0.14, 0.35, 0.0);
    setColor(d.endColor, 1.0, 0.6, 0.8, 0.0);
    setColor(d.endColorVar, 0.0, 0.2, 0.2, 0.0);
    d.startSpin = 0, d.startSpinVar = 90;
    d.endSpin = 270, d.endSpinVar = 120;
    d.additive = true;
    return d;
}

// Shower spray: pale-blue droplets bursting from the round shower head (the
// emitter covers the head's face) in a wide downward fan and raining onto
// the face below. Runs for ever; the stage just moves it.
ParticleDesc penshui() {
    ParticleDesc d = base("penshui.plist", "particle_drop.png");
    d.maxParticles = 180;
    d.duration = -1;
    d.emissionRate = 260;
    d.life = 0.6, d.lifeVar = 0.15;
    d.speed = 190, d.speedVar = 60;
    d.angle = 270, d.angleVar = 55;
    d.gravityX = 0, d.gravityY = -650;
    d.posVarX = 30, d.posVarY = 22;
    d.startSize = 12, d.startSizeVar = 4;
    d.endSize = 7, d.endSizeVar = 2;
    setColor(d.startColor, 0.72, 0.9, 1.0, 0.95);
    setColor(d.startColorVar, 0.08, 0.05, 0.0, 0.05);
    setColor(d.endColor, 0.6, 0.85, 1.0, 0.0);
    d.additive = false;
    return d;
}

// Powder puff: a rosy-pink cloud of powder dust billowing out round the
// puff and settling. Pink, not skin colour, and nearly opaque at first, so
// it shows over the face it powders.
ParticleDesc fenshua() {
    ParticleDesc d = base("fenshua.plist", "particle_dot.png");
    d.maxParticles = 130;
    d.duration = -1;
    d.emissionRate = 110;
    d.life = 1.0, d.lifeVar = 0.3;
    d.speed = 45, d.speedVar = 25;
    d.angle = 90, d.angleVar = 180;
    d.gravityX = 0, d.gravityY = -25;
    d.posVarX = 46, d.posVarY = 36;
    d.startSize = 26, d.startSizeVar = 8;
    d.endSize = 50, d.endSizeVar = 12;
    setColor(d.startColor, 0.97, 0.5, 0.72, 1.0);
    setColor(d.startColorVar, 0.03, 0.1, 0.08, 0.0);
    setColor(d.endColor, 1.0, 0.68, 0.84, 0.0);
    d.additive = false;
    return d;
}

// Foundation brush: a fine skin-toned mist blooming where the brush sprays
// (the stage places the emitter ahead of the tilted brush), drifting down
// onto the face as it spreads.
ParticleDesc fendi() {
    ParticleDesc d = base("fendi.plist", "particle_dot.png");
    d.maxParticles = 110;
    d.duration = -1;
    d.emissionRate = 90;
    d.life = 0.9, d.lifeVar = 0.25;
    d.speed = 60, d.speedVar = 30;
    d.angle = 270, d.angleVar = 180;
    d.gravityX = 0, d.gravityY = -40;
    d.posVarX = 14, d.posVarY = 14;
    d.startSize = 12, d.startSizeVar = 5;
    d.endSize = 34, d.endSizeVar = 10;
    setColor(d.startColor, kSkinShade.withAlpha(0.75));
    setColor(d.startColorVar, 0.03, 0.04, 0.04, 0.1);
    setColor(d.endColor, kSkin.withAlpha(0.0));
    d.additive = false;
    return d;
}

// Face steamer: steam puffing out of the nozzle (the emitter is its mouth)
// and curling upwards over the face, widening and fading. A cool blue-white,
// dense where it leaves the nozzle, so it stands out against warm skin.
ParticleDesc zhenglianqi() {
    ParticleDesc d = base("zhenglianqi.plist", "particle_puff.png");
    d.maxParticles = 70;
    d.duration = -1;
    d.emissionRate = 36;
    d.life = 1.8, d.lifeVar = 0.4;
    d.speed = 85, d.speedVar = 20;
    d.angle = 90, d.angleVar = 18;
    d.gravityX = 6, d.gravityY = 12;
    d.posVarX = 5, d.posVarY = 2;
    d.startSize = 30, d.startSizeVar = 6;
    d.endSize = 110, d.endSizeVar = 20;
    setColor(d.startColor, 0.86, 0.94, 1.0, 0.95);
    setColor(d.startColorVar, 0.02, 0.02, 0.0, 0.05);
    setColor(d.endColor, 0.92, 0.96, 1.0, 0.0);
    d.startSpin = 0, d.startSpinVar = 180;
    d.endSpin = 0, d.endSpinVar = 90;
    d.additive = false;
    return d;
}

}  // namespace

void registerEffects(Registry& r) {
    addTexture(r, "particle_dot.png", 64, drawDot);
    addTexture(r, "particle_star.png", 64, drawStar);
    addTexture(r, "particle_twinkle.png", 64, drawTwinkle);
    addTexture(r, "particle_drop.png", 32, drawDrop);
    addTexture(r, "particle_puff.png", 64, drawPuff);
    for (ParticleDesc d : {guanzi(), clothstar(), penshui(), fenshua(), fendi(), zhenglianqi()})
        r.add(std::move(d));
}

}  // namespace assetgen
