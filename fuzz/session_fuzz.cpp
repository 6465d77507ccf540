// Whole sessions: each input, read as script commands (session_codec.h),
// is played through the real game with the real assets, in this process,
// from the title or from a fresh scene of the stage its first byte picks.
// Between inputs the game goes back to a fresh start (start values, no
// stored settings, the clock and the random numbers from the start), so an
// input plays the same way whatever ran before it. A
// "missing asset" line fails the input like a sanitizer report; a hang is
// libFuzzer's -timeout.
//
// QUELLORA_ASSETS names the asset tree (default: the release build's),
// QUELLORA_SESSION_SIZE the window (default 768x1024) and
// QUELLORA_SESSION_FRAMES the most game frames one input may take.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_state.h"
#include "app/navigation.h"
#include "platform/headless/headless_runner.h"
#include "scenes/main_scene.h"
#include "session_codec.h"

#ifndef QUELLORA_FUZZ_ASSETS
#define QUELLORA_FUZZ_ASSETS "assets"
#endif

namespace {

constexpr std::size_t kMaxCommands = 200;

struct Session {
    std::unique_ptr<headless::Runner> runner;
    std::string settings;
    int width = 768, height = 1024;
    long maxFrames = 600;
    std::uint64_t frameAtStart = 0;
};
Session* g_session = nullptr;

const char* env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// Game frames a command takes on the runner.
long framesOf(const headless::Command& c) {
    switch (c.kind) {
        case headless::Command::Tap:
            return 2;
        case headless::Command::Drag:
            return 2 + std::max(1L, std::lround(c.args[4] * 60));
        case headless::Command::Wait:
            return std::lround(c.args[0] * 60);
        case headless::Command::Background:
        case headless::Command::Foreground:
            return 0;
        default:
            return 1;
    }
}

// Back to a fresh title, or a fresh scene of stage `start` (1-based in the
// stage table), ready for touches.
void resetTo(Session& s, int start) {
    auto& director = qe::Director::instance();
    // A finger the last input left down, and a game it left in the background.
    qe::TouchDispatcher::instance().touchCancelled(1, {0, 0});
    s.runner->foreground();
    resetGameState();
    std::error_code ec;
    std::filesystem::remove(s.settings, ec);
    qe::UserDefault::instance().setFilePath(s.settings);
    // Game time from zero (the street seeds its random numbers from the
    // clock); installing the clock also reseeds the generator.
    s.frameAtStart = director.frameCount();
    s.runner->context().setClockSource([&s] {
        return std::int64_t((qe::Director::instance().frameCount() - s.frameAtStart) / 60);
    });
    // resetGameState() cleared m_bStreet, as the street does before it
    // builds a stage.
    if (start > 0)
        director.replaceScene(stages()[std::size_t(start - 1)].scene().get());
    else
        director.replaceScene(MainScene::scene().get());
    // The curtain opens before the buttons take touches.
    s.runner->frames(45);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    auto* s = new Session;
    const std::string size = env("QUELLORA_SESSION_SIZE", "768x1024");
    if (!parseSize(size, s->width, s->height)) {
        std::fprintf(stderr, "session fuzz: bad QUELLORA_SESSION_SIZE '%s'\n", size.c_str());
        std::exit(2);
    }
    s->maxFrames = std::max(60L, std::atol(env("QUELLORA_SESSION_FRAMES", "600")));
    std::string dir = (std::filesystem::temp_directory_path() / "quellora-session-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        std::perror("session fuzz: mkdtemp");
        std::exit(2);
    }
    s->settings = dir + "/settings.txt";
    RuntimeOptions options;
    options.width = s->width;
    options.height = s->height;
    options.assetDir = env("QUELLORA_ASSETS", QUELLORA_FUZZ_ASSETS);
    options.dataDir = dir;
    if (std::string problem = checkOptions(options); !problem.empty()) {
        std::fprintf(stderr, "session fuzz: %s\n", problem.c_str());
        std::exit(2);
    }
    s->runner = std::make_unique<headless::Runner>(options);
    // After the runner's own sink: only what fails an input is printed.
    s->runner->context().setLogSink([](qe::LogLevel, const std::string& line) {
        if (line.rfind("missing asset", 0) == 0) {
            std::fprintf(stderr, "session fuzz: %s\n", line.c_str());
            std::abort();
        }
    });
    if (!s->runner->start()) std::exit(2);
    // Through loading to the title once; every input starts there.
    for (int i = 0; i < 1200 && headless::runningSceneName() != "MainScene"; ++i)
        s->runner->frames(1);
    if (headless::runningSceneName() != "MainScene") {
        std::fprintf(stderr, "session fuzz: the game never reached the title\n");
        std::exit(2);
    }
    g_session = s;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session& s = *g_session;
    std::vector<headless::Command> commands =
        session::decode(data, size, s.width, s.height, kMaxCommands);
    long frames = 0;
    std::size_t keep = 0;
    while (keep < commands.size() && (frames += framesOf(commands[keep])) <= s.maxFrames) ++keep;
    commands.resize(keep);
    resetTo(s, session::startOf(data, size, int(stages().size())));
    std::ostringstream ignored;
    std::string error;
    if (!s.runner->run(commands, ignored, error)) {
        std::fprintf(stderr, "session fuzz: the runner refused a command: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}
