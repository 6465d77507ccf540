#pragma once

#include "stages/stage_layer.h"

class FaceMake : public StageLayer {
public:
    static qe::RefPtr<qe::Scene> scene();
    static qe::RefPtr<FaceMake> create();
    bool init() override;
    bool touchBegan(qe::Touch* touch) override;
};
