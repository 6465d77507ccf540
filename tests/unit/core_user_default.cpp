// The settings file: format, location, damage and interrupted writes.
#include <fcntl.h>
#include <unistd.h>

#include "core_support.h"

using namespace qe;
using coretest::LogCapture;
using coretest::ScratchDir;

namespace {
// Runs the settings store against a file in a scratch folder, writing either through the store or
// as raw bytes on disk, then checks the values read back, the exact file contents and the captured
// log lines. The store is a singleton shared by the whole process, so its path is saved before
// each test and put back afterwards. A test that needs values to come from disk must call reload()
// first, since the store also keeps them in memory.
class CoreUserDefault : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = UserDefault::instance().filePath();
        file_ = dir_.path("cfg/quellora/settings.txt");
        UserDefault::instance().setFilePath(file_);
    }
    // The scratch folder is deleted when the fixture is destroyed, which comes after this call, so
    // the store has already left it by then.
    void TearDown() override { UserDefault::instance().setFilePath(old_); }
    // Reads the file afresh, as a restart would.
    static void reload() {
        // Switching to another path and back makes the store load again instead of answering from
        // memory.
        auto& store = UserDefault::instance();
        std::string path = store.filePath();
        store.setFilePath(path + ".elsewhere");
        store.setFilePath(path);
    }
    ScratchDir dir_;
    std::string old_, file_;
};
}  // namespace

TEST_F(CoreUserDefault, ValuesSurviveARestartAsKeyValueLines) {
    auto& store = UserDefault::instance();
    EXPECT_EQ(store.getIntegerForKey("VoiceState"), 0);
    EXPECT_EQ(store.getIntegerForKey("VoiceState", 5), 5);
    EXPECT_TRUE(store.setIntegerForKey("VoiceState", 1));  // creates the folders
    EXPECT_TRUE(store.setIntegerForKey("Other", -42));
    // Keys are written in sorted order, not in the order they were set: Other was stored second
    // but comes first.
    EXPECT_EQ(dir_.read("cfg/quellora/settings.txt"), "Other=-42\nVoiceState=1\n");
    reload();
    EXPECT_EQ(store.getIntegerForKey("VoiceState"), 1);
    EXPECT_EQ(store.getIntegerForKey("Other"), -42);
    EXPECT_FALSE(std::filesystem::exists(file_ + ".tmp"));
}

TEST_F(CoreUserDefault, DefaultPathFollowsTheConfigHome) {
    // The values are copied into strings because a later setenv may invalidate the pointers getenv
    // returned.
    std::string oldXdg = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
    std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", "/x/cfg", 1);
    setenv("HOME", "/home/kid", 1);
    EXPECT_EQ(UserDefault::defaultFilePath(), "/x/cfg/quellora/settings.txt");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not a base directory: ignored
    EXPECT_EQ(UserDefault::defaultFilePath(), "/home/kid/.config/quellora/settings.txt");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(UserDefault::defaultFilePath(), "/home/kid/.config/quellora/settings.txt");
    // The variable is already unset at this point, so it needs restoring only if it had a value
    // before.
    if (!oldXdg.empty()) setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);
    setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(CoreUserDefault, ADamagedFileKeepsItsGoodLinesWithOneLogLine) {
    // The literal begins with a zero byte, so the case below passes an explicit length; built from
    // the bare pointer, the string would be empty. The subtracted one leaves out the terminator.
    static const char kBinary[] = "\x00\xff\x13=\n\x89PNG\r\nVoiceState=1\r\n";
    struct Case {
        const char* name;
        std::string text;
        // -1 is also the fallback passed to the reads below, so no case may store a real -1.
        int voice, other;  // -1: absent
    };
    // Bad lines are dropped one by one: Other=2x is skipped and the later Other=7 counts.
    // 99999999999 does not fit a 32-bit int and is dropped, not clamped. Keys with blanks are
    // rejected, not trimmed. An oversized file is the exception, as even its good lines are lost.
    const Case cases[] = {
        {"garbage lines", "VoiceState=1\nthis is not a setting\n=3\nOther=2\n", 1, 2},
        {"not numbers", "VoiceState=one\nOther=2x\nOther=7\n", -1, 7},
        {"out of range", "VoiceState=99999999999\nOther=3\n", -1, 3},
        {"truncated", "Other=4\nVoiceSt", -1, 4},
        {"binary", std::string(kBinary, sizeof kBinary - 1), 1, -1},
        {"blanks in keys", " VoiceState =1\nOther=2\nVoice State=1\n", -1, 2},
        {"control in a key", "Voice\tState=1\nOther=5\n", -1, 5},
        {"too large", "VoiceState=1\nOther=6\n" + std::string(70000, '#'), -1, -1},
    };
    auto& store = UserDefault::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir_.write("cfg/quellora/settings.txt", c.text);
        // Capturing starts before the reload, because loading is what logs the damage.
        LogCapture capture;
        reload();
        EXPECT_EQ(store.getIntegerForKey("VoiceState", -1), c.voice);
        EXPECT_EQ(store.getIntegerForKey("Other", -1), c.other);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].find("damaged"), std::string::npos) << capture.lines()[0];
        // The damaged file was replaced by what was kept: no second report.
        UserDefault::Parsed onDisk = UserDefault::parse(dir_.read("cfg/quellora/settings.txt"));
        EXPECT_EQ(onDisk.badLines, 0);
        EXPECT_FALSE(onDisk.tooLarge);
        reload();
        EXPECT_EQ(store.getIntegerForKey("Other", -1), c.other);
        EXPECT_EQ(capture.lines().size(), 1u);
        // The next write leaves a clean file.
        EXPECT_TRUE(store.setIntegerForKey("VoiceState", 0));
        reload();
        EXPECT_EQ(store.getIntegerForKey("VoiceState", -1), 0);
        EXPECT_EQ(store.getIntegerForKey("Other", -1), c.other);
        EXPECT_EQ(capture.lines().size(), 1u);
    }
}

