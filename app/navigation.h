// How the game moves between screens: the stage numbers, the router that
// builds a stage's scene from its number, and the factories every scene
// class uses. Scenes and stages include this; only navigation.cpp knows
// the stage classes.
#pragma once

#include "engine.h"

// The values of m_nStageId.
enum StageId : int {
    kStageTitle = 0,
    kStageMaskWorkshop = 1,
    kStageFaceSpa = 2,
    kStageMakeup = 3,
    kStageDressUp = 4,
    kStageShow = 5,
};
constexpr int kFirstStage = kStageMaskWorkshop;
constexpr int kLastStage = kStageShow;

// A new scene of stage `stageId` (kFirstStage..kLastStage), or null for
// any other number.
qe::RefPtr<qe::Scene> stageScene(int stageId);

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
