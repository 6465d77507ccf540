// The makeup stage on the headless runner with the real assets.
#include "stages/makeup/make_up.h"

#include <cstdlib>

#include "game_fixture.h"
#include "stages/makeup/makeup_layout.h"

using namespace qe;

class MakeUpTest : public GameTest {
protected:
    MakeUp* open(int w = 768, int h = 1024, bool waitSlideIn = true) {
        launchToTitle(w, h);
        Director::instance().replaceScene(MakeUp::scene().get());
        runner->frames(1);
        MakeUp* m = layer<MakeUp>();
        if (m && waitSlideIn) runner->frames(61);
        return m;
    }
    void shot(const std::string& name) {
        std::string err;
        ASSERT_TRUE(runner->shot(name, err)) << err;
        runner->finishShots();
    }
};

TEST_F(MakeUpTest, ScratchLook) {
    if (!std::getenv("MAKEUP_SHOTS")) GTEST_SKIP();
    MakeUp* m = open();
    ASSERT_NE(m, nullptr);
    for (int page = 1; page <= 8; ++page) {
        shot("/tmp/mk/page" + std::to_string(page) + ".png");
        runner->drag(600, 60, 300, 60, 0.1f);
        runner->frames(10);
    }
}
