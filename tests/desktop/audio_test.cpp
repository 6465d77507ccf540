// The desktop sound: a sound file that cannot be decoded costs one log line
// in our words, however often it is asked for, and nothing of the decoders'
// own reaches the terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/desktop/sdl_api.h"
#include "platform/desktop/sdl_audio_backend.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Standard error into a file for the life of the object.
class StderrToFile {
public:
    explicit StderrToFile(const fs::path& file) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        std::FILE* f = std::fopen(file.c_str(), "w");
        ::dup2(::fileno(f), 2);
        std::fclose(f);
    }
    ~StderrToFile() {
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
    }

private:
    int saved_ = -1;
};

}  // namespace

TEST(SdlAudio, ABrokenSoundIsOneLineInOurWordsAndTriedOnce) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string problem;
    if (!loadSdl(problem)) GTEST_SKIP() << problem;
    const fs::path dir =
        fs::temp_directory_path() / ("quellora-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Bytes no decoder takes (as an effect and as music), and MPEG frame
    // headers with nothing sane after them.
    std::ofstream(dir / "junk.mp3", std::ios::binary) << std::string(4000, '\x5a');
    std::string frames;
    for (int i = 0; i < 50; ++i)
        frames += std::string("\xff\xfb\x90\x64", 4) + std::string(413, char(i * 7));
    std::ofstream(dir / "frames.mp3", std::ios::binary) << frames;
    std::ofstream(dir / "music.mp3", std::ios::binary) << std::string(4000, '\x5a');

    std::mutex mutex;
    std::vector<std::string> lines;
    qe::EngineContext::current().setLogSink([&](qe::LogLevel, const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    });
    {
        StderrToFile quiet(dir / "stderr.txt");
        SdlAudioBackend audio;
        if (!audio.isOpen()) GTEST_SKIP() << "no dummy audio device";
        for (int press = 0; press < 5; ++press)
            for (const char* name : {"junk.mp3", "frames.mp3"})
                audio.playEffect(name, (dir / name).string());
        for (int scene = 0; scene < 3; ++scene)
            audio.playMusic("street.mp3", (dir / "music.mp3").string(), true);
    }
    qe::EngineContext::current().setLogSink(nullptr);
    const std::string console = slurp(dir / "stderr.txt");
    fs::remove_all(dir);
    // Each broken file once, in a line of ours that says what the decoder said.
    for (const char* name : {"junk.mp3", "frames.mp3", "music.mp3"}) {
        int naming = 0;
        for (const auto& line : lines) naming += line.find(name) != std::string::npos;
        EXPECT_EQ(naming, 1) << name;
    }
    for (const auto& line : lines) EXPECT_EQ(line.rfind("audio: ", 0), 0u) << line;
    EXPECT_EQ(console, "");
}
