// The splash shown while the large pictures decode in the background; when
// all are in it registers the item-list sheets and hands over to the title.
#pragma once

#include "engine.h"

class loading : public qe::Layer {
public:
    static constexpr int kLoadCount = 29;
    // The pictures decoded here (also what the decoder benchmark reads).
    static const char* const kPictures[kLoadCount];
    static qe::RefPtr<qe::Scene> scene();
    static qe::RefPtr<loading> create();
    bool init() override;

    void loadCallBack();
    void updateStepNumber(float dt);
    void gotoMenu();

    int m_nLoadedCount = 0;
};
