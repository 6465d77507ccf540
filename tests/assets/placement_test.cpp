// Overlays land on the features of the picture they are laid on. Each case
// loads the generated base picture and overlay from the built asset tree,
// places the overlay the way the game does (centre at a fraction of the base's
// size, with its scale) and checks where its opaque pixels fall: the expected
// regions come from the art's own geometry headers or from the colours of the
// base's pixels. Every case also writes a composed preview for review into
// PLACEMENT_PREVIEW_DIR.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "art/dress_girl.h"
#include "art/makeup_face.h"
#include "art/spa_paint.h"
#include "asset_pictures.h"
#include "stages/dress_up/dress_up_layout.h"
#include "stages/show/show_layout.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = QUELLORA_ASSET_DIR;
const fs::path kPreview = PLACEMENT_PREVIEW_DIR;

using namespace assettest;

// ---- placing ------------------------------------------------------------------

// An overlay laid on a base picture: its centre at (cx, cy) in base pixels
// (y down), `scale` base pixels per overlay pixel, optionally mirrored in x.
struct Placed {
    std::string name;
    double cx, cy;
    double scale = 1;
    bool mirror = false;
    double rotation = 0;  // degrees, clockwise on screen, as the engine turns sprites
};

// The game's placement: centre at the base centre plus (kx, ky) of the base's
// size, y up.
Placed atFraction(const std::string& name, int bw, int bh, double kx, double ky, double scale = 1,
                  bool mirror = false) {
    return {name, bw / 2.0 + kx * bw, bh / 2.0 - ky * bh, scale, mirror};
}

// The overlay resampled into the base's pixel grid (nearest pixel).
Image resample(const Image& ov, const Placed& p, int bw, int bh) {
    Image out;
    out.w = bw, out.h = bh;
    out.px.assign(std::size_t(bw) * bh * 4, 0);
    const double r = std::hypot(ov.w, ov.h) * p.scale / 2;
    const double t = p.rotation * M_PI / 180, ct = std::cos(t), st = std::sin(t);
    const int x0 = std::max(0, int(std::floor(p.cx - r))), x1 = std::min(bw, int(p.cx + r) + 1);
    const int y0 = std::max(0, int(std::floor(p.cy - r))), y1 = std::min(bh, int(p.cy + r) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const double dx = (x + 0.5 - p.cx) / p.scale, dy = (y + 0.5 - p.cy) / p.scale;
            double u = dx * ct + dy * st, v = -dx * st + dy * ct;
            if (p.mirror) u = -u;
            const int ox = int(std::floor(u + ov.w / 2.0)), oy = int(std::floor(v + ov.h / 2.0));
            if (ox < 0 || oy < 0 || ox >= ov.w || oy >= ov.h) continue;
            std::memcpy(out.at(x, y), ov.at(ox, oy), 4);
        }
    return out;
}

// ---- regions ------------------------------------------------------------------

// A region filled by a cairo path on a w x h canvas.
class PathRegion {
public:
    PathRegion(int w, int h, const std::function<void(cairo_t*)>& path) : w_(w), h_(h) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        path(cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* d = cairo_image_surface_get_data(s);
        in_.resize(std::size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) in_[std::size_t(y) * w + x] = d[y * stride + x] > 127;
        cairo_surface_destroy(s);
    }
    bool operator()(double x, double y) const {
        const int ix = int(std::floor(x)), iy = int(std::floor(y));
        return ix >= 0 && iy >= 0 && ix < w_ && iy < h_ && in_[std::size_t(iy) * w_ + ix];
    }

private:
    int w_, h_;
    std::vector<bool> in_;
};

Region either(Region a, Region b) {
    return [=](double x, double y) { return a(x, y) || b(x, y); };
}
Region both(Region a, Region b) {
    return [=](double x, double y) { return a(x, y) && b(x, y); };
}

// Base pixels whose colour lies within `tolerance` of one of `colours`.
Region colourClass(const Image& base, std::vector<assetgen::style::Color> colours,
                   double tolerance) {
    return [&base, colours, tolerance](double x, double y) {
        const int ix = int(x), iy = int(y);
        if (base.alpha(ix, iy) < 200) return false;
        const std::uint8_t* p = base.at(ix, iy);
        for (const auto& c : colours) {
            const double d =
                std::hypot(std::hypot(p[0] - c.r * 255, p[1] - c.g * 255), p[2] - c.b * 255);
            if (d <= tolerance) return true;
        }
        return false;
    };
}

std::string previewName(std::string s) {
    for (const char* ext : {".png", ".PNG"})
        for (auto at = s.find(ext); at != std::string::npos; at = s.find(ext)) s.erase(at, 4);
    for (char& c : s)
        if (c == ' ' || c == '/') c = '_';
    return s;
}

// A table case: overlays placed on a base, where their pixels must fall, and
// how much of a target region they must cover.
struct Case {
    std::string label;
    std::string base;
    std::vector<Placed> overlays;
    std::function<Region(const Image& base)> where;
    double minShare;  // share of the overlay's alpha inside `where`
    std::function<Region(const Image& base)> target = nullptr;
    double minCover = 0;                  // share of `target` covered
    std::vector<std::string> under = {};  // drawn on the base before the overlays (preview only)
    std::vector<std::string> above = {};  // drawn over everything (preview and occlusion)
    double minVisible = 0;                // share of the overlay's alpha not hidden by `above`
};

