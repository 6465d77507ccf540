// Shared by the harnesses: an engine context for the fuzzing thread, whose
// log goes nowhere (a damaged input is meant to be logged; printing each
// line would only slow the run down).
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/engine_context.h"
#include "base/log.h"

namespace fuzz {
inline void quietLog() {
    // Made on the first call, on the thread that runs the inputs; never
    // destroyed, as the harness never ends but by exiting.
    static const bool done = [] {
        auto* context = new qe::EngineContext(1);
        new qe::EngineContext::Use(*context);
        context->setLogSink([](qe::LogLevel, const std::string&) {});
        return true;
    }();
    (void)done;
}
}  // namespace fuzz
