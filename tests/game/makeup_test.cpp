// The makeup stage on the headless runner with the real assets: the slide-in,
// swipes and snaps, tools pulled off the table painting their own layer at
// their tip, the sponge by page, the lists and hints, and the hand-over of
// the painted layers to the later stages.
#include <cmath>
#include <cstdlib>

#include "app/game_state.h"
#include "app/navigation.h"
#include "app/state_json.h"
#include "game_fixture.h"
#include "scenes/street.h"
#include "stages/makeup/make_up.h"
#include "stages/makeup/makeup_layout.h"

using namespace qe;

namespace {

std::string canvasHash(const DrawImage& c) {
    return fnv1aHex(c.getImageData(), std::size_t(c.width()) * c.height() * 4);
}

struct Globals {
    bool shadow, line, lashes, blush, lip;
    bool operator==(const Globals&) const = default;
};
Globals globalsSet() {
    return {bool(EyeShadow), bool(EyeLine), bool(EyeMao), bool(FaceRed), bool(MouthRed)};
}
std::ostream& operator<<(std::ostream& o, const Globals& g) {
    return o << "{shadow " << g.shadow << ", line " << g.line << ", lashes " << g.lashes
             << ", blush " << g.blush << ", lip " << g.lip << "}";
}

// The bytes of a picture file as the canvases decode it.
std::vector<std::uint8_t> pictureBytes(const std::string& name) {
    auto image = Image::fromPngFile(FileUtils::instance().fullPathForFilename(name));
    return image ? image->data() : std::vector<std::uint8_t>{};
}

}  // namespace

class MakeUpTest : public GameTest {
protected:
    MakeUp* open(int w = 768, int h = 1024, bool waitSlideIn = true) {
        launchToTitle(w, h);
        Director::instance().replaceScene(MakeUp::scene().get());
        runner->frames(1);
        m = layer<MakeUp>();
        if (m && waitSlideIn) runner->frames(60);
        return m;
    }
    // A new visit of the stage in the same session.
    MakeUp* reenter() {
        Director::instance().replaceScene(MakeUp::scene().get());
        runner->frames(1);
        m = layer<MakeUp>();
        if (m) runner->frames(60);
        return m;
    }
    float W() const { return Director::instance().getWinSize().width; }
    float H() const { return Director::instance().getWinSize().height; }

    // Flicks the table one page (a fast drag on the table).
    void flick(bool toTheLeft) {
        const float a = 0.78f * W(), b = 0.39f * W();
        if (toTheLeft)
            runner->drag(a, 60, b, 60, 0.1f);
        else
            runner->drag(b, 60, a, 60, 0.1f);
        runner->frames(8);
    }
    void goToPage(int page) {
        while (m->m_nPage < page) flick(true);
        while (m->m_nPage > page) flick(false);
        ASSERT_EQ(m->m_nPage, page);
    }
    Vec2 itemCentre(int i) { return worldCentre(m->m_pItems[i].get()); }

    // Presses item `i`, pulls it straight up off the table and then moves
    // the finger through `points` (one move each), keeping it down.
    void pullUpThrough(int i, const std::vector<Vec2>& points) {
        Vec2 p = itemCentre(i);
        runner->touchDown(p.x, p.y);
        for (int k = 1; k <= 20 && p.y + 12 * k < 200; ++k) runner->touchMove(p.x, p.y + 12.f * k);
        for (Vec2 q : points) {
            runner->touchMove(q.x, q.y);
            runner->frames(1);
        }
    }
    // A straight finger path of `n` moves from a to b.
    static std::vector<Vec2> path(Vec2 a, Vec2 b, int n) {
        std::vector<Vec2> out;
        for (int k = 0; k <= n; ++k) out.push_back(a + (b - a) * (float(k) / n));
        return out;
    }
    // The finger point that puts the tip of tool `tool` on `target`.
    Vec2 fingerForTip(int tool, Vec2 target) {
        float len = (tool == 2 || tool == 4 || (tool >= 14 && tool <= 23))
                        ? m->m_pItems[tool]->getContentSize().width
                        : m->m_pItems[tool]->getContentSize().height;
        float t = float(len * W() / 768 * 0.5 * makeup::kTipDiagonal);
        return {target.x + t, target.y - t};
    }
    // Window point of canvas pixel (column, row).
    Vec2 canvasPoint(const DrawImage& c, int col, int row) {
        float s = H() / 1024;
        return {c.position().x + (col - c.width() * 0.5f) * s,
                c.position().y + (c.height() * 0.5f - row) * s};
    }
    // Items reach their rest points through float moves: equal to a few ulps.
    void expectAtHome(int i) {
        EXPECT_NEAR(m->m_pItems[i]->getPositionX(), m->m_ptHome[i].x, 1e-3) << i;
        EXPECT_NEAR(m->m_pItems[i]->getPositionY(), m->m_ptHome[i].y, 1e-3) << i;
    }
    void release() {
        Vec2 last = m->m_ptTouchBegan;
        runner->touchUp(last.x, last.y + 300);
        runner->frames(8);
    }

