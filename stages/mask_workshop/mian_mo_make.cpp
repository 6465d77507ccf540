/*
 * Builds the workshop scene and runs it as a chain of timed actions, with m_bTouchEnable as the
 * lock they share. A touch selects an object, update tests each frame whether it has reached the
 * bowl, and a hit sets the lock and starts a pour or a stir. A pour ends by unlocking. A stir
 * compares the ingredients recorded in m_nUsed with the recipes, then leads to the failure dialog
 * or the mask animation. Each path out of a locked phase must unlock or leave the scene, or the
 * stage stops answering drags.
 */
#include "stages/mask_workshop/mian_mo_make.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_state.h"
#include "app/host_bridge.h"
#include "app/layout.h"
#include "app/navigation.h"
#include "app/state_json.h"
#include "scenes/curtain.h"
#include "scenes/tool_bar.h"
#include "stages/mask_workshop/mask_workshop_layout.h"

using namespace qe;
using namespace workshop;

// Pour steps count from 1 and mask steps from 0, so the two frame formulas differ: (step - 1) % 3
// + 1 in NodeAction, 1 + s % 3 in GetMianMoAction.
int MianMoMake::m_nPourStep = 1;
int MianMoMake::m_nMaskStep = 0;

// Must match the initial values above. init leaves both counters alone, so creating a new layer
// does not reset them.
void MianMoMake::resetRunCounters() {
    m_nPourStep = 1;
    m_nMaskStep = 0;
}

namespace {

// The layer's own link of the mask animation's first call, so that an
// animation ending on its first call can cancel it.
constexpr int kMaskChainTag = 0x4D41;

Size winSize() { return Director::instance().getWinSize(); }

// "name%d.png" with n.
std::string frameName(const char* format, int n) {
    char name[64];
    // snprintf cuts a longer name to 63 characters and still ends it with a null.
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// The node that runs the returned action decides what cancels the call: stopping that node's
// actions drops a callback that has not fired yet.
RefPtr<FiniteTimeAction> delayThen(float seconds, std::function<void()> fn) {
    return Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(fn))});
}

}  // namespace

RefPtr<Scene> MianMoMake::scene() { return sceneWith<MianMoMake>(); }
RefPtr<MianMoMake> MianMoMake::create() { return createLayer<MianMoMake>(); }

// Needs m_fBgW and m_fBgH, so init must measure the background before it places any ingredient.
// With a window 1024 wide and a background displayed 1300 wide, fx 0.106154 gives 512 + 138 = 650.
Vec2 MianMoMake::bgPoint(double fx, double fy) const {
    Size win = winSize();
    return {float(win.width / 2.0 + m_fBgW * fx), float(win.height / 2.0 + m_fBgH * fy)};
}

// Depends on the window alone. In a window 1000 wide the book's fx 0.407692 gives 500 + 407.7 =
// 907.7.
Vec2 MianMoMake::winPoint(double fx, double fy) const {
    Size win = winSize();
    return {float(win.width / 2.0 + win.width * fx), float(win.height / 2.0 + win.height * fy)};
}

// The order of calls assigns the indices: book first, then the eight ingredients, then the
// stirrer. m_ptStart has ten places, so no more than ten objects may be added after m_pItems is
// cleared.
Sprite* MianMoMake::addItem(RefPtr<Sprite> sprite, Vec2 at, float scale, int z) {
    sprite->setPosition(at);
    sprite->setScale(scale);
    addChild(sprite.get(), z);
    // The size before push_back is the new object's index, which keeps m_ptStart and m_pItems in
    // step. Swapping these two lines would shift every start by one.
    m_ptStart[m_pItems.size()] = at;
    m_pItems.push_back(sprite);
    return sprite.get();
}

