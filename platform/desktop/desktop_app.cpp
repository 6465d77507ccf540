#include "platform/desktop/desktop_app.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/common/host_bridge_local.h"
#include "platform/desktop/screenshot.h"
#include "platform/desktop/sdl_api.h"
#include "platform/desktop/sdl_audio_backend.h"
#include "platform/desktop/window_frame.h"
#include "platform/desktop/window_icon.h"

namespace {

// Writes what the player does as a headless script, with the game time
// between events as waits, so a bug seen by hand replays exactly. The waits
// are game time, not frames: a slow frame steps the game by more than 1/60 s.
// The replay also spends one frame on each event, which the next wait gives
// back, so every event replays at the game time it happened (within a frame).
class Recorder {
public:
    explicit Recorder(const std::string& file) {
        if (file.empty()) return;
        out_.open(file);
        if (!out_)
            std::fprintf(stderr, "quellora: cannot write %s\n", file.c_str());
        else
            out_ << "# recorded session\n";
    }
    void frame(double seconds) { frames_ += seconds * 60.0; }
    void event(const char* command, float x, float y) {
        if (!flushWait()) return;
        out_ << command << ' ' << std::lround(x) << ' ' << std::lround(y) << '\n';
    }
    void event(const char* command) {
        if (flushWait()) out_ << command << '\n';
    }

private:
    bool flushWait() {
        if (!out_.is_open()) return false;
        const long whole = std::lround(frames_);
        if (whole > 0) {
            out_ << "wait " << whole / 60.0 << '\n';
            frames_ -= double(whole);
        }
        frames_ -= 1.0;  // the frame the replay spends on this event
        return true;
    }
    std::ofstream out_;
    double frames_ = 0;  // game time since the last event, in 1/60 s
};

SDL_Rect usableDisplay(int index) {
    SDL_Rect r{0, 0, 1920, 1080};
    if (SDL_GetDisplayUsableBounds(index, &r) != 0) SDL_GetDisplayBounds(index, &r);
    return r;
}

// The window's icon (_NET_WM_ICON on X11): the menu entry's, built in.
void setWindowIcon(SDL_Window* window) {
    if (kWindowIconPngSize == 0) return;
    qe::RefPtr<qe::Image> icon = qe::Image::fromPngBytes(kWindowIconPng, kWindowIconPngSize);
    if (!icon) return;  // the decoder logged why
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(icon->data().data(), icon->width(), icon->height(), 32,
                                           icon->width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

int runDesktop(const DesktopOptions& options) {
    const int W = options.runtime.width, H = options.runtime.height;
    if (std::string problem; !loadSdl(problem)) {
        std::fprintf(stderr, "quellora: cannot open a window: %s (try --headless)\n",
                     problem.c_str());
        return 1;
    }
    bool up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    // With no display SDL quietly falls back to an invisible driver; unless the
    // user asked for one by name, that means there is nothing to show a window on.
    const char* driver = up ? SDL_GetCurrentVideoDriver() : nullptr;
    bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                   std::strcmp(driver, "evdev") == 0);
    if (!up || (invisible && !SDL_getenv("SDL_VIDEODRIVER"))) {
        std::fprintf(stderr,
                     "quellora: cannot open a window: %s\n"
                     "No display is available. To play without one, run:\n"
                     "  quellora --headless --script FILE\n",
                     up ? "no display found" : SDL_GetError());
        if (up) SDL_Quit();
        return 1;
    }
    // Fit the portrait frame on the screen (a 1024-point-high game on a
    // 1080-pixel display), never larger than one pixel per point.
    SDL_Rect screen = usableDisplay(0);
    double fit = std::min({1.0, 0.92 * screen.h / H, 0.92 * screen.w / W});
    int winW = std::max(1, int(W * fit)), winH = std::max(1, int(H * fit));
    SDL_Window* window =
        SDL_CreateWindow("Quellora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "quellora: cannot create a window: %s (try --headless)\n",
                     SDL_GetError());
        SDL_Quit();
        return 1;
    }
    setWindowIcon(window);
    // The frame is drawn in software already: the window's own pixels go to
    // the display server as they are, with no renderer between (which,
    // without a graphics card, is a software one working through the whole
    // window at every frame).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Touches come as fingers; don't let SDL turn them into mouse events too.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");

    bool quit = false;
    int status = 0;
    {
        GameRuntime runtime(options.runtime, std::make_unique<SdlAudioBackend>());
        Recorder recorder(options.recordFile);
        ScreenshotSaver screenshots;
        // The exit question: the window system's message box, else (an X
        // server without the core fonts it draws with, say) the game's own
        // in the frame, whose "yes" ends this loop like closing the window.
        hostbridge::setQuitHandler([&quit] { quit = true; });
        hostbridge::setAlertHandler([&quit, &recorder, window] {
            const SDL_MessageBoxButtonData buttons[] = {
                {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
                {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
            };
            SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                                   window,
                                   "Quellora",
                                   "Do you want to leave the salon?",
                                   2,
                                   buttons,
                                   nullptr};
            int chosen = -1;
            if (SDL_ShowMessageBox(&box, &chosen) != 0) {
                qe::logError(std::string("exit question: the message box cannot be shown (") +
                             SDL_GetError() + "); asking in the frame instead");
                return false;
            }
            if (chosen == 1) {
                quit = true;
            } else {
                // A replay has no message box and asks in the frame: the
                // back key there answers no as this box was answered.
                recorder.event("back");
            }
            return true;
        });
        if (!runtime.start()) {
            status = 1;
            quit = true;
        }
        auto& touches = qe::TouchDispatcher::instance();
        auto& director = qe::Director::instance();
        bool mouseDown = false;
        WindowFrame frame(window);
        auto toGame = [&](int x, int y) { return frame.toGame(x, y); };
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());

        while (!quit) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                    case SDL_QUIT:
                        quit = true;
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (e.button.button == SDL_BUTTON_LEFT &&
                            e.button.which != SDL_TOUCH_MOUSEID) {
                            qe::Vec2 p = toGame(e.button.x, e.button.y);
                            mouseDown = true;
                            recorder.event("down", p.x, p.y);
                            touches.touchBegan(0, p);
                        }
                        break;
                    case SDL_MOUSEMOTION:
                        if (mouseDown && e.motion.which != SDL_TOUCH_MOUSEID) {
                            qe::Vec2 p = toGame(e.motion.x, e.motion.y);
                            recorder.event("move", p.x, p.y);
                            touches.touchMoved(0, p);
                        }
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                            qe::Vec2 p = toGame(e.button.x, e.button.y);
                            mouseDown = false;
                            recorder.event("up", p.x, p.y);
                            touches.touchEnded(0, p);
                        }
                        break;
                    case SDL_FINGERDOWN:
                    case SDL_FINGERMOTION:
                    case SDL_FINGERUP: {
                        int winW = 0, winH = 0;
                        SDL_GetWindowSize(window, &winW, &winH);
                        const qe::Vec2 p = frame.toGame(int(std::lround(e.tfinger.x * winW)),
                                                        int(std::lround(e.tfinger.y * winH)));
                        int id = 1 + int(e.tfinger.fingerId & 0xffff);
                        if (e.type == SDL_FINGERDOWN)
                            recorder.event("down", p.x, p.y), touches.touchBegan(id, p);
                        if (e.type == SDL_FINGERMOTION)
                            recorder.event("move", p.x, p.y), touches.touchMoved(id, p);
                        if (e.type == SDL_FINGERUP)
                            recorder.event("up", p.x, p.y), touches.touchEnded(id, p);
                        break;
                    }
                    case SDL_KEYDOWN:
                        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE ||
                                              e.key.keysym.sym == SDLK_BACKSPACE ||
                                              e.key.keysym.sym == SDLK_AC_BACK)) {
                            recorder.event("back");
                            qe::KeypadDispatcher::instance().dispatchBackClicked();
                        }
                        // F11 fills the screen with the frame (letterboxed as in
                        // the window) and gives the window back.
                        if (!e.key.repeat && e.key.keysym.sym == SDLK_F11) {
                            const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
                            SDL_SetWindowFullscreen(window,
                                                    full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                        }
                        // F12 keeps a picture of the frame on screen.
                        if (!e.key.repeat && e.key.keysym.sym == SDLK_F12)
                            screenshots.save(director.framebuffer());
                        break;
                    case SDL_WINDOWEVENT:
                        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                            e.window.event == SDL_WINDOWEVENT_EXPOSED)
                            frame.lost();
                        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                            recorder.event("background");
                            runtime.enterBackground();
                        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED &&
                                   !director.isAnimating()) {
                            recorder.event("foreground");
                            runtime.enterForeground();
                        }
                        break;
                    default:
                        break;
                }
            }
            if (quit) break;

            Uint64 now = SDL_GetPerformanceCounter();
            double dt = std::min(0.1, (now - last) / freq);
            last = now;
            if (director.isAnimating()) {
                runtime.step(float(dt));
                recorder.frame(dt);
                frame.present(director);
                // Pace to the animation interval.
                double spent = (SDL_GetPerformanceCounter() - now) / freq;
                double wait = director.getAnimationInterval() - spent;
                if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
            } else {
                // In the background nothing runs: sleep until something happens.
                SDL_WaitEventTimeout(nullptr, 250);
            }
        }
        // The handlers hold this scope's loop flag and recorder.
        hostbridge::setAlertHandler(nullptr);
        hostbridge::setQuitHandler(nullptr);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