TEST_F(CoreUserDefault, AnInterruptedWriteNeverCorruptsTheStoredValue) {
    auto& store = UserDefault::instance();
    ASSERT_TRUE(store.setIntegerForKey("VoiceState", 1));
    // A crash mid-write leaves a temporary file, whole or half written.
    for (std::string leftover : {"VoiceState=0\n", "VoiceSta", ""}) {
        SCOPED_TRACE(leftover);
        // This is the name the store uses for its own temporary file. Loading must neither take
        // the 0 from it nor report it as damage.
        dir_.write("cfg/quellora/settings.txt.tmp", leftover);
        LogCapture capture;
        reload();
        EXPECT_EQ(store.getIntegerForKey("VoiceState"), 1);
        EXPECT_TRUE(capture.lines().empty());
    }
    // The next write replaces the file in one step: a reader holding the old
    // file still sees all of the old contents, never a mix.
    int oldFd = ::open(file_.c_str(), O_RDONLY);
    ASSERT_GE(oldFd, 0);
    // On POSIX an open descriptor keeps referring to the old file after another is renamed over
    // it. Had the store rewritten the file in place, oldFd would now show the new value.
    ASSERT_TRUE(store.setIntegerForKey("VoiceState", 0));
    char buf[64] = {};
    ssize_t n = ::pread(oldFd, buf, sizeof buf - 1, 0);
    ::close(oldFd);
    // A failed read gives a negative n, which is turned into an empty string so that the
    // comparison fails cleanly.
    EXPECT_EQ(std::string(buf, n > 0 ? std::size_t(n) : 0), "VoiceState=1\n");
    EXPECT_EQ(dir_.read("cfg/quellora/settings.txt"), "VoiceState=0\n");
    EXPECT_FALSE(std::filesystem::exists(file_ + ".tmp"));
}

TEST_F(CoreUserDefault, AFailedWriteReportsFalseAndKeepsTheValueInMemory) {
    auto& store = UserDefault::instance();
    // A regular file stands where the settings folder would have to be, so creating that folder
    // fails whatever permissions the test runs with.
    dir_.write("blocker", "a file where a folder should be");
    store.setFilePath(dir_.path("blocker/settings.txt"));
    LogCapture capture;
    EXPECT_FALSE(store.setIntegerForKey("VoiceState", 1));
    EXPECT_EQ(store.getIntegerForKey("VoiceState"), 1);
    EXPECT_EQ(capture.count("cannot create"), 1);
    // The equals sign separates key from value in the file, so a key containing one could not be
    // read back unambiguously. An empty key would produce a line like "=3", which loading treats
    // as damage.
    EXPECT_FALSE(store.setIntegerForKey("bad=key", 1));
    EXPECT_FALSE(store.setIntegerForKey("", 1));
    EXPECT_EQ(capture.count("refused"), 2);
}
