// Writes a script as a session fuzzer input: the seeds that walk into each
// stage, and the seeds that start in a stage and work its lists and
// figures, so the fuzzer starts from inputs that reach every touch handler.
//   session_seed WxH < SCRIPT > INPUT
// A line "# start: stage K" starts the input in the K-th stage of the stage
// table (session_codec.h); without one it starts at the title.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/common/game_runtime.h"
#include "session_codec.h"

int main(int argc, char** argv) {
    int w = 0, h = 0;
    if (argc != 2 || !parseSize(argv[1], w, h)) {
        std::fprintf(stderr, "usage: session_seed WxH < SCRIPT > INPUT\n");
        return 2;
    }
    const std::string text{std::istreambuf_iterator<char>(std::cin), {}};
    std::vector<headless::Command> commands;
    std::string error;
    if (!headless::parseScript(text, commands, error)) {
        std::fprintf(stderr, "session_seed: %s\n", error.c_str());
        return 2;
    }
    int start = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("# start: stage ", 0) == 0) start = std::atoi(line.c_str() + 15);
    if (start < 0 || start > 255) {
        std::fprintf(stderr, "session_seed: no stage %d\n", start);
        return 2;
    }
    const std::string bytes = session::encode(start, commands, w, h);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return 0;
}
