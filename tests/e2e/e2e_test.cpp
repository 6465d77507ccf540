// Runs `quellora --headless` as a separate process with scripts on standard
// input and checks its JSON state lines and exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ScriptRun {
    int exitCode = -1;
    std::vector<std::string> stateLines;
    std::string stderrText;
};

ScriptRun runScript(const std::string& script, const fs::path& dataDir,
                    const std::string& extra = "") {
    fs::path dir = fs::temp_directory_path() / ("quellora-e2e-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path scriptFile = dir / "script.txt", errFile = dir / "stderr.txt";
    std::ofstream(scriptFile) << script;
    std::string cmd = std::string(QUELLORA_EXE) + " --headless --script - --data '" +
                      dataDir.string() + "' --assets '" QUELLORA_TEST_ASSETS "' " + extra + " < '" +
                      scriptFile.string() + "' 2> '" + errFile.string() + "'";
    ScriptRun run;
    FILE* out = ::popen(cmd.c_str(), "r");
    if (!out) return run;
    char buf[1 << 16];
    std::string all;
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;) all.append(buf, n);
    int status = ::pclose(out);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(all);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') run.stateLines.push_back(line);
    std::ifstream err(errFile);
    run.stderrText.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

bool has(const std::string& line, const std::string& piece) {
    return line.find(piece) != std::string::npos;
}

class E2E : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("quellora-e2e-data-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }
    fs::path data;
};

// Window points of the buttons on a 768 x 1024 window.
constexpr const char* kStart = "587 491";
constexpr const char* kSettings = "62 819";

}  // namespace

TEST_F(E2E, TitleStreetAndBackKeyThroughTheExecutable) {
    ScriptRun run = runScript(
        std::string("wait 1.5\nstate\ntap ") + kStart + "\nwait 1.2\nstate\nback\nstate\n", data);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.stateLines.size(), 3u);
    const std::string& title = run.stateLines[0];
    EXPECT_TRUE(has(title, "\"scene\":\"MainScene\"")) << title;
    EXPECT_TRUE(has(title, "\"m_nStageId\":0"));
    EXPECT_TRUE(has(title, "\"m_nVoiceState\":0"));
    EXPECT_TRUE(has(title, "\"hairName\":\"_dress_faxing%d.png\""));
    EXPECT_TRUE(has(title, "\"EyeShadow\":false"));
    EXPECT_TRUE(has(title, "\"playMusic street.mp3 loop\""));
    EXPECT_TRUE(has(title, "\"hideAdmobJNI\""));
    const std::string& street = run.stateLines[1];
    EXPECT_TRUE(has(street, "\"scene\":\"Street\"")) << street;
    EXPECT_TRUE(has(street, "\"playEffect buttongo.mp3"));
    EXPECT_TRUE(has(street, "\"host\":[\"showAdmobInterstitialAdJNI\",\"hideAdmobJNI\"]"));
    EXPECT_TRUE(has(run.stateLines[2], "\"host\":[\"showMessage\"]")) << run.stateLines[2];
    for (const auto& line : run.stateLines) EXPECT_FALSE(has(line, "missing asset")) << line;
}

TEST_F(E2E, MutingPersistsIntoANewProcess) {
    // Spread the fan, press the sound button (first slot below settings).
    ScriptRun first = runScript(std::string("wait 1.5\ntap ") + kStart + "\nwait 1.2\ntap " +
                                    kSettings + "\nwait 0.3\ntap 62 709\nstate\n",
                                data);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_EQ(first.stateLines.size(), 1u);
    EXPECT_TRUE(has(first.stateLines[0], "\"m_nVoiceState\":1")) << first.stateLines[0];
    EXPECT_TRUE(has(first.stateLines[0], "\"pauseMusic\""));

    ScriptRun second = runScript("wait 1.5\nstate\n", data);
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    EXPECT_TRUE(has(second.stateLines.at(0), "\"m_nVoiceState\":1")) << second.stateLines[0];
    EXPECT_TRUE(has(second.stateLines[0], "\"paused\":true"));
}

TEST_F(E2E, BadLinesStopTheRunNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait 1\njump 3 4\n", "line 2"},
        {"tap 10\n", "line 1"},
        {"# fine\n\nwait x\n", "line 3"},
        {"drag 1 2 3 4 -1\n", "line 1"},
    };
    for (auto [script, where] : cases) {
        ScriptRun run = runScript(script, data);
        EXPECT_EQ(run.exitCode, 2) << script;
        EXPECT_TRUE(has(run.stderrText, where)) << run.stderrText;
        EXPECT_TRUE(run.stateLines.empty());
    }
}

TEST_F(E2E, ScreenshotIsARealPng) {
    fs::create_directories(data);
    fs::path shot = data / "title.png";
    ScriptRun run = runScript("wait 1.5\nshot " + shot.string() + "\n", data, "--size 384x512");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::ifstream in(shot, std::ios::binary);
    unsigned char sig[8] = {};
    in.read(reinterpret_cast<char*>(sig), 8);
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    EXPECT_EQ(sig[3], 'G');
    EXPECT_GT(fs::file_size(shot), 1000u);
}

// Without a display the window front end must not run invisibly.
TEST_F(E2E, NoDisplayPointsAtHeadless) {
    std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy " +
        std::string(QUELLORA_EXE) + " --data '" + data.string() +
        "' --assets '" QUELLORA_TEST_ASSETS "' 2>&1";
    FILE* out = ::popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    char buf[4096];
    std::string all;
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;) all.append(buf, n);
    int status = ::pclose(out);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_TRUE(has(all, "No display")) << all;
    EXPECT_TRUE(has(all, "--headless")) << all;
}
