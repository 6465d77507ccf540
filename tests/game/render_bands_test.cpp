// Real frames drawn on the four threads of the runner's engine context (on
// any machine, a one-core one included) equal the same frames drawn on
// one, pixel for pixel: the title with its particles and the street with
// its turned sun glow and panoramas, at the art's own size and at one where
// the art is drawn as copies at the window's scales.
#include <algorithm>

#include "base/worker_pool.h"
#include "game_fixture.h"
#include "scenes/street.h"

namespace {

std::vector<std::uint32_t> drawOn(int threads) {
    auto& director = qe::Director::instance();
    director.setDrawThreads(threads);
    // Over a frame that holds none of the picture, so a pixel that no band
    // draws shows; then a full redraw, as the framebuffer was written.
    qe::Framebuffer& stale = director.framebuffer();
    std::fill(stale.pixels(), stale.pixels() + std::size_t(stale.width()) * stale.height(),
              0x12345678u);
    director.invalidate();
    director.drawScene();
    director.setDrawThreads(0);
    const qe::Framebuffer& fb = director.framebuffer();
    return {fb.pixels(), fb.pixels() + std::size_t(fb.width()) * fb.height()};
}

}  // namespace

class RenderBandsTest : public GameTest {};

TEST_F(RenderBandsTest, TitleAndStreetOnAllThreadsMatchOneThread) {
    for (const auto& [w, h] : {std::pair{768, 1024}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        launchToTitle(w, h);
        ASSERT_EQ(runner->context().pool().size(), kTestThreads);
        ASSERT_EQ(&qe::EngineContext::current(), &runner->context());
        runner->frames(90);  // curtain gone, particles running
        EXPECT_EQ(drawOn(0), drawOn(1)) << "title";
        qe::Director::instance().replaceScene(Street::scene().get());
        runner->frames(120);
        EXPECT_EQ(drawOn(0), drawOn(1)) << "street";
    }
}
