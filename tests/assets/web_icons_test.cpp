// The web page's manifest icons as `assetgen --web-icons` writes them: the
// plain ones a rounded tile on transparency, the maskable ones opaque to
// every edge with the whole face inside the circle that any launcher's mask
// keeps (40% of the size around the centre).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "asset_pictures.h"

namespace fs = std::filesystem;
using assettest::Image;
using assettest::readPng;

namespace {

class WebIcons : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("assetgen_web_icons_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        const std::string cmd = std::string("'") + ASSETGEN_BIN + "' --web-icons '" +
                                dir_.string() + "' > '" + dir_.string() + ".log' 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << dir_ << ".log";
    }
    void TearDown() override {
        fs::remove_all(dir_);
        fs::remove(dir_.string() + ".log");
    }
    fs::path dir_;
};

// The face's outlines and hair are dark; the tile's gradient never is.
bool dark(const std::uint8_t* p) { return p[0] + p[1] + p[2] < 3 * 150; }

}  // namespace

TEST_F(WebIcons, PlainAndMaskableAtEachSize) {
    for (int size : {192, 512}) {
        SCOPED_TRACE(size);
        const Image plain = readPng(dir_ / ("icon-" + std::to_string(size) + ".png"));
        const Image mask = readPng(dir_ / ("icon-maskable-" + std::to_string(size) + ".png"));
        ASSERT_EQ(plain.w, size);
        ASSERT_EQ(plain.h, size);
        ASSERT_EQ(mask.w, size);
        ASSERT_EQ(mask.h, size);
        // The plain tile has rounded corners and a face in the middle.
        EXPECT_EQ(plain.alpha(0, 0), 0);
        EXPECT_EQ(plain.alpha(size - 1, size - 1), 0);
        EXPECT_EQ(plain.alpha(size / 2, size / 2), 255);

        const double safe = 0.4 * size, c = (size - 1) / 2.0;
        int transparent = 0, darkOutside = 0, darkInside = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                transparent += mask.alpha(x, y) != 255;
                const bool inside = std::hypot(x - c, y - c) <= safe;
                (inside ? darkInside : darkOutside) += dark(mask.at(x, y));
            }
        EXPECT_EQ(transparent, 0) << "a mask may cut anywhere: no pixel may be see-through";
        EXPECT_EQ(darkOutside, 0) << "part of the face lies where a round mask cuts";
        EXPECT_GT(darkInside, size * size / 20) << "the face is drawn";
    }
}
