// The generated asset tree holds exactly what its manifest lists: the 34
// search folders, every listed file and no other, every frame in the sheet
// the manifest names with its source size, sheets within 4096 x 4096, and
// every picture, sound and description well-formed, and every name the game
// uses present as a file or a frame as the game loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/asset_folders.h"
#include "asset_pictures.h"

namespace fs = std::filesystem;

namespace {

// Root of the built asset tree, set at compile time. Folder names in the manifest and paths built
// by the tests are all relative to it.
const fs::path kRoot = QUELLORA_ASSET_DIR;

const auto& kFolders = kAssetFolders;

using namespace assettest;

// One manifest line. For kind "file", where is a folder under the root; for kind "frame", it is a
// sheet description such as listTexture1.plist. w and h give the picture size, which for a frame
// is the untrimmed source size and not the packed rectangle.
struct Entry {
    std::string name, kind, where;
    int w = 0, h = 0;
};

// The length test must come first: with a suffix longer than s the unsigned subtraction would wrap
// and compare would throw. The match is case sensitive, so callers list ".png" and ".PNG"
// separately.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// One packed frame: x, y, w, h is the trimmed rectangle in the sheet, ox, oy the offset between
// the trimmed centre and the source centre, and sw, sh the size of the picture before trimming.
struct SheetEntry {
    int x, y, w, h, ox, oy, sw, sh;
};

// Reads the frames of a sheet description in the fixed layout the generator writes.
std::map<std::string, SheetEntry> readSheet(const std::string& text, int& sheetW, int& sheetH,
                                            std::vector<std::string>& order) {
    // Text that does not match the pattern is skipped without an error here. A frame lost that way
    // shows up later, when the manifest lookup cannot find its name in the returned map.
    std::map<std::string, SheetEntry> frames;
    // Static, so the costly regex is built once and shared by both sheets. The keys must come in
    // the order frame, offset, sourceSize with only whitespace between them. A minus sign is
    // accepted in the position as well as the offset, so a negative x or y is parsed and reaches
    // the bounds check instead of making the entry vanish.
    static const std::regex entry(
        "<key>([^<]+)</key>\\s*<dict>\\s*"
        "<key>frame</key><string>\\{\\{(-?\\d+),(-?\\d+)\\},\\{(\\d+),(\\d+)\\}\\}</string>\\s*"
        "<key>offset</key><string>\\{(-?\\d+),(-?\\d+)\\}</string>\\s*"
        "<key>sourceSize</key><string>\\{(\\d+),(\\d+)\\}</string>\\s*</dict>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry);
         it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        SheetEntry e{};
        // Pointers in the order of the capture groups. Group 1 is the name, so number i sits in
        // group i + 2: the frame position and size fill groups 2 to 5, the offset 6 and 7, the
        // source size 8 and 9. Reordering the pattern means reordering this array.
        int* f[] = {&e.x, &e.y, &e.w, &e.h, &e.ox, &e.oy, &e.sw, &e.sh};
        for (int i = 0; i < 8; ++i) *f[i] = std::stoi(m[i + 2].str());
        frames[m[1].str()] = e;
        // Keeps the names as they appear in the text. The map sorts its keys, so it could not show
        // whether the file itself was sorted.
        order.push_back(m[1].str());
    }
    static const std::regex size("<key>size</key><string>\\{(\\d+),(\\d+)\\}</string>");
    std::smatch m;
    // -1 marks a description without a sheet size. No picture has that width or height, so the
    // caller's comparison with the real sheet then fails.
    sheetW = sheetH = -1;
    if (std::regex_search(text, m, size)) sheetW = std::stoi(m[1]), sheetH = std::stoi(m[2]);
    return frames;
}

// Loads the manifest afresh for each test. A fatal failure in SetUp keeps the test body from
// running, so the tests can rely on entries being non-empty and fully parsed.
class AssetTree : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(kRoot / "manifest.txt");
        ASSERT_TRUE(in) << "no manifest in " << kRoot << " (build the 'assets' target)";
        std::string line, previous;
        while (std::getline(in, line)) {
            // Fields are split at tabs and not at spaces, because asset names may hold spaces, as
            // in "biankuang heng.png". The fourth field takes the rest of the line and must read
            // like 80x80.
            std::stringstream ss(line);
            Entry e;
            std::string size;
            ASSERT_TRUE(std::getline(ss, e.name, '\t') && std::getline(ss, e.kind, '\t') &&
                        std::getline(ss, e.where, '\t') && std::getline(ss, size))
                << "bad manifest line: " << line;
            ASSERT_EQ(std::sscanf(size.c_str(), "%dx%d", &e.w, &e.h), 2) << line;
            ASSERT_TRUE(e.kind == "file" || e.kind == "frame") << line;
            // Whole lines are compared byte by byte and must rise strictly, so one test covers
            // both order and exact duplicates. The same name may still appear twice if kind, place
            // or size differs, for instance once as a file and once as a frame.
            ASSERT_LT(previous, line) << "manifest not sorted or has duplicates at: " << line;
            previous = line;
            entries.push_back(e);
        }
        ASSERT_FALSE(entries.empty());
    }
    std::vector<Entry> entries;
};