void runCase(const Case& c) {
    SCOPED_TRACE(c.label);
    const Image& base = library().get(c.base);
    ASSERT_FALSE(base.empty()) << "missing " << c.base;
    Image placed;
    placed.w = base.w, placed.h = base.h;
    placed.px.assign(std::size_t(base.w) * base.h * 4, 0);
    for (const Placed& p : c.overlays) {
        const Image& ov = library().get(p.name);
        ASSERT_FALSE(ov.empty()) << "missing " << p.name;
        over(placed, resample(ov, p, base.w, base.h));
    }
    Image preview = base;
    for (const auto& u : c.under) over(preview, library().get(u));
    over(preview, placed);
    for (const auto& a : c.above) over(preview, library().get(a));
    writePng(kPreview / (previewName(c.label) + ".png"), preview);

    // Whatever lies above the overlays hides them, so their pixels there do not count.
    Image visible = placed;
    for (const auto& a : c.above) {
        const Image& top = library().get(a);
        for (int y = 0; y < visible.h; ++y)
            for (int x = 0; x < visible.w; ++x)
                if (top.alpha(x, y) >= 200) visible.at(x, y)[3] = 0;
    }
    const Landing l = land(visible, c.where(base));
    const Landing all = land(placed, [](double, double) { return true; });
    EXPECT_GE(l.total, all.total * c.minVisible) << "the overlay is hidden by what lies above it";
    EXPECT_GT(l.total, 0) << "nothing of the overlay is visible on " << c.base;
    EXPECT_GE(l.share(), c.minShare) << "only " << l.share() * 100 << "% of the overlay lands on "
                                     << "its feature";
    if (c.target) {
        const double cov = coverage(visible, c.target(base));
        EXPECT_GE(cov, c.minCover) << "the overlay covers only " << cov * 100 << "% of its feature";
    }
}

// ---- makeup face ----------------------------------------------------------------

namespace mk = assetgen::makeup;

Placed onFace(const std::string& name, const mk::Layer& l) { return {name, l.cx(), l.cy(), 1}; }

Region skinOf(const Image& base) {
    return colourClass(base, {mk::kSkinLight, mk::kSkinBase, mk::kSkinShade}, 28);
}

// A band along the upper lid of both eyes: points above the eye line whose
// distance from the eye centre, measured in units of the opening's half
// width and lid height, lies within d0..d1 (1 is the lid edge itself).
Region upperLid(double d0, double d1, double belowLine = 6) {
    return bothSides(mk::kAxisX, [=](double x, double y) {
        const double ex = mk::kAxisX + mk::kEyeDX;
        if (y > mk::kEyeY + belowLine) return false;
        const double d = std::hypot((x - ex) / mk::kEyeHalfW, (y - mk::kEyeY) / mk::kEyeTopDY);
        return d >= d0 && d <= d1;
    });
}

// The same paint layers on the dress-up face: children of "face.png" at
// fractions of its size from its bottom-left corner, scale 1, where the
// dress-up stage puts them.
Placed onDressFace(const std::string& name, const mk::Layer& l) {
    struct At {
        const mk::Layer* layer;
        FaceSpot spot;
    };
    static const At table[] = {{&mk::kLashLayer, kLashesSpot},
                               {&mk::kShadowLayer, kEyeShadowSpot},
                               {&mk::kLineLayer, kEyeLineSpot},
                               {&mk::kBlushLayer, kBlushSpot},
                               {&mk::kLipLayer, kLipstickSpot}};
    for (const At& t : table)
        if (t.layer == &l) return {name, t.spot.x * mk::kFaceW, (1 - t.spot.y) * mk::kFaceH, 1};
    ADD_FAILURE() << name << " is no child of the dress-up face";
    return {name, 0, 0, 1};
}

