// A dressing table's paged strip: item sprites spread over pages one window
// width apart that slide in, follow a swipe and snap to a page. Only the
// numbers differ between stages (page count, slide-in time, which items are
// the snap's references, the snap targets and the table of ranges), so they
// are data; what a stage does around a swipe or a page change (dropping its
// tool, hiding a list, clearing a composite) stays with the stage.
//
// Contracts:
//  - Positions are window x; fractions are of the window width W, read
//    afresh at every call.
//  - On page p the table's shift is d = -(p - 1) W: an item of page q rests
//    at (rest x + (q - 1) W + d).
//  - The snap's reference a and target b follow the last swipe step: a flick
//    (a last step of more than `flickStep` points) turns the page as soon as
//    the strip has moved 1/100 W that way and snaps every item exactly home;
//    a slow release snaps to the page whose slice holds the reference item.
//  - The ranges are tried in order; the first that holds a gives the page and
//    every item moves by b - (page - 1) W - a. No matching range: no snap.
//  - One snap runs at a time: a new one (a tap right after a flick snaps
//    again) first stops the running one where it stands. Its move is measured
//    from there, so two snaps never add up and the strip rests on a page.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine.h"
#include "stages/page_range.h"

struct PagedStripRules {
    int pages = 1;
    float slideSeconds = 0.5f;  // the slide-in from the last page to page 1
    float snapSeconds = 0.1f;
    float flickStep = 10;
    // Reference items (indices into the strip) after a step to the left and
    // to the right, with their page-1 rest x as fractions of W.
    int leftRef = 0, rightRef = 0;
    double leftRest = 0, rightRest = 0;
    // Targets b of a slow release, fractions of W.
    double slowLeftTarget = 0, slowRightTarget = 0;
    std::vector<PageRange> ranges;
};

class DressingTable {
public:
    using Items = std::vector<qe::RefPtr<qe::Sprite>>;
    explicit DressingTable(PagedStripRules rules) : rules_(std::move(rules)) {}
    const PagedStripRules& rules() const { return rules_; }

    // Where an item of `page` is built: its rest x shifted left so that the
    // last page shows first (in double, rounded once).
    float buildX(double restX, int page) const;
    // Every item, in order, moves right by (pages - 1) W over the slide-in
    // time and then calls `onEach` (once per item).
    void slideIn(const Items& items, const std::function<void()>& onEach) const;
    // One swipe step: every item's x goes to x - step and its actions stop
    // (a running snap or hop is cut off where it stands). Returns the step
    // size as the stage stores it: |step| truncated to whole points.
    static float swipe(const Items& items, float step);

    struct Snap {
        int page;
        float move;  // x distance every item travels
    };
    // The snap after the last swipe step (`lastStep` as returned by swipe,
    // `right`: that step went right). Nothing when no range holds.
    std::optional<Snap> snap(const Items& items, float lastStep, bool right) const;
    // Every item, in order, stops a snap still running and moves by (dx, 0)
    // over the snap time.
    void moveAll(const Items& items, float dx) const;
    // The tag of a snap's move on each item; a stage's own actions on the
    // items take other tags.
    static constexpr int kSnapTag = 0x5a4;

private:
    PagedStripRules rules_;
};
