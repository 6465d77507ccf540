// Particle systems: description files, how many particles live, the end of
// a finite system, and repeatable pictures.
#include <gtest/gtest.h>

#include "director/scheduler.h"
#include "gfx_support.h"
#include "graphics/texture_cache.h"
#include "nodes/particle_system.h"

using namespace qe;
using gfxtest::LogCapture;
using gfxtest::ScratchAssets;

namespace {

// Particle descriptions are built as property-list text, written into a scratch directory, and
// then either parsed straight into a Config or loaded as a whole system. Keys passed as extra text
// land after the base keys, so the cases that change speed, pool size or lifespan rely on the
// later of two equal keys winning. Most cases step a system by hand at 1/60 s and count particles
// or compare pixels; the finite one runs under a parent node and is driven by the scheduler. The
// scheduler and texture cache are shared by the whole process, so they are emptied after each
// case.
std::string description(const std::string& extra) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>textureFileName</key><string>spark.png</string>
    <key>maxParticles</key><integer>10</integer>
    <key>particleLifespan</key><real>1</real>
    <key>speed</key><real>40</real>
    <key>speedVariance</key><real>10</real>
    <key>angle</key><real>90</real>
    <key>angleVariance</key><real>30</real>
    <key>gravityy</key><real>-20</real>
    <key>sourcePositionVariancex</key><real>4</real>
    <key>startParticleSize</key><real>6</real>
    <key>finishParticleSize</key><real>2</real>
    <key>startColorRed</key><real>1</real>
    <key>startColorGreen</key><real>0.5</real>
    <key>startColorAlpha</key><real>1</real>
    <key>finishColorAlpha</key><real>0.2</real>
    <key>rotationEnd</key><real>180</real>
    <key>blendAdditive</key><true/>
)" + extra +
           "</dict>\n</plist>\n";
}

class GfxParticles : public ::testing::Test {
protected:
    void SetUp() override {
        // 4 x 4 pixels of 4 bytes make the 64 bytes, all 255: an opaque white square. It must
        // exist before a system is created, because the base description names it.
        assets.writePng("spark.png", 4, 4, std::vector<std::uint8_t>(64, 255));
    }
    void TearDown() override {
        // Both singletons outlive the fixture. Without this, a scheduled update or a cached
        // spark.png could carry over into the next case.
        Scheduler::instance().clear();
        TextureCache::instance().removeAllTextures();
    }
    // Each call overwrites the same p.plist, so a case that loads several systems depends on
    // create reading the file again rather than reusing an earlier description.
    RefPtr<ParticleSystem> load(const std::string& extra) {
        assets.write("p.plist", description(extra));
        return ParticleSystem::create("p.plist");
    }
    ScratchAssets assets;
};

}  // namespace

TEST_F(GfxParticles, DescriptionIsReadKeyByKey) {
    ParticleSystem::Config c;
    assets.write("p.plist", description("<key>duration</key><real>-1</real>\n"
                                        "<key>emissionRate</key><real>25.5</real>\n"));
    ASSERT_TRUE(ParticleSystem::parseConfig(assets.path("p.plist"), c));
    EXPECT_EQ(c.textureFileName, "spark.png");
    EXPECT_EQ(c.maxParticles, 10);
    EXPECT_FLOAT_EQ(c.duration, -1);
    EXPECT_FLOAT_EQ(c.emissionRate, 25.5f);
    EXPECT_FLOAT_EQ(c.angleVar, 30);
    // The x key is absent from the description and reads 0, so only y carries a value; posVar
    // below is the same with the axes swapped.
    EXPECT_EQ(c.gravity, Vec2(0, -20));
    EXPECT_EQ(c.posVar, Vec2(4, 0));
    EXPECT_FLOAT_EQ(c.endSize, 2);
    // Colours are indexed red, green, blue, alpha: [1] is the green 0.5 and [3] the alpha 0.2.
    EXPECT_FLOAT_EQ(c.startColor[1], 0.5f);
    EXPECT_FLOAT_EQ(c.endColor[3], 0.2f);
    EXPECT_FLOAT_EQ(c.rotEnd, 180);
    EXPECT_TRUE(c.additive);
    EXPECT_FLOAT_EQ(c.life, 1);
    EXPECT_FLOAT_EQ(c.lifeVar, 0);  // missing keys read 0 ...

    // The same Config is parsed into again while it still holds 10 particles and additive
    // blending. The 0 and false expected below therefore also show that parsing resets fields
    // whose keys are absent.
    assets.write("bare.plist", "<plist version=\"1.0\"><dict/></plist>");
    ASSERT_TRUE(ParticleSystem::parseConfig(assets.path("bare.plist"), c));
    EXPECT_FLOAT_EQ(c.endSize, -1);  // ... except the finish size
    EXPECT_EQ(c.maxParticles, 0);
    EXPECT_FALSE(c.additive);
}

