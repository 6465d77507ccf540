// F12 pictures: where they go, their names, their bytes, and a clear line
// instead of a picture when the folder cannot take one.
#include "platform/desktop/screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace {

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quellora-shots-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        qe::setLogSink([this](qe::LogLevel, const std::string& line) {
            std::lock_guard lock(logMutex_);
            log_.push_back(line);
        });
    }
    void TearDown() override {
        qe::setLogSink(nullptr);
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

TEST_F(ScreenshotTest, PicturesFolderFromTheEnvironment) {
    struct Case {
        const char *xdg, *home, *expect;
    } cases[] = {
        {"/srv/pics", "/home/ann", "/srv/pics"},
        {"", "/home/ann", "/home/ann/Pictures"},
        {nullptr, "/home/ann", "/home/ann/Pictures"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        Env xdg("XDG_PICTURES_DIR", c.xdg), home("HOME", c.home);
        EXPECT_EQ(ScreenshotSaver::picturesFolder(), fs::path(c.expect));
    }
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

TEST_F(ScreenshotTest, NamesTakenAlreadyGetANumber) {
    const std::time_t when = 1800000000;
    const fs::path a = ScreenshotSaver::datedPath(dir_, when);
    std::ofstream(a) << "x";
    const fs::path b = ScreenshotSaver::datedPath(dir_, when);
    EXPECT_NE(a, b);
    EXPECT_EQ(b.stem().string(), a.stem().string() + "-2");
    EXPECT_EQ(b.extension(), ".png");
}

// A folder that cannot be made, a name that cannot be written: a clear line
// each, nothing left behind, and the caller goes on.
TEST_F(ScreenshotTest, UnusableFoldersGiveAClearLine) {
    const std::vector<std::uint32_t> argb(4, 0xff336699);
    std::ofstream(dir_ / "file") << "x";
    EXPECT_TRUE(ScreenshotSaver::write(dir_ / "file" / "sub", 0, argb, 2, 2).empty());
    EXPECT_TRUE(ScreenshotSaver::write({}, 0, argb, 2, 2).empty());
    // Where the picture's temporary name is a folder, it cannot be written.
    const std::time_t when = 1800000000;
    fs::path blocked = ScreenshotSaver::datedPath(dir_, when);
    blocked += ".part";
    fs::create_directory(blocked);
    EXPECT_TRUE(ScreenshotSaver::write(dir_, when, argb, 2, 2).empty());
    // A full disk.
    if (fs::exists("/dev/full")) {
        fs::path full = dir_ / "full";
        fs::create_directory(full);
        fs::path target = ScreenshotSaver::datedPath(full, when);
        target += ".part";
        fs::create_symlink("/dev/full", target);
        EXPECT_TRUE(ScreenshotSaver::write(full, when, argb, 2, 2).empty());
        EXPECT_TRUE(fs::exists("/dev/full"));
    }
    std::vector<std::string> notSaved;
    for (const auto& line : log())
        if (line.rfind("screenshot not saved: ", 0) == 0) notSaved.push_back(line);
    ASSERT_EQ(notSaved.size(), fs::exists("/dev/full") ? 4u : 3u);
    EXPECT_NE(notSaved[0].find((dir_ / "file" / "sub").string()), std::string::npos);
    EXPECT_NE(notSaved[1].find("no pictures folder"), std::string::npos);
    EXPECT_NE(notSaved[2].find("cannot write"), std::string::npos);
    for (const auto& line : log()) EXPECT_EQ(line.find("screenshot saved"), std::string::npos);
}
