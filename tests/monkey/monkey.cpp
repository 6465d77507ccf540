// The monkey: a seeded generator of random scripts for `quellora --headless`.
//
//   quellora_monkey --seed S --events N [--size WxH]
//
// prints a script of N input events (taps, down/move/up runs with unmatched
// ups, moves without a down and two downs in a row, drags, flicks over the
// dressing tables and the lists, toolbar presses, back keys, trips to the
// background, waits) with a `state` line every few dozen events. The game
// is not watched while the script is written, so it steers blind: it walks
// to a scene by moves that work from anywhere (back key, the exit question's
// cross, the toolbar's home, the title's start button, a shop after dragging
// the street to one end), then storms that scene, and moves on, so every
// scene and stage is reached and played. The `state` lines show afterwards
// what was visited.
//
// Same seed, same size: the same script, on every machine (the generator
// is our own, not the library's distributions).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "scenes/exit_dialog_layout.h"
#include "scenes/street_layout.h"
#include "scenes/title_layout.h"
#include "scenes/tool_bar_layout.h"

namespace {

// xorshift64*: small, fast, fully specified.
class Random {
public:
    explicit Random(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) { next(); }
    std::uint64_t next() {
        s_ ^= s_ >> 12, s_ ^= s_ << 25, s_ ^= s_ >> 27;
        return s_ * 0x2545F4914F6CDD1Dull;
    }
    double unit() { return double(next() >> 11) / double(1ull << 53); }  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return int(next() % std::uint64_t(n)); }
    bool chance(double p) { return unit() < p; }

private:
    std::uint64_t s_;
};

class Monkey {
public:
    Monkey(std::uint64_t seed, int w, int h) : rng_(seed), seed_(seed), W(w), H(h) {}

    void run(long events) {
        state();           // the loading scene
        line("wait 1.5");  // then the title
        state();
        // Targets in turn: title, street, each stage; a random one now and
        // then. Seeds start at different targets, so short runs on a few
        // seeds still cover them all.
        int target = int(seed_ % 7);
        while (count_ < events) {
            int scene = rng_.chance(0.2) ? rng_.below(7) : target++ % 7;
            goTo(scene);
            state();
            long storm = 120 + rng_.below(300);
            for (long i = 0; i < storm && count_ < events; ++i) {
                stormEvent();
                if (++sinceState_ >= 40) state();
            }
            state();
        }
        line("foreground");
        line("wait 0.5");
        state();
    }

private:
    template <class... A>
    void line(const char* fmt, A... args) {
        if constexpr (sizeof...(A) == 0)
            std::fputs(fmt, stdout);
        else
            std::printf(fmt, args...);
        std::printf("\n");
    }
    void event(const std::string& text) {
        std::printf("%s\n", text.c_str());
        ++count_;
    }
    static std::string num(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", v);
        return buf;
    }
    std::string at(double x, double y) { return num(x) + " " + num(y); }
    void state() {
        line("state");
        sinceState_ = 0;
    }
    void wait(double s) { line("wait %s", num(s).c_str()); }
    void tap(double x, double y) { event("tap " + at(x, y)); }

    // Mostly inside the window, sometimes just outside, rarely far away.
    double coord(double extent) {
        double p = rng_.unit();
        if (p < 0.90) return rng_.range(0, extent);
        if (p < 0.98) return rng_.range(-0.2 * extent, 1.2 * extent);
        double far = std::pow(10.0, rng_.range(3, 8));
        return rng_.chance(0.5) ? far : -far;
    }

    // ---- walking to a scene, from wherever the game is --------------------

    // Toolbar buttons, by the toolbar's own layout.
    double rowY() const { return H * tool_bar_layout::kRowY; }
    double setX() const { return W * tool_bar_layout::kSetX; }
    double slotY(int slot) const {
        // The sound button is 100 design points high.
        double step = (100 + tool_bar_layout::kSlotGap) * (W / 768.0);
        return rowY() - slot * step;
    }

    void calm() {
        line("foreground");
        event("up " + at(W * 0.5, H * 0.5));  // ends a touch left open, or is unmatched
        wait(0.2);
    }
    void toTitle() {
        calm();
        event("back");  // a stage goes to the street; title and street stay
        wait(1.3);
        // On the title and in the street the back key asks the exit question
        // in the frame (or takes down one already asked): its cross says no.
        // Anywhere else this is one more tap, and the toolbar still leads home.
        const double s = W / 768.0;
        tap(W * 0.5 + exit_dialog_layout::kNoDX * s, H * 0.5 + exit_dialog_layout::kButtonsDY * s);
        wait(1.3);
        tap(W * 0.5, H * 0.45);  // any touch folds an open fan
        wait(0.2);
        tap(setX(), rowY());  // spread the fan ...
        wait(0.3);
        tap(W * tool_bar_layout::kHomeOpenX, rowY());  // ... and go home
        wait(1.3);
    }
    void titleToStreet() {
        tap(W * (0.5 + title_layout::kStartDX), H * (0.5 + title_layout::kStartDY));
        wait(1.3);
    }
    // From the street: drag the panorama to the end nearest shop `stage`,
    // then press its button.
    void streetToShop(int stage) {
        const double s = H / 1024.0, tw = street_layout::kTopW * s;
        const street_layout::ShopSpot& spot = street_layout::kShops[stage - 1];
        const double left = spot.fx * tw;  // on screen with the panorama at x = 0
        const bool fromLeft = left < W * 0.9 || tw <= W;
        for (int i = 0; i < 3; ++i)
            event("drag " + at(fromLeft ? W * 0.1 : W * 0.9, H * 0.9) + " " +
                  at(fromLeft ? W * 0.9 : W * 0.1, H * 0.9) + " 0.1");
        wait(0.3);
        const double x = fromLeft ? left : left - (tw - W);
        tap(x, spot.fy * street_layout::kTopH * s);
        wait(1.3);
    }
    // 0 title, 1 street, 2..6 stages 1..5.
    void goTo(int scene) {
        line("# to %s", scene == 0 ? "title" : scene == 1 ? "street" : "a stage");
        toTitle();
        if (scene == 0) return;
        titleToStreet();
        if (scene >= 2) streetToShop(scene - 1);
    }

