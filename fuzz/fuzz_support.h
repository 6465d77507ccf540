// Shared by the harnesses: the log goes nowhere (a damaged input is meant
// to be logged; printing each line would only slow the run down).
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/log.h"

namespace fuzz {
inline void quietLog() {
    static const bool done = [] {
        qe::setLogSink([](qe::LogLevel, const std::string&) {});
        return true;
    }();
    (void)done;
}
}  // namespace fuzz
