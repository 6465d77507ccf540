// The exit question in the frame: asked when the host cannot ask natively,
// drawn over the dimmed game, modal, answered by its tick, its cross or the
// back key.
#include "scenes/exit_dialog.h"

#include <algorithm>

#include "base/json.h"
#include "game_fixture.h"
#include "scenes/exit_dialog_layout.h"
#include "scenes/main_scene.h"
#include "scenes/street.h"

using namespace qe;

namespace {

struct Rgb {
    int r, g, b;
};

}  // namespace

class ExitDialogTest : public GameTest {
protected:
    void TearDown() override {
        hostbridge::setAlertHandler(nullptr);
        hostbridge::setQuitHandler(nullptr);
        GameTest::TearDown();
    }

    // Launches to the title (or on to the street) with a front end whose
    // native dialog fails and whose quit path sets `quit`.
    void open(bool street, int width, int height) {
        launchToTitle(width, height);
        if (street) {
            tapNode(layer<MainScene>()->m_pStartItem);
            ASSERT_TRUE(runUntilScene("Street", 5));
        }
        runner->frames(70);  // the curtain has lifted
        hostbridge::setAlertHandler([this] {
            ++asked;
            return false;
        });
        hostbridge::setQuitHandler([this] { ++quits; });
    }

    // The colour drawn at a window point (origin bottom left).
    Rgb colourAt(Vec2 p) {
        auto& director = Director::instance();
        director.drawScene();
        const Framebuffer& fb = director.framebuffer();
        const int x = std::clamp(int(p.x), 0, fb.width() - 1);
        const int y = std::clamp(fb.height() - 1 - int(p.y), 0, fb.height() - 1);
        const std::uint32_t px = fb.pixels()[std::size_t(y) * fb.width() + x];
        return {int(px >> 16 & 255), int(px >> 8 & 255), int(px & 255)};
    }

    std::size_t countCalls(const std::string& name) const {
        const auto& c = hostbridge::calls();
        return std::size_t(std::count(c.begin(), c.end(), name));
    }

    int asked = 0, quits = 0;
};

// On the title and in the street, at two window shapes: the back key puts the
// question up over the dimmed game, with a green tick and a red cross where
// the player sees them; touches under it reach nothing; the cross and the
// back key take it down and the game goes on; the tick ends the game through
// the front end's quit path.
TEST_F(ExitDialogTest, AskedInTheFrameWhenTheHostCannotAsk) {
    struct Case {
        bool street;
        int w, h;
    } cases[] = {{false, 768, 1024}, {true, 768, 1024}, {false, 600, 1000}, {true, 600, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.street ? "street " : "title ") + std::to_string(c.w));
        open(c.street, c.w, c.h);
        const std::string scene = c.street ? "Street" : "MainScene";
        const Vec2 corner(8, c.h - 8.f);
        const Rgb before = colourAt(corner);
        ASSERT_EQ(ExitDialog::shown(), nullptr);

        runner->back();
        EXPECT_EQ(asked, 1);
        ExitDialog* d = ExitDialog::shown();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(countCalls("showMessage"), 1u);
        // Dimmed around the box; the tick green, the cross red.
        const Rgb dimmed = colourAt(corner);
        EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (before.r + before.g + before.b) * 2 / 3);
        // (Below the marks, on the discs.)
        const Vec2 down(0, -40 * c.w / 768.f);
        const Rgb yes = colourAt(worldCentre(d->m_pYes) + down);
        const Rgb no = colourAt(worldCentre(d->m_pNo) + down);
        EXPECT_GT(yes.g, yes.r + 60) << yes.r << " " << yes.g << " " << yes.b;
        EXPECT_GT(no.r, no.g + 60) << no.r << " " << no.g << " " << no.b;
        const float s = c.w / 768.f;
        EXPECT_NEAR(worldCentre(d->m_pYes).x, c.w / 2.f + exit_dialog_layout::kYesDX * s, 0.5);
        EXPECT_NEAR(worldCentre(d->m_pNo).y, c.h / 2.f + exit_dialog_layout::kButtonsDY * s, 0.5);

        // Modal: the buttons under the dim see nothing.
        if (c.street) {
            // A touch would end the street's drift and the drag move it.
            Street* st = layer<Street>();
            const float x = st->m_pStreetTop->getPositionX();
            runner->drag(c.w * 0.8f, c.h * 0.6f, c.w * 0.2f, c.h * 0.6f, 0.3f);
            EXPECT_NEAR(st->m_pStreetTop->getPositionX(), x, 20) << "the street was dragged";
            EXPECT_GT(st->m_pStreetTop->numberOfRunningActions(), 0) << "the drift was stopped";
        } else {
            // The upper part of the start button, clear of the dialog's own.
            const Vec2 p = worldCentre(layer<MainScene>()->m_pStartItem) + Vec2(0, 60 * s);
            runner->tap(p.x, p.y);
        }
        runner->frames(70);
        EXPECT_EQ(headless::runningSceneName(), scene);
        EXPECT_EQ(ExitDialog::shown(), d);

        // The back key answers no; so does the cross.
        runner->back();
        EXPECT_EQ(ExitDialog::shown(), nullptr);
        EXPECT_EQ(asked, 1) << "the back key only answered";
        runner->back();
        ASSERT_NE(ExitDialog::shown(), nullptr);
        EXPECT_EQ(asked, 2);
        tapNode(ExitDialog::shown()->m_pNo);
        EXPECT_EQ(ExitDialog::shown(), nullptr);
        EXPECT_EQ(quits, 0);
        EXPECT_EQ(headless::runningSceneName(), scene);

        // The tick leaves.
        runner->back();
        ASSERT_NE(ExitDialog::shown(), nullptr);
        tapNode(ExitDialog::shown()->m_pYes);
        EXPECT_EQ(quits, 1);
        EXPECT_EQ(countCalls("quit"), 1u);
        EXPECT_EQ(ExitDialog::shown(), nullptr);
        EXPECT_EQ(missingAssetLines(), 0u);
        hostbridge::setAlertHandler(nullptr);
        hostbridge::setQuitHandler(nullptr);
        asked = quits = 0;
    }
}

