// A damaged asset tree (a half-copied folder, a bad download): the game
// plays on through every scene, and each bad file costs one log line.
#include <algorithm>
#include <fstream>

#include "app/navigation.h"
#include "game_fixture.h"
#include "scenes/street.h"

using namespace qe;
namespace fs = std::filesystem;

namespace {

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class CorruptAssets : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        tree_ = dataDir_.string() + "-assets";
        fs::remove_all(tree_);
        fs::copy(QUELLORA_TEST_ASSETS, tree_, fs::copy_options::recursive);
    }
    void TearDown() override {
        GameTest::TearDown();
        fs::remove_all(tree_);
    }
    fs::path find(const std::string& name) {
        for (const auto& e : fs::recursive_directory_iterator(tree_))
            if (e.path().filename() == name) return e.path();
        ADD_FAILURE() << name << " not in the tree";
        return {};
    }
    void launchOn(const fs::path& tree) {
        runner.reset();
        resetGameState();
        RuntimeOptions options;
        options.assetDir = tree.string();
        options.dataDir = dataDir_.string();
        runner = std::make_unique<headless::Runner>(options);
        ASSERT_TRUE(runner->start());
    }
    int linesNaming(const std::string& name) const {
        int n = 0;
        for (const auto& line : runner->logLines()) n += line.find(name) != std::string::npos;
        return n;
    }
    fs::path tree_;
};

}  // namespace

TEST_F(CorruptAssets, EveryBadFileIsOneLogLineAndTheGamePlaysOn) {
    // Pictures the loading scene decodes and the scenes use again later.
    std::string png = readBytes(find("streetBottom.png"));
    std::string hugeHeader = png.substr(0, 24);
    hugeHeader[16] = hugeHeader[20] = '\x7f';  // 2 billion pixels a side
    const std::pair<const char*, std::string> pictures[] = {
        {"streetBottom.png", png.substr(0, png.size() / 2)},  // truncated
        {"streettop.png", ""},                                // empty
        {"background_begin.png", png.substr(0, 8) + std::string(5000, '\x42')},
        {"background_dress.png", hugeHeader},
        {"kingBackGround1.png", "GIF89a not a png"},
    };
    for (const auto& [name, bytes] : pictures) writeBytes(find(name), bytes);
    // Particle descriptions: broken ones, and one asking for a storm.
    const std::pair<const char*, std::string> particles[] = {
        {"penshui.plist", ""},
        {"Guanzi.plist", readBytes(find("Guanzi.plist")).substr(0, 300)},
        {"fendi.plist", "<plist><dict><key>speed</key><real>nan</real></dict></plist>"},
        {"clothstar.plist",
         "<plist><dict><key>maxParticles</key><integer>999999999</integer></dict></plist>"},
    };
    for (const auto& [name, bytes] : particles) writeBytes(find(name), bytes);

    launchOn(tree_);
    ASSERT_TRUE(runUntilScene("MainScene", 900));
    // Every scene, twice, so that each bad file is asked for again.
    for (int round = 0; round < 2; ++round) {
        Director::instance().replaceScene(Street::scene().get());
        runner->frames(90);
        EXPECT_EQ(headless::runningSceneName(), "Street");
        for (const StageEntry& stage : stages()) {
            Director::instance().replaceScene(stage.scene().get());
            runner->frames(90);
            runner->drag(100, 100, 600, 900, 0.3f);
            runner->tap(384, 512);
            runner->back();
            runner->frames(30);
        }
    }
    for (int i = 0; i < 3; ++i)
        for (const auto& [name, bytes] : particles) {
            auto ps = ParticleSystem::create(name);
            ASSERT_TRUE(ps);
            for (int f = 0; f < 30; ++f) ps->update(1.f / 60);
            EXPECT_LE(ps->particleCount(), 1000) << name;
        }
    for (const auto& [name, bytes] : pictures) EXPECT_EQ(linesNaming(name), 1) << name;
    for (const auto& [name, bytes] : particles) EXPECT_EQ(linesNaming(name), 1) << name;
    EXPECT_EQ(missingAssetLines(), 0u);
}
