// The one way the end-to-end tests start `quellora`: the built executable
// (QUELLORA_EXE) on the test asset tree, its standard streams to files, in a
// process of its own. Arguments are a shell fragment (quote words with
// quoted()), so a test writes a command line as a player would type it,
// bad ones included.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// `path` as one shell word.
std::string quoted(const fs::path& path);

// " --assets '<the test asset tree>'", to append to arguments.
std::string assetsArg();

struct Launch {
    std::string args;              // shell fragment after the executable
    fs::path in, out, err;         // standard streams; empty: /dev/null
    std::vector<std::string> env;  // "NAME=value" set, "NAME" removed
};

// Starts the game and returns its process id (-1 when it cannot start); the
// caller waits for it or kills it.
pid_t start(const Launch& launch);

struct Outcome {
    int exitCode = -1;  // -1: killed by a signal or out of time
    std::string out, err;
    // Every `state` line of standard output, parsed.
    std::vector<Json> states() const;
};

// Runs the game on `args` with `input` on standard input until it exits, in
// a fresh scratch folder of its own for the streams. A run still going after
// `seconds` is killed (exit code -1), so a hang fails its test instead of
// stalling the suite.
Outcome run(const std::string& args, const std::string& input = "",
            std::vector<std::string> env = {}, int seconds = 300);

}  // namespace e2e
