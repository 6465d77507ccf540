// The settings file: format, location, damage and interrupted writes.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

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
    EXPECT_EQ(dir_.read("cfg/quellora/settings.txt"), "Other=-42\nVoiceState=1\n");
    reload();
    EXPECT_EQ(store.getIntegerForKey("VoiceState"), 1);
    EXPECT_EQ(store.getIntegerForKey("Other"), -42);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path("cfg/quellora")))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1);  // no temporary file left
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

TEST_F(CoreUserDefault, AFileThatIsEmptyOrNoPlainFileIsOneLineAndTheDefaults) {
    auto& store = UserDefault::instance();
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
        const char* line;
    };
    const Case cases[] = {
        {"empty", [](const std::string& p) { std::ofstream{p}; }, "is empty"},
        // Nobody writes into it: opening it to read would wait forever.
        {"pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, "not a plain file"},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         "not a plain file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(dir_.path("cfg/quellora"));
        c.make(file_);
        LogCapture capture;
        ::alarm(20);  // a read that blocks ends the test
        reload();
        EXPECT_EQ(store.getIntegerForKey("VoiceState", 7), 7);
        ::alarm(0);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].find(c.line), std::string::npos) << capture.lines()[0];
        // An empty file is removed, so it is reported once; what is no plain
        // file is left alone and reported at each start.
        reload();
        EXPECT_EQ(store.getIntegerForKey("VoiceState", 7), 7);
        EXPECT_EQ(capture.lines().size(), std::string(c.name) == "empty" ? 1u : 2u);
        std::filesystem::remove_all(file_);
    }
}

TEST_F(CoreUserDefault, AnInterruptedWriteNeverCorruptsTheStoredValue) {
    auto& store = UserDefault::instance();
    ASSERT_TRUE(store.setIntegerForKey("VoiceState", 1));
    // A crash mid-write leaves a temporary file, whole or half written; one
    // an hour old is removed at the next start, a newer one may be another
    // game's write in progress.
    const std::string leftovers[] = {"VoiceState=0\n", "VoiceSta", ""};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(leftovers[i]);
        const std::string name = "cfg/quellora/settings.txt.crash" + std::to_string(i);
        dir_.write(name, leftovers[i]);
        if (i > 0)
            std::filesystem::last_write_time(
                dir_.path(name),
                std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
        LogCapture capture;
        reload();
        EXPECT_EQ(store.getIntegerForKey("VoiceState"), 1);
        EXPECT_TRUE(capture.lines().empty());
        EXPECT_EQ(std::filesystem::exists(dir_.path(name)), i == 0);
    }
    // The next write replaces the file in one step: a reader holding the old
    // file still sees all of the old contents, never a mix.
    int oldFd = ::open(file_.c_str(), O_RDONLY);
    ASSERT_GE(oldFd, 0);
    ASSERT_TRUE(store.setIntegerForKey("VoiceState", 0));
    char buf[64] = {};
    ssize_t n = ::pread(oldFd, buf, sizeof buf - 1, 0);
    ::close(oldFd);
    EXPECT_EQ(std::string(buf, n > 0 ? std::size_t(n) : 0), "VoiceState=1\n");
    EXPECT_EQ(dir_.read("cfg/quellora/settings.txt"), "VoiceState=0\n");
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path("cfg/quellora")))
        files += e.is_regular_file();
    EXPECT_EQ(files, 2);  // the file and the recent leftover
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

TEST_F(CoreUserDefault, TwoGamesOnOneFileNeverFailAndAReaderSeesOnlyWholeFiles) {
    // Two processes save as fast as they can into one settings file while
    // this one reads it: every save succeeds, every read is a whole file of
    // one writer, and the file ends as the last writer left it. A writer
    // stops after kSaves or kBusy, whichever comes first: every save syncs
    // the disk twice, and a busy disk can make a sync take a tenth of a
    // second, so a count alone could run for many minutes.
    auto& store = UserDefault::instance();
    ASSERT_TRUE(store.setIntegerForKey("VoiceState", 0));
    constexpr int kSaves = 1500;
    constexpr auto kBusy = std::chrono::seconds(3);
    // Writers that are still saving long after kBusy are stuck, not slow.
    constexpr auto kStuck = std::chrono::seconds(120);
    pid_t writers[2];
    int lastSaved[2] = {-1, -1};
    int pipes[2][2];
    for (int w = 0; w < 2; ++w) {
        ASSERT_EQ(::pipe(pipes[w]), 0);
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            LogCapture quiet;
            int failed = 0, i = 0;
            const auto until = std::chrono::steady_clock::now() + kBusy;
            for (; i < kSaves && std::chrono::steady_clock::now() < until; ++i)
                failed += !store.setIntegerForKey("Writer" + std::to_string(w), i);
            const int last = i - 1;
            ssize_t put = ::write(pipes[w][1], &last, sizeof last);
            ::_exit(put == sizeof last ? std::min(failed, 255) : 255);
        }
        ::close(pipes[w][1]);
    }
    int reads = 0, partial = 0, live = 2;
    int status[2] = {0, 0};
    const auto stuck = std::chrono::steady_clock::now() + kBusy + kStuck;
    while (live > 0 && std::chrono::steady_clock::now() < stuck) {
        UserDefault::Parsed p = UserDefault::parse(dir_.read("cfg/quellora/settings.txt"));
        ++reads;
        partial += p.badLines > 0 || !p.values.count("VoiceState");
        for (int w = 0; w < 2; ++w)
            if (writers[w] > 0 && ::waitpid(writers[w], &status[w], WNOHANG) == writers[w])
                writers[w] = 0, --live;
    }
    for (int w = 0; w < 2; ++w) {
        if (writers[w] > 0) {
            ::kill(writers[w], SIGKILL);
            ::waitpid(writers[w], &status[w], 0);
            ADD_FAILURE()
                << "writer " << w << " was still saving after "
                << std::chrono::duration_cast<std::chrono::seconds>(kBusy + kStuck).count() << " s";
        }
    }
    for (int w = 0; w < 2; ++w) {
        ASSERT_EQ(::read(pipes[w][0], &lastSaved[w], sizeof lastSaved[w]),
                  ssize_t(sizeof lastSaved[w]));
        ::close(pipes[w][0]);
        ASSERT_TRUE(WIFEXITED(status[w]));
        EXPECT_EQ(WEXITSTATUS(status[w]), 0) << "failed saves of writer " << w;
        EXPECT_GE(lastSaved[w], 0) << "writer " << w << " saved nothing";
    }
    EXPECT_EQ(partial, 0) << "of " << reads << " reads";
    // One writer's last save is the file: its own key at its last value.
    UserDefault::Parsed last = UserDefault::parse(dir_.read("cfg/quellora/settings.txt"));
    EXPECT_EQ(last.badLines, 0);
    EXPECT_TRUE(last.values["Writer0"] == lastSaved[0] || last.values["Writer1"] == lastSaved[1]);
    // No temporary file is left behind.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path("cfg/quellora")))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}
