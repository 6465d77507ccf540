// A fresh game session per test: the real assets, a private settings
// folder, the recording audio backend and host bridge, and the runner's
// engine context drawing on kTestThreads threads whatever the machine has.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_state.h"
#include "platform/common/host_bridge_local.h"
#include "platform/headless/headless_runner.h"

class GameTest : public ::testing::Test {
protected:
    static constexpr int kTestThreads = 4;

    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("quellora-test-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
    }
    void TearDown() override {
        runner.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // Starts a new "process": start values, then launch at `size`.
    void launch(int width = 768, int height = 1024) {
        runner.reset();
        resetGameState();
        RuntimeOptions options;
        options.width = width;
        options.height = height;
        options.assetDir = QUELLORA_TEST_ASSETS;
        options.dataDir = dataDir_.string();
        options.threads = kTestThreads;
        runner = std::make_unique<headless::Runner>(options);
        ASSERT_TRUE(runner->start());
    }

    // Runs frames until the running scene's layer is `name`; false after
    // `maxFrames`.
    bool runUntilScene(const std::string& name, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (headless::runningSceneName() == name) return true;
            runner->frames(1);
        }
        return headless::runningSceneName() == name;
    }

    // Launch and go through loading to the title.
    void launchToTitle(int width = 768, int height = 1024) {
        launch(width, height);
        ASSERT_TRUE(runUntilScene("MainScene"));
    }

    template <class T>
    T* layer() {
        return headless::runningLayer<T>();
    }

    std::size_t missingAssetLines() const {
        std::size_t n = 0;
        for (const auto& line : runner->logLines())
            if (line.rfind("missing asset:", 0) == 0) ++n;
        return n;
    }

    qe::Vec2 worldCentre(qe::Node* node) const {
        qe::Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }

    void tapNode(qe::Node* node) {
        qe::Vec2 p = worldCentre(node);
        runner->tap(p.x, p.y);
    }

    std::unique_ptr<headless::Runner> runner;
    std::filesystem::path dataDir_;
};