// `face` is the base picture; `onFace` places a layer on it; the necklace is
// only worn on the makeup face.
std::vector<Case> makeupCases(const std::string& face,
                              Placed (*onFace)(const std::string&, const mk::Layer&),
                              bool withNecklace) {
    std::vector<Case> v;
    const double a = mk::kAxisX;
    for (int i : {1, 6, 13}) {
        const std::string n = "kouhong" + std::to_string(i) + ".png";
        v.push_back({face + " lips " + n,
                     face,
                     {onFace(n, mk::kLipLayer)},
                     [a](const Image&) {
                         return box(a - mk::kLipHalfW - 6, mk::kLipTopY - 6, a + mk::kLipHalfW + 6,
                                    mk::kLipBottomY + 6);
                     },
                     0.97,
                     [a](const Image&) {
                         return box(a - mk::kLipHalfW * 0.6, mk::kMouthY - 6,
                                    a + mk::kLipHalfW * 0.6, mk::kMouthY + 6);
                     },
                     0.9});
    }
    for (int i : {1, 5, 10}) {
        const std::string n = "saihong" + std::to_string(i) + ".png";
        v.push_back(
            {face + " " + "blush " + n,
             face,
             {onFace(n, mk::kBlushLayer)},
             [a](const Image& b) {
                 return both(skinOf(b), bothSides(a, disc(a + mk::kCheekDX, mk::kCheekY, 80)));
             },
             0.9,
             [a](const Image&) { return bothSides(a, disc(a + mk::kCheekDX, mk::kCheekY, 20)); },
             0.95});
    }
    for (int i : {1, 7, 10}) {
        const std::string n = "yanying" + std::to_string(i) + ".png";
        v.push_back({face + " " + "shadow " + n,
                     face,
                     {onFace(n, mk::kShadowLayer)},
                     [](const Image& b) { return both(skinOf(b), upperLid(0.9, 2.0, 0)); },
                     0.85,
                     [a](const Image&) {
                         return bothSides(a, box(a + mk::kEyeDX - 20, mk::kEyeY - mk::kEyeTopDY - 8,
                                                 a + mk::kEyeDX + 20, mk::kEyeY - mk::kEyeTopDY));
                     },
                     0.9,
                     {},
                     {"yanbai.png", "yanjing1.png", "meimao.png"}});
    }
    for (const char* n : {"chushiyanxian.png", "yanxian1.png", "yanxian10.png"})
        v.push_back({face + " " + std::string("liner ") + n,
                     face,
                     {onFace(n, mk::kLineLayer)},
                     [](const Image&) { return upperLid(0.8, 1.3); },
                     0.97,
                     // The lid edge itself over the middle of the eye.
                     [a](const Image&) {
                         return both(upperLid(0.99, 1.05),
                                     bothSides(a, box(a + mk::kEyeDX - 30, 0, a + mk::kEyeDX + 30,
                                                      mk::kFaceH)));
                     },
                     0.8,
                     {"yanbai.png", "yanjing1.png", "meimao.png"}});
    for (int s : {1, 3, 5}) {
        const std::string n = "jiemao" + std::to_string(s) + "_1.png";
        v.push_back(
            {face + " " + "lashes " + n,
             face,
             {onFace(n, mk::kLashLayer)},
             // Above the lid line and clear of the iris.
             [a](const Image&) {
                 return both(upperLid(0.85, 1.75), [a](double x, double y) {
                     return !bothSides(
                         a, disc(a + mk::kEyeDX, mk::kEyeY + mk::kIrisDY, mk::kIrisR - 12))(x, y);
                 });
             },
             0.95,
             [a](const Image&) {
                 return bothSides(a, box(a + mk::kEyeDX - 10, mk::kEyeY - mk::kEyeTopDY - 4,
                                         a + mk::kEyeDX + 10, mk::kEyeY - mk::kEyeTopDY + 2));
             },
             0.5,
             {"yanbai.png", "yanjing1.png", "meimao.png"}});
    }
    for (int i : {1, 4, 10}) {
        if (!withNecklace) break;
        const std::string n = "xianglian" + std::to_string(i) + ".png";
        v.push_back({face + " " + "necklace " + n,
                     face,
                     {onFace(n, mk::kNecklaceLayer)},
                     // Around the neck base on her body, below the chin, above the table.
                     [a](const Image& b) {
                         return both(
                             box(a - 200, mk::kChinY, a + 200, mk::kTableTopY),
                             [&b](double x, double y) { return b.alpha(int(x), int(y)) >= 200; });
                     },
                     0.95,
                     [a](const Image&) {
                         return box(a - 8, mk::kNeckBaseY, a + 8, mk::kNecklaceDipY + 30);
                     },
                     0.05,
                     {},
                     {"zui.png"}});
    }
    return v;
}

TEST(Placement, MakeupLayersLieOnTheirFeatures) {
    ASSERT_TRUE(library().ok()) << "no manifest in " << kRoot << " (build the 'assets' target)";
    for (const Case& c : makeupCases("lian.png", onFace, true)) runCase(c);
}

// The painted layers handed to the dress-up and show stages sit on the same
// features of "face.png".
TEST(Placement, PaintedLayersLieOnTheDressUpFace) {
    ASSERT_TRUE(library().ok());
    for (const Case& c : makeupCases("face.png", onDressFace, false)) runCase(c);
}

// Every hairstyle frames the face: it leaves the eyes, brows, nose and mouth
// free and covers the top of the skull.
TEST(Placement, HairLeavesTheFaceFree) {
    ASSERT_TRUE(library().ok());
    const double a = mk::kAxisX;
    const Region features = either(
        either(bothSides(a, box(a + mk::kEyeDX - mk::kEyeHalfW, mk::kBrowY - 8,
                                a + mk::kEyeDX + mk::kEyeHalfW, mk::kEyeY + mk::kEyeBottomDY)),
               box(a - 20, mk::kNoseY - 20, a + 20, mk::kNoseY + 8)),
        box(a - mk::kLipHalfW, mk::kLipTopY, a + mk::kLipHalfW, mk::kLipBottomY));
    const Region crown = box(a - 60, mk::kSkullTopY + 4, a + 60, mk::kSkullTopY + 40);
    for (int i = 1; i <= 10; ++i) {
        const std::string n = "faxing" + std::to_string(i) + ".png";
        SCOPED_TRACE(n);
        const Image& hair = library().get(n);
        ASSERT_FALSE(hair.empty());
        Image preview = library().get("lian.png");
        for (const char* f : {"yanbai.png", "yanjing1.png", "meimao.png", "zui.png"})
            over(preview, library().get(f));
        over(preview, hair);
        writePng(kPreview / ("hair_" + previewName(n) + ".png"), preview);
        EXPECT_LE(coverage(hair, features), 0.03) << "hair over her eyes, nose or mouth";
        EXPECT_GE(coverage(hair, crown), 0.95) << "hair leaves the top of her head bare";
    }
}

