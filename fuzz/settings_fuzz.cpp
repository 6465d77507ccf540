// The settings file reader. What it keeps must be what it would write:
// a kept key is valid and a second read of the rewritten text is clean.
#include <string>

#include "fuzz_support.h"
#include "storage/user_default.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    qe::UserDefault::Parsed parsed = qe::UserDefault::parse(text);
    std::string rewritten;
    for (const auto& [key, value] : parsed.values)
        rewritten += key + "=" + std::to_string(value) + "\n";
    qe::UserDefault::Parsed again = qe::UserDefault::parse(rewritten);
    if (again.badLines != 0 || again.values != parsed.values) __builtin_trap();
    return 0;
}
