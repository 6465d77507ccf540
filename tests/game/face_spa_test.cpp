// The face spa on the headless runner with the real assets: the table's
// slide-in, swipes and snaps, the mask cycle on the composite's pixels, the
// spot treatments and their timings.
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "scenes/tool_bar.h"
#include "stages/face_spa/face_make.h"
#include "stages/face_spa/face_spa_layout.h"

using namespace qe;

namespace {
constexpr float kW = 768, kH = 1024;
constexpr float kTableY = 15;  // a strip of the table no item covers
}  // namespace

class FaceSpaTest : public GameTest {
protected:
    FaceMake* enter(int width = 768, int height = 1024) {
        launchToTitle(width, height);
        Director::instance().replaceScene(FaceMake::scene().get());
        runner->frames(1);
        spa_ = layer<FaceMake>();
        return spa_;
    }
    // Past the 0.5 s slide-in and the 1.0 s curtain.
    void enterReady() {
        enter();
        ASSERT_TRUE(spa_);
        runner->frames(61);
        ASSERT_TRUE(spa_->m_bTouchEnable);
    }
    Sprite* item(int i) { return spa_->m_pItems[std::size_t(i)].get(); }
    Vec2 at(int i) { return item(i)->getPosition(); }
    // Where an item rests while page `page` shows.
    Vec2 restOn(int i, int page) {
        const spa::Item& it = spa::kTable[std::size_t(i)];
        return {float(0.5 * kW + it.ax * kW + (it.page - page) * kW),
                float(0.5 * kH + it.ay * kH + 25)};
    }
    void expectPage(int page) {
        EXPECT_EQ(spa_->m_nPage, page);
        expectItemsAt(page, 0);
    }
    // Every item where page `page` puts it, shifted right by `shift`.
    void expectItemsAt(int page, float shift) {
        for (int i = 0; i < spa::kItems; ++i) {
            EXPECT_NEAR(at(i).x, restOn(i, page).x + shift, 0.05)
                << "item " << i << " page " << page;
            EXPECT_NEAR(at(i).y, restOn(i, page).y, 0.05) << "item " << i;
        }
    }
    // A quick flick of 30 points on the table: two steps of 15.
    void flick(bool toLeft) {
        runner->drag(400, kTableY, toLeft ? 370 : 430, kTableY, 2 / 60.f);
        runner->frames(8);
    }
    void goToPage(int page) {
        for (int guard = 0; spa_->m_nPage != page && guard < 5; ++guard)
            flick(spa_->m_nPage < page);
        ASSERT_EQ(spa_->m_nPage, page);
    }
    // Drags a tool from its rest point: straight up on the table (the first
    // drag step, no treatment), then through `path`, one move per point.
    void dragTool(int i, const std::vector<Vec2>& path, bool release = true) {
        Vec2 p = at(i);
        runner->touchDown(p.x, p.y);
        dragHeld(p, path, release);
    }
    // The rest of dragTool, for a tool already held down at its rest point
    // `p` (checks may come between the touch and the drag).
    void dragHeld(Vec2 p, const std::vector<Vec2>& path, bool release = true) {
        runner->touchMove(p.x, p.y + 20);
        for (Vec2 q : path) runner->touchMove(q.x, q.y);
        if (release) runner->touchUp(path.back().x, path.back().y);
    }
    // The stage ready and turned to page 2, the brush drawn 100 points across
    // (x, y) by its tip, which erases 1.5 heights up and left of the finger.
    // Returns the screen's pixel there from before the stroke.
    std::array<std::uint8_t, 4> brushAcrossTheReadyFace(int x, int y) {
        enterReady();
        goToPage(2);
        const auto face = screen(x, y);
        const float reach = 1.5f * 56;
        dragTool(spa::kBrush, {{x - 50 + reach, y - reach}, {x + 50 + reach, y - reach}});
        return face;
    }
    // The composite's pixel at window point (x, y), RGBA.
    std::array<std::uint8_t, 4> composite(int x, int y) {
        auto image = spa_->m_pComposite->newImage();
        const std::uint8_t* px =
            image->data().data() + (std::size_t(int(kH) - 1 - y) * 768 + x) * 4;
        return {px[0], px[1], px[2], px[3]};
    }
    std::array<std::uint8_t, 4> screen(int x, int y) {
        Director::instance().drawScene();
        auto rgba = Director::instance().framebuffer().readRGBA();
        const std::uint8_t* px = rgba.data() + (std::size_t(int(kH) - 1 - y) * 768 + x) * 4;
        return {px[0], px[1], px[2], px[3]};
    }
    std::vector<std::uint8_t> frame() {
        Director::instance().drawScene();
        return Director::instance().framebuffer().readRGBA();
    }
    int opaque() {
        auto image = spa_->m_pComposite->newImage();
        int n = 0;
        for (std::size_t i = 3; i < image->data().size(); i += 4) n += image->data()[i] != 0;
        return n;
    }
    std::uint64_t compositeHash() {
        auto image = spa_->m_pComposite->newImage();
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint8_t b : image->data()) h = (h ^ b) * 1099511628211ull;
        return h;
    }
    static void expectNear(Vec2 a, Vec2 b, float tol = 0.05f) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
    }
    static int diff(std::array<std::uint8_t, 4> a, std::array<std::uint8_t, 4> b) {
        int d = 0;
        for (int i = 0; i < 4; ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
        return d;
    }
    RecordingAudioBackend* audio() {
        return dynamic_cast<RecordingAudioBackend*>(&AudioEngine::instance().backend());
    }
    int count(const std::string& call) {
        int n = 0;
        for (const auto& c : audio()->calls()) n += c.rfind(call, 0) == 0;
        return n;
    }

    FaceMake* spa_ = nullptr;
};

