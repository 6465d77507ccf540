// The headless `state` line as a JSON parser reads it, and the shapes
// stages use to describe themselves.
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "app/host_bridge.h"
#include "app/navigation.h"
#include "app/state_json.h"
#include "game_fixture.h"
#include "scenes/curtain.h"
#include "stages/stage_layer.h"

using namespace qe;

// A stage that describes one int and one node, as real stages do.
class ProbeStage : public StageLayer {
public:
    static RefPtr<ProbeStage> create() { return createLayer<ProbeStage>(); }
    bool init() override {
        if (!Layer::init()) return false;
        initStage(kStageMakeup, 20);
        return true;
    }
    void describeStage(Json& out) const override {
        out["m_nCurTool"] = 24;
        out["m_pCurtain"] = nodeState(m_pCurtain);
    }
};

class StateTest : public GameTest {
protected:
    Json state() { return Json::parse(runner->state()); }
};

TEST_F(StateTest, OnlyAStageWritesStageAndPaintedLayersShowTheirTexture) {
    launchToTitle();
    Json title = state();
    EXPECT_FALSE(title.contains("stage"));
    EXPECT_TRUE(title["painted"]["EyeShadow"].is_null());

    // Three of four pixels have alpha; the fourth is colour without alpha.
    const std::uint8_t rgba[16] = {9, 9, 9, 255, 9, 9, 9, 1, 9, 9, 9, 0, 0, 0, 0, 128};
    EyeLine = Sprite::createWithTexture(Texture2D::createWithRGBA(rgba, 2, 2).get());
    Director::instance().replaceScene(sceneWith<ProbeStage>().get());
    runner->frames(1);
    Json stage = state();
    EXPECT_EQ(stage["scene"], "ProbeStage");
    ASSERT_TRUE(stage.contains("stage"));
    EXPECT_EQ(stage["stage"]["m_nCurTool"], 24);
    EXPECT_EQ(stage["stage"]["m_pCurtain"]["z"], 100);
    EXPECT_EQ(stage["stage"]["m_pCurtain"]["visible"], true);
    EXPECT_EQ(stage["painted"]["EyeLine"], Json({{"w", 2}, {"h", 2}, {"opaque", 3}}));
    EXPECT_TRUE(stage["painted"]["EyeShadow"].is_null());
    EXPECT_EQ(stage["globals"]["m_nStageId"], kStageMakeup);

    // A real stage shell writes an object even when it names nothing yet.
    Director::instance().replaceScene(stageScene(kStageShow).get());
    runner->frames(1);
    EXPECT_TRUE(state()["stage"].is_object());
}

TEST_F(StateTest, AnEndlessSessionKeepsABoundedHistoryAndStateStillReportsWhatIsNew) {
    // A game left running for days: the histories of host calls, sound
    // calls and log lines keep their newest entries only, and `state` goes
    // on reporting exactly what happened since the last one.
    launchToTitle();
    state();
    auto& audio = dynamic_cast<RecordingAudioBackend&>(AudioEngine::instance().backend());
    constexpr int kMany = 20000;
    for (int i = 0; i < kMany; ++i) {
        showChartBoostJNI();
        audio.playEffect(std::to_string(i), "");
        logf("line %d", i);
    }
    EXPECT_EQ(hostbridge::calls().size(), hostbridge::kKeptCalls);
    EXPECT_EQ(audio.calls().size(), RecordingAudioBackend::kKeptCalls);
    EXPECT_EQ(runner->logLines().size(), headless::Runner::kKeptLogLines);
    EXPECT_EQ(runner->logLines().back(), "line " + std::to_string(kMany - 1));
    // The next state holds the newest kept ones; the one after, only what
    // came since.
    Json many = state();
    EXPECT_EQ(many["audio"].size(), RecordingAudioBackend::kKeptCalls);
    EXPECT_EQ(many["audio"].back(), "playEffect 19999 #20000");
    audio.playEffect("last", "");
    showAlert();
    logf("the end");
    Json next = state();
    EXPECT_EQ(next["audio"], Json::array({"playEffect last #20001"}));
    EXPECT_EQ(next["host"], Json::array({"showMessage"}));
    EXPECT_EQ(next["log"], Json::array({"the end"}));
}

TEST(StateJson, NodeFieldsAndFloatsReadBackExactly) {
    EXPECT_TRUE(nodeState(nullptr).is_null());
    auto node = Node::create();
    node->setPosition(0.1f, -3.25f);
    node->setRotation(720);
    node->setScale(0.75f, 2);
    node->setOpacity(100);
    node->setVisible(false);
    EXPECT_EQ(nodeState(node.get()).dump(),
              R"({"visible":false,"x":0.1,"y":-3.25,"z":0,"rotation":720.0,"opacity":100,)"
              R"("scaleX":0.75,"scaleY":2.0})");
    EXPECT_EQ(pointState({384, 120.5f}), Json::array({384.0, 120.5}));
}

TEST(StateJson, CanvasCountsAlphaAndHashesEveryByte) {
    // Published FNV-1a 64 vectors.
    const std::uint8_t a[] = {'a'}, foobar[] = {'f', 'o', 'o', 'b', 'a', 'r'};
    EXPECT_EQ(fnv1aHex(nullptr, 0), "cbf29ce484222325");
    EXPECT_EQ(fnv1aHex(a, 1), "af63dc4c8601ec8c");
    EXPECT_EQ(fnv1aHex(foobar, 6), "85944171f73967e8");

    const std::uint8_t twoPixels[8] = {255, 0, 0, 0, 1, 2, 3, 7};
    Json c = canvasState(2, 1, twoPixels);
    EXPECT_EQ(c["w"], 2);
    EXPECT_EQ(c["h"], 1);
    EXPECT_EQ(c["painted"], 1);
    EXPECT_EQ(c["hash"], fnv1aHex(twoPixels, 8));
    std::uint8_t changed[8];
    std::copy(twoPixels, twoPixels + 8, changed);
    changed[0] = 254;  // invisible colour still changes the hash
    EXPECT_NE(canvasState(2, 1, changed)["hash"], c["hash"]);
    EXPECT_EQ(canvasState(3, 3, nullptr)["painted"], 0);
}

TEST(StateJson, RenderTextureCountsOpaquePixelsAndAddsNodeFieldsWhenPlaced) {
    EXPECT_TRUE(renderTextureState(nullptr).is_null());
    auto rt = RenderTexture::create(4, 3);
    rt->beginWithClear({10, 20, 30, 255});
    rt->end();
    Json loose = renderTextureState(rt.get());
    EXPECT_EQ(loose, Json({{"w", 4}, {"h", 3}, {"opaque", 12}}));

    auto parent = Node::create();
    rt->setPosition(5, 6);
    parent->addChild(rt.get(), -2);
    Json placed = renderTextureState(rt.get());
    EXPECT_EQ(placed["opaque"], 12);
    EXPECT_EQ(placed["x"], 5.0);
    EXPECT_EQ(placed["z"], -2);
}