    MakeUp* m = nullptr;
};

TEST_F(MakeUpTest, SlideInFromPageEightEnablesTouchesAfterOneSecond) {
    ASSERT_NE(open(768, 1024, false), nullptr);
    EXPECT_EQ(missingAssetLines(), 0u);
    ASSERT_EQ(m->m_pItems.size(), 50u);
    EXPECT_EQ(m_nStageId, kStageMakeup);
    // After one frame page 8 still nearly fills the window.
    EXPECT_NEAR(m->m_pItems[38]->getPositionX(), 0.246154 * 768 + 7 * 768 / 60.0, 0.5);
    EXPECT_FALSE(m->m_bTouchEnable);
    // A touch now is only recorded.
    Vec2 box = itemCentre(38);
    runner->touchDown(box.x, box.y);
    EXPECT_EQ(m->m_ptTouchBegan, box);
    EXPECT_FALSE(m->m_bTouchDown);
    EXPECT_EQ(m->m_nCurTool, -1);
    runner->touchUp(box.x, box.y);
    runner->frames(56);  // each touch step runs a frame: 59 so far
    EXPECT_FALSE(m->m_bTouchEnable) << "one frame before the end";
    runner->frames(1);
    EXPECT_TRUE(m->m_bTouchEnable);
    for (int i = 0; i < 50; ++i) {
        const makeup::Item& item = makeup::kItems[i];
        double restX = item.restX * 768 + (item.page - 1) * 768;
        double restY = item.restY * 1024 + item.liftArt;
        ASSERT_NEAR(m->m_pItems[i]->getPositionX(), restX, 1e-2) << i;
        ASSERT_NEAR(m->m_pItems[i]->getPositionY(), restY, 1e-2) << i;
        ASSERT_EQ(m->m_pItems[i]->getZOrder(), 13);
        ASSERT_FLOAT_EQ(m->m_pItems[i]->getScale(), 1.f);
    }
    EXPECT_EQ(m->m_nPage, 1);
    // Brushes lie over their boxes: blush brush 1 was added after blush box 1.
    auto& kids = m->getChildren();
    auto at = [&](Node* n) {
        return std::find(kids.begin(), kids.end(), RefPtr<Node>(n)) - kids.begin();
    };
    EXPECT_GT(at(m->m_pItems[14].get()), at(m->m_pItems[40].get()));
    EXPECT_GT(at(m->m_pItems[10].get()), at(m->m_pItems[5].get()));
    EXPECT_GT(at(m->m_pItems[24].get()), at(m->m_pItems[37].get()));
}

// Snaps by swipe, by real drags on the table. Flicks land exactly on the
// page's rest positions; slow releases put the comb (or lens box) at a quarter
// (three quarters) of the width.
TEST_F(MakeUpTest, TableSnapsToAPage) {
    ASSERT_NE(open(), nullptr);
    const float h0 = m->m_ptHome[0].x;
    struct Case {
        const char* name;
        int startPage;
        float x1, x2, seconds;  // the drag along y = 60
        int page;
        float combX;  // item 0 after the snap, page 1 frame
    };
    const Case cases[] = {
        {"flick left on page 1", 1, 600, 300, 0.1f, 2, h0 - 768},
        {"flick right on page 1 snaps back", 1, 300, 600, 0.1f, 1, h0},
        {"flick left on page 8 snaps back", 8, 600, 300, 0.1f, 8, h0 - 7 * 768},
        {"flick right on page 8", 8, 300, 600, 0.1f, 7, h0 - 6 * 768},
        // Steps of 8 points (slow): moved 232 left, past 0.235897 W.
        {"slow left past the comb", 1, 500, 260, 0.5f, 2, 0.25f * 768 - 768},
        {"slow left short of it", 1, 500, 400, 0.25f, 1, 0.25f * 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        goToPage(c.startPage);
        runner->drag(c.x1, 60, c.x2, 60, c.seconds);
        runner->frames(8);
        EXPECT_EQ(m->m_nPage, c.page);
        EXPECT_NEAR(m->m_pItems[0]->getPositionX(), c.combX, 0.02);
        // Every item moved by the same amount.
        EXPECT_NEAR(m->m_pItems[49]->getPositionX() - m->m_pItems[0]->getPositionX(),
                    (0.861538 - 0.235897 + 4) * 768, 0.05);
        // Back to an exact page position for the next case.
        flick(true);
        flick(false);
    }
}

// A tap on the table within the 0.1 s snap of a flick snaps again from where
// the items stand: the table still rests exactly on the flick's page.
TEST_F(MakeUpTest, ATapDuringTheSnapStillEndsOnAPage) {
    ASSERT_NE(open(), nullptr);
    struct Case {
        bool toTheLeft;
        int framesBeforeTap;  // after the release's own frame
        int page;
    } cases[] = {{true, 0, 2}, {true, 2, 3}, {false, 1, 2}, {false, 3, 1}, {true, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.toTheLeft ? "left" : "right") << ", tap "
                                        << c.framesBeforeTap << " frames later");
        const float a = 0.78f * W(), b = 0.39f * W();
        runner->drag(c.toTheLeft ? a : b, 60, c.toTheLeft ? b : a, 60, 0.1f);
        runner->frames(c.framesBeforeTap);
        ASSERT_GT(m->m_pItems[0]->numberOfRunningActions(), 0) << "still snapping";
        const Vec2 bare(0.5f * W(), 4);  // the table's lower edge, under every item
        for (const auto& item : m->m_pItems) ASSERT_FALSE(item->boundingBox().containsPoint(bare));
        runner->tap(bare.x, bare.y);
        runner->frames(8);
        EXPECT_EQ(m->m_nPage, c.page);
        for (int i = 0; i < makeup::kItemCount; ++i)
            EXPECT_NEAR(m->m_pItems[i]->getPositionX(),
                        (makeup::kItems[i].restX + makeup::kItems[i].page - c.page) * W(), 0.02)
                << "item " << i;
    }
}