// Earrings hang from the ear lobes: on each side the topmost opaque pixels
// (the hook) touch the lobe and the jewel hangs below it, off the cheek.
TEST(Placement, EarringsHangFromTheLobes) {
    ASSERT_TRUE(library().ok());
    const Image& face = library().get("lian.png");
    ASSERT_FALSE(face.empty());
    static const PathRegion faceArea(mk::kFaceW, mk::kFaceH, [](cairo_t* cr) {
        mk::facePath(cr);
        cairo_fill(cr);
    });
    for (int i = 1; i <= 10; ++i) {
        const std::string n = "erhuan" + std::to_string(i) + ".png";
        SCOPED_TRACE(n);
        const Image& ov = library().get(n);
        ASSERT_FALSE(ov.empty());
        const Placed p = onFace(n, mk::kEarringLayer);
        const Image placed = resample(ov, p, face.w, face.h);
        Image preview = face;
        over(preview, placed);
        writePng(kPreview / ("earrings_" + previewName(n) + ".png"), preview);
        for (int side : {-1, 1}) {
            SCOPED_TRACE(side < 0 ? "left" : "right");
            const int ax = int(mk::kAxisX);
            const Bounds b = side < 0 ? bounds(placed, 0, ax) : bounds(placed, ax, placed.w);
            ASSERT_FALSE(b.empty());
            // Centre of the hook: the opaque pixels of the top three rows.
            double sx = 0, n0 = 0;
            for (int y = b.y0; y < b.y0 + 3; ++y)
                for (int x = side < 0 ? 0 : ax; x < (side < 0 ? ax : placed.w); ++x)
                    if (placed.alpha(x, y) >= 128) sx += x + 0.5, ++n0;
            const double lobeX = mk::kAxisX + side * mk::kEarLobeDX;
            EXPECT_NEAR(sx / n0, lobeX, 14) << "hook beside the lobe";
            EXPECT_NEAR(b.y0 + 0.5, mk::kEarLobeY, 14) << "hook above or below the lobe";
            EXPECT_GT(b.y1, mk::kEarLobeY + 15) << "nothing hangs below the lobe";
        }
        const Landing onCheek = land(placed, std::cref(faceArea));
        EXPECT_LE(onCheek.share(), 0.2) << "earring lies on the face";
    }
}

// "face.png" on "girl_dress.png" at the face placement of both stages: the
// body's neck goes on right under the chin with no gap, the skin tones meet,
// and where the face lies under the body (show stage) the body leaves the
// face clear.
TEST(Placement, FaceMeetsTheBodysNeck) {
    ASSERT_TRUE(library().ok());
    namespace dr = assetgen::dress;
    const Image& body = library().get("girl_dress.png");
    const Image& face = library().get("face.png");
    ASSERT_FALSE(body.empty());
    ASSERT_FALSE(face.empty());
    ASSERT_EQ(body.w, dr::kBodyW);
    ASSERT_EQ(body.h, dr::kBodyH);
    struct Stage {
        const char* label;
        const FigurePlacement& figure;
        bool faceUnderBody;
    };
    for (const Stage& st :
         {Stage{"dress-up", kDressUpFigure, false}, Stage{"show", kShowFigure, true}}) {
        SCOPED_TRACE(st.label);
        const Placed p = atFraction("face.png", body.w, body.h, st.figure.faceFractionX,
                                    st.figure.faceFractionY, st.figure.faceScale);
        const Image placed = resample(face, p, body.w, body.h);
        Image preview = body;
        if (st.faceUnderBody) {
            preview = placed;
            over(preview, body);
        } else {
            over(preview, placed);
        }
        writePng(kPreview / (std::string("face_on_body_") + st.label + ".png"), preview);

        // Columns across the middle of the neck.
        const double neckHalf = dr::kNeckHalf;
        int checked = 0;
        for (int x = int(dr::kAxisX - neckHalf * 0.7); x <= int(dr::kAxisX + neckHalf * 0.7); ++x) {
            int chin = -1;
            for (int y = 0; y < body.h; ++y)
                if (placed.alpha(x, y) >= 128) chin = y;
            ASSERT_GE(chin, 0) << "no face above column " << x;
            ++checked;
            // The body's neck starts right under the chin.
            for (int dy = 1; dy <= 6; ++dy)
                EXPECT_GE(body.alpha(x, chin + dy), 250) << "gap under the chin at x " << x;
            // Skin meets skin.
            const std::uint8_t* f = placed.at(x, chin - 3);
            const std::uint8_t* b = body.at(x, chin + 4);
            const double d = std::hypot(std::hypot(f[0] - b[0], f[1] - b[1]), f[2] - b[2]);
            EXPECT_LT(d, 60) << "skin tones differ at the chin, x " << x;
        }
        EXPECT_GT(checked, 10);
        if (st.faceUnderBody) {
            double hidden = 0, total = 0;
            for (int y = 0; y < body.h; ++y)
                for (int x = 0; x < body.w; ++x)
                    if (placed.alpha(x, y) >= 200) {
                        ++total;
                        if (body.alpha(x, y) >= 128) ++hidden;
                    }
            EXPECT_LE(hidden / total, 0.02) << "the body covers the face it lies over";
        }
    }
}

// ---- face spa girl --------------------------------------------------------------

namespace sg = assetgen::spa::girl;

Placed onGirl(const std::string& name, assetgen::spa::Pt at, bool mirror = false) {
    return {name, at.x, at.y, 1, mirror};
}

// Her face inside its outline, without the eyes, brows and mouth.
Region girlSkin() {
    static const PathRegion face(sg::kGirlW, sg::kGirlH, [](cairo_t* cr) {
        assetgen::spa::smoothClosed(cr, sg::faceOutline());
        cairo_fill(cr);
    });
    return [](double x, double y) {
        if (!face(x, y)) return false;
        for (auto e : {sg::kEyeL, sg::kEyeR})
            if (std::hypot((x - e.x) / (sg::kEyeRx + 6), (y - e.y) / (sg::kEyeRy + 6)) <= 1)
                return false;
        if (std::fabs(x - sg::kMouth.x) <= 40 && std::fabs(y - sg::kMouth.y - 6) <= 22)
            return false;
        return true;
    };
}

// Distance from the nearer brow's centreline.
double browDistance(double x, double y) {
    double best = 1e9;
    for (int side : {-1, 1})
        for (std::size_t i = 0; i + 1 < sg::kBrowLine.size(); ++i) {
            auto a = sg::kBrowLine[i], b = sg::kBrowLine[i + 1];
            if (side > 0) a.x = sg::mirrorX(a.x), b.x = sg::mirrorX(b.x);
            const double dx = b.x - a.x, dy = b.y - a.y;
            double t = ((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy);
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(x - a.x - t * dx, y - a.y - t * dy));
        }
    return best;
}

