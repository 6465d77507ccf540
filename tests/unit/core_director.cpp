// Running and replacing scenes, the order inside a frame, stopped
// animation and drawing.
#include <functional>

#include "core_support.h"

using namespace qe;
using coretest::EngineTest;
using coretest::kFrame;
using coretest::LogCapture;
using coretest::Probe;

namespace {

// The journal collects what probes report: "enter X" and "exit X" as their scene comes and goes,
// "~X" on destruction, and the bare name when they draw.
class CoreDirector : public EngineTest {
protected:
    // A scene holding one probe, so its enter/exit/destruction show up.
    RefPtr<Scene> probeScene(const std::string& name) {
        auto scene = Scene::create();
        // The scene keeps its own reference to the probe. The temporary one ends with this
        // statement, so the probe is destroyed along with its scene.
        scene->addChild(Probe::create(name, &journal).get());
        return scene;
    }
};

// A layer whose touch handler replaces its own scene.
class Leaver : public Layer {
public:
    static RefPtr<Leaver> create(bool* alive) {
        RefPtr<Leaver> l(new Leaver(alive));
        l->init();
        l->setTouchMode(TouchMode::Targeted, 0, false);
        return l;
    }
    // Writes through the caller's pointer, so that bool has to outlive the layer.
    ~Leaver() override { *alive_ = false; }
    bool touchBegan(Touch*) override {
        // This only queues the new scene. The layer and its members stay valid for the rest of the
        // handler, because the old scene is released in the next frame.
        Director::instance().replaceScene(Scene::create().get());
        stillHere = *alive_;
        return true;
    }
    bool stillHere = false;

private:
    explicit Leaver(bool* alive) : alive_(alive) { *alive_ = true; }
    bool* alive_;
};

}  // namespace

TEST_F(CoreDirector, ReplacingTakesEffectAtTheStartOfTheNextFrame) {
    auto& director = Director::instance();
    // The first scene enters at once, without waiting for a frame, unlike a replacement.
    director.runWithScene(probeScene("A").get());
    EXPECT_EQ(journal, std::vector<std::string>{"enter A"});
    Scene* a = director.getRunningScene();
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(a->getContentSize(), Size(64, 96));

    auto b = probeScene("B");
    director.replaceScene(b.get());
    EXPECT_EQ(director.getRunningScene(), a);
    Scene* rawB = b.get();
    b.reset();  // the director holds the next scene
    director.frame(kFrame);
    // The old scene leaves and is gone before the new one enters.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "exit A", "~A", "enter B", "B"}));
    EXPECT_EQ(director.getRunningScene(), rawB);

    // Replaced twice before a frame: only the last one ever runs.
    journal.clear();
    director.replaceScene(probeScene("C").get());
    director.replaceScene(probeScene("D").get());
    // D takes C's place as the waiting scene, which drops the last reference to C. C never
    // entered, so there is no "enter C" or "exit C".
    EXPECT_EQ(journal, std::vector<std::string>{"~C"});
    director.frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"~C", "exit B", "~B", "enter D", "D"}));
}

TEST_F(CoreDirector, AFrameRunsActionsThenSchedulesThenCompletionsThenDraws) {
    auto& director = Director::instance();
    director.runWithScene(Scene::create().get());
    auto probe = Probe::create("draw", &journal);
    director.getRunningScene()->addChild(probe.get());
    // Drops whatever was logged while the probe was added, so the list checked below holds one
    // frame only.
    journal.clear();
    probe->runAction(CallFunc::create([this] { journal.push_back("action"); }).get());
    probe->schedule("s", [this](float) { journal.push_back("timer"); });
    coretest::LogCapture quiet;
    TextureCache::instance().addImageAsync("no_such_picture.png", [this](Texture2D* t) {
        journal.push_back(t ? "texture" : "no texture");
    });
    // Lets the load finish before the frame, or its completion might miss it. The callback itself
    // still runs inside frame(): otherwise "no texture" would stand first in the journal.
    TextureCache::instance().waitForWorkers();
    director.frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"action", "timer", "no texture", "draw"}));
    EXPECT_EQ(director.frameCount(), 1u);
    EXPECT_DOUBLE_EQ(director.time(), double(kFrame));
}

