// PNG decoding and encoding: real bytes through libpng, and files that are
// damaged in the ways downloads and disks damage them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <zlib.h>

#include "gfx_support.h"
#include "graphics/image.h"

using namespace qe;
using gfxtest::LogCapture;
using gfxtest::ScratchAssets;

namespace {

// 3 x 2 straight RGBA: opaque, half and fully transparent pixels.
std::vector<std::uint8_t> samplePixels() {
    return {255, 0,  0,  255, 0,   255, 0,  128, 0,   0,   255, 0,
            10,  20, 30, 255, 200, 100, 50, 1,   255, 255, 255, 255};
}

}  // namespace

TEST(GfxImage, PngRoundTripKeepsStraightBytesInBothModes) {
    ScratchAssets dir;
    for (bool fast : {true, false}) {
        auto img = Image::create(3, 2, samplePixels(), false);
        ASSERT_TRUE(img);
        const std::string path = dir.path(fast ? "fast.png" : "default.png");
        ASSERT_TRUE(img->savePng(path, fast));
        auto back = Image::fromPngFile(path);
        ASSERT_TRUE(back) << fast;
        EXPECT_EQ(back->width(), 3);
        EXPECT_EQ(back->height(), 2);
        EXPECT_FALSE(back->premultiplied());
        EXPECT_EQ(back->data(), samplePixels()) << "fast=" << fast;
    }
}

TEST(GfxImage, PremultipliedImageIsSavedStraight) {
    ScratchAssets dir;
    // (128, 64, 0, 128) premultiplied is (255, 128, 0, 128) straight.
    auto img = Image::create(1, 1, {128, 64, 0, 128}, true);
    ASSERT_TRUE(img->savePng(dir.path("p.png")));
    auto back = Image::fromPngFile(dir.path("p.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->data(), (std::vector<std::uint8_t>{255, 128, 0, 128}));
}

TEST(GfxImage, PremultiplyAlphaRounds) {
    auto img = Image::create(3, 1, {255, 128, 0, 128, 200, 100, 50, 0, 9, 8, 7, 255}, false);
    img->premultiplyAlpha();
    EXPECT_TRUE(img->premultiplied());
    EXPECT_EQ(img->data(), (std::vector<std::uint8_t>{128, 64, 0, 128, 0, 0, 0, 0, 9, 8, 7, 255}));
}

TEST(GfxImage, DamagedInputGivesNullAndALogLine) {
    ScratchAssets dir;
    dir.writePng("good.png", 3, 2, samplePixels());
    const std::vector<std::uint8_t> good = dir.read("good.png");
    ASSERT_GT(good.size(), 60u);

    std::vector<std::uint8_t> badCrc = good;
    badCrc[good.size() / 2] ^= 0x5A;  // inside the compressed data: CRC / zlib error
    std::vector<std::uint8_t> badHeader = good;
    badHeader[16] = 0xFF;  // width of 4 billion pixels
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"signature only", {good.begin(), good.begin() + 8}},
        {"cut in the header", {good.begin(), good.begin() + 20}},
        {"cut in the data", {good.begin(), good.begin() + long(good.size()) - 20}},
        {"flipped byte", badCrc},
        {"absurd size", badHeader},
        {"not a png", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Image::fromPngBytes(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_EQ(log.count("cannot decode PNG"), 1) << c.what;
        dir.writeBytes("bad.png", c.bytes);
        EXPECT_FALSE(Image::fromPngFile(dir.path("bad.png"))) << c.what;
        EXPECT_EQ(log.count("cannot decode " + dir.path("bad.png")), 1) << c.what;
    }
    LogCapture log;
    EXPECT_FALSE(Image::fromPngFile(dir.path("nothing-here.png")));
    EXPECT_EQ(log.count("cannot open"), 1);
    EXPECT_FALSE(Image::fromPngBytes(nullptr, 0));
}

TEST(GfxImage, CreateRejectsMismatchedSizes) {
    LogCapture log;
    EXPECT_FALSE(Image::create(2, 2, std::vector<std::uint8_t>(15), false));
    EXPECT_FALSE(Image::create(-1, 2, {}, false));
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(Image::create(0, 0, {}, false));
}

TEST(GfxImage, SaveFailsCleanlyOnAnUnwritablePath) {
    LogCapture log;
    auto img = Image::create(1, 1, {1, 2, 3, 4}, false);
    EXPECT_FALSE(img->savePng("/nonexistent-dir/x.png"));
    EXPECT_EQ(log.count("cannot write"), 1);
}

// A write that fails part-way removes a half-written plain file, never the
// device the path names. The device is a private copy of /dev/full in a
// scratch folder, so a regression cannot take the machine's own.
TEST(GfxImage, AFailedWriteToADeviceLeavesTheDevice) {
    ScratchAssets dir;
    const std::string full = dir.path("full");
    if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    LogCapture log;
    auto img = Image::create(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 7), false);
    EXPECT_FALSE(img->savePng(full));
    EXPECT_EQ(log.count(full), 1);
    struct stat st {};
    ASSERT_EQ(::stat(full.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// A well-formed header promising far more pixels than the file's data could
// inflate to is refused before anything that size is allocated.
TEST(GfxImage, AHeaderPromisingMoreThanTheDataHoldsIsRefused) {
    ScratchAssets dir;
    dir.writePng("good.png", 3, 2, samplePixels());
    std::vector<std::uint8_t> png = dir.read("good.png");
    // IHDR data at 16..28, its CRC at 29..32: 4000 x 4000, CRC made right.
    for (int at : {16, 20}) {
        png[at] = 0, png[at + 1] = 0, png[at + 2] = 0x0f, png[at + 3] = 0xa0;
    }
    const std::uint32_t crc = std::uint32_t(::crc32(0, png.data() + 12, 17));
    for (int i = 0; i < 4; ++i) png[29 + i] = std::uint8_t(crc >> (24 - 8 * i));
    LogCapture log;
    EXPECT_FALSE(Image::fromPngBytes(png.data(), png.size()));
    EXPECT_EQ(log.count("larger than its data"), 1) << (log.lines().empty() ? "" : log.lines()[0]);
}
