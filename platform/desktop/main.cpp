// quellora: the desktop game in a window, or with --headless the same game
// driven by a script at fixed 1/60 s steps.
#include <cstdio>
#include <cstring>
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

int runHeadless(const RuntimeOptions& options, const std::string& scriptFile) {
    std::string text;
    if (scriptFile == "-") {
        std::ostringstream all;
        all << std::cin.rdbuf();
        text = all.str();
    } else {
        std::ifstream in(scriptFile);
        if (!in) {
            std::fprintf(stderr, "quellora: cannot read script %s\n", scriptFile.c_str());
            return 2;
        }
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    std::vector<headless::Command> commands;
    std::string error;
    if (!headless::parseScript(text, commands, error)) {
        std::fprintf(stderr, "quellora: %s: %s\n", scriptFile.c_str(), error.c_str());
        return 2;
    }
    headless::Runner runner(options);
    if (!runner.start()) return 1;
    if (!runner.run(commands, std::cout, error)) {
        std::fprintf(stderr, "quellora: %s: %s\n", scriptFile.c_str(), error.c_str());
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
            if (i + 1 >= argc) {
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
                std::fprintf(stderr, "quellora: bad --size '%s' (expected WxH, e.g. 768x1024)\n",
                             v.c_str());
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
            std::fprintf(stderr, "quellora: unknown option '%s'\n", a.c_str());
            usage(stderr);
            return 2;
        }
    }
    if (headlessMode) {
        if (script.empty()) {
            std::fprintf(stderr,
                         "quellora: --headless needs --script FILE (or - for standard input)\n");
            return 2;
        }
        return runHeadless(options.runtime, script);
    }
    if (!script.empty()) {
        std::fprintf(stderr, "quellora: --script only works with --headless\n");
        return 2;
    }
    return runDesktop(options);
}