TEST_F(CoreDirector, StoppedAnimationNeitherAdvancesNorDraws) {
    auto& director = Director::instance();
    director.runWithScene(Scene::create().get());
    auto layer = LayerColor::create({255, 0, 0, 255});
    director.getRunningScene()->addChild(layer.get());
    // 60 units in one second is one unit per kFrame, so the layer's x position tells how many
    // frames its action has run.
    layer->runAction(MoveBy::create(1, {60, 0}).get());
    director.frame(kFrame);
    // Pixels hold alpha, red, green and blue from the highest byte down. Pixel 10 stays red after
    // a move of one, which uncovers only column 0.
    const std::uint32_t red = 0xFFFF0000u;
    EXPECT_EQ(director.framebuffer().pixels()[10], red);

    director.stopAnimation();
    // A marker in a colour neither scene paints: if any of the frames below drew, it would be
    // overwritten.
    director.framebuffer().pixels()[10] = 0x12345678u;
    director.replaceScene(Scene::create().get());
    for (int i = 0; i < 10; ++i) director.frame(kFrame);
    EXPECT_EQ(director.framebuffer().pixels()[10], 0x12345678u);
    // Ten more frames would have brought the layer to 11 had its action run.
    EXPECT_FLOAT_EQ(layer->getPositionX(), 1);
    EXPECT_EQ(director.frameCount(), 1u);
    // The replacement asked for while stopped is still waiting, so the layer's scene is the
    // running one.
    EXPECT_EQ(director.getRunningScene(), layer->getParent());

    director.startAnimation();
    director.frame(kFrame);
    EXPECT_NE(director.getRunningScene(), layer->getParent());
    // The frame above swaps the scenes. A frame that a scene enters on can keep the last picture,
    // so a second one is run before the pixel is read.
    director.frame(kFrame);
    // Drawn again, now an empty scene over black.
    EXPECT_EQ(director.framebuffer().pixels()[10], 0xFF000000u);
}

TEST_F(CoreDirector, TheFrameASceneEntersOnKeepsTheLastPictureAndTheNextDrawsItWhole) {
    auto& director = Director::instance();
    director.runWithScene(Scene::create().get());
    director.getRunningScene()->addChild(LayerColor::create({255, 0, 0, 255}).get());
    director.frame(kFrame);
    const std::uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu;
    ASSERT_EQ(director.framebuffer().pixels()[0], red);

    // The new scene's actions run from the frame it enters on, as before.
    auto next = Scene::create();
    auto layer = LayerColor::create({0, 0, 255, 255});
    next->addChild(layer.get());
    layer->runAction(MoveBy::create(1, {60, 0}).get());
    director.replaceScene(next.get());
    const unsigned long drawn = director.drawnFrames();
    director.frame(kFrame);
    EXPECT_EQ(director.getRunningScene(), next.get());
    // The action has advanced one step although the picture on screen is still the old one.
    EXPECT_FLOAT_EQ(layer->getPositionX(), 1);
    EXPECT_EQ(director.drawnFrames(), drawn);  // a front end shows nothing new
    EXPECT_TRUE(director.frameDamage().empty());
    EXPECT_EQ(director.framebuffer().pixels()[0], red);

    director.frame(kFrame);
    EXPECT_FLOAT_EQ(layer->getPositionX(), 2);
    EXPECT_EQ(director.drawnFrames(), drawn + 1);
    // The skipped draw left the whole picture out of date, so the damage is a single box over the
    // full 64 by 96 view and not just the strip the layer moved across.
    ASSERT_EQ(director.frameDamage().size(), 1u);
    EXPECT_EQ(director.frameDamage()[0], (PixelBox{0, 0, 64, 96}));
    // The layer has moved two pixels right: black shows at the left edge.
    EXPECT_EQ(director.framebuffer().pixels()[0], 0xFF000000u);
    // The layer now covers columns 2 to 65, so the last pixel of the last row, in column 63, is
    // still blue.
    EXPECT_EQ(director.framebuffer().pixels()[64 * 96 - 1], blue);
}

