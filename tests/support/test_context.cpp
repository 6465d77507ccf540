// Every test runs in an engine context of its own, made before its fixture
// and gone after it, with a pool of four threads whatever the machine has,
// so the bands of a frame are split the same way on a laptop and on a
// one-core builder. Suite set-ups and tear-downs run in one for the whole
// program. A test that needs other threads or its own sink makes its own
// context inside this one (EngineContext::Use nests).
#include <gtest/gtest.h>

#include <memory>

#include "base/engine_context.h"

namespace {

constexpr int kTestThreads = 4;

class TestContexts : public ::testing::EmptyTestEventListener {
    struct Made {
        qe::EngineContext context{kTestThreads};
        qe::EngineContext::Use use{context};
    };
    std::unique_ptr<Made> program_, test_;

    void OnTestProgramStart(const ::testing::UnitTest&) override {
        program_ = std::make_unique<Made>();
    }
    void OnTestStart(const ::testing::TestInfo&) override { test_ = std::make_unique<Made>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { test_.reset(); }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { program_.reset(); }
};

// Registered before main() runs the tests; the list owns the listener.
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestContexts);
    return true;
}();

}  // namespace
