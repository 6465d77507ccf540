// The process-wide state that scenes hand on to each other. Plain globals,
// touched only on the engine thread; only m_nVoiceState is saved.
//
// Each global is written once, in the tables below: the declarations, the
// definitions, resetGameState() and the headless `state` dump are all
// expanded from them, so a new global cannot be left out of any of them.
#pragma once

#include "engine.h"

// X(type, name, start value)
#define QUELLORA_SHARED_GLOBALS(X)                                             \
    /* Navigation and settings. */                                             \
    X(int, m_nVoiceState, 0)  /* 0 sound on, 1 sound off (key "VoiceState") */ \
    X(int, m_nStageId, 0)     /* a StageId (app/navigation.h) */               \
    X(bool, m_bStreet, false) /* street reached through a toolbar's button */  \
    X(int, m_nSheZhiIndex, 0) /* toolbar settings fan: 0 folded, 1 spread */   \
    /* Outfit and face choices: item-list cell index + 1. */                   \
    X(int, m_nHairIndex, 1)                                                    \
    X(int, m_nHairMakeIndex, 2)                                                \
    X(int, m_nEyeIndex, 1)                                                     \
    X(int, m_nShoesIndex, 1)                                                   \
    X(int, m_nLianYiQunIndex, 1)                                               \
    X(int, m_nShangYiIndex, 0)                                                 \
    X(int, m_nXiaYiIndex, 0)                                                   \
    X(int, m_nHandRing, 1)                                                     \
    X(int, m_nBagIndex, 1)                                                     \
    X(int, m_nNodeRingIndex, 1)                                                \
    X(int, m_nErHuanIndex, 1)

// Item-list cell-picture patterns (constants). X(name, pattern)
#define QUELLORA_LIST_PATTERNS(X)             \
    X(hairName, "_dress_faxing%d.png")        \
    X(hairMakeName, "_huangguan%d.png")       \
    X(erHuanName, "_dress_erhuan%d.png")      \
    X(nodeRingName, "_dress_xianglian%d.png") \
    X(shangzhuangName, "_shangyi%d.png")      \
    X(xiazhuangName, "_xiayi%d.png")          \
    X(lianyiqunName, "_lianyiqun%d.png")      \
    X(handRingName, "_shouzhuo%d.png")        \
    X(shoesName, "_xiezi%d.png")              \
    X(bagName, "_bao%d.png")

// Painted make-up layers: the makeup stage's display sprites, shared so
// they stay displayable after that scene is gone; empty until painted.
// X(name)
#define QUELLORA_PAINTED_LAYERS(X) X(EyeShadow) X(EyeLine) X(EyeMao) X(FaceRed) X(MouthRed)

#define QUELLORA_DECLARE_GLOBAL(type, name, start) extern type name;
#define QUELLORA_DECLARE_PATTERN(name, pattern) extern const char* const name;
#define QUELLORA_DECLARE_LAYER(name) extern qe::RefPtr<qe::Sprite> name;
QUELLORA_SHARED_GLOBALS(QUELLORA_DECLARE_GLOBAL)
QUELLORA_LIST_PATTERNS(QUELLORA_DECLARE_PATTERN)
QUELLORA_PAINTED_LAYERS(QUELLORA_DECLARE_LAYER)
#undef QUELLORA_DECLARE_GLOBAL
#undef QUELLORA_DECLARE_PATTERN
#undef QUELLORA_DECLARE_LAYER

// Puts every global back to its start value and empties the painted
// layers (a new process; tests).
void resetGameState();

// True when effects may play.
inline bool soundOn() { return m_nVoiceState == 0; }
// Plays an effect only when the sound is on.
void playEffect(const char* name);
