// quellora: the desktop game in a window, or with --headless the same game
// driven by a script at fixed 1/60 s steps.
#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "base/engine_context.h"
#include "platform/desktop/desktop_app.h"
#include "platform/headless/headless_runner.h"

namespace {

void usage(FILE* to) {
    std::fprintf(
        to,
        "usage: quellora [--size=WxH] [--data=DIR] [--assets=DIR] [--record=FILE]\n"
        "       quellora --headless --script=FILE|- [--size=WxH] [--data=DIR] [--assets=DIR]\n");
}

void help() {
    usage(stdout);
    std::fputs(
        "A children's beauty-salon game, played with the mouse or a touchscreen.\n"
        "\n"
        "Options (a value follows as --size=WxH or --size WxH):\n"
        "  --size=WxH     the window's size in points, 1x1 to 8192x8192 (default 768x1024)\n"
        "  --data=DIR     keep the settings file in DIR (default $XDG_CONFIG_HOME/quellora)\n"
        "  --assets=DIR   use the asset tree in DIR instead of the installed one\n"
        "  --record=FILE  write the session as a script that --headless replays\n"
        "  --headless     run without a window or sound, at fixed 1/60 s steps\n"
        "  --script=FILE  the script --headless runs (- reads standard input)\n"
        "  -h, --help     show this help and exit\n"
        "  --version      show the version and exit\n"
        "\n"
        "Keys:\n"
        "  Esc, Backspace  back: from a stage to the street; on the title and in the\n"
        "                  street it asks whether to quit\n"
        "  F11             full screen on and off\n"
        "  F12             keep a picture of the screen in the pictures folder\n"
        "                  ($XDG_PICTURES_DIR, else ~/Pictures)\n"
        "\n"
        "The manual page (man 6 quellora) describes the script lines.\n",
        stdout);
}

// An argument as it goes into a message: as every path in a message, short
// and with its control characters escaped.
std::string shown(const std::string& text) { return qe::shownPath(text); }

// Larger than any script a person or the monkey writes; reading stops there,
// so a script naming something endless (/dev/zero) ends too.
constexpr std::size_t kMaxScriptBytes = std::size_t(256) << 20;

// Appends to text, so the caller passes it empty. On false, problem holds the whole message and
// text may already contain part of the script.
bool readScript(const std::string& scriptFile, std::string& text, std::string& problem) {
    std::error_code ec;
    // A folder can open like a file and fail only at the first read, so it is caught here with a
    // clearer message. The error_code form doesn't throw: a missing path just gives false and is
    // reported by the open below.
    if (scriptFile != "-" && std::filesystem::is_directory(scriptFile, ec)) {
        problem = "script '" + shown(scriptFile) + "' is a folder";
        return false;
    }
    // Declared outside the branch because the stream reference below may refer to it until the
    // function returns.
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
    // The last read is usually short and sets the fail bit, so gcount decides whether it still
    // brought data. A script of 70000 bytes comes as 65536, then a failed read with 4464 that is
    // still appended, then one with 0 that ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, std::size_t(in.gcount()));
        // Tested after the append, so text can pass the limit by at most one chunk; a script of
        // exactly 256 MiB is accepted.
        if (text.size() > kMaxScriptBytes) {
            problem = "script '" + shown(scriptFile) + "' is larger than 256 MiB";
            return false;
        }
    }
    // Reaching the end sets the eof and fail bits too, so only the bad bit tells a real read error
    // from a normal finish.
    if (in.bad()) {
        problem = "cannot read script '" + shown(scriptFile) + "'";
        return false;
    }
    return true;
}

