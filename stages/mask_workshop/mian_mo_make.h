#pragma once

#include "stages/stage_layer.h"

class MianMoMake : public StageLayer {
public:
    static qe::RefPtr<qe::Scene> scene();
    static qe::RefPtr<MianMoMake> create();
    bool init() override;
    bool touchBegan(qe::Touch* touch) override;
};