bool MianMoMake::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::Targeted, 0, false);
    setKeypadEnabled(true);
    const Size win = winSize();
    const float W = win.width, H = win.height;
    const float artH = artScaleH(win), artW = artScaleW(win);

    // 1-3: curtain, stage number, the objects' array and the toolbar.
    m_pCurtain = openCurtain(this, [this] { changeMusic(); }).get();
    m_nStageId = kStageMaskWorkshop;
    // Indices are taken from the array's size, so it has to be empty before the first addItem.
    m_pItems.clear();
    m_pItems.reserve(kItemCount);
    auto toolBar = ToolBar::create();
    // The member is a plain pointer. The local reference keeps the toolbar alive until addChild
    // near the end of init.
    m_pToolBar = toolBar.get();

    // 4: the background; the ingredients' places are measured in its
    // displayed size.
    auto background = Sprite::create(kBackgroundPicture);
    m_pBackground = background.get();
    m_pBackground->setPosition(W / 2, H / 2);
    m_pBackground->setScale(artH);
    addChild(m_pBackground, kZBackground);
    Size bg = m_pBackground->getContentSize();
    m_fBgW = bg.width * artH;
    m_fBgH = bg.height * artH;

    // 5: the recipe board shown over the open book.
    auto title = Sprite::createWithSpriteFrameName(kTitleFrames[0]);
    m_pTitle = title.get();
    m_pTitle->setPosition(winPoint(kTitleAt.fx, kTitleAt.fy));
    m_pTitle->setScale(artW);
    m_pTitle->setVisible(false);
    addChild(m_pTitle, kZTop);

    // 6: the book (item 0) and its glow.
    m_ptBook = winPoint(kBookAt.fx, kBookAt.fy);
    auto glow = Sprite::create(kBookGlowPicture);
    m_pBookGlow = glow.get();
    m_pBookGlow->setPosition(m_ptBook);
    m_pBookGlow->setScale(artH);
    // Has to be the first addItem call, because touchBegan recognises the book by index 0.
    addItem(Sprite::createWithSpriteFrameName(kBookPicture), m_ptBook, artH, kZItem);
    addChild(m_pBookGlow, kZGlow);

    // 7: ingredients 1..8 on their shelves.
    for (const Ingredient& in : kIngredients)
        addItem(Sprite::createWithSpriteFrameName(in.picture), bgPoint(in.at.fx, in.at.fy), artH,
                kZItem);

    // 8: the stirrer (item 9).
    Sprite* stirrer = addItem(Sprite::createWithSpriteFrameName(kStirrerPicture),
                              winPoint(kStirrerAt.fx, kStirrerAt.fy), artW, kZStirrer);
    stirrer->setRotation(kStirrerAngle);

    // 9: the bowl in two parts, so that pours fall between its back and rim.
    const Vec2 bowlAt = winPoint(kBowlAt.fx, kBowlAt.fy);
    auto bowlBack = Sprite::createWithSpriteFrameName(kBowlBackPicture);
    auto bowlFront = Sprite::createWithSpriteFrameName(kBowlFrontPicture);
    m_pBowlBack = bowlBack.get(), m_pBowlFront = bowlFront.get();
    for (Sprite* part : {m_pBowlBack, m_pBowlFront}) {
        part->setPosition(bowlAt);
        part->setScale(artW);
    }
    // The back lies at z 3 and the front at 11; the pour node and the stirring stirrer use 10, so
    // they show inside the bowl.
    addChild(m_pBowlBack, kZBowlBack);
    addChild(m_pBowlFront, kZBowlFront);

    // 10: the shade and the two dialogs, closed.
    auto shade = Sprite::create(kShadePicture);
    m_pShade = shade.get();
    m_pShade->setPosition(W / 2, H / 2);
    m_pShade->setScale(artH);
    m_pShade->setVisible(false);
    addChild(m_pShade, kZShade);

    auto fail = Sprite::createWithSpriteFrameName(kFailDialogPicture);
    auto success = Sprite::create(kSuccessDialogPicture);
    m_pFailDialog = fail.get(), m_pSuccessDialog = success.get();
    for (Sprite* dialog : {m_pFailDialog, m_pSuccessDialog}) {
        dialog->setPosition(W / 2, H / 2);
        // Scale 0 is the closed state that isOpen tests; the dialogs are not hidden by visibility.
        dialog->setScale(0);
        addChild(dialog, kZTop);
    }
    // The buttons are placed in the dialog's unscaled size because they are its descendants and
    // scale with it. With a width of 600, the yes button stands at 300 - 151 = 149.
    const Size d = m_pSuccessDialog->getContentSize();
    auto button = [&](const char* picture, Frac at, MenuItem::Callback cb) {
        auto item = MenuItemSprite::create(Sprite::create(picture).get(),
                                           Sprite::create(picture).get(), std::move(cb));
        item->setPosition(float(d.width * 0.5 + d.width * at.fx),
                          float(d.height * 0.5 + d.height * at.fy));
        return item;
    };
    auto yes = button(kYesPicture, kYesAt, [this](Ref* sender) { menuYesCallback(sender); });
    auto no = button(kNoPicture, kNoAt, [this](Ref* sender) { GameSuccessActionEnd(sender); });
    auto menu = Menu::createWithItems({yes.get(), no.get()});
    menu->setPosition(0, 0);
    m_pSuccessDialog->addChild(menu.get(), kZDialogButtons);

    // 11: the table and the toolbar.
    auto table = Sprite::create(kTablePicture);
    m_pTable = table.get();
    m_pTable->setPosition(W / 2, H / 2);
    m_pTable->setScale(artH);
    addChild(m_pTable, kZTable);
    m_pToolBar->setPosition(0, 0);
    addChild(m_pToolBar, kZTop);

    // 12: the pages, hidden on the book.
    auto page1 = Sprite::createWithSpriteFrameName(kPageFrames[0]);
    auto page2 = Sprite::createWithSpriteFrameName(kPageFrames[1]);
    m_pPage1 = page1.get(), m_pPage2 = page2.get();
    for (Sprite* page : {m_pPage1, m_pPage2}) {
        page->setScale(artH);
        page->setVisible(false);
        // The pages wait on the book so that BookAction can fly them out from there; closeBook
        // puts them back.
        page->setPosition(m_ptBook);
        addChild(page, kZTop);
    }
    m_ptPage1 = winPoint(kPage1At.fx, kPage1At.fy);
    m_ptPage2 = winPoint(kPage2At.fx, kPage2At.fy);

    // 13-14.
    InitActionNode();
    m_nSelected = -1;
    m_bTouchEnable = true;
    // 0 marks a free slot, which works because ingredient numbers start at 1.
    m_nUsed.fill(0);
    // A bit set: bit 1 for the first mask, bit 2 for the second, 3 when both have been made.
    m_nMaskDone = 0;
    m_nMaskType = 0;
    m_pszPourFormat = nullptr;

    // 15-17.
    m_pBookGlow->runAction(
        RepeatForever::create(
            Sequence::create({FadeTo::create(kGlowHalfPulseSeconds, kGlowDimOpacity),
                              FadeTo::create(kGlowHalfPulseSeconds, 255)}))
            .get());
    scheduleUpdate();
    showAdmobJNI();
    showChartBoostJNI();
    return true;
}

