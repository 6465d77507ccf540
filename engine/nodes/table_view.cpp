/*
 * Lays out a strip of equal cells inside a clipped view, keeping live only those that overlap it,
 * and moves the strip by code, by finger or over time. Offset changes go through setAxisOffset(),
 * which moves the container, recycles and requests cells, then tells the delegate. Touch handlers
 * turn finger steps into offsets and, on release, leave a motion state that update() advances
 * frame by frame. Changes of size, direction or data go through reload(), which measures again
 * before it clamps the offset, because the valid range depends on the cell count and both lengths.
 */
#include "nodes/table_view.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"

namespace qe {

namespace {

// Offsets are sums of cell lengths; keep rounding from adding a cell.
constexpr float kEdgeEpsilon = 1e-3f;
// A glide or spring that is this close to its duration has ended.
constexpr double kTimeEpsilon = 1e-4;

// NaN, infinity and negative lengths all become 0, so the layout arithmetic never meets them.
float finiteOrZero(float v) { return std::isfinite(v) && v > 0 ? v : 0.f; }

}  // namespace

// --- TableViewCell -------------------------------------------------------------

RefPtr<TableViewCell> TableViewCell::create(Size size) {
    RefPtr<TableViewCell> cell(new TableViewCell());
    cell->setContentSize(size);
    return cell;
}

// --- TableView -------------------------------------------------------------------

RefPtr<TableView> TableView::create(TableViewDataSource* source, Size viewSize) {
    RefPtr<TableView> view(new TableView());
    // Set before the size, because setContentSize() reloads and measure() asks the source. No
    // delegate is set yet, so this first load reports no scroll.
    view->source_ = source;
    view->setContentSize(viewSize);  // loads the cells
    return view;
}

TableView::TableView() : container_(Node::create()) {
    setAnchorPoint({0, 0});
    setClipToBounds(true);
    addChild(container_.get());
}

TableView::~TableView() { TouchDispatcher::instance().removeDelegate(this); }

void TableView::setDirection(Direction d) {
    direction_ = d;
    stopMotion();
    reload(0);
}

void TableView::setVerticalFillOrder(FillOrder order) {
    fillOrder_ = order;
    stopMotion();
    reload(0);
}

void TableView::setContentSize(Size viewSize) {
    viewSize = {finiteOrZero(viewSize.width), finiteOrZero(viewSize.height)};
    if (!container_) {  // during construction
        Node::setContentSize(viewSize);
        return;
    }
    // Taken before the size changes, since a top-down distance depends on the view length. Ten
    // 50-point cells in a 200-point view start at offset -300; in a 300-point view they start at
    // -200, and distance 0 leads to either.
    float s = scrolledFromStart();
    stopMotion();
    Node::setContentSize(viewSize);
    reload(s);
}

// --- geometry ----------------------------------------------------------------------

float TableView::viewLength() const {
    return horizontal() ? contentSize_.width : contentSize_.height;
}

float TableView::cellLength() const { return horizontal() ? cellSize_.width : cellSize_.height; }

float TableView::stripLength() const {
    // The lower bound keeps minOffset() at or below 0. Ten cells of 50 in a view of 200 give a
    // strip of 500 and a minimum of -300; three cells give 200 and 0.
    return std::max(float(double(count_) * cellLength()), viewLength());
}

float TableView::minOffset() const { return viewLength() - stripLength(); }

Vec2 TableView::minContentOffset() const {
    return horizontal() ? Vec2(minOffset(), 0) : Vec2(0, minOffset());
}

Vec2 TableView::maxContentOffset() const { return {0, 0}; }

float TableView::axisOffset() const {
    Vec2 p = container_->getPosition();
    return horizontal() ? p.x : p.y;
}

Vec2 TableView::getContentOffset() const { return container_->getPosition(); }

float TableView::fromStart(float offset) const {
    // With a minimum of -300, a top-down list at offset -300 is 0 from its start and at offset 0
    // is 300 from it. In the other layouts offset -75 simply means 75. offsetFromStart() is the
    // inverse.
    return topDown() ? offset - minOffset() : -offset;
}

float TableView::offsetFromStart(float distance) const {
    return topDown() ? distance + minOffset() : -distance;
}

float TableView::scrolledFromStart() const { return fromStart(axisOffset()); }

float TableView::clampOffset(float o) const {
    // std::clamp cannot repair a NaN, so an offset that is not finite goes to the start of the
    // list.
    if (!std::isfinite(o)) return offsetFromStart(0);
    return std::clamp(o, minOffset(), 0.f);
}

float TableView::rubber(float raw) const {
    // In a view of 200, a raw offset of 60 shows as 30, and 300 stops at the cap of 100. Inside
    // the range the offset passes unchanged.
    const float cap = viewLength() * 0.5f;
    if (raw > 0) return std::min(raw * 0.5f, cap);
    if (raw < minOffset()) return minOffset() - std::min((minOffset() - raw) * 0.5f, cap);
    return raw;
}

float TableView::unrubber(float offset) const {
    if (offset > 0) return offset * 2;
    if (offset < minOffset()) return minOffset() - (minOffset() - offset) * 2;
    return offset;
}

void TableView::measure() {
    count_ = 0;
    cellSize_ = {};
    if (source_) {
        count_ = std::max(0, source_->cellCount(*this));
        Size c = source_->cellSize(*this);
        cellSize_ = {finiteOrZero(c.width), finiteOrZero(c.height)};
    }
    if (cellLength() <= 0) count_ = 0;  // nothing could be laid out
    // Comes last because stripLength() reads the count and cell size settled above.
    container_->setContentSize(horizontal() ? Size(stripLength(), contentSize_.height)
                                            : Size(contentSize_.width, stripLength()));
}

void TableView::setAxisOffset(float o) {
    // Does not clamp: drags, coasting and springs pass offsets beyond the ends on purpose. Cells
    // are laid out before the delegate is called, so it sees the live cells that match the new
    // offset.
    container_->setPosition(horizontal() ? Vec2(o, 0) : Vec2(0, o));
    layoutCells();
    if (delegate_) delegate_->scrolled(*this);
}

// --- cells ---------------------------------------------------------------------------

void TableView::reloadData() {
    // Kept as a distance, not an offset, and worked out before reload() measures, because a new
    // cell count shifts the minimum offset that top-down distances are counted from.
    float s = scrolledFromStart();
    // A glide or spring back is heading somewhere: the new content goes there.
    if (motion_ == Motion::Glide || motion_ == Motion::Bounce) s = fromStart(to_);
    stopMotion();
    reload(s);
}

void TableView::reload(float distanceFromStart) {
    while (!live_.empty()) recycle(live_.size() - 1);
    measure();
    setAxisOffset(clampOffset(offsetFromStart(distanceFromStart)));
}

RefPtr<TableViewCell> TableView::dequeueCell() {
    if (pool_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = pool_.back();
    pool_.pop_back();
    return cell;
}

TableViewCell* TableView::cellAtIndex(int index) const {
    for (auto& cell : live_)
        if (cell->index_ == index) return cell.get();
    return nullptr;
}

void TableView::recycle(std::size_t liveIndex) {
    // This reference keeps the cell alive while both the live list and the container let go of it.
    RefPtr<TableViewCell> cell = live_[liveIndex];
    live_.erase(live_.begin() + std::ptrdiff_t(liveIndex));
    container_->removeChild(cell.get(), true);
    cell->index_ = -1;
    pool_.push_back(cell);
}

void TableView::placeCell(TableViewCell& cell) const {
    const float c = cellLength(), along = float(double(cell.index_) * c);
    cell.setAnchorPoint({0, 0});
    if (horizontal())
        cell.setPosition(along, 0);
    else if (topDown())
        cell.setPosition(0, stripLength() - along - c);
    else
        cell.setPosition(0, along);
}

void TableView::layoutCells() {
    // Horizontal example with cells of 50 and a view of 200: at offset -75 the view spans 75 to
    // 275 and needs cells 1 to 5. At -50 it spans 50 to 250, and the epsilon keeps rounding from
    // adding cell 0 or 5 to cells 1 to 4.
    const float c = cellLength();
    if (count_ == 0 || c <= 0) {
        while (!live_.empty()) recycle(live_.size() - 1);
        return;
    }
    // What the view shows, in strip coordinates along the direction, then
    // as distances from the strip's start.
    const float lo = -axisOffset(), hi = lo + viewLength();
    float d0 = lo, d1 = hi;
    // Cell 0 lies at the top of the strip, so distances run down from there: strip 500, view 200
    // and offset -300 give 0 to 200.
    if (topDown()) d0 = stripLength() - hi, d1 = stripLength() - lo;
    const int first = std::max(0, int(std::floor((d0 + kEdgeEpsilon) / c)));
    const int last = std::min(count_ - 1, int(std::ceil((d1 - kEdgeEpsilon) / c)) - 1);

    // Recycling comes before any request, so dequeueCell() can hand these cells out again below.
    // Walking backwards keeps the remaining indices valid while recycle() erases.
    for (std::size_t i = live_.size(); i-- > 0;)
        if (live_[i]->index_ < first || live_[i]->index_ > last) recycle(i);
    // The source is tested each time round because setDataSource() can clear it without a reload,
    // leaving the old count in place.
    for (int index = first; index <= last && source_; ++index) {
        if (cellAtIndex(index)) continue;
        RefPtr<TableViewCell> cell = source_->cellAt(*this, index);
        // A null cell leaves a gap, and the source is asked for it again at the next layout.
        if (!cell) continue;
        if (cell->index_ >= 0 || cell->getParent()) {
            logError("table view: the data source handed out a cell that is in use");
            continue;
        }
        // A pooled cell handed back without dequeueCell leaves the pool.
        auto pooled = std::find(pool_.begin(), pool_.end(), cell);
        // Left in the pool, the cell could be handed out a second time while it is live.
        if (pooled != pool_.end()) pool_.erase(pooled);
        // placeCell() reads the index, so it is set first.
        cell->index_ = index;
        placeCell(*cell);
        container_->addChild(cell.get());
        live_.push_back(cell);
    }
}

// --- motion ------------------------------------------------------------------------------

void TableView::setContentOffset(Vec2 offset) {
    stopMotion();
    setAxisOffset(clampOffset(horizontal() ? offset.x : offset.y));
}

void TableView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    float target = clampOffset(horizontal() ? offset.x : offset.y);
    // Written as a negation so that a NaN duration also jumps at once.
    if (!(seconds > 0) || target == axisOffset()) {
        setContentOffset(horizontal() ? Vec2(target, 0) : Vec2(0, target));
        return;
    }
    animateTo(target, seconds, Motion::Glide);
}

void TableView::animateTo(float target, float seconds, Motion kind) {
    motion_ = kind;
    from_ = axisOffset();
    to_ = target;
    elapsed_ = 0;
    duration_ = seconds;
    velocity_ = 0;
}

void TableView::stopMotion() {
    motion_ = Motion::None;
    velocity_ = 0;
}

void TableView::update(float dt) {
    // Advances even when nothing moves, because touch samples are stamped with this clock.
    clock_ += dt;
    switch (motion_) {
        case Motion::None:
            return;
        case Motion::Glide:
        case Motion::Bounce: {
            elapsed_ += dt;
            if (elapsed_ >= duration_ - kTimeEpsilon) {
                // Cleared before the offset is set, so a delegate called from there sees the list
                // at rest and may start a new motion that stays in force.
                motion_ = Motion::None;
                setAxisOffset(to_);
                return;
            }
            double t = elapsed_ / duration_;
            // Halfway through the time, 0.5 becomes 0.75 of the way.
            if (motion_ == Motion::Bounce) t = 1 - (1 - t) * (1 - t);  // eases out
            setAxisOffset(float(from_ + (double(to_) - from_) * t));
            return;
        }
        case Motion::Coast: {
            float o = axisOffset() + velocity_ * dt;
            // The exponent makes the decay independent of frame rate: a step of 1/60 s keeps 0.95
            // of the speed and one of 1/30 s keeps 0.9025. Past an end, the 1/60 s step keeps
            // 0.475.
            double keep = std::pow(double(kFriction), dt * 60.0);
            if (beyondEnds(o)) keep *= std::pow(double(kOverscrollFriction), dt * 60.0);
            velocity_ = float(velocity_ * keep);
            const float cap = viewLength() * 0.5f;
            if (o > cap || o < minOffset() - cap) {
                o = std::clamp(o, minOffset() - cap, cap);
                // Zero speed makes the stop test below succeed in this same step, so the spring
                // back begins at once.
                velocity_ = 0;
            }
            setAxisOffset(o);
            if (std::fabs(velocity_) < kStopSpeed) {
                stopMotion();
                if (beyondEnds(o)) animateTo(clampOffset(o), kBounceDuration, Motion::Bounce);
            }
            return;
        }
    }
}

// --- touches -------------------------------------------------------------------------------

void TableView::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    // Outside a running scene only the flag changes; onEnter() registers by it later.
    if (!isRunning()) return;
    if (enabled) {
        TouchDispatcher::instance().addTargetedDelegate(this, kTouchPriority, false, this);
    } else {
        TouchDispatcher::instance().removeDelegate(this);
        touchId_ = -1;
        dragging_ = false;
    }
}