    // ---- storming ---------------------------------------------------------

    void stormEvent() {
        const double p = rng_.unit();
        if (p < 0.30) {
            tap(coord(W), coord(H));
        } else if (p < 0.45) {
            // A drag anywhere.
            event("drag " + at(coord(W), coord(H)) + " " + at(coord(W), coord(H)) + " " +
                  num(rng_.range(0.02, 0.8)));
        } else if (p < 0.55) {
            // A flick along the dressing tables at the bottom ...
            double y = rng_.range(0, 0.3 * H), x = rng_.range(0.1 * W, 0.9 * W);
            double dx = rng_.range(0.2, 1.0) * W * (rng_.chance(0.5) ? 1 : -1);
            event("drag " + at(x, y) + " " + at(x + dx, y + rng_.range(-20, 20)) + " " +
                  num(rng_.range(0.03, 0.25)));
        } else if (p < 0.60) {
            // ... or up and down the lists on the right.
            double x = rng_.range(0.75 * W, W), y = rng_.range(0.1 * H, 0.9 * H);
            double dy = rng_.range(0.2, 0.8) * H * (rng_.chance(0.5) ? 1 : -1);
            event("drag " + at(x, y) + " " + at(x, y + dy) + " " + num(rng_.range(0.03, 0.4)));
        } else if (p < 0.75) {
            touchRun();
        } else if (p < 0.765) {
            // Rare enough that a stage is played a hundred events or so
            // before the toolbar or the back key takes the game elsewhere.
            toolbarPress();
        } else if (p < 0.768) {
            event("back");
        } else if (p < 0.81) {
            wait(rng_.range(0.0, 0.4));
        } else if (p < 0.82) {
            event("background");
            if (rng_.chance(0.5)) tap(coord(W), coord(H));  // a touch nobody should see
            wait(rng_.range(0, 0.3));
            event("foreground");
        } else if (p < 0.97) {
            wait(rng_.range(0.0, 0.4));
        } else {
            wait(rng_.range(0.8, 2.5));  // let animations and dialogs finish
        }
    }

    // down, a random walk of moves, up; now and then broken on purpose.
    void touchRun() {
        double x = coord(W), y = coord(H);
        const double q = rng_.unit();
        if (q < 0.05) {
            event("up " + at(x, y));  // an up with no down
            return;
        }
        if (q < 0.10) {
            event("move " + at(x, y));  // a move with no down
            return;
        }
        event("down " + at(x, y));
        if (rng_.chance(0.08)) event("down " + at(coord(W), coord(H)));  // two downs in a row
        const int moves = rng_.below(12);
        for (int i = 0; i < moves; ++i) {
            x += rng_.range(-60, 60) * W / 768.0;
            y += rng_.range(-60, 60) * H / 1024.0;
            event("move " + at(x, y));
            if (rng_.chance(0.1)) wait(rng_.range(0.1, 0.8));  // long presses
        }
        if (!rng_.chance(0.07)) event("up " + at(x, y));  // sometimes left open
    }

    void toolbarPress() {
        const double points[][2] = {
            {setX(), rowY()},
            {W * tool_bar_layout::kHomeOpenX, rowY()},
            {setX(), slotY(1)},
            {setX(), slotY(2)},
            {setX(), slotY(3)},
            {W * tool_bar_layout::kLeftX, rowY()},
            {W * tool_bar_layout::kRightX, rowY()},
        };
        // The fan first, so the slots below it are reachable.
        const int k = rng_.chance(0.35) ? 0 : rng_.below(7);
        tap(points[k][0], points[k][1]);
        if (k == 0) wait(0.15);
    }

    Random rng_;
    const std::uint64_t seed_;
    const int W, H;
    long count_ = 0;
    int sinceState_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    unsigned long long seed = 1;
    long events = 1000;
    int w = 768, h = 1024;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seed")) {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--events")) {
            events = std::strtol(argv[i + 1], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--size")) {
            if (std::sscanf(argv[i + 1], "%dx%d", &w, &h) != 2 || w < 1 || h < 1) {
                std::fprintf(stderr, "quellora_monkey: bad --size %s\n", argv[i + 1]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: quellora_monkey --seed S --events N [--size WxH]\n");
            return 2;
        }
    }
    std::printf("# scripts/monkey.sh --events %ld --seed %llu --size %dx%d\n", events, seed, w, h);
    Monkey(seed, w, h).run(events);
    return 0;
}
