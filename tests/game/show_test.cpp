// The show stage: the girl and the prince dragged about, the two buttons
// acting where a touch ends, the interstitial on every scene made.
#include <algorithm>

#include "app/navigation.h"
#include "game_fixture.h"
#include "scenes/street.h"
#include "stages/show/king.h"

using namespace qe;

class ShowTest : public GameTest {
protected:
    King* enter(int width = 768, int height = 1024) {
        launchToTitle(width, height);
        Director::instance().replaceScene(King::scene().get());
        runner->frames(1);
        King* k = layer<King>();
        EXPECT_NE(k, nullptr);
        return k;
    }
    int effects(const char* name) {
        const auto& calls = recorder().calls();
        return int(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.rfind(std::string("playEffect ") + name, 0) == 0;
        }));
    }
    static RecordingAudioBackend& recorder() {
        return static_cast<RecordingAudioBackend&>(AudioEngine::instance().backend());
    }
    static int hostCalls(const char* name) {
        const auto& c = hostbridge::calls();
        return int(std::count(c.begin(), c.end(), name));
    }
};

// Where everything stands, on the 3:4 window and on a narrower one (the
// buttons follow the width, the art the height).
TEST_F(ShowTest, ObjectsInPlace) {
    for (auto [W, H] : {std::pair{768, 1024}, std::pair{600, 1024}}) {
        SCOPED_TRACE(W);
        King* k = enter(W, H);
        const double art = H / 1024.0, bar = W / 768.0;
        EXPECT_EQ(k->m_pBackground->getName(), "kingBackGround1.png");
        EXPECT_EQ(k->m_pBackground->getZOrder(), -2);
        EXPECT_EQ(k->m_nBgIndex, 1);
        EXPECT_NEAR(k->m_pPrince->getPositionX(), W * 0.5 + W * 0.0608856, 1e-3);
        EXPECT_NEAR(k->m_pPrince->getPositionY(), H * 0.5 - H * 0.0290859, 1e-3);
        EXPECT_FLOAT_EQ(k->m_pPrince->getScale(), float(art));
        EXPECT_EQ(k->m_pPrince->getZOrder(), 0);
        EXPECT_TRUE(k->m_pPrince->isVisible());
        // The girl ends up left of the centre, the snapshot over her.
        EXPECT_NEAR(k->m_pBody->getPositionX(), W * 0.5 - W * 0.145756, 1e-3);
        EXPECT_NEAR(k->m_pBody->getPositionY(), H * 0.5 - H * 0.0567867, 1e-3);
        EXPECT_EQ(k->m_pSnapshot->getPosition(), k->m_pBody->getPosition());
        EXPECT_EQ(k->m_pSnapshot->getContentSize(), Size(float(W), float(H)));
        EXPECT_EQ(k->m_pSnapshot->pixelsWide(), W);
        Size b = k->m_pChangeBgButton->getContentSize();
        const double x = W - W * 25.0 / 768 - b.width * 0.5 * bar;
        const double y = H * 10.0 / 1024 + b.height * 0.5 * bar;
        EXPECT_NEAR(k->m_pChangeBgButton->getPositionX(), x, 1e-3);
        EXPECT_NEAR(k->m_pChangeBgButton->getPositionY(), y, 1e-3);
        EXPECT_NEAR(k->m_pPrinceButton->getPositionX(), x, 1e-3);
        EXPECT_NEAR(k->m_pPrinceButton->getPositionY(), y + H * 10.0 / 1024 + b.height * bar, 1e-3);
        EXPECT_EQ(k->m_pChangeBgButton->getZOrder(), 10);
        EXPECT_EQ(k->m_pPrinceButton->getZOrder(), 10);
        EXPECT_EQ(missingAssetLines(), 0u);
    }
}

