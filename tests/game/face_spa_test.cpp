// The face spa on the headless runner with the real assets.
#include <cmath>

#include "game_fixture.h"
#include "stages/face_spa/face_make.h"
#include "stages/face_spa/face_spa_layout.h"

using namespace qe;

class FaceSpaTest : public GameTest {
protected:
    FaceMake* enter(int width = 768, int height = 1024) {
        launchToTitle(width, height);
        Director::instance().replaceScene(FaceMake::scene().get());
        runner->frames(1);
        spa_ = layer<FaceMake>();
        return spa_;
    }
    // Past the 0.5 s slide-in.
    FaceMake* enterReady() {
        enter();
        runner->frames(32);
        return spa_;
    }
    void shot(const std::string& name) {
        std::string error;
        ASSERT_TRUE(runner->shot("/tmp/spa/" + name + ".png", error)) << error;
    }
    FaceMake* spa_ = nullptr;
};

TEST_F(FaceSpaTest, Look) {
    enterReady();
    ASSERT_TRUE(spa_);
    runner->frames(60);
    shot("page1");
    runner->finishShots();
}
