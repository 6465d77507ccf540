// F12 pictures: where they go, their names, their bytes, and a clear line
// instead of a picture when the folder cannot take one.
#include "platform/desktop/screenshot.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <thread>

#include "graphics/pixel_ops.h"

namespace fs = std::filesystem;

namespace {

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quellora-shots-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        qe::EngineContext::current().setLogSink([this](qe::LogLevel, const std::string& line) {
            std::lock_guard lock(logMutex_);
            log_.push_back(line);
        });
    }
    void TearDown() override {
        qe::EngineContext::current().setLogSink(nullptr);
        fs::remove_all(dir_);
    }
    std::vector<std::string> log() {
        std::lock_guard lock(logMutex_);
        return log_;
    }
    std::vector<fs::path> pictures(const fs::path& in) {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(in)) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

// Sets an environment variable for one scope (unset when null).
struct Env {
    Env(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~Env() { had_ ? ::setenv(name_, old_.c_str(), 1) : ::unsetenv(name_); }
    const char* name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace

// The environment first, then the desktop's user-dirs file (in
// XDG_CONFIG_HOME when that is absolute, else in ~/.config), then
// ~/Pictures; a file that cannot be used is passed over with a log line.
TEST_F(ScreenshotTest, PicturesFolderFromTheEnvironmentAndTheUserDirsFile) {
    const fs::path home = dir_ / "home", config = dir_ / "config";
    fs::create_directories(home / ".config");
    fs::create_directories(config);
    auto write = [](const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    };
    const std::string bilder = "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    struct Case {
        const char* what;
        const char *xdg, *configHome;
        std::string homeFile, configFile;  // "" for none
        fs::path expect;
        const char* logged;  // a log line holds this, or none is written
    } cases[] = {
        {"environment first", "/srv/pics", config.c_str(), bilder, bilder, "/srv/pics", nullptr},
        {"~/.config", nullptr, nullptr, bilder, "", home / "Bilder", nullptr},
        {"empty variable", "", "", bilder, "", home / "Bilder", nullptr},
        {"XDG_CONFIG_HOME", nullptr, config.c_str(), "XDG_PICTURES_DIR=\"/srv/a\"\n",
         "XDG_PICTURES_DIR=\"/srv/b\"\n", "/srv/b", nullptr},
        {"relative XDG_CONFIG_HOME", nullptr, "config", bilder, "", home / "Bilder", nullptr},
        {"no file", nullptr, nullptr, "", "", home / "Pictures", nullptr},
        {"no such line", nullptr, nullptr, "XDG_MUSIC_DIR=\"$HOME/Musik\"\n", "", home / "Pictures",
         nullptr},
        {"broken line", nullptr, nullptr, "XDG_PICTURES_DIR=\"$(id)\"\n", "", home / "Pictures",
         "user-dirs.dirs: line 1: only a leading $HOME may be expanded"},
        {"too large", nullptr, nullptr, bilder + std::string(70 * 1024, '#'), "", home / "Pictures",
         "larger than 64 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(home / ".config" / "user-dirs.dirs");
        fs::remove(config / "user-dirs.dirs");
        if (!c.homeFile.empty()) write(home / ".config" / "user-dirs.dirs", c.homeFile);
        if (!c.configFile.empty()) write(config / "user-dirs.dirs", c.configFile);
        Env xdg("XDG_PICTURES_DIR", c.xdg), cfg("XDG_CONFIG_HOME", c.configHome),
            h("HOME", home.c_str());
        const std::size_t before = log().size();
        EXPECT_EQ(ScreenshotSaver::picturesFolder(), c.expect);
        const auto lines = log();
        if (c.logged) {
            ASSERT_EQ(lines.size(), before + 1);
            EXPECT_NE(lines.back().find(c.logged), std::string::npos) << lines.back();
            EXPECT_EQ(lines.back().rfind("pictures folder: ", 0), 0u) << lines.back();
        } else {
            EXPECT_EQ(lines.size(), before) << lines.back();
        }
    }
    // A folder where the file should be, and no HOME at all.
    fs::remove(home / ".config" / "user-dirs.dirs");
    fs::create_directory(home / ".config" / "user-dirs.dirs");
    {
        Env xdg("XDG_PICTURES_DIR", nullptr), cfg("XDG_CONFIG_HOME", nullptr),
            h("HOME", home.c_str());
        EXPECT_EQ(ScreenshotSaver::picturesFolder(), home / "Pictures");
        EXPECT_NE(log().back().find("ignored"), std::string::npos) << log().back();
        Env noHome("HOME", nullptr);
        EXPECT_EQ(ScreenshotSaver::picturesFolder(), fs::path());
    }
}

// The user-dirs file is outside input: what its lines may hold, and the
// reason given for each line that names the folder in a way not taken.
TEST(UserDirsFile, LinesThatNameThePicturesFolder) {
    struct Case {
        std::string text;
        const char* expect;   // "" for none
        const char* problem;  // the one reason given, or none
        bool simple;          // the desktop's own xdg-user-dir reads it the same
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder", nullptr, true},
        {"# written by hand\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "  XDG_PICTURES_DIR=\"/srv/photos\"  # mine\n",
         "/srv/photos", nullptr, true},
        // (A shell would keep the CR in the name.)
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\r\nXDG_MUSIC_DIR=\"$HOME/Musik\"\r\n",
         "/home/ann/Bilder", nullptr, false},
        {"XDG_PICTURES_DIR=$HOME/Bilder", "/home/ann/Bilder", nullptr, true},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ann", nullptr, true},
        {"XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"\n", "/b", nullptr, true},
        {"XDG_PICTURES_DIR='/srv/my pics'\n", "/srv/my pics", nullptr, false},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\" \\$5 a\\b\"\n", "/home/ann/My \"Pics\" $5 a\\b",
         nullptr, false},
        {"XDG_PICTURES_DIR=\"/a\"#b\n", "", "something follows", false},
        {"#XDG_PICTURES_DIR=\"/x\"\nXDG_PICTURES_DIRS=\"/y\"\nxdg_pictures_dir=\"/z\"\n", "",
         nullptr, false},
        {"", "", nullptr, false},
        {"XDG_PICTURES_DIR=\"$(rm -rf ~)\"\n", "", "only a leading $HOME", false},
        {"XDG_PICTURES_DIR=\"`id`\"\n", "", "run a command", false},
        {"XDG_PICTURES_DIR=\"$HOMEX/a\"\n", "", "only a leading $HOME", false},
        {"XDG_PICTURES_DIR=\"/a/$HOME\"\n", "", "only a leading $HOME", false},
        {"XDG_PICTURES_DIR=\"${HOME}/a\"\n", "", "only a leading $HOME", false},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\n", "", "not closed", false},
        {"XDG_PICTURES_DIR='/a\n", "", "not closed", false},
        {"XDG_PICTURES_DIR=\"Bilder\"\n", "", "not an absolute path", false},
        {"XDG_PICTURES_DIR='$HOME/a'\n", "", "not an absolute path", false},
        {"XDG_PICTURES_DIR=\"\"\n", "", "empty", false},
        {"XDG_PICTURES_DIR=\n", "", "empty", false},
        {"XDG_PICTURES_DIR=\"/a\" ; rm x\n", "", "something follows", false},
        {"XDG_PICTURES_DIR=/a;rm\n", "", "';' outside quotes", false},
        {"XDG_PICTURES_DIR=~/Bilder\n", "", "'~' outside quotes", false},
        {"XDG_PICTURES_DIR=\"/good\"\nXDG_PICTURES_DIR=\"bad\n", "/good", "line 2: ", false},
        {std::string("XDG_PICTURES_DIR=\"/a\"\n\0\n", 24), "", "NUL", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> problems;
        EXPECT_EQ(ScreenshotSaver::picturesFromUserDirs(c.text, "/home/ann", problems),
                  fs::path(c.expect));
        if (c.problem) {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        } else {
            EXPECT_TRUE(problems.empty()) << problems[0];
        }
    }
    std::vector<std::string> problems;
    EXPECT_EQ(ScreenshotSaver::picturesFromUserDirs("XDG_PICTURES_DIR=$HOME/a", "", problems),
              fs::path());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("$HOME, which is not set"), std::string::npos);

    // Where the desktop's own reader is installed, it agrees on the plain
    // lines.
    if (!fs::exists("/usr/bin/xdg-user-dir")) return;
    const fs::path dir =
        fs::temp_directory_path() / ("quellora-userdirs-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const Case& c : cases) {
        if (!c.simple) continue;
        std::ofstream(dir / "user-dirs.dirs", std::ios::binary) << c.text;
        const std::string command =
            "env -u XDG_PICTURES_DIR HOME=/home/ann XDG_CONFIG_HOME=" + dir.string() +
            " /usr/bin/xdg-user-dir PICTURES";
        std::string out;
        if (std::FILE* p = ::popen(command.c_str(), "r")) {
            char buf[256];
            while (std::fgets(buf, sizeof buf, p)) out += buf;
            ::pclose(p);
        }
        if (!out.empty() && out.back() == '\n') out.pop_back();
        EXPECT_EQ(out, c.expect) << c.text;
    }
    fs::remove_all(dir);
}

// The frame's pixels come back exactly from the PNG (straight alpha, rows
// top down); a second picture in the same second gets its own name; the
// folder is made when missing; each save ends in one log line.
TEST_F(ScreenshotTest, SavesTheFrameUnderADatedName) {
    qe::Framebuffer frame(3, 2);
    frame.clear({0, 0, 0, 0});
    const std::uint32_t px[6] = {0xff102030, 0x80402010, 0x00000000,
                                 0xffffffff, 0x40202020, 0xff00ff00};
    std::copy(px, px + 6, frame.pixels());
    const fs::path folder = dir_ / "new" / "Pictures";
    {
        Env xdg("XDG_PICTURES_DIR", folder.c_str());
        ScreenshotSaver saver;
        saver.save(frame);
        saver.wait();
        frame.pixels()[0] = 0xff0000ff;
        saver.save(frame);
    }
    auto files = pictures(folder);
    ASSERT_EQ(files.size(), 2u);
    const auto firstBytes = [&] {
        frame.pixels()[0] = px[0];
        return frame.readRGBA();
    }();
    frame.pixels()[0] = 0xff0000ff;
    const auto secondBytes = frame.readRGBA();
    int matched = 0;
    for (const auto& f : files) {
        const std::string name = f.filename().string();
        EXPECT_TRUE(
            std::regex_match(name, std::regex(R"(quellora-\d{4}-\d\d-\d\d-\d{6}(-2)?\.png)")))
            << name;
        auto image = qe::Image::fromPngFile(f.string());
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->width(), 3);
        EXPECT_EQ(image->height(), 2);
        matched += image->data() == firstBytes ? 1 : image->data() == secondBytes ? 2 : 100;
    }
    EXPECT_EQ(matched, 3) << "each save holds its own frame, exactly";
    auto lines = log();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
        EXPECT_EQ(line.rfind("screenshot saved: " + folder.string(), 0), 0u);
}