TEST_F(AssetTree, HoldsExactlyTheListedFilesInTheSearchFolders) {
    std::set<std::string> folders(std::begin(kFolders), std::end(kFolders));
    for (const auto& f : folders) EXPECT_TRUE(fs::is_directory(kRoot / f)) << f;
    // Folders that exist only to hold search folders are allowed on disk too, though no file may
    // be listed directly in them unless they are search folders themselves. For a path "a/b/c" the
    // loop adds "a" and "a/b".
    std::set<std::string> parents;  // "FaceMake" for "FaceMake/page1", ...
    for (const auto& f : folders)
        for (auto slash = f.find('/'); slash != std::string::npos; slash = f.find('/', slash + 1))
            parents.insert(f.substr(0, slash));
    // The manifest lies at the root and is not expected to list itself, so it is seeded here;
    // otherwise the walk below would report it as unlisted.
    std::set<std::string> listed = {"manifest.txt"};
    for (const Entry& e : entries) {
        if (e.kind != "file") continue;
        EXPECT_TRUE(folders.count(e.where)) << e.name << " in unknown folder " << e.where;
        // The key is folder plus name, so equal names in different folders are accepted. insert
        // reports false only when the same path was already there.
        EXPECT_TRUE(listed.insert(e.where + "/" + e.name).second) << "listed twice: " << e.name;
    }
    std::set<std::string> present;
    for (const auto& d : fs::recursive_directory_iterator(kRoot)) {
        // generic_string gives forward slashes on every platform, which keeps these paths
        // comparable with the folder + "/" + name strings in listed.
        const std::string rel = fs::relative(d.path(), kRoot).generic_string();
        if (d.is_directory())
            EXPECT_TRUE(folders.count(rel) || parents.count(rel)) << "unexpected folder " << rel;
        else
            present.insert(rel);
    }
    // Checking both directions makes the two sets equal: the first loop finds files that were
    // listed but not built, the second finds leftovers on disk that no manifest line accounts for.
    for (const auto& f : listed) EXPECT_TRUE(present.count(f)) << "missing " << f;
    for (const auto& f : present) EXPECT_TRUE(listed.count(f)) << "unlisted " << f;
}