// ---- scene and table ----------------------------------------------------------

TEST_F(FaceSpaTest, BuildsEveryObjectInPlaceAndSlidesTheTableInWithTouchesOff) {
    enter();
    ASSERT_TRUE(spa_);
    EXPECT_EQ(m_nStageId, 2);
    EXPECT_EQ(missingAssetLines(), 0u);
    // Page 5 shows first, one frame into the 0.5 s slide of 4 widths.
    expectItemsAt(5, 4 * kW / 30);
    EXPECT_EQ(spa_->m_nPage, 1);
    // Items drawn in their creation order at z 12, the eye mask above at 13.
    std::vector<int> drawn, expected;
    for (const auto& c : spa_->getChildren())
        for (int i = 0; i < spa::kItems; ++i)
            if (c.get() == item(i)) drawn.push_back(i);
    for (int i : spa::kCreationOrder)
        if (i != spa::kEyeMask) expected.push_back(i);
    expected.push_back(spa::kEyeMask);
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(item(spa::kEyeMask)->getZOrder(), 13);
    EXPECT_EQ(spa_->m_ptHome[4], restOn(13, 3));  // the eye mask rests on the plate

    // `state` shows the stage by its members' own names.
    const Json st = Json::parse(runner->state())["stage"];
    EXPECT_EQ(st["m_nPage"], 1);
    EXPECT_EQ(st["m_nBlemishDone"].size(), 8u);
    EXPECT_EQ(st["m_pItems"].size(), 16u);
    EXPECT_EQ(st["m_pBlemishes"].size(), 7u);
    EXPECT_EQ(st["m_pMaskLayer2"]["z"], 3);
    EXPECT_EQ(st["m_pComposite"]["w"], 768);
    EXPECT_GT(st["m_pComposite"]["opaque"].get<int>(), 100000);
    EXPECT_TRUE(st["m_pFaceSnapshot"].is_null());
    // The composite starts as the whole face: opaque in the middle.
    EXPECT_EQ(composite(384, 512)[3], 255);

    // A touch during the slide-in picks nothing and moves nothing.
    runner->frames(10);
    Vec2 sponge = at(0);
    runner->touchDown(sponge.x, sponge.y);
    runner->touchMove(sponge.x, sponge.y + 200);
    runner->touchUp(sponge.x, sponge.y + 200);
    EXPECT_EQ(spa_->m_nCurTool, -1);
    EXPECT_FALSE(spa_->m_bDragging);
    EXPECT_FALSE(spa_->m_bTouchEnable);
    runner->frames(16);  // 30 frames in: the 0.5 s end
    EXPECT_TRUE(spa_->m_bTouchEnable);
    expectPage(1);
}

TEST_F(FaceSpaTest, SwipesSnapByTheTable) {
    enterReady();
    struct Case {
        const char* name;
        int from;
        float x1, x2;
        int frames;
        int page;
    } cases[] = {
        {"flick left turns the page", 1, 400, 370, 2, 2},
        {"slow drag a little snaps back", 2, 400, 360, 5, 2},
        {"slow drag past the slice turns", 2, 600, 360, 30, 3},
        {"flick right turns back", 3, 370, 400, 2, 2},
        {"slow drag right past the slice", 2, 100, 400, 30, 1},
        {"flick right on page 1 stays", 1, 370, 400, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(spa_->m_nPage, c.from);
        runner->drag(c.x1, kTableY, c.x2, kTableY, c.frames / 60.f);
        runner->frames(8);
        expectPage(c.page);
    }
    goToPage(5);
    flick(true);
    expectPage(5);  // a flick left on page 5 stays

    // A slow stroke (5 points per event) moves nothing.
    runner->drag(400, kTableY, 300, kTableY, 20 / 60.f);
    EXPECT_FALSE(spa_->m_bTableMoving);
    expectPage(5);
}

// A tap within the 0.1 s snap of a flick snaps again from where the items
// stand: the table still rests on the flick's page.
TEST_F(FaceSpaTest, ATapDuringTheSnapStillEndsOnAPage) {
    enterReady();
    struct Case {
        bool toLeft;
        int framesBeforeTap;  // after the release's own frame
        int page;
    } cases[] = {{true, 0, 2}, {true, 2, 3}, {false, 1, 2}, {false, 3, 1}, {true, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.toLeft ? "left" : "right") << ", tap "
                                        << c.framesBeforeTap << " frames later");
        runner->drag(400, kTableY, c.toLeft ? 370 : 430, kTableY, 2 / 60.f);
        runner->frames(c.framesBeforeTap);
        ASSERT_TRUE(item(11)->numberOfRunningActions() > 0) << "still snapping";
        runner->tap(400, kTableY);
        runner->frames(8);
        expectPage(c.page);
    }
}