// Makes the one sprite that serves all pours. It stays hidden between them, and NodeAction changes
// its frame to suit the ingredient.
void MianMoMake::InitActionNode() {
    auto pour = Sprite::createWithSpriteFrameName(kPourFirstFrame);
    m_pPourNode = pour.get();
    m_pPourNode->setPosition(winPoint(kPourAt.fx, kPourAt.fy));
    m_pPourNode->setScale(artScaleH(winSize()));
    addChild(m_pPourNode, kZPour);
    m_pPourNode->setVisible(false);
}

void MianMoMake::onExit() {
    // The emptied array also works as a stop sign: update, touchMoved and touchEnded return early
    // when it has no objects.
    m_pItems.clear();
    StageLayer::onExit();
}

// --- touches -------------------------------------------------------------------

bool MianMoMake::touchBegan(Touch* touch) {
    const Vec2 p = touch->getLocation();
    foldToolBar();
    // There is no break, so a later hit replaces an earlier one: where the stirrer (9) overlaps
    // the milk (8), the stirrer is taken.
    if (m_bTouchEnable)
        for (int i = 0; i < int(m_pItems.size()); ++i)
            if (m_pItems[i]->boundingBox().containsPoint(p)) m_nSelected = i;

    // The visible title is the mark that the book is open. The lock is on then, so the pages are
    // tested here and not through m_pItems.
    if (m_pTitle->isVisible()) {
        // Clears the book's index left by the opening touch; otherwise the test for kBookIndex
        // below would start BookAction again on each touch.
        m_nSelected = -1;
        if (m_pPage1->boundingBox().containsPoint(p)) {
            m_pTitle->setSpriteFrame(kTitleFrames[0]);
            m_pBookGlow->setPosition(m_pPage1->getPosition());
            reorderChild(m_pBookGlow, m_pPage1->getZOrder() - 1);
        } else if (m_pPage2->boundingBox().containsPoint(p)) {
            m_pTitle->setSpriteFrame(kTitleFrames[1]);
            m_pBookGlow->setPosition(m_pPage2->getPosition());
            reorderChild(m_pBookGlow, m_pPage2->getZOrder() - 1);
        } else {
            closeBook();
        }
    }

    if (isOpen(m_pFailDialog)) {
        // The dialog may still be growing, and its opening action would work against the closing
        // one.
        m_pFailDialog->stopAllActions();
        m_bTouchEnable = true;
        m_pFailDialog->runAction(ScaleTo::create(kDialogSeconds, 0).get());
        m_pShade->setVisible(false);
        // A failed mixture is thrown away, so the next attempt starts with an empty bowl.
        m_nUsed.fill(0);
    }

    // Comes after the title test so that the touch which opens the book is not also handled as a
    // touch on the open pages.
    if (m_nSelected == kBookIndex) {
        m_bTouchEnable = false;
        m_pShade->setVisible(true);
        m_pTitle->setVisible(true);
        BookAction();
    }
    return true;
}