// The buttons pulse in turn: the change-background button during the first
// 0.4 s of each 1.4-s cycle, the prince button during the last 0.4 s.
TEST_F(ShowTest, ButtonsPulseInTurn) {
    King* k = enter();
    const float base = 1.f, top = 1.1f;
    struct Sample {
        int frame;  // frames since the scene was built
        float change, prince;
    } samples[] = {
        {6, top, base},    // 0.1 s: the first peak
        {12, base, base},  // 0.2 s
        {18, top, base},   // 0.3 s: the second peak
        {42, base, base},  // 0.7 s: both rest
        {66, base, top},   // 1.1 s: the prince button's first peak
        {78, base, top},   // 1.3 s: its second
        {90, top, base},   // 1.5 s: the next cycle
    };
    int done = 0;
    for (const Sample& s : samples) {
        runner->frames(s.frame - done);
        done = s.frame;
        SCOPED_TRACE(s.frame);
        EXPECT_NEAR(k->m_pChangeBgButton->getScale(), s.change, 0.02);
        EXPECT_NEAR(k->m_pPrinceButton->getScale(), s.prince, 0.02);
    }
}

// A touch that begins in the girl's zone drags her with her snapshot, even
// over the prince; outside it, the prince's box drags him, hidden or not.
TEST_F(ShowTest, DraggingTheGirlAndThePrince) {
    King* k = enter();
    runner->frames(70);
    Vec2 girl = k->m_pSnapshot->getPosition();
    Vec2 prince = k->m_pPrince->getPosition();
    // The zone's edges: 100 units either side, half the window up and down.
    EXPECT_TRUE(k->IsContentInHuman({girl.x + 100, girl.y + 512}));
    EXPECT_TRUE(k->IsContentInHuman({girl.x - 100, girl.y - 512}));
    EXPECT_FALSE(k->IsContentInHuman({girl.x + 100.5f, girl.y}));
    EXPECT_FALSE(k->IsContentInHuman({girl.x, girl.y - 512.5f}));

    // Where the zone overlaps the prince's box, the girl wins.
    Rect pb = k->m_pPrince->boundingBox();
    Vec2 overlap(girl.x + 95, prince.y);
    ASSERT_TRUE(pb.containsPoint(overlap));
    runner->touchDown(overlap.x, overlap.y);
    EXPECT_TRUE(k->m_bMoveGirl);
    EXPECT_FALSE(k->m_bMovePrince);
    runner->touchMove(overlap.x - 50, overlap.y + 20);
    runner->touchMove(overlap.x - 80, overlap.y + 30);
    runner->touchUp(overlap.x - 80, overlap.y + 30);
    EXPECT_FALSE(k->m_bMoveGirl);
    EXPECT_EQ(k->m_pPrince->getPosition(), prince);
    EXPECT_NEAR(k->m_pSnapshot->getPositionX(), girl.x - 80, 1e-3);
    EXPECT_NEAR(k->m_pSnapshot->getPositionY(), girl.y + 30, 1e-3);
    EXPECT_EQ(k->m_pBody->getPosition(), k->m_pSnapshot->getPosition());

    // The hidden prince is still grabbed in his box and shows at his new
    // place when made visible again; there are no bounds.
    tapNode(k->m_pPrinceButton);
    EXPECT_FALSE(k->m_pPrince->isVisible());
    Vec2 grab(pb.maxX() - 10, prince.y);
    ASSERT_FALSE(k->IsContentInHuman(grab));
    runner->drag(grab.x, grab.y, grab.x + 400, grab.y - 100, 0.2f);
    EXPECT_NEAR(k->m_pPrince->getPositionX(), prince.x + 400, 1e-2);
    EXPECT_NEAR(k->m_pPrince->getPositionY(), prince.y - 100, 1e-2);
    tapNode(k->m_pPrinceButton);
    EXPECT_TRUE(k->m_pPrince->isVisible());

    // A touch on neither drags nothing.
    Vec2 before = k->m_pBody->getPosition();
    runner->drag(20, 600, 60, 650, 0.1f);
    EXPECT_EQ(k->m_pBody->getPosition(), before);
}