TEST_F(FaceSpaTest, DraggedFarBeyondTheFirstPageTheTableStaysPut) {
    enterReady();
    runner->drag(20, kTableY, 740, kTableY, 18 / 60.f);
    runner->drag(20, kTableY, 740, kTableY, 18 / 60.f);  // cuts the snap short
    const float x = at(0).x;
    EXPECT_GT(x - restOn(0, 1).x, 1.01f * kW);
    runner->frames(10);
    EXPECT_EQ(at(0).x, x);
    EXPECT_EQ(spa_->m_nPage, 1);
}

TEST_F(FaceSpaTest, SwipeDropsThePickedToolAndABusyTableCannotPickOne) {
    enterReady();
    Vec2 s = at(0);
    runner->touchDown(s.x, s.y);
    EXPECT_EQ(spa_->m_nCurTool, 0);
    runner->touchMove(s.x - 15, s.y);
    runner->touchMove(s.x - 30, s.y);
    EXPECT_EQ(spa_->m_nCurTool, -1);
    EXPECT_TRUE(spa_->m_bTableMoving);
    runner->touchMove(s.x - 30, s.y + 60);  // vertical now: still no drag
    EXPECT_FALSE(spa_->m_bDragging);
    runner->touchUp(s.x - 30, s.y + 60);
    runner->frames(8);
    expectPage(2);
}

TEST_F(FaceSpaTest, TapsHopTheToolOrThePropsPartner) {
    enterReady();
    audio()->clearCalls();
    // The first bottle: dimmed while held, the sponge hops, one hop sound.
    Vec2 bottle = at(11);
    runner->touchDown(bottle.x, bottle.y);
    EXPECT_EQ(item(11)->getOpacity(), 100);
    runner->touchUp(bottle.x, bottle.y);
    EXPECT_EQ(item(11)->getOpacity(), 255);
    runner->frames(5);
    EXPECT_GT(at(0).y, restOn(0, 1).y + 5);  // up to 10 above home
    expectNear(at(11), restOn(11, 1));
    runner->frames(10);
    expectNear(at(0), restOn(0, 1));
    EXPECT_EQ(count("playEffect jump.mp3"), 1);
    EXPECT_EQ(spa_->m_nCurTool, -1);

    // Dragging from a prop moves nothing.
    runner->drag(bottle.x, bottle.y, bottle.x, bottle.y + 300, 0.3f);
    runner->frames(10);
    expectNear(at(11), restOn(11, 1));

    // The plate picks the eye mask; a tap on it hops nothing.
    goToPage(3);
    audio()->clearCalls();
    Vec2 plate = at(13);
    runner->tap(plate.x, plate.y);
    EXPECT_EQ(spa_->m_nCurTool, 4);
    runner->frames(5);
    expectNear(at(4), restOn(4, 3));
    EXPECT_EQ(count("playEffect jump.mp3"), 0);
}

TEST_F(FaceSpaTest, LongPressTiltsWithoutAHop) {
    enterReady();
    goToPage(4);
    Vec2 needle = at(7);
    runner->touchDown(needle.x, needle.y);
    runner->frames(70);  // past 1 s, tilting over 0.5 s
    EXPECT_GT(item(7)->getRotation(), 0);
    runner->touchUp(needle.x, needle.y);
    runner->frames(30);
    EXPECT_EQ(item(7)->getRotation(), 0);  // undone, also mid-turn
    expectNear(at(7), restOn(7, 4));       // no hop
    EXPECT_EQ(spa_->m_nCurTool, 7);        // a long press keeps the tool
}

// What a tool's row says is what a drag of it does: its tilt, its emitter at
// its reach point, its sound, and the flight home upright at the release.
TEST_F(FaceSpaTest, EveryToolIsDraggedAsItsRowSays) {
    enterReady();
    ParticleSystem* emitters[] = {spa_->m_pSprayParticle, spa_->m_pPowderParticle,
                                  spa_->m_pFoundationParticle, spa_->m_pSteamParticle};
    const Vec2 parked(-384, -512);
    for (int i = 0; i < spa::kTools; ++i) {
        const spa::Item& row = spa::kTable[std::size_t(i)];
        SCOPED_TRACE(row.name);
        goToPage(row.page);
        audio()->clearCalls();
        const Vec2 home = at(i);
        // Up off the table, then one step to a spot away from every flaw.
        const Vec2 before(home.x, home.y + 20);
        dragTool(i, {{384, 300}}, false);
        ASSERT_EQ(spa_->m_nCurTool, i);
        EXPECT_EQ(item(i)->getRotation(), row.longPress ? spa::kTiltDegrees : 0.f);
        const float h = item(i)->getContentSize().height;
        const Vec2 reach(float(before.x - row.reach.left * h), float(before.y + row.reach.up * h));
        for (int slot = 0; slot < 4; ++slot) {
            const bool carried = int(row.particle) == slot + 1;
            expectNear(emitters[slot]->getPosition(), carried ? reach : parked);
        }
        EXPECT_EQ(count("playEffect shower.mp3"), row.sound == spa::Sound::Shower ? 1 : 0);
        EXPECT_EQ(count("playEffect blush.wav"), row.sound == spa::Sound::Blush ? 1 : 0);
        runner->touchUp(384, 300);
        runner->frames(10);
        for (ParticleSystem* e : emitters) expectNear(e->getPosition(), parked);
        expectNear(at(i), home);
        EXPECT_EQ(item(i)->getRotation(), 0.f);
        EXPECT_EQ(spa_->m_nCurTool, -1);
    }
}

