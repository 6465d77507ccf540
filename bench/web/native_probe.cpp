// The native side of the page benchmark (bench/web/page_bench.mjs): plays a
// headless script to bring the game to a state, then times frames there
// with the same probe the web page's test door runs, on one thread.
//   quellora_frame_probe --assets DIR --script FILE --kind whole|rest|paint
//                        [--frames N] [--size WxH]
// Prints one JSON line: {"kind": ..., "frames": N, "median_ms": ...}.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/frame_probe.h"
#include "platform/headless/script.h"

int main(int argc, char** argv) {
    RuntimeOptions options;
    options.dataDir = "/tmp/quellora-frame-probe";
    std::string scriptFile, kindName = "rest";
    int frames = 120;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--assets") {
            options.assetDir = v;
        } else if (a == "--script") {
            scriptFile = v;
        } else if (a == "--kind") {
            kindName = v;
        } else if (a == "--frames") {
            frames = std::atoi(v.c_str());
        } else if (a == "--size") {
            if (!parseSize(v, options.width, options.height)) {
                std::fprintf(stderr, "bad --size %s\n", v.c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    frameprobe::Kind kind;
    if (!frameprobe::kindFromName(kindName, kind) || frames < 1 || scriptFile.empty()) {
        std::fprintf(stderr,
                     "usage: quellora_frame_probe --assets DIR --script FILE "
                     "--kind whole|rest|paint [--frames N] [--size WxH]\n");
        return 2;
    }
    std::ifstream in(scriptFile);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<headless::Command> commands;
    std::string error;
    if (!in || !headless::parseScript(text.str(), commands, error)) {
        std::fprintf(stderr, "%s: %s\n", scriptFile.c_str(), in ? error.c_str() : "cannot read");
        return 2;
    }
    headless::Runner runner(options);
    if (!runner.start()) return 1;
    qe::Director::instance().setDrawThreads(1);
    std::ostringstream states;
    if (!runner.run(commands, states, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const double ms = frameprobe::medianFrameMs(runner, kind, frames);
    std::printf("{\"kind\": \"%s\", \"frames\": %d, \"median_ms\": %.4f, \"scene\": \"%s\"}\n",
                kindName.c_str(), frames, ms, headless::runningSceneName().c_str());
    return 0;
}
