// The outfit accessories fit the dress-up girl: every layer lies on the
// body's canvas and is laid exactly on it, so a layer's own pixels are
// compared with the body's geometry (dress_girl.h) and with the other
// layers it is worn with. The list cells of every dress-up list exist.
// Composed previews go to DRESS_PREVIEW_DIR for review.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "art/dress_acc_common.h"
#include "art/dress_girl.h"
#include "art/makeup_face.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = QUELLORA_ASSET_DIR;
const fs::path kPreview = DRESS_PREVIEW_DIR;

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;  // straight RGBA, rows top down
    bool empty() const { return w == 0 || h == 0; }
    const std::uint8_t* at(int x, int y) const { return &px[(std::size_t(y) * w + x) * 4]; }
    std::uint8_t* at(int x, int y) { return &px[(std::size_t(y) * w + x) * 4]; }
    int alpha(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0 : at(x, y)[3]; }
};

Image readPng(const fs::path& p) {
    Image img;
    png_image pi;
    std::memset(&pi, 0, sizeof pi);
    pi.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&pi, p.c_str())) return img;
    pi.format = PNG_FORMAT_RGBA;
    img.px.resize(PNG_IMAGE_SIZE(pi));
    if (!png_image_finish_read(&pi, nullptr, img.px.data(), 0, nullptr)) {
        png_image_free(&pi);
        return {};
    }
    img.w = int(pi.width), img.h = int(pi.height);
    return img;
}

void writePng(const fs::path& p, const Image& img) {
    fs::create_directories(p.parent_path());
    png_image pi;
    std::memset(&pi, 0, sizeof pi);
    pi.version = PNG_IMAGE_VERSION;
    pi.width = png_uint_32(img.w);
    pi.height = png_uint_32(img.h);
    pi.format = PNG_FORMAT_RGBA;
    png_image_write_to_file(&pi, p.c_str(), 0, img.px.data(), 0, nullptr);
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Pictures by name as the game finds them: a file in its folder, or a sheet
// frame put back on its full (untrimmed) canvas.
class Library {
public:
    Library() {
        std::ifstream in(kRoot / "manifest.txt");
        std::string line;
        while (std::getline(in, line)) {
            std::stringstream ss(line);
            std::string name, kind, where;
            if (std::getline(ss, name, '\t') && std::getline(ss, kind, '\t') &&
                std::getline(ss, where, '\t'))
                (kind == "file" ? files_ : frames_)[name] = where;
        }
    }
    bool ok() const { return !files_.empty(); }

    const Image& get(const std::string& name) {
        auto hit = cache_.find(name);
        if (hit != cache_.end()) return hit->second;
        Image img;
        if (auto f = files_.find(name); f != files_.end())
            img = readPng(kRoot / f->second / name);
        else if (auto fr = frames_.find(name); fr != frames_.end())
            img = frame(fr->second, name);
        return cache_[name] = std::move(img);
    }

private:
    Image frame(const std::string& plist, const std::string& name) {
        const std::string sheet = plist.substr(0, plist.size() - 6);
        if (!sheets_.count(sheet)) sheets_[sheet] = readPng(kRoot / "anniu" / (sheet + ".png"));
        if (!texts_.count(sheet)) texts_[sheet] = slurp(kRoot / "anniu" / plist);
        const std::string& text = texts_[sheet];
        const std::string key = "<key>" + name + "</key>";
        auto at = text.find(key);
        if (at == std::string::npos) return {};
        static const std::regex entry(
            "^\\s*<dict>\\s*<key>frame</key><string>\\{\\{(\\d+),(\\d+)\\},\\{(\\d+),(\\d+)\\}\\}"
            "</string>\\s*<key>offset</key><string>\\{(-?\\d+),(-?\\d+)\\}</string>\\s*"
            "<key>sourceSize</key><string>\\{(\\d+),(\\d+)\\}</string>");
        std::smatch m;
        const std::string rest = text.substr(at + key.size(), 400);
        if (!std::regex_search(rest, m, entry)) return {};
        int v[8];
        for (int i = 0; i < 8; ++i) v[i] = std::stoi(m[i + 1].str());
        const Image& s = sheets_[sheet];
        Image img;
        img.w = v[6], img.h = v[7];
        img.px.assign(std::size_t(img.w) * img.h * 4, 0);
        const int left = (img.w - v[2]) / 2 + v[4], top = (img.h - v[3]) / 2 - v[5];
        for (int y = 0; y < v[3]; ++y)
            for (int x = 0; x < v[2]; ++x) {
                const int tx = left + x, ty = top + y;
                if (tx < 0 || ty < 0 || tx >= img.w || ty >= img.h) continue;
                std::memcpy(img.at(tx, ty), s.at(v[0] + x, v[1] + y), 4);
            }
        return img;
    }

    std::map<std::string, std::string> files_, frames_;
    std::map<std::string, Image> cache_, sheets_;
    std::map<std::string, std::string> texts_;
};

Library& lib() {
    static Library l;
    return l;
}

void over(Image& dst, const Image& src) {
    if (src.w != dst.w || src.h != dst.h) return;
    for (std::size_t i = 0; i < dst.px.size(); i += 4) {
        const double a = src.px[i + 3] / 255.0, b = dst.px[i + 3] / 255.0;
        const double oa = a + b * (1 - a);
        if (oa <= 0) continue;
        for (int c = 0; c < 3; ++c)
            dst.px[i + c] =
                std::uint8_t(std::lround((src.px[i + c] * a + dst.px[i + c] * b * (1 - a)) / oa));
        dst.px[i + 3] = std::uint8_t(std::lround(oa * 255));
    }
}

using Region = std::function<bool(double x, double y)>;

Region box(double x0, double y0, double x1, double y1) {
    return [=](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}
Region disc(double cx, double cy, double r) {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) <= r; };
}
Region bothSides(double axis, Region right) {  // a right-side region and its mirror image
    return [=](double x, double y) { return right(x, y) || right(2 * axis - x, y); };
}