// ---- face masks -----------------------------------------------------------------

TEST_F(FaceSpaTest, PageChangeTakesTheMaskOffButASnapBackKeepsIt) {
    enterReady();
    dragTool(0, {{300, 500}, {460, 500}});
    EXPECT_EQ(composite(380, 500)[3], 0);  // rubbed through
    EXPECT_EQ(spa_->m_pMaskLayer1->getZOrder(), 4);
    const int rubbed = opaque();

    runner->drag(400, kTableY, 360, kTableY, 5 / 60.f);  // slow: same page
    runner->frames(8);
    EXPECT_EQ(spa_->m_nPage, 1);
    EXPECT_EQ(opaque(), rubbed);
    EXPECT_EQ(spa_->m_pMaskLayer1->getZOrder(), 4);

    flick(true);
    EXPECT_EQ(spa_->m_nPage, 2);
    EXPECT_EQ(opaque(), 0);
    EXPECT_EQ(spa_->m_pMaskLayer1->getZOrder(), -4);
    EXPECT_EQ(spa_->m_pMaskLayer2->getZOrder(), -3);
}

// Sponge spreads, the first shower bakes and rinses back to the clean face,
// the sponge again can mask the rinsed places; the same sponge picked twice
// does not rebuild.
TEST_F(FaceSpaTest, TheMaskCycleOnTheCompositesPixels) {
    enterReady();
    const int px = 270, py = 470;  // her left cheek
    const auto face = screen(px, py);
    EXPECT_EQ(composite(px, py)[3], 255);

    dragTool(spa::kSponge, {{220, py}, {330, py}});
    EXPECT_EQ(spa_->m_nLastTool, 0);
    EXPECT_EQ(spa_->m_pMaskLayer1->getZOrder(), 4);
    EXPECT_EQ(composite(px, py)[3], 0);
    runner->frames(10);
    const auto masked = screen(px, py);
    EXPECT_GT(diff(masked, face), 12) << "the mask does not show through";

    // The first shower right after the sponge bakes the spread mask.
    Vec2 shower = at(spa::kShower1);
    runner->touchDown(shower.x, shower.y);
    EXPECT_EQ(spa_->m_nLastTool, 1);
    EXPECT_LT(spa_->m_pMaskLayer1->getZOrder(), -2);
    EXPECT_EQ(composite(px, py)[3], 255);
    EXPECT_LE(diff(screen(px, py), masked), 2);
    // Rinsing: the eraser works under the spray, above the finger.
    const float lift = 0.35f * 190;
    dragHeld(shower, {{220, py - lift}, {330, py - lift}});
    EXPECT_EQ(composite(px, py)[3], 0);
    runner->frames(60);  // the spray settles
    EXPECT_LE(diff(screen(px, py), face), 2) << "rinsing leaves the mask";

    // The sponge again rebuilds the face where it was rinsed, then masks it.
    Vec2 sponge = at(spa::kSponge);
    runner->touchDown(sponge.x, sponge.y);
    EXPECT_EQ(spa_->m_nLastTool, 0);
    EXPECT_EQ(composite(px, py)[3], 255);
    EXPECT_LE(diff(screen(px, py), face), 2);
    dragHeld(sponge, {{220, py}, {330, py}});
    runner->frames(10);
    EXPECT_LE(diff(screen(px, py), masked), 2);

    // Picked again at once: a new snapshot, the same composite.
    const std::uint64_t before = compositeHash();
    const Sprite* snapshot = spa_->m_pFaceSnapshot.get();
    runner->tap(sponge.x, sponge.y);
    EXPECT_NE(spa_->m_pFaceSnapshot.get(), snapshot);
    EXPECT_EQ(compositeHash(), before);
    EXPECT_EQ(spa_->m_pMaskLayer1->getZOrder(), 4);
}

TEST_F(FaceSpaTest, AShowerPickedFirstBakesNothing) {
    enterReady();
    const int px = 270, py = 470;
    const auto face = screen(px, py);
    const int full = opaque();
    Vec2 shower = at(spa::kShower1);
    runner->touchDown(shower.x, shower.y);
    EXPECT_EQ(spa_->m_nLastTool, -1);
    EXPECT_EQ(opaque(), full);
    EXPECT_LE(diff(composite(px, py), face), 1);
    dragHeld(shower, {{220, py - 66.5f}, {330, py - 66.5f}});
    EXPECT_EQ(composite(px, py)[3], 0);
    runner->frames(60);
    EXPECT_LE(diff(screen(px, py), face), 2);  // face over face
}

TEST_F(FaceSpaTest, TheBrushSpreadsTheSecondMaskAndTheSecondShowerBakesIt) {
    const int px = 420, py = 480;
    const auto face = brushAcrossTheReadyFace(px, py);
    EXPECT_TRUE(spa_->m_bBrushPicked);
    EXPECT_EQ(spa_->m_pMaskLayer2->getZOrder(), 4);
    EXPECT_EQ(composite(px, py)[3], 0);
    const auto masked = screen(px, py);
    EXPECT_GT(diff(masked, face), 30);
    runner->frames(10);
    Vec2 shower = at(spa::kShower2);
    runner->touchDown(shower.x, shower.y);
    EXPECT_EQ(spa_->m_nLastTool, 3);
    EXPECT_FALSE(spa_->m_bBrushPicked);
    EXPECT_LE(diff(composite(px, py), masked), 2);
    runner->touchUp(shower.x, shower.y);
}