void MianMoMake::touchMoved(Touch* touch) {
    // Once a drop is accepted the lock is on, so a finger still moving no longer drags the object.
    // The book matches neither branch below and cannot be dragged.
    if (!m_bTouchEnable || m_pItems.empty()) return;
    if (m_nSelected >= 1 && m_nSelected <= kIngredientCount) {
        Sprite* item = m_pItems[m_nSelected].get();
        item->setPosition(touch->getLocation());
        reorderChild(item, kZDragged);
    } else if (m_nSelected == kStirrerIndex) {
        Sprite* stirrer = m_pItems[kStirrerIndex].get();
        // The bob would keep moving the stirrer away from the finger. It stays off until
        // MeterilIndexInit starts it again for the next ingredient.
        stirrer->stopAllActions();
        stirrer->setPosition(touch->getLocation());
    }
}

void MianMoMake::touchEnded(Touch*) {
    // A release while locked must leave m_nSelected alone: NodeAction needs it at the end of the
    // pour to find the ingredient to put back.
    if (!m_bTouchEnable || m_nSelected < 0 || m_nSelected >= int(m_pItems.size())) return;
    Sprite* item = m_pItems[m_nSelected].get();
    item->setPosition(m_ptStart[m_nSelected]);
    reorderChild(item, kZReleased);
    m_nSelected = -1;
}

// --- drops and pouring -----------------------------------------------------------

void MianMoMake::update(float) {
    if (!m_bTouchEnable || m_pItems.empty()) return;
    const Size win = winSize();
    const float W = win.width, H = win.height;
    if (m_nSelected >= 1 && m_nSelected <= kIngredientCount) {
        const int index = m_nSelected;
        Sprite* item = m_pItems[index].get();
        const Vec2 p = item->getPosition();
        // In a window 1000 wide, ingredients are accepted from x = 200 to x = 800.
        const float left = float(W * kIngredientZoneLeft);
        const float right = left + float(W * kIngredientZoneWidth);
        if (p.x < left || p.x > right || p.y < 0 || p.y > float(H * kZoneTop)) return;
        // Locking at once keeps the next frame from accepting the same drop again.
        m_bTouchEnable = false;
        item->setVisible(false);
        m_pPourNode->setVisible(true);
        // The ingredient table starts at 0 and the objects' ingredients at 1. The format must be
        // set before NodeAction, which shows the first frame immediately.
        m_pszPourFormat = kIngredients[index - 1].pourFormat;
        NodeAction();
        // NodeAction may end the pour at once (a counter left at its end by
        // an earlier visit), which clears m_nSelected: record the index taken.
        MeterilIndexInit(index);
    } else if (m_nSelected == kStirrerIndex) {
        const Vec2 p = m_pItems[kStirrerIndex]->getPosition();
        // A narrower zone than the ingredients have: 250 to 750 in a window 1000 wide. The stir
        // starts even if nothing was poured, and then fails the recipe test.
        if (p.x < float(W * kStirrerZoneLeft) || p.x > float(W * kStirrerZoneRight) || p.y < 0 ||
            p.y > float(H * kZoneTop))
            return;
        m_bTouchEnable = false;
        JiaoBanAction();
    }
}

