// The pure parts of the generator: trimming and offsets, sheet packing, the
// sheet description text, registration checks and the sound encoders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "output.h"

namespace assetgen {
namespace {

// Both corners are inclusive, so 0..3 makes four opaque columns. An end before its start draws
// nothing.
Image canvasWith(int w, int h, int x0, int y0, int x1, int y1) {
    Image img(w, h);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) img.px(x, y)[3] = 255;
    return img;
}

TEST(Trim, RectangleAndOffsetFollowTheSheetConvention) {
    struct Case {
        const char* what;
        int w, h, x0, y0, x1, y1;  // opaque block, inclusive; x1 < 0: empty canvas
        Trim expect;
    };
    // In the bottom edge case the block is 3x3 on an even canvas, so both sides grow to 4. Row 9
    // is the last one, so the extra row is taken above and y becomes 6. The offsets are then 2 + 2
    // - 5 = -1 and 5 - (6 + 2) = -3. The right edge case needs no growth, because 3 and 9 are both
    // odd and the centres already differ by whole pixels.
    const Case cases[] = {
        // upper-left block: offset left (x < 0) and up (y > 0)
        {"top-left", 10, 10, 0, 0, 3, 3, {0, 0, 4, 4, -3, 3}},
        // odd widths grow one pixel right / upwards at the bottom edge to keep offsets whole
        {"odd, bottom edge", 10, 10, 2, 7, 4, 9, {2, 6, 4, 4, -1, -3}},
        {"odd, right edge", 9, 9, 6, 0, 8, 2, {6, 0, 3, 3, 3, 3}},
        {"full canvas", 6, 4, 0, 0, 5, 3, {0, 0, 6, 4, 0, 0}},
        {"empty", 8, 8, 0, 0, -1, -1, {0, 0, 1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        const Image img = c.x1 < 0 ? Image(c.w, c.h) : canvasWith(c.w, c.h, c.x0, c.y0, c.x1, c.y1);
        const Trim t = trimImage(img);
        EXPECT_EQ(t.x, c.expect.x) << c.what;
        EXPECT_EQ(t.y, c.expect.y) << c.what;
        EXPECT_EQ(t.w, c.expect.w) << c.what;
        EXPECT_EQ(t.h, c.expect.h) << c.what;
        EXPECT_EQ(t.offsetX, c.expect.offsetX) << c.what;
        EXPECT_EQ(t.offsetY, c.expect.offsetY) << c.what;
        // the exact centre relation, in half pixels
        if (c.x1 >= 0) {
            EXPECT_EQ(2 * t.offsetX, 2 * t.x + t.w - c.w) << c.what;
            EXPECT_EQ(2 * t.offsetY, c.h - 2 * t.y - t.h) << c.what;
        }
    }
}

// Cairo stores colours multiplied by alpha, so this half-transparent orange is held as roughly
// 128, 64, 0 with alpha 128. The conversion has to divide the alpha back out to reach 255, 128, 0.
TEST(Trim, StraightAlphaFromPremultipliedCanvas) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 1);
    cairo_t* cr = cairo_create(s);
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_set_source_rgba(cr, 1.0, 0.5, 0.0, 0.5);
    cairo_fill(cr);
    cairo_destroy(cr);
    const Image img = imageFromSurface(s);
    cairo_surface_destroy(s);
    const std::uint8_t* p = img.px(0, 0);
    EXPECT_NEAR(p[0], 255, 1);
    // One step of rounding in the stored value becomes about two after dividing by an alpha of one
    // half, hence the wider tolerance.
    EXPECT_NEAR(p[1], 128, 2);
    EXPECT_EQ(p[2], 0);
    EXPECT_NEAR(p[3], 128, 1);
    // The pixel that was not painted has alpha 0 and must come out as zeros, the case where
    // dividing by alpha is impossible.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(img.px(1, 0)[i], 0);
}

// Builds an untrimmed frame: the trim rectangle covers the whole source and the offset is zero.
// Tests that need a trimmed one overwrite these fields.
SheetFrame frame(const std::string& name, int w, int h) {
    SheetFrame f;
    f.name = name;
    f.sourceW = w, f.sourceH = h;
    f.trim = {0, 0, w, h, 0, 0};
    f.pixels = Image(w, h);
    return f;
}

TEST(Pack, KeepsFramesApartOnTheirOwnSheetsAndReportsWhatCannotFit) {
    std::vector<SheetFrame> frames;
    for (int i = 0; i < 24; ++i) {
        std::string name = "f";
        name += std::to_string(i);
        // The factors spread the sizes without randomness: widths run from 5 to 27 and heights
        // from 4 to 22, so every one of these frames fits a 64 pixel sheet by itself.
        frames.push_back(frame(name, 5 + (i * 7) % 23, 4 + (i * 5) % 19));
    }
    // At 70 pixels it is wider than the sheet limit. It must be last, because the loops below stop
    // one short of the end to leave out the frame that has no place.
    frames.push_back(frame("huge", 70, 10));
    const PackResult r = packFrames(frames, 64);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("huge"), std::string::npos);
    int onSecond = 0;
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        const PlacedFrame& a = r.placed[i];
        ASSERT_TRUE(a.sheet == 0 || a.sheet == 1) << frames[i].name;
        // The sheet index is 0 or 1, so the sum counts the frames on the second sheet.
        onSecond += a.sheet;
        const Trim& ta = frames[i].trim;
        EXPECT_LE(a.x + ta.w, r.sheetW[a.sheet]);
        EXPECT_LE(a.y + ta.h, r.sheetH[a.sheet]);
        EXPECT_LE(r.sheetW[a.sheet], 64);
        EXPECT_LE(r.sheetH[a.sheet], 64);
        for (std::size_t j = i + 1; j + 1 < frames.size(); ++j) {
            const PlacedFrame& b = r.placed[j];
            if (b.sheet != a.sheet) continue;
            const Trim& tb = frames[j].trim;
            // Two rectangles are apart if the padding fits between them along at least one axis;
            // they may overlap along the other.
            const bool apart =
                a.x + ta.w + kSheetPadding <= b.x || b.x + tb.w + kSheetPadding <= a.x ||
                a.y + ta.h + kSheetPadding <= b.y || b.y + tb.h + kSheetPadding <= a.y;
            EXPECT_TRUE(apart) << frames[i].name << " and " << frames[j].name;
        }
    }
    // These frames cannot share one 64x64 sheet, but most go on the first.
    EXPECT_GT(onSecond, 0);
    EXPECT_LT(onSecond, 20);

    // Frames go to the sheet they ask for while it has room, else to the other.
    std::vector<SheetFrame> two = {frame("a", 10, 10), frame("b", 10, 10), frame("c", 80, 80),
                                   frame("d", 80, 80)};
    // Frame "a" keeps the default sheet. The 10 and 80 pixel frames fit together within 100, but
    // two of 80 do not in either direction, so "d" has to give up the sheet it asked for.
    two[1].sheet = two[2].sheet = two[3].sheet = 1;
    const PackResult q = packFrames(two, 100);
    ASSERT_TRUE(q.errors.empty());
    EXPECT_EQ(q.placed[0].sheet, 0);
    EXPECT_EQ(q.placed[1].sheet, 1);
    EXPECT_EQ(q.placed[2].sheet, 1);
    EXPECT_EQ(q.placed[3].sheet, 0);  // the second big one does not fit beside the first
}

