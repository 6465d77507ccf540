// The headless `state` line as a JSON parser reads it, and the shapes
// stages use to describe themselves.
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "app/host_bridge.h"
#include "app/navigation.h"
#include "app/state_json.h"
#include "game_fixture.h"
#include "scenes/curtain.h"
#include "stages/face_spa/face_make.h"
#include "stages/stage_layer.h"
#include "widgets/draw_image.h"

using namespace qe;

namespace {
Json twice(int v) { return 2 * v; }
}  // namespace

// A stage that declares its state as real stages do: one entry of each kind,
// a form chosen by each type.
#define PROBE_STATE(MEMBER, MEMBER_AS, ELSEWHERE, VIEW)      \
    MEMBER(m_nCurTool, 24, int)                              \
    MEMBER(m_bOn, true, bool)                                \
    MEMBER(m_nSoundId, 7u, unsigned)                         \
    MEMBER(m_fSteamTime, 0.15f, float)                       \
    MEMBER(m_ptHome, {}, std::array<qe::Vec2, 2>)            \
    MEMBER(m_pszFormat, nullptr, const char*)                \
    ELSEWHERE(m_pCurtain)                                    \
    MEMBER(m_pPicture, nullptr, qe::Sprite*)                 \
    MEMBER(m_pHeld, {}, std::vector<qe::RefPtr<qe::Sprite>>) \
    MEMBER(m_pCanvas, {}, std::unique_ptr<DrawImage>)        \
    MEMBER(m_pComposite, {}, qe::RefPtr<qe::RenderTexture>)  \
    MEMBER_AS(m_nHalf, 4, twice, int)                        \
    VIEW(children, int(getChildren().size()))

class ProbeStage : public StageLayer {
public:
    static RefPtr<ProbeStage> create() { return createLayer<ProbeStage>(); }
    bool init() override {
        if (!Layer::init()) return false;
        initStage(kStageMakeup, 20);
        m_ptHome[1] = {384, 120.5f};
        m_pHeld.push_back(Sprite::create());
        return true;
    }
    void describeStage(Json& out) const override;

    QUELLORA_STAGE_MEMBERS(PROBE_STATE)
};

void ProbeStage::describeStage(Json& out) const { QUELLORA_DESCRIBE_STAGE(PROBE_STATE) }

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
    // Every entry in the table's order, by its own name, in its type's form:
    // a float as its shortest decimal, not its double's expansion.
    const Json& probe = stage["stage"];
    std::vector<std::string> keys;
    for (auto it = probe.begin(); it != probe.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"m_nCurTool", "m_bOn", "m_nSoundId", "m_fSteamTime",
                                              "m_ptHome", "m_pszFormat", "m_pCurtain", "m_pPicture",
                                              "m_pHeld", "m_pCanvas", "m_pComposite", "m_nHalf",
                                              "children"}));
    EXPECT_EQ(probe["m_nCurTool"], 24);
    EXPECT_EQ(probe["m_bOn"], true);
    EXPECT_EQ(probe["m_nSoundId"], 7);
    EXPECT_EQ(probe["m_fSteamTime"].dump(), "0.15");
    EXPECT_EQ(probe["m_ptHome"].dump(), "[[0.0,0.0],[384.0,120.5]]");
    EXPECT_TRUE(probe["m_pszFormat"].is_null());
    EXPECT_EQ(probe["m_pCurtain"]["z"], 100);
    EXPECT_EQ(probe["m_pCurtain"]["visible"], true);
    EXPECT_TRUE(probe["m_pPicture"].is_null());
    ASSERT_EQ(probe["m_pHeld"].size(), 1u);
    EXPECT_EQ(probe["m_pHeld"][0], nodeState(Sprite::create().get()));
    EXPECT_TRUE(probe["m_pCanvas"].is_null());
    EXPECT_TRUE(probe["m_pComposite"].is_null());
    EXPECT_EQ(probe["m_nHalf"], 8);
    EXPECT_GE(probe["children"], 2) << "the curtain and the toolbar";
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

// The face spa's timers are written as the makeup's are, as the shortest
// decimal of the float.
TEST_F(StateTest, AStagesFloatsAreTheirShortestDecimals) {
    launchToTitle();
    Director::instance().replaceScene(FaceMake::scene().get());
    runner->frames(1);
    auto* spa = layer<FaceMake>();
    ASSERT_TRUE(spa);
    spa->m_fSteamTime = 0.15f;
    spa->m_fPressTime = 1.0000001f;
    const std::string line = runner->state();
    EXPECT_NE(line.find("\"m_fSteamTime\":0.15,"), std::string::npos) << line.substr(0, 600);
    EXPECT_NE(line.find("\"m_fPressTime\":1.0000001,"), std::string::npos);
}

TEST(StateJson, NodeFieldsAndFloatsReadBackExactly) {
    EXPECT_TRUE(nodeState(nullptr).is_null());
    auto node = Node::create();
    node->setPosition(0.1f, -3.25f);
    node->setRotation(720);
    node->setScale(0.75f, 2);
    node->setOpacity(100);
    node->setVisible(false);
    // Comparing the dumped text, not the parsed values, also fixes the key order and the number
    // format. The float 0.1f must print as 0.1 without the digits a widening to double would show,
    // and a rotation of 720 is not reduced to 0.
    EXPECT_EQ(nodeState(node.get()).dump(),
              R"({"visible":false,"x":0.1,"y":-3.25,"z":0,"rotation":720.0,"opacity":100,)"
              R"("scaleX":0.75,"scaleY":2.0})");
    EXPECT_EQ(pointState({384, 120.5f}), Json::array({384.0, 120.5}));
}

TEST(StateJson, CanvasCountsAlphaAndHashesEveryByte) {
    // Published FNV-1a 64 vectors.
    const std::uint8_t a[] = {'a'}, foobar[] = {'f', 'o', 'o', 'b', 'a', 'r'};
    // With no bytes to mix in, the result is the FNV-1a starting value, and the null pointer is
    // never read.
    EXPECT_EQ(fnv1aHex(nullptr, 0), "cbf29ce484222325");
    EXPECT_EQ(fnv1aHex(a, 1), "af63dc4c8601ec8c");
    EXPECT_EQ(fnv1aHex(foobar, 6), "85944171f73967e8");

    // The first pixel is red with alpha 0 and the second has alpha 7, so one of the two counts as
    // painted.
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
    // A canvas without pixel data still gets a description, with nothing painted.
    EXPECT_EQ(canvasState(3, 3, nullptr)["painted"], 0);
}

TEST(StateJson, RenderTextureCountsOpaquePixelsAndAddsNodeFieldsWhenPlaced) {
    EXPECT_TRUE(renderTextureState(nullptr).is_null());
    auto rt = RenderTexture::create(4, 3);
    // The clear colour has alpha 255, so all 4 x 3 = 12 pixels are opaque.
    rt->beginWithClear({10, 20, 30, 255});
    rt->end();
    Json loose = renderTextureState(rt.get());
    // Full equality, so a texture without a parent must not write x, z or other node fields.
    EXPECT_EQ(loose, Json({{"w", 4}, {"h", 3}, {"opaque", 12}}));

    auto parent = Node::create();
    rt->setPosition(5, 6);
    // Having a parent is what adds the node fields; the pixel count stays as it was.
    parent->addChild(rt.get(), -2);
    Json placed = renderTextureState(rt.get());
    EXPECT_EQ(placed["opaque"], 12);
    EXPECT_EQ(placed["x"], 5.0);
    EXPECT_EQ(placed["z"], -2);
}