double browTop() {
    double top = 1e9;
    for (auto p : sg::kBrowLine) top = std::min(top, p.y - 6);
    return top;
}

std::vector<Case> spaCases() {
    std::vector<Case> v;
    const std::string girl = "renwu_mask.png";
    const std::vector<std::string> towel = {"toujin.png"};
    const double ax = sg::kAxisX;
    // Under both eyes, below the lower lash line.
    v.push_back({"dark circles yandai.png",
                 girl,
                 {onGirl("yandai.png", sg::kDarkCircles)},
                 [](const Image&) {
                     return [](double x, double y) {
                         for (auto e : {sg::kEyeL, sg::kEyeR})
                             if (std::fabs(x - e.x) <= sg::kEyeRx + 12 && y >= e.y + 4 &&
                                 y <= e.y + sg::kEyeRy + 30)
                                 return true;
                         return false;
                     };
                 },
                 0.97,
                 nullptr,
                 0,
                 {},
                 towel,
                 0.99});
    // Blemishes 1..7 on the skin of their zones.
    const Region forehead = [](double, double y) { return y < browTop(); };
    const Region cheek = [ax](double x, double y) {
        return y > sg::kEyeL.y + sg::kEyeRy && y < sg::kMouth.y && std::fabs(x - ax) > 80;
    };
    const Region besideNose = [ax](double x, double y) {
        return std::fabs(y - sg::kNose.y) < 45 && std::fabs(x - ax) < 90;
    };
    const Region besideMouth = [ax](double x, double y) {
        return std::fabs(y - sg::kMouth.y) < 30 && std::fabs(x - ax) > 40 &&
               std::fabs(x - ax) < 130;
    };
    const Region chin = [ax](double x, double y) {
        return y > sg::kMouth.y + 30 && std::fabs(x - ax) < 110;
    };
    const Region zones[7] = {forehead, forehead, cheek, cheek, besideNose, besideMouth, chin};
    for (int k = 0; k < 7; ++k) {
        const Region zone = zones[k];
        v.push_back({"blemish " + std::to_string(k + 1),
                     girl,
                     {onGirl("fenci1.png", sg::kBlemish[k])},
                     [zone](const Image&) { return both(girlSkin(), zone); },
                     0.97,
                     nullptr,
                     0,
                     {},
                     towel,
                     0.99});
    }
    // Stray hairs: above the eyes, rooted in a brow, clear of the towel.
    for (int i = 0; i < 10; ++i) {
        const std::string n = "zamei" + std::to_string(i % 5) + ".png";
        const auto at = sg::kHairAt[i];
        v.push_back({"stray hair " + std::to_string(i),
                     girl,
                     {onGirl(n, at, i >= 5)},
                     [](const Image&) {
                         return [](double x, double y) {
                             return y < sg::kEyeL.y - sg::kEyeRy && browDistance(x, y) < 40;
                         };
                     },
                     0.99,
                     // The root.
                     [at](const Image&) {
                         return [at](double x, double y) {
                             return std::hypot(x - at.x, y - at.y - sg::kHairRootDy + 1.5) <= 1.5 &&
                                    browDistance(x, y) < 6;
                         };
                     },
                     0.5,
                     {},
                     towel,
                     0.99});
    }
    // Water drops on the skin.
    for (int i = 0; i < 5; ++i)
        v.push_back({"drop " + std::to_string(i),
                     girl,
                     {onGirl("shuiDi.png", sg::kDrop[i])},
                     [](const Image&) { return girlSkin(); },
                     0.95,
                     nullptr,
                     0,
                     {},
                     towel,
                     0.99});
    // Freckles over the nose and cheeks, below the eyes and above the mouth.
    v.push_back({"freckles queBan.png",
                 girl,
                 {onGirl("queBan.png", {sg::kGirlW / 2.0, sg::kGirlH / 2.0})},
                 [](const Image&) {
                     return both(girlSkin(), [](double, double y) {
                         return y > sg::kEyeL.y + sg::kEyeRy && y < sg::kMouth.y - 20;
                     });
                 },
                 0.99,
                 nullptr,
                 0,
                 {},
                 towel,
                 0.99});
    // The two masks cover the face's skin below the towel and leave the eyes free.
    for (const char* n : {"mianmo1.png", "mianmo2.png"})
        v.push_back({std::string("mask ") + n,
                     girl,
                     {onGirl(n, {sg::kGirlW / 2.0, sg::kGirlH / 2.0})},
                     [](const Image&) {
                         static const PathRegion face(sg::kGirlW, sg::kGirlH, [](cairo_t* cr) {
                             assetgen::spa::smoothClosed(cr, sg::faceOutline());
                             cairo_fill(cr);
                         });
                         return Region(std::cref(face));
                     },
                     0.99,
                     [](const Image&) {
                         return both(girlSkin(), [](double x, double y) {
                             return y > sg::towelEdgeY(x) + 20 && x > sg::kTowelInnerL + 14 &&
                                    x < sg::kTowelInnerR - 14 && browDistance(x, y) > 12 &&
                                    y < sg::kChinY - 18;
                         });
                     },
                     0.9,
                     {},
                     towel,
                     0.97});
    return v;
}

TEST(Placement, SpaFlawsAndMasksLieOnHerFace) {
    ASSERT_TRUE(library().ok()) << "no manifest in " << kRoot << " (build the 'assets' target)";
    for (const Case& c : spaCases()) runCase(c);
    // One picture of her with every flaw, as the stage starts (plus the drops).
    Image all = library().get("renwu_mask.png");
    for (const Case& c : spaCases())
        if (c.label.rfind("mask ", 0) != 0)
            for (const Placed& p : c.overlays)
                over(all, resample(library().get(p.name), p, all.w, all.h));
    over(all, library().get("toujin.png"));
    writePng(kPreview / "spa_all_flaws.png", all);
}