TEST_F(CoreDirector, TheEnteringFrameDrawsAtOnceWhenThereIsNoPictureToKeep) {
    auto& director = Director::instance();
    director.runWithScene(Scene::create().get());
    // Draws a first picture, so that each case below has one to lose.
    director.frame(kFrame);
    const std::function<void()> unkept[] = {
        [&] { director.setFrameSize(32, 48); },  // a blank framebuffer
        [&] { director.invalidate(); },          // written into
    };
    for (const auto& lose : unkept) {
        // Comes before the counter is read, so only the frame below can account for the added
        // draw. The second case starts from the picture the first one drew, which leaves
        // invalidate() as its only reason to draw at once.
        lose();
        auto next = Scene::create();
        next->addChild(LayerColor::create({0, 0, 255, 255}).get());
        director.replaceScene(next.get());
        const unsigned long drawn = director.drawnFrames();
        director.frame(kFrame);
        EXPECT_EQ(director.drawnFrames(), drawn + 1);
        EXPECT_EQ(director.framebuffer().pixels()[0], 0xFF0000FFu);
    }
}

// Keeping the last picture is not allowed twice in a row. Of the six frames the first, third and
// fifth keep it and the others draw, which gives three. Without that limit, constant replacing
// would freeze the screen.
TEST_F(CoreDirector, ScenesReplacedOnEveryFrameAreStillDrawnEveryOtherFrame) {
    auto& director = Director::instance();
    director.runWithScene(Scene::create().get());
    director.frame(kFrame);
    const unsigned long drawn = director.drawnFrames();
    for (int i = 0; i < 6; ++i) {
        director.replaceScene(Scene::create().get());
        director.frame(kFrame);
    }
    EXPECT_EQ(director.drawnFrames(), drawn + 3);
}

TEST_F(CoreDirector, AHandlerThatReplacesItsOwnSceneLivesUntilTheNextFrame) {
    auto& director = Director::instance();
    bool alive = false;
    {
        // The local references end with this block and leave the director as the scene's only
        // owner. If they lasted longer, alive would stay true after the swap.
        auto scene = Scene::create();
        auto leaver = Leaver::create(&alive);
        scene->addChild(leaver.get());
        director.runWithScene(scene.get());
    }
    TouchDispatcher::instance().touchBegan(1, {10, 10});
    // The touch ends before the next frame, so it is still delivered while the replaced scene
    // exists.
    TouchDispatcher::instance().touchEnded(1, {10, 10});
    EXPECT_TRUE(alive);
    director.frame(kFrame);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(TouchDispatcher::instance().isRegistered(director.getRunningScene()));
}

TEST_F(CoreDirector, ReplacingTheRunningSceneByItselfKeepsItAlive) {
    auto& director = Director::instance();
    auto scene = Scene::create();
    auto node = Node::create();
    scene->addChild(node.get());
    director.runWithScene(scene.get());
    node->runAction(MoveBy::create(1.0f, {60, 0}).get());
    LogCapture log;
    // Asking for the running scene again is refused with a log line. Taking it as a real
    // replacement would make the scene exit and disturb the move in progress.
    director.replaceScene(scene.get());
    for (int i = 0; i < 30; ++i) director.frame(kFrame);
    EXPECT_EQ(director.getRunningScene(), scene.get());
    // 30 frames at one unit each give 30, and the tolerance allows for one frame more or less.
    EXPECT_NEAR(node->getPositionX(), 30, 1.1);  // the move went on
    // The message comes once for the request and is not repeated by the 30 frames.
    EXPECT_EQ(log.count("already running"), 1);
}

TEST_F(CoreDirector, ResetTearsEverythingDown) {
    auto& director = Director::instance();
    director.runWithScene(probeScene("A").get());
    // The test keeps its own reference, so the layer can still be examined after its scene is
    // gone.
    auto layer = Layer::create();
    layer->setTouchMode(Layer::TouchMode::Standard);
    layer->setKeypadEnabled(true);
    director.getRunningScene()->addChild(layer.get());
    EXPECT_TRUE(TouchDispatcher::instance().isRegistered(layer.get()));
    EXPECT_EQ(KeypadDispatcher::instance().delegateCount(), 1u);
    director.reset();
    // The scene gets its normal exit before it is destroyed, and no other scene enters in its
    // place.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "exit A", "~A"}));
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_FALSE(director.hasView());
    EXPECT_FALSE(TouchDispatcher::instance().isRegistered(layer.get()));
    EXPECT_EQ(KeypadDispatcher::instance().delegateCount(), 0u);
    // Only the test's reference is left: the scene and both dispatchers have let go of the layer.
    EXPECT_EQ(layer->referenceCount(), 1);
}
