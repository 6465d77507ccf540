// A damaged asset tree (a half-copied folder, a bad download): the game
// plays on through every scene, and each bad file costs one log line.
#include <algorithm>
#include <fstream>

#include "app/navigation.h"
#include "game_fixture.h"
#include "scenes/street.h"
#include "scenes/street_layout.h"
#include "scenes/title_layout.h"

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
        options.threads = kTestThreads;
        runner = std::make_unique<headless::Runner>(options);
        ASSERT_TRUE(runner->start());
    }
    // Lines naming `name`, besides the loading scene's summary of damaged art.
    int linesNaming(const std::string& name) const {
        int n = 0;
        for (const auto& line : runner->logLines())
            n += line.find(name) != std::string::npos && line.rfind("loading: ", 0) != 0;
        return n;
    }
    std::string loadingSummary() const {
        for (const auto& line : runner->logLines())
            if (line.rfind("loading: ", 0) == 0) return line;
        return "";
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
    // All five are loaded by the loading scene, which names them once more,
    // in one line.
    const std::string summary = loadingSummary();
    for (const auto& [name, bytes] : pictures)
        EXPECT_NE(summary.find(name), std::string::npos) << name << " in " << summary;
    for (const auto& [name, bytes] : particles) EXPECT_EQ(linesNaming(name), 1) << name;
    EXPECT_EQ(missingAssetLines(), 0u);
}

TEST_F(CorruptAssets, ADamagedButtonSheetLeavesTheButtonsTheirTouchAreas) {
    // The title's start button and most of the mask workshop's tools come
    // from this sheet; its description is intact, its picture cut short.
    const fs::path sheet = find("listTexture1.png");
    std::string png = readBytes(sheet);
    writeBytes(sheet, png.substr(0, png.size() / 3));
    launchOn(tree_);
    ASSERT_TRUE(runUntilScene("MainScene", 900));
    // One line says which file is damaged and what to do about it.
    int told = 0;
    for (const auto& line : runner->logLines())
        if (line.find("anniu/listTexture1.png") != std::string::npos &&
            line.find("reinstall") != std::string::npos)
            ++told;
    EXPECT_EQ(told, 1);
    // The start button (240 points square), drawn or not, is where the
    // title puts it: a touch off its centre starts the game.
    const float W = 768, H = 1024;
    runner->frames(60);
    runner->tap(W * float(0.5 + title_layout::kStartDX) + 60,
                H * float(0.5 + title_layout::kStartDY) - 40);
    ASSERT_TRUE(runUntilScene("Street", 120));
    // On into the mask workshop and its tools, and back to the street.
    runner->frames(60);
    const auto& spot = street_layout::kShops[0];
    runner->tap(float(spot.fx * street_layout::kTopW), float(spot.fy * street_layout::kTopH));
    ASSERT_TRUE(runUntilScene("MianMoMake", 180));
    runner->frames(90);
    for (int i = 0; i < 6; ++i) {
        runner->drag(700, 900 - 120 * i, 384, 500, 0.3f);
        runner->tap(100 + 100 * i, 150);
    }
    runner->back();
    EXPECT_TRUE(runUntilScene("Street", 180));
    EXPECT_EQ(missingAssetLines(), 0u);
}

TEST_F(CorruptAssets, AnEndlessSheetDescriptionIsRefusedUnreadWithOneLine) {
    // A description followed by a gigabyte of NUL bytes (sparse: no disk is
    // spent): refused by its size, before a byte is read.
    const fs::path sheet = find("listTexture2.plist");
    fs::resize_file(sheet, fs::file_size(sheet) + (std::uintmax_t(1) << 30));
    launchOn(tree_);
    ASSERT_TRUE(runUntilScene("MainScene", 900));
    EXPECT_EQ(linesNaming("listTexture2.plist"), 1);
    int told = 0;
    for (const auto& line : runner->logLines())
        told += line.find("listTexture2.plist") != std::string::npos &&
                line.find("larger than") != std::string::npos;
    EXPECT_EQ(told, 1);
}
