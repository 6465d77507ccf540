/*
 * Shows a scrolling strip of pictures by acting as both data source and delegate of a table view
 * that it owns as a child. The table asks back for the count, the cell size and each cell, so
 * these fields are filled in before it loads. A tap comes back through the delegate side and is
 * passed on to the owner's callback. Leaving the scene drops that callback, and destruction cuts
 * the table's pointers back to this object.
 */
#include "widgets/list_view.h"

#include <cmath>

namespace {

// The pictures are drawn 80 points wide.
constexpr float kPictureWidth = 80.f;

}  // namespace

qe::RefPtr<ListView> ListView::create() {
    qe::RefPtr<ListView> list(new ListView());
    return list->init() ? list : nullptr;
}

qe::RefPtr<ListView> ListView::create(int count, qe::Size viewSize, qe::Size cellSize,
                                      const char* nameFormat, int direction) {
    qe::RefPtr<ListView> list(new ListView());
    if (!list->init() || !list->InitList(count, viewSize, cellSize, nameFormat, direction))
        return nullptr;
    return list;
}

ListView::~ListView() {
    // The table view may be held elsewhere: it must not call back into us.
    if (m_pTableView) {
        m_pTableView->setDataSource(nullptr);
        m_pTableView->setDelegate(nullptr);
    }
}

bool ListView::InitList(int count, qe::Size viewSize, qe::Size cellSize, const char* nameFormat,
                        int direction) {
    // A negative count becomes 0, and any direction other than kVertical counts as horizontal.
    m_nCount = std::max(count, 0);
    m_sizeCell = cellSize;
    m_sizeView = viewSize;
    m_pszNameFormat = nameFormat ? nameFormat : "";
    m_nDirection = direction == kVertical ? kVertical : kHorizontal;

    // A repeated call replaces the table, so the former one must leave the layer first or both
    // would remain children.
    if (m_pTableView) m_pTableView->removeFromParent();
    m_pTableView = qe::TableView::create(this, viewSize);
    m_pTableView->setDirection(m_nDirection == kVertical ? qe::TableView::Direction::Vertical
                                                         : qe::TableView::Direction::Horizontal);
    m_pTableView->setAnchorPoint({0, 0});
    m_pTableView->setPosition(0, 0);
    m_pTableView->setDelegate(this);
    if (m_nDirection == kVertical)
        m_pTableView->setVerticalFillOrder(qe::TableView::FillOrder::TopDown);
    addChild(m_pTableView.get());
    setContentSize(viewSize);
    m_pTableView->reloadData();
    return true;
}

void ListView::setEvent(qe::Ref* target, Callback callback) {
    m_pTarget = target;  // takes the new reference before dropping the old
    m_pfnCallback = callback;
}

void ListView::ChangeListContent(int count, const char* nameFormat) {
    m_nCount = std::max(count, 0);
    m_pszNameFormat = nameFormat ? nameFormat : "";
    if (m_pTableView) m_pTableView->reloadData();
}

void ListView::setContentOffset(float duration) {
    if (!m_pTableView) return;
    // Reloading first lets both end offsets be read for the current cells. In a vertical list
    // filled from the top, the minimum offset shows cell 0.
    m_pTableView->reloadData();
    m_pTableView->setContentOffset(m_pTableView->maxContentOffset());
    m_pTableView->setContentOffsetInDuration(m_pTableView->minContentOffset(), duration);
}

void ListView::setContentHOffset(float duration) {
    if (!m_pTableView) return;
    // The ends are swapped against the vertical case: here the maximum offset shows cell 0.
    m_pTableView->reloadData();
    m_pTableView->setContentOffset(m_pTableView->minContentOffset());
    m_pTableView->setContentOffsetInDuration(m_pTableView->maxContentOffset(), duration);
}

std::string ListView::cellPictureName(int index) const {
    std::string name = m_pszNameFormat;
    std::size_t at = name.find("%d");
    // For index 0, "item_%d" becomes "item_1"; a pattern without "%d" gives every cell the same
    // name.
    if (at != std::string::npos) name.replace(at, 2, std::to_string(index + 1));
    return name;
}

qe::RefPtr<qe::TableViewCell> ListView::cellAt(qe::TableView& table, int index) {
    // A recycled cell still carries its earlier sprite, which must go before the new one is added.
    qe::RefPtr<qe::TableViewCell> cell = table.dequeueCell();
    if (cell)
        cell->removeAllChildren(true);
    else
        cell = qe::TableViewCell::create(m_sizeCell);
    cell->setContentSize(m_sizeCell);
    auto sprite = qe::Sprite::createWithSpriteFrameName(cellPictureName(index));
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(m_sizeCell.width * 0.5f, m_sizeCell.height * 0.5f);
    // A cell 120 wide gives a scale of 1.5; height plays no part.
    sprite->setScale(m_sizeCell.width / kPictureWidth);
    cell->addChild(sprite.get());
    return cell;
}

void ListView::cellTapped(qe::TableView&, qe::TableViewCell& cell) {
    const int index = cell.getIndex();
    qe::logf("cell touched at index: %i", index);
    if (!m_pTarget || !m_pfnCallback) return;
    // The callback may replace the target or remove the list.
    qe::RefPtr<qe::Ref> target = m_pTarget;
    // If the callback removes the list, onExit clears the members mid-call; these local references
    // keep both objects alive until it returns.
    qe::RefPtr<ListView> self(this);
    (target.get()->*m_pfnCallback)(index);
}

void ListView::onExit() {
    qe::Layer::onExit();
    // A list put back into a scene needs setEvent again, since until then taps are only logged.
    m_pTarget.reset();
    m_pfnCallback = nullptr;
}