// A burst of F12: eight pictures in one second, each written while the
// others are, every one whole under a name of its own.
TEST_F(ScreenshotTest, ABurstInOneSecondGivesEveryPictureItsOwnName) {
    constexpr int kShots = 8;
    const std::time_t when = 1800000000;
    const int w = 160, h = 120;  // large enough for the writes to overlap
    std::vector<std::vector<std::uint32_t>> frames;
    for (int i = 0; i < kShots; ++i) {
        std::vector<std::uint32_t> argb(std::size_t(w) * h);
        for (std::size_t p = 0; p < argb.size(); ++p)
            argb[p] =
                0xff000000u | std::uint32_t(i * 30) << 16 | std::uint32_t(p * 2654435761u >> 16);
        frames.push_back(std::move(argb));
    }
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path folder = dir_ / ("burst" + std::to_string(round));
        fs::create_directories(folder);
        std::vector<std::thread> presses;
        for (int i = 0; i < kShots; ++i)
            presses.emplace_back([&, i] { ScreenshotSaver::write(folder, when, frames[i], w, h); });
        for (auto& t : presses) t.join();
        const auto files = pictures(folder);
        ASSERT_EQ(files.size(), std::size_t(kShots));
        std::set<int> seen;
        for (const auto& f : files) {
            auto image = qe::Image::fromPngFile(f.string());
            ASSERT_TRUE(image) << f;
            for (int i = 0; i < kShots; ++i) {
                std::vector<std::uint8_t> rgba(frames[i].size() * 4);
                for (std::size_t p = 0; p < frames[i].size(); ++p)
                    qe::px::fromARGBStraight(frames[i][p], &rgba[p * 4]);
                if (image->data() == rgba) seen.insert(i);
            }
        }
        EXPECT_EQ(seen.size(), std::size_t(kShots)) << "each picture whole, exactly once";
    }
    for (const auto& line : log()) EXPECT_EQ(line.rfind("screenshot saved: ", 0), 0u) << line;
}