TEST_F(AssetTree, EveryFrameSitsInItsSheetWithItsSourceSize) {
    // Keyed by description file name, with the ".plist" ending, because that is how frame entries
    // name their sheet in where.
    std::map<std::string, std::map<std::string, SheetEntry>> sheets;
    for (const char* sheet : {"listTexture1", "listTexture2"}) {
        const std::string text = slurp(kRoot / "anniu" / (std::string(sheet) + ".plist"));
        int sw = 0, sh = 0;
        std::vector<std::string> order;
        auto frames = readSheet(text, sw, sh, order);
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << sheet;
        EXPECT_NE(
            text.find("<key>textureFileName</key><string>" + std::string(sheet) + ".png</string>"),
            std::string::npos)
            << sheet;
        std::string err;
        const Image png = readPng(kRoot / "anniu" / (std::string(sheet) + ".png"), &err);
        // Fatal, since the size and bounds checks below mean nothing without a decoded picture.
        ASSERT_FALSE(png.empty()) << sheet << ": " << err;
        const int pw = png.w, ph = png.h;
        EXPECT_EQ(pw, sw) << sheet;
        EXPECT_EQ(ph, sh) << sheet;
        EXPECT_LE(pw, 4096);
        EXPECT_LE(ph, 4096);
        // An indexable copy of the map, so that each pair of frames is compared once by starting j
        // after i. Being a copy, it is unaffected when frames is moved into sheets.
        std::vector<std::pair<std::string, SheetEntry>> list(frames.begin(), frames.end());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const SheetEntry& a = list[i].second;
            const std::string& n = list[i].first;
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= sw && a.y + a.h <= sh) << n;
            // the trimmed rect lies inside the source canvas
            EXPECT_LE(std::abs(2 * a.ox) + a.w, a.sw) << n;
            EXPECT_LE(std::abs(2 * a.oy) + a.h, a.sh) << n;
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                const SheetEntry& b = list[j].second;
                // Frames need at least two free pixels between them along one axis, not merely no
                // overlap. A frame at x = 0 with width 10 needs its right neighbour at x = 12 or
                // beyond, unless the two are far enough apart vertically.
                const bool apart = a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x ||
                                   a.y + a.h + 2 <= b.y || b.y + b.h + 2 <= a.y;
                EXPECT_TRUE(apart) << n << " overlaps " << list[j].first;
            }
        }
        sheets[std::string(sheet) + ".plist"] = std::move(frames);
    }
    std::size_t frameCount = 0;
    for (const Entry& e : entries) {
        if (e.kind != "frame") continue;
        ++frameCount;
        // Must come before the lookup: operator[] on an unknown sheet would quietly add an empty
        // one.
        ASSERT_TRUE(sheets.count(e.where)) << e.name << " in unknown sheet " << e.where;
        auto it = sheets[e.where].find(e.name);
        ASSERT_NE(it, sheets[e.where].end()) << e.name << " not in " << e.where;
        EXPECT_EQ(it->second.sw, e.w) << e.name;
        EXPECT_EQ(it->second.sh, e.h) << e.name;
    }
    // Each manifest frame was found in its sheet above, so equal totals leave no room for extra
    // ones. A frame listed twice cannot hide an extra, because two lines for it could differ only
    // in size and one of them would then fail the size check.
    EXPECT_EQ(frameCount, sheets["listTexture1.plist"].size() + sheets["listTexture2.plist"].size())
        << "a sheet holds frames the manifest does not list";
}

