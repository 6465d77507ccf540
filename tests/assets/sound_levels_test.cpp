// The built sound files, decoded as a player decodes them, leave the mix its
// headroom: the music with the two loudest effects at their peaks at the
// same instant stays below full scale, and the music keeps its loudness.
#include "art/sound_levels.h"

#include <gtest/gtest.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kMusic = fs::path(QUELLORA_ASSET_DIR) / "music";

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The samples of a 16-bit PCM WAV's data chunk, in -1..1.
std::vector<float> decodeWav(const std::string& b) {
    std::vector<float> out;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const auto u32 = [&](std::size_t i) {
            return std::uint32_t(std::uint8_t(b[i])) | std::uint32_t(std::uint8_t(b[i + 1])) << 8 |
                   std::uint32_t(std::uint8_t(b[i + 2])) << 16 |
                   std::uint32_t(std::uint8_t(b[i + 3])) << 24;
        };
        const std::size_t size = u32(at + 4);
        if (b.compare(at, 4, "data") == 0) {
            for (std::size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < b.size(); i += 2)
                out.push_back(
                    float(std::int16_t(std::uint8_t(b[i]) | std::uint8_t(b[i + 1]) << 8)) /
                    32768.f);
            break;
        }
        at += 8 + size + (size & 1);
    }
    return out;
}

// An MP3 through LAME's own decoder, frame by frame.
std::vector<float> decodeMp3(std::string b) {
    std::vector<float> out;
    hip_t hip = hip_decode_init();
    short left[1152], right[1152];
    auto* data = reinterpret_cast<unsigned char*>(b.data());
    // The whole file in one feed; then each call without new bytes gives
    // out one frame. The first answers are 0 (the Info frame, then a frame
    // held back), and a 0 after the frames means they are all out.
    bool started = false;
    int idle = 0;
    for (std::size_t len = b.size();; len = 0) {
        const int n = hip_decode1(hip, data, len, left, right);
        if (n < 0) break;
        if (n == 0) {
            if (started || ++idle > 4) break;
            continue;
        }
        started = true;
        for (int i = 0; i < n; ++i) out.push_back(float(left[i]) / 32768.f);
    }
    hip_decode_exit(hip);
    return out;
}

struct Level {
    std::string name;
    double peak = 0, rmsDb = -200;
};

Level level(const fs::path& p) {
    const std::string name = p.filename().string();
    const std::vector<float> s = name.ends_with(".mp3") ? decodeMp3(slurp(p)) : decodeWav(slurp(p));
    Level l{name};
    double sum = 0;
    for (float v : s) l.peak = std::max(l.peak, double(std::fabs(v))), sum += double(v) * v;
    if (!s.empty()) l.rmsDb = 10 * std::log10(sum / double(s.size()) + 1e-20);
    return l;
}

// The quietest each track may be: 3 dB under the loudness it is mixed to.
struct Track {
    const char* name;
    double minRmsDb;
};
constexpr Track kTracks[] = {{"street.mp3", -17.6}, {"mianmomake.mp3", -19.0}};

TEST(SoundLevels, MusicAndTwoEffectsAtTheirPeaksStayBelowFullScale) {
    std::vector<Level> music, effects;
    for (const auto& e : fs::directory_iterator(kMusic)) {
        const Level l = level(e.path());
        ASSERT_GT(l.peak, 0.01) << l.name << " decodes to silence";
        const bool track = std::any_of(std::begin(kTracks), std::end(kTracks),
                                       [&](const Track& t) { return l.name == t.name; });
        (track ? music : effects).push_back(l);
    }
    ASSERT_EQ(music.size(), std::size(kTracks));
    ASSERT_GE(effects.size(), 2u);
    for (const Track& t : kTracks)
        for (const Level& l : music)
            if (l.name == t.name) {
                EXPECT_GE(l.rmsDb, t.minRmsDb) << l.name << " lost its loudness";
                // The coder may overshoot the limiter's ceiling a little.
                EXPECT_LE(l.peak, assetgen::kMusicCeiling * 1.06) << l.name;
            }
    for (const Level& l : effects) EXPECT_LE(l.peak, assetgen::kEffectCeiling * 1.06) << l.name;

    const auto louder = [](const Level& a, const Level& b) { return a.peak > b.peak; };
    std::sort(music.begin(), music.end(), louder);
    std::sort(effects.begin(), effects.end(), louder);
    EXPECT_LT(music[0].peak + effects[0].peak + effects[1].peak, 1.0)
        << music[0].name << " " << music[0].peak << " + " << effects[0].name << " "
        << effects[0].peak << " + " << effects[1].name << " " << effects[1].peak;
}

}  // namespace
