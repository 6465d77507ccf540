// quellora: the desktop game in a window, or with --headless the same game
// driven by a script at fixed 1/60 s steps.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/desktop/desktop_app.h"
#include "platform/headless/headless_runner.h"

namespace {

void usage(FILE* to) {
    std::fprintf(
        to,
        "usage: quellora [--size WxH] [--data DIR] [--assets DIR] [--record FILE]\n"
        "       quellora --headless --script FILE|- [--size WxH] [--data DIR] [--assets DIR]\n");
}

// An argument as it goes into a message: as every path in a message, short
// and with its control characters escaped.
std::string shown(const std::string& text) { return qe::shownPath(text); }

// Larger than any script a person or the monkey writes; reading stops there,
// so a script naming something endless (/dev/zero) ends too.
constexpr std::size_t kMaxScriptBytes = std::size_t(256) << 20;

bool readScript(const std::string& scriptFile, std::string& text, std::string& problem) {
    std::error_code ec;
    if (scriptFile != "-" && std::filesystem::is_directory(scriptFile, ec)) {
        problem = "script '" + shown(scriptFile) + "' is a folder";
        return false;
    }
    std::ifstream file;
    if (scriptFile != "-") {
        file.open(scriptFile, std::ios::binary);
        if (!file) {
            problem = "cannot read script '" + shown(scriptFile) + "': " + std::strerror(errno);
            return false;
        }
    }
    std::istream& in = scriptFile == "-" ? std::cin : file;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, std::size_t(in.gcount()));
        if (text.size() > kMaxScriptBytes) {
            problem = "script '" + shown(scriptFile) + "' is larger than 256 MiB";
            return false;
        }
    }
    if (in.bad()) {
        problem = "cannot read script '" + shown(scriptFile) + "'";
        return false;
    }
    return true;
}

int runHeadless(const RuntimeOptions& options, const std::string& scriptFile) {
    std::string text, problem;
    if (!readScript(scriptFile, text, problem)) {
        std::fprintf(stderr, "quellora: %s\n", problem.c_str());
        return 2;
    }
    std::vector<headless::Command> commands;
    std::string error;
    if (!headless::parseScript(text, commands, error)) {
        std::fprintf(stderr, "quellora: %s: %s\n", shown(scriptFile).c_str(), error.c_str());
        return 2;
    }
    headless::Runner runner(options);
    if (!runner.start()) return 1;
    if (!runner.run(commands, std::cout, error)) {
        std::fprintf(stderr, "quellora: %s: %s\n", shown(scriptFile).c_str(), error.c_str());
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    DesktopOptions options;
    bool headlessMode = false;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || !argv[i + 1][0]) {
                std::fprintf(stderr, "quellora: %s needs a value\n", a.c_str());
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            headlessMode = true;
        } else if (a == "--script") {
            if (!value(script)) return 2;
        } else if (a == "--size") {
            if (!value(v)) return 2;
            if (!parseSize(v, options.runtime.width, options.runtime.height)) {
                std::fprintf(stderr,
                             "quellora: bad --size '%s' (expected WxH from 1x1 to %dx%d, e.g. "
                             "768x1024)\n",
                             shown(v).c_str(), kMaxSide, kMaxSide);
                return 2;
            }
        } else if (a == "--data") {
            if (!value(options.runtime.dataDir)) return 2;
        } else if (a == "--assets") {
            if (!value(options.runtime.assetDir)) return 2;
        } else if (a == "--record") {
            if (!value(options.recordFile)) return 2;
        } else if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "quellora: unknown option '%s' (see --help)\n", shown(a).c_str());
            return 2;
        }
    }
    if (std::string problem = checkOptions(options.runtime); !problem.empty()) {
        std::fprintf(stderr, "quellora: %s\n", problem.c_str());
        return 2;
    }
    if (headlessMode) {
        if (script.empty()) {
            std::fprintf(stderr,
                         "quellora: --headless needs --script FILE (or - for standard input)\n");
            return 2;
        }
        if (!options.recordFile.empty())
            std::fprintf(
                stderr,
                "quellora: --record is ignored with --headless (the script is the record)\n");
        return runHeadless(options.runtime, script);
    }
    if (!script.empty()) {
        std::fprintf(stderr, "quellora: --script only works with --headless\n");
        return 2;
    }
    return runDesktop(options);
}
