#include "stages/girl/girl_figure.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "app/game_state.h"
#include "app/layout.h"
#include "app/state_json.h"

using namespace qe;

namespace {

// One outfit layer: every picture is a full figure on the body's canvas, so
// each layer lies exactly on the body. The layer shows picture
// (index - offset) while the index is in lo..hi; lo 0 means always worn
// (the index is used unchanged). A layer not worn still exists, hidden,
// showing picture 1.
struct OutfitLayer {
    Sprite* GirlStage::*member;
    const char* pattern;
    int* index;
    int offset, lo, hi;
    int z;
};

// In the order they are created.
const OutfitLayer kOutfit[] = {
    {&GirlStage::m_pHair, "dress_faxing%d.png", &m_nHairIndex, 0, 0, 0, 5},
    {&GirlStage::m_pCrown, "huangguan%d.png", &m_nHairMakeIndex, 0, 0, 0, 6},
    {&GirlStage::m_pShoes, "xiezi%d.png", &m_nShoesIndex, 0, 0, 0, 1},
    {&GirlStage::m_pDress, "lianyiqun%d.png", &m_nLianYiQunIndex, 0, 1, 10, 2},
    {&GirlStage::m_pBottom, "xiayi%d.png", &m_nXiaYiIndex, 0, 1, 9, 2},
    {&GirlStage::m_pTop, "shangyi%d.png", &m_nShangYiIndex, 0, 1, 10, 3},
    {&GirlStage::m_pBracelet, "shouzhuo%d.png", &m_nHandRing, 1, 2, 11, 1},
    {&GirlStage::m_pBag, "bao%d.png", &m_nBagIndex, 1, 2, 11, 9},
    {&GirlStage::m_pNecklace, "dress_xianglian%d.png", &m_nNodeRingIndex, 1, 2, 11, 4},
    {&GirlStage::m_pEarrings, "dress_erhuan%d.png", &m_nErHuanIndex, 1, 2, 11, 7},
};

// Equal z-orders draw in order of adding: this order puts the top over the
// bottom's waistband and the bag over the bracelet's hand.
Sprite* GirlStage::*const kAddingOrder[] = {
    &GirlStage::m_pDress,    &GirlStage::m_pEarrings, &GirlStage::m_pNecklace, &GirlStage::m_pBag,
    &GirlStage::m_pBracelet, &GirlStage::m_pTop,      &GirlStage::m_pBottom,   &GirlStage::m_pShoes,
    &GirlStage::m_pCrown,    &GirlStage::m_pHair,
};

bool worn(const OutfitLayer& l) { return l.lo == 0 || (*l.index >= l.lo && *l.index <= l.hi); }

// The picture the layer shows now (picture 1 while not worn).
std::string picture(const OutfitLayer& l) {
    char name[64];
    std::snprintf(name, sizeof name, l.pattern, worn(l) ? *l.index - l.offset : 1);
    return name;
}

RefPtr<Sprite> spriteFrom(const std::string& file) {
    auto sprite = Sprite::create(file);
    sprite->setName(file);
    return sprite;
}

// A face child: a picture file, or a painted layer shared by the makeup
// stage (shown on a new sprite over its texture, or `fallback` when it is
// empty, or nothing without a fallback).
struct FaceChild {
    const char* file;  // "%d" is filled with m_nEyeIndex
    RefPtr<Sprite>* painted;
    const char* paintedName;
    const char* fallback;
    FaceSpot spot;
    int z;
    int paintedSlot;  // into FigurePlacement::paintedTags; -1 for none
};

// In the order they are added: equal z-orders draw in this order, so the
// lipstick draws over the blush.
const FaceChild kFaceChildren[] = {
    {"yanbai.png", nullptr, nullptr, nullptr, kFaceCentreSpot, 3, -1},
    {"yanjing%d.png", nullptr, nullptr, nullptr, kFaceCentreSpot, 4, -1},
    {"meimao.png", nullptr, nullptr, nullptr, kFaceCentreSpot, 7, -1},
    {nullptr, &EyeMao, "EyeMao", nullptr, kLashesSpot, 6, 0},
    {nullptr, &EyeShadow, "EyeShadow", nullptr, kEyeShadowSpot, 2, 1},
    {nullptr, &EyeLine, "EyeLine", "chushiyanxian.png", kEyeLineSpot, 5, 2},
    {nullptr, &FaceRed, "FaceRed", nullptr, kBlushSpot, 1, 3},
    {nullptr, &MouthRed, "MouthRed", "kouhong6.png", kLipstickSpot, 1, 4},
};
constexpr int kBlushSlot = 3;

RefPtr<Sprite> makeFaceChild(const FaceChild& c) {
    if (c.file) {
        char name[64];
        std::snprintf(name, sizeof name, c.file, m_nEyeIndex);
        return spriteFrom(name);
    }
    if (Sprite* layer = c.painted->get()) {
        auto sprite = Sprite::createWithTexture(layer->getTexture());
        sprite->setName(c.paintedName);
        return sprite;
    }
    return c.fallback ? spriteFrom(c.fallback) : nullptr;
}

}  // namespace

