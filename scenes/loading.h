// The splash shown while the large pictures decode in the background; when
// all are in it registers the item-list sheets and hands over to the title.
// Pictures that could not be loaded are named in one line that asks for the
// art to be reinstalled (the game plays on without them).
#pragma once

#include <string>
#include <vector>

#include "engine.h"

class loading : public qe::Layer {
public:
    static constexpr int kLoadCount = 29;
    // The pictures decoded here (also what the decoder benchmark reads).
    static const char* const kPictures[kLoadCount];
    static qe::RefPtr<qe::Scene> scene();
    static qe::RefPtr<loading> create();
    bool init() override;

    void loadCallBack(const char* name, qe::Texture2D* texture);
    void updateStepNumber(float dt);
    void gotoMenu();

    int m_nLoadedCount = 0;
    std::vector<std::string> m_failedPictures;  // in the order they came back
};
