// Real frames drawn on every core equal the same frames drawn on one, pixel
// for pixel: the title with its particles and the street with its turned
// sun glow and panoramas.
#include "game_fixture.h"
#include "scenes/street.h"

namespace {

std::vector<std::uint32_t> drawOn(int threads) {
    auto& director = qe::Director::instance();
    director.setDrawThreads(threads);
    director.invalidate();  // a full redraw each time, not the unchanged frame
    director.drawScene();
    director.setDrawThreads(0);
    const qe::Framebuffer& fb = director.framebuffer();
    return {fb.pixels(), fb.pixels() + std::size_t(fb.width()) * fb.height()};
}

}  // namespace

class RenderBandsTest : public GameTest {};

TEST_F(RenderBandsTest, TitleAndStreetOnAllThreadsMatchOneThread) {
    launchToTitle();
    runner->frames(90);  // curtain gone, particles running
    EXPECT_EQ(drawOn(0), drawOn(1)) << "title";
    qe::Director::instance().replaceScene(Street::scene().get());
    runner->frames(120);
    EXPECT_EQ(drawOn(0), drawOn(1)) << "street";
}