TEST_F(MakeUpTest, SwipePastEitherEndDoesNotSnap) {
    ASSERT_NE(open(), nullptr);
    struct Case {
        const char* name;
        int page;
        float step;  // previous x minus current x
        bool right;
    };
    const Case cases[] = {
        {"page 1 dragged a width to the right (flick)", 1, -800, true},
        {"page 1 dragged far right (slow)", 1, -1000, true},
        {"page 8 dragged past its end", 8, 800, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        goToPage(c.page);
        m->m_bSwipeRight = c.right;
        m->HuaZhuangTaiMove(c.step);
        if (std::string(c.name).find("slow") != std::string::npos) m->m_fSwipeStep = 5;
        float x = m->m_pItems[0]->getPositionX();
        m->HuaZhuangTaiMoveEnd();
        runner->frames(8);
        EXPECT_EQ(m->m_pItems[0]->getPositionX(), x);
        EXPECT_EQ(m->m_nPage, c.page);
        m->HuaZhuangTaiMove(-c.step);  // put it back
        m->m_fSwipeStep = 20;
        m->HuaZhuangTaiMoveEnd();
        runner->frames(8);
    }
    // The sponge never moves with the table.
    EXPECT_FLOAT_EQ(m->m_pSponge->getPositionX(), 0);
}

// Also on a window of another shape, where the table follows the width and
// the face the height.
TEST_F(MakeUpTest, LipstickStrokePaintsOnlyTheLipsWhereItsTipIs) {
    for (auto [winW, winH] : {std::pair{768, 1024}, std::pair{540, 960}}) {
        SCOPED_TRACE(winW);
        ASSERT_NE(open(winW, winH), nullptr);
        goToPage(6);
        DrawImage& lip = *m->m_pLipCanvas;
        const std::string others[4] = {canvasHash(*m->m_pShadowCanvas),
                                       canvasHash(*m->m_pLineCanvas), canvasHash(*m->m_pLashCanvas),
                                       canvasHash(*m->m_pBlushCanvas)};
        const auto kouhong1 = pictureBytes("kouhong1.png");
        ASSERT_EQ(kouhong1.size(), std::size_t(lip.width()) * lip.height() * 4);
        // Across the middle of the lips, tip first at the left corner.
        const int row = lip.height() / 2;
        Vec2 from = canvasPoint(lip, lip.width() / 4, row),
             to = canvasPoint(lip, lip.width() * 3 / 4, row);
        pullUpThrough(24, path(fingerForTip(24, from), fingerForTip(24, to), 20));
        EXPECT_EQ(m->m_nCurTool, 24);
        EXPECT_TRUE(m->m_bDragging);
        EXPECT_FLOAT_EQ(m->m_pItems[24]->getRotation(), -45);
        EXPECT_EQ((Globals{false, false, false, false, true}), globalsSet());
        EXPECT_EQ(MouthRed.get(), m->m_pLipstick.get());
        EXPECT_EQ(MouthRed->getTexture()->rgba(),
                  std::vector<std::uint8_t>(lip.getImageData(),
                                            lip.getImageData() + lip.width() * lip.height() * 4));
        // The pixels under the tip's path now carry lipstick 1.
        for (int col = lip.width() / 4; col <= lip.width() * 3 / 4; col += 5) {
            const std::uint8_t* px =
                lip.getImageData() + (std::size_t(row) * lip.width() + col) * 4;
            ASSERT_TRUE(
                std::equal(px, px + 4, &kouhong1[(std::size_t(row) * lip.width() + col) * 4]))
                << "column " << col;
        }
        for (int k = 0; k < 4; ++k) {
            DrawImage* c[4] = {m->m_pShadowCanvas.get(), m->m_pLineCanvas.get(),
                               m->m_pLashCanvas.get(), m->m_pBlushCanvas.get()};
            EXPECT_EQ(canvasHash(*c[k]), others[k]) << k;
        }
        // On screen too: the composite shows lipstick 1 at the tip's last point.
        auto shot = m->m_pComposite->newImage();
        Vec2 tip = to;
        const std::uint8_t* sp =
            &shot->data()[(std::size_t(H() - 1 - int(tip.y)) * shot->width() + int(tip.x)) * 4];
        const std::uint8_t* want =
            &kouhong1[(std::size_t(row) * lip.width() + lip.width() * 3 / 4) * 4];
        EXPECT_NEAR(sp[0], want[0], 3);
        EXPECT_NEAR(sp[1], want[1], 3);
        EXPECT_NEAR(sp[2], want[2], 3);

        // Release: home in 0.1 s, upright, still the current tool.
        release();
        EXPECT_FALSE(m->m_bDragging);
        EXPECT_EQ(m->m_nCurTool, 24);
        expectAtHome(24);
        EXPECT_FLOAT_EQ(m->m_pItems[24]->getRotation(), 0);
        EXPECT_EQ(m->m_nPage, 6) << "a dragged tool's release does not snap";
    }
}

TEST_F(MakeUpTest, DeadZoneAndOverTheTableNothingIsPainted) {
    ASSERT_NE(open(), nullptr);
    goToPage(6);
    Vec2 p = itemCentre(24);
    const std::string before = canvasHash(*m->m_pLipCanvas);
    const float x0 = m->m_pItems[0]->getPositionX();
    runner->touchDown(p.x, p.y);
    runner->touchMove(p.x + 7, p.y + 7);  // 9.9 points: inside the dead zone
    runner->touchMove(p.x - 7, p.y);
    runner->frames(2);
    EXPECT_FALSE(m->m_bDragging);
    expectAtHome(24);
    EXPECT_EQ(m->m_pItems[0]->getPositionX(), x0) << "no swipe either";
    runner->touchUp(p.x, p.y);
    runner->frames(8);
    EXPECT_EQ(m->m_nCurTool, 24);
    EXPECT_EQ(canvasHash(*m->m_pLipCanvas), before);
    EXPECT_EQ((Globals{}), globalsSet());
    // Pulled up but kept over the table: it follows, the face is not refreshed.
    runner->touchDown(p.x, p.y);
    for (int k = 1; k <= 4; ++k) runner->touchMove(p.x, p.y + 12.f * k);
    runner->frames(2);
    EXPECT_TRUE(m->m_bDragging);
    EXPECT_EQ(m->m_pItems[24]->getPosition(), Vec2(p.x, p.y + 48));
    EXPECT_EQ((Globals{}), globalsSet());
    runner->touchUp(p.x, p.y + 48);
    runner->frames(8);
    EXPECT_EQ(m->m_nPage, 6);
}

TEST_F(MakeUpTest, SpongeErasesThePageLayers) {
    struct Case {
        int page;
        Globals handed;
    };
    const Case cases[] = {
        {1, {}},
        {2, {true, true, false, false, false}},  // line and shadow, though only one is touched
        {3, {false, false, true, false, false}},
        {5, {false, false, false, true, false}},
        {7, {false, false, false, false, true}},
        {8, {}},
    };
    ASSERT_NE(open(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_NE(reenter(), nullptr);
        goToPage(c.page);
        const std::string line = canvasHash(*m->m_pLineCanvas), lip = canvasHash(*m->m_pLipCanvas);
        Vec2 s = worldCentre(m->m_pSponge);
        DrawImage& target = c.page == 7 ? *m->m_pLipCanvas : *m->m_pLineCanvas;
        Vec2 on = canvasPoint(target, target.width() / 3, target.height() / 2);
        runner->touchDown(s.x, s.y);
        EXPECT_EQ(m->m_nCurTool, 100);
        for (Vec2 q : path(s, on, 15)) runner->touchMove(q.x, q.y), runner->frames(1);
        EXPECT_TRUE(m->m_bDragging);
        EXPECT_EQ(m->m_pSponge->getPosition(), on);
        EXPECT_EQ(globalsSet(), c.handed);
        if (c.page == 1 || c.page == 8) {
            EXPECT_EQ(canvasHash(*m->m_pLineCanvas), line);
            EXPECT_EQ(canvasHash(*m->m_pLipCanvas), lip);
        }
        if (c.page == 7) {
            // The default lipstick painted back over the default: unchanged.
            EXPECT_EQ(canvasHash(*m->m_pLipCanvas), lip);
        }
        runner->touchUp(on.x, on.y);
        runner->frames(1);
        EXPECT_EQ(m->m_nCurTool, -1);
        EXPECT_EQ(m->m_pSponge->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(m->m_pSponge->getPositionX(), 0);
        EXPECT_NEAR(m->m_pSponge->getPositionY(), 170, 1) << "on the table's top edge, bobbing";
        EXPECT_EQ(m->m_pSponge->numberOfRunningActions(), 1) << "bobbing again";
    }
}

TEST_F(MakeUpTest, SpongeOnPageTwoErasesShadowToTransparent) {
    ASSERT_NE(open(), nullptr);
    goToPage(2);
    DrawImage& shadow = *m->m_pShadowCanvas;
    // Paint shadow with the brush, then erase the same spot with the sponge.
    Vec2 spot = canvasPoint(shadow, shadow.width() / 4, shadow.height() / 2);
    pullUpThrough(
        4, path(fingerForTip(4, spot + Vec2(-20, 0)), fingerForTip(4, spot + Vec2(20, 0)), 8));
    release();
    const std::size_t px =
        (std::size_t(shadow.height() / 2) * shadow.width() + shadow.width() / 4) * 4;
    ASSERT_NE(shadow.getImageData()[px + 3], 0);
    Vec2 s = worldCentre(m->m_pSponge);
    runner->touchDown(s.x, s.y);
    for (Vec2 q : path(s, spot, 12)) runner->touchMove(q.x, q.y), runner->frames(1);
    const std::uint8_t* erased = shadow.getImageData() + px;
    EXPECT_EQ(std::vector<std::uint8_t>(erased, erased + 4),
              (std::vector<std::uint8_t>{0, 0, 0, 0}));
    runner->touchUp(spot.x, spot.y);
}

TEST_F(MakeUpTest, LongPressTiltsAndItsReleaseOpensNothing) {
    ASSERT_NE(open(), nullptr);
    goToPage(2);
    Vec2 pen = itemCentre(2);
    runner->touchDown(pen.x, pen.y);
    runner->frames(66);  // the count passes 1 s at the eleventh tick
    EXPECT_GT(m->m_fPressTime, 1.f);
    runner->frames(31);
    EXPECT_FLOAT_EQ(m->m_pItems[2]->getRotation(), 45);
    runner->touchUp(pen.x, pen.y);
    runner->frames(8);
    EXPECT_FLOAT_EQ(m->m_pItems[2]->getRotation(), 0);
    EXPECT_FALSE(m->m_pListFrame->isVisible());
    expectAtHome(2);  // no hop
    EXPECT_EQ(m->m_bListOpened[2], 0);
    // A quick tap on the same pen opens its colour list and hops it.
    runner->tap(pen.x, pen.y);
    runner->frames(1);
    EXPECT_TRUE(m->m_pListFrame->isVisible());
    EXPECT_EQ(m->m_bListOpened[2], 1);
    EXPECT_GT(m->m_pItems[2]->getPositionY(), m->m_ptHome[2].y) << "hopping";
}

// Let go while the tilt still turns (held 1.0 to 1.5 s), a tool lies upright
// on the table, also after the tilt's time is up.
TEST_F(MakeUpTest, ReleasedMidTiltAToolEndsUpright) {
    ASSERT_NE(open(), nullptr);
    struct Case {
        int page, tool;
        float tilt;
    } cases[] = {{2, 2, 45}, {6, 24, -45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        goToPage(c.page);
        const Vec2 p = itemCentre(c.tool);
        runner->touchDown(p.x, p.y);
        runner->frames(74);  // 1.25 s: the tilt began at 1.1 s
        const float mid = m->m_pItems[c.tool]->getRotation();
        EXPECT_GT(mid * c.tilt, 0.f);
        EXPECT_LT(std::fabs(mid), std::fabs(c.tilt));
        runner->touchUp(p.x, p.y);
        EXPECT_EQ(m->m_pItems[c.tool]->getRotation(), 0);
        runner->frames(40);
        EXPECT_EQ(m->m_pItems[c.tool]->getRotation(), 0);
        expectAtHome(c.tool);
        EXPECT_EQ(m->m_nCurTool, c.tool);
    }
}

TEST_F(MakeUpTest, CombTogglesTheHairListAndATappedCellChangesTheHair) {
    ASSERT_NE(open(), nullptr);
    Vec2 comb = itemCentre(0);
    runner->tap(comb.x, comb.y);
    EXPECT_EQ(m->m_nCurTool, 0);
    ASSERT_TRUE(m->m_pListFrame->isVisible());
    ASSERT_TRUE(m->m_pItemList->isVisible());
    EXPECT_EQ(m->m_bListOpened[0], 1);
    EXPECT_EQ(m->m_pItems[0]->getOpacity(), 255) << "pressed look ends with the release";
    TableView* table = m->m_pItemList->getTableView();
    // The scroll-in: the end of the list first, gliding to the first cells.
    EXPECT_GT(table->getContentOffset().y, table->minContentOffset().y + 100);
    runner->frames(32);
    EXPECT_EQ(table->getContentOffset(), table->minContentOffset());

    // A real tap on cell 1 (the second from the top).
    const Rect view = m->m_pItemList->boundingBox();
    const float cellH = makeup::kCellHeightArt * H() / 1024;
    const auto before = m->m_pComposite->newImage()->data();
    runner->tap(view.minX() + view.size.width / 2, view.maxY() - 1.5f * cellH);
    EXPECT_EQ(m_nHairIndex, 2);
    EXPECT_EQ(m->m_pHair->getTexture(), TextureCache::instance().addImage("faxing2.png"));
    EXPECT_NE(m->m_pComposite->newImage()->data(), before) << "the face shows the new hair";
    const auto log = runner->logLines();
    auto cellLine = std::find(log.begin(), log.end(), "cell touched at index: 1");
    ASSERT_NE(cellLine, log.end());
    auto applied = std::find(cellLine, log.end(), "touched on 1");
    ASSERT_NE(applied, log.end());
    // The list takes the touch first: the choice is applied before the stage's
    // own release handler runs.
    EXPECT_NE(
        std::find_if(applied, log.end(),
                     [](const std::string& l) { return l.rfind("makeup touch ended", 0) == 0; }),
        log.end());
    EXPECT_TRUE(m->m_pListFrame->isVisible()) << "a choice leaves the list open";

    runner->tap(comb.x, comb.y);
    EXPECT_EQ(m->m_nCurTool, -1);
    EXPECT_FALSE(m->m_pListFrame->isVisible());
    EXPECT_FALSE(m->m_pItemList->isVisible());
    // A cell touched while the list is hidden changes nothing.
    m->touchOnListByIndex(6);
    EXPECT_EQ(m_nHairIndex, 2);
    // Opened again: the same list without the scroll-in.
    runner->tap(comb.x, comb.y);
    EXPECT_EQ(table->getContentOffset(), table->minContentOffset());
    EXPECT_FALSE(table->isMoving());
}

TEST_F(MakeUpTest, EachListToolShowsItsOwnList) {
    ASSERT_NE(open(), nullptr);
    struct Case {
        int page, item, cells;
        const char* pattern;
    };
    const Case cases[] = {
        {1, 0, 10, hairName},         {1, 1, 14, "_yanjing%d.png"}, {2, 2, 10, "yanxian_%d.png"},
        {2, 3, 10, "_yanying%d.png"}, {8, 38, 11, nodeRingName},    {8, 39, 11, erHuanName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        goToPage(c.page);
        Vec2 p = itemCentre(c.item);
        runner->tap(p.x, p.y);
        EXPECT_TRUE(m->m_pItemList->isVisible());
        EXPECT_EQ(m->m_pItemList->getCount(), c.cells);
        EXPECT_EQ(m->m_pItemList->getNameFormat(), c.pattern);
        EXPECT_EQ(m->m_pItemList->getTableView()->cellCount(), c.cells);
        // Leave no current list tool behind for the next case.
        if (c.item == 0 || c.item == 1 || c.item >= 38) runner->tap(p.x, p.y);
    }
    EXPECT_EQ(missingAssetLines(), 0u) << "every cell picture exists";
    // Moving over the open list neither drags a tool nor paints.
    goToPage(2);
    Vec2 pen = itemCentre(2);
    runner->tap(pen.x, pen.y);
    ASSERT_TRUE(m->m_pListFrame->isVisible());
    const Rect view = m->m_pItemList->boundingBox();
    const std::string line = canvasHash(*m->m_pLineCanvas);
    runner->drag(view.minX() + 30, view.minY() + 40, view.minX() + 30, view.maxY() - 40, 0.3f);
    EXPECT_FALSE(m->m_bDragging);
    EXPECT_TRUE(m->m_pListFrame->isVisible());
    EXPECT_EQ(canvasHash(*m->m_pLineCanvas), line);
}

TEST_F(MakeUpTest, NecklaceCellZeroHidesItButKeepsTheChoice) {
    ASSERT_NE(open(), nullptr);
    goToPage(8);
    Vec2 box = itemCentre(38);
    runner->tap(box.x, box.y);
    ASSERT_EQ(m->m_nCurTool, 38);
    m->touchOnListByIndex(3);
    EXPECT_EQ(m_nNodeRingIndex, 4);
    EXPECT_TRUE(m->m_pNecklace->isVisible());
    EXPECT_EQ(m->m_pNecklace->getTexture(), TextureCache::instance().addImage("xianglian3.png"));
    m->touchOnListByIndex(0);
    EXPECT_FALSE(m->m_pNecklace->isVisible());
    EXPECT_EQ(m_nNodeRingIndex, 4);
    // The next visit shows necklace 3 again.
    Director::instance().replaceScene(MakeUp::scene().get());
    runner->frames(1);
    m = layer<MakeUp>();
    EXPECT_TRUE(m->m_pNecklace->isVisible());
    EXPECT_EQ(m->m_pNecklace->getTexture(), TextureCache::instance().addImage("xianglian3.png"));
    EXPECT_FALSE(m->m_pEarrings->isVisible()) << "earring index 1: none";
}

TEST_F(MakeUpTest, LashPictureCombinesTubeStyleAndLastBrush) {
    struct Case {
        const char* name;
        std::vector<int> taps;  // items pressed in turn on page 3
    };
    const Case cases[] = {{"tube 3 then brush 2", {7, 11}}, {"brush 2 then tube 3", {11, 7}}};
    ASSERT_NE(open(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(reenter(), nullptr);
        goToPage(3);
        for (int i : c.taps) {
            Vec2 p = itemCentre(i);
            runner->tap(p.x, p.y);
            runner->frames(8);
        }
        EXPECT_EQ(m->m_nMascaraStyle, 3);
        EXPECT_EQ(m->m_nLashBrush, 2);
        const auto want = pictureBytes("jiemao3_2.png");
        const DrawImage& lash = *m->m_pLashCanvas;
        EXPECT_TRUE(std::equal(want.begin(), want.end(), lash.getSourceData()));
        for (int n = 1; n <= 4; ++n) {
            auto* frame = SpriteFrameCache::instance().spriteFrameByName(
                "jiemaoshua3_" + std::to_string(n) + ".png");
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(m->m_pItems[9 + n]->getTextureRect(), frame->getRect()) << n;
        }
    }
}

TEST_F(MakeUpTest, HintsMakeTheApplyingToolCurrentAndHopIt) {
    ASSERT_NE(open(), nullptr);
    struct Case {
        int page, tapped, tool;  // tapped item, current tool after the tap
    };
    const Case cases[] = {{2, 3, 4}, {3, 5, 10}, {4, 42, 16}, {5, 49, 23}, {3, 12, 12}};
    // Effects played since the last call.
    auto& audio = static_cast<RecordingAudioBackend&>(AudioEngine::instance().backend());
    auto effects = [&] {
        std::vector<std::string> out;
        for (const auto& e : audio.calls())
            if (e.rfind("playEffect", 0) == 0) out.push_back(e);
        audio.clearCalls();
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tapped);
        goToPage(c.page);
        effects();
        Vec2 p = itemCentre(c.tapped);
        runner->tap(p.x, p.y);
        runner->frames(1);
        EXPECT_EQ(m->m_nCurTool, c.tool);
        EXPECT_GT(m->m_pItems[c.tool]->getPositionY(), m->m_ptHome[c.tool].y);
        const auto played = effects();
        EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const std::string& e) {
            return e.rfind("playEffect jump.mp3", 0) == 0;
        }));
        runner->frames(12);
        expectAtHome(c.tool);  // a single hop
    }
    // With the sound off the hint hops silently.
    m_nVoiceState = 1;
    goToPage(3);
    effects();
    Vec2 tube = itemCentre(9);
    runner->tap(tube.x, tube.y);
    EXPECT_EQ(m->m_nCurTool, 10);
    EXPECT_TRUE(effects().empty());
}

// Paint every layer, leave through the street: the five globals keep their
// sprites and textures; coming back starts a fresh face with them emptied,
// every canvas byte for byte as on the first visit (their pictures are
// kept between visits, what was painted is not).
TEST_F(MakeUpTest, PaintedLayersOutliveTheSceneAndANewVisitStartsFresh) {
    ASSERT_NE(open(), nullptr);
    auto canvases = [&] {
        std::vector<std::string> out;
        for (DrawImage* c :
             {m->m_pShadowCanvas.get(), m->m_pLineCanvas.get(), m->m_pLashCanvas.get(),
              m->m_pBlushCanvas.get(), m->m_pLipCanvas.get()}) {
            const std::size_t n = std::size_t(c->width()) * c->height() * 4;
            out.push_back(canvasHash(*c) + "/" + fnv1aHex(c->getSourceData(), n));
        }
        return out;
    };
    const std::vector<std::string> fresh = canvases();
    auto stroke = [&](int page, int tool, DrawImage& c) {
        goToPage(page);
        Vec2 a = canvasPoint(c, c.width() / 4, c.height() / 2),
             b = canvasPoint(c, c.width() / 3, c.height() / 2);
        pullUpThrough(tool, path(fingerForTip(tool, a), fingerForTip(tool, b), 6));
        release();
    };
    stroke(2, 2, *m->m_pLineCanvas);
    stroke(2, 4, *m->m_pShadowCanvas);
    stroke(3, 10, *m->m_pLashCanvas);
    stroke(4, 14, *m->m_pBlushCanvas);
    stroke(6, 24, *m->m_pLipCanvas);
    ASSERT_EQ((Globals{true, true, true, true, true}), globalsSet());
    // Each refresh redrew only where its layer lies: the same picture as a
    // full redraw of every layer.
    const auto composite = m->m_pComposite->newImage()->data();
    m->freshVisit();
    EXPECT_TRUE(m->m_pComposite->newImage()->data() == composite);
    Json painted = paintedState();
    for (const char* name : {"EyeShadow", "EyeLine", "EyeMao", "FaceRed"})
        EXPECT_GT(painted[name]["opaque"].get<int>(), 0) << name;
    Texture2D* lipTexture = MouthRed->getTexture();
    const auto lipBytes = lipTexture->rgba();

    runner->back();
    ASSERT_TRUE(runUntilScene("Street", 5));
    runner->frames(30);
    ASSERT_EQ((Globals{true, true, true, true, true}), globalsSet());
    EXPECT_EQ(MouthRed->getTexture(), lipTexture);
    EXPECT_EQ(MouthRed->getTexture()->rgba(), lipBytes);
    EXPECT_EQ(paintedState(), painted);

    Director::instance().replaceScene(stageScene(kStageMakeup).get());
    ASSERT_TRUE(runUntilScene("MakeUp", 5));
    m = layer<MakeUp>();
    EXPECT_EQ((Globals{}), globalsSet());
    EXPECT_EQ(m->m_pLipCanvas->getSourceData()[0], pictureBytes("kouhong6.png")[0]);
    EXPECT_EQ(canvases(), fresh);
    EXPECT_EQ(canvasState(m->m_pShadowCanvas->width(), m->m_pShadowCanvas->height(),
                          m->m_pShadowCanvas->getImageData())["painted"],
              0);
    EXPECT_FALSE(m->m_pEyeShadow->isVisible());
}

TEST_F(MakeUpTest, StateDescribesTheStage) {
    ASSERT_NE(open(), nullptr);
    Json state = Json::parse(runner->state());
    const Json& stage = state["stage"];
    EXPECT_EQ(stage["m_nCurTool"], -1);
    EXPECT_EQ(stage["m_nPage"], 1);
    EXPECT_EQ(stage["m_bTouchEnable"], true);
    EXPECT_EQ(stage["m_bListOpened"].size(), 100u);
    EXPECT_EQ(stage["m_pItems"].size(), 50u);
    EXPECT_EQ(stage["m_ptHome"].size(), 38u);
    EXPECT_EQ(stage["m_pSponge"]["z"], 13);
    ASSERT_TRUE(stage.contains("m_pToolBar"));
    EXPECT_EQ(stage["m_pToolBar"]["z"], 20);
    EXPECT_EQ(stage["m_pListFrame"]["visible"], false);
    EXPECT_EQ(stage["m_pLipCanvas"]["w"], m->m_pLipCanvas->width());
    EXPECT_GT(stage["m_pLipCanvas"]["painted"].get<int>(), 0) << "the default lipstick shows";
    EXPECT_EQ(stage["m_pShadowCanvas"]["painted"], 0);
    EXPECT_EQ(stage["m_pComposite"]["w"], 768);
    EXPECT_GT(stage["m_pComposite"]["opaque"].get<int>(), 0);
    EXPECT_EQ(stage["m_pNecklace"]["visible"], false);
}

// Leaving at once, during the slide-in, by the back key: the street comes at
// the next frame and nothing painted is handed on (the later stages then show
// the default eye line and lipstick).
TEST_F(MakeUpTest, BackKeyDuringTheSlideInLeavesWithNothingPainted) {
    ASSERT_NE(open(768, 1024, false), nullptr);
    EXPECT_FALSE(m->m_bTouchEnable);
    runner->back();
    EXPECT_TRUE(runUntilScene("Street", 2));
    EXPECT_EQ((Globals{}), globalsSet());
    EXPECT_EQ(m_bStreet, false);
}