TEST_F(AssetTree, FilesAreWellFormed) {
    // Gathered before the main loop so that a particle description can refer to a texture listed
    // after it.
    std::set<std::string> files;
    for (const Entry& e : entries)
        if (e.kind == "file") files.insert(e.name);
    for (const Entry& e : entries) {
        if (e.kind != "file") continue;
        const fs::path p = kRoot / e.where / e.name;
        if (endsWith(e.name, ".png") || endsWith(e.name, ".PNG")) {
            std::string err;
            const Image png = readPng(p, &err);
            ASSERT_FALSE(png.empty()) << e.name << ": " << err;
            EXPECT_EQ(png.w, e.w) << e.name;
            EXPECT_EQ(png.h, e.h) << e.name;
        } else if (endsWith(e.name, ".wav")) {
            const std::string b = slurp(p);
            // A plain WAV header takes 44 bytes, so this asks for some sample data after it and
            // also keeps the fixed offsets below in range.
            ASSERT_GT(b.size(), 44u) << e.name;
            EXPECT_EQ(b.substr(0, 4), "RIFF") << e.name;
            // Requires the format chunk to come directly after the RIFF header. The fixed offsets
            // rely on that: bytes 20 and 21 hold the little-endian format tag, where 1 means PCM,
            // and byte 34 the low byte of the bits per sample.
            EXPECT_EQ(b.substr(8, 8), "WAVEfmt ") << e.name;
            EXPECT_EQ(b[20] | (b[21] << 8), 1) << e.name << " is not PCM";
            EXPECT_EQ(b[34], 16) << e.name << " is not 16-bit";
        } else if (endsWith(e.name, ".mp3")) {
            const std::string b = slurp(p);
            ASSERT_GT(b.size(), 1000u) << e.name;
            // An MPEG frame starts with eleven set bits: all of byte 0 and the top three of byte
            // 1. The cast matters because char may be signed, and 0xFF would then compare as -1. A
            // file that opens with an ID3 tag fails here, since the audio must start at once.
            EXPECT_EQ(std::uint8_t(b[0]), 0xFF) << e.name;
            EXPECT_EQ(std::uint8_t(b[1]) & 0xE0, 0xE0) << e.name;
        } else if (endsWith(e.name, ".plist") && e.where == "particle") {
            // Held in a named variable because the match results keep iterators into the string.
            const std::string text = slurp(p);
            std::smatch m;
            static const std::regex tex("<key>textureFileName</key><string>([^<]+)</string>");
            ASSERT_TRUE(std::regex_search(text, m, tex)) << e.name;
            // Looks only at file names, in whatever folder. A texture that exists solely as a
            // sheet frame does not count.
            EXPECT_TRUE(files.count(m[1].str())) << e.name << " needs missing " << m[1].str();
            for (const char* key : {"maxParticles", "duration", "emissionRate", "particleLifespan",
                                    "startParticleSize", "blendAdditive"})
                EXPECT_NE(text.find(std::string("<key>") + key + "</key>"), std::string::npos)
                    << e.name << " lacks " << key;
        }
    }
}