// Leaving the brush's page takes its mask off and drops the brush: after the
// sponge on page 1, the second shower back on page 2 has no brush mask to
// bake, and the face shows through the composite as it is.
TEST_F(FaceSpaTest, ASwipeOffTheBrushsPageDropsTheBrush) {
    const int px = 420, py = 480;
    const auto face = brushAcrossTheReadyFace(px, py);
    ASSERT_TRUE(spa_->m_bBrushPicked);
    runner->frames(10);
    goToPage(1);
    EXPECT_FALSE(spa_->m_bBrushPicked) << "the swipe off page 2 keeps the brush picked";
    const Vec2 sponge = at(spa::kSponge);
    runner->tap(sponge.x, sponge.y);
    runner->frames(15);
    ASSERT_EQ(spa_->m_nLastTool, spa::kSponge);
    goToPage(2);
    const Vec2 shower = at(spa::kShower2);
    runner->touchDown(shower.x, shower.y);
    EXPECT_NE(spa_->m_nLastTool, spa::kShower2);
    EXPECT_EQ(composite(px, py)[3], 0) << "a brush mask baked that is no longer on";
    EXPECT_LE(diff(screen(px, py), face), 2);
    runner->touchUp(shower.x, shower.y);
}

TEST_F(FaceSpaTest, AFastStrokeLeavesAnUnbrokenTrail) {
    enterReady();
    dragTool(spa::kSponge, {{200, 480}, {560, 480}});  // 360 points in one event
    auto image = spa_->m_pComposite->newImage();
    int gaps = 0;
    for (int x = 200; x <= 560; ++x)
        gaps += image->data()[(std::size_t(1023 - 480) * 768 + std::size_t(x)) * 4 + 3] != 0;
    EXPECT_EQ(gaps, 0);
}

// A move's eraser dabs draw into and refresh only the union of their boxes:
// the composite and the texture it shows are the bytes of the same dabs
// drawn unclipped and refreshed whole. Off the pixel grid and, on the
// second window, scaled, so the boxes' edges cut through filtered pixels.
TEST_F(FaceSpaTest, AnAreaRefreshedStrokeEqualsAFullOne) {
    const std::vector<Vec2> path = {{200.3f, 470.6f}, {410.7f, 520.2f}, {560.1f, 430.9f}};
    for (auto [w, h] : {std::pair{768, 1024}, std::pair{600, 1000}}) {
        SCOPED_TRACE(w);
        struct Bytes {
            std::vector<std::uint8_t> picture, shown;
        };
        auto result = [&] {
            RenderTexture* c = spa_->m_pComposite.get();
            return Bytes{c->newImage()->data(), c->getSprite()->getTexture()->rgba()};
        };
        // The stage's stroke.
        enter(w, h);
        ASSERT_TRUE(spa_);
        runner->frames(61);
        const Vec2 sponge = at(spa::kSponge);
        runner->touchDown(sponge.x, sponge.y);
        const auto unrubbed = spa_->m_pComposite->newImage()->data();
        dragHeld(sponge, path);
        const Bytes stage = result();
        ASSERT_NE(stage.picture, unrubbed);

        // The same dabs by hand: the sweep from each point back to the last.
        enter(w, h);
        ASSERT_TRUE(spa_);
        runner->frames(61);
        runner->touchDown(sponge.x, sponge.y);
        RenderTexture* c = spa_->m_pComposite.get();
        Sprite* eraser = spa_->m_pEraser.get();
        eraser->setBlendFunc({0, 771});
        Vec2 prev(sponge.x, sponge.y + 20);
        for (Vec2 q : path) {
            const float dist = std::hypot(q.x - prev.x, q.y - prev.y);
            c->begin();
            for (int i = 0; i < int(dist); ++i) {
                eraser->setPosition(q + (prev - q) * (float(i) / dist));
                c->drawNode(eraser);
            }
            c->end();
            prev = q;
        }
        const Bytes full = result();
        EXPECT_TRUE(stage.picture == full.picture);
        EXPECT_TRUE(stage.shown == full.shown);
    }
}

TEST_F(FaceSpaTest, ShowerSoundPlaysOncePerDragAndStopsAtRelease) {
    enterReady();
    audio()->clearCalls();
    Vec2 shower = at(spa::kShower1);
    dragTool(spa::kShower1, {{300, 400}, {320, 400}, {340, 400}, {360, 400}}, false);
    EXPECT_EQ(count("playEffect shower.mp3"), 1);
    EXPECT_TRUE(spa_->m_bShowerSound);
    EXPECT_NE(spa_->m_pSprayParticle->getPositionY(), -512.f);  // follows the head
    runner->touchUp(360, 400);
    EXPECT_EQ(count("stopEffect #" + std::to_string(spa_->m_nShowerSoundId)), 1);
    EXPECT_FALSE(spa_->m_bShowerSound);
    EXPECT_EQ(spa_->m_pSprayParticle->getPosition(), Vec2(-384, -512));  // parked
    runner->frames(10);
    expectNear(at(spa::kShower1), shower);  // flown home
}

// ---- spot treatments ------------------------------------------------------------

