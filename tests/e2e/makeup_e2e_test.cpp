// A player's session through `quellora --headless`: into the makeup stage by
// the street and the toolbar, lipstick and blush painted by finger, then the
// state line and the screenshot's lip pixels checked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine.h"
#include "launcher.h"
#include "stages/makeup/makeup_layout.h"

namespace fs = std::filesystem;
using e2e::Json;

namespace {

// On a 768 x 1024 window (the headless runner's steps are fixed, so the
// street's drift is the same every run): from the title into the street, then
// the walk into the makeup stage and the lipstick stroke that the web page's
// frame comparison plays too (tests/scripts), then two flicks to the right to
// the blush brushes (page 4). A tool pulled up off the table follows the
// finger; a later touch off the table that moves brings it back and paints.
const char* const kToStreet = R"(# title, the street
wait 1.5
tap 587 491
wait 1.5
)";
const char* const kBlush = R"(drag 300 60 600 60 0.1
wait 0.2
drag 300 60 600 60 0.1
wait 0.2
# blush brush 1 (tip 46 up and left) along the left cheek
drag 91 62 210 469 0.5
drag 210 469 320 469 0.4
wait 0.3
state
shot SHOT
)";

// The text of tests/scripts/`name` ("" when it cannot be read).
std::string sharedScript(const std::string& name) {
    std::ifstream in(std::string(QUELLORA_TEST_SCRIPTS) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

qe::RefPtr<qe::Image> picture(const std::string& path) { return qe::Image::fromPngFile(path); }

}  // namespace

TEST(MakeUpE2E, LipstickAndBlushPaintedByFingerShowInStateAndOnScreen) {
    const fs::path dir =
        fs::temp_directory_path() / ("quellora-makeup-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path shot = dir / "painted.png";
    const std::string toMakeUp = sharedScript("street_to_makeup.script");
    const std::string lipstick = sharedScript("lipstick_stroke.script");
    ASSERT_FALSE(toMakeUp.empty() || lipstick.empty()) << "cannot read " QUELLORA_TEST_SCRIPTS;
    std::string script = kToStreet + toMakeUp + "state\n" + lipstick + kBlush;
    script.replace(script.find("SHOT"), 4, shot.string());
    fs::create_directories(dir);
    const e2e::Outcome run = e2e::run(
        "--headless --script - --data " + e2e::quoted(dir / "data") + e2e::assetsArg(), script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Json> states = run.states();
    ASSERT_EQ(states.size(), 2u);

    const Json& before = states[0];
    ASSERT_EQ(before["scene"], "MakeUp");
    const Json& after = states[1];
    ASSERT_EQ(after["scene"], "MakeUp");
    const Json& painted = after["painted"];
    EXPECT_TRUE(painted["EyeShadow"].is_null());
    EXPECT_TRUE(painted["EyeLine"].is_null());
    EXPECT_TRUE(painted["EyeMao"].is_null());
    ASSERT_FALSE(painted["MouthRed"].is_null());
    EXPECT_EQ(painted["MouthRed"]["w"], 180);
    ASSERT_FALSE(painted["FaceRed"].is_null());
    EXPECT_GT(painted["FaceRed"]["opaque"].get<int>(), 2000) << "a cheek's worth of blush";

    const Json& stage = after["stage"];
    EXPECT_EQ(stage["m_nPage"], 4);
    EXPECT_EQ(stage["m_nCurTool"], 14) << "the blush brush stays current";
    EXPECT_EQ(stage["m_bDragging"], false);
    EXPECT_NE(stage["m_pLipCanvas"]["hash"], before["stage"]["m_pLipCanvas"]["hash"]);
    EXPECT_EQ(stage["m_pShadowCanvas"]["hash"], before["stage"]["m_pShadowCanvas"]["hash"]);
    EXPECT_EQ(stage["m_pBlushCanvas"]["painted"], painted["FaceRed"]["opaque"]);
    EXPECT_EQ(before["stage"]["m_pBlushCanvas"]["painted"], 0);

    // The screenshot shows lipstick 1 where the strokes went: the middle row
    // of the lips, compared with the picture's own pixels (opaque ones).
    auto screen = picture(shot.string());
    auto lip1 =
        picture(std::string(QUELLORA_TEST_ASSETS) + "/makeup/kouhong/mouthhong/kouhong1.png");
    auto lip6 =
        picture(std::string(QUELLORA_TEST_ASSETS) + "/makeup/kouhong/mouthhong/kouhong6.png");
    ASSERT_TRUE(screen && lip1 && lip6);
    ASSERT_EQ(screen->width(), 768);
    // The lip layer's centre (face fractions of a 768 x 1024 face, plus 4).
    const double cx = 384 + makeup::kLipstickAt.kx * 768 + makeup::kLipstickShiftArt;
    const double cy = 512 + makeup::kLipstickAt.ky * 1024;
    int compared = 0, matching = 0;
    const int row = lip1->height() / 2;
    for (int col = lip1->width() / 2 - 40; col <= lip1->width() / 2 + 40; ++col) {
        const std::uint8_t* want = &lip1->data()[(std::size_t(row) * lip1->width() + col) * 4];
        const std::uint8_t* old = &lip6->data()[(std::size_t(row) * lip6->width() + col) * 4];
        if (want[3] != 255 || std::abs(want[0] - old[0]) + std::abs(want[1] - old[1]) < 40)
            continue;
        const int x = int(cx - lip1->width() / 2.0 + col + 0.5);
        const int y = int(1024 - (cy + lip1->height() / 2.0 - row));
        const std::uint8_t* got = &screen->data()[(std::size_t(y) * 768 + x) * 4];
        ++compared;
        matching += std::abs(got[0] - want[0]) <= 16 && std::abs(got[1] - want[1]) <= 16 &&
                    std::abs(got[2] - want[2]) <= 16;
    }
    ASSERT_GT(compared, 20);
    EXPECT_GE(matching, compared * 9 / 10) << matching << " of " << compared;
    fs::remove_all(dir);
}
