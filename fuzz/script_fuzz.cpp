// The headless script parser: whatever it accepts is bounded, and an error
// is one short line.
#include <cmath>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<headless::Command> commands;
    std::string error;
    if (!headless::parseScript(text, commands, error)) {
        if (error.size() > 300 || error.find('\n') != std::string::npos) __builtin_trap();
        return 0;
    }
    for (const auto& c : commands)
        for (float a : c.args)
            if (!std::isfinite(a) || std::fabs(a) > headless::kMaxCoordinate) __builtin_trap();
    return 0;
}
