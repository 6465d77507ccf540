#pragma once

#include "stages/stage_layer.h"

class MakeUp : public StageLayer {
public:
    static qe::RefPtr<qe::Scene> scene();
    static qe::RefPtr<MakeUp> create();
    bool init() override;
    void touchesBegan(const qe::TouchSet& touches) override;
};
