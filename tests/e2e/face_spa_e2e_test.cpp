// A player's session through `quellora --headless`: into the face spa by the
// street's second shop, the first mask spread with the sponge and baked by
// the first shower, then a swipe to page 2 taking the mask off; each step
// read back from the state lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "launcher.h"

namespace fs = std::filesystem;
using e2e::Json;

namespace {

// On a 768 x 1024 window; the runner's fixed steps make the street's drift
// the same every run. The sponge rests at (402, 104), the first shower head
// at (638, 167).
const char* const kScript = R"(# title, the street dragged once to the spa shop, its door
wait 1.5
tap 587 491
wait 1.5
drag 700 600 100 600 1.0
wait 1.5
tap 329 349
wait 1.5
state
drag 402 104 402 130 0.05
drag 402 130 230 470 0.2
drag 230 470 530 470 0.3
wait 0.3
state
# the shower up off the table first (a sideways start would swipe the table)
down 638 167
move 638 190
move 638 300
move 460 404
move 300 404
up 300 404
wait 1.0
state
drag 400 15 370 15 0.034
wait 0.3
state
)";

}  // namespace

TEST(FaceSpaE2E, SpongeSpreadsShowerBakesAndAPageChangeTakesTheMaskOff) {
    const fs::path data =
        fs::temp_directory_path() / ("quellora-spa-e2e-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const e2e::Outcome run =
        e2e::run("--headless --script - --data " + e2e::quoted(data) + e2e::assetsArg(), kScript);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Json> states = run.states();
    ASSERT_EQ(states.size(), 4u);
    for (const Json& s : states) ASSERT_EQ(s["scene"], "FaceMake");

    const Json& start = states[0]["stage"];
    EXPECT_EQ(start["m_nPage"], 1);
    EXPECT_EQ(start["m_bTouchEnable"], true);
    EXPECT_EQ(start["m_pItems"].size(), 16u);
    EXPECT_EQ(start["m_nHairPlucked"], Json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const int full = start["m_pComposite"]["opaque"];

    const Json& spread = states[1]["stage"];
    EXPECT_EQ(spread["m_nLastTool"], 0);
    EXPECT_EQ(spread["m_pMaskLayer1"]["z"], 4);
    EXPECT_EQ(spread["m_bDragging"], false);
    EXPECT_LT(spread["m_pComposite"]["opaque"].get<int>(), full - 20000) << "a stroke's worth";

    const Json& baked = states[2]["stage"];
    EXPECT_EQ(baked["m_nLastTool"], 1);
    EXPECT_EQ(baked["m_pMaskLayer1"]["z"], -4);
    EXPECT_EQ(baked["m_pMaskLayer2"]["z"], -5);
    EXPECT_FALSE(baked["m_pFaceSnapshot"].is_null());

    const Json& turned = states[3]["stage"];
    EXPECT_EQ(turned["m_nPage"], 2);
    EXPECT_EQ(turned["m_nLastPage"], 2);
    EXPECT_EQ(turned["m_pComposite"]["opaque"], 0);
    EXPECT_EQ(turned["m_pMaskLayer1"]["z"], -4);
    EXPECT_EQ(turned["m_pMaskLayer2"]["z"], -3);
    fs::remove_all(data);
}
