// The girl of the dress-up and show stages: which layer shows which picture
// for the outfit indices, the underwear rules, the face children with the
// painted layers or their defaults, and the snapshot of each stage.
#include "stages/girl/girl_figure.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/navigation.h"
#include "game_fixture.h"
#include "stages/dress_up/dress_up.h"
#include "stages/show/king.h"

using namespace qe;

namespace {

struct Rgba {
    std::uint8_t r, g, b, a;
};

// A painted layer as the makeup stage leaves it: its display sprite over a
// straight-alpha texture of one colour.
RefPtr<Sprite> paintedLayer(int w, int h, Rgba c) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    }
    auto texture = Texture2D::createWithRGBA(px.data(), w, h);
    return Sprite::createWithTexture(texture.get());
}

Rgba pixelAt(const Image& img, int x, int y) {
    const std::uint8_t* p = img.data().data() + (std::size_t(y) * img.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

class GirlFigureTest : public GameTest {
protected:
    // Builds stage 4 or 5 from the current globals and runs one frame.
    GirlStage* enter(int stage) {
        Director::instance().replaceScene(stageScene(stage).get());
        runner->frames(1);
        return layer<GirlStage>();
    }
    static std::string picture(const Node* n) { return n ? n->getName() : "<none>"; }
    // The face child showing `name`, or null.
    static Node* faceChild(GirlStage* g, const std::string& name) {
        for (const auto& c : g->m_pFace->getChildren())
            if (c->getName() == name) return c.get();
        return nullptr;
    }
};

// A fresh game dresses her in dress 1, shoes 1, crown 2, hair 1; nothing
// else shows, no underwear either. Both stages, each in its own placement.
TEST_F(GirlFigureTest, StartValuesInBothStages) {
    launchToTitle();
    for (int stage : {4, 5}) {
        SCOPED_TRACE(stage);
        GirlStage* g = enter(stage);
        ASSERT_NE(g, nullptr);
        struct Expect {
            Sprite* layer;
            const char* picture;
            bool visible;
            int z;
        } expects[] = {
            {g->m_pHair, "dress_faxing1.png", true, 5},
            {g->m_pCrown, "huangguan2.png", true, 6},
            {g->m_pShoes, "xiezi1.png", true, 1},
            {g->m_pDress, "lianyiqun1.png", true, 2},
            {g->m_pBottom, "xiayi1.png", false, 2},
            {g->m_pTop, "shangyi1.png", false, 3},
            {g->m_pBracelet, "shouzhuo1.png", false, 1},
            {g->m_pBag, "bao1.png", false, 9},
            {g->m_pNecklace, "dress_xianglian1.png", false, 4},
            {g->m_pEarrings, "dress_erhuan1.png", false, 7},
            {g->m_pUnderwearBottom, "neiyi2.png", false, 0},
            {g->m_pUnderwearTop, "neiyi1.png", false, 0},
        };
        const bool onBody = stage == 5;
        Node* parent = onBody ? static_cast<Node*>(g->m_pBody) : g;
        const float scale = onBody ? 1.f : 1.f;
        for (const Expect& e : expects) {
            SCOPED_TRACE(e.picture);
            EXPECT_EQ(picture(e.layer), e.picture);
            EXPECT_EQ(e.layer->isVisible(), e.visible);
            EXPECT_EQ(e.layer->getZOrder(), e.z);
            EXPECT_EQ(e.layer->getParent(), parent);
            EXPECT_FLOAT_EQ(e.layer->getScale(), scale);
            // Every layer lies exactly on the body.
            EXPECT_EQ(e.layer->getContentSize(), g->m_pBody->getContentSize());
            Vec2 c = worldCentre(e.layer), b = worldCentre(g->m_pBody);
            EXPECT_NEAR(c.x, b.x, 1e-3);
            EXPECT_NEAR(c.y, b.y, 1e-3);
        }
        EXPECT_EQ(g->m_pBody->getZOrder(), onBody ? 3 : -1);
        EXPECT_EQ(g->m_pBody->getParent(), g);
    }
    EXPECT_EQ(missingAssetLines(), 0u);
}

// Dress, top and bottom exclude each other only through the indices; the
// underwear shows wherever no garment covers it. The same table holds for
// a stage built from the indices and for a refresh of a stage already built.
TEST_F(GirlFigureTest, GarmentsAndUnderwear) {
    struct Case {
        int dress, top, bottom;
        bool dressOn, topOn, bottomOn, underTop, underBottom;
    } cases[] = {
        {1, 0, 0, true, false, false, false, false},
        {10, 0, 0, true, false, false, false, false},
        {0, 0, 0, false, false, false, true, true},
        {0, 3, 0, false, true, false, false, true},   // top alone: the bottom's underwear shows
        {0, 0, 9, false, false, true, true, false},   // bottom alone
        {0, 10, 4, false, true, true, false, false},  // top and bottom
        {11, 0, 0, false, false, false, true, true},  // out of range: not worn
        {0, 11, 10, false, false, false, true, true},
        {2, 3, 4, true, true, true, false, false},  // never written together, still no underwear
    };
    launchToTitle();
    for (int stage : {4, 5}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "stage " << stage << " dress " << c.dress << " top "
                                            << c.top << " bottom " << c.bottom);
            m_nLianYiQunIndex = c.dress, m_nShangYiIndex = c.top, m_nXiaYiIndex = c.bottom;
            GirlStage* g = enter(stage);
            EXPECT_EQ(g->m_pDress->isVisible(), c.dressOn);
            EXPECT_EQ(g->m_pTop->isVisible(), c.topOn);
            EXPECT_EQ(g->m_pBottom->isVisible(), c.bottomOn);
            EXPECT_EQ(g->m_pUnderwearTop->isVisible(), c.underTop);
            EXPECT_EQ(g->m_pUnderwearBottom->isVisible(), c.underBottom);
            if (c.dressOn) {
                EXPECT_EQ(picture(g->m_pDress), "lianyiqun" + std::to_string(c.dress) + ".png");
            }
            if (c.topOn) {
                EXPECT_EQ(picture(g->m_pTop), "shangyi" + std::to_string(c.top) + ".png");
            }
            if (c.bottomOn) {
                EXPECT_EQ(picture(g->m_pBottom), "xiayi" + std::to_string(c.bottom) + ".png");
            }
        }
    }
    // Refresh: every case from every other state, on one dress-up stage.
    resetGameState();
    GirlStage* g = enter(4);
    for (const Case& from : cases)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "refresh to dress " << c.dress << " top " << c.top
                                            << " bottom " << c.bottom);
            m_nLianYiQunIndex = from.dress, m_nShangYiIndex = from.top, m_nXiaYiIndex = from.bottom;
            g->FreshHuman();
            m_nLianYiQunIndex = c.dress, m_nShangYiIndex = c.top, m_nXiaYiIndex = c.bottom;
            g->FreshHuman();
            EXPECT_EQ(g->m_pDress->isVisible(), c.dressOn);
            EXPECT_EQ(g->m_pTop->isVisible(), c.topOn);
            EXPECT_EQ(g->m_pBottom->isVisible(), c.bottomOn);
            EXPECT_EQ(g->m_pUnderwearTop->isVisible(), c.underTop);
            EXPECT_EQ(g->m_pUnderwearBottom->isVisible(), c.underBottom);
            if (c.topOn) {
                EXPECT_EQ(picture(g->m_pTop), "shangyi" + std::to_string(c.top) + ".png");
            }
        }
    EXPECT_EQ(missingAssetLines(), 0u);
}