void TableView::onEnter() {
    Node::onEnter();
    if (touchEnabled_)
        TouchDispatcher::instance().addTargetedDelegate(this, kTouchPriority, false, this);
    scheduleUpdate();
}

void TableView::onExit() {
    TouchDispatcher::instance().removeDelegate(this);
    // Forgetting the finger makes its later events fail the id test. The motion state is left
    // alone, so a glide in progress resumes after the view enters again.
    touchId_ = -1;
    dragging_ = false;
    unscheduleUpdate();
    Node::onExit();
}

bool TableView::visibleInScene() const {
    if (!isRunning()) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool TableView::touchBegan(Touch* touch) {
    if (!touchEnabled_ || touchId_ >= 0 || !visibleInScene()) return false;
    Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p)) return false;
    touchId_ = touch->getID();
    // A finger that catches a coasting or springing strip only stops it.
    tapAllowed_ = motion_ != Motion::Coast && motion_ != Motion::Bounce;
    // This may leave the strip beyond an end; endTouch() springs it back if the finger lifts
    // without scrolling.
    stopMotion();
    dragging_ = false;
    samples_.clear();
    return true;
}

void TableView::touchMoved(Touch* touch) {
    if (touch->getID() != touchId_) return;
    if (!dragging_) {
        Vec2 d = touch->getLocation() - touch->getStartLocation();
        if (std::hypot(d.x, d.y) <= kTapSlop) return;
        dragging_ = true;
        tapAllowed_ = false;
        // Starts from the finger offset that would show the present one, so a strip caught 30
        // points past an end goes on from raw 60 and does not jump.
        rawOffset_ = unrubber(axisOffset());
        // A sample from before the first step gives the release speed a starting point.
        samples_.push_back({clock_, axisOffset()});
    }
    // Both points are converted, so the step is in the view's own units even when the view is
    // scaled or rotated.
    Vec2 step =
        convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    rawOffset_ += horizontal() ? step.x : step.y;
    setAxisOffset(rubber(rawOffset_));
    samples_.push_back({clock_, axisOffset()});
    // Only the last moments count for the speed at release.
    while (samples_.size() > 1 && samples_.front().time < clock_ - kVelocityWindow - kTimeEpsilon)
        samples_.erase(samples_.begin());
}

