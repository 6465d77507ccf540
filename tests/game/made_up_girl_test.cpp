// A whole visit through the street: makeup painted in the makeup stage shows
// on the girl of the dress-up and the show stage, in their snapshots' pixels;
// a later makeup visit without painting leaves the defaults.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/navigation.h"
#include "game_fixture.h"
#include "scenes/street.h"
#include "stages/dress_up/dress_up.h"
#include "stages/makeup/make_up.h"
#include "stages/makeup/makeup_layout.h"
#include "stages/show/king.h"

using namespace qe;

namespace {

struct Rgb {
    int r, g, b;
};

// A stage's snapshot and where its face stood.
struct Composed {
    RefPtr<Image> shot;
    Vec2 at;  // the snapshot's position
    Affine faceToWorld;
    Size faceSize;
};

Composed capture(const GirlStage* g) {
    return {g->m_pSnapshot->newImage(), g->m_pSnapshot->getPosition(),
            g->m_pFace->nodeToWorldTransform(), g->m_pFace->getContentSize()};
}

Rgb snapshotPixel(const Composed& c, Vec2 world) {
    // The snapshot's picture is centred on its position.
    const int w = c.shot->width(), h = c.shot->height();
    const int x = int(world.x - c.at.x + w / 2.f), y = int(h - (world.y - c.at.y + h / 2.f));
    const std::uint8_t* p = c.shot->data().data() + (std::size_t(y) * w + x) * 4;
    return {p[0], p[1], p[2]};
}

// The straight colour a painted layer shows around its pixel (col, row)
// when drawn at `scale`: the alpha-weighted mean of the texels one screen
// pixel covers (the renderer filters a layer drawn under half size over
// that area, not at one texel).
Rgb layerPixel(const Sprite* layer, int col, int row, double scale) {
    const Texture2D* t = layer->getTexture();
    const int r = scale < 0.5 ? int(0.5 / scale) : 0;
    double sum[4] = {0, 0, 0, 0};
    for (int y = row - r; y <= row + r; ++y)
        for (int x = col - r; x <= col + r; ++x) {
            const std::uint8_t* p = t->rgba().data() + (std::size_t(y) * t->pixelsWide() + x) * 4;
            for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
            sum[3] += p[3];
        }
    if (sum[3] == 0) return {0, 0, 0};
    return {int(sum[0] / sum[3] + 0.5), int(sum[1] / sum[3] + 0.5), int(sum[2] / sum[3] + 0.5)};
}

const Vec2 kShadow(0.488205f, 0.607692f), kBlush(0.487179f, 0.507692f), kLips(0.493333f, 0.45f);

}  // namespace