// The accessories store the item number plus one: 1 (and anything outside
// 2..11) takes them off, 11 shows picture 10. Hair, crown and shoes use
// their index as it is.
TEST_F(GirlFigureTest, AccessoriesAndAlwaysWornLayers) {
    struct Acc {
        int* index;
        Sprite* GirlStage::*layer;
        const char* prefix;
    } accs[] = {
        {&m_nHandRing, &GirlStage::m_pBracelet, "shouzhuo"},
        {&m_nBagIndex, &GirlStage::m_pBag, "bao"},
        {&m_nNodeRingIndex, &GirlStage::m_pNecklace, "dress_xianglian"},
        {&m_nErHuanIndex, &GirlStage::m_pEarrings, "dress_erhuan"},
    };
    struct Case {
        int index;
        bool on;
        int picture;
    } cases[] = {{1, false, 0},  {2, true, 1},   {7, true, 6},
                 {11, true, 10}, {12, false, 0}, {0, false, 0}};
    launchToTitle();
    GirlStage* g = enter(4);
    for (const Acc& a : accs)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << a.prefix << " index " << c.index);
            *a.index = c.index;
            g->FreshHuman();
            Sprite* s = g->*a.layer;
            EXPECT_EQ(s->isVisible(), c.on);
            if (c.on) {
                EXPECT_EQ(picture(s), a.prefix + std::to_string(c.picture) + ".png");
            }
            *a.index = 1;
        }
    // The same from scratch, in the other stage.
    for (const Acc& a : accs) *a.index = 11;
    g = enter(5);
    for (const Acc& a : accs) {
        EXPECT_TRUE((g->*a.layer)->isVisible()) << a.prefix;
        EXPECT_EQ(picture(g->*a.layer), a.prefix + std::string("10.png"));
    }
    g = enter(4);
    m_nHairIndex = 10, m_nHairMakeIndex = 7, m_nShoesIndex = 4;
    g->FreshHuman();
    EXPECT_EQ(picture(g->m_pHair), "dress_faxing10.png");
    EXPECT_EQ(picture(g->m_pCrown), "huangguan7.png");
    EXPECT_EQ(picture(g->m_pShoes), "xiezi4.png");
    EXPECT_EQ(g->m_pHair->getTexture(),
              TextureCache::instance().textureForKey("dress_faxing10.png"));
    EXPECT_EQ(missingAssetLines(), 0u);
}

