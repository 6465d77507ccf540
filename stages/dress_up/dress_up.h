#pragma once

#include "stages/stage_layer.h"

class DressUp : public StageLayer {
public:
    static qe::RefPtr<qe::Scene> scene();
    static qe::RefPtr<DressUp> create();
    bool init() override;
    void touchesBegan(const qe::TouchSet& touches) override;
};
