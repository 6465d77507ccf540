// Two runs of the generator (with different thread counts) must write the
// same bytes, and a repeated run into the same tree must rewrite nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Names ending in 1 or e, every particle texture and description, and the
// button sounds: frames, files, sheets, particles and both sound formats.
const char* const kSubset = "(1|e)\\.png$|^particle_|\\.plist$|^button";

// Keys are paths relative to the root with forward slashes, so trees under different roots can be
// compared by name.
std::map<std::string, std::string> readTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[fs::relative(e.path(), root).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// The single quotes keep the shell from interpreting the | and $ in the pattern. The log lies
// beside the output folder, not in it, so readTree does not pick it up. Returns the status from
// std::system, 0 on success.
int runGenerator(const fs::path& out, int jobs) {
    const std::string cmd = std::string("'") + ASSETGEN_BIN + "' --out '" + out.string() +
                            "' --only '" + kSubset + "' --jobs " + std::to_string(jobs) + " > '" +
                            out.string() + ".log' 2>&1";
    return std::system(cmd.c_str());
}

class Determinism : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root_ = fs::temp_directory_path() / ("assetgen_det_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(Determinism, TwoRunsWriteIdenticalBytesAndARerunTouchesNothing) {
    const fs::path a = root_ / "a", b = root_ / "b";
    ASSERT_EQ(runGenerator(a, 1), 0) << "see " << a << ".log";
    ASSERT_EQ(runGenerator(b, 4), 0) << "see " << b << ".log";
    const auto ta = readTree(a), tb = readTree(b);
    // Guards against a pattern that selects almost nothing, where the comparison would pass
    // without proving much.
    ASSERT_GT(ta.size(), 5u);
    EXPECT_TRUE(ta.count("manifest.txt"));
    // With equal counts, finding each name of the first tree in the second also rules out extra
    // files there.
    ASSERT_EQ(ta.size(), tb.size());
    for (const auto& [name, bytes] : ta) {
        auto it = tb.find(name);
        ASSERT_NE(it, tb.end()) << name << " missing from the second run";
        EXPECT_TRUE(bytes == it->second) << name << " differs between runs";
    }

    std::map<std::string, fs::file_time_type> stamps;
    for (const auto& e : fs::recursive_directory_iterator(a))
        if (e.is_regular_file()) stamps[e.path().string()] = e.last_write_time();
    // Lets the clock move on, so that a file written again would get a visibly different time.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(runGenerator(a, 2), 0);
    for (const auto& [path, when] : stamps)
        EXPECT_EQ(fs::last_write_time(path), when) << path << " was rewritten unchanged";
}

}  // namespace
