// The face spa on the headless runner with the real assets: the table's
// slide-in, swipes and snaps, the mask cycle on the composite's pixels, the
// spot treatments and their timings.
#include <cmath>
#include <cstring>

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
    // Past the 0.5 s slide-in.
    void enterReady() {
        enter();
        ASSERT_TRUE(spa_);
        runner->frames(31);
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
    void dragTool(int i, std::initializer_list<Vec2> path, bool release = true) {
        Vec2 p = at(i);
        runner->touchDown(p.x, p.y);
        runner->touchMove(p.x, p.y + 20);
        for (Vec2 q : path) runner->touchMove(q.x, q.y);
        if (release) runner->touchUp(path.end()[-1].x, path.end()[-1].y);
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