TEST_F(GfxParticles, BrokenOrMissingDescriptionsGiveAnInactiveSystem) {
    LogCapture log;
    assets.write("bad.plist", "<plist><dict><key>speed</key><real>fast</real></dict></plist>");
    assets.write("notxml.plist", "speed = 3");
    for (const char* name : {"absent.plist", "bad.plist", "notxml.plist"}) {
        auto ps = ParticleSystem::create(name);
        // Failure is reported through isActive, not through a null result, so callers can hold and
        // update the system without a check.
        ASSERT_TRUE(ps) << name;
        EXPECT_FALSE(ps->isActive()) << name;
        ps->update(1);
        EXPECT_EQ(ps->particleCount(), 0) << name;
    }
    // Exactly one line per bad file: the update above must not report the failure again.
    EXPECT_EQ(log.count("missing asset: absent.plist"), 1);
    EXPECT_EQ(log.count("bad.plist"), 1);
    EXPECT_EQ(log.count("notxml.plist"), 1);
}

// Values no description of ours uses are clamped into range, one line per
// key naming file and key; a number that is not finite breaks the file.
TEST_F(GfxParticles, AbsurdValuesAreClampedAndNonFiniteOnesAreDamage) {
    using Config = ParticleSystem::Config;
    struct Case {
        const char* key;
        const char* value;
        // A pointer to member lets one loop check a different float field per row. maxParticles is
        // an integer, so it has its own block further down.
        float Config::*field;
        float expected;
    };
    const Case cases[] = {
        {"emissionRate", "1e9", &Config::emissionRate, 1000},
        {"particleLifespan", "1e30", &Config::life, 60},
        {"startParticleSize", "-5", &Config::startSize, 0},
        {"finishParticleSize", "99999", &Config::endSize, 1024},
        {"speed", "-1e12", &Config::speed, -10000},
        {"duration", "-7", &Config::duration, -1},
    };
    for (const Case& k : cases) {
        LogCapture log;
        Config c;
        assets.write("p.plist", description(std::string("<key>") + k.key + "</key><real>" +
                                            k.value + "</real>\n"));
        ASSERT_TRUE(ParticleSystem::parseConfig(assets.path("p.plist"), c)) << k.key;
        EXPECT_FLOAT_EQ(c.*k.field, k.expected) << k.key;
        // One line also means the base description itself lies within range. This is an ASSERT
        // because the next checks read lines()[0], which does not exist if nothing was logged.
        ASSERT_EQ(log.lines().size(), 1u) << k.key;
        EXPECT_NE(log.lines()[0].find("p.plist"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(k.key), std::string::npos) << log.lines()[0];
    }
    {
        LogCapture log;
        Config c;
        assets.write("p.plist", description("<key>maxParticles</key><integer>1000000</integer>"));
        ASSERT_TRUE(ParticleSystem::parseConfig(assets.path("p.plist"), c));
        EXPECT_EQ(c.maxParticles, 1000);
        EXPECT_EQ(log.count("maxParticles"), 1);
    }
    // 1e999 is too large for a double and so counts as infinite; "3 apples" starts with a valid
    // number, but the text after it must still spoil the value.
    for (const char* value : {"nan", "inf", "-inf", "1e999", "3 apples"}) {
        LogCapture log;
        Config c;
        assets.write("p.plist",
                     description(std::string("<key>speed</key><real>") + value + "</real>"));
        EXPECT_FALSE(ParticleSystem::parseConfig(assets.path("p.plist"), c)) << value;
        EXPECT_EQ(log.count("p.plist is damaged: speed"), 1) << value;
    }
}

// A description asking for a storm costs a bounded frame: the pool and
// rate caps hold whatever the file says.
TEST_F(GfxParticles, AStormDescriptionStaysWithinItsCaps) {
    LogCapture log;
    auto ps = load(
        "<key>duration</key><real>-1</real><key>maxParticles</key><integer>999999999</integer>"
        "<key>emissionRate</key><real>1e9</real><key>particleLifespan</key><real>1e9</real>");
    // At the capped 1000 per second, one step asks for about 17 particles, far below the pool
    // size.
    ps->update(1.f / 60);
    EXPECT_LE(ps->particleCount(), 1000);
    for (int i = 0; i < 120; ++i) ps->update(1.f / 60);
    // 121 steps are about 2 s, enough for some 2000 births, and the 60 s lifespan cap lets none
    // die yet. The pool must therefore be exactly full, not merely under its limit.
    EXPECT_EQ(ps->particleCount(), 1000);
}

TEST_F(GfxParticles, EmissionFollowsTheRateAndNeverPassesTheMaximum) {
    auto ps = load("<key>duration</key><real>-1</real><key>emissionRate</key><real>20</real>");
    ASSERT_TRUE(ps->isActive());
    EXPECT_TRUE(ps->isBlendAdditive());
    ASSERT_TRUE(ps->getTexture());
    int maxSeen = 0;
    for (int i = 0; i < 15; ++i) ps->update(1.f / 60);  // 0.25 s at 20/s
    // 0.25 s at 20/s is 5 births, and none has reached its 1 s lifespan. 4 is accepted because the
    // fifth falls right on the last step, where float rounding may delay it.
    EXPECT_GE(ps->particleCount(), 4);
    EXPECT_LE(ps->particleCount(), 5);
    // Ten more seconds span many lifetimes, so slots are freed and refilled repeatedly while the
    // peak is recorded.
    for (int i = 0; i < 600; ++i) {
        ps->update(1.f / 60);
        maxSeen = std::max(maxSeen, ps->particleCount());
    }
    EXPECT_EQ(maxSeen, 10);  // 20/s for 1-s lives wants 20; the pool holds 10
    EXPECT_TRUE(ps->isActive());

    auto none = load(
        "<key>maxParticles</key><integer>0</integer>"
        "<key>emissionRate</key><real>100</real>");
    for (int i = 0; i < 30; ++i) none->update(1.f / 60);
    EXPECT_EQ(none->particleCount(), 0);

    // Sixty float steps of 1/60 s make a second: R per second gives R, not R - 1.
    auto exact = load(
        "<key>duration</key><real>-1</real><key>maxParticles</key><integer>50</integer>"
        "<key>particleLifespan</key><real>3</real>"
        "<key>emissionRate</key><real>10</real>");
    // Lives of 3 s and a pool of 50 keep deaths and the cap out of the count, so a single lost
    // birth would show.
    for (int i = 0; i < 60; ++i) exact->update(1.f / 60);
    EXPECT_EQ(exact->particleCount(), 10);
}

TEST_F(GfxParticles, FiniteSystemRemovesItselfWhenItsParticlesAreGone) {
    // About 5 particles are born in the half second, so the pool of 10 does not limit this run.
    auto ps = load("<key>duration</key><real>0.5</real><key>emissionRate</key><real>10</real>");
    ps->setAutoRemoveOnFinish(true);
    auto parent = Node::create();
    parent->addChild(ps.get());
    parent->onEnter();  // running: the system schedules its own updates
    double t = 0, stoppedAt = -1;
    // Removal from the parent ends the loop; the 5 s limit keeps a system that never finishes from
    // hanging the run. The RefPtr keeps the system alive after the parent lets go, so it can still
    // be queried below.
    while (ps->getParent() && t < 5) {
        Scheduler::instance().update(1.f / 60);
        t += 1.0 / 60;
        // The negative start value marks "not stopped yet", so only the first inactive step is
        // recorded.
        if (!ps->isActive() && stoppedAt < 0) stoppedAt = t;
        EXPECT_LE(ps->particleCount(), 10);
    }
    EXPECT_EQ(ps->getParent(), nullptr);
    EXPECT_TRUE(parent->getChildren().empty());
    // The tolerance allows the stop to be seen one step (0.017 s) early or late, but not two.
    EXPECT_NEAR(stoppedAt, 0.5, 0.03);
    // The last particle, born within 0.1 s before the stop, lives 1 s.
    EXPECT_GT(t, stoppedAt + 0.85);
    EXPECT_LE(t, stoppedAt + 1.0 + 0.02);
    EXPECT_EQ(ps->particleCount(), 0);
    parent->onExit();
}

TEST_F(GfxParticles, SameStepsSamePictureAndParticlesStayWhereTheyWereBorn) {
    // moveAfter: the emitter jumps after the last step, just before drawing.
    auto draw = [&](bool moveAfter, bool free) {
        // Every picture comes from a fresh system with speed, angle and position variance, so
        // equal pictures require each new system to draw the same random sequence.
        auto ps = load("<key>duration</key><real>-1</real><key>emissionRate</key><real>30</real>");
        ps->setFreeMovement(free);
        ps->setPosition(16, 8);
        // 40 steps at 30/s ask for 20 births, so the pool of 10 is full, and after 0.67 s none has
        // died.
        for (int i = 0; i < 40; ++i) ps->update(1.f / 60);
        if (moveAfter) ps->setPosition(10, 8);
        Framebuffer fb(32, 32);
        Renderer r(fb);
        ps->visit(r, Affine::identity());
        return std::vector<std::uint32_t>(fb.pixels(), fb.pixels() + 32 * 32);
    };
    auto a = draw(false, true);
    EXPECT_EQ(a, draw(false, true));  // repeatable
    // Guards the comparisons: two blank pictures would also be equal.
    EXPECT_GT(std::count_if(a.begin(), a.end(), [](std::uint32_t v) { return v != 0; }), 10);
    EXPECT_EQ(a, draw(true, true));    // born in the world: the jump moves none of them
    EXPECT_NE(a, draw(true, false));   // attached to the emitter: they all move with it
    EXPECT_EQ(draw(false, false), a);  // without a jump both modes agree
}

TEST_F(GfxParticles, MovedWhileEmittingOldParticlesStayAndNewOnesStartAtTheNewPlace) {
    // Still particles that never change, so a picture shows where each was born.
    const std::string still =
        "<key>duration</key><real>-1</real><key>emissionRate</key><real>30</real>"
        "<key>maxParticles</key><integer>40</integer><key>particleLifespan</key><real>5</real>"
        "<key>speed</key><real>0</real><key>speedVariance</key><real>0</real>"
        "<key>angleVariance</key><real>0</real><key>gravityy</key><real>0</real>"
        "<key>sourcePositionVariancex</key><real>0</real>"
        "<key>finishParticleSize</key><real>6</real><key>rotationEnd</key><real>0</real>"
        "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.5</real>"
        "<key>finishColorAlpha</key><real>1</real>";
    // Copies columns x0 up to but not including x1 over all rows, so the halves of a picture can
    // be compared separately.
    auto lit = [](const Framebuffer& fb, int x0, int x1) {
        std::vector<std::uint32_t> px;
        for (int y = 0; y < fb.height(); ++y)
            for (int x = x0; x < x1; ++x) px.push_back(gfxtest::at(fb, x, y));
        return px;
    };
    auto count = [](const std::vector<std::uint32_t>& px) {
        return std::count_if(px.begin(), px.end(), [](std::uint32_t v) { return v != 0; });
    };
    for (bool free : {true, false}) {
        SCOPED_TRACE(free ? "born in the world" : "attached to the emitter");
        auto ps = load(still);
        ps->setFreeMovement(free);
        ps->setPosition(8, 8);
        // 20 steps at 30/s give 10 births. With 5 s lives and room for 40, all of them are still
        // there after the second round.
        for (int i = 0; i < 20; ++i) ps->update(1.f / 60);
        // The halves meet at column 24. Particles of size 6 around x = 8 and x = 36 stay well
        // clear of it, so each half shows one emitter place only.
        Framebuffer before(48, 16);
        Renderer rb(before);
        ps->visit(rb, Affine::identity());
        ASSERT_GT(count(lit(before, 0, 24)), 0);

        ps->setPosition(36, 8);  // the tool moved on; emission goes on
        for (int i = 0; i < 20; ++i) ps->update(1.f / 60);
        // 10 from each place; both rounds are needed for the checks on either half to mean
        // anything.
        EXPECT_EQ(ps->particleCount(), 20);
        Framebuffer after(48, 16);
        Renderer ra(after);
        ps->visit(ra, Affine::identity());
        if (free) {
            EXPECT_EQ(lit(after, 0, 24), lit(before, 0, 24));  // not one pixel moved
            // Both places sit on whole pixels and have 10 identical particles each, so they cover
            // the same number of pixels.
            EXPECT_EQ(count(lit(after, 24, 48)), count(lit(before, 0, 24)));
        } else {
            EXPECT_EQ(count(lit(after, 0, 24)), 0);  // all of them went along
            EXPECT_GT(count(lit(after, 24, 48)), 0);
        }
    }
}
