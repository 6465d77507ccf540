// Bare-name lookup through the search folders.
#include <sys/stat.h>
#include <unistd.h>

#include "core_support.h"

using namespace qe;
using coretest::LogCapture;
using coretest::ScratchDir;

namespace {
// Runs lookups and reads against a real folder tree built afresh for each test. SetUp points the
// shared FileUtils instance at the scratch folder and TearDown puts the old root and search paths
// back, so later tests in the process see no trace. The tests turn a bare name into a path with
// fullPathForFilename, hand paths to readFile, and use LogCapture to check which failures log a
// line.
class CoreFileLookup : public ::testing::Test {
protected:
    void SetUp() override {
        auto& files = FileUtils::instance();
        oldRoot_ = files.assetRoot();
        oldPaths_ = files.searchPaths();
        files.setAssetRoot(dir_.path(""));
        files.setSearchPaths({"anniu", "dressup/bag", "music"});
        // The same name in two listed folders with different contents, so only the search order
        // decides which one is found.
        dir_.write("anniu/both.png", "from anniu");
        dir_.write("dressup/bag/both.png", "from bag");
        dir_.write("dressup/bag/bag1.png", "bag");
        dir_.write("music/street.mp3", "mp3");
        dir_.write("root.txt", "root");
        dir_.write("dressup/both.png", "not searched");  // a folder that is not listed
        // A directory named like an image: a lookup that only asked whether the path exists would
        // wrongly return it.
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
    EXPECT_EQ(files.fullPathForFilename("root.txt"), dir_.path("root.txt"));
    EXPECT_TRUE(capture.lines().empty());

    // Same files, reversed order: the answer for both.png must flip, even though that name was
    // already looked up under the old order.
    files.setSearchPaths({"dressup/bag", "anniu"});
    EXPECT_EQ(files.fullPathForFilename("both.png"), dir_.path("dressup/bag/both.png"));
}

TEST_F(CoreFileLookup, AMissOrAFolderGivesEmptyAndOneWarningLine) {
    auto& files = FileUtils::instance();
    LogCapture capture;
    EXPECT_EQ(files.fullPathForFilename("nothere.png"), "");
    EXPECT_EQ(files.fullPathForFilename("folder.png"), "");
    // Misses the same name but adds no line, so the two lines expected below come from the two
    // fullPathForFilename calls alone.
    EXPECT_EQ(files.findSilently("nothere.png"), "");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"missing asset: nothere.png",
                                                         "missing asset: folder.png"}));
    EXPECT_EQ(capture.levels(), (std::vector<LogLevel>{LogLevel::Warning, LogLevel::Warning}));
}

TEST_F(CoreFileLookup, ReadFileGivesTheBytesOfAPlainFileWithinItsLimitOrOneLine) {
    auto& files = FileUtils::instance();
    // The file holds exactly 3 bytes, so this also pins the limit as inclusive; the same file is
    // refused below with a limit of 2.
    auto bytes = files.readFile(files.fullPathForFilename("bag1.png"), 3);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "bag");

    LogCapture capture;
    EXPECT_FALSE(files.readFile("", 100));  // a miss already reported
    EXPECT_TRUE(capture.lines().empty());
    // A pipe nobody writes to (opening it to read would wait for ever), a
    // sheet description with a gigabyte of NUL bytes after it (a sparse
    // file: no disk is spent), a file one byte over its limit.
    ASSERT_EQ(::mkfifo(dir_.path("pipe.plist").c_str(), 0600), 0);
    dir_.write("huge.plist", "<plist><dict/></plist>");
    std::filesystem::resize_file(dir_.path("huge.plist"), std::uintmax_t(1) << 30);
    const std::pair<std::string, std::string> cases[] = {
        {dir_.path("gone.png"), "No such file"},
        {dir_.path("music/folder.png"), "not a plain file"},
        {dir_.path("pipe.plist"), "not a plain file"},
        {dir_.path("huge.plist"), "larger than the 4194304 bytes"},
        {dir_.path("dressup/bag/bag1.png"), "larger than the 2 bytes"},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        // Captured lines pile up over the cases, so each case is measured against the count before
        // it.
        const std::size_t before = capture.lines().size();
        ::alarm(20);  // a read that blocks ends the test
        // 4 << 20 is 4194304, the figure expected in the huge.plist message.
        EXPECT_FALSE(files.readFile(path, path.find("bag1") != std::string::npos ? 2 : 4 << 20));
        ::alarm(0);
        // Asserted rather than expected, because back() below needs at least one line.
        ASSERT_EQ(capture.lines().size(), before + 1);
        const std::string line = capture.lines().back();
        EXPECT_NE(line.find(why), std::string::npos) << line;
        EXPECT_NE(line.find(path), std::string::npos) << line;
    }
}
