// Endurance: scene switches (QUELLORA_ENDURANCE_SWITCHES; CI plays a few
// hundred, scripts/endurance.sh ten thousand) the way a child makes them
// (the title's start button, a shop, the toolbar's arrows, restart, back,
// home) in one process. Memory settles: resident size after the last
// switch has grown by at most 0.5 % since the hundredth (a list that grows
// by a kilobyte a switch crosses that within a few thousand), and at every
// return to the title the engine holds as many textures, render textures
// and canvases as it did the first time round, so no stage keeps what it
// made after it is left.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "game_fixture.h"
#include "scenes/street_layout.h"
#include "scenes/title_layout.h"
#include "scenes/tool_bar_layout.h"
#include "widgets/draw_image.h"

using namespace qe;

namespace {

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

struct Counts {
    int textures, renderTextures, canvases;
    bool operator==(const Counts&) const = default;
};
Counts counts() { return {Texture2D::live(), RenderTexture::live(), DrawImage::live()}; }

// CI plays a few hundred switches; scripts/endurance.sh ten thousand.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultSwitches = 60;  // the sanitizer build looks for leaks, not memory figures
#else
constexpr int kDefaultSwitches = 250;
#endif

class Endurance : public GameTest {
protected:
    static constexpr float W = 768, H = 1024;
    int switches = 0;
    long rssAt100 = 0;

    // One switch: the action, then frames until the new scene runs.
    void did(const char* expected) {
        runner->frames(3);
        EXPECT_EQ(headless::runningSceneName(), expected) << "switch " << switches;
        ++switches;
    }
    void toolbar(float fx, float fy) { runner->tap(W * fx, H * fy); }
    void spreadFan() {
        toolbar(tool_bar_layout::kSetX, tool_bar_layout::kRowY);
        runner->frames(8);  // the fan's items are live once it has spread
    }
    float slotY(int slot) {
        return tool_bar_layout::kRowY - slot * (100 + tool_bar_layout::kSlotGap) / H;
    }
    void shop(int stage) {
        const double tw = street_layout::kTopW;  // H / 1024 = 1 here
        const auto& spot = street_layout::kShops[stage - 1];
        const bool fromLeft = spot.fx * tw < W * 0.9;
        for (int i = 0; i < 3; ++i)
            runner->drag(fromLeft ? 80 : 690, 900, fromLeft ? 690 : 80, 900, 0.05f);
        const double x = fromLeft ? spot.fx * tw : spot.fx * tw - (tw - W);
        runner->tap(float(x), float(spot.fy * street_layout::kTopH));
    }
};

const char* const kStages[6] = {"", "MianMoMake", "FaceMake", "MakeUp", "DressUp", "King"};

}  // namespace

TEST_F(Endurance, AThousandSwitchesFreeWhatEachStageMade) {
    // Every large block (a decoded picture) mapped on its own and returned
    // when freed: with the allocator's own moving threshold such blocks land
    // in the heap or not by chance, and the resident size jumps by a
    // megabyte or two between runs, which would hide a slow growth.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    const char* env = std::getenv("QUELLORA_ENDURANCE_SWITCHES");
    const int total = env ? std::max(60, std::atoi(env)) : kDefaultSwitches;
    launchToTitle();
    Counts atTitle{};
    int cycle = 0;
    while (switches < total) {
        const int stage = 1 + cycle % 5;
        runner->tap(W * float(0.5 + title_layout::kStartDX),
                    H * float(0.5 + title_layout::kStartDY));
        did("Street");
        shop(stage);
        did(kStages[stage]);
        // An arrow to a neighbour and back (the show stage has none; the
        // first stage has no left arrow).
        if (stage < 5) {
            const float there = stage == 1 ? tool_bar_layout::kRightX : tool_bar_layout::kLeftX;
            const float back = stage == 1 ? tool_bar_layout::kLeftX : tool_bar_layout::kRightX;
            toolbar(there, tool_bar_layout::kRowY);
            did(kStages[stage == 1 ? 2 : stage - 1]);
            toolbar(back, tool_bar_layout::kRowY);
            did(kStages[stage]);
        }
        // Play a little, then restart the stage from the fan.
        runner->drag(100, 150, 600, 700, 0.1f);
        runner->tap(384, 400);
        spreadFan();
        toolbar(tool_bar_layout::kSetX, slotY(2));
        did(kStages[stage]);
        runner->back();
        did("Street");
        spreadFan();
        toolbar(tool_bar_layout::kHomeOpenX, tool_bar_layout::kRowY);
        did("MainScene");
        ++cycle;
        // Both sizes are taken on the title, where each cycle ends: a stage
        // holds megabytes of its own pictures.
        if (switches >= 100 && rssAt100 == 0) rssAt100 = residentKb();
        // After one round of every stage the caches hold what they keep; from
        // then on each return to the title finds the same.
        if (cycle == 5) atTitle = counts();
        if (cycle > 5) {
            EXPECT_EQ(counts(), atTitle) << "after cycle " << cycle << " (stage " << stage << ")";
        }
        if (HasFailure()) return;
    }
    EXPECT_EQ(atTitle.renderTextures, 0);
    EXPECT_EQ(atTitle.canvases, 0);
    const long rss = residentKb();
    if (rssAt100 > 0)  // not so on the sanitizer build's short run
        std::printf(
            "%d switches: resident %ld KB on the title after 100, %ld KB at the end (%+.2f %%)\n",
            switches, rssAt100, rss, 100.0 * double(rss - rssAt100) / double(rssAt100));
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LE(rss - rssAt100, rssAt100 / 200);
#endif
}
