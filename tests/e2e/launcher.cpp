/*
 * Starts the game as a child process for the end-to-end tests and collects what it leaves behind.
 * run() makes a private scratch folder, writes the input there, lets start() fork with the three
 * standard streams tied to files, waits up to a time limit, then reads the files into an Outcome.
 * Outcome::states() later picks the JSON lines out of the captured stdout.
 */
#include "launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

namespace {

// A file that cannot be opened reads as an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// In the child: `fd` reads or writes `path` (/dev/null when empty).
bool redirect(int fd, const fs::path& path, bool write) {
    const char* name = path.empty() ? "/dev/null" : path.c_str();
    const int f = write ? ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644) : ::open(name, O_RDONLY);
    if (f < 0) return false;
    const bool ok = ::dup2(f, fd) == fd;
    ::close(f);
    return ok;
}

}  // namespace

// A quote inside the path closes the string, adds an escaped quote and opens it again: a'b becomes
// 'a'\''b'.
std::string quoted(const fs::path& path) {
    std::string out = "'";
    for (char c : path.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string assetsArg() { return " --assets " + quoted(QUELLORA_TEST_ASSETS); }

// Returns in the parent only, with -1 if fork failed. The child ends in exec or _exit: 126 for a
// failed redirection, 127 for a failed exec.
pid_t start(const Launch& launch) {
    // Through the shell for the fragment's words and quotes; it execs the
    // game, so the process id is the game's.
    const std::string command = "exec " + quoted(QUELLORA_EXE) + " " + launch.args;
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (!redirect(0, launch.in, false) || !redirect(1, launch.out, true) ||
        !redirect(2, launch.err, true))
        ::_exit(126);
    for (const std::string& e : launch.env) {
        // "NAME" removes the variable, "NAME=value" sets it; the split is at the first =, so the
        // value may contain more.
        const auto eq = e.find('=');
        if (eq == std::string::npos)
            ::unsetenv(e.c_str());
        else
            ::setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

std::vector<Json> Outcome::states() const {
    std::vector<Json> states;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') states.push_back(Json::parse(line));
    return states;
}

Outcome run(const std::string& args, const std::string& input, std::vector<std::string> env,
            int seconds) {
    Outcome outcome;
    std::string tmpl = (fs::temp_directory_path() / "quellora-e2e-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return outcome;
    const fs::path dir = tmpl;
    std::ofstream(dir / "in.txt", std::ios::binary) << input;
    const pid_t pid =
        start({args, dir / "in.txt", dir / "out.txt", dir / "err.txt", std::move(env)});
    if (pid > 0) {
        int status = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        pid_t done = 0;
        // waitpid gives 0 while the child runs, its pid once it has ended and -1 on error.
        while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // On timeout the child is killed and reaped, and exitCode keeps its initial value, as it
        // does after death by a signal.
        if (done == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        } else if (done == pid && WIFEXITED(status)) {
            outcome.exitCode = WEXITSTATUS(status);
        }
    }
    outcome.out = slurp(dir / "out.txt");
    outcome.err = slurp(dir / "err.txt");
    // With an error code, a failed clean-up does not throw and the outcome is still returned.
    std::error_code ec;
    fs::remove_all(dir, ec);
    return outcome;
}

}  // namespace e2e
