// How loud the generated sounds are. Every front end plays the files as they
// are: music and effects at full volume, with no gain, compressor or limiter
// of its own (the desktop mixer leaves SDL_mixer's volumes at their maximum;
// a Web Audio page connects each source straight to the destination). So the
// headroom that keeps overlapping sounds from clipping is made here: the
// tracks are limited to peaks of kMusicCeiling and no effect peaks above
// kEffectCeiling, and the music with any two effects at their loudest at the
// same instant still stays below full scale. More effects at once only clip
// if their peaks all meet, which sixteen quick taps on a tool do not make.
#pragma once

namespace assetgen {

inline constexpr double kMusicCeiling = 0.4;    // -8.0 dBFS
inline constexpr double kEffectCeiling = 0.28;  // -11.1 dBFS
static_assert(kMusicCeiling + 2 * kEffectCeiling < 0.97, "leave room for the MP3 coder");

}  // namespace assetgen
