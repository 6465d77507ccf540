// Runs `quellora --headless` as a separate process with scripts on standard
// input and checks its JSON state lines and exit codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launcher.h"

namespace fs = std::filesystem;
using e2e::Json;

namespace {

// runScript() passes a script to the executable, gathers its output through a pipe and parses each
// JSON line into a ScriptRun, while error text travels through a file. Tests check the exit code
// first, then the number of states, and only then index them, in the order of the script's `state`
// commands. The fixture's data folder lasts for one test, so several runs inside it share saved
// data. Taps are given in window points and the waits between them let scenes change, so a new
// layout or slower transition means new scripts.
struct ScriptRun {
    int exitCode = -1;
    std::vector<Json> states;  // every `state` line, parsed
    std::string stderrText;
};

ScriptRun runScript(const std::string& script, const fs::path& dataDir,
                    const std::string& extra = "") {
    const e2e::Outcome r = e2e::run(
        "--headless --script - --data " + e2e::quoted(dataDir) + e2e::assetsArg() + " " + extra,
        script);
    return {r.exitCode, r.states(), r.err};
}

bool has(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

// True when the event list `events` holds an entry starting with `prefix`.
bool hasEvent(const Json& events, const std::string& prefix) {
    // rfind from position 0 can match only at the very start, so the prefix appearing later in an
    // entry does not count, while arguments after it are allowed.
    for (const auto& e : events)
        if (e.get<std::string>().rfind(prefix, 0) == 0) return true;
    return false;
}

class E2E : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests running side by side from sharing saved
        // data. The folder is cleared but not created, so a test that writes files there must
        // create it first.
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
    ASSERT_EQ(run.states.size(), 3u);
    const Json& title = run.states[0];
    EXPECT_EQ(title["scene"], "MainScene") << title;
    EXPECT_EQ(title["globals"]["m_nStageId"], 0);
    EXPECT_EQ(title["globals"]["m_nVoiceState"], 0);
    EXPECT_EQ(title["globals"]["m_bStreet"], false);
    EXPECT_EQ(title["globals"]["hairName"], "_dress_faxing%d.png");
    // at() throws on a missing key, so each layer has to be present and null, not merely absent.
    for (const char* layer : {"EyeShadow", "EyeLine", "EyeMao", "FaceRed", "MouthRed"})
        EXPECT_TRUE(title["painted"].at(layer).is_null()) << layer;
    EXPECT_TRUE(hasEvent(title["audio"], "playMusic street.mp3 loop")) << title["audio"];
    EXPECT_TRUE(hasEvent(title["host"], "hideAdmobJNI"));
    // ordered_json compares objects with their key order, so track, playing and paused must also
    // come in this sequence.
    EXPECT_EQ(title["music"],
              Json({{"track", "street.mp3"}, {"playing", true}, {"paused", false}}));
    const Json& street = run.states[1];
    EXPECT_EQ(street["scene"], "Street") << street;
    EXPECT_TRUE(hasEvent(street["audio"], "playEffect buttongo.mp3")) << street["audio"];
    EXPECT_EQ(street["host"], Json({"showAdmobInterstitialAdJNI", "hideAdmobJNI"}));
    // Only the back key's message is listed, without the street's two earlier calls: the host list
    // starts afresh after each state line.
    EXPECT_EQ(run.states[2]["host"], Json({"showMessage"})) << run.states[2];
    for (const Json& state : run.states) {
        // Only a stage describes itself.
        EXPECT_FALSE(state.contains("stage")) << state["scene"];
        for (const auto& line : state["log"]) EXPECT_FALSE(has(line, "missing asset")) << line;
    }
}

TEST_F(E2E, MutingPersistsIntoANewProcess) {
    // Spread the fan, press the sound button (first slot below settings).
    ScriptRun first = runScript(std::string("wait 1.5\ntap ") + kStart + "\nwait 1.2\ntap " +
                                    kSettings + "\nwait 0.3\ntap 62 709\nstate\n",
                                data);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_EQ(first.states.size(), 1u);
    EXPECT_EQ(first.states[0]["globals"]["m_nVoiceState"], 1) << first.states[0];
    EXPECT_TRUE(hasEvent(first.states[0]["audio"], "pauseMusic"));

    // Same data folder, and this script never touches the sound button, so a voice state of 1 can
    // only come from what the first process saved.
    ScriptRun second = runScript("wait 1.5\nstate\n", data);
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    ASSERT_EQ(second.states.size(), 1u);
    EXPECT_EQ(second.states[0]["globals"]["m_nVoiceState"], 1) << second.states[0];
    EXPECT_EQ(second.states[0]["music"]["paused"], true);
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
        EXPECT_TRUE(run.states.empty());
    }
}

TEST_F(E2E, ScreenshotIsAPngOfTheWindowSize) {
    fs::create_directories(data);
    fs::path shot = data / "title.png";
    ScriptRun run = runScript("wait 1.5\nshot " + shot.string() + "\n", data, "--size 384x512");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Signature, then the IHDR chunk: length 13, "IHDR", width, height.
    std::ifstream in(shot, std::ios::binary);
    // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of length, 4 of chunk
    // type, then 4 each for width and height, at offsets 16 and 20.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    ASSERT_EQ(in.gcount(), 24);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, head));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 12), 4), "IHDR");
    // PNG stores integers high byte first. Each byte is widened before shifting, since a value of
    // 0x80 or more shifted by 24 would overflow a plain int. For the width, 00 00 01 80 gives 256
    // + 128 = 384.
    auto be32 = [&](int at) {
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
               std::uint32_t(head[at + 2]) << 8 | std::uint32_t(head[at + 3]);
    };
    EXPECT_EQ(be32(16), 384u);
    EXPECT_EQ(be32(20), 512u);
    EXPECT_GT(fs::file_size(shot), 1000u);
}

