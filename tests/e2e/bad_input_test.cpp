// Bad input through the real executable: every bad command line and every
// screenshot that cannot be written gives one line naming the problem and
// exit code 2, never a crash or silence.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine.h"
#include "launcher.h"

namespace fs = std::filesystem;
using e2e::Outcome;

namespace {

// Runs the real executable with faulty options, scripts and screenshot paths and checks exit code,
// stderr and stdout. The fixture gives each test a fresh scratch folder with a short script, a
// plain file and two folders, and its run() writes that folder's path over the {D} markers before
// e2e::run starts the process. The refusal tests walk tables that pair an input with a piece of
// the message it must give. The others hold the accepted side: option spellings, help and version.
class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "quellora-bad-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer, and
        // dir can be taken from tmpl only afterwards.
        ASSERT_TRUE(::mkdtemp(tmpl.data()));
        dir = tmpl;
        // The temporary stream closes at the end of the statement, so the script is on disk before
        // a child opens it. Its single state command is why a successful run prints one line.
        std::ofstream(dir / "script.txt") << "wait 0.1\nstate\n";
        // Stands where --data and --assets expect a folder, and as the parent of a folder that
        // then cannot be created.
        std::ofstream(dir / "afile") << "not a folder";
        fs::create_directories(dir / "empty");
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // `args` is a shell fragment; {D} stands for the scratch folder.
    Outcome run(std::string args, const std::string& input = "") {
        // Each pass replaces one marker, so the two in kRun both become the scratch path. Only
        // args is expanded; a path inside input has to be built from dir by the caller.
        for (std::size_t at; (at = args.find("{D}")) != std::string::npos;)
            args.replace(at, 3, dir.string());
        return e2e::run(args, input);
    }
    fs::path dir;
};

// Must stay above kRun, which copies it during start-up in order of definition. It begins with a
// space, so it can be appended straight after a value.
const std::string kAssets = e2e::assetsArg();
const std::string kRun = "--headless --script {D}/script.txt --data {D}/data" + kAssets;

// Counts newline characters, so a last line without its newline is not counted.
std::size_t lines(const std::string& text) {
    std::size_t n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

}  // namespace

TEST_F(BadInput, EveryBadCommandLineIsOneLineAndExitTwo) {
    // Left is the shell fragment, right a piece of the expected message. The quotes are taken off
    // by the shell: '' reaches the program as an empty argument, and ' 768x1024' keeps its leading
    // blank.
    const std::pair<std::string, std::string> cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--headless", "needs --script"},
        {"--script {D}/script.txt", "only works with --headless"},
        {kRun + " --size", "--size needs a value"},
        {kRun + " --size 0x0", "bad --size '0x0'"},
        {kRun + " --size -5x10", "bad --size"},
        {kRun + " --size 99999x99999", "bad --size"},
        {kRun + " --size +768x+1024", "bad --size"},
        {kRun + " --size ' 768x1024'", "bad --size"},
        {kRun + " --size 768x1024junk", "bad --size"},
        {kRun + " --size 768X1024", "bad --size"},
        {kRun + " --size 8193x100", "bad --size"},
        {"--headless --script {D}/absent.txt --data {D}/data" + kAssets, "cannot read script"},
        {"--headless --script {D} --data {D}/data" + kAssets, "is a folder"},
        {"--headless --script '' --data {D}/data" + kAssets, "--script needs a value"},
        {"--headless --script {D}/script.txt --data {D}/afile" + kAssets, "is not a folder"},
        {"--headless --script {D}/script.txt --data {D}/afile/sub" + kAssets, "cannot be created"},
        {"--headless --script {D}/script.txt --data /proc/self/quellora" + kAssets, "--data"},
        {"--headless --script {D}/script.txt --data {D}/data --assets {D}/empty", "no asset tree"},
        {"--headless --script {D}/script.txt --data {D}/data --assets {D}/afile", "not a folder"},
        {"--headless --script {D}/script.txt --data {D}/data --assets {D}/absent", "not a folder"},
        // Values after "=", and what getopt_long adds.
        {kRun + " --size=", "--size needs a value"},
        {kRun + " --size=0x0", "bad --size '0x0'"},
        {kRun + " --size=768x1024=1", "bad --size"},
        {kRun + " --headless=yes", "--headless takes no value"},
        {kRun + " --version=2", "--version takes no value"},
        {kRun + " --s 1x1", "unknown option '--s'"},  // ambiguous: --size or --script
        {kRun + " -x", "unknown option '-x'"},
        {kRun + " extra", "unexpected argument 'extra'"},
        {kRun + " -- --size=1x1", "unexpected argument '--size=1x1'"},
    };
    for (const auto& [args, message] : cases) {
        Outcome r = run(args);
        // A run that crashes has no exit status to report, so it fails here too.
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.err;
        EXPECT_EQ(lines(r.err), 1u) << args << "\n" << r.err;
        EXPECT_NE(r.err.find(message), std::string::npos) << args << "\n" << r.err;
        // Nothing on stdout means the refusal came before the script's state command could print.
        EXPECT_TRUE(r.out.empty()) << args;
    }
    // The smallest window is a window.
    Outcome tiny = run(kRun + " --size 1x1");
    EXPECT_EQ(tiny.exitCode, 0) << tiny.err;
    EXPECT_EQ(lines(tiny.out), 1u);
}

