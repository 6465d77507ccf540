/*
 * Lays out the category bar and the item list, and turns touches on them into changes of the
 * shared outfit indices. A touch on the bar records the category in m_nCurKind and loads its
 * items; a touch on an item then writes through that category's row in kKinds, clears whatever the
 * garment excludes and has FreshHuman update the girl. The bar passes indices from 0, while
 * m_nCurKind counts from 1 so that 0 can mean no category yet.
 */
#include "stages/dress_up/dress_up.h"

#include <iterator>

#include "app/game_state.h"
#include "app/host_bridge.h"
#include "app/layout.h"
#include "app/navigation.h"
#include "app/state_json.h"
#include "widgets/list_view.h"

using namespace qe;
using namespace dress_layout;

RefPtr<Scene> DressUp::scene() { return sceneWith<DressUp>(); }
RefPtr<DressUp> DressUp::create() { return createLayer<DressUp>(); }

// An index of 0 means nothing worn, because item i is stored as i + 1. The values keep the rule
// that a dress excludes top and bottom. Being static, it can run before the new stage exists.
void DressUp::restartOutfit() {
    m_nLianYiQunIndex = 1;
    m_nXiaYiIndex = 0;
    m_nShangYiIndex = 0;
    m_nShoesIndex = 1;
    m_nHairMakeIndex = 1;
}

namespace {

// What choosing a garment also clears: a dress excludes top and bottom,
// top or bottom exclude the dress. Garments answer with sparkles.
enum class Clears { Nothing, Dress, TopAndBottom };

// One category of the bar: its item list and the outfit index that item i
// writes (as i + 1).
struct Kind {
    int items;
    // Holds the address of the pattern variable, which is read when the category is opened and not
    // when this table is set up.
    const char* const* thumbnails;  // the shared list pattern
    int* index;
    Clears clears;
};

// The row order is the order of the bar's pictures and of m_bKindOpened, so a row moved here must
// move there too. For example, item 2 of row 6 stores 3 in m_nLianYiQunIndex and sets top and
// bottom to 0.
const Kind kKinds[kKindCount] = {
    {10, &hairName, &m_nHairIndex, Clears::Nothing},
    {10, &hairMakeName, &m_nHairMakeIndex, Clears::Nothing},
    {11, &nodeRingName, &m_nNodeRingIndex, Clears::Nothing},
    {11, &erHuanName, &m_nErHuanIndex, Clears::Nothing},
    {10, &shangzhuangName, &m_nShangYiIndex, Clears::Dress},
    {9, &xiazhuangName, &m_nXiaYiIndex, Clears::Dress},
    {10, &lianyiqunName, &m_nLianYiQunIndex, Clears::TopAndBottom},
    {11, &handRingName, &m_nHandRing, Clears::Nothing},
    {10, &shoesName, &m_nShoesIndex, Clears::Nothing},
    {11, &bagName, &m_nBagIndex, Clears::Nothing},
};

}  // namespace

bool DressUp::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::Standard, 0, false);
    initStage(kStageDressUp, kZToolBar);
    Size win = Director::instance().getWinSize();
    const float W = win.width, H = win.height, art = artScaleH(win), bar = artScaleW(win);

    m_pBackground = addArt("background_dress.png", kZBackground);
    m_pBackground->setName("background_dress.png");
    createBody();

    auto listFrame = Sprite::createWithSpriteFrameName("biankuang shu.png");
    m_pListFrame = listFrame.get();
    m_pListFrame->setAnchorPoint({1.f, 0.5f});
    const float frameY = float(H * kListFrameYShare);
    m_pListFrame->setPosition(W, frameY);
    m_pListFrame->setScale(art);

    auto barFrame = Sprite::createWithSpriteFrameName("biankuang heng.png");
    m_pBarFrame = barFrame.get();
    m_pBarFrame->setAnchorPoint({0.5f, 0.f});
    m_pBarFrame->setPosition(W / 2, 0);
    m_pBarFrame->setScale(bar);

    // The item list sits inside the frame, kListInsetX from its left edge
    // and half of kListInsetY above its bottom.
    auto itemList =
        ListView::create(kKinds[9].items, Size(kItemViewW * art, kItemViewH * art),
                         Size(kItemCellW * art, kItemCellH * art), bagName, ListView::kVertical);
    // The bag items are just a first filling: the list stays hidden until a touch on the bar
    // replaces them.
    m_pItemList = itemList.get();
    Size f = m_pListFrame->getContentSize();
    m_pItemList->setAnchorPoint({0, 0});
    // At scale 1 in a 768 by 1024 window, a frame of 140 by 600 has its middle at 471.04 and its
    // bottom at 171.04. The list then starts at x = 648 and y = 211.04, 20 and 40 points inside
    // the frame.
    m_pItemList->setPosition(W - (f.width - kListInsetX) * art,
                             frameY - (f.height - kListInsetY) * art * 0.5f);
    m_pItemList->setEvent(this, &DressUp::touchOnListByIndex);

    auto kindList = ListView::create(kKindCount, Size(kKindViewW * bar, kKindViewH * bar),
                                     Size(kKindCellW * bar, kKindCellH * bar), "dressanniu%d.png",
                                     ListView::kHorizontal);
    m_pKindList = kindList.get();
    m_pKindList->setAnchorPoint({0, 0});
    m_pKindList->setPosition(float(kKindListX * artScaleWDouble(win)),
                             float(kKindListY * artScaleWDouble(win)));
    m_pKindList->setEvent(this, &DressUp::touchOnHlistByIndex);
    m_pKindList->setContentHOffset(kKindScrollIn);

    addChild(m_pListFrame, kZFrames);
    addChild(m_pBarFrame, kZFrames);
    addChild(m_pItemList, kZLists);
    addChild(m_pKindList, kZLists);

    m_pListFrame->setVisible(false);
    m_pItemList->setVisible(false);
    m_nCurKind = 0;
    for (bool& opened : m_bKindOpened) opened = false;

    InitHuman();
    InitFace();
    showAdmobJNI();
    return true;
}

