/*
 * Expands the tables of game_state.h into definitions, and again into assignments for
 * resetGameState(), so a reset restores the same start values as a launch.
 */
#include "app/game_state.h"

#define QUELLORA_DEFINE_GLOBAL(type, name, start) type name = start;
#define QUELLORA_DEFINE_PATTERN(name, pattern) const char* const name = pattern;
#define QUELLORA_DEFINE_LAYER(name) qe::RefPtr<qe::Sprite> name;
QUELLORA_SHARED_GLOBALS(QUELLORA_DEFINE_GLOBAL)
QUELLORA_LIST_PATTERNS(QUELLORA_DEFINE_PATTERN)
QUELLORA_PAINTED_LAYERS(QUELLORA_DEFINE_LAYER)

void resetGameState() {
#define QUELLORA_RESET_GLOBAL(type, name, start) name = start;
// Drops this reference and leaves the layer null, which paintedState() reports as empty.
#define QUELLORA_RESET_LAYER(name) name.reset();
    QUELLORA_SHARED_GLOBALS(QUELLORA_RESET_GLOBAL)
    QUELLORA_PAINTED_LAYERS(QUELLORA_RESET_LAYER)
#undef QUELLORA_RESET_GLOBAL
#undef QUELLORA_RESET_LAYER
}

void playEffect(const char* name) {
    if (soundOn()) qe::AudioEngine::instance().playEffect(name);
}
