// Damage between two recorded frames: the boxes of the draws that differ,
// redrawn only there, give exactly the full redraw; the matcher finds a
// longest common subsequence; merged boxes cover what they merge; and the
// director falls back to a full redraw where it must.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "director/director.h"
#include "graphics/damage.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "nodes/layer.h"
#include "nodes/sprite.h"

using namespace qe;

namespace {

// Whole-number halves of these sizes place the sprites; world y runs up while pixel rows run down,
// so the expected boxes are computed from kH.
constexpr int kW = 120, kH = 100;
// Two rows of two 4-byte texels, 8 bytes a row; the updateRegion calls below pass that 8 as their
// last argument.
const std::uint8_t kRed[2 * 2 * 4] = {255, 0, 0, 255, 255, 0, 0, 255,
                                      255, 0, 0, 255, 255, 0, 0, 255};
const Color4B kBlack{0, 0, 0, 255};

// The same size and seed give the same pixels, so a test can build a second texture that looks
// identical to the first. Unless opaque, alpha runs from 128 to 255. With seed 2, word 0 has alpha
// 130 and colour 0x0007A2; scaled by 130/255 that gives 0x82000352.
RefPtr<Texture2D> picture(int w, int h, unsigned seed, bool opaque = false) {
    std::vector<std::uint32_t> words(std::size_t(w) * h);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::uint32_t a = opaque ? 255 : 128 + (i * 7 + seed) % 128;
        const std::uint32_t c = std::uint32_t((i * 2654435761u + seed * 977) & 0xFFFFFF);
        // Scaling by alpha, rounding down, keeps each channel at or below alpha, as premultiplied
        // pixels require.
        auto ch = [&](int shift) { return ((c >> shift) & 0xFF) * a / 255; };
        words[i] = a << 24 | ch(16) << 16 | ch(8) << 8 | ch(0);
    }
    return Texture2D::createWithARGB(std::move(words), w, h, opaque);
}

// Pixels of a w x h sprite centred on world (x, y) (whole-pixel edges).
PixelBox spriteBox(int x, int y, int w, int h) {
    // The upper world edge becomes the smaller row, and x1 and y1 lie one past the last pixel. A
    // 20 x 16 sprite at (30, 40) gives columns 20 to 40 and rows 100 - 48 = 52 to 100 - 32 = 68.
    // The halves are integer divisions, so w and h must be even or the box loses a pixel.
    return {x - w / 2, kH - (y + h / 2), x + w / 2, kH - (y - h / 2)};
}