// Closing keeps m_nCurKind, so the visibility test is what separates closing from reopening:
// touching index 4 opens category 5, touching it again hides the list, and a third touch shows it
// once more.
void DressUp::touchOnHlistByIndex(int index) {
    if (m_pListFrame->isVisible() && m_nCurKind == index + 1) {
        // The open category touched again closes its list.
        m_pListFrame->setVisible(false);
        m_pItemList->setVisible(false);
        return;
    }
    if (!m_pListFrame->isVisible()) {
        m_pListFrame->setVisible(true);
        m_pItemList->setVisible(true);
    }
    m_nCurKind = index + 1;
    // An index outside the table leaves the list's content alone; touchOnListByIndex checks
    // m_nCurKind again before it uses the table.
    if (index < 0 || index >= kKindCount) return;
    playEffect("buttondown.wav");
    const Kind& kind = kKinds[index];
    m_pItemList->ChangeListContent(kind.items, *kind.thumbnails);
    // Comes after ChangeListContent so that the scroll-in plays on the new items.
    if (!m_bKindOpened[index]) {
        m_bKindOpened[index] = true;
        m_pItemList->setContentOffset(kItemScrollIn);
    }
}

void DressUp::touchOnListByIndex(int index) {
    logf("TOUCHED ON %d", index);
    if (!m_pListFrame->isVisible()) return;
    if (m_nCurKind >= 1 && m_nCurKind <= kKindCount) {
        playEffect("buttonclothes.wav");
        const Kind& kind = kKinds[m_nCurKind - 1];
        *kind.index = index + 1;
        // Clearing follows the write and touches just the opposite kind of garment, so a top can
        // still be combined with a bottom.
        if (kind.clears == Clears::Dress) m_nLianYiQunIndex = 0;
        if (kind.clears == Clears::TopAndBottom) m_nShangYiIndex = 0, m_nXiaYiIndex = 0;
        if (kind.clears != Clears::Nothing) {
            Size win = Director::instance().getWinSize();
            auto sparkles = ParticleSystem::create("clothstar.plist");
            sparkles->setPosition(win.width / 2, float(win.height * kSparkleYShare));
            sparkles->setScale(artScaleH(win));
            // The emitter removes itself when finished; otherwise one more node would stay behind
            // after each garment touched.
            sparkles->setAutoRemoveOnFinish(true);
            addChild(sparkles.get(), kSparkleZ);
        }
    }
    // Called once the indices are settled, so she is not drawn with a dress and a top together.
    FreshHuman();
}

void DressUp::touchesBegan(const TouchSet&) { foldToolBar(); }

void DressUp::touchesEnded(const TouchSet& touches) {
    for (Touch* t : touches)
        logf("dress-up: touch ended at %.1f %.1f", t->getLocation().x, t->getLocation().y);
}

namespace {

// A null list yields just what nodeState reports, and the offset is left out when there is no
// table view. The stage's state macro names this helper for both lists, so it has to be declared
// before describeStage.
Json listState(const ListView* list) {
    Json out = nodeState(list);
    if (!list) return out;
    out["count"] = list->getCount();
    out["nameFormat"] = list->getNameFormat();
    if (TableView* table = list->getTableView())
        out["offset"] = pointState(table->getContentOffset());
    return out;
}

}  // namespace

void DressUp::describeStage(Json& out) const {
    QUELLORA_DESCRIBE_STAGE(QUELLORA_DRESS_UP_STATE)
    describeFigure(out);
}