// The applied eye mask lies over the dark circles it takes away, and the masks
// leave the eyes open.
TEST(Placement, EyeMaskCoversTheDarkCirclesAndMasksSpareTheEyes) {
    ASSERT_TRUE(library().ok());
    const Image& girl = library().get("renwu_mask.png");
    ASSERT_FALSE(girl.empty());
    const Image circles = resample(library().get("yandai.png"),
                                   onGirl("yandai.png", sg::kDarkCircles), girl.w, girl.h);
    const Image pads =
        resample(library().get("yanmo.png"), onGirl("yanmo.png", sg::kEyeMaskOn), girl.w, girl.h);
    Image preview = girl;
    over(preview, circles);
    over(preview, pads);
    over(preview, library().get("toujin.png"));
    writePng(kPreview / "eye_mask_on.png", preview);
    for (int side : {-1, 1}) {
        SCOPED_TRACE(side < 0 ? "left eye" : "right eye");
        const double eyeX = side < 0 ? sg::kEyeL.x : sg::kEyeR.x;
        const Region half = box(eyeX - 70, 0, eyeX + 70, girl.h);
        double dark = 0, covered = 0;
        for (int y = 0; y < girl.h; ++y)
            for (int x = 0; x < girl.w; ++x)
                if (half(x + 0.5, y + 0.5) && circles.alpha(x, y) >= 60) {
                    ++dark;
                    if (pads.alpha(x, y) >= 200) ++covered;
                }
        ASSERT_GT(dark, 0);
        EXPECT_GE(covered / dark, 0.8) << "the eye mask leaves the dark circles showing";
    }
    for (const char* n : {"mianmo1.png", "mianmo2.png"}) {
        const Image mask =
            resample(library().get(n), onGirl(n, {girl.w / 2.0, girl.h / 2.0}), girl.w, girl.h);
        for (auto e : {sg::kEyeL, sg::kEyeR})
            EXPECT_LE(coverage(mask, disc(e.x, e.y, sg::kEyeRy - 2)), 0.02)
                << n << " covers an eye";
    }
}

// ---- mask workshop ---------------------------------------------------------------

namespace rm = assetgen::spa::room;

// The room as the player sees it on a 768 x 1024 window: background, then the
// hutch and table.
Image workshopRoom() {
    Image room = library().get("beijing.png");
    over(room, library().get("zhuomian.png"));
    return room;
}

// Every ingredient stands on a shelf or the counter with its bottom on the
// board, inside the hutch, and no two of them overlap.
TEST(Placement, IngredientsStandOnTheShelves) {
    ASSERT_TRUE(library().ok());
    const Image room = workshopRoom();
    ASSERT_EQ(room.w, rm::kRoomW);
    ASSERT_EQ(room.h, rm::kRoomH);
    const std::pair<const char*, assetgen::spa::Pt> items[] = {
        {"mianfen.png", rm::kFlourAt},       {"meigui.png", rm::kRoseAt},
        {"lv cha fen.png", rm::kGreenTeaAt}, {"lanmei.png", rm::kBlueberryAt},
        {"ganlanyou.png", rm::kOliveOilAt},  {"fengmi.png", rm::kHoneyAt},
        {"jingyou.png", rm::kOilAt},         {"niunai.png", rm::kMilkAt}};
    Image preview = room;
    std::vector<Image> placed;
    for (const auto& [name, at] : items) {
        SCOPED_TRACE(name);
        const Image& ov = library().get(name);
        ASSERT_FALSE(ov.empty()) << "missing " << name;
        placed.push_back(resample(ov, {name, at.x, at.y}, room.w, room.h));
        const Image& p = placed.back();
        over(preview, p);
        const Bounds b = bounds(p);
        ASSERT_FALSE(b.empty());
        double shelf = rm::kShelfTop;
        for (double s : {rm::kShelfMid, rm::kCounter})
            if (std::fabs(s - b.y1) < std::fabs(shelf - b.y1)) shelf = s;
        EXPECT_NEAR(b.y1 + 1, shelf, 7) << "does not stand on its shelf";
        EXPECT_GE(b.x0, rm::kHutchL) << "sticks out of the hutch";
        EXPECT_LE(b.x1, rm::kHutchR) << "sticks out of the hutch";
        EXPECT_GT(b.y0, rm::kHutchTop) << "pokes through the hutch top";
        // The board under its middle is solid.
        const int mid = (b.x0 + b.x1) / 2;
        EXPECT_GE(room.alpha(mid, int(shelf) + 3), 250) << "nothing under it";
    }
    writePng(kPreview / "workshop_ingredients.png", preview);
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            double both = 0;
            for (std::size_t k = 3; k < placed[i].px.size(); k += 4)
                if (placed[i].px[k] >= 128 && placed[j].px[k] >= 128) ++both;
            EXPECT_LT(both, 20) << items[i].first << " overlaps " << items[j].first;
        }
}