TEST_F(BadInput, OptionsTakeTheirValueAfterAnEqualsSignOrApartAndEndAtTwoDashes) {
    // The frame's size shows in a screenshot's; "--" alone ends the options.
    for (const std::string size : {"--size=384x512", "--size 384x512", "--si=384x512"}) {
        // --si is enough because only --size begins that way, whereas --s in the table above also
        // fits --script. The closing -- has nothing after it and must not count as an argument.
        Outcome r = run("--headless --script=- --data={D}/data " + size + kAssets + " --",
                        "wait 0.1\nshot " + (dir / "shot.png").string() + "\n");
        ASSERT_EQ(r.exitCode, 0) << size << "\n" << r.err;
        qe::RefPtr<qe::Image> shot = qe::Image::fromPngFile((dir / "shot.png").string());
        ASSERT_TRUE(shot) << size;
        EXPECT_EQ(shot->width(), 384) << size;
        EXPECT_EQ(shot->height(), 512) << size;
        // Without this, a later spelling that wrote no file would pass on the previous picture.
        fs::remove(dir / "shot.png");
    }
}

TEST_F(BadInput, HelpListsEveryOptionAndKeyAndVersionTheRelease) {
    Outcome help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.err.empty()) << help.err;
    for (const char* item : {"--size=WxH", "--data=DIR", "--assets=DIR", "--record=FILE",
                             "--headless", "--script=FILE", "-h, --help", "--version", "Esc",
                             "Backspace", "F11", "F12", "man 6 quellora"})
        EXPECT_NE(help.out.find(item), std::string::npos) << item << "\n" << help.out;
    // The short form must give the same text to the byte.
    EXPECT_EQ(run("-h").out, help.out);

    Outcome version = run("--version");
    EXPECT_EQ(version.exitCode, 0);
    // Only the first line is compared, so more text may follow the version. The macro has to be a
    // string literal to join the one before it.
    EXPECT_EQ(version.out.substr(0, version.out.find('\n')), "quellora " QUELLORA_VERSION);
}

TEST_F(BadInput, AScreenshotThatCannotBeWrittenNamesItsPath) {
    std::vector<std::pair<std::string, std::string>> cases = {
        {"/nonexistent/x.png", "cannot write screenshot /nonexistent/x.png"},
        {(dir / "empty").string(), "cannot write screenshot " + (dir / "empty").string()},
    };
    // A full device: a private copy of /dev/full, where the machine allows one.
    const fs::path full = dir / "full";
    // Creating a device node usually needs privileges; where it is refused, this case is left out
    // and the other two still run.
    if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0)
        cases.push_back({full.string(), "could not write screenshot " + full.string()});
    for (const auto& [file, message] : cases) {
        Outcome r = run("--headless --script - --data {D}/data" + kAssets,
                        "wait 0.1\nstate\nshot " + file + "\nstate\n");
        EXPECT_EQ(r.exitCode, 2) << file << "\n" << r.err;
        EXPECT_NE(r.err.find("line 3: " + message), std::string::npos) << r.err;
    }
    struct stat st {};
    if (fs::exists(full)) {
        // If the node is still there it must be a character device, so a writer that put a regular
        // file in its place would fail.
        EXPECT_TRUE(::stat(full.c_str(), &st) == 0 && S_ISCHR(st.st_mode));
    }
}

TEST_F(BadInput, ABadScriptLineIsRefusedWithItsNumberAndAShortEcho) {
    const std::pair<std::string, std::string> cases[] = {
        {"wait 1e9\n", "line 1: duration over"},
        {"state\nwait 0x1p0\n", "line 2: not a number"},
        {"tap 1 nan\n", "line 1: not a number"},
        {"drag 0 0 1 1 -2\n", "line 1: negative duration"},
        {"tap 1 2\n" + std::string(1 << 20, 'z') + "\n", "line 2: unknown command"},
    };
    for (const auto& [script, message] : cases) {
        Outcome r = run("--headless --script - --data {D}/data" + kAssets, script);
        EXPECT_EQ(r.exitCode, 2) << message;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err.substr(0, 200);
        EXPECT_LT(r.err.size(), 300u);
        EXPECT_TRUE(r.out.empty());
    }
    // A byte-order mark from an editor is fine.
    Outcome bom = run("--headless --script - --data {D}/data" + kAssets, "\xEF\xBB\xBFstate\n");
    // The three bytes EF BB BF must be skipped, or the first word would not read as state.
    EXPECT_EQ(bom.exitCode, 0) << bom.err;
    EXPECT_EQ(lines(bom.out), 1u);
}