// With nothing painted the face shows the default eye line and lipstick and
// no lashes, shadow or blush; each stage places the face in its own way.
TEST_F(GirlFigureTest, FaceWithNothingPainted) {
    launchToTitle();
    m_nEyeIndex = 9;
    for (int stage : {4, 5}) {
        SCOPED_TRACE(stage);
        GirlStage* g = enter(stage);
        Sprite* face = g->m_pFace;
        ASSERT_EQ(picture(face), "face.png");
        struct Child {
            const char* picture;
            double x, y;
            int z, dressTag;
        } children[] = {
            {"yanbai.png", 0.5, 0.5, 3, -1},        {"yanjing9.png", 0.5, 0.5, 4, -1},
            {"meimao.png", 0.5, 0.5, 7, -1},        {"chushiyanxian.png", 0.492308, 0.598462, 5, 3},
            {"kouhong6.png", 0.493333, 0.45, 1, 5},
        };
        EXPECT_EQ(face->getChildren().size(), std::size(children));
        Size fs = face->getContentSize();
        for (const Child& c : children) {
            SCOPED_TRACE(c.picture);
            Node* n = faceChild(g, c.picture);
            ASSERT_NE(n, nullptr);
            EXPECT_NEAR(n->getPositionX(), fs.width * c.x, 1e-3);
            EXPECT_NEAR(n->getPositionY(), fs.height * c.y, 1e-3);
            EXPECT_EQ(n->getZOrder(), c.z);
            EXPECT_EQ(n->getTag(), stage == 4 ? c.dressTag : -1);
            EXPECT_FLOAT_EQ(n->getScale(), 1.f);
        }
        Size b = g->m_pBody->getContentSize();
        EXPECT_EQ(face->getZOrder(), -1);
        if (stage == 4) {
            EXPECT_EQ(face->getParent(), g);
            EXPECT_FLOAT_EQ(face->getScale(), 9.f / 40.f);
            EXPECT_NEAR(face->getPositionX(), 384 + b.width * 0.0292308, 1e-3);
            EXPECT_NEAR(face->getPositionY(), 512 + b.height * 0.31, 1e-3);
        } else {
            EXPECT_EQ(face->getParent(), g->m_pBody);
            EXPECT_FLOAT_EQ(face->getScale(), 0.23f);
            EXPECT_NEAR(face->getPositionX(), b.width * 0.5 + b.width * 0.0292308, 1e-3);
            EXPECT_NEAR(face->getPositionY(), b.height * 0.5 + b.height * 0.31, 1e-3);
            // A plain face picture lies under it.
            int plain = 0;
            for (const auto& c : g->m_pBody->getChildren())
                if (c.get() != face && c->getName() == "face.png") {
                    ++plain;
                    EXPECT_EQ(c->getZOrder(), -2);
                    EXPECT_EQ(c->getPosition(), face->getPosition());
                    EXPECT_FLOAT_EQ(c->getScale(), 0.23f);
                }
            EXPECT_EQ(plain, 1);
        }
    }
    EXPECT_EQ(missingAssetLines(), 0u);
}

