// Face spa frames at 768 x 1024 with the real generated assets, on one
// core: an idle frame, a frame carrying a 100-point rinse stroke (the
// sweep's eraser dabs into the composite, then the frame), and a tool pick
// (the snapshot and the full composite redraw).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_state.h"
#include "platform/headless/headless_runner.h"
#include "stages/face_spa/face_make.h"
#include "stages/face_spa/face_spa_layout.h"

namespace {

FaceMake* spaLayer() {
    qe::Scene* scene = qe::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* l = dynamic_cast<FaceMake*>(child.get())) return l;
    return nullptr;
}

// The running game in the face spa, past its curtain and slide-in.
std::unique_ptr<headless::Runner> startSpa() {
    resetGameState();
    RuntimeOptions options;
    options.assetDir = QUELLORA_BENCH_ASSETS;
    options.dataDir = "/tmp/quellora-bench";
    auto runner = std::make_unique<headless::Runner>(options);
    if (!runner->start()) return nullptr;
    for (int i = 0; i < 600 && headless::runningSceneName() != "MainScene"; ++i) runner->frames(1);
    qe::Director::instance().replaceScene(FaceMake::scene().get());
    runner->frames(70);
    if (!spaLayer()) return nullptr;
    return runner;
}

void BM_FaceSpaIdle(benchmark::State& state) {
    auto runner = startSpa();
    if (!runner) return state.SkipWithError("no face spa");
    for (auto _ : state) runner->frames(1);
}
BENCHMARK(BM_FaceSpaIdle)->Unit(benchmark::kMillisecond);

// The sponge spreads the first mask, the first shower bakes it and is held
// on the face; every iteration is one move event of 100 points (100 eraser
// dabs) and its frame.
void BM_FaceSpaRinseStroke(benchmark::State& state) {
    auto runner = startSpa();
    if (!runner) return state.SkipWithError("no face spa");
    FaceMake* spa = spaLayer();
    qe::Vec2 sponge = spa->m_pItems[spa::kSponge]->getPosition();
    runner->touchDown(sponge.x, sponge.y);
    runner->touchMove(sponge.x, sponge.y + 20);
    runner->touchMove(230, 470);
    runner->touchMove(530, 470);
    runner->touchUp(530, 470);
    runner->frames(10);
    qe::Vec2 shower = spa->m_pItems[spa::kShower1]->getPosition();
    runner->touchDown(shower.x, shower.y);
    runner->touchMove(shower.x, shower.y + 20);
    runner->touchMove(230, 400);
    bool right = true;
    for (auto _ : state) {
        runner->touchMove(right ? 330 : 230, 400);
        right = !right;
    }
    runner->touchUp(230, 400);
}
BENCHMARK(BM_FaceSpaRinseStroke)->Unit(benchmark::kMillisecond);

// The sweep's part alone: 100 eraser dabs between one begin and end.
void BM_FaceSpaEraserDabs(benchmark::State& state) {
    auto runner = startSpa();
    if (!runner) return state.SkipWithError("no face spa");
    FaceMake* spa = spaLayer();
    qe::RenderTexture* composite = spa->m_pComposite.get();
    for (auto _ : state) {
        composite->begin();
        for (int i = 0; i < 100; ++i) {
            spa->m_pEraser->setPosition(230.f + float(i), 400);
            composite->drawNode(spa->m_pEraser.get());
        }
        composite->end();
    }
}
BENCHMARK(BM_FaceSpaEraserDabs)->Unit(benchmark::kMillisecond);

// Picking the sponge when another tool rebuilt the composite last: the
// snapshot through the texture cache and the full redraw.
void BM_FaceSpaToolPick(benchmark::State& state) {
    auto runner = startSpa();
    if (!runner) return state.SkipWithError("no face spa");
    FaceMake* spa = spaLayer();
    qe::Vec2 sponge = spa->m_pItems[spa::kSponge]->getPosition();
    for (auto _ : state) {
        spa->m_nLastTool = -1;
        spa->ToolsTouch(sponge);
    }
}
BENCHMARK(BM_FaceSpaToolPick)->Unit(benchmark::kMillisecond);

}  // namespace