class MadeUpGirlTest : public GameTest {
protected:
    static Node* faceChild(const GirlStage* g, const std::string& name) {
        for (const auto& c : g->m_pFace->getChildren())
            if (c->getName() == name) return c.get();
        return nullptr;
    }
    // From the street, through shop `k` (0-based) into its stage.
    void throughShop(int k, const char* scene) {
        ASSERT_TRUE(runUntilScene("Street", 5));
        runner->frames(70);
        Street* s = layer<Street>();
        runner->touchDown(100, 100);  // stops the drift
        runner->touchUp(100, 100);
        Node* glow = s->m_pStreetTop->getChildByTag(k + 1);
        ASSERT_NE(glow, nullptr);
        Vec2 p = s->m_pStreetTop->convertToWorldSpace(glow->getPosition());
        s->BagGroundMove(384 - p.x);
        p = s->m_pStreetTop->convertToWorldSpace(glow->getPosition());
        runner->tap(p.x, p.y);
        ASSERT_TRUE(runUntilScene(scene, 5));
    }
    // Pulls makeup tool `tool` off page `page` and strokes its tip across the
    // middle row of `canvas`, from a quarter to three quarters of its width.
    void stroke(MakeUp* m, int page, int tool, const DrawImage& canvas) {
        while (m->m_nPage < page) runner->drag(600, 60, 300, 60, 0.1f), runner->frames(8);
        while (m->m_nPage > page) runner->drag(300, 60, 600, 60, 0.1f), runner->frames(8);
        ASSERT_EQ(m->m_nPage, page);
        auto tipAt = [&](int col) {
            Vec2 c(canvas.position().x + (col - canvas.width() * 0.5f),
                   canvas.position().y);  // the middle row, at scale 1
            const Size s = m->m_pItems[tool]->getContentSize();
            const bool lying = tool == 2 || tool == 4 || (tool >= 14 && tool <= 23);
            const float t = float((lying ? s.width : s.height) * 0.5 * makeup::kTipDiagonal);
            return Vec2(c.x + t, c.y - t);
        };
        Vec2 p = worldCentre(m->m_pItems[tool].get());
        runner->touchDown(p.x, p.y);
        for (int k = 1; k <= 20 && p.y + 12 * k < 200; ++k) runner->touchMove(p.x, p.y + 12.f * k);
        for (int col = canvas.width() / 4; col <= canvas.width() * 3 / 4; col += 4) {
            Vec2 q = tipAt(col);
            runner->touchMove(q.x, q.y);
            runner->frames(1);
        }
        runner->touchUp(p.x, 900);
        runner->frames(8);
    }
    // The snapshot of stage `stage` built with no makeup painted.
    Composed unpainted(int stage) {
        RefPtr<Sprite> saved[5] = {EyeShadow, EyeLine, EyeMao, FaceRed, MouthRed};
        for (auto* l : {&EyeShadow, &EyeLine, &EyeMao, &FaceRed, &MouthRed}) l->reset();
        Director::instance().replaceScene(stageScene(stage).get());
        runner->frames(1);
        Composed c = capture(layer<GirlStage>());
        EyeShadow = saved[0], EyeLine = saved[1], EyeMao = saved[2], FaceRed = saved[3];
        MouthRed = saved[4];
        return c;
    }
    // Layer `global`, centred at fraction `spot` of the face, shows in the
    // painted snapshot against the unpainted one where it is well painted (a
    // 9-pixel square of strong paint). With `nothingAbove` (and nothing
    // under it that the bare face lacks) each such pixel is the paint blended
    // over the bare face.
    void expectPaintedOnSnapshot(const Composed& painted, const Composed& bare,
                                 const RefPtr<Sprite>& global, Vec2 spot, bool nothingAbove) {
        ASSERT_TRUE(global);
        const Texture2D* t = global->getTexture();
        const int w = t->pixelsWide(), h = t->pixelsHigh();
        auto alpha = [&](int x, int y) { return t->rgba()[(std::size_t(y) * w + x) * 4 + 3]; };
        const Affine& f = painted.faceToWorld;
        const double scale = std::hypot(f.a, f.b);  // the face's (and layer's) drawn size
        int found = 0, blended = 0, changed = 0, nearer = 0;
        for (int y = 4; y < h - 4; y += 3)
            for (int x = 4; x < w - 4; x += 3) {
                bool strong = true;
                for (int dy = -4; dy <= 4 && strong; ++dy)
                    for (int dx = -4; dx <= 4 && strong; ++dx)
                        strong = alpha(x + dx, y + dy) >= 120;
                if (!strong) continue;
                Vec2 local(float(painted.faceSize.width * spot.x + (x + 0.5 - w / 2.0)),
                           float(painted.faceSize.height * spot.y + (h / 2.0 - y - 0.5)));
                Vec2 world = painted.faceToWorld.apply(local);
                const Rgb paint = layerPixel(global.get(), x, y, scale);
                const Rgb under = snapshotPixel(bare, world), got = snapshotPixel(painted, world);
                const double a = alpha(x, y) / 255.0;
                auto blend = [&](int p, int u) { return a * p + (1 - a) * u; };
                auto dist = [](Rgb p, double r, double g, double b) {
                    return std::abs(p.r - r) + std::abs(p.g - g) + std::abs(p.b - b);
                };
                const double off = dist(got, blend(paint.r, under.r), blend(paint.g, under.g),
                                        blend(paint.b, under.b));
                ++found;
                blended += off <= 45;
                changed += dist(got, under.r, under.g, under.b) > 30;
                nearer +=
                    dist(got, paint.r, paint.g, paint.b) < dist(under, paint.r, paint.g, paint.b);
            }
        EXPECT_GT(found, 10) << "the painted layer has no strong stroke";
        // Features above the layer (the eyes over the shadow) may hide part
        // of it; where it shows, it brings the pixel towards its paint.
        EXPECT_GE(changed * 3, found);
        EXPECT_GE(nearer * 10, changed * 9);
        if (nothingAbove) {
            EXPECT_EQ(blended, found);
        }
    }
};