// Boxes that do not overlap give one whose end is at or before its start, which the callers rely
// on empty() to recognise.
PixelBox meet(PixelBox a, PixelBox b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

std::vector<std::uint32_t> pixels(const Framebuffer& fb) {
    return {fb.pixels(), fb.pixels() + std::size_t(fb.width()) * fb.height()};
}

// The draws go into the list and leave fb as it was. The damage test depends on that: it records
// the second frame while fb still holds the first frame's pixels.
void record(Node& scene, Framebuffer& fb, DrawList& list) {
    list.clear();
    Renderer recorder(fb, list);
    scene.visit(recorder, Affine::identity());
}

// Compares without regard to order but with regard to repeats: a changed draw expected as {boxA,
// boxA} does not match a single boxA. Both vectors are taken by value so that they can be sorted
// here.
bool sameBoxes(std::vector<PixelBox> a, std::vector<PixelBox> b) {
    auto order = [](const PixelBox& p, const PixelBox& q) {
        return std::tie(p.x0, p.y0, p.x1, p.y1) < std::tie(q.x0, q.y0, q.x1, q.y1);
    };
    std::sort(a.begin(), a.end(), order);
    std::sort(b.begin(), b.end(), order);
    return a == b;
}

// Printed as half-open ranges, \"[x0,y0 x1,y1)\", for failure messages.
std::string text(const std::vector<PixelBox>& boxes) {
    std::string s;
    for (const PixelBox& b : boxes)
        s += " [" + std::to_string(b.x0) + "," + std::to_string(b.y0) + " " + std::to_string(b.x1) +
             "," + std::to_string(b.y1) + ")";
    return s.empty() ? " none" : s;
}

// A backdrop with a margin (cleared pixels show), two overlapping sprites,
// a rectangle, a clipped group and a sprite off the frame.
struct Scene2 {
    RefPtr<Texture2D> backdropArt = picture(100, 80, 1, true), artA = picture(20, 16, 2),
                      artB = picture(24, 20, 3), artC = picture(30, 30, 4);
    RefPtr<Node> root = Node::create();
    RefPtr<Sprite> backdrop = Sprite::createWithTexture(backdropArt.get());
    RefPtr<Sprite> a = Sprite::createWithTexture(artA.get());
    RefPtr<Sprite> b = Sprite::createWithTexture(artB.get());
    RefPtr<Sprite> inside = Sprite::createWithTexture(artC.get());
    RefPtr<Sprite> away = Sprite::createWithTexture(artA.get());
    RefPtr<LayerColor> rect = LayerColor::create(Color4B{10, 200, 30, 140});
    RefPtr<Node> group = Node::create();
    // The left half of a two-frame sheet, and a picture turned and magnified (a change spreads over
    // its neighbours).
    RefPtr<Texture2D> sheetArt = picture(40, 20, 7), turnedArt = picture(40, 20, 8);
    RefPtr<Sprite> sheet = Sprite::createWithTexture(sheetArt.get());
    RefPtr<Sprite> turned = Sprite::createWithTexture(turnedArt.get());
    // Drawn from a pre-shrunk level.
    RefPtr<Texture2D> bigArt = picture(90, 90, 9);
    RefPtr<Sprite> shrunk = Sprite::createWithTexture(bigArt.get());
    // Stretched over a rectangle four times its picture's width: the edge
    // padding repeats its right column over the three quarters beyond it.
    RefPtr<Texture2D> paddedArt = picture(6, 4, 10);
    RefPtr<Sprite> padded = Sprite::createWithTexture(paddedArt.get());
    Scene2() {
        backdrop->setPosition(60, 50);
        root->addChild(backdrop.get(), 0);
        a->setPosition(30, 40);
        root->addChild(a.get(), 1);
        b->setPosition(40, 44);
        root->addChild(b.get(), 2);
        rect->setContentSize(Size(10, 6));
        rect->setPosition(90, 10);
        root->addChild(rect.get(), 3);
        group->setContentSize(Size(20, 20));
        group->setPosition(80, 60);
        group->setClipToBounds(true);
        inside->setPosition(10, 10);  // centred on the group: 5 pixels stick out
        group->addChild(inside.get());
        root->addChild(group.get(), 4);
        away->setPosition(-100, 40);
        root->addChild(away.get(), 5);
        sheet->setTextureRect(Rect(0, 0, 20, 20));
        sheet->setPosition(60, 80);
        root->addChild(sheet.get(), 6);
        turned->setPosition(60, 50);
        turned->setRotation(30);
        turned->setScale(2.5f);
        root->addChild(turned.get(), 7);
        shrunk->setPosition(25, 75);
        shrunk->setScale(0.21f);
        root->addChild(shrunk.get(), 8);
        padded->setTextureRect(Rect(0, 0, 24, 4));
        padded->setPosition(60, 90);
        padded->setScale(1.5f, 2.5f);
        root->addChild(padded.get(), 9);
    }
};

}  // namespace

