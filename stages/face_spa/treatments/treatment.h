// What a face-spa tool does beyond its row of spa::kTable: one Treatment
// per spa::Effect, each in its own file beside this one. The stage does
// what rows say (picking, hopping, tilting, carrying the emitter, the drag
// sound, the eraser's dabs along a drag, flying home) and calls the held
// tool's treatment at four moments of a touch.
//
// Treatments keep no state of their own: what they change are the stage's
// members, so `state` shows all of it.
#pragma once

#include "engine.h"
#include "stages/face_spa/face_spa_layout.h"

class FaceMake;

class Treatment {
public:
    virtual ~Treatment() = default;
    // A touch began on the tool (`item`), which is now the current tool.
    virtual void pick(FaceMake& stage, int item) const;
    // A drag step is about to move `tool` under the finger.
    virtual void dragStep(FaceMake& stage, qe::Sprite& tool) const;
    // One point of a drag's sweep (a move repeats it once per point the
    // finger travelled), `at` where the tool works: its reach point.
    virtual void sweepPoint(FaceMake& stage, qe::Vec2 at) const;
    // The finger lifted after a drag of `tool` (`item`); the default flies
    // it home upright.
    virtual void release(FaceMake& stage, int item, qe::Sprite& tool) const;
};

// The treatment of `effect`; Effect::None's does only the defaults.
const Treatment& treatmentOf(spa::Effect effect);

// The treatments, one a file (spread_mask.cpp, rinse_mask.cpp, ...).
const Treatment& spreadMask(int mask);  // the sponge (1) and the brush (2)
const Treatment& rinseMask(int mask);   // the first (1) and second (2) shower
const Treatment& eyeMask();
const Treatment& steam();
const Treatment& wipeDrops();
const Treatment& pierceBlemishes();
const Treatment& pluckHairs();
const Treatment& powderFreckles();

// What the stage and its treatments share.
namespace spa {
inline constexpr qe::Color4B kClear{0, 0, 0, 0};
inline qe::Size winSize() { return qe::Director::instance().getWinSize(); }
// The square in the middle of the window where the eye mask is dropped
// and the puff is held.
qe::Rect centreSquare();
}  // namespace spa