// The street draws its flowers from a generator seeded by the clock; the
// headless clock is the run's own frame count, so a replay is exact.
TEST_F(E2E, TwoRunsOfAScriptGiveTheSameScreenshots) {
    fs::create_directories(data);
    auto bytes = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::vector<std::string> firstRun;
    // File names carry the run number, so the second run leaves the first run's pictures alone.
    // The second shot comes 13 script seconds after the first, giving any drift between runs time
    // to show.
    for (int run = 0; run < 2; ++run) {
        fs::path a = data / ("street-" + std::to_string(run) + ".png");
        fs::path b = data / ("later-" + std::to_string(run) + ".png");
        // Half-size window: the start button sits at half the points.
        ScriptRun r = runScript("wait 1.5\ntap 293 245\nwait 3\nshot " + a.string() +
                                    "\nwait 13\nshot " + b.string() + "\n",
                                data, "--size 384x512");
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        std::vector<std::string> shots = {bytes(a), bytes(b)};
        // A missing file reads as an empty string, and two empty strings would compare equal, so
        // the size is checked before the comparison.
        ASSERT_GT(shots[0].size(), 1000u);
        if (run == 0)
            firstRun = shots;
        else
            for (std::size_t i = 0; i < shots.size(); ++i)
                EXPECT_TRUE(shots[i] == firstRun[i]) << "screenshot " << i << " differs";
    }
}

// Without a display the window front end must not run invisibly.
TEST_F(E2E, NoDisplayPointsAtHeadless) {
    const e2e::Outcome r =
        e2e::run("--data " + e2e::quoted(data) + e2e::assetsArg(), "",
                 {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"});
    ASSERT_GE(r.exitCode, 0) << "it ends by itself";
    EXPECT_NE(r.exitCode, 0);
    const std::string all = r.out + r.err;
    EXPECT_TRUE(has(all, "No display")) << all;
    EXPECT_TRUE(has(all, "--headless")) << all;
}

// Through the executable by touches only: the first shop, the toolbar's
// arrows to the dress-up stage, a dress chosen from its list by taps, then
// the show stage wearing it, its background switched by a tap.
TEST_F(E2E, DressChosenByTapsIsWornInTheShowStage) {
    // One press of the toolbar's right arrow, with time for the next stage to appear. Three
    // presses lead to the dress-up stage and a fourth, after the dress is chosen, to the show
    // stage.
    const std::string right = "tap 722 819\nwait 1.2\n";
    std::string script = std::string("wait 1.5\ntap ") + kStart + "\nwait 2\ntap 322 349\nwait 2\n";
    for (int i = 0; i < 3; ++i) script += right;
    // The dress category (the seventh button of the bar), then its second item.
    script += "state\ntap 579 49\nwait 0.8\ntap 698 501\nwait 0.5\nstate\n" + right +
              "state\ntap 693 60\nstate\n";
    ScriptRun run = runScript(script, data);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.states.size(), 4u);
    const Json& before = run.states[0];
    ASSERT_EQ(before["scene"], "DressUp");
    EXPECT_EQ(before["stage"]["m_nCurKind"], 0);
    EXPECT_EQ(before["stage"]["m_pDress"]["picture"], "lianyiqun1.png");
    const Json& dressed = run.states[1]["stage"];
    // The current kind counts from 1, with 0 before a choice, while the opened flags count from 0:
    // the seventh category is kind 7 but flag 6.
    EXPECT_EQ(dressed["m_nCurKind"], 7);
    EXPECT_EQ(dressed["m_bKindOpened"][6], true);
    EXPECT_EQ(dressed["m_pItemList"]["nameFormat"], "_lianyiqun%d.png");
    EXPECT_EQ(dressed["m_pDress"]["picture"], "lianyiqun2.png");
    EXPECT_EQ(run.states[1]["globals"]["m_nLianYiQunIndex"], 2);
    EXPECT_TRUE(hasEvent(run.states[1]["audio"], "playEffect buttonclothes.wav"));
    const Json& show = run.states[2];
    ASSERT_EQ(show["scene"], "King");
    // The dress picked in the previous stage must carry over, so this is the same picture name as
    // in the state before.
    EXPECT_EQ(show["stage"]["m_pDress"]["picture"], "lianyiqun2.png");
    EXPECT_EQ(show["stage"]["m_pDress"]["visible"], true);
    EXPECT_EQ(show["stage"]["m_nBgIndex"], 1);
    // A loose lower bound: it shows that the snapshot has real content without tying the test to
    // an exact count.
    EXPECT_GT(show["stage"]["m_pSnapshot"]["opaque"], 50000);
    EXPECT_EQ(run.states[3]["stage"]["m_nBgIndex"], 2);
    EXPECT_EQ(run.states[3]["stage"]["m_pBackground"]["picture"], "kingBackGround2.png");
}