// The whole text is compared, so a change in spacing or key order fails too. "B.png" comes first
// although it was added second, because 'B' has a smaller byte value than 'b'. Its x of 5 is the
// width 3 of "b.png" plus a gap of 2.
TEST(SheetPlist, ListsFramesInByteOrderInTheEngineFormat) {
    std::vector<SheetFrame> frames = {frame("b.png", 3, 2), frame("B.png", 2, 2)};
    frames[0].sourceW = 5, frames[0].sourceH = 4;
    // These values agree with each other: the centre of the trimmed part is at 2 + 1.5 = 3.5
    // against 2.5 for the canvas, and one row above the middle, which gives the offset (1,1).
    frames[0].trim = {2, 0, 3, 2, 1, 1};
    const PackResult r = packFrames(frames);
    const std::string text = sheetPlist(frames, r, 0, "listTexture1.png");
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n"
        "        <key>B.png</key>\n        <dict>\n"
        "            <key>frame</key><string>{{5,0},{2,2}}</string>\n"
        "            <key>offset</key><string>{0,0}</string>\n"
        "            <key>sourceSize</key><string>{2,2}</string>\n"
        "        </dict>\n"
        "        <key>b.png</key>\n        <dict>\n"
        "            <key>frame</key><string>{{0,0},{3,2}}</string>\n"
        "            <key>offset</key><string>{1,1}</string>\n"
        "            <key>sourceSize</key><string>{5,4}</string>\n"
        "        </dict>\n"
        "    </dict>\n    <key>metadata</key>\n    <dict>\n"
        "        <key>textureFileName</key><string>listTexture1.png</string>\n"
        "        <key>size</key><string>{7,2}</string>\n"
        "    </dict>\n</dict>\n</plist>\n";
    EXPECT_EQ(text, expected);
}