TEST_F(FaceSpaTest, SteamBringsDropsOutAfterTwoSecondsAndTheTowelWipesThem) {
    enterReady();
    goToPage(3);
    Vec2 steamer = at(spa::kSteamer);
    // A tap shorter than 2 s resets the timer.
    runner->touchDown(steamer.x, steamer.y);
    runner->frames(60);
    EXPECT_GT(spa_->m_fSteamTime, 0.9f);
    runner->touchUp(steamer.x, steamer.y);
    runner->frames(1);
    EXPECT_EQ(spa_->m_fSteamTime, 0);

    runner->frames(15);
    runner->touchDown(steamer.x, steamer.y);
    runner->touchMove(steamer.x, steamer.y + 20);
    runner->frames(100);          // held still: 1.7 s
    runner->touchMove(380, 500);  // moved before 2 s: no drop
    EXPECT_FALSE(spa_->m_bSteamReady);
    EXPECT_EQ(spa_->m_nDropShown, (std::array<int, 5>{0, 0, 0, 0, 0}));
    runner->frames(20);
    EXPECT_TRUE(spa_->m_bSteamReady);
    runner->touchMove(390, 500);
    EXPECT_EQ(spa_->m_nDropShown, (std::array<int, 5>{1, 1, 1, 1, 1}));
    for (const auto& d : spa_->m_pDrops) EXPECT_TRUE(d->isVisible());
    runner->touchUp(390, 500);
    runner->frames(125);  // the drops run down 10 points over 2 s
    for (int i = 0; i < 5; ++i)
        expectNear(spa_->m_pDrops[std::size_t(i)]->getPosition(),
                   spa_->m_ptDropHome[std::size_t(i)] + Vec2(0, -10));

    // The towel's square reaches right of and above it: only drop 2 is in it.
    const Vec2 drop2 = spa_->m_pDrops[2]->getPosition();
    dragTool(spa::kTowel, {drop2 + Vec2(-50, -50), drop2 + Vec2(-48, -50)});
    EXPECT_EQ(spa_->m_nDropShown, (std::array<int, 5>{1, 1, 0, 1, 1}));
    runner->frames(31);
    EXPECT_FALSE(spa_->m_pDrops[2]->isVisible());
    EXPECT_EQ(spa_->m_pDrops[2]->getPosition(), spa_->m_ptDropHome[2]);
    EXPECT_TRUE(spa_->m_pDrops[0]->isVisible());

    // Steamed again, the wiped drop comes back.
    runner->touchDown(steamer.x, steamer.y);
    runner->frames(125);
    dragHeld(steamer, {{380, 500}});
    EXPECT_EQ(spa_->m_nDropShown[2], 1);
    EXPECT_TRUE(spa_->m_pDrops[2]->isVisible());
    EXPECT_EQ(spa_->m_pDrops[2]->getOpacity(), 255);

    // Off the steamer's page the drops vanish at once.
    runner->frames(10);
    flick(true);
    EXPECT_EQ(spa_->m_nDropShown, (std::array<int, 5>{0, 0, 0, 0, 0}));
    for (const auto& d : spa_->m_pDrops) EXPECT_FALSE(d->isVisible());
}

TEST_F(FaceSpaTest, TheNeedlePopsWhereItsTipPointsNotUnderTheFinger) {
    enterReady();
    goToPage(4);
    const float reach = 3 * item(spa::kNeedle)->getContentSize().height;  // 3 h, W = 768
    const Vec2 b5 = spa_->m_pBlemishes[5]->getPosition();
    dragTool(spa::kNeedle, {b5, b5 + Vec2(0, 2)}, false);  // finger on blemish 5
    EXPECT_EQ(spa_->m_nBlemishDone[5], 0);
    runner->touchMove(b5.x + reach, b5.y - reach);  // now the tip is on it
    EXPECT_EQ(spa_->m_nBlemishDone[5], 1);
    EXPECT_EQ(spa_->m_nBlemishDone, (std::array<int, 8>{0, 0, 0, 0, 0, 1, 0, 0}));
    runner->touchUp(b5.x + reach, b5.y - reach);
    runner->frames(31);
    EXPECT_EQ(spa_->m_pBlemishes[5]->getOpacity(), 0);
}

TEST_F(FaceSpaTest, OneHairInFlightAtATime) {
    enterReady();
    goToPage(4);
    const float h = item(spa::kTweezers)->getContentSize().height;  // pinch 1 h up-left
    const Vec2 hair0 = spa_->m_pHairs[0]->getPosition(), hair1 = spa_->m_pHairs[1]->getPosition();
    const int step = FaceMake::m_nTweezerStep;
    dragTool(spa::kTweezers, {hair0 + Vec2(h, -h - 1), hair0 + Vec2(h, -h)}, false);
    EXPECT_EQ(spa_->m_nHairPlucked[0], 1);
    EXPECT_TRUE(spa_->m_bPlucking);
    EXPECT_TRUE(spa_->m_pFlyingHair->isVisible());
    EXPECT_EQ(spa_->m_pFlyingHair->getPositionX(), hair0.x);  // leaving hair 0's point
    EXPECT_NEAR(spa_->m_pFlyingHair->getPositionY(), hair0.y - 7, 4);
    EXPECT_EQ(FaceMake::m_nTweezerStep, step == 1 ? 2 : 1);
    runner->touchMove(hair1.x + h, hair1.y - h);  // over hair 1 with a hair in flight
    EXPECT_EQ(spa_->m_nHairPlucked[1], 0);
    runner->frames(58);
    EXPECT_FALSE(spa_->m_bPlucking);
    EXPECT_LT(spa_->m_pFlyingHair->getPositionY(), hair0.y - 150);  // it fell
    runner->touchMove(hair1.x + h + 2, hair1.y - h);
    EXPECT_EQ(spa_->m_nHairPlucked[1], 1);
    runner->touchUp(hair1.x + h + 2, hair1.y - h);
    runner->frames(40);
    EXPECT_EQ(FaceMake::m_nTweezerStep, 1);  // released mid-pinch: ended at once
    EXPECT_EQ(spa_->m_pHairs[0]->getOpacity(), 0);

    // The mirrored hairs on the right are plucked by their own boxes too.
    runner->frames(30);
    const Vec2 hair7 = spa_->m_pHairs[7]->getPosition();
    dragTool(spa::kTweezers, {hair7 + Vec2(h, -h - 1), hair7 + Vec2(h, -h)});
    EXPECT_EQ(spa_->m_nHairPlucked, (std::array<int, 10>{1, 1, 0, 0, 0, 0, 0, 1, 0, 0}));
}

