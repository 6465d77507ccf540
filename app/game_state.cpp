#include "app/game_state.h"

int m_nVoiceState = 0;
int m_nStageId = 0;
bool m_bStreet = false;
int m_nSheZhiIndex = 0;

int m_nHairIndex = 1;
int m_nHairMakeIndex = 2;
int m_nEyeIndex = 1;
int m_nShoesIndex = 1;
int m_nLianYiQunIndex = 1;
int m_nShangYiIndex = 0;
int m_nXiaYiIndex = 0;
int m_nHandRing = 1;
int m_nBagIndex = 1;
int m_nNodeRingIndex = 1;
int m_nErHuanIndex = 1;

const char* const hairName = "_dress_faxing%d.png";
const char* const hairMakeName = "_huangguan%d.png";
const char* const erHuanName = "_dress_erhuan%d.png";
const char* const nodeRingName = "_dress_xianglian%d.png";
const char* const shangzhuangName = "_shangyi%d.png";
const char* const xiazhuangName = "_xiayi%d.png";
const char* const lianyiqunName = "_lianyiqun%d.png";
const char* const handRingName = "_shouzhuo%d.png";
const char* const shoesName = "_xiezi%d.png";
const char* const bagName = "_bao%d.png";

qe::RefPtr<qe::Sprite> EyeShadow;
qe::RefPtr<qe::Sprite> EyeLine;
qe::RefPtr<qe::Sprite> EyeMao;
qe::RefPtr<qe::Sprite> FaceRed;
qe::RefPtr<qe::Sprite> MouthRed;

void resetGameState() {
    m_nVoiceState = 0;
    m_nStageId = 0;
    m_bStreet = false;
    m_nSheZhiIndex = 0;
    m_nHairIndex = 1;
    m_nHairMakeIndex = 2;
    m_nEyeIndex = 1;
    m_nShoesIndex = 1;
    m_nLianYiQunIndex = 1;
    m_nShangYiIndex = 0;
    m_nXiaYiIndex = 0;
    m_nHandRing = 1;
    m_nBagIndex = 1;
    m_nNodeRingIndex = 1;
    m_nErHuanIndex = 1;
    EyeShadow.reset();
    EyeLine.reset();
    EyeMao.reset();
    FaceRed.reset();
    MouthRed.reset();
}

void playEffect(const char* name) {
    if (soundOn()) qe::AudioEngine::instance().playEffect(name);
}