// Every name the game asks for, by its exact spelling; numbered families over
// the range the game uses. File pictures must be files, frames sheet frames.
enum class Kind { Any, File, Frame, Both };
struct Required {
    const char* name;
    Kind kind;
};
using enum Kind;
const Required kRequiredNames[] = {
    {"Button1.png", Frame},
    {"Button2.png", Any},
    {"Button3.png", Any},
    {"Button4.png", Any},
    {"Button5.png", Frame},
    {"Button6.png", Frame},
    {"Button7.png", Any},
    {"Button8.png", Frame},
    {"Button9.png", Any},
    {"Default@2x.png", File},
    {"Eraser.png", Frame},
    {"Guanzi.plist", Any},
    {"_huasa.png", Frame},
    {"_jiemaoshua1.png", Any},
    {"_jiemaoshua2.png", Any},
    {"_jiemaoshua3.png", Any},
    {"_jiemaoshua4.png", Any},
    {"_jiemaoshua5.png", Any},
    {"background_begin.png", File},
    {"background_dress.png", File},
    {"background_makeover.png", File},
    {"background_mask.png", File},
    {"bao1.png", Any},
    {"beijing.png", File},
    {"biankuang heng.png", Frame},
    {"biankuang shu.png", Frame},
    {"blush.wav", Any},
    {"book1.png", Frame},
    {"book2.png", Frame},
    {"buttonclothes.wav", Any},
    {"buttondown.wav", Any},
    {"buttongo.mp3", Any},
    {"buttonup.mp3", Any},
    {"changeBgButton.png", Frame},
    {"chenggong tishikuang.png", File},
    {"chenghuajingyou1.png", Frame},
    {"chushiyanxian.png", File},
    {"clothstar.plist", Any},
    {"dot.png", Frame},
    {"dress_erhuan1.png", Any},
    {"dress_xianglian1.png", Any},
    {"erhuan1.png", File},
    {"erhuanhe.png", Any},
    {"face.png", File},
    {"face_mask.png", Any},
    {"fenci.png", Frame},
    {"fenci1.png", Frame},
    {"fencizhen.png", Any},
    {"fendi.plist", Any},
    {"fendishua.png", Any},
    {"fendiye.png", Any},
    {"fengmi.png", Any},
    {"fenhe.png", Any},
    {"fenpu.png", Any},
    {"fenshua.plist", Any},
    {"ganlanyou.png", Any},
    {"girl_dress.png", File},
    {"guanZi1.png", File},
    {"guanZi2.png", File},
    {"guanzi1.png", Frame},
    {"guanzi2.png", Frame},
    {"guanzi_main.png", Any},
    {"haimian.png", Frame},
    {"haimian1.png", Any},
    {"hei.png", File},
    {"hua1.png", Frame},
    {"hua2.png", Any},
    {"hua3.png", Any},
    {"hua4.png", Any},
    {"huanzhuangtai.png", Frame},
    {"huasa.png", Frame},
    {"huazhuangtai.png", Frame},
    {"jiaoban bang.png", Any},
    {"jiemao1_1.png", File},
    {"jiemaoshua1_1.png", Any},
    {"jiemaoshua1_2.png", Any},
    {"jiemaoshua1_3.png", Any},
    {"jiemaoshua1_4.png", Any},
    {"jingyou.png", Any},
    {"jump.mp3", Any},
    {"king.png", Frame},
    {"kingBackGround1.png", File},
    {"kingBackGround2.png", Any},
    {"kouhong6.png", File},
    {"kouhongbi1.png", Any},
    {"kouhongbi10.png", Any},
    {"kouhongbi11.png", Any},
    {"kouhongbi12.png", Any},
    {"kouhongbi13 .png", Any},
    {"kouhongbi14.png", Any},
    {"kouhongbi2.png", Any},
    {"kouhongbi3.png", Any},
    {"kouhongbi4.png", Any},
    {"kouhongbi5.png", Any},
    {"kouhongbi6.png", Any},
    {"kouhongbi7 .png", Any},
    {"kouhongbi8 .png", Any},
    {"kouhongbi9.png", Any},
    {"kuang.png", Frame},
    {"lanmei.png", Any},
    {"lian.png", File},
    {"lianyiqun1.png", Any},
    {"listTexture1.plist", Any},
    {"listTexture1.png", Any},
    {"listTexture2.plist", Any},
    {"listTexture2.png", Any},
    {"lv cha fen.png", Any},
    {"maojin1.png", Any},
    {"maojin2.png", Frame},
    {"meigui.png", Any},
    {"meijia.png", Frame},
    {"meijia_.png", Frame},
    {"meimao.png", File},
    {"meitonghe.png", Any},
    {"mianfen.png", Any},
    {"mianmo1.png", File},
    {"mianmo1_1.png", Any},
    {"mianmo1_2.png", Any},
    {"mianmo1_3.png", Any},
    {"mianmo2.png", File},
    {"mianmo2_1.png", Any},
    {"mianmo2_2.png", Any},
    {"mianmo2_3.png", Any},
    {"mianmomake.mp3", Any},
    {"mianmoping1_1.PNG", Any},
    {"mianmoping1_2.png", Any},
    {"mianmoping1_3.png", Any},
    {"mianmoping1_4.png", Any},
    {"mianmoping2_1.png", Any},
    {"mianmoping2_2.png", Any},
    {"mianmoping2_3.png", Any},
    {"mianmoping2_4.png", Any},
    {"neiyi.png", Any},
    {"neiyi1.png", File},
    {"neiyi2.png", File},
    {"niunai.png", Any},
    {"no.png", Any},
    {"panzi.png", Any},
    {"penshui.plist", Any},
    {"pingzi1.png", Any},
    {"pingzi2.png", Any},
    {"queBan.png", File},
    {"renwu_mask.png", File},
    {"saihong1.png", File},
    {"saihonghe1.png", Any},
    {"saihonghe10.png", Any},
    {"saihonghe2.png", Any},
    {"saihonghe3.png", Any},
    {"saihonghe4.png", Any},
    {"saihonghe5.png", Any},
    {"saihonghe6.png", Any},
    {"saihonghe7.png", Any},
    {"saihonghe8.png", Any},
    {"saihonghe9.png", Any},
    {"saihongshua1.png", Any},
    {"saihongshua10.png", Any},
    {"saihongshua2.png", Any},
    {"saihongshua3.png", Any},
    {"saihongshua4.png", Any},
    {"saihongshua5.png", Any},
    {"saihongshua6.png", Any},
    {"saihongshua7.png", Any},
    {"saihongshua8.png", Any},
    {"saihongshua9.png", Any},
    {"shangyi1.png", Any},
    {"shibai duihuakuang.png", Frame},
    {"shouzhuo1.png", Any},
    {"shower.mp3", Any},
    {"shu guang.png", File},
    {"shu.png", Any},
    {"shuazi2.png", Any},
    {"shuiDi.png", File},
    {"shuzi.png", Any},
    {"start_begin.png", Frame},
    {"street.mp3", Any},
    {"streetBottom.png", File},
    {"streettop.png", File},
    {"sun.png", Frame},
    {"sunlight1.png", Frame},
    {"title1.png", Frame},
    {"title2.png", Any},
    {"title_begin.png", Frame},
    {"toujin.png", File},
    {"tuichu_fou.png", Frame},
    {"tuichu_kuang.png", Frame},
    {"tuichu_shi.png", Frame},
    {"wangzi anniu.png", Frame},
    {"xianglian1.png", File},
    {"xianglianhe.png", Any},
    {"xiayi1.png", Any},
    {"yanbai.png", File},
    {"yandai.png", Frame},
    {"yanmo.png", Frame},
    {"yanmo2.png", Any},
    {"yanxian bi.png", Any},
    {"yanying he.png", Any},
    {"yanying shua.png", Frame},
    {"yanying1.png", File},
    {"yes.png", Any},
    {"zaMei.png", Frame},
    {"zamei0.png", Frame},
    {"zamei1.png", Any},
    {"zamei2.png", Any},
    {"zamei3.png", Any},
    {"zamei4.png", Any},
    {"zhenglianqi.plist", Any},
    {"zhenglianqi.png", Any},
    {"zhuomian.png", File},
    {"zui.png", Any},
};
// A numbered run of names. The pattern takes a single %d, filled with each number from first to
// last, so 1 to 9 gives nine names.
struct RequiredFamily {
    const char* pattern;
    int first, last;  // inclusive
    Kind kind;
};
// Some names also stand in the list above. Both rules then apply and the stricter one decides:
// "hua2.png" is Any there but must be a frame because of its family here.
const RequiredFamily kRequiredFamilies[] = {
    {"_bao%d.png", 1, 11, Frame},
    {"_dress_erhuan%d.png", 1, 11, Frame},
    {"_dress_faxing%d.png", 1, 10, Frame},
    {"_dress_xianglian%d.png", 1, 11, Frame},
    {"_huangguan%d.png", 1, 10, Frame},
    {"_lianyiqun%d.png", 1, 10, Frame},
    {"_shangyi%d.png", 1, 10, Frame},
    {"_shouzhuo%d.png", 1, 11, Frame},
    {"_xiayi%d.png", 1, 9, Frame},
    {"_xiezi%d.png", 1, 10, Frame},
    {"_yanjing%d.png", 1, 14, Frame},
    {"_yanying%d.png", 1, 10, Frame},
    {"_yanyingbi%d.png", 1, 10, Frame},
    {"dressanniu%d.png", 1, 10, Frame},
    {"hua%d.png", 1, 4, Frame},
    {"bao%d.png", 1, 10, Any},
    {"dress_erhuan%d.png", 1, 10, Any},
    {"dress_faxing%d.png", 1, 10, Any},
    {"dress_xianglian%d.png", 1, 10, Any},
    {"huangguan%d.png", 1, 10, Any},
    {"lianyiqun%d.png", 1, 10, Any},
    {"shangyi%d.png", 1, 10, Any},
    {"shouzhuo%d.png", 1, 10, Any},
    {"xiayi%d.png", 1, 9, Any},
    {"xiezi%d.png", 1, 10, Any},
    {"erhuan%d.png", 1, 10, File},
    {"faxing%d.png", 1, 10, File},
    {"xianglian%d.png", 1, 10, File},
    {"yanjing%d.png", 1, 14, File},
    {"kouhong%d.png", 1, 14, Any},
    {"saihong%d.png", 1, 10, Any},
    {"yanxian%d.png", 1, 10, Any},
    {"yanxian_%d.png", 1, 10, Any},
    {"yanying%d.png", 1, 10, Any},
    {"chenghuajingyou%d.png", 1, 3, Any},
    {"fengmi%d.png", 1, 3, Any},
    {"ganlanyou%d.png", 1, 3, Any},
    {"lanmei%d.png", 1, 3, Any},
    {"lvchafen%d.png", 1, 3, Any},
    {"meigui%d.png", 1, 3, Any},
    {"mianfen%d.png", 1, 3, Any},
    {"niunai%d.png", 1, 3, Any},
};

