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
    // Made on the first call, on the thread that runs the inputs.
    static qe::EngineContext context(1);
    static const qe::EngineContext::Use use(context);
    static const bool done = [] {
        context.setLogSink([](qe::LogLevel, const std::string&) {});
        return true;
    }();
    (void)done;
}
}  // namespace fuzz
