/*
 * Opens SDL2 and SDL2_mixer with dlopen and fills quelloraSdl, the table through which the other
 * desktop files call them. The define must come before the include: it keeps SDL names from being
 * redirected to the table, which would garble the member names used here.
 */
#define QUELLORA_SDL_LOADER
#include "platform/desktop/sdl_api.h"

#include <dlfcn.h>

SdlApi quelloraSdl;

namespace {

// The run-time names of the libraries the headers are from.
constexpr const char* kSdl = "libSDL2-2.0.so.0";
constexpr const char* kMixer = "libSDL2_mixer-2.0.so.0";

template <class Fn>
bool find(void* library, const char* name, Fn& out, std::string& error) {
    out = reinterpret_cast<Fn>(::dlsym(library, name));
    if (!out) error = std::string("no ") + name + " in the SDL libraries";
    return out != nullptr;
}

}  // namespace

bool loadSdl(std::string& error) {
    static bool loaded = false;
    if (loaded) return true;
    void* sdl = ::dlopen(kSdl, RTLD_NOW | RTLD_GLOBAL);
    // The mixer is tried only once SDL is open, so dlerror() below describes the library that the
    // message names.
    void* mixer = sdl ? ::dlopen(kMixer, RTLD_NOW | RTLD_GLOBAL) : nullptr;
    if (!sdl || !mixer) {
        const char* why = ::dlerror();
        error = std::string("cannot open ") + (sdl ? kMixer : kSdl) +
                (why ? std::string(": ") + why : "");
        return false;
    }
#define QUELLORA_SDL_FIND(name) \
    if (!find(sdl, #name, quelloraSdl.name, error)) return false;
#define QUELLORA_MIXER_FIND(name) \
    if (!find(mixer, #name, quelloraSdl.name, error)) return false;
    QUELLORA_SDL_FUNCTIONS(QUELLORA_SDL_FIND)
    QUELLORA_MIXER_FUNCTIONS(QUELLORA_MIXER_FIND)
#undef QUELLORA_SDL_FIND
#undef QUELLORA_MIXER_FIND
    loaded = true;
    return true;
}
