// The full-window curtain every scene opens behind: the stretched frame
// "dot.png" at kZCurtain, fading out over 1 s.
#pragma once

#include <functional>

#include "engine.h"

// Over everything a scene draws but the exit question.
inline constexpr int kZCurtain = 100;

// Adds the curtain to `parent` and fades it out, then calls `onFaded`.
qe::RefPtr<qe::Sprite> openCurtain(qe::Node* parent, std::function<void()> onFaded);
// Makes a full-window, hidden curtain (the toolbar keeps one for leaving).
qe::RefPtr<qe::Sprite> makeCurtain();
// Shows the curtain again with a 1-s fade-in (cut short by a scene switch).
void closeCurtain(qe::Sprite* curtain);
