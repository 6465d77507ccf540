/*
 * Places, slides and snaps a set of items spread over several window-wide pages, following the
 * limits in rules_. Items are built to the left, slideIn brings them in, swipe drags them, and
 * snap picks the page and distance that moveAll then animates.
 */
#include "stages/dressing_table.h"

#include <cmath>

using namespace qe;

namespace {
double winW() { return Director::instance().getWinSize().width; }
}  // namespace

// With 3 pages and a width of 768, a page 1 item is built 1536 left of restX, exactly the distance
// slideIn moves it back; page 2 ends one window to the right.
float DressingTable::buildX(double restX, int page) const {
    return float(restX - double(rules_.pages - page) * winW());
}

void DressingTable::slideIn(const Items& items, const std::function<void()>& onEach) const {
    const float dx = float((rules_.pages - 1) * winW());
    for (const auto& item : items)
        item->runAction(Sequence::create({MoveBy::create(rules_.slideSeconds, {dx, 0}),
                                          CallFunc::create(onEach)})
                            .get());
}

float DressingTable::swipe(const Items& items, float step) {
    for (const auto& item : items) {
        item->setPositionX(item->getPositionX() - step);
        item->stopAllActions();
    }
    return float(std::abs(int(step)));
}

std::optional<DressingTable::Snap> DressingTable::snap(const Items& items, float lastStep,
                                                       bool right) const {
    const double w = winW();
    const int ref = right ? rules_.rightRef : rules_.leftRef;
    if (ref < 0 || ref >= int(items.size())) return std::nullopt;
    const double x = items[std::size_t(ref)]->getPositionX();
    double a, b;
    // In a flick the 0.99 w or w / 100 shift affects just the choice of range and cancels in the
    // result. With w = 768, rightRest 0.5, x = -300 and page 2, the distance is -84 and the item
    // rests at -384.
    if (lastStep > rules_.flickStep) {
        if (right) {
            a = x + 0.99 * w - rules_.rightRest * w;
            b = 0.99 * w;
        } else {
            a = x - (rules_.leftRest * w - w / 100);
            b = w / 100;
        }
    } else {
        a = x;
        b = (right ? rules_.slowRightTarget : rules_.slowLeftTarget) * w;
    }
    for (const PageRange& r : rules_.ranges)
        if (r.holds(a, w)) return Snap{r.page, float(b - (r.page - 1) * w - a)};
    return std::nullopt;
}

void DressingTable::moveAll(const Items& items, float dx) const {
    for (const auto& item : items) {
        // MoveBy is relative, so an unfinished snap would add to the new one; other actions keep
        // running.
        item->stopActionByTag(kSnapTag);
        auto move = MoveBy::create(rules_.snapSeconds, {dx, 0});
        move->setTag(kSnapTag);
        item->runAction(move.get());
    }
}
