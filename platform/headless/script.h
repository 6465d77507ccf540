// The scripted-play language of the headless runner. One command per line,
// '#' starts a comment, coordinates in window points (origin bottom-left):
//   wait SECONDS | tap X Y | down X Y | move X Y | up X Y |
//   drag X1 Y1 X2 Y2 SECONDS | back | background | foreground |
//   shot FILE.png | state
#pragma once

#include <string>
#include <vector>

namespace headless {

struct Command {
    enum Kind { Wait, Tap, Down, Move, Up, Drag, Back, Background, Foreground, Shot, State };
    Kind kind;
    int line;            // 1-based line in the script
    float args[5] = {};  // numbers, in the order written
    std::string file;    // shot
};

// Durations (wait, drag) are at most an hour of game time: anything longer
// is a mistake, and its frame count must fit an int.
constexpr double kMaxSeconds = 3600;
// Coordinates are at most this far from the origin (a million windows away).
constexpr double kMaxCoordinate = 1e9;

// Parses a whole script (a leading UTF-8 byte-order mark is skipped).
// Numbers are plain decimals. On a bad line returns false and sets `error`
// to a message naming the line, echoing at most a short prefix of it.
bool parseScript(const std::string& text, std::vector<Command>& out, std::string& error);

}  // namespace headless