void TableView::touchEnded(Touch* touch) { endTouch(touch, true); }

void TableView::touchCancelled(Touch* touch) { endTouch(touch, false); }

void TableView::endTouch(Touch* touch, bool canTap) {
    if (touch->getID() != touchId_) return;
    touchId_ = -1;
    RefPtr<TableView> keep(this);  // the delegate may drop the list
    if (dragging_) {
        dragging_ = false;
        float v = 0;
        // Samples are filtered again here because none are dropped while the finger rests. After a
        // pause longer than the window none qualify, and the speed stays 0.
        const double since = clock_ - kVelocityWindow - kTimeEpsilon;
        auto first = std::find_if(samples_.begin(), samples_.end(),
                                  [&](const Sample& s) { return s.time >= since; });
        if (first != samples_.end()) {
            // The floor of one frame avoids dividing by zero when all samples fall within one
            // update. A change of -30 points over 0.05 s gives -600 points per second.
            double span = std::max(clock_ - first->time, 1.0 / 60.0);
            v = float((axisOffset() - first->offset) / span);
        }
        samples_.clear();
        if (std::fabs(v) >= kStopSpeed) {
            motion_ = Motion::Coast;
            velocity_ = v;
            return;
        }
    } else if (canTap && tapAllowed_ && delegate_ && visibleInScene()) {
        Vec2 p = convertToNodeSpace(touch->getLocation());
        if (Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p) &&
            cellLength() > 0) {
            // At offset -75, a horizontal tap at x 100 is 175 along the strip, which is cell 3
            // when cells are 50 long. Top-down counts from the strip's far end instead.
            float along = (horizontal() ? p.x : p.y) - axisOffset();
            if (topDown()) along = stripLength() - along;
            int index = int(std::floor(along / cellLength()));
            // A strip stretched to fill the view has blank space after its last cell, where the
            // index reaches the count.
            if (index >= 0 && index < count_) {
                // Holds the cell through the callback, which may reload the list.
                if (RefPtr<TableViewCell> cell = cellAtIndex(index))
                    delegate_->cellTapped(*this, *cell);
            }
        }
    }
    // Reached after a slow release, a tap or a cancelled touch. The motion test spares a glide
    // that the delegate started in cellTapped().
    if (motion_ == Motion::None && beyondEnds(axisOffset()))
        animateTo(clampOffset(axisOffset()), kBounceDuration, Motion::Bounce);
}

}  // namespace qe
