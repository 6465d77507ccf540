// The process-wide state that scenes hand on to each other. Plain globals,
// touched only on the engine thread; only m_nVoiceState is saved.
#pragma once

#include "engine.h"

// Navigation and settings.
extern int m_nVoiceState;   // 0 sound on, 1 sound off (key "VoiceState")
extern int m_nStageId;      // 0 title, 1 MianMoMake, 2 FaceMake, 3 MakeUp, 4 DressUp, 5 King
extern bool m_bStreet;      // street reached through a toolbar's street button
extern int m_nSheZhiIndex;  // toolbar settings fan: 0 folded, 1 spread

// Outfit and face choices: item-list cell index + 1.
extern int m_nHairIndex;
extern int m_nHairMakeIndex;
extern int m_nEyeIndex;
extern int m_nShoesIndex;
extern int m_nLianYiQunIndex;
extern int m_nShangYiIndex;
extern int m_nXiaYiIndex;
extern int m_nHandRing;
extern int m_nBagIndex;
extern int m_nNodeRingIndex;
extern int m_nErHuanIndex;

// Item-list cell-picture patterns.
extern const char* const hairName;
extern const char* const hairMakeName;
extern const char* const erHuanName;
extern const char* const nodeRingName;
extern const char* const shangzhuangName;
extern const char* const xiazhuangName;
extern const char* const lianyiqunName;
extern const char* const handRingName;
extern const char* const shoesName;
extern const char* const bagName;

// Painted make-up layers: the makeup stage's display sprites, shared so
// they stay displayable after that scene is gone.
extern qe::RefPtr<qe::Sprite> EyeShadow;
extern qe::RefPtr<qe::Sprite> EyeLine;
extern qe::RefPtr<qe::Sprite> EyeMao;
extern qe::RefPtr<qe::Sprite> FaceRed;
extern qe::RefPtr<qe::Sprite> MouthRed;

// Puts every global back to its start value (a new process; tests).
void resetGameState();

// True when effects may play.
inline bool soundOn() { return m_nVoiceState == 0; }
// Plays an effect only when the sound is on.
void playEffect(const char* name);