// The pour frames empty into the bowl's opening, the stirrer dips into it at
// both ends of its swing, and the mask jar pours into the mask bowl.
TEST(Placement, PoursAndStirringMeetTheBowls) {
    ASSERT_TRUE(library().ok());
    Image room = workshopRoom();
    const Image back = resample(library().get("guanzi1.png"),
                                {"guanzi1.png", rm::kBowlAt.x, rm::kBowlAt.y}, room.w, room.h);
    const Image front = resample(library().get("guanzi2.png"),
                                 {"guanzi2.png", rm::kBowlAt.x, rm::kBowlAt.y}, room.w, room.h);
    ASSERT_FALSE(bounds(back).empty());
    // The bowl's opening on the window.
    const double mouthX = rm::kBowlAt.x - rm::kBowlW / 2.0 + rm::kBowlMouth.x;
    const double mouthY = rm::kBowlAt.y - rm::kBowlH / 2.0 + rm::kBowlMouth.y;
    const Region opening = [=](double x, double y) {
        return std::hypot((x - mouthX) / rm::kBowlMouthRx, (y - mouthY) / rm::kBowlMouthRy) <= 1;
    };
    // The bowl stands on the table.
    const Bounds bowl = bounds(back);
    EXPECT_GT(bowl.y1, rm::kTableBack) << "the bowl floats above the table";
    EXPECT_LT(bowl.y1, room.h - 4) << "the bowl's foot is cut off by the window";

    const char* formats[] = {"mianfen",   "meigui", "lvchafen",        "lanmei",
                             "ganlanyou", "fengmi", "chenghuajingyou", "niunai"};
    for (const char* f : formats)
        for (int k = 1; k <= 3; ++k) {
            const std::string n = std::string(f) + std::to_string(k) + ".png";
            SCOPED_TRACE(n);
            const Image& ov = library().get(n);
            ASSERT_FALSE(ov.empty()) << "missing " << n;
            const Image pour = resample(ov, {n, rm::kPourAt.x, rm::kPourAt.y}, room.w, room.h);
            Image preview = room;
            over(preview, back);
            over(preview, pour);
            over(preview, front);
            if (k == 2) writePng(kPreview / ("workshop_pour_" + previewName(n) + ".png"), preview);
            // What falls lowest lands in the opening, and nothing of the pour
            // spills below the opening outside the bowl.
            const Bounds b = bounds(pour);
            ASSERT_FALSE(b.empty());
            double sx = 0, cnt = 0, spilled = 0, low = 0;
            for (int y = 0; y < room.h; ++y)
                for (int x = 0; x < room.w; ++x) {
                    if (pour.alpha(x, y) < 128) continue;
                    if (y >= b.y1 - 4) sx += x + 0.5, ++cnt;
                    if (y > mouthY) {
                        ++low;
                        if (!opening(x + 0.5, y + 0.5) && back.alpha(x, y) < 128 &&
                            front.alpha(x, y) < 128)
                            ++spilled;
                    }
                }
            EXPECT_TRUE(opening(sx / cnt, std::min<double>(b.y1, mouthY)))
                << "the stream lands at x " << sx / cnt << " outside the opening";
            EXPECT_GE(b.y1 + 0.5, mouthY - rm::kBowlMouthRy) << "the stream stops above the bowl";
            EXPECT_LE(spilled, 0.01 * std::max(low, 1.0) + 4) << "the pour spills beside the bowl";
        }

    // Stirring: the stirrer, turned to -90 degrees, swings between two points.
    for (auto at : {rm::kStirLeft, rm::kStirRight}) {
        SCOPED_TRACE(at.x);
        const Image stir =
            resample(library().get("jiaoban bang.png"),
                     {"jiaoban bang.png", at.x, at.y, 1, false, -90}, room.w, room.h);
        const Bounds b = bounds(stir);
        ASSERT_FALSE(b.empty());
        Image preview = room;
        over(preview, back);
        over(preview, stir);
        over(preview, front);
        writePng(kPreview / ("workshop_stir_" + std::to_string(int(at.x)) + ".png"), preview);
        double sx = 0, cnt = 0;
        for (int x = 0; x < room.w; ++x)
            if (stir.alpha(x, b.y1) >= 128) sx += x + 0.5, ++cnt;
        EXPECT_TRUE(opening(sx / cnt, mouthY)) << "the stirrer's end is beside the opening";
        EXPECT_GT(b.y1, mouthY) << "the stirrer does not reach into the bowl";
        EXPECT_LT(b.y1, bowl.y1) << "the stirrer pokes through the bowl";
    }

    // The mask bowl at its stop and the jar over it.
    for (int m = 1; m <= 2; ++m) {
        const std::string bowlName = "mianmo" + std::to_string(m) + "_1.png";
        const Image mb = resample(library().get(bowlName),
                                  {bowlName, rm::kMaskBowlAt.x, rm::kMaskBowlAt.y}, room.w, room.h);
        const Bounds mbb = bounds(mb);
        ASSERT_FALSE(mbb.empty()) << bowlName;
        for (int f = 2; f <= 4; ++f) {
            const std::string n =
                "mianmoping" + std::to_string(m) + "_" + std::to_string(f) + ".png";
            SCOPED_TRACE(n);
            const Image jar =
                resample(library().get(n), {n, rm::kJarAt.x, rm::kJarAt.y}, room.w, room.h);
            const Bounds jb = bounds(jar);
            ASSERT_FALSE(jb.empty());
            Image preview = room;
            over(preview, mb);
            over(preview, jar);
            if (f == 3) writePng(kPreview / ("workshop_jar_" + previewName(n) + ".png"), preview);
            double sx = 0, cnt = 0;
            for (int x = 0; x < room.w; ++x)
                if (jar.alpha(x, jb.y1) >= 128) sx += x + 0.5, ++cnt;
            EXPECT_GT(sx / cnt, mbb.x0 + 20) << "the jar pours beside the mask bowl";
            EXPECT_LT(sx / cnt, mbb.x1 - 20) << "the jar pours beside the mask bowl";
            EXPECT_GE(jb.y1, mbb.y0) << "the jar's pour stops above the mask bowl";
            EXPECT_LE(jb.y1, (mbb.y0 + mbb.y1) / 2) << "the jar's pour runs through the mask bowl";
        }
    }
}

