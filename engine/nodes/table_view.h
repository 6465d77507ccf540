// A scrolling strip of equal cells, fed by a data source.
//
// Geometry. The view is the node's content rectangle (anchor (0, 0) by
// default); what the cells draw outside it is clipped. The cells lie on a
// strip (the "container", a child of the view) along the direction: left to
// right when horizontal; when vertical, from the top down (cell 0 at the top)
// or from the bottom up, by the fill order. The strip is as long as its cells
// and never shorter than the view, so a short list starts at the view's
// start edge (left, or top / bottom by the fill order).
//
// Offsets. The content offset is where the strip's lower-left corner sits in
// the view; only its component along the direction ever changes. It runs from
// minContentOffset() = view length - strip length (the strip pushed left or
// down as far as it goes) to maxContentOffset() = 0. So a horizontal list
// shows its first cells at the largest offset and its end at the smallest; a
// top-down vertical list shows its end at the largest offset and its first
// cells at the smallest; on a list no longer than its view both are 0. Offsets
// set by code are clamped into that range, at once or as a linear glide over a
// duration (stepped by the view's per-frame update while it is running).
//
// Cells. Only the cells that overlap the view exist as children of the
// strip; a cell that scrolls out goes to a pool and is handed back by
// dequeueCell() for the next cell the data source makes, so no more cells are
// ever made than the most that overlap the view at once (the visible cells
// plus one when the strip stands between two cells). reloadData() sends every
// live cell to the pool and asks the data source again; it keeps how far the
// list is scrolled from its start, clamped into the new range.
//
// Touches. A running, visible view (every ancestor visible too) takes one
// finger at a time that begins inside its rectangle, as a targeted handler of
// priority kTouchPriority that does not swallow: after menus (-128), before
// layers (0), which therefore see the same touch afterwards, in the same
// event. A finger that goes down and up within kTapSlop points of where it
// began is a tap: the delegate's cellTapped gets the cell under the point
// where it lifted (nothing when that is not on a cell or not inside the view,
// or when the view has been hidden in the meantime).
// A finger that moves further scrolls the strip with it along the direction
// (half as far beyond either end, at most half a view length beyond it) and
// reports no tap; on release the strip keeps the finger's speed over the last
// kVelocityWindow seconds and slows by kFriction per 1/60 s, more sharply past
// an end. The coast ends once it would move less than a point a frame
// (kStopSpeed): it looks still from there, and a finger landing on it then
// must tap. A strip stopped beyond an end springs back inside it in
// kBounceDuration. A finger that lands while the strip coasts or springs back
// stops it there and is no tap; one that lands during a glide set by code
// stops the glide and may still tap.
#pragma once

#include <vector>

#include "input/touch.h"
#include "nodes/node.h"

namespace qe {

class TableView;

class TableViewCell : public Node {
public:
    static RefPtr<TableViewCell> create(Size size = {});
    // The cell's place in the list; -1 while it waits in the pool.
    int getIndex() const { return index_; }

protected:
    TableViewCell() = default;

private:
    friend class TableView;
    int index_ = -1;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int cellCount(TableView& table) = 0;
    // Every cell has this size.
    virtual Size cellSize(TableView& table) = 0;
    // The cell to show for `index`: table.dequeueCell() when it has one,
    // otherwise a new cell. The view places it.
    virtual RefPtr<TableViewCell> cellAt(TableView& table, int index) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual void cellTapped(TableView& table, TableViewCell& cell) = 0;
    // After every change of the content offset.
    virtual void scrolled(TableView&) {}
};

class TableView : public Node, public TargetedTouchDelegate {
public:
    enum class Direction { Horizontal = 0, Vertical = 1 };
    enum class FillOrder { TopDown, BottomUp };

    static constexpr int kTouchPriority = -1;
    static constexpr float kTapSlop = 10;               // points
    static constexpr float kVelocityWindow = 0.1f;      // seconds
    static constexpr float kFriction = 0.95f;           // speed kept per 1/60 s
    static constexpr float kOverscrollFriction = 0.5f;  // the same, past an end
    static constexpr float kStopSpeed = 60;             // points per second: 1 a frame
    static constexpr float kBounceDuration = 0.25f;     // seconds

    // Both pointers are borrowed; clear them before they go.
    static RefPtr<TableView> create(TableViewDataSource* source, Size viewSize);
    ~TableView() override;

    void setDataSource(TableViewDataSource* source) { source_ = source; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    // Either change puts the start of the list in view and reloads.
    void setDirection(Direction d);
    Direction getDirection() const { return direction_; }
    void setVerticalFillOrder(FillOrder order);
    FillOrder getVerticalFillOrder() const { return fillOrder_; }
    void setContentSize(Size viewSize) override;  // the view's size

    void reloadData();
    // A pooled cell (without its old index), or null.
    RefPtr<TableViewCell> dequeueCell();
    // The live cell showing `index`, or null.
    TableViewCell* cellAtIndex(int index) const;
    // Live cells, in no particular order.
    const std::vector<RefPtr<TableViewCell>>& liveCells() const { return live_; }
    int pooledCellCount() const { return int(pool_.size()); }
    int cellCount() const { return count_; }
    Node* getContainer() const { return container_.get(); }

    Vec2 getContentOffset() const;
    void setContentOffset(Vec2 offset);
    // A linear glide to `offset` over `seconds` (at once when not positive).
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 minContentOffset() const;
    Vec2 maxContentOffset() const;
    // A finger scrolls the strip.
    bool isDragging() const { return dragging_; }
    // The strip glides, coasts or springs back.
    bool isMoving() const { return motion_ != Motion::None; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

protected:
    TableView();

private:
    enum class Motion { None, Glide, Coast, Bounce };
    struct Sample {
        double time;
        float offset;
    };

    bool horizontal() const { return direction_ == Direction::Horizontal; }
    bool topDown() const { return !horizontal() && fillOrder_ == FillOrder::TopDown; }
    float viewLength() const;
    float cellLength() const;
    float stripLength() const;
    float minOffset() const;
    float axisOffset() const;
    // How far the list is scrolled from its start (0 = first cells in view).
    float scrolledFromStart() const;
    void setAxisOffset(float o);
    void measure();
    void layoutCells();
    void placeCell(TableViewCell& cell) const;
    void recycle(std::size_t liveIndex);
    void reload(float fromStart);
    float fromStart(float offset) const;
    float offsetFromStart(float distance) const;
    float clampOffset(float o) const;
    // The offset a finger's unresisted offset shows, and back.
    float rubber(float raw) const;
    float unrubber(float offset) const;
    bool beyondEnds(float o) const { return o < minOffset() || o > 0; }
    bool visibleInScene() const;
    void stopMotion();
    void endTouch(Touch* touch, bool canTap);
    void animateTo(float target, float seconds, Motion kind);

    TableViewDataSource* source_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::Horizontal;
    FillOrder fillOrder_ = FillOrder::BottomUp;
    RefPtr<Node> container_;
    std::vector<RefPtr<TableViewCell>> live_, pool_;
    int count_ = 0;
    Size cellSize_;

    bool touchEnabled_ = true;
    int touchId_ = -1;  // the finger being followed
    bool dragging_ = false, tapAllowed_ = false;
    float rawOffset_ = 0;
    std::vector<Sample> samples_;
    double clock_ = 0;  // seconds of update() while running

    Motion motion_ = Motion::None;
    float from_ = 0, to_ = 0, velocity_ = 0;
    double elapsed_ = 0, duration_ = 0;
};

}  // namespace qe