// Starts from a registry that passes, then breaks one thing per case and looks for the message
// that names it.
TEST(Validate, NamesEveryBrokenRegistration) {
    auto picture = [](const char* name, Placement pl, const char* folder) {
        Picture p;
        p.name = name, p.placement = pl, p.folder = folder, p.width = 4, p.height = 4;
        p.draw = [](cairo_t*, int, int) {};
        return p;
    };
    auto sound = [](const char* name) {
        Sound s;
        s.name = name, s.folder = "music";
        s.synth = [](int) { return std::vector<float>(10, 0.0f); };
        return s;
    };
    Registry good;
    good.add(picture("a.png", Placement::File, "street"));
    good.add(picture("b.png", Placement::Frame, ""));
    good.add(sound("a.mp3"));
    ParticleDesc d;
    d.name = "p.plist", d.folder = "particle", d.texture = "a.png";
    good.add(d);
    // Without this check, an error already present in the base registry could be mistaken for the
    // result of a case.
    EXPECT_TRUE(validateRegistry(good).empty());

    struct Case {
        const char* what;
        std::function<void(Registry&)> spoil;
        const char* expectInError;
    };
    // Some cases depend on the base registry: "b.png" exists there only as a frame, so a particle
    // cannot use it as texture. Nothing in it is called "listTexture2.png", so that clash shows
    // that sheet names are reserved. "Street" differs from the accepted "street" only in case.
    const Case cases[] = {
        {"same picture twice", [&](Registry& r) { r.add(picture("a.png", Placement::Frame, "")); },
         "duplicate asset name 'a.png'"},
        {"sound named like a picture", [&](Registry& r) { r.add(sound("b.png")); }, "b.png"},
        {"picture named like a sheet",
         [&](Registry& r) { r.add(picture("listTexture2.png", Placement::File, "anniu")); },
         "duplicate asset name 'listTexture2.png'"},
        {"folder outside the search path",
         [&](Registry& r) { r.add(picture("c.png", Placement::File, "Street")); }, "'Street'"},
        {"particle texture only a frame", [&](Registry& r) { r.particles[0].texture = "b.png"; },
         "texture 'b.png'"},
        {"sound folder", [&](Registry& r) { r.sounds[0].folder = "sounds"; }, "'sounds'"},
        {"empty size",
         [&](Registry& r) {
             auto p = picture("z.png", Placement::File, "king");
             p.width = 0;
             r.add(p);
         },
         "bad size"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the damage from adding up.
        Registry r = good;
        c.spoil(r);
        const auto errors = validateRegistry(r);
        bool found = false;
        // One change may cause several errors, so the expected text is accepted in any of them.
        for (const auto& e : errors) found |= e.find(c.expectInError) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": " << (errors.empty() ? "no error" : errors[0]);
    }
}

// Sample i starts at byte 44 + 2 * i, after the 44-byte header, so the last three checks read
// samples 1 to 3.
TEST(Sound, WavIsMono16BitPcmAndClamps) {
    const std::vector<float> samples = {0.0f, 0.5f, -2.0f, 2.0f};
    const auto b = encodeWav(samples, 22050);
    ASSERT_EQ(b.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    // WAV fields are little-endian; they are put together byte by byte, so the host's byte order
    // does not matter.
    auto u16 = [&](std::size_t at) { return unsigned(b[at] | (b[at + 1] << 8)); };
    auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
    // The RIFF size leaves out its own first 8 bytes: 52 - 8 = 44.
    EXPECT_EQ(u32(4), 36u + 8u);
    EXPECT_EQ(u16(20), 1u);  // PCM
    EXPECT_EQ(u16(22), 1u);  // mono
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(u32(40), 8u);
    // 0.5 * 32767 = 16383.5 is rounded up. The samples at -2 and 2 are clamped to full scale,
    // which is symmetric: -32767, not -32768.
    EXPECT_EQ(std::int16_t(u16(46)), 16384);
    EXPECT_EQ(std::int16_t(u16(48)), -32767);
    EXPECT_EQ(std::int16_t(u16(50)), 32767);
}

TEST(Sound, Mp3HasAnInfoHeaderAndNoTags) {
    std::vector<float> samples(44100);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * float(std::sin(2 * M_PI * 440 * double(i) / 44100));
    const auto b = encodeMp3(samples, 44100);
    // Has to stop the test on failure, since the slices below need at least 200 bytes from the
    // start and 128 from the end.
    ASSERT_GT(b.size(), 1000u);
    // An MPEG frame starts with eleven set bits: this whole byte and the top three bits of the
    // next. An ID3v2 tag in front would push them away from byte 0.
    EXPECT_EQ(b[0], 0xFF);
    EXPECT_EQ(b[1] & 0xE0, 0xE0);
    const std::string head(b.begin(), b.begin() + 200);
    EXPECT_NE(head.find("Info"), std::string::npos);
    EXPECT_NE(head.substr(0, 3), "ID3");
    // An ID3v1 tag would fill the last 128 bytes and begin with these three letters.
    EXPECT_NE(std::string(b.end() - 128, b.end() - 125), "TAG");
    // A second encoding must give the same bytes, so nothing may carry over from the first.
    EXPECT_EQ(encodeMp3(samples, 44100), b);
}

}  // namespace
}  // namespace assetgen