// Painted layers become new sprites on the shared textures, at scale 1 and
// at their fractions of the face. The blush shows only through the
// snapshot: hidden on the dress-up stage's live face, gone from the show
// stage's; on screen it shows in both.
TEST_F(GirlFigureTest, PaintedLayersAndTheSnapshot) {
    launchToTitle();
    struct Layer {
        RefPtr<Sprite>* global;
        const char* name;
        double x, y;
        int z, dressTag;
    } layers[] = {
        {&EyeMao, "EyeMao", 0.490256, 0.61, 6, 1},
        {&EyeShadow, "EyeShadow", 0.488205, 0.607692, 2, 2},
        {&EyeLine, "EyeLine", 0.492308, 0.598462, 5, 3},
        {&FaceRed, "FaceRed", 0.487179, 0.507692, 1, 4},
        {&MouthRed, "MouthRed", 0.493333, 0.45, 1, 5},
    };
    for (const Layer& l : layers) *l.global = paintedLayer(300, 40, {90, 90, 90, 255});
    FaceRed = paintedLayer(400, 24, {0, 0, 255, 255});  // a blue band over both cheeks

    for (int stage : {4, 5}) {
        SCOPED_TRACE(stage);
        GirlStage* g = enter(stage);
        Sprite* face = g->m_pFace;
        EXPECT_EQ(face->getChildren().size(), stage == 4 ? 8u : 7u);
        EXPECT_EQ(faceChild(g, "chushiyanxian.png"), nullptr);
        EXPECT_EQ(faceChild(g, "kouhong6.png"), nullptr);
        Size fs = face->getContentSize();
        for (const Layer& l : layers) {
            SCOPED_TRACE(l.name);
            auto* n = dynamic_cast<Sprite*>(faceChild(g, l.name));
            if (stage == 5 && l.global == &FaceRed) {
                EXPECT_EQ(n, nullptr) << "the show stage removes the live blush";
                continue;
            }
            ASSERT_NE(n, nullptr);
            EXPECT_NE(n, l.global->get()) << "a new sprite, not the makeup stage's";
            EXPECT_EQ(n->getTexture(), (*l.global)->getTexture());
            EXPECT_FLOAT_EQ(n->getScale(), 1.f);
            EXPECT_NEAR(n->getPositionX(), fs.width * l.x, 1e-3);
            EXPECT_NEAR(n->getPositionY(), fs.height * l.y, 1e-3);
            EXPECT_EQ(n->getZOrder(), l.z);
            EXPECT_EQ(n->getTag(), stage == 4 ? l.dressTag : (l.global == &FaceRed ? 1 : -1));
            EXPECT_EQ(n->isVisible(), !(stage == 4 && l.global == &FaceRed));
        }

        // On screen, at the cheek beside the nose: the blue blush.
        Node* lips = faceChild(g, "MouthRed");
        ASSERT_NE(lips, nullptr);
        Vec2 cheek = face->convertToWorldSpace(
            {float(fs.width * (0.487179 + 0.2)), float(fs.height * 0.507692)});
        runner->frames(62);  // the curtain has faded
        auto frame = Director::instance().framebuffer().readRGBA();
        const int W = 768, H = 1024, x = int(cheek.x), y = H - 1 - int(cheek.y);
        const std::uint8_t* p = frame.data() + (std::size_t(y) * W + x) * 4;
        EXPECT_LT(p[0], 40);
        EXPECT_GT(p[2], 200);

        // The snapshot holds the face (dress-up) or the whole figure (show),
        // drawn where it stood when composed; it lies centred on the body.
        ASSERT_TRUE(g->m_pSnapshot);
        RefPtr<Image> shot = g->m_pSnapshot->newImage();
        int x0 = W, y0 = H, x1 = -1, y1 = -1;
        for (int yy = 0; yy < H; ++yy)
            for (int xx = 0; xx < W; ++xx)
                if (pixelAt(*shot, xx, yy).a) {
                    x0 = std::min(x0, xx), x1 = std::max(x1, xx);
                    y0 = std::min(y0, yy), y1 = std::max(y1, yy);
                }
        Node* framed = stage == 4 ? static_cast<Node*>(face) : g->m_pBody;
        Rect box = framed->boundingBox();
        Vec2 s = g->m_pSnapshot->getPosition();
        // Window box of the framed node when composed, in snapshot pixels.
        const float left = box.minX() - s.x + W / 2.f, right = box.maxX() - s.x + W / 2.f;
        const float top = H - (box.maxY() - s.y + H / 2.f),
                    bottom = H - (box.minY() - s.y + H / 2.f);
        EXPECT_GE(x0, left - 1);
        EXPECT_LE(x1, right + 1);
        EXPECT_GE(y0, top - 1);
        EXPECT_LE(y1, bottom + 1);
        EXPECT_GT(x1 - x0, (right - left) * 0.5f);
        EXPECT_EQ(g->m_pSnapshot->getZOrder(), stage == 4 ? 0 : 5);
        EXPECT_EQ(g->m_pSnapshot->getPosition(), g->m_pBody->getPosition());
    }
    EXPECT_EQ(missingAssetLines(), 0u);
}
