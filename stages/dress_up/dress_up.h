// The dress-up stage: the girl made up in the earlier stages, a bar of ten
// outfit categories along the bottom and, for the open category, a framed
// list of items on the right; a touched item dresses her at once.
#pragma once

#include "stages/dress_up/dress_up_layout.h"
#include "stages/dress_up/girl_figure.h"

class DressUp : public GirlStage {
public:
    static qe::RefPtr<qe::Scene> scene();
    static qe::RefPtr<DressUp> create();
    DressUp() : GirlStage(kDressUpFigure) {}
    bool init() override;
    void touchesBegan(const qe::TouchSet& touches) override;
    void touchesEnded(const qe::TouchSet& touches) override;

    qe::Sprite* m_pBackground = nullptr;
};
