// Entering each screen of a fresh game, once what the loading screen queued
// ahead is done, and entering each stage again from the street: its first
// frames decode no file (textures and canvas pictures alike) and make no
// scaled copy on the engine thread (the lists in app/prepared_pictures.cpp
// cover a first visit, what is kept covers the next), and nothing prepared
// outlives the game.
#include "app/prepared_pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "app/navigation.h"
#include "game_fixture.h"
#include "scenes/main_scene.h"
#include "scenes/street.h"

namespace {

class PreparedPicturesTest : public GameTest {
protected:
    struct Work {
        int decoded;
        std::size_t copyBytes;
    };
    static Work now() {
        return {qe::TextureCache::instance().filesDecodedHere() + qe::Image::filesDecoded(),
                qe::Texture2D::allScaledBytes()};
    }
    // The tap's frame and the four after it make nothing.
    void expectNothingMade(const char* what, const std::function<void()>& tap) {
        const Work before = now();
        tap();
        runner->frames(5);
        const Work after = now();
        EXPECT_EQ(after.decoded, before.decoded) << what << ": files decoded on entry";
        EXPECT_EQ(after.copyBytes, before.copyBytes) << what << ": copies made on entry";
    }
};

TEST_F(PreparedPicturesTest, EveryScreenIsReadyBeforeItsFirstFrame) {
    const int liveBefore = qe::Texture2D::live();
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{480, 800}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        launchToTitle(w, h);
        qe::TextureCache::instance().waitForPreparation();
        runner->frames(2);
        auto* title = layer<MainScene>();
        ASSERT_NE(title, nullptr);
        expectNothingMade("street", [title] { title->menuCloseCallback(nullptr); });
        ASSERT_TRUE(runUntilScene("Street"));
        for (int visit = 1; visit <= 2; ++visit) {
            for (const StageEntry& stage : stages()) {
                Street* street = layer<Street>();
                ASSERT_NE(street, nullptr);
                const std::string what =
                    "stage " + std::to_string(stage.id) + " visit " + std::to_string(visit);
                expectNothingMade(what.c_str(), [street, &stage] { street->goToStage(stage.id); });
                qe::KeypadDispatcher::instance().dispatchBackClicked();
                ASSERT_TRUE(runUntilScene("Street"));
                runner->frames(2);
            }
        }
        // Nothing prepared outlives the game: every texture and copy goes.
        runner.reset();
        EXPECT_EQ(qe::Texture2D::live(), liveBefore);
        EXPECT_EQ(qe::Texture2D::allScaledBytes(), 0u);
    }
}

}  // namespace