void MianMoMake::NodeAction() {
    // Calls itself through a delay. Steps 1 to 9 show frames 1, 2, 3 three times (step 4 gives 3 %
    // 3 + 1 = 1), and the call at step 10 ends the pour after 1.8 s.
    if (m_nPourStep >= 1 && m_nPourStep < kPourEndStep) {
        const int frame = (m_nPourStep - 1) % 3 + 1;
        if (m_pszPourFormat) m_pPourNode->setSpriteFrame(frameName(m_pszPourFormat, frame));
        m_pPourNode->runAction(delayThen(kPourStepSeconds, [this] { NodeAction(); }).get());
        ++m_nPourStep;
        return;
    }
    // The end of the pour (and the way back from any stray count).
    if (m_nSelected >= 1 && m_nSelected <= kIngredientCount && !m_pItems.empty()) {
        Sprite* item = m_pItems[m_nSelected].get();
        item->setPosition(m_ptStart[m_nSelected]);
        // Dragging raised the ingredient to kZDragged; this returns it to shelf level.
        reorderChild(item, kZItem);
        item->setVisible(true);
    }
    m_pPourNode->setVisible(false);
    m_nSelected = -1;
    m_bTouchEnable = true;
    // Without this reset the next pour would end on its first call.
    m_nPourStep = 1;
}

void MianMoMake::MeterilIndexInit(int index) {
    if (index < 1 || index > kIngredientCount) return;
    // A repeated ingredient changes nothing: {2, 7, 0, ...} stays as it is for 2 and becomes {2,
    // 7, 4, ...} for 4. Eight slots for eight distinct numbers mean that a new one finds room.
    // IsFinishAnyOne relies on there being no duplicates.
    if (std::find(m_nUsed.begin(), m_nUsed.end(), index) == m_nUsed.end()) {
        auto slot = std::find(m_nUsed.begin(), m_nUsed.end(), 0);
        if (slot != m_nUsed.end()) *slot = index;
    }
    if (m_pItems.empty()) return;
    Sprite* stirrer = m_pItems[kStirrerIndex].get();
    const Vec2 home = m_ptStart[kStirrerIndex];
    const float lift = float(winSize().width * kBobHeight);
    // Each pour comes here, even of a repeated ingredient, so the old bob is stopped before a new
    // one starts.
    stirrer->stopAllActions();
    stirrer->runAction(RepeatForever::create(
                           Sequence::create({MoveTo::create(kBobSeconds, {home.x, home.y + lift}),
                                             MoveTo::create(kBobSeconds, home)}))
                           .get());
}

// --- stirring and the recipes ------------------------------------------------------

void MianMoMake::JiaoBanAction() {
    Sprite* stirrer = m_pItems[kStirrerIndex].get();
    stirrer->stopAllActions();
    stirrer->setRotation(kStirAngle);
    // Level with the pour node, below the bowl's front part.
    reorderChild(stirrer, kZPour);
    const Vec2 right = winPoint(kStirRight.fx, kStirRight.fy);
    const Vec2 left = winPoint(kStirLeft.fx, kStirLeft.fy);
    stirrer->setPosition(right);
    std::vector<RefPtr<FiniteTimeAction>> steps;
    // Each pass is one swing left and one back, 0.5 s each, so three passes last 3 s and end on
    // the right, where they began.
    for (int i = 0; i < kStirSwings; ++i) {
        steps.push_back(MoveTo::create(kStirSwingSeconds, left));
        steps.push_back(MoveTo::create(kStirSwingSeconds, right));
    }
    steps.push_back(CallFunc::create([this] { JiaoBanEnd(); }));
    stirrer->runAction(Sequence::create(std::move(steps)).get());
}

