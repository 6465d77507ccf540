// The session fuzzer's input: bytes read as commands of the script
// language, and scripts written back as bytes (the seed corpus is made from
// the benchmark scripts that walk into each stage).
//
// The first byte picks where the session starts (startOf()): 0 the title,
// k a fresh scene of the k-th stage of the stage table (modulo one more
// than the stages), so an input's few seconds of game time go to the
// stage's own touches instead of the walk there. Then one record per
// command, its first byte choosing the command (modulo kOps); missing
// bytes at the end read as zero:
//   tap | down | move | up   X Y          two bytes each, big-endian
//   drag                     X1 Y1 X2 Y2 D   D / 128 s
//   back | background | foreground
//   wait                     S            S / 64 s
// A coordinate below kRims is a point on a line from a tenth of the window
// before it to a tenth after it, so most land inside and some on the rim
// around it; the values from kRims on pick exact edges and far points.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/script.h"

namespace session {

enum Op : std::uint8_t { Tap, Down, Move, Up, Drag, Back, Background, Foreground, Wait, kOps };

constexpr std::uint16_t kRims = 0xFF00;

// The exact places behind the values from kRims on: both edges and the
// points just beside them, the middle, and points far outside.
inline double rim(std::uint16_t v, double extent) {
    const double places[] = {
        0,    extent, -0.5, extent + 0.5, 0.5,    extent - 0.5,   extent / 2, -1e3, extent + 1e3,
        -1e6, 1e6,    -1e9, 1e9,          -0.001, extent + 0.001, 1};
    return places[v & 15];
}

inline double coordinate(std::uint16_t v, double extent) {
    if (v >= kRims) return rim(v, extent);
    return -0.1 * extent + 1.2 * extent * double(v) / double(kRims - 1);
}

inline std::uint16_t toCode(double c, double extent) {
    const double t = (c + 0.1 * extent) / (1.2 * extent) * double(kRims - 1);
    return std::uint16_t(std::clamp(std::lround(t), 0L, long(kRims - 1)));
}

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t word() {
        const std::uint16_t hi = byte();
        return std::uint16_t(hi << 8 | byte());
    }

private:
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
};

// Where the session starts: 0 the title, k in 1..stages the k-th stage.
inline int startOf(const std::uint8_t* data, std::size_t size, int stages) {
    return size == 0 ? 0 : data[0] % (stages + 1);
}

// At most `maxCommands` commands, after the start byte.
inline std::vector<headless::Command> decode(const std::uint8_t* data, std::size_t size, double w,
                                             double h, std::size_t maxCommands) {
    std::vector<headless::Command> out;
    Reader in(data, size);
    in.byte();  // the start
    while (!in.done() && out.size() < maxCommands) {
        headless::Command c{headless::Command::Wait, int(out.size() + 1), {}, {}};
        auto point = [&](int at) {
            c.args[at] = float(coordinate(in.word(), w));
            c.args[at + 1] = float(coordinate(in.word(), h));
        };
        switch (in.byte() % kOps) {
            case Tap:
                c.kind = headless::Command::Tap, point(0);
                break;
            case Down:
                c.kind = headless::Command::Down, point(0);
                break;
            case Move:
                c.kind = headless::Command::Move, point(0);
                break;
            case Up:
                c.kind = headless::Command::Up, point(0);
                break;
            case Drag:
                c.kind = headless::Command::Drag, point(0), point(2);
                c.args[4] = float(in.byte()) / 128;
                break;
            case Back:
                c.kind = headless::Command::Back;
                break;
            case Background:
                c.kind = headless::Command::Background;
                break;
            case Foreground:
                c.kind = headless::Command::Foreground;
                break;
            default:
                c.kind = headless::Command::Wait;
                c.args[0] = float(in.byte()) / 64;
                break;
        }
        out.push_back(c);
    }
    return out;
}

// An input starting at `start` (startOf()) with the commands decode() can
// give back; shot and state lines are left out, and a wait longer than
// decode() allows becomes several.
inline std::string encode(int start, const std::vector<headless::Command>& commands, double w,
                          double h) {
    std::string out;
    auto put = [&](int b) { out += char(std::uint8_t(b)); };
    put(start);
    auto word = [&](std::uint16_t v) { put(v >> 8), put(v & 0xFF); };
    auto point = [&](const float* a) { word(toCode(a[0], w)), word(toCode(a[1], h)); };
    for (const headless::Command& c : commands) {
        switch (c.kind) {
            case headless::Command::Tap:
                put(Tap), point(c.args);
                break;
            case headless::Command::Down:
                put(Down), point(c.args);
                break;
            case headless::Command::Move:
                put(Move), point(c.args);
                break;
            case headless::Command::Up:
                put(Up), point(c.args);
                break;
            case headless::Command::Drag:
                put(Drag), point(c.args), point(c.args + 2);
                put(int(std::clamp(std::lround(c.args[4] * 128), 0L, 255L)));
                break;
            case headless::Command::Back:
                put(Back);
                break;
            case headless::Command::Background:
                put(Background);
                break;
            case headless::Command::Foreground:
                put(Foreground);
                break;
            case headless::Command::Wait:
                for (long left = std::lround(c.args[0] * 64); left > 0; left -= 255)
                    put(Wait), put(int(std::min(left, 255L)));
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace session