struct Landing {
    double total = 0, inside = 0;
    double share() const { return total > 0 ? inside / total : 0; }
};

// Alpha-weighted share of the picture's pixels inside `where`.
Landing land(const Image& img, const Region& where) {
    Landing l;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const double a = img.alpha(x, y) / 255.0;
            if (a < 0.1) continue;
            l.total += a;
            if (where(x + 0.5, y + 0.5)) l.inside += a;
        }
    return l;
}

// Share of the region's pixels that the picture covers with alpha >= 0.5.
double coverage(const Image& img, const Region& where) {
    double n = 0, hit = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (where(x + 0.5, y + 0.5)) {
                ++n;
                if (img.alpha(x, y) >= 128) ++hit;
            }
    return n > 0 ? hit / n : 0;
}

struct Bounds {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
};
Bounds bounds(const Image& img, int fromX = 0, int toX = -1) {
    Bounds b;
    if (toX < 0) toX = img.w;
    for (int y = 0; y < img.h; ++y)
        for (int x = fromX; x < toX; ++x)
            if (img.alpha(x, y) >= 128) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
            }
    return b;
}

namespace dr = assetgen::dress;

std::string numbered(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// Topmost and lowest opaque rows within columns x0..x1 (-1 when empty).
std::pair<int, int> rowSpan(const Image& img, int x0, int x1) {
    int top = -1, bottom = -1;
    for (int y = 0; y < img.h; ++y)
        for (int x = x0; x <= x1; ++x)
            if (img.alpha(x, y) >= 128) {
                if (top < 0) top = y;
                bottom = y;
            }
    return {top, bottom};
}

const Image& bodyLayer(const std::string& name) {
    const Image& img = lib().get(name);
    EXPECT_EQ(img.w, dr::kBodyW) << name << " is not on the body's canvas";
    EXPECT_EQ(img.h, dr::kBodyH) << name << " is not on the body's canvas";
    return img;
}

void writeOnBody(const std::string& label, const std::vector<std::string>& layers) {
    Image preview = lib().get("girl_dress.png");
    for (const auto& l : layers) over(preview, lib().get(l));
    writePng(kPreview / (label + ".png"), preview);
}

// Crowns rest on the head whatever the hairstyle: over the middle of the head
// the band reaches down into the hair (no gap) without sinking towards the
// forehead, and nothing of the crown comes down to the brows.
TEST(DressAccessories, CrownsRestOnEveryHairstyle) {
    ASSERT_TRUE(lib().ok());
    const int ax = int(dr::kAxisX);
    for (int i = 1; i <= 10; ++i) {
        const std::string n = numbered("huangguan%d.png", i);
        SCOPED_TRACE(n);
        const Image& crown = bodyLayer(n);
        ASSERT_FALSE(crown.empty());
        const Bounds b = bounds(crown);
        ASSERT_FALSE(b.empty());
        EXPECT_NEAR((b.x0 + b.x1) / 2.0, dr::kAxisX, 4) << "crown off the middle of the head";
        EXPECT_LT(b.y1, dr::kBrowY - 25) << "crown comes down over the forehead";
        const int bandBottom = rowSpan(crown, ax - 3, ax + 3).second;
        for (int h = 1; h <= 10; ++h) {
            const std::string hn = numbered("dress_faxing%d.png", h);
            SCOPED_TRACE(hn);
            const int hairTop = rowSpan(bodyLayer(hn), ax - 3, ax + 3).first;
            ASSERT_GE(hairTop, 0);
            EXPECT_GE(bandBottom, hairTop) << "crown floats above the hair";
            EXPECT_LE(bandBottom - hairTop, 14) << "crown sinks into the hair";
        }
        writeOnBody("crown_" + n, {"dress_faxing6.png", n});
    }
}

// Earrings hang from the ear lobes of "face.png" at both stages' face sizes,
// and from nowhere else: the hook on each side is its topmost point.
TEST(DressAccessories, DressEarringsHangFromTheLobes) {
    ASSERT_TRUE(lib().ok());
    namespace mk = assetgen::makeup;
    for (int i = 1; i <= 10; ++i) {
        const std::string n = numbered("dress_erhuan%d.png", i);
        SCOPED_TRACE(n);
        const Image& ear = bodyLayer(n);
        ASSERT_FALSE(ear.empty());
        const int ax = int(dr::kAxisX);
        for (int side : {-1, 1}) {
            SCOPED_TRACE(side < 0 ? "left" : "right");
            const Bounds b = side < 0 ? bounds(ear, 0, ax) : bounds(ear, ax, ear.w);
            ASSERT_FALSE(b.empty());
            double sx = 0, cnt = 0;
            for (int y = b.y0; y < b.y0 + 2; ++y)
                for (int x = side < 0 ? 0 : ax; x < (side < 0 ? ax : ear.w); ++x)
                    if (ear.alpha(x, y) >= 128) sx += x + 0.5, ++cnt;
            for (double scale : {dr::kFaceScaleDress, dr::kFaceScaleShow}) {
                const double lobeX = dr::faceToBodyX(mk::kAxisX + side * mk::kEarLobeDX, scale);
                const double lobeY = dr::faceToBodyY(mk::kEarLobeY, scale);
                EXPECT_NEAR(sx / cnt, lobeX, 6) << "hook beside the lobe at scale " << scale;
                EXPECT_NEAR(b.y0 + 0.5, lobeY, 6) << "hook off the lobe at scale " << scale;
            }
            EXPECT_GT(b.y1, dr::kLobeY + 5) << "nothing hangs from the lobe";
            EXPECT_LT(b.y1, dr::kShoulderY) << "earring hangs down to the shoulders";
        }
    }
    writeOnBody("earrings", {"dress_faxing3.png", "dress_erhuan2.png"});
}

// Shoes cover her feet and stay on the lower legs; bracelets sit round the
// wrists; necklaces lie round the neck base; bags are held in her right hand
// or hang at her right side.
TEST(DressAccessories, ShoesJewelleryAndBagsSitOnHer) {
    ASSERT_TRUE(lib().ok());
    const Image& body = bodyLayer("girl_dress.png");
    ASSERT_FALSE(body.empty());
    const double ax = dr::kAxisX;
    // The front of the foot, below the instep (flats leave the instep bare).
    const Region toes = [&body](double x, double y) {
        return y >= dr::acc::kFootY - 2 && body.alpha(int(x), int(y)) >= 200;
    };
    for (int i = 1; i <= 10; ++i) {
        const std::string n = numbered("xiezi%d.png", i);
        SCOPED_TRACE(n);
        const Image& shoe = bodyLayer(n);
        // Sandals (6) are straps over bare toes.
        EXPECT_GE(coverage(shoe, toes), i == 6 ? 0.3 : 0.9) << "bare toes show";
        EXPECT_GE(land(shoe, box(ax - 45, dr::kKneeY, ax + 45, dr::kSoleY + 6)).share(), 0.99)
            << "shoe reaches beyond her feet and shins";
    }
    for (int i = 1; i <= 10; ++i) {
        const std::string n = numbered("shouzhuo%d.png", i);
        SCOPED_TRACE(n);
        const Image& ring = bodyLayer(n);
        for (int side : {-1, 1}) {
            const double wx = side > 0 ? dr::kWristJ.x : dr::mirrorX(dr::kWristJ.x);
            const Bounds b = side < 0 ? bounds(ring, 0, int(ax)) : bounds(ring, int(ax), ring.w);
            ASSERT_FALSE(b.empty());
            EXPECT_NEAR((b.x0 + b.x1 + 1) / 2.0, wx, 3) << "bracelet beside the wrist";
            EXPECT_LE(b.x1 - b.x0 + 1, 2 * dr::kWristJ.r + 11)
                << "bracelet much wider than the wrist";
            EXPECT_GE(b.x1 - b.x0 + 1, 2 * dr::kWristJ.r) << "bracelet narrower than the wrist";
            EXPECT_LT(b.y0, dr::kWristJ.y + 4) << "bracelet below the wrist";
            EXPECT_GT(b.y1, dr::kWristJ.y - 4) << "bracelet above the wrist";
        }
        EXPECT_GE(land(ring, bothSides(ax, disc(dr::kWristJ.x, dr::kWristJ.y + 3, 16))).share(),
                  0.97);
    }
    for (int i = 1; i <= 10; ++i) {
        const std::string n = numbered("dress_xianglian%d.png", i);
        SCOPED_TRACE(n);
        const Image& neck = bodyLayer(n);
        EXPECT_GE(land(neck, box(ax - 40, dr::kChinY + 8, ax + 40, dr::kArmpitY + 10)).share(),
                  0.99)
            << "necklace off her neck and collarbones";
        const auto [top, bottom] = rowSpan(neck, int(ax) - 1, int(ax) + 1);
        EXPECT_GE(top, int(dr::kChinY) + 8) << "necklace over her chin";
        EXPECT_LE(top, int(dr::kShoulderY) + 40) << "necklace hangs too low";
    }
    for (int i = 1; i <= 10; ++i) {
        const std::string n = numbered("bao%d.png", i);
        SCOPED_TRACE(n);
        const Image& bag = bodyLayer(n);
        EXPECT_GE(
            land(bag, box(ax - 45, dr::kShoulderY - 4, dr::kBodyW, dr::kHandJ.y + 60)).share(),
            0.99)
            << "bag away from her right side";
        if (i != 3) {  // the round bag hangs on a strap, not from her hand
            EXPECT_GE(coverage(bag, disc(dr::kHandJ.x, dr::kHandJ.y - 3, 5)), 0.5)
                << "bag not in her hand";
        }
    }
    writeOnBody("worn", {"lianyiqun2.png", "xiezi5.png", "shouzhuo2.png", "dress_xianglian2.png",
                         "bao7.png", "dress_faxing1.png", "huangguan1.png", "dress_erhuan1.png"});
}

// Every dress-up list finds a cell for each of its items, 80 points wide
// and all of one size; where the first cell takes the item off, it differs
// from the item cells.
TEST(DressAccessories, DressListCellsExist) {
    ASSERT_TRUE(lib().ok());
    struct List {
        const char* pattern;
        int cells;
    };
    for (const List& l :
         {List{"_dress_faxing%d.png", 10}, List{"_huangguan%d.png", 10},
          List{"_dress_erhuan%d.png", 11}, List{"_dress_xianglian%d.png", 11},
          List{"_shangyi%d.png", 10}, List{"_xiayi%d.png", 9}, List{"_lianyiqun%d.png", 10},
          List{"_shouzhuo%d.png", 11}, List{"_xiezi%d.png", 10}, List{"_bao%d.png", 11}}) {
        SCOPED_TRACE(l.pattern);
        for (int k = 1; k <= l.cells; ++k) {
            const Image& cell = lib().get(numbered(l.pattern, k));
            ASSERT_FALSE(cell.empty()) << "no cell " << k;
            EXPECT_EQ(cell.w, 80);
            EXPECT_EQ(cell.h, lib().get(numbered(l.pattern, 1)).h);
        }
        if (l.cells == 11) {
            EXPECT_NE(lib().get(numbered(l.pattern, 1)).px, lib().get(numbered(l.pattern, 2)).px);
        }
    }
}

}  // namespace