Node* GirlStage::layerParent() {
    return placement_.layersOnBody ? static_cast<Node*>(m_pBody) : this;
}

void GirlStage::createBody() {
    Size win = Director::instance().getWinSize();
    const float art = artScaleH(win);
    auto body = spriteFrom("girl_dress.png");
    m_pBody = body.get();
    m_pBody->setPosition(win.width * 0.5f, win.height * 0.5f);
    m_pBody->setScale(art);
    addChild(m_pBody, placement_.bodyZ);
    auto bottom = spriteFrom("neiyi2.png");
    auto top = spriteFrom("neiyi1.png");
    m_pUnderwearBottom = bottom.get();
    m_pUnderwearTop = top.get();
    for (Sprite* piece : {m_pUnderwearBottom, m_pUnderwearTop}) {
        if (placement_.layersOnBody) {
            Size b = m_pBody->getContentSize();
            piece->setPosition(b.width / 2, b.height / 2);
        } else {
            piece->setPosition(win.width * 0.5f, win.height * 0.5f);
            piece->setScale(art);
        }
        layerParent()->addChild(piece, 0);
    }
}

void GirlStage::setUnderwear() {
    // No underwear shows under a dress, nor under a top or a bottom.
    const bool dress = m_pDress->isVisible();
    m_pUnderwearBottom->setVisible(!dress && !m_pBottom->isVisible());
    m_pUnderwearTop->setVisible(!dress && !m_pTop->isVisible());
}

void GirlStage::InitHuman() {
    Size win = Director::instance().getWinSize();
    RefPtr<Sprite> made[std::size(kOutfit)];
    for (std::size_t i = 0; i < std::size(kOutfit); ++i) {
        const OutfitLayer& l = kOutfit[i];
        made[i] = spriteFrom(picture(l));
        Sprite* sprite = made[i].get();
        sprite->setVisible(worn(l));
        if (placement_.layersOnBody) {
            Size b = m_pBody->getContentSize();
            sprite->setPosition(b.width / 2, b.height / 2);
        } else {
            sprite->setPosition(win.width * 0.5f, win.height * 0.5f);
            sprite->setScale(artScaleH(win));
        }
        this->*l.member = sprite;
    }
    setUnderwear();
    for (auto member : kAddingOrder)
        for (const OutfitLayer& l : kOutfit)
            if (l.member == member) layerParent()->addChild(this->*member, l.z);
}

