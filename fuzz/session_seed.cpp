// Writes a script as a session fuzzer input: the seeds that walk into each
// stage, so the fuzzer starts from inputs that reach every touch handler.
//   session_seed WxH < SCRIPT > INPUT
#include <cstdio>
#include <iostream>
#include <iterator>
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
    const std::string bytes = session::encode(commands, w, h);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return 0;
}