TEST_F(FaceSpaTest, TheEyeMaskDroppedInTheCentreSquareTakesTheDarkCirclesAway) {
    enterReady();
    goToPage(3);
    const Vec2 home = at(spa::kEyeMask);
    // Outside the square: back on the plate in 0.1 s.
    runner->drag(home.x, home.y, 700, 900, 0.3f);
    runner->frames(6);
    expectNear(at(spa::kEyeMask), home);
    EXPECT_TRUE(item(spa::kEyeMask)->isVisible());
    EXPECT_EQ(spa_->getChildByTag(100), nullptr);

    runner->drag(home.x, home.y, 390, 520, 0.3f);
    EXPECT_FALSE(item(spa::kEyeMask)->isVisible());
    expectNear(at(spa::kEyeMask), home);
    ASSERT_NE(spa_->getChildByTag(100), nullptr);
    EXPECT_EQ(spa_->getChildByTag(100)->getZOrder(), 3);
    // A second drop during the animation adds a second applied mask.
    runner->frames(20);
    runner->drag(home.x, home.y, 380, 500, 0.3f);
    runner->frames(20);
    EXPECT_FALSE(spa_->m_pDarkCircles->isVisible());  // 1.0 s after the first drop
    runner->frames(80);
    EXPECT_TRUE(item(spa::kEyeMask)->isVisible());  // the first drop's 2.0 s are over
    runner->frames(60);
    EXPECT_EQ(spa_->getChildByTag(100), nullptr) << "an applied mask stayed on the eyes";
}

TEST_F(FaceSpaTest, ThePuffFadesTheFrecklesOnlyInsideTheCentreSquare) {
    enterReady();
    goToPage(5);
    dragTool(spa::kPuff, {{100, 850}, {110, 850}});
    EXPECT_FALSE(spa_->m_bFrecklesGone);
    runner->frames(10);
    audio()->clearCalls();
    dragTool(spa::kPuff, {{380, 500}, {390, 500}}, false);
    EXPECT_TRUE(spa_->m_bFrecklesGone);
    expectNear(spa_->m_pPowderParticle->getPosition(), {380, 500});  // where the puff just was
    runner->touchUp(390, 500);
    EXPECT_EQ(count("playEffect blush.wav"), 1);
    EXPECT_EQ(count("stopEffect"), 1);
    runner->frames(90);
    EXPECT_GT(spa_->m_pFreckles->getOpacity(), 100);
    runner->frames(95);
    EXPECT_EQ(spa_->m_pFreckles->getOpacity(), 0);
}

// Mid-treatment, the puff's powder and the steamer's steam stand out against
// the face: drawn and left out of the same frame, plenty of face pixels
// round the tool change plainly. The steam comes out of the nozzle in front
// of the steamer, so the top of the steamer is veiled too.
TEST_F(FaceSpaTest, PowderAndSteamShowPlainlyOverTheFace) {
    struct Case {
        const char* what;
        int page, tool;
        ParticleSystem* FaceMake::*system;
        int minPixels;
    };
    const Case cases[] = {{"powder", 5, spa::kPuff, &FaceMake::m_pPowderParticle, 600},
                          {"steam", 3, spa::kSteamer, &FaceMake::m_pSteamParticle, 1500}};
    enterReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        goToPage(c.page);
        dragTool(c.tool, {{384, 400}, {386, 410}, {388, 420}}, false);
        runner->frames(45);
        ParticleSystem* system = spa_->*c.system;
        ASSERT_GT(system->particleCount(), 10);
        const std::vector<std::uint8_t> with = frame();
        system->setVisible(false);
        const std::vector<std::uint8_t> without = frame();
        system->setVisible(true);
        const Rect tool = item(c.tool)->boundingBox();
        // Pixels where a colour channel moves by a seventh of its range or
        // more; a pale haze near the skin's own colour moves next to none.
        auto plain = [&](Rect box, bool outsideTool) {
            int n = 0;
            for (int y = int(box.minY()); y < int(box.maxY()); ++y)
                for (int x = int(box.minX()); x < int(box.maxX()); ++x) {
                    if (outsideTool && tool.containsPoint(Vec2(x + 0.5f, y + 0.5f))) continue;
                    const std::size_t i = (std::size_t(int(kH) - 1 - y) * 768 + x) * 4;
                    int d = 0;
                    for (int k = 0; k < 3; ++k)
                        d = std::max(d, std::abs(with[i + k] - without[i + k]));
                    n += d >= 36;
                }
            return n;
        };
        const Rect face(0.5f * kW - 200, 0.5f * kH - 200, 400, 400);
        EXPECT_GT(plain(face, true), c.minPixels) << "over the face";
        if (c.tool == spa::kSteamer) {
            const Vec2 at = item(c.tool)->getPosition();
            const float mouth = at.y + float(spa::kSteamerNozzle.up) * tool.size.height;
            EXPECT_GT(plain(Rect(at.x - 15, mouth - 20, 30, 20), false), 100)
                << "in front of the nozzle";
        }
        runner->touchUp(388, 420);
        runner->frames(10);
    }
}

