// One row of a paged strip's snap table (see stages/dressing_table.h): the
// reference value's range lo .. hi in window widths, with open or closed
// ends, and the page it selects. Plain data, so the stages' layout headers
// can hold their tables.
#pragma once

struct PageRange {
    double lo, hi;
    bool loClosed, hiClosed;
    int page;
    constexpr bool holds(double a, double w) const {
        return (loClosed ? a >= lo * w : a > lo * w) && (hiClosed ? a <= hi * w : a < hi * w);
    }
};