void MianMoMake::JiaoBanEnd() {
    Sprite* stirrer = m_pItems[kStirrerIndex].get();
    stirrer->setPosition(m_ptStart[kStirrerIndex]);
    reorderChild(stirrer, kZStirrer);
    stirrer->setRotation(kStirrerAngle);
    // The lock stays on past this point. After a failure the next touch releases it; after a
    // success the mask animation does.
    m_nSelected = -1;
    if (!IsFinishAnyOne()) {
        m_pShade->setVisible(true);
        m_pFailDialog->runAction(ScaleTo::create(kDialogSeconds, artScaleW(winSize())).get());
    } else {
        GetMianMoPreAction();
    }
}

// Not a plain query: a match also selects the art for the animation and records the mask in
// m_nMaskDone.
bool MianMoMake::IsFinishAnyOne() {
    auto matches = [this](const auto& recipe) {
        int empty = 0, inRecipe = 0;
        for (int n : m_nUsed) {
            if (n == 0)
                ++empty;
            else if (std::find(recipe.begin(), recipe.end(), n) != recipe.end())
                ++inRecipe;
        }
        // The second count rejects extras. For recipe 1, {7, 1, 2, 4} has 4 hits and 4 free slots
        // and matches; adding 3 leaves 4 hits but only 3 free slots, so it fails. Order does not
        // matter.
        return inRecipe == int(recipe.size()) && empty == int(m_nUsed.size() - recipe.size());
    };
    if (matches(kRecipe1)) {
        m_nMaskType = 1;
        // Making the same mask again sets the same bit, so two of one kind never count as both.
        m_nMaskDone |= 1;
        return true;
    }
    if (matches(kRecipe2)) {
        m_nMaskType = 2;
        m_nMaskDone |= 2;
        return true;
    }
    return false;
}

// --- the mask animation ------------------------------------------------------------

void MianMoMake::GetMianMoPreAction() {
    const float W = winSize().width;
    const MaskArt& art = kMaskArt[m_nMaskType == 2 ? 1 : 0];
    auto bowl = Sprite::createWithSpriteFrameName(art.bowl[0]);
    bowl->setScale(artScaleW(winSize()));
    // Derived from W, like the x values, so the slide in is level: at W = 768 the bowl goes from
    // (-384, 150) to (153.6, 150).
    const float y = float(W * kMaskBowlY);
    bowl->setPosition(float(W * kMaskBowlOutX), y);
    // No member points to this bowl; the later steps and maskPartState find it by its tag.
    addChild(bowl.get(), kZMaskBowl, kMaskBowlTag);
    bowl->runAction(
        Sequence::create({MoveTo::create(kMaskSlideSeconds, {float(W * kMaskBowlRestX), y}),
                          CallFunc::create([this] { GetMianMoAction(); })})
            .get());
}