// ---- the stage as a whole -------------------------------------------------------

TEST_F(FaceSpaTest, RestartBringsEveryFlawBack) {
    enterReady();
    for (int k = 1; k <= 7; ++k) spa_->FenciStateUpdate(k);
    spa_->YanMoActionEnd();
    goToPage(5);
    dragTool(spa::kPuff, {{380, 500}, {390, 500}});
    runner->frames(200);
    FaceMake* old = spa_;
    spa_->m_pToolBar->menuAgainCallback(nullptr);
    for (int i = 0; i < 120 && layer<FaceMake>() == old; ++i) runner->frames(1);
    spa_ = layer<FaceMake>();
    ASSERT_NE(spa_, old);
    EXPECT_EQ(spa_->m_nBlemishDone, (std::array<int, 8>{}));
    EXPECT_FALSE(spa_->m_bFrecklesGone);
    EXPECT_TRUE(spa_->m_pDarkCircles->isVisible());
    EXPECT_EQ(spa_->m_pFreckles->getOpacity(), 255);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(spa_->m_pBlemishes[std::size_t(k)]->getOpacity(), 255);
    EXPECT_EQ(spa_->m_nPage, 1);
    EXPECT_EQ(composite(384, 512)[3], 255);
}

TEST_F(FaceSpaTest, SoundOffPausesTheMusicAfterTheCurtainAndSilencesEffects) {
    launchToTitle();
    ASSERT_TRUE(audio()->musicPlaying());
    for (int voice : {0, 1}) {
        SCOPED_TRACE(voice);
        m_nVoiceState = voice;
        Director::instance().replaceScene(FaceMake::scene().get());
        runner->frames(58);
        EXPECT_FALSE(audio()->musicPaused());
        runner->frames(4);
        EXPECT_EQ(audio()->musicPaused(), voice == 1);
        spa_ = layer<FaceMake>();
        audio()->clearCalls();
        Vec2 bottle = at(11);
        runner->tap(bottle.x, bottle.y);
        EXPECT_EQ(count("playEffect jump.mp3"), voice == 0 ? 1 : 0);
    }
}

// Another window shape: the face follows the height, the table the width.
TEST_F(FaceSpaTest, AnotherWindowShapeKeepsTheFaceAndTableRules) {
    enter(600, 1000);
    ASSERT_TRUE(spa_);
    runner->frames(61);
    EXPECT_EQ(spa_->m_pComposite->pixelsWide(), 600);
    EXPECT_EQ(spa_->m_pComposite->pixelsHigh(), 1000);
    EXPECT_FLOAT_EQ(item(0)->getScale(), 600.f / 768);
    EXPECT_FLOAT_EQ(spa_->m_pGirl->getScale(), 1000.f / 1024);
    EXPECT_NEAR(at(0).x, 300 + 0.0230769 * 600, 0.01);
    runner->drag(300, 12, 270, 12, 2 / 60.f);
    runner->frames(8);
    EXPECT_EQ(spa_->m_nPage, 2);
    EXPECT_NEAR(at(2).x, 300 + 0.0384615 * 600, 0.05);
}

TEST_F(FaceSpaTest, TheBackKeyLeadsToTheStreetMidDrag) {
    enterReady();
    audio()->clearCalls();
    dragTool(spa::kShower1, {{300, 500}, {320, 500}}, false);
    EXPECT_TRUE(spa_->m_bDragging);
    const unsigned id = spa_->m_nShowerSoundId;
    runner->back();
    runner->frames(1);
    EXPECT_EQ(headless::runningSceneName(), "Street");
    EXPECT_EQ(count("stopEffect #" + std::to_string(id)), 1);  // no shower left running
    runner->touchMove(330, 500);
    runner->touchUp(330, 500);
    runner->frames(2);
    EXPECT_EQ(headless::runningSceneName(), "Street");
}

// A swipe right after a release or a tap cuts the tool's way home short;
// it still lands on its rest point, not over the face.
TEST_F(FaceSpaTest, ASwipeMidReturnOrHopLeavesEveryToolOnItsRestPoint) {
    enterReady();
    dragTool(spa::kSponge, {{300, 500}, {320, 500}});  // flying home for 0.1 s
    runner->tap(at(11).x, at(11).y);                   // ... and the sponge's hop too
    dragTool(spa::kShower1, {{300, 500}, {320, 500}});
    runner->drag(400, kTableY, 370, kTableY, 2 / 60.f);
    runner->frames(8);
    expectPage(2);
    flick(false);
    expectPage(1);
}
