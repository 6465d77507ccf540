#pragma once

#include "stages/stage_layer.h"

class King : public StageLayer {
public:
    static qe::RefPtr<qe::Scene> scene();
    static qe::RefPtr<King> create();
    bool init() override;
    bool touchBegan(qe::Touch* touch) override;
};