// Two chains of calls run through here: the first call starts one on the
// layer and one on the jar, and both go on through the jar, so the step
// advances by two every 0.2 s. Removing the jar at the end cancels whichever
// call is still pending on it.
void MianMoMake::GetMianMoAction() {
    const Size win = winSize();
    const float W = win.width, H = win.height;
    const MaskArt& art = kMaskArt[m_nMaskType == 2 ? 1 : 0];
    auto* bowl = static_cast<Sprite*>(getChildByTag(kMaskBowlTag));
    if (!bowl) return;
    // The workshop bowl's visibility tells the first call from later ones. It is hidden here and
    // shown again at the end, so that the next mask also begins with a first call.
    if (m_pBowlBack->isVisible()) {
        m_pBowlBack->setVisible(false);
        m_pBowlFront->setVisible(false);
        auto jar = Sprite::createWithSpriteFrameName(art.jar[0]);
        jar->setScale(artScaleW(winSize()));
        jar->setPosition(float(W * kMaskBowlRestX + W * kJarDX), float(W * kJarY));
        addChild(jar.get(), kZMaskJar, kMaskJarTag);
        RefPtr<FiniteTimeAction> chain = delayThen(kMaskStepSeconds, [this] { GetMianMoAction(); });
        // The tag lets the ending below stop this one action without touching the layer's others.
        chain->setTag(kMaskChainTag);
        runAction(chain.get());
    }
    auto* jar = static_cast<Sprite*>(getChildByTag(kMaskJarTag));
    if (!jar) return;
    const int s = m_nMaskStep;
    if (s >= 0 && s < kMaskEndStep) {
        // Entry 0 is the jar's starting picture, so the cycle uses entries 1 to 3: step 4 shows
        // entry 2.
        jar->setSpriteFrame(art.jar[1 + s % 3]);
        // Step 0 runs at once, then steps 1 and 2 at 0.2 s, 3 and 4 at 0.4 s, and so on. The bowl
        // therefore changes at about 0.4 s and 1.0 s, and step 13 ends the pouring at about 1.4 s.
        if (s == 4) bowl->setSpriteFrame(art.bowl[1]);
        if (s == 10) bowl->setSpriteFrame(art.bowl[2]);
        ++m_nMaskStep;
        jar->runAction(delayThen(kMaskStepSeconds, [this] { GetMianMoAction(); }).get());
        return;
    }
    m_nMaskStep = 0;
    removeChild(jar, true);
    // Only pending when the animation ended on its first call (a count left
    // at its end by an earlier visit).
    stopActionByTag(kMaskChainTag);
    m_pBowlBack->setVisible(true);
    m_pBowlFront->setVisible(true);
    bowl->runAction(
        Sequence::create({MoveTo::create(kMaskSlideSeconds,
                                         {float(W * kMaskBowlOutX), float(H * kMaskBowlExitY)}),
                          CallFunc::create([this] { GetMianMoAfter(); })})
            .get());
}

void MianMoMake::GetMianMoAfter() {
    removeChildByTag(kMaskBowlTag, true);
    // The ingredients are used up by the mask, so the next recipe starts from an empty bowl.
    m_nUsed.fill(0);
    if (m_nMaskDone == 3) {
        // Starting the count afresh means that a player who stays must make both masks again
        // before the dialog returns.
        m_nMaskDone = 0;
        GameSuccessAction();
    } else {
        m_bTouchEnable = true;
    }
}

// --- dialogs and the book ------------------------------------------------------------

void MianMoMake::GameSuccessAction() {
    // The stage remains locked while this dialog is open. The no button unlocks it, and the yes
    // button leaves for the next scene.
    m_pSuccessDialog->runAction(ScaleTo::create(kDialogSeconds, artScaleW(winSize())).get());
}

void MianMoMake::GameSuccessActionEnd(Ref*) {
    m_bTouchEnable = true;
    // A press may come while the dialog is still opening; the unfinished action must not compete
    // with the closing one.
    m_pSuccessDialog->stopAllActions();
    m_pSuccessDialog->runAction(ScaleTo::create(kDialogSeconds, 0).get());
}

void MianMoMake::menuYesCallback(Ref*) {
    m_pSuccessDialog->stopAllActions();
    Director::instance().replaceScene(stageScene(kStageFaceSpa).get());
}

void MianMoMake::BookAction() {
    // Hidden during the flight, because the glow would otherwise stay behind at the book;
    // BookActionEnd brings it back.
    m_pBookGlow->setVisible(false);
    for (Sprite* page : {m_pPage1, m_pPage2}) {
        page->setVisible(true);
        page->setRotation(kPageTilt);
        page->runAction(RotateTo::create(kBookOpenSeconds, 0).get());
    }
    m_pPage1->runAction(MoveTo::create(kBookOpenSeconds, m_ptPage1).get());
    // Both pages take the same 0.5 s, so a single callback, on the second page, is enough to mark
    // the end for both.
    m_pPage2->runAction(Sequence::create({MoveTo::create(kBookOpenSeconds, m_ptPage2),
                                          CallFunc::create([this] { BookActionEnd(); })})
                            .get());
}