// The objects that rest on the table: their feet are on the table top, they
// lie wholly in the window and do not overlap each other; the recipe pages,
// once open, lie in the window side by side.
TEST(Placement, WorkshopTableObjectsRestOnTheTable) {
    ASSERT_TRUE(library().ok());
    const Image room = workshopRoom();
    struct Thing {
        const char* name;
        assetgen::spa::Pt at;
        double rotation;
        bool onTable;
    };
    const Thing things[] = {
        {"guanzi1.png", rm::kBowlAt, 0, true},          {"shu.png", rm::kBookAt, 0, true},
        {"jiaoban bang.png", rm::kStirrerAt, 45, true}, {"mianmo1_1.png", rm::kMaskBowlAt, 0, true},
        {"book1.png", rm::kPage1At, 0, false},          {"book2.png", rm::kPage2At, 0, false},
        {"title1.png", rm::kTitleAt, 0, false}};
    std::vector<Image> placed;
    Image preview = room;
    for (const Thing& t : things) {
        SCOPED_TRACE(t.name);
        const Image& ov = library().get(t.name);
        ASSERT_FALSE(ov.empty()) << "missing " << t.name;
        placed.push_back(
            resample(ov, {t.name, t.at.x, t.at.y, 1, false, t.rotation}, room.w, room.h));
        over(preview, placed.back());
        // Wholly in the window: nothing of it lost off the edges.
        const double inside = land(placed.back(), [](double, double) { return true; }).total;
        double all = 0;
        for (std::size_t k = 3; k < ov.px.size(); k += 4)
            if (ov.px[k] >= 26) all += ov.px[k] / 255.0;
        EXPECT_GE(inside, all * 0.97) << "partly off the window";
        if (t.onTable) {
            const Bounds b = bounds(placed.back());
            EXPECT_GT(b.y1, rm::kTableBack + 4) << "stands behind the table";
            EXPECT_LT(b.y1, room.h - 4) << "its foot is cut off";
        }
    }
    writePng(kPreview / "workshop_table.png", preview);
    auto overlap = [](const Image& a, const Image& b) {
        double n = 0, both = 0;
        for (std::size_t k = 3; k < a.px.size(); k += 4)
            if (a.px[k] >= 128) {
                ++n;
                if (b.px[k] >= 128) ++both;
            }
        return n > 0 ? both / n : 0;
    };
    // Bowl, book and stirrer at rest; the mask bowl only slides in when the
    // stirrer is home, so it may pass the bowl.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            EXPECT_LT(overlap(placed[i], placed[j]), 0.03)
                << things[i].name << " overlaps " << things[j].name;
    EXPECT_LT(overlap(placed[4], placed[5]), 0.1) << "the open pages lie on each other";
}

// ---- spa tools -------------------------------------------------------------------

// The game works a tilted tool at a point offset from the finger by k times
// the tool's picture height, up and to the left (y up): the eraser of the mask
// brush, the needle's tip, the tweezers' pinch, the foundation spray; the
// shower rinses under its head without a tilt. That point must be the working
// end of the picture as the game turns it.
TEST(Placement, SpaToolsWorkAtTheirTips) {
    ASSERT_TRUE(library().ok());
    struct Tool {
        const char* name;
        double k;   // offset in heights, to the left and up
        double up;  // offset in heights straight up (shower)
        double rotation;
        bool between = false;  // open tweezers: the point lies between the arms
    };
    const Tool tools[] = {{"shuazi2.png", 1.5, 0, 45},   {"fencizhen.png", 3, 0, 45},
                          {"meijia.png", 1, 0, 45},      {"meijia_.png", 1, 0, 45, true},
                          {"fendishua.png", 1.5, 0, 45}, {"_huasa.png", 0, 0.35, 0}};
    const int n = 640;
    for (const Tool& t : tools) {
        SCOPED_TRACE(t.name);
        const Image& ov = library().get(t.name);
        ASSERT_FALSE(ov.empty()) << "missing " << t.name;
        const Image placed = resample(ov, {t.name, n / 2.0, n / 2.0, 1, false, t.rotation}, n, n);
        const double tx = n / 2.0 - t.k * ov.h, ty = n / 2.0 - t.k * ov.h - t.up * ov.h;
        double nearest = 1e9, reach = -1e9;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                if (placed.alpha(x, y) < 128) continue;
                nearest = std::min(nearest, std::hypot(x + 0.5 - tx, y + 0.5 - ty));
                reach = std::max(reach, -(x + 0.5 + y + 0.5 - n) / std::sqrt(2.0));
            }
        Image preview = placed;
        for (int y = int(ty) - 3; y <= int(ty) + 3; ++y)
            for (int x = int(tx) - 3; x <= int(tx) + 3; ++x) {
                std::uint8_t* px = preview.at(x, y);
                px[0] = 255, px[1] = 0, px[2] = 0, px[3] = 255;
            }
        writePng(kPreview / ("spa_tool_" + previewName(t.name) + ".png"), preview);
        if (t.between) {
            // Across the tool's axis through the point: an arm on either side.
            bool left = false, right = false;
            for (double d = 1; d <= 30; d += 0.5) {
                left |=
                    placed.alpha(int(tx - d / std::sqrt(2.0)), int(ty + d / std::sqrt(2.0))) >= 128;
                right |=
                    placed.alpha(int(tx + d / std::sqrt(2.0)), int(ty - d / std::sqrt(2.0))) >= 128;
            }
            EXPECT_TRUE(left && right) << "the pinch point is not between the arms";
        } else {
            EXPECT_LE(nearest, 5) << "the working point is off the tool";
        }
        if (t.k > 0) {
            EXPECT_NEAR(reach, t.k * ov.h * std::sqrt(2.0), 10)
                << "the working point is not at the tool's end";
        }
    }
}

}  // namespace
