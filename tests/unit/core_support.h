// Shared by the core tests: a director reset around every test, a node on a
// running scene, captured log lines, a scratch folder, and nodes that report
// what happens to them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine.h"
#include "log_capture.h"

namespace coretest {

constexpr float kFrame = 1.f / 60.f;

// Every test starts from a torn-down engine with a small window; the
// actions and schedules are stepped directly unless drawing matters.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        qe::Director::instance().reset();
        qe::Director::instance().setFrameSize(64, 96);
    }
    void TearDown() override { qe::Director::instance().reset(); }

    // Outlives the teardown, so probes left on the scene may still write.
    std::vector<std::string> journal;

    // A running scene to hang nodes on.
    qe::Scene* runScene() {
        auto scene = qe::Scene::create();
        qe::Director::instance().runWithScene(scene.get());
        return scene.get();
    }
    // Steps actions and schedules like a frame, without drawing.
    static void step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            qe::ActionManager::instance().update(dt);
            qe::Scheduler::instance().update(dt);
        }
    }
};

using unittest::LogCapture;

// A node hung on a running scene, for tests that act on one node.
class NodeOnSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
        node_ = qe::Node::create();
        scene_->addChild(node_.get());
    }
    qe::Scene* scene_ = nullptr;
    qe::RefPtr<qe::Node> node_;
};

class ScratchDir {
public:
    ScratchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qe_core_XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = tmpl;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path(const std::string& rel) const { return (dir_ / rel).string(); }
    void write(const std::string& rel, const std::string& bytes) const {
        std::filesystem::create_directories((dir_ / rel).parent_path());
        std::ofstream(path(rel), std::ios::binary) << bytes;
    }
    std::string read(const std::string& rel) const {
        std::ifstream in(path(rel), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path dir_;
};

// A node that writes its name into a shared journal when drawn, entered,
// left or destroyed.
class Probe : public qe::Node {
public:
    static qe::RefPtr<Probe> create(std::string name, std::vector<std::string>* journal) {
        return qe::RefPtr<Probe>(new Probe(std::move(name), journal));
    }
    ~Probe() override { note("~"); }
    void draw(qe::Renderer&, const qe::Affine&) override { note(""); }
    void onEnter() override {
        qe::Node::onEnter();
        note("enter ");
    }
    void onExit() override {
        note("exit ");
        qe::Node::onExit();
    }
    void update(float) override { note("update "); }

private:
    Probe(std::string name, std::vector<std::string>* journal) : journal_(journal) {
        setName(std::move(name));
    }
    void note(const std::string& what) {
        if (journal_) journal_->push_back(what + getName());
    }
    std::vector<std::string>* journal_;
};

}  // namespace coretest