void MianMoMake::BookActionEnd() {
    m_pBookGlow->setPosition(m_pPage1->getPosition());
    // One level below the page, so the glow shows around its edges.
    reorderChild(m_pBookGlow, m_pPage1->getZOrder() - 1);
    m_pBookGlow->setVisible(true);
}

// Closing also shows the glow again: closed before the pages had landed, the
// book would otherwise lose its glow until it was next opened in full.
void MianMoMake::closeBook() {
    // Also cancels a pending BookActionEnd, which would otherwise move the glow to a page after
    // the book had closed.
    m_pPage1->stopAllActions();
    m_pPage2->stopAllActions();
    m_nSelected = -1;
    m_bTouchEnable = true;
    m_pShade->setVisible(false);
    m_pTitle->setVisible(false);
    m_pPage1->setVisible(false);
    m_pPage2->setVisible(false);
    // The next opening moves the pages from wherever they stand, so they have to be back on the
    // book.
    m_pPage1->setPosition(m_ptBook);
    m_pPage2->setPosition(m_ptBook);
    m_pBookGlow->setPosition(m_ptBook);
    reorderChild(m_pBookGlow, kZGlow);
    m_pBookGlow->setVisible(true);
}

// --- state -------------------------------------------------------------------------

namespace {

// The name of whichever of `names` the sprite shows, or null.
template <class Names>
Json shownFrame(const Sprite* sprite, const Names& names) {
    // The frame is identified by comparing texture and rectangle with those in the cache. If two
    // names share both, the earlier one is returned; a name not in the cache is skipped.
    if (!sprite) return nullptr;
    auto& cache = SpriteFrameCache::instance();
    for (const std::string& name : names) {
        const SpriteFrame* f = cache.spriteFrameByName(name);
        if (f && sprite->getTexture() == f->getTexture() &&
            sprite->getTextureRect() == f->getRect())
            return name;
    }
    return nullptr;
}

Json spriteState(const Sprite* sprite, Json frame) {
    Json out = nodeState(sprite);
    // Without a sprite, the result of nodeState is passed on with no frame added.
    if (sprite) out["frame"] = std::move(frame);
    return out;
}

std::vector<std::string> names(const char* const* first, int count) {
    return {first, first + count};
}

// The recipe board with the page it shows.
Json titleState(const Sprite* title) {
    return spriteState(title, shownFrame(title, names(kTitleFrames, 2)));
}

// A dialog's node fields and whether it is open.
Json dialogState(const Sprite* dialog) {
    Json out = nodeState(dialog);
    // isOpen reads the scale directly, so the dialog must already have been created.
    out["open"] = MianMoMake::isOpen(dialog);
    return out;
}

}  // namespace

Json MianMoMake::startsState(const std::array<Vec2, 10>& starts) const {
    Json a = Json::array();
    // Goes by the number of objects, not the array's ten places, so nothing is listed once onExit
    // has emptied m_pItems.
    for (std::size_t i = 0; i < m_pItems.size(); ++i) a.push_back(pointState(starts[i]));
    return a;
}

Json MianMoMake::pourState(const Sprite* pour) const {
    // The node is created with this frame and shows it until the first pour, when no format is set
    // yet.
    std::vector<std::string> frames = {kPourFirstFrame};
    if (m_pszPourFormat)
        for (int k = 1; k <= 3; ++k) frames.push_back(frameName(m_pszPourFormat, k));
    return spriteState(pour, shownFrame(pour, frames));
}

Json MianMoMake::maskPartState(int tag) const {
    // The same choice of art as in the animation; the two must agree, or the frame shown would not
    // be found among the names.
    const MaskArt& art = kMaskArt[m_nMaskType == 2 ? 1 : 0];
    auto* part = static_cast<const Sprite*>(getChildByTag(tag));
    return tag == kMaskBowlTag ? spriteState(part, shownFrame(part, names(art.bowl, 3)))
                               : spriteState(part, shownFrame(part, names(art.jar, 4)));
}

void MianMoMake::describeStage(Json& out) const {
    // The list in the header refers to titleState and dialogState by name, so both must be
    // declared above this point.
    QUELLORA_DESCRIBE_STAGE(QUELLORA_MASK_WORKSHOP_STATE)
}
