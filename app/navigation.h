// How the game moves between screens: the stage table, which the router,
// the street's shops and the toolbar's arrows and restart all read, and the
// factories every scene class uses. Scenes and stages include this; only
// navigation.cpp knows the stage classes.
#pragma once

#include <span>

#include "engine.h"

// The values of m_nStageId: the title, then the ids of the stage table.
enum StageId : int {
    kStageTitle = 0,
    kStageMaskWorkshop = 1,
    kStageFaceSpa = 2,
    kStageMakeup = 3,
    kStageDressUp = 4,
    kStageShow = 5,
};

// A stage's door in the street: its button at (fx, fy), fractions of the
// foreground picture's content size from its bottom-left corner (the doors
// the street art draws are street_layout::kShops), and where the street
// starts when it is entered back from the stage: the foreground's left edge
// `start` of its displayed width left of the window or, with `drift`, the
// slow drift of a street entered from the title.
struct StreetShop {
    double fx, fy;
    double start = 0;
    bool drift = false;
};

// One row of the stage table.
struct StageEntry {
    int id;                            // its m_nStageId; never kStageTitle
    qe::RefPtr<qe::Scene> (*scene)();  // a new scene of the stage
    StreetShop shop;
    // Run by the toolbar's restart before it builds the stage again; none
    // for a stage whose restart keeps the shared state as it is.
    void (*beforeRestart)() = nullptr;
};

// The stages, in the order of the street's shops and of the toolbar's
// arrows. The span lasts until the next addStage() or removeStage().
std::span<const StageEntry> stages();
// The row of stage `id`; null for the title and for any unknown number.
const StageEntry* findStage(int id);
// The row before / after stage `id` in the table; null at either end and
// for a number that is not a stage.
const StageEntry* previousStage(int id);
const StageEntry* nextStage(int id);

// A new scene of stage `id`, or null when no row has that id.
qe::RefPtr<qe::Scene> stageScene(int id);

// Appends a stage that is not in the game's own table (a test's). False,
// and nothing added, when its id is the title's or already taken or it has
// no scene. removeStage() takes it out again; the game's own rows stay.
bool addStage(const StageEntry& entry);
void removeStage(int id);

// Builds a scene holding one new layer of type T, or an empty scene when
// the layer cannot be made.
template <class T>
qe::RefPtr<qe::Scene> sceneWith() {
    auto scene = qe::Scene::create();
    if (auto layer = T::create()) scene->addChild(layer.get());
    return scene;
}

// Allocates and initialises a layer of type T; null when init fails.
template <class T>
qe::RefPtr<T> createLayer() {
    qe::RefPtr<T> layer(new T());
    return layer->init() ? layer : nullptr;
}
