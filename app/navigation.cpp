/*
 * Keeps the stage table in one growable list, seeded from the constant rows, and answers lookups
 * by scanning it for an id. Neighbours are found by position, not by id arithmetic, so row order
 * alone decides which stage comes before or after another. The returned pointers and span refer
 * straight into that list, so adding or removing a row can leave them dangling.
 */
#include "app/navigation.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "scenes/street_layout.h"
#include "stages/dress_up/dress_up.h"
#include "stages/face_spa/face_make.h"
#include "stages/makeup/make_up.h"
#include "stages/mask_workshop/mian_mo_make.h"
#include "stages/show/king.h"

using namespace qe;

namespace {

using street_layout::kShops, street_layout::kStartFraction;

// The game's stages. A new stage is its folder under stages/ and one row
// here; the street gives it a door, the arrows a place, restart a way back.
const StageEntry kGameStages[] = {
    {kStageMaskWorkshop,
     &MianMoMake::scene,
     {kShops[0].fx, kShops[0].fy, kStartFraction[kStageMaskWorkshop]}},
    {kStageFaceSpa, &FaceMake::scene, {kShops[1].fx, kShops[1].fy, kStartFraction[kStageFaceSpa]}},
    {kStageMakeup, &MakeUp::scene, {kShops[2].fx, kShops[2].fy, kStartFraction[kStageMakeup]}},
    {kStageDressUp,
     &DressUp::scene,
     {kShops[3].fx, kShops[3].fy, kStartFraction[kStageDressUp]},
     &DressUp::restartOutfit},
    {kStageShow, &King::scene, {kShops[4].fx, kShops[4].fy, 0, true}},
};

// Copied from the constant rows on the first call; lookups, additions and removals all work on
// this one copy.
std::vector<StageEntry>& table() {
    static std::vector<StageEntry> rows(std::begin(kGameStages), std::end(kGameStages));
    return rows;
}

// Gives end() for an unknown id, which callers must test before dereferencing.
std::vector<StageEntry>::iterator rowOf(int id) {
    auto& rows = table();
    return std::find_if(rows.begin(), rows.end(), [id](const StageEntry& e) { return e.id == id; });
}

}  // namespace

std::span<const StageEntry> stages() { return table(); }

const StageEntry* findStage(int id) {
    auto it = rowOf(id);
    return it == table().end() ? nullptr : &*it;
}

const StageEntry* previousStage(int id) {
    auto it = rowOf(id);
    return it == table().end() || it == table().begin() ? nullptr : &*std::prev(it);
}

// The end test must come first, as stepping past end() is undefined.
const StageEntry* nextStage(int id) {
    auto it = rowOf(id);
    return it == table().end() || std::next(it) == table().end() ? nullptr : &*std::next(it);
}

RefPtr<Scene> stageScene(int id) {
    const StageEntry* stage = findStage(id);
    return stage ? stage->scene() : nullptr;
}

// A second row with a taken id could never be found, since rowOf() stops at the first match.
bool addStage(const StageEntry& entry) {
    if (entry.id == kStageTitle || !entry.scene || findStage(entry.id)) return false;
    table().push_back(entry);
    return true;
}

void removeStage(int id) {
    auto it = rowOf(id);
    // Added rows always follow the game's five, so positions 0 to 4 are kept and 5 onwards can go.
    if (it != table().end() && it - table().begin() >= std::ssize(kGameStages)) table().erase(it);
}
