// The item list: a scrolling strip of picture cells from which the player
// picks an item, over the engine's table view.
//
// Contracts:
// - Cell i (0-based) shows one sprite of the sprite frame named by the
//   pattern with i + 1 in place of its "%d" (cell 0 shows picture 1), centred
//   in the cell and scaled by cell width / 80 (the pictures are drawn 80 points
//   wide). Only the first "%d" is replaced; every other character of the
//   pattern is taken literally, so no pattern can make the formatting read
//   what it should not. A missing frame gives an empty cell and the engine's
//   warning line.
// - The list layer's content size is the view size; its origin is the list's
//   lower-left corner, placed by the owner. Vertical lists are filled from the
//   top (cell 0 at the top); direction 0 is horizontal, 1 vertical.
// - A tapped cell writes "cell touched at index: <i>" to the log, then calls
//   the owner's callback with i when one is set. Scrolling reports nothing.
// - Once the list has left the running scene it has dropped its owner and
//   the callback: no call is made afterwards (and the owner, which usually
//   holds the list as a child, is not kept alive by it).
// - Touch order: the list takes its touches at the table view's priority
//   (after menus, before layers) without swallowing them. In one touch event
//   the list therefore acts first and the stage's own touch-set handler
//   (priority 0) sees the same touch right after: on a tap, the cell callback
//   runs before the stage's touch-end handler. The makeup stage relies on
//   this: its callback applies a choice only while the list frame is shown,
//   and its release may hide the list or refill it; the choice is applied
//   against the list as it was when the finger lifted, and the release then
//   does what it does.
// - ChangeListContent and both scroll-ins reload every cell at once: no cell
//   past the new count survives. ChangeListContent keeps how far the list is
//   scrolled from its start (clamped); the scroll-ins jump to one end and
//   glide to the other, and do nothing visible when the list is no longer than
//   its view (both ends coincide).
#pragma once

#include <string>

#include "engine.h"

class ListView : public qe::Layer, public qe::TableViewDataSource, public qe::TableViewDelegate {
public:
    static constexpr int kHorizontal = 0;
    static constexpr int kVertical = 1;
    // The callback: a member function of the owner taking the cell index.
    using Callback = void (qe::Ref::*)(int);

    static qe::RefPtr<ListView> create(int count, qe::Size viewSize, qe::Size cellSize,
                                       const char* nameFormat, int direction);
    // An empty list layer without a table view.
    static qe::RefPtr<ListView> create();
    ~ListView() override;

    bool InitList(int count, qe::Size viewSize, qe::Size cellSize, const char* nameFormat,
                  int direction);
    // Holds a counted reference to `target` (dropping the old one); either may
    // be null to stop the calls.
    void setEvent(qe::Ref* target, Callback callback);
    template <class T>
    void setEvent(T* target, void (T::*callback)(int)) {
        setEvent(static_cast<qe::Ref*>(target), static_cast<Callback>(callback));
    }
    void ChangeListContent(int count, const char* nameFormat);
    // Vertical lists: the end in view at once, then a glide to the first cells.
    void setContentOffset(float duration);
    // Horizontal lists: the end in view at once, then a glide to the first cells.
    void setContentHOffset(float duration);

    // The picture name of cell `index`.
    std::string cellPictureName(int index) const;
    qe::TableView* getTableView() const { return m_pTableView.get(); }
    int getCount() const { return m_nCount; }
    qe::Size getCellSize() const { return m_sizeCell; }
    int getDirection() const { return m_nDirection; }
    const std::string& getNameFormat() const { return m_pszNameFormat; }
    qe::Ref* getTarget() const { return m_pTarget.get(); }

    // Table view queries.
    int cellCount(qe::TableView&) override { return m_nCount; }
    qe::Size cellSize(qe::TableView&) override { return m_sizeCell; }
    qe::RefPtr<qe::TableViewCell> cellAt(qe::TableView& table, int index) override;
    void cellTapped(qe::TableView& table, qe::TableViewCell& cell) override;

    void onExit() override;

protected:
    ListView() = default;

private:
    int m_nCount = 0;
    qe::Size m_sizeCell;
    qe::Size m_sizeView;
    std::string m_pszNameFormat;  // a copy: callers' patterns may be temporaries
    int m_nDirection = kHorizontal;
    qe::RefPtr<qe::TableView> m_pTableView;
    qe::RefPtr<qe::Ref> m_pTarget;
    Callback m_pfnCallback = nullptr;
};
