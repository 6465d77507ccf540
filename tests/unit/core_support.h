// Shared by the core tests: a director reset around every test, captured
// log lines, a scratch folder, and nodes that report what happens to them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine.h"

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

class LogCapture {
public:
    LogCapture() {
        old_ = qe::setLogSink([this](qe::LogLevel level, const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
            levels_.push_back(level);
        });
    }
    ~LogCapture() { qe::setLogSink(old_); }
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::vector<qe::LogLevel> levels() const {
        std::lock_guard lock(mutex_);
        return levels_;
    }
    int count(const std::string& part) const {
        int n = 0;
        for (auto& l : lines())
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<qe::LogLevel> levels_;
    qe::LogSink old_;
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