// The buttons act where a touch ends, whatever it began on; two presses of
// the change-background button bring back the first background.
TEST_F(ShowTest, ButtonsActOnRelease) {
    King* k = enter();
    runner->frames(70);
    recorder().clearCalls();
    Vec2 change = worldCentre(k->m_pChangeBgButton);
    Vec2 prince = worldCentre(k->m_pPrinceButton);

    runner->touchDown(change.x, change.y);
    EXPECT_EQ(k->m_nBgIndex, 1) << "nothing on touch down";
    runner->touchUp(600, 300);
    EXPECT_EQ(k->m_nBgIndex, 1) << "released elsewhere";

    // A drag of the girl released over the button switches the background.
    Vec2 girl = k->m_pSnapshot->getPosition();
    runner->drag(girl.x, girl.y, change.x, change.y, 0.2f);
    EXPECT_EQ(k->m_nBgIndex, 2);
    EXPECT_EQ(k->m_pBackground->getName(), "kingBackGround2.png");
    EXPECT_EQ(k->m_pBackground->getTexture(),
              TextureCache::instance().textureForKey("kingBackGround2.png"));
    runner->tap(change.x, change.y);
    EXPECT_EQ(k->m_nBgIndex, 1);
    EXPECT_EQ(k->m_pBackground->getTexture(),
              TextureCache::instance().textureForKey("kingBackGround1.png"));
    EXPECT_EQ(effects("buttonup.mp3"), 2);

    runner->tap(prince.x, prince.y);
    EXPECT_FALSE(k->m_pPrince->isVisible());
    EXPECT_EQ(k->m_nBgIndex, 1);
    EXPECT_EQ(effects("buttonup.mp3"), 3);

    // `state` tells the same, and what she wears.
    Json st = Json::parse(runner->state())["stage"];
    EXPECT_EQ(st["m_nBgIndex"], 1);
    EXPECT_EQ(st["m_pPrince"]["visible"], false);
    EXPECT_EQ(st["m_pBackground"]["picture"], "kingBackGround1.png");
    EXPECT_EQ(st["m_pDress"]["picture"], "lianyiqun1.png");
    EXPECT_EQ(st["m_pCrown"]["picture"], "huangguan2.png");
    EXPECT_EQ(st["m_pFace"]["children"].size(), 5u);  // whites, eyes, brows, default line and lips
    EXPECT_GT(st["m_pSnapshot"]["opaque"], 100000);
    EXPECT_EQ(st["m_pSnapshot"]["z"], 5);

    // With the sound off the buttons still work, silently.
    m_nVoiceState = 1;
    runner->tap(change.x, change.y);
    runner->tap(prince.x, prince.y);
    EXPECT_EQ(k->m_nBgIndex, 2);
    EXPECT_TRUE(k->m_pPrince->isVisible());
    EXPECT_EQ(effects("buttonup.mp3"), 3);
}

// Each scene made asks for the interstitial once and hides the banner; the
// back key leads to the street.
TEST_F(ShowTest, InterstitialOncePerSceneAndBackKey) {
    launchToTitle();
    hostbridge::clearCalls();
    for (int i = 1; i <= 3; ++i) {
        Director::instance().replaceScene(stageScene(5).get());
        runner->frames(1);
        EXPECT_EQ(hostCalls("showChartBoostJNI"), i);
        EXPECT_EQ(hostCalls("hideAdmobJNI"), i);
    }
    EXPECT_EQ(m_nStageId, 5);
    runner->back();
    EXPECT_TRUE(runUntilScene("Street", 3));
    EXPECT_EQ(hostCalls("showChartBoostJNI"), 3);
}

// With the sound off, the music pauses when the curtain has faded.
TEST_F(ShowTest, SoundOffPausesTheMusicAfterTheCurtain) {
    launchToTitle();
    m_nVoiceState = 1;
    AudioEngine::instance().playBackgroundMusic("mianmomake.mp3", true);
    Director::instance().replaceScene(King::scene().get());
    runner->frames(30);
    EXPECT_TRUE(AudioEngine::instance().isBackgroundMusicPlaying());
    runner->frames(40);
    EXPECT_FALSE(AudioEngine::instance().isBackgroundMusicPlaying());
}
