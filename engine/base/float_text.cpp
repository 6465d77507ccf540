#include "base/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qe {

namespace {

// The p-digit decimal M * 10^E as text.
std::string decimal(long long mantissa, int exponent) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%llde%d", mantissa, exponent);
    return buf;
}

}  // namespace

std::string shortestDecimal(float value) {
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // At each length, the nearest decimal of that many digits (printf
    // rounds exact ties to even, as std::to_chars does), else one of its
    // neighbours: near a power of two the float's rounding interval is
    // lopsided, and a neighbour may read back where the nearest does not.
    // Both neighbours cannot, with the nearest between them failing.
    const double x = value;
    for (int digits = 1; digits <= 9; ++digits) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, x);
        // buf: [-]D.DDDDe[+-]XX
        long long mantissa = 0;
        const char* p = buf;
        const bool negative = *p == '-';
        if (negative) ++p;
        for (; *p && *p != 'e'; ++p)
            if (*p != '.') mantissa = mantissa * 10 + (*p - '0');
        const int exponent = std::atoi(p + 1) - (digits - 1);
        std::string best;
        for (long long m : {mantissa, mantissa - 1, mantissa + 1}) {
            if (m <= 0) continue;
            const std::string text = decimal(negative ? -m : m, exponent);
            if (std::strtof(text.c_str(), nullptr) == value) {
                best = text;
                break;
            }
        }
        if (best.empty()) continue;
        // Written without an exponent where that is no longer (as
        // std::to_chars does), a whole number is written in full: digits
        // that the shortest form would leave as zeros are the value's own.
        const long long chosen = std::llabs(std::atoll(best.c_str()));
        const int n = int(std::to_string(chosen).size());
        const int e = std::atoi(best.c_str() + best.find('e') + 1);
        if (e > 0 && n + e <= n + (n > 1 ? 1 : 0) + 4) {
            std::snprintf(buf, sizeof buf, "%.0f", x);
            return buf;
        }
        return best;
    }
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.9g", x);
    return buf;
}

}  // namespace qe