// Fills a pattern with one or two numbers. b is passed even when the pattern has a single %d,
// which is fine because printf-style functions ignore surplus arguments. Names longer than 127
// characters would be cut.
std::string numbered(const char* pattern, int a, int b = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

TEST_F(AssetTree, HoldsEveryNameTheGameUsesInTheRightPlace) {
    // Collects the kinds seen for each name, so a picture present both as a file and as a frame
    // has two. The place is not kept: this test reads only the manifest, and the tests above tie
    // the manifest to the disk and the sheets.
    std::map<std::string, std::set<std::string>> kinds;
    for (const Entry& e : entries) kinds[e.name].insert(e.kind);
    // Failures are gathered and reported in one message, so a single run shows the whole list.
    std::vector<std::string> wrong;
    auto check = [&](const std::string& name, Kind kind) {
        // An unlisted name gets an empty set from operator[], which the next line turns into a
        // failure for every kind, Any included.
        const auto& have = kinds[name];
        bool ok = !have.empty();
        if (kind == File || kind == Both) ok = ok && have.count("file");
        if (kind == Frame || kind == Both) ok = ok && have.count("frame");
        if (!ok) wrong.push_back(name);
    };
    for (const Required& r : kRequiredNames) check(r.name, r.kind);
    for (const RequiredFamily& f : kRequiredFamilies)
        for (int i = f.first; i <= f.last; ++i) check(numbered(f.pattern, i), f.kind);
    // Lash pictures and wands: five mascara styles, four brushes each.
    for (int style = 1; style <= 5; ++style)
        for (int brush = 1; brush <= 4; ++brush) {
            // The picture may be of either kind, but its wand must be a sheet frame. For style 2
            // and brush 3 the pair is jiemao2_3.png and jiemaoshua2_3.png.
            check(numbered("jiemao%d_%d.png", style, brush), Any);
            check(numbered("jiemaoshua%d_%d.png", style, brush), Frame);
        }
    std::string list;
    for (const auto& n : wrong) list += "\n  " + n;
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " missing or in the wrong place:" << list;
}

}  // namespace
