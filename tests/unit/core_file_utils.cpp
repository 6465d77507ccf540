// Bare-name lookup through the search folders.
#include "core_support.h"

using namespace qe;
using coretest::LogCapture;
using coretest::ScratchDir;

namespace {
// FileUtils is one instance shared by the whole test program, so the fixture saves its root and
// search paths and puts them back after each test. Without that, later tests would look into this
// scratch folder.
class CoreFileLookup : public ::testing::Test {
protected:
    void SetUp() override {
        auto& files = FileUtils::instance();
        oldRoot_ = files.assetRoot();
        oldPaths_ = files.searchPaths();
        files.setAssetRoot(dir_.path(""));
        files.setSearchPaths({"anniu", "dressup/bag", "music"});
        // The same name in two listed folders with different contents, so the path found shows
        // which folder won.
        dir_.write("anniu/both.png", "from anniu");
        dir_.write("dressup/bag/both.png", "from bag");
        dir_.write("dressup/bag/bag1.png", "bag");
        dir_.write("music/street.mp3", "mp3");
        dir_.write("root.txt", "root");
        dir_.write("dressup/both.png", "not searched");  // a folder that is not listed
        // A folder with a picture's name: it exists on disk, but a lookup must not take it for a
        // file.
        std::filesystem::create_directories(dir_.path("music/folder.png"));
    }
    void TearDown() override {
        FileUtils::instance().setAssetRoot(oldRoot_);
        FileUtils::instance().setSearchPaths(oldPaths_);
    }
    ScratchDir dir_;
    std::string oldRoot_;
    std::vector<std::string> oldPaths_;
};
}  // namespace

TEST_F(CoreFileLookup, FoldersInOrderThenTheRoot) {
    auto& files = FileUtils::instance();
    LogCapture capture;
    EXPECT_EQ(files.fullPathForFilename("both.png"), dir_.path("anniu/both.png"));
    EXPECT_EQ(files.fullPathForFilename("bag1.png"), dir_.path("dressup/bag/bag1.png"));
    EXPECT_EQ(files.fullPathForFilename("street.mp3"), dir_.path("music/street.mp3"));
    // No listed folder has this name, so it is found only by the last step, the root itself.
    EXPECT_EQ(files.fullPathForFilename("root.txt"), dir_.path("root.txt"));
    EXPECT_TRUE(capture.lines().empty());

    // Same files, other order: both.png now resolves to the bag folder, so the earlier answer must
    // not be reused after the paths change.
    files.setSearchPaths({"dressup/bag", "anniu"});
    EXPECT_EQ(files.fullPathForFilename("both.png"), dir_.path("dressup/bag/both.png"));
}

TEST_F(CoreFileLookup, AMissOrAFolderGivesEmptyAndOneWarningLine) {
    auto& files = FileUtils::instance();
    LogCapture capture;
    EXPECT_EQ(files.fullPathForFilename("nothere.png"), "");
    EXPECT_EQ(files.fullPathForFilename("folder.png"), "");
    // A third miss that adds no line, which is why the capture below holds two.
    EXPECT_EQ(files.findSilently("nothere.png"), "");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"missing asset: nothere.png",
                                                         "missing asset: folder.png"}));
    EXPECT_EQ(capture.levels(), (std::vector<LogLevel>{LogLevel::Warning, LogLevel::Warning}));
}

TEST_F(CoreFileLookup, ReadFileGivesTheBytesOrNothing) {
    auto& files = FileUtils::instance();
    auto bytes = files.readFile(files.fullPathForFilename("bag1.png"));
    // An ASSERT, because the next line dereferences the result.
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "bag");

    LogCapture capture;
    EXPECT_FALSE(files.readFile(""));  // a miss already reported
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(files.readFile(dir_.path("gone.png")));
    EXPECT_FALSE(files.readFile(dir_.path("music/folder.png")));
    // The capture was still empty after the first call, so the missing file and the folder account
    // for one line each.
    EXPECT_EQ(capture.lines().size(), 2u);
}
