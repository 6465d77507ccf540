// The frames the page benchmark times, as one piece of code for both sides:
// the native probe (bench/web/native_probe.cpp) and the web page's test door
// run it on a game brought to the same state by the same script, so the two
// medians compare the engine's work alone.
#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "director/director.h"
#include "platform/headless/headless_runner.h"

namespace frameprobe {

enum class Kind {
    Whole,  // the whole frame redrawn (a full redraw of what is shown)
    Rest,   // a frame as the game draws it, only what changed
    Paint,  // one finger move, a dab of the held tool, and its frame
};

inline bool kindFromName(const std::string& name, Kind& kind) {
    if (name == "whole") return kind = Kind::Whole, true;
    if (name == "rest") return kind = Kind::Rest, true;
    if (name == "paint") return kind = Kind::Paint, true;
    return false;
}

// Frames not timed first, so that caches and lazily made pictures settle.
constexpr int kWarmFrames = 10;
// Frames are timed in runs of this many: a browser's clock ticks in steps
// of 0.1 ms (5 us when the page is cross-origin isolated), too coarse for a
// frame of a tenth of a millisecond, but not for ten of them.
constexpr int kRunFrames = 10;
// The held tool's finger goes back and forth along this row (window points),
// across the lips of the makeup stage at 768 x 1024.
constexpr float kPaintY = 408, kPaintFrom = 400, kPaintTo = 470, kPaintStep = 3;

// Median milliseconds per frame over runs of kRunFrames, for about `frames`
// frames of `kind` in all. Paint expects a finger down on a tool (a
// script's `down` and `move` lines leave it there).
inline double medianFrameMs(headless::Runner& runner, Kind kind, int frames) {
    using Clock = std::chrono::steady_clock;
    auto& director = qe::Director::instance();
    float x = kPaintFrom;
    auto one = [&] {
        switch (kind) {
            case Kind::Whole:
                director.invalidate();
                runner.frames(1);
                break;
            case Kind::Rest:
                runner.frames(1);
                break;
            case Kind::Paint:
                x = x >= kPaintTo ? kPaintFrom : x + kPaintStep;
                runner.touchMove(x, kPaintY);
                break;
        }
    };
    for (int i = 0; i < kWarmFrames; ++i) one();
    std::vector<double> ms;
    const int runs = std::max(1, frames / kRunFrames);
    ms.reserve(std::size_t(runs));
    for (int r = 0; r < runs; ++r) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kRunFrames; ++i) one();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count() /
                     kRunFrames);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace frameprobe
