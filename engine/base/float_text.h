// The shortest decimal that reads back as the same float, for standard
// libraries whose std::to_chars has no floating-point overloads (the
// browser build's). Among the shortest the one nearest the value, as
// std::to_chars picks it, so both builds write the same numbers.
#pragma once

#include <string>

namespace qe {

// Finite values only; e.g. "0.1" for 0.1f, "1e+10" for 1e10f.
std::string shortestDecimal(float value);

}  // namespace qe
