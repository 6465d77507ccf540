// The JSON library as the game and the front ends see it: one alias, keys
// kept in the order they are written so dumps read like the code.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "base/float_text.h"

namespace qe {

using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as the same float, so
// 0.1f dumps as 0.1 and not as its double expansion.
inline double jsonNumber(float value) {
#if defined(__cpp_lib_to_chars)
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, value);
    if (ec != std::errc()) return double(value);
    *end = '\0';
    return std::strtod(buf, nullptr);
#else
    if (!std::isfinite(value)) return double(value);
    return std::strtod(shortestDecimal(value).c_str(), nullptr);
#endif
}

}  // namespace qe