TEST_F(ScreenshotTest, NamesTakenAlreadyGetANumber) {
    const std::time_t when = 1800000000;
    const fs::path a = ScreenshotSaver::datedPath(dir_, when);
    std::ofstream(a) << "x";
    const fs::path b = ScreenshotSaver::datedPath(dir_, when);
    EXPECT_NE(a, b);
    EXPECT_EQ(b.stem().string(), a.stem().string() + "-2");
    EXPECT_EQ(b.extension(), ".png");
}

// A folder that cannot be made, a picture that cannot be written, a second
// with every name taken: a clear line each, nothing left behind, and the
// caller goes on. A ".part" left by a crash (even a folder, or a link to a
// device) only skips its name.
TEST_F(ScreenshotTest, UnusableFoldersGiveAClearLine) {
    const std::vector<std::uint32_t> argb(64 * 64, 0xff336699);
    std::ofstream(dir_ / "file") << "x";
    EXPECT_TRUE(ScreenshotSaver::write(dir_ / "file" / "sub", 0, argb, 64, 64).empty());
    EXPECT_TRUE(ScreenshotSaver::write({}, 0, argb, 64, 64).empty());
    const std::time_t when = 1800000000;
    const fs::path first = ScreenshotSaver::datedPath(dir_, when);
    const auto partOf = [](fs::path p) { return p += ".part"; };
    fs::create_directory(partOf(first));
    const fs::path second = first.parent_path() / (first.stem().string() + "-2.png");
    if (fs::exists("/dev/full")) fs::create_symlink("/dev/full", partOf(second));
    const fs::path saved = ScreenshotSaver::write(dir_, when, argb, 64, 64);
    EXPECT_EQ(saved.filename().string(),
              first.stem().string() + (fs::exists("/dev/full") ? "-3.png" : "-2.png"));
    EXPECT_TRUE(fs::is_directory(partOf(first)));
    if (fs::exists("/dev/full")) {
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
        EXPECT_TRUE(fs::is_symlink(partOf(second)));
    }
    // A write that fails half way (a file size limit, as a full disk would).
    const fs::path small = dir_ / "small";
    fs::create_directory(small);
    {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit = old;
        limit.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        EXPECT_TRUE(ScreenshotSaver::write(small, when, argb, 64, 64).empty());
        ::setrlimit(RLIMIT_FSIZE, &old);
    }
    EXPECT_TRUE(pictures(small).empty()) << "nothing left behind";
    // Every name of the second taken.
    const fs::path full = dir_ / "full";
    fs::create_directory(full);
    std::ofstream(full / first.filename()) << "x";
    for (int n = 2; n <= 999; ++n)
        std::ofstream(full / (first.stem().string() + "-" + std::to_string(n) + ".png")) << "x";
    EXPECT_TRUE(ScreenshotSaver::write(full, when, argb, 64, 64).empty());
    std::vector<std::string> notSaved;
    for (const auto& line : log())
        if (line.rfind("screenshot not saved: ", 0) == 0) notSaved.push_back(line);
    ASSERT_EQ(notSaved.size(), 4u);
    EXPECT_NE(notSaved[0].find((dir_ / "file" / "sub").string()), std::string::npos);
    EXPECT_NE(notSaved[1].find("no pictures folder"), std::string::npos);
    EXPECT_NE(notSaved[2].find("cannot write"), std::string::npos);
    EXPECT_NE(notSaved[3].find("999 pictures of this second"), std::string::npos);
}