TEST_F(MadeUpGirlTest, PaintedMakeupReachesBothStagesAndANewVisitClearsIt) {
    launchToTitle();
    runner->frames(60);
    runner->tap(587, 491);  // the title's start button
    throughShop(2, "MakeUp");
    MakeUp* m = layer<MakeUp>();
    runner->frames(60);  // the table slides in
    stroke(m, 2, 4, *m->m_pShadowCanvas);
    stroke(m, 4, 14, *m->m_pBlushCanvas);
    stroke(m, 6, 24, *m->m_pLipCanvas);
    ASSERT_TRUE(EyeShadow && FaceRed && MouthRed);
    ASSERT_FALSE(EyeLine || EyeMao);

    runner->back();
    throughShop(3, "DressUp");
    auto* d = layer<DressUp>();
    for (const char* name : {"EyeShadow", "FaceRed", "MouthRed"}) {
        const auto* child = dynamic_cast<Sprite*>(faceChild(d, name));
        ASSERT_NE(child, nullptr) << name;
    }
    EXPECT_EQ(static_cast<Sprite*>(faceChild(d, "MouthRed"))->getTexture(), MouthRed->getTexture());
    EXPECT_EQ(d->m_pFace->getChildByTag(4)->isVisible(), false);
    EXPECT_NE(d->m_pFace->getChildByTag(3), nullptr);  // the default eye line
    EXPECT_EQ(d->m_pFace->getChildByTag(3)->getName(), "chushiyanxian.png");
    EXPECT_EQ(d->m_pFace->getChildByTag(1), nullptr);  // no lashes painted
    Composed painted = capture(d);
    Composed bare = unpainted(kStageDressUp);
    expectPaintedOnSnapshot(painted, bare, EyeShadow, kShadow, false);
    expectPaintedOnSnapshot(painted, bare, FaceRed, kBlush, true);
    expectPaintedOnSnapshot(painted, bare, MouthRed, kLips, false);  // the bare face has lips

    runner->back();
    throughShop(4, "King");
    auto* k = layer<King>();
    // The blush is off the live face; the snapshot still shows it.
    EXPECT_EQ(k->m_pFace->getChildByTag(1), nullptr);
    EXPECT_EQ(faceChild(k, "FaceRed"), nullptr);
    painted = capture(k);
    bare = unpainted(kStageShow);
    expectPaintedOnSnapshot(painted, bare, EyeShadow, kShadow, false);
    expectPaintedOnSnapshot(painted, bare, FaceRed, kBlush, true);
    expectPaintedOnSnapshot(painted, bare, MouthRed, kLips, false);  // the bare face has lips

    // A new makeup visit without painting: the defaults come back.
    runner->back();
    throughShop(2, "MakeUp");
    runner->frames(30);
    runner->back();
    throughShop(3, "DressUp");
    d = layer<DressUp>();
    std::vector<std::string> pictures;
    for (const auto& c : d->m_pFace->getChildren()) pictures.push_back(c->getName());
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(pictures, (std::vector<std::string>{"chushiyanxian.png", "kouhong6.png", "meimao.png",
                                                  "yanbai.png", "yanjing1.png"}));
    EXPECT_EQ(missingAssetLines(), 0u);
}
