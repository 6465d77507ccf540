// The item list in a full frame at 768 x 1024 with the real sheets, on one
// core: a resting list against one scrolled by a finger's step every frame
// (cells recycled and refilled as they cross the ends of the view).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_state.h"
#include "platform/headless/headless_runner.h"
#include "widgets/list_view.h"

namespace {

struct ListScene {
    std::unique_ptr<headless::Runner> runner;
    qe::RefPtr<ListView> list;
};

// The background and the makeup stage's vertical list of 11 cells.
ListScene startList() {
    resetGameState();
    RuntimeOptions options;
    options.assetDir = QUELLORA_BENCH_ASSETS;
    options.dataDir = "/tmp/quellora-bench";
    ListScene out;
    out.runner = std::make_unique<headless::Runner>(options);
    if (!out.runner->start()) return {};
    for (int i = 0; i < 600 && headless::runningSceneName() != "MainScene"; ++i)
        out.runner->frames(1);
    auto scene = qe::Scene::create();
    auto layer = qe::Layer::create();
    scene->addChild(layer.get());
    auto background = qe::Sprite::create("background_dress.png");
    background->setPosition(384, 512);
    layer->addChild(background.get(), -2);
    out.list = ListView::create(11, {100, 510}, {100, 150}, erHuanName, ListView::kVertical);
    out.list->setPosition(648, 220);
    layer->addChild(out.list.get(), 13);
    qe::Director::instance().replaceScene(scene.get());
    out.runner->frames(1);
    return out;
}

void BM_ListFrameResting(benchmark::State& state) {
    ListScene s = startList();
    if (!s.runner) return state.SkipWithError("no assets");
    for (auto _ : state) s.runner->frames(1);
}
BENCHMARK(BM_ListFrameResting)->Unit(benchmark::kMillisecond);

void BM_ListFrameScrolling(benchmark::State& state) {
    ListScene s = startList();
    if (!s.runner) return state.SkipWithError("no assets");
    qe::TableView* t = s.list->getTableView();
    const float lo = t->minContentOffset().y, hi = t->maxContentOffset().y;
    float y = lo, step = 7;
    for (auto _ : state) {
        y += step;
        if (y > hi || y < lo) step = -step, y += 2 * step;
        t->setContentOffset({0, y});
        s.runner->frames(1);
    }
}
BENCHMARK(BM_ListFrameScrolling)->Unit(benchmark::kMillisecond);

}  // namespace
