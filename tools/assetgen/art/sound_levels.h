// How loud the generated sounds are. Every front end plays the files as they
// are: music and effects at full volume, with no gain, compressor or limiter
// of its own (the desktop leaves SDL_mixer's volumes at their maximum; a Web
// Audio page connects each source straight to its destination). So the
// headroom that keeps overlapping sounds from clipping is made here: the
// tracks are limited to peaks of kMusicCeiling and no effect peaks above
// kEffectCeiling, so the music with any two effects at their loudest at the
// same instant still stays below full scale. Quick taps stack more sounds
// than that, but a tap's sound is loudest only in its first tens of
// milliseconds, and by the next tap the one before has faded well below it.
#pragma once

namespace assetgen {

inline constexpr double kMusicCeiling = 0.4;    // -8.0 dBFS
inline constexpr double kEffectCeiling = 0.28;  // -11.1 dBFS
static_assert(kMusicCeiling + 2 * kEffectCeiling < 0.97, "leave room for the MP3 coder");

}  // namespace assetgen