// Returns 2 when the script cannot be read, parsed or run to its end, and 1 when the game itself
// does not start.
int runHeadless(const RuntimeOptions& options, const std::string& scriptFile) {
    std::string text, problem;
    if (!readScript(scriptFile, text, problem)) {
        std::fprintf(stderr, "quellora: %s\n", problem.c_str());
        return 2;
    }
    std::vector<headless::Command> commands;
    std::string error;
    // The whole script is parsed before the runner exists, so a syntax error in its last line is
    // reported without any of it being played.
    if (!headless::parseScript(text, commands, error)) {
        std::fprintf(stderr, "quellora: %s: %s\n", shown(scriptFile).c_str(), error.c_str());
        return 2;
    }
    headless::Runner runner(options);
    if (!runner.start()) return 1;
    // What the run reports goes to standard output and errors go to stderr, so the two can be
    // redirected separately.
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
    // Numbering starts at 256, above every character code, so a long option can't be mistaken for
    // 'h', ':' or '?' in the loop below.
    enum : int { kSize = 256, kData, kAssets, kRecord, kHeadless, kScript, kVersion };
    const option longOptions[] = {
        {"size", required_argument, nullptr, kSize},
        {"data", required_argument, nullptr, kData},
        {"assets", required_argument, nullptr, kAssets},
        {"record", required_argument, nullptr, kRecord},
        {"headless", no_argument, nullptr, kHeadless},
        {"script", required_argument, nullptr, kScript},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, kVersion},
        {nullptr, 0, nullptr, 0},
    };
    // Searches the long names first, so 'h' is named --help in messages; a value outside the table
    // is taken as a short option's letter.
    auto nameOf = [&](int value) {
        for (const option& o : longOptions)
            if (o.name && o.val == value) return std::string("--") + o.name;
        return std::string("-") + char(value);
    };
    // getopt_long's own messages are replaced by ours: one line each, exit 2.
    opterr = 0;
    // The leading colon in ":h" makes a missing value come back as ':' instead of '?', which lets
    // the two mistakes have different messages.
    for (int c; (c = getopt_long(argc, argv, ":h", longOptions, nullptr)) != -1;) {
        if (c == '?') {
            // optopt is the option's value when it was given a value it
            // takes none of (--headless=x), else 0 for a long option nobody
            // knows (or an ambiguous abbreviation) or the unknown letter.
            const std::string word = argv[optind - 1];
            // A non-zero optopt alone is not enough, since an unknown letter sets it too; the
            // leading dashes tell --headless=x from -x.
            if (optopt && word.rfind("--", 0) == 0) {
                std::fprintf(stderr, "quellora: %s takes no value\n", nameOf(optopt).c_str());
            } else {
                // An unknown long option is cut at its equals sign, so --foo=3 is reported as
                // --foo; without one, find gives npos and the whole word stays.
                const std::string unknown =
                    optopt ? "-" + std::string(1, char(optopt)) : word.substr(0, word.find('='));
                std::fprintf(stderr, "quellora: unknown option '%s' (see --help)\n",
                             shown(unknown).c_str());
            }
            return 2;
        }
        // An empty value, as in --size=, counts as missing. In that case c is the option itself,
        // while for ':' it is in optopt. optarg is null for options that take no value, hence the
        // test before reading it.
        if (c == ':' || (optarg && !*optarg)) {
            std::fprintf(stderr, "quellora: %s needs a value\n",
                         nameOf(c == ':' ? optopt : c).c_str());
            return 2;
        }
        // Rules that involve several options wait until the loop ends, so the order on the command
        // line doesn't matter there. A repeated option keeps its last value, and --help or
        // --version returns before later arguments are looked at.
        switch (c) {
            case kSize:
                if (!parseSize(optarg, options.runtime.width, options.runtime.height)) {
                    std::fprintf(stderr,
                                 "quellora: bad --size '%s' (expected WxH from 1x1 to %dx%d, e.g. "
                                 "768x1024)\n",
                                 shown(optarg).c_str(), kMaxSide, kMaxSide);
                    return 2;
                }
                break;
            case kData:
                options.runtime.dataDir = optarg;
                break;
            case kAssets:
                options.runtime.assetDir = optarg;
                break;
            case kRecord:
                options.recordFile = optarg;
                break;
            case kHeadless:
                headlessMode = true;
                break;
            case kScript:
                script = optarg;
                break;
            case 'h':
                help();
                return 0;
            case kVersion:
                std::printf("quellora %s\nCopyright 2026 The Quellora authors; MIT licence.\n",
                            QUELLORA_VERSION);
                return 0;
        }
    }
    // The game takes no file names; whatever is left (after "--" too) is a mistake.
    if (optind < argc) {
        std::fprintf(stderr, "quellora: unexpected argument '%s' (see --help)\n",
                     shown(argv[optind]).c_str());
        return 2;
    }
    if (std::string problem = checkOptions(options.runtime); !problem.empty()) {
        std::fprintf(stderr, "quellora: %s\n", problem.c_str());
        return 2;
    }
    if (headlessMode) {
        // Empty can only mean that --script was not given, because the loop has already refused an
        // empty value.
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
    // The window's engine, on this thread: a pool on every usable core, the
    // log on stderr, the system clock. (The headless runner makes its own.)
    qe::EngineContext context(options.runtime.threads);
    // Declared after context and so destroyed before it. Both outlast runDesktop, whose screenshot
    // writers keep a pointer to the current context until they are joined.
    qe::EngineContext::Use use(context);
    return runDesktop(options);
}