// Once the question is down the game takes touches again: the start button
// leads to the street.
TEST_F(ExitDialogTest, TheGameTakesTouchesAgainAfterNo) {
    open(false, 768, 1024);
    runner->back();
    ASSERT_NE(ExitDialog::shown(), nullptr);
    tapNode(ExitDialog::shown()->m_pNo);
    tapNode(layer<MainScene>()->m_pStartItem);
    EXPECT_TRUE(runUntilScene("Street", 5));
}

// A host that asked natively gets no second question in the frame.
TEST_F(ExitDialogTest, NoneWhenTheHostAskedItself) {
    open(false, 768, 1024);
    hostbridge::setAlertHandler([this] {
        ++asked;
        return true;
    });
    runner->back();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ExitDialog::shown(), nullptr);
}

// The headless runner has no native dialog and no way to end the game:
// the question is asked in the frame, a "yes" is recorded and logged, and
// the run goes on; the state line says where the question's buttons are
// while it is up.
TEST_F(ExitDialogTest, HeadlessAsksInTheFrameAndRecordsTheYes) {
    launchToTitle();
    runner->frames(70);
    runner->state();
    runner->back();
    Json up = Json::parse(runner->state());
    EXPECT_EQ(up["host"], Json({"showMessage"}));
    ASSERT_TRUE(up["exitQuestion"].is_object()) << up["exitQuestion"];
    const Vec2 yes = worldCentre(ExitDialog::shown()->m_pYes);
    EXPECT_EQ(up["exitQuestion"]["yes"], Json({jsonNumber(yes.x), jsonNumber(yes.y)}));
    EXPECT_EQ(up["exitQuestion"]["no"][0], 384 + exit_dialog_layout::kNoDX);
    runner->tap(up["exitQuestion"]["yes"][0].get<float>(),
                up["exitQuestion"]["yes"][1].get<float>());
    Json after = Json::parse(runner->state());
    EXPECT_TRUE(after["exitQuestion"].is_null());
    EXPECT_EQ(after["host"], Json({"quit"}));
    EXPECT_EQ(after["scene"], "MainScene");
    bool logged = false;
    for (const auto& line : after["log"])
        logged = logged || line.get<std::string>().rfind("exit question: ", 0) == 0;
    EXPECT_TRUE(logged) << after["log"];
}