// Each case changes the scene between two frames. The damage names the
// draws that differ (a changed draw is one that went and one that came: its
// box twice), and redrawing the first frame's pixels only there
// gives the second frame byte for byte.
TEST(GfxDamage, ChangedDrawsDamageTheirOldAndNewBoxesAndRedrawExactly) {
    const PixelBox boxA = spriteBox(30, 40, 20, 16), boxB = spriteBox(40, 44, 24, 20);
    const PixelBox clipOld = spriteBox(90, 70, 20, 20);
    const PixelBox inside = spriteBox(90, 70, 30, 30);
    struct Case {
        const char* name;
        std::function<void(Scene2&)> change;
        std::vector<std::vector<PixelBox>> expected;  // any one of these; none: unchecked
    } cases[] = {
        {"nothing changed", [](Scene2&) {}, {{}}},
        {"nothing visible changed: the sprite off the frame moved",
         [](Scene2& s) { s.away->setPosition(-90, 30); },
         {{}}},
        {"a sprite moved",
         [](Scene2& s) { s.a->setPosition(60, 20); },
         {{boxA, spriteBox(60, 20, 20, 16)}}},
        {"a sprite added",
         [](Scene2& s) {
             auto extra = Sprite::createWithTexture(s.artB.get());
             extra->setPosition(70, 30);
             s.root->addChild(extra.get(), 2);
         },
         {{spriteBox(70, 30, 24, 20)}}},
        {"a sprite removed", [](Scene2& s) { s.b->removeFromParent(); }, {{boxB}}},
        {"overlapping sprites swapped: either one's box",
         [](Scene2& s) { s.root->reorderChild(s.a.get(), 3); },
         {{boxA, boxA}, {boxB, boxB}}},
        {"opacity", [](Scene2& s) { s.a->setOpacity(90); }, {{boxA, boxA}}},
        {"tint",
         [](Scene2& s) {
             s.b->setColor(Color3B{255, 0, 0});
         },
         {{boxB, boxB}}},
        // Texels (3, 3)-(5, 5) of b: what samples them, grown by the margin
        // of a bilinear footprint and its rounding, and clipped to b.
        {"texture pixels changed in place: the pixels near them",
         [](Scene2& s) { s.artB->updateRegion(kRed, 3, 3, 2, 2, 8); },
         {{PixelBox{boxB.x0, boxB.y0, boxB.x0 + 10, boxB.y0 + 10}}}},
        {"two changes before the frame: both",
         [](Scene2& s) {
             s.artB->updateRegion(kRed, 3, 3, 2, 2, 8);
             s.artB->updateRegion(kRed, 20, 15, 2, 2, 8);
         },
         {{boxB}}},
        {"a region change after a whole new picture: the whole box",
         [](Scene2& s) {
             std::vector<std::uint32_t> words(24 * 20, 0x80402010u);
             s.artB->updateFromARGB(words.data(), 24, 20);
             s.artB->updateRegion(kRed, 3, 3, 2, 2, 8);
         },
         {{boxB}}},
        {"a sheet's other frame changed: nothing",
         [](Scene2& s) {
             std::vector<std::uint32_t> words(40 * 20, 0xFF00FF00u);
             s.sheetArt->updateFromARGB(words.data(), 40, 20, 25, 5, 30, 10);
         },
         {{}}},
        {"a turned, magnified picture's texels changed: only the pixel check",
         [](Scene2& s) { s.turnedArt->updateRegion(kRed, 30, 8, 2, 2, 8); },
         {}},
        {"a shrunk picture's texels changed: only the pixel check",
         [](Scene2& s) { s.bigArt->updateRegion(kRed, 41, 44, 2, 2, 8); },
         {}},
        // The 24 x 4 texels at 1.5 x 2.5 are pixels [42, 78) x [5, 15); the
        // picture's last column stands for texels 5 to 24, pixels 49 to 78.
        {"an edge column changed: every pixel its padding reaches",
         [](Scene2& s) { s.paddedArt->updateRegion(kRed, 5, 1, 1, 2, 8); },
         {{PixelBox{42, 5, 78, 15}}}},
        {"texture replaced by a same-looking one",
         [](Scene2& s) {
             s.artA = picture(20, 16, 2);
             s.a->setTexture(s.artA.get());
         },
         {{boxA}}},
        {"rectangle opacity",
         [](Scene2& s) { s.rect->setOpacity(200); },
         {{PixelBox{90, kH - 16, 100, kH - 10}, PixelBox{90, kH - 16, 100, kH - 10}}}},
        {"clip grown: the clipped draw's old and new box",
         [](Scene2& s) { s.group->setContentSize(Size(26, 26)); },
         {{meet(inside, clipOld), meet(inside, spriteBox(93, 73, 26, 26))}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene2 s;
        Framebuffer fb(kW, kH), want(kW, kH);
        DrawList before, after;
        record(*s.root, fb, before);
        Renderer::replay(before, fb, kBlack, 1);
        const FrameSignature first = FrameSignature::of(before, kW, kH);
        c.change(s);
        record(*s.root, fb, after);
        const auto boxes = changedBoxes(first, FrameSignature::of(after, kW, kH));
        EXPECT_TRUE(c.expected.empty() ||
                    std::any_of(c.expected.begin(), c.expected.end(),
                                [&](const auto& e) { return sameBoxes(e, boxes); }))
            << "damage:" << text(boxes);
        Renderer::replayAreas(after, fb, kBlack, mergeBoxes(boxes), 3);
        Renderer::replay(after, want, kBlack, 1);
        EXPECT_EQ(pixels(fb), pixels(want));
    }
}

// The matcher leaves exactly n + m - 2 LCS draws unmatched, against the
// textbook table, on random sequences of a few kinds of draw (rectangles
// told apart by colour, all on one spot).
TEST(GfxDamage, MatcherFindsALongestCommonSubsequence) {
    // A fixed seed makes the same sequences come up on every run, so a failing round number can be
    // reproduced.
    std::mt19937 rng(7);
    Framebuffer fb(kW, kH);
    // The symbol becomes the red channel, so two draws are equal exactly when their symbols are.
    // Since all share one place, the number of boxes tells how many draws went unmatched.
    auto listOf = [&](const std::vector<int>& symbols, DrawList& list) {
        list.clear();
        Renderer recorder(fb, list);
        for (int s : symbols)
            recorder.drawRect(Size(10, 10), Affine::identity(),
                              Color4B{std::uint8_t(s), 0, 0, 255});
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<int> x(rng() % 40), y;
        for (int& v : x) v = int(rng() % 4);
        y = x;
        // Up to 11 random edits keep y close to x, as successive frames usually are. The loop
        // stops early if y runs empty.
        for (int e = int(rng() % 12); e > 0 && !y.empty(); --e) {
            // May equal y.size(): an insertion then appends, and an erasure is skipped because
            // there is no element there.
            const std::size_t at = rng() % (y.size() + 1);
            if (rng() % 2)
                y.insert(y.begin() + std::ptrdiff_t(at), int(rng() % 4));
            else if (at < y.size())
                y.erase(y.begin() + std::ptrdiff_t(at));
        }
        // L[i][j] is the length of the longest common subsequence of the first i symbols of x and
        // the first j of y; row and column 0 stay zero for the empty prefix.
        std::vector<std::vector<int>> L(x.size() + 1, std::vector<int>(y.size() + 1, 0));
        for (std::size_t i = 1; i <= x.size(); ++i)
            for (std::size_t j = 1; j <= y.size(); ++j)
                L[i][j] =
                    x[i - 1] == y[j - 1] ? L[i - 1][j - 1] + 1 : std::max(L[i - 1][j], L[i][j - 1]);
        DrawList a, b;
        listOf(x, a);
        listOf(y, b);
        const auto boxes =
            changedBoxes(FrameSignature::of(a, kW, kH), FrameSignature::of(b, kW, kH));
        // For x = 0 1 2 and y = 0 2 the common part has length 2, so 3 + 2 - 4 = 1 draw is left
        // over. More boxes would mean a missed match, fewer a lost change.
        ASSERT_EQ(boxes.size(), x.size() + y.size() - 2 * std::size_t(L[x.size()][y.size()]))
            << "round " << round;
        // With a tight work bound it may give up, never undercount.
        const auto bounded =
            changedBoxes(FrameSignature::of(a, kW, kH), FrameSignature::of(b, kW, kH), 2);
        // Extra boxes cost redundant drawing, while missing ones would leave stale pixels on the
        // screen.
        ASSERT_GE(bounded.size(), boxes.size());
    }
}

// A gap of 10 pixels is merged and one of 30 is not, unless the cap forces it. In the cap case,
// joining the boxes at x = 0 and x = 27 makes 37 x 10 = 370 pixels out of 200, 170 extra, against
// 900 for the next best pair. The bridge case needs merging to go on until nothing overlaps, since
// one box links two that are far apart.
TEST(GfxDamage, MergedBoxesAreFewDisjointAndCoverTheirInput) {
    struct Case {
        const char* name;
        std::vector<PixelBox> in;
        std::size_t cap;
        std::vector<PixelBox> expected;  // empty with `check`: only the rules
        bool check = false;
    } cases[] = {
        {"none", {}, 8, {}},
        {"empty boxes dropped", {{5, 5, 5, 9}, {1, 1, 0, 3}}, 8, {}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 20, 20}}, 8, {{0, 0, 20, 20}}},
        {"near", {{0, 0, 10, 10}, {20, 0, 30, 10}}, 8, {{0, 0, 30, 10}}},
        {"far apart", {{0, 0, 10, 10}, {40, 0, 50, 10}}, 8, {{0, 0, 10, 10}, {40, 0, 50, 10}}},
        {"a bridge joins both",
         {{0, 0, 10, 10}, {60, 0, 70, 10}, {5, 2, 65, 8}},
         8,
         {{0, 0, 70, 10}}},
        {"over the cap: the cheapest pair",
         {{0, 0, 10, 10}, {200, 0, 210, 10}, {0, 100, 10, 110}, {27, 0, 37, 10}},
         3,
         {{0, 0, 37, 10}, {200, 0, 210, 10}, {0, 100, 10, 110}}},
        {"many scattered", {}, 8, {}, true},
    };
    std::mt19937 rng(3);
    for (int i = 0; i < 60; ++i) {
        const int x = int(rng() % 700), y = int(rng() % 900);
        // Index 7 is the \"many scattered\" row, so a case inserted above it shifts this number.
        // Sides are 1 to 30 pixels long, so none of these boxes is empty.
        cases[7].in.push_back({x, y, x + 1 + int(rng() % 30), y + 1 + int(rng() % 30)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = mergeBoxes(c.in, c.cap);
        if (!c.check) {
            EXPECT_TRUE(sameBoxes(out, c.expected)) << text(out);
        }
        EXPECT_LE(out.size(), c.cap);
        for (std::size_t i = 0; i < out.size(); ++i)
            for (std::size_t j = i + 1; j < out.size(); ++j)
                EXPECT_TRUE(meet(out[i], out[j]).empty()) << "overlap:" << text(out);
        // One output box must hold the whole input box; being covered by several together does not
        // count. Empty inputs have no pixels to cover and are skipped.
        for (const PixelBox& b : c.in) {
            if (b.empty()) continue;
            EXPECT_TRUE(std::any_of(out.begin(), out.end(),
                                    [&](const PixelBox& o) { return meet(o, b) == b; }))
                << "uncovered:" << text({b});
        }
    }
}

namespace {

// Gives each test a director showing two sprites, with nothing drawn yet, so that a test's first
// drawScene() is a first frame. The director is a single shared instance, hence the reset both
// before and after: neither the state of an earlier test nor this one's scene may leak. The damage
// check stays on, so partly drawn frames are also compared with their full redraw and counted in
// damageStats().
class DirectorDamage : public ::testing::Test {
protected:
    void SetUp() override {
        director.reset();
        director.setFrameSize(kW, kH);
        auto scene = Scene::create();
        director.runWithScene(scene.get());
        backdrop = Sprite::createWithTexture(art.get());
        backdrop->setPosition(60, 50);
        scene->addChild(backdrop.get());
        small = Sprite::createWithTexture(artSmall.get());
        small->setPosition(30, 30);
        scene->addChild(small.get());
        director.setDamageCheck(true);
    }
    void TearDown() override { director.reset(); }
    Director& director = Director::instance();
    // The backdrop covers 110 x 90 = 9900 of 12000 pixels, so changing it damages most of the
    // frame, while the small sprite touches 100.
    RefPtr<Texture2D> art = picture(110, 90, 5), artSmall = picture(10, 10, 6);
    RefPtr<Sprite> backdrop, small;
};

}  // namespace

// What each frame draws and reports: whole on the first frame, after a size
// change, invalidate(), with tracking off and when most of it changed;
// nothing when nothing changed; else the changed boxes.
TEST_F(DirectorDamage, FullRedrawWhereItMustPartialElsewhere) {
    // The steps build on one another and their order matters. The move takes columns 25 to 35 to
    // 29 to 39, merged as 25 to 39. After the step with tracking off, the next frame must still
    // find nothing changed, so the frame drawn meanwhile has to serve as the one compared with.
    const PixelBox whole{0, 0, kW, kH};
    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<PixelBox> damage;
    } steps[] = {
        {"first frame", [] {}, {whole}},
        {"unchanged", [] {}, {}},
        {"moved: old and new box merged",
         [&] { small->setPosition(34, 30); },
         {{25, kH - 35, 39, kH - 25}}},
        {"invalidated", [&] { director.invalidate(); }, {whole}},
        {"tracking off", [&] { director.setDamageTracking(false); }, {whole}},
        {"tracking back on, unchanged", [&] { director.setDamageTracking(true); }, {}},
        {"most of the frame changed", [&] { backdrop->setOpacity(100); }, {whole}},
        {"frame size changed", [&] { director.setFrameSize(kW, kH + 2); }, {{0, 0, kW, kH + 2}}},
        {"unchanged at the new size", [] {}, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        director.drawScene();
        EXPECT_TRUE(sameBoxes(director.frameDamage(), s.damage)) << text(director.frameDamage());
    }
    // The nine steps split into five whole frames, one partial and three unchanged; drawnFrames()
    // counts the unchanged ones too.
    EXPECT_EQ(director.damageStats().mismatches, 0u) << director.damageStats().firstMismatch;
    EXPECT_EQ(director.damageStats().partial, 1u);
    EXPECT_EQ(director.damageStats().unchanged, 3u);
    EXPECT_EQ(director.drawnFrames(), 9u);
}

// The check itself: a framebuffer written behind the director's back is
// caught on the next frame drawn in part, and the right frame is shown.
TEST_F(DirectorDamage, CheckCatchesAFrameThatDiffersFromItsFullRedraw) {
    director.drawScene();
    const std::vector<std::uint32_t> right = pixels(director.framebuffer());
    // Index 5 is column 5 of row 0, the \"(5, 0)\" looked for below. Flipping all the colour bits
    // guarantees a different pixel, and alpha is kept.
    director.framebuffer().pixels()[5] ^= 0x00FFFFFF;
    // The scene itself has not changed, so damage alone would leave the altered pixel in place;
    // the comparison with a full redraw is what finds it.
    director.drawScene();
    EXPECT_EQ(director.damageStats().mismatches, 1u);
    EXPECT_NE(director.damageStats().firstMismatch.find("(5, 0)"), std::string::npos)
        << director.damageStats().firstMismatch;
    EXPECT_EQ(pixels(director.framebuffer()), right);
    // The repaired frame is reported as wholly damaged, although no draw changed.
    EXPECT_TRUE(sameBoxes(director.frameDamage(), {{0, 0, kW, kH}}));
}
