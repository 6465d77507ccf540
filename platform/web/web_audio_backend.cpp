#include "platform/web/web_audio_backend.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// Fire and forget: the player never throws, but a page without one (or a
// broken one) must not stop the game either. (JavaScript: kept from
// clang-format, which would read it as C++.)
// clang-format off
EM_JS(void, quelloraAudioCall, (const char* method, const char* url, int number), {
    try {
        const audio = globalThis.quelloraAudio;
        if (!audio) return;
        const name = UTF8ToString(method);
        const text = UTF8ToString(url);
        if (name === "playMusic") audio.playMusic(text, number !== 0);
        else if (name === "playEffect") audio.playEffect(number, text);
        else if (name === "stopEffect") audio.stopEffect(number);
        else audio[name]();
    } catch (e) {
        console.error("quellora: audio: " + e);
    }
});
// clang-format on

std::string WebAudioBackend::url(const std::string& path) const {
    const std::string& root = assetRoot_;
    if (path.size() <= root.size() || path.compare(0, root.size(), root) != 0 ||
        path[root.size()] != '/')
        return "";
    return "assets" + path.substr(root.size());
}

void WebAudioBackend::playMusic(const std::string& name, const std::string& path, bool loop) {
    RecordingAudioBackend::playMusic(name, path, loop);
    // A missing file was logged by the lookup; the music it replaces stops.
    const std::string u = url(path);
    if (u.empty())
        quelloraAudioCall("stopMusic", "", 0);
    else
        quelloraAudioCall("playMusic", u.c_str(), loop ? 1 : 0);
}

void WebAudioBackend::pauseMusic() {
    RecordingAudioBackend::pauseMusic();
    quelloraAudioCall("pauseMusic", "", 0);
}

void WebAudioBackend::resumeMusic() {
    RecordingAudioBackend::resumeMusic();
    quelloraAudioCall("resumeMusic", "", 0);
}

void WebAudioBackend::stopMusic() {
    RecordingAudioBackend::stopMusic();
    quelloraAudioCall("stopMusic", "", 0);
}

unsigned WebAudioBackend::playEffect(const std::string& name, const std::string& path) {
    const unsigned id = RecordingAudioBackend::playEffect(name, path);
    const std::string u = url(path);
    if (!u.empty()) quelloraAudioCall("playEffect", u.c_str(), int(id));
    return id;
}

void WebAudioBackend::stopEffect(unsigned id) {
    RecordingAudioBackend::stopEffect(id);
    quelloraAudioCall("stopEffect", "", int(id));
}