void GirlStage::InitFace() {
    Size win = Director::instance().getWinSize();
    const float art = artScaleH(win);
    m_pSnapshot = RenderTexture::create(int(win.width), int(win.height));
    if (m_pSnapshot) {
        m_pSnapshot->setPosition(win.width * 0.5f, win.height * 0.5f);
        if (placement_.snapshotWholeFigure) m_pSnapshot->setContentSize(win);
        addChild(m_pSnapshot.get(), placement_.snapshotZ);
    }

    auto face = spriteFrom("face.png");
    m_pFace = face.get();
    Size fs = m_pFace->getContentSize();
    for (const FaceChild& c : kFaceChildren) {
        auto child = makeFaceChild(c);
        if (!child) continue;
        child->setPosition(float(fs.width * c.spot.x), float(fs.height * c.spot.y));
        const int tag = c.paintedSlot >= 0 ? placement_.paintedTags[c.paintedSlot] : -1;
        m_pFace->addChild(child.get(), c.z, tag);
    }

    // The face centre: the body centre plus the body picture's size times
    // the fractions, in the body's own units or, on the stage layer, scaled.
    Size b = m_pBody->getContentSize();
    RefPtr<Sprite> plain;
    if (placement_.faceOnBody) {
        m_pFace->setPosition(float(b.width * 0.5 + b.width * placement_.faceFractionX),
                             float(b.height * 0.5 + b.height * placement_.faceFractionY));
        m_pFace->setScale(placement_.faceScale);
    } else {
        m_pFace->setPosition(
            float(win.width / 2.0 + double(b.width) * art * placement_.faceFractionX),
            float(win.height / 2.0 + double(b.height) * art * placement_.faceFractionY));
        m_pFace->setScale(art * placement_.faceScale);
    }
    if (placement_.plainFace) {
        plain = spriteFrom("face.png");
        plain->setPosition(m_pFace->getPosition());
        plain->setScale(m_pFace->getScale());
    }

    Node* faceParent = placement_.faceOnBody ? static_cast<Node*>(m_pBody) : this;
    // The face alone is drawn before it has a parent, so at its window place.
    if (m_pSnapshot && !placement_.snapshotWholeFigure) {
        m_pSnapshot->begin();
        m_pSnapshot->drawNode(m_pFace);
        m_pSnapshot->end();
    }
    faceParent->addChild(m_pFace, placement_.faceZ);
    if (plain) faceParent->addChild(plain.get(), placement_.plainFaceZ);
    if (m_pSnapshot && placement_.snapshotWholeFigure) {
        m_pSnapshot->begin();
        m_pSnapshot->drawNode(m_pBody);
        m_pSnapshot->end();
    }

    // The blush now shows only in the snapshot.
    if (FaceRed) {
        const int tag = placement_.paintedTags[kBlushSlot];
        if (placement_.removeLiveBlush) {
            m_pFace->removeChildByTag(tag);
        } else if (Node* blush = m_pFace->getChildByTag(tag)) {
            blush->setVisible(false);
        }
    }

    if (placement_.moveWhenDone) {
        Vec2 done(float(win.width * 0.5 + win.width * placement_.doneFractionX),
                  float(win.height * 0.5 + win.height * placement_.doneFractionY));
        m_pBody->setPosition(done);
        if (m_pSnapshot) m_pSnapshot->setPosition(done);
    }
}

void GirlStage::FreshHuman() {
    for (const OutfitLayer& l : kOutfit) {
        Sprite* sprite = this->*l.member;
        const bool on = worn(l);
        if (on) {
            const std::string name = picture(l);
            sprite->setTexture(TextureCache::instance().addImage(name));
            sprite->setName(name);
        }
        sprite->setVisible(on);
    }
    setUnderwear();
}

void GirlStage::onExit() {
    m_pSnapshot.reset();
    StageLayer::onExit();
}

Json pictureNodeState(const Node* node) {
    Json out = nodeState(node);
    if (node) out["picture"] = node->getName();
    return out;
}

namespace {

// The face with its children, each with its "picture" and "tag".
Json faceState(const Sprite* face) {
    Json out = pictureNodeState(face);
    if (face) {
        Json children = Json::array();
        for (const auto& child : face->getChildren()) {
            Json c = pictureNodeState(child.get());
            c["tag"] = child->getTag();
            children.push_back(std::move(c));
        }
        out["children"] = std::move(children);
    }
    return out;
}

}  // namespace

void GirlStage::describeFigure(Json& out) const {
    QUELLORA_DESCRIBE_STAGE(QUELLORA_GIRL_FIGURE_STATE)
}
