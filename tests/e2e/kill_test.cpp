// The one stored value survives the game being killed at any moment: a
// process toggling the sound switch as fast as it can is killed (SIGKILL)
// at random times; after each kill the settings file holds 0 or 1, and the
// next start reads that value.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Starts the game on `script` with stdout to `out`; returns its pid.
pid_t start(const fs::path& script, const fs::path& data, const fs::path& out) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            ::_exit(126);
        ::execl(QUELLORA_EXE, QUELLORA_EXE, "--headless", "--script", script.c_str(), "--data",
                data.c_str(), "--assets", QUELLORA_TEST_ASSETS, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(KillWhileToggling, TheStoredSoundSwitchIsAlwaysZeroOrOne) {
    std::string tmpl = (fs::temp_directory_path() / "quellora-kill-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(tmpl.data()));
    const fs::path dir = tmpl, data = dir / "data";
    // Title, street, spread the fan, then the sound button over and over.
    std::ostringstream storm;
    storm << "wait 1.5\ntap 587 491\nwait 1.2\ntap 62 819\nwait 0.3\n";
    for (int i = 0; i < 5000; ++i) storm << "tap 62 709\n";
    std::ofstream(dir / "toggle.txt") << storm.str();
    std::ofstream(dir / "check.txt") << "state\n";

    std::mt19937 random(20261223);
    // The kill comes a random time after the storm has begun (the file has
    // been written since the start), however long loading takes on a busy
    // machine.
    std::uniform_int_distribution<int> after(0, 400);  // ms
    int kills = 0, seen[2] = {0, 0};
    // CI kills 8 times; QUELLORA_KILL_ROUNDS=N for a longer run by hand.
    const char* env = std::getenv("QUELLORA_KILL_ROUNDS");
    const int rounds = env ? std::max(1, std::atoi(env)) : 8;
    for (int round = 0; round < rounds; ++round) {
        std::error_code ec;
        const auto before = fs::last_write_time(data / "settings.txt", ec);
        pid_t pid = start(dir / "toggle.txt", data, dir / "out.txt");
        ASSERT_GT(pid, 0);
        int status = 0;
        for (int ms = 0; ms < 30000; ms += 5) {
            auto now = fs::last_write_time(data / "settings.txt", ec);
            if (!ec && now != before) break;
            if (::waitpid(pid, &status, WNOHANG) == pid) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(after(random)));
        if (::kill(pid, 0) == 0 && ::waitpid(pid, &status, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ++kills;
        }
        // Before the first toggle there may be no file yet: the default.
        int stored = 0;
        if (fs::exists(data / "settings.txt")) {
            const std::string text = slurp(data / "settings.txt");
            ASSERT_TRUE(text == "VoiceState=0\n" || text == "VoiceState=1\n")
                << "round " << round << ": '" << text << "'";
            stored = text[11] - '0';
        }
        ++seen[stored];
        pid_t check = start(dir / "check.txt", data, dir / "state.txt");
        ASSERT_EQ(::waitpid(check, &status, 0), check);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        auto state = nlohmann::json::parse(slurp(dir / "state.txt"));
        EXPECT_EQ(state["globals"]["m_nVoiceState"], stored) << "round " << round;
    }
    EXPECT_EQ(kills, rounds);  // every round ends in a kill mid-storm
    std::printf("%d kills; stored 0: %d, 1: %d\n", kills, seen[0], seen[1]);
    fs::remove_all(dir);
}
