// Every sound of the game, synthesised: short effects for buttons, hops,
// brushes and the shower, and the two looping background tracks. The tracks
// are rendered into a circular buffer a whole number of bars long, so the
// tails of the last notes ring on into the first bar and the loop is seamless.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "../registry.h"
#include "sound_levels.h"

namespace assetgen {

namespace {

constexpr double kTau = 2 * M_PI;
constexpr const char* kFolder = "music";

using Buffer = std::vector<float>;

double midiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// "C5", "F#4", "Bb3" -> MIDI number (C4 = 60).
int parseNote(const std::string& s) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') throw std::invalid_argument("bad note " + s);
    int n = base[s[0] - 'A'];
    std::size_t i = 1;
    if (i < s.size() && s[i] == '#') ++n, ++i;
    if (i < s.size() && s[i] == 'b') --n, ++i;
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i])))
        throw std::invalid_argument("bad note " + s);
    return n + 12 * (s[i] - '0' + 1);
}

struct Note {
    double start;   // in eighths from the top of the song
    double length;  // in eighths
    int midi;
};

// Parses "E5:2 G5:1 r:1 ..." (note:length in eighths, r for rests),
// appending from `at` eighths on; returns the position after the last note.
double parseLine(const std::string& text, double at, std::vector<Note>& out) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        if (pos >= text.size()) break;
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        const std::string tok = text.substr(pos, end - pos);
        pos = end;
        const std::size_t colon = tok.find(':');
        if (colon == std::string::npos) throw std::invalid_argument("bad token " + tok);
        const double len = std::stod(tok.substr(colon + 1));
        const std::string name = tok.substr(0, colon);
        if (name != "r") out.push_back({at, len, parseNote(name)});
        at += len;
    }
    return at;
}

// Adds `fn(t)` (t in seconds from the note's start) for `samples` samples
// from `start` on, wrapping round the end of `buf` when `wrap` is set.
template <class Fn>
void addVoice(Buffer& buf, long start, long samples, int rate, bool wrap, Fn fn) {
    const long n = long(buf.size());
    for (long i = 0; i < samples; ++i) {
        long at = start + i;
        if (wrap)
            at = ((at % n) + n) % n;
        else if (at < 0 || at >= n)
            continue;
        buf[std::size_t(at)] += float(fn(double(i) / rate));
    }
}

// Envelope with a short attack, sustain for `gate` seconds and an
// exponential-looking release that reaches exactly zero.
double gateEnv(double t, double attack, double gate, double release) {
    if (t < attack) return t / attack;
    if (t < gate) return 1.0;
    const double r = (t - gate) / release;
    if (r >= 1) return 0.0;
    return (1 - r) * (1 - r);
}

// Exponential decay that lands on zero at `end` seconds (no click at the cut).
double decayEnv(double t, double tau, double end, double attack = 0.003) {
    if (t >= end) return 0.0;
    const double a = t < attack ? t / attack : 1.0;
    const double fadeTail = std::min(1.0, (end - t) / 0.01);
    return a * std::exp(-t / tau) * fadeTail;
}

void normalize(Buffer& b, double peak) {
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    const float k = float(peak / m);
    for (float& v : b) v *= k;
}

// Look-ahead peak limiter: scales `b` down just enough that no sample's
// magnitude exceeds `ceiling`, leaving quieter passages as they are. The gain
// falls over `attack` seconds ahead of a peak and recovers with a `release`
// time constant after it; with `wrap` the buffer is a loop and the gain is
// continuous across its seam. The gain at every sample is at most the one
// its own ceiling asks for, so the ceiling holds exactly.
void limit(Buffer& b, double ceiling, int rate, bool wrap, double attack = 0.005,
           double release = 0.08) {
    const std::size_t size = b.size();
    const long n = long(size);
    if (n == 0) return;
    const long reach = std::max(1L, std::lround(attack * rate));
    const long half = reach / 2;
    auto at = [&](long i) {  // index into the loop, or clamped to the buffer
        return std::size_t(wrap ? ((i % n) + n) % n : std::clamp(i, 0L, n - 1));
    };
    std::vector<double> want(size, 1.0);
    for (long i = 0; i < n; ++i) {
        const double m = std::fabs(double(b[std::size_t(i)]));
        if (m > ceiling) want[std::size_t(i)] = ceiling / m;
    }
    // Lowest wanted gain within `reach` samples either side (a monotonic queue).
    std::vector<double> low(size);
    std::deque<std::pair<long, double>> q;
    for (long k = -reach; k < n + reach; ++k) {
        const double v = want[at(k)];
        while (!q.empty() && q.back().second >= v) q.pop_back();
        q.emplace_back(k, v);
        const long i = k - reach;
        if (i < 0) continue;
        while (q.front().first < i - reach) q.pop_front();
        low[std::size_t(i)] = q.front().second;
    }
    // Smoothed into a ramp: the mean over +-half of values that are each at
    // most the wanted gain of every sample within `reach` of them.
    std::vector<double> gain(size);
    double sum = 0;
    for (long k = -half; k <= half; ++k) sum += low[at(k)];
    for (long i = 0; i < n; ++i) {
        gain[std::size_t(i)] = sum / double(2 * half + 1);
        sum += low[at(i + half + 1)] - low[at(i - half)];
    }
    // Release, never above the ramp; a loop is run twice so its start knows
    // how the end left the gain.
    const double k = 1 - std::exp(-1.0 / (release * rate));
    double g = 1;
    for (int pass = 0; pass < (wrap ? 2 : 1); ++pass)
        for (long i = 0; i < n; ++i) {
            g = std::min(gain[std::size_t(i)], g + (1 - g) * k);
            if (pass == (wrap ? 1 : 0)) gain[std::size_t(i)] = g;
        }
    for (long i = 0; i < n; ++i)
        b[std::size_t(i)] = float(double(b[std::size_t(i)]) * gain[std::size_t(i)]);
}

// Levels of the two tracks: mixed to a peak of 0.85, then limited to the
// music's ceiling, which only the loudest beats reach; the loudness stays.
void master(Buffer& b, int rate) {
    normalize(b, 0.85);
    limit(b, kMusicCeiling, rate, true);
}

// An effect's level, as a fraction of the effect ceiling: mixed 4 dB above
// it and limited back, so the onset's first peaks give way and the body of
// the sound keeps most of its loudness.
void effectLevel(Buffer& b, int rate, double fraction) {
    const double peak = kEffectCeiling * fraction;
    normalize(b, peak * 1.6);
    limit(b, peak, rate, false);
}

// White noise from the art generator's fixed-seed source.
class Noise {
public:
    explicit Noise(const std::string& seed) : rng_(seed) {}
    double operator()() { return rng_.uniform(-1, 1); }

private:
    Rng rng_;
};

// One-pole filters, used per voice.
struct LowPass {
    double k, y = 0;
    LowPass(double cutoff, int rate) : k(1 - std::exp(-kTau * cutoff / rate)) {}
    double operator()(double x) { return y += k * (x - y); }
};
struct HighPass {
    LowPass lp;
    HighPass(double cutoff, int rate) : lp(cutoff, rate) {}
    double operator()(double x) { return x - lp(x); }
};

// ---- instruments ----------------------------------------------------------

// Wooden bar: a fundamental with a quickly dying fourth harmonic knock.
double marimba(double f, double t) {
    return std::sin(kTau * f * t) * std::exp(-t / 0.45) +
           0.35 * std::sin(kTau * 4 * f * t) * std::exp(-t / 0.04) +
           0.12 * std::sin(kTau * 10 * f * t) * std::exp(-t / 0.012);
}

// Soft bell: two-operator FM with a fading index, thinned out for high
// notes so the sidebands stay below Nyquist.
double bell(double f, double t) {
    const double index = 2.2 * std::exp(-t / 0.25) * std::min(1.0, 1200.0 / f);
    return std::sin(kTau * f * t + index * std::sin(kTau * 3.5 * f * t));
}

// Mellow square lead: a few odd harmonics (kept below Nyquist) with a
// gentle vibrato fading in after the onset.
double squareLead(double f, double t, int rate) {
    const double depth = 0.004 * std::clamp((t - 0.18) / 0.2, 0.0, 1.0);
    const double vib = depth * f / 5.5 * std::sin(kTau * 5.5 * t);  // phase deviation
    double v = 0;
    for (int h = 1; h <= 9 && h * f < rate / 2.5; h += 2)
        v += std::sin(h * (kTau * f * t + vib)) / h * (h == 1 ? 1.0 : 0.7);
    return v;
}

// Warm pad: three slightly detuned saws of few harmonics.
double pad(double f, double t) {
    double v = 0;
    for (double detune : {0.997, 1.0, 1.004})
        for (int h = 1; h <= 5; ++h)
            v += std::sin(kTau * f * detune * h * t + h * detune) / (h * h);
    return v / 3;
}

// Round bass: sine plus a touch of second harmonic, softly saturated.
double bass(double f, double t) {
    const double v = std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t) +
                     0.1 * std::sin(kTau * 3 * f * t);
    return std::tanh(1.3 * v);
}

// ---- drums ----------------------------------------------------------------

void kick(Buffer& b, long at, int rate, double gain) {
    double phase = 0;
    addVoice(b, at, long(0.35 * rate), rate, true, [&](double t) {
        const double f = 48 + 110 * std::exp(-t / 0.028);
        phase += kTau * f / rate;
        return gain * std::sin(phase) * decayEnv(t, 0.13, 0.35, 0.001);
    });
}

void snare(Buffer& b, long at, int rate, double gain, Noise& noise) {
    HighPass hp(900, rate);
    LowPass lp(7000, rate);
    addVoice(b, at, long(0.22 * rate), rate, true, [&](double t) {
        const double n = lp(hp(noise())) * decayEnv(t, 0.055, 0.22, 0.001);
        const double tone = std::sin(kTau * 190 * t) * decayEnv(t, 0.03, 0.12, 0.001);
        return gain * (0.8 * n + 0.45 * tone);
    });
}

void hat(Buffer& b, long at, int rate, double gain, Noise& noise, double len = 0.05) {
    HighPass hp(6500, rate);
    addVoice(b, at, long(len * 1.6 * rate), rate, true, [&](double t) {
        return gain * hp(noise()) * decayEnv(t, len / 3, len * 1.6, 0.0005);
    });
}

void shaker(Buffer& b, long at, int rate, double gain, Noise& noise) {
    HighPass hp(4500, rate);
    addVoice(b, at, long(0.07 * rate), rate, true, [&](double t) {
        const double env = t < 0.012 ? t / 0.012 : std::max(0.0, 1 - (t - 0.012) / 0.058);
        return gain * hp(noise()) * env * env;
    });
}

// ---- the two background tracks --------------------------------------------

struct Song {
    int rate;
    int bars;
    long samplesPerBeat;  // whole samples, so the loop is a whole number of bars
    Buffer buf;
    Song(int rate_, int bpm, int bars_) : rate(rate_), bars(bars_) {
        if ((long(rate) * 60) % bpm != 0)
            throw std::invalid_argument("tempo must give whole samples per beat");
        samplesPerBeat = long(rate) * 60 / bpm;
        buf.assign(std::size_t(samplesPerBeat * 4 * bars), 0.0f);
    }
    long eighth(double e) const { return std::lround(e * samplesPerBeat / 2.0); }
    double eighthSeconds() const { return samplesPerBeat / 2.0 / rate; }
};

struct Chord {
    int root;          // MIDI of the root in the bass octave
    int third, fifth;  // semitones above the root
};

Chord chordOf(const std::string& name) {
    // "C", "Am", "G7" (seventh ignored in the triad), "Bb", "Dm", "Em", "Gm"
    std::string root =
        name.substr(0, name.size() > 1 && (name[1] == 'b' || name[1] == '#') ? 2 : 1);
    const bool minor = name.size() > root.size() && name[root.size()] == 'm';
    int midi = parseNote(root + "2");
    if (midi < parseNote("E2")) midi += 12;  // keep the bass between E2 and D#3
    return {midi, minor ? 3 : 4, 7};
}

// Title music: bright and sparkly, C major at 120 bpm, 16 bars (32 s).
Buffer streetTrack(int rate) {
    Song s(rate, 120, 16);
    const char* chords[16] = {"C", "G", "Am", "F",  "C",  "G", "F", "G",
                              "F", "G", "Em", "Am", "Dm", "G", "C", "G"};
    const char* melody[16] = {
        "E5:2 G5:2 C6:3 B5:1",      "B5:2 A5:1 G5:1 D5:4", "C6:2 B5:1 A5:1 E5:2 A5:2",
        "G5:2 F5:1 E5:1 F5:2 A5:2", "E5:2 G5:2 C6:2 E6:2", "D6:3 C6:1 B5:2 G5:2",
        "A5:2 C6:2 F5:2 A5:2",      "G5:4 r:2 D5:1 F5:1",  "F5:2 A5:2 C6:2 A5:2",
        "B5:2 D6:2 G5:4",           "G5:2 B5:2 E5:2 G5:2", "A5:3 B5:1 C6:2 E6:2",
        "D6:2 C6:1 A5:1 F5:2 A5:2", "G5:2 B5:2 D6:2 F5:2", "E5:2 G5:2 C6:4",
        "B5:2 D6:2 G5:2 F5:2"};
    std::vector<Note> lead;
    for (int bar = 0; bar < 16; ++bar) parseLine(melody[bar], bar * 8.0, lead);

    const double e = s.eighthSeconds();
    for (const Note& n : lead) {
        const double f = midiHz(n.midi), gate = n.length * e * 0.9;
        addVoice(s.buf, s.eighth(n.start), long((gate + 0.5) * rate), rate, true, [&](double t) {
            return 0.16 * squareLead(f, t, rate) * gateEnv(t, 0.01, gate, 0.12) +
                   0.10 * bell(f * 2, t) * decayEnv(t, 0.18, gate + 0.5);
        });
    }
    Noise noise("street.mp3");
    for (int bar = 0; bar < 16; ++bar) {
        const Chord c = chordOf(chords[bar]);
        const double bar0 = bar * 8.0;
        // Pad: the triad held through the bar, tails overlapping the next.
        for (int iv : {0, c.third, c.fifth}) {
            const double f = midiHz(c.root + 24 + iv), gate = 8 * e;
            addVoice(s.buf, s.eighth(bar0), long((gate + 0.6) * rate), rate, true,
                     [&](double t) { return 0.05 * pad(f, t) * gateEnv(t, 0.25, gate, 0.6); });
        }
        // Bell arpeggio, quiet, climbing through the chord in eighths.
        const int arp[8] = {0, c.third, c.fifth, 12, c.fifth + 12, 12, c.fifth, c.third};
        for (int i = 0; i < 8; ++i) {
            const double f = midiHz(c.root + 36 + arp[i]);
            addVoice(s.buf, s.eighth(bar0 + i), long(0.6 * rate), rate, true,
                     [&](double t) { return 0.045 * bell(f, t) * decayEnv(t, 0.15, 0.6); });
        }
        // Bass: root, a pickup and the fifth.
        struct Hit {
            double at, len;
            int iv;
        };
        for (const Hit& h : {Hit{0, 3, 0}, Hit{3, 1, 0}, Hit{4, 2, 7}, Hit{6, 2, 12}}) {
            const double f = midiHz(c.root + h.iv), gate = h.len * e * 0.85;
            addVoice(s.buf, s.eighth(bar0 + h.at), long((gate + 0.1) * rate), rate, true,
                     [&](double t) { return 0.24 * bass(f, t) * gateEnv(t, 0.006, gate, 0.08); });
        }
        // Drums: kick on 1 and 3, snare on 2 and 4, hats on every eighth.
        for (int beat = 0; beat < 4; ++beat) {
            const long at = s.eighth(bar0 + beat * 2);
            if (beat % 2 == 0)
                kick(s.buf, at, rate, 0.38);
            else
                snare(s.buf, at, rate, 0.2, noise);
            hat(s.buf, at, rate, 0.05, noise);
            hat(s.buf, s.eighth(bar0 + beat * 2 + 1), rate, 0.08, noise);
        }
    }
    master(s.buf, rate);
    return s.buf;
}

// Street music: bouncy "oom-pah" with a marimba tune, F major at 126 bpm,
// 16 bars (about 30 s).
Buffer mianmomakeTrack(int rate) {
    Song s(rate, 126, 16);
    const char* chords[16] = {"F",  "Dm", "Bb", "C",  "F",  "Dm", "Gm", "C",
                              "Bb", "C",  "Am", "Dm", "Gm", "C",  "F",  "C"};
    const char* melody[16] = {"C5:1 F5:1 A5:2 G5:1 F5:1 A5:2", "D5:1 F5:1 A5:2 C6:2 A5:2",
                              "Bb5:2 A5:1 G5:1 F5:2 D5:2",     "E5:2 G5:2 C6:3 r:1",
                              "A5:1 C6:1 A5:1 F5:1 C6:2 A5:2", "F5:1 A5:1 D6:2 C6:1 A5:1 F5:2",
                              "G5:2 Bb5:2 D6:2 Bb5:2",         "C6:3 Bb5:1 A5:2 G5:2",
                              "F5:2 Bb5:2 D6:3 C6:1",          "Bb5:2 A5:1 G5:1 E5:2 C5:2",
                              "E5:2 A5:2 C6:2 E6:2",           "D6:3 C6:1 A5:2 F5:2",
                              "G5:1 A5:1 Bb5:2 D6:2 G5:2",     "E5:1 F5:1 G5:2 Bb5:2 E5:2",
                              "F5:2 A5:2 C6:2 F6:2",           "E6:2 C6:2 G5:2 E5:2"};
    std::vector<Note> tune;
    for (int bar = 0; bar < 16; ++bar) parseLine(melody[bar], bar * 8.0, tune);

    const double e = s.eighthSeconds();
    for (const Note& n : tune) {
        const double f = midiHz(n.midi);
        const double len = std::max(0.5, n.length * e + 0.35);
        addVoice(s.buf, s.eighth(n.start), long(len * rate), rate, true,
                 [&](double t) { return 0.28 * marimba(f, t) * decayEnv(t, 1.0, len, 0.002); });
        // A soft echo an eighth later, panned into the same mono mix.
        addVoice(s.buf, s.eighth(n.start + 1.0), long(len * rate), rate, true,
                 [&](double t) { return 0.07 * marimba(f, t) * decayEnv(t, 1.0, len, 0.002); });
    }
    Noise noise("mianmomake.mp3");
    for (int bar = 0; bar < 16; ++bar) {
        const Chord c = chordOf(chords[bar]);
        const double bar0 = bar * 8.0;
        // Oom: bass root on 1, fifth on 3, a walking note before the next bar.
        struct Hit {
            double at, len;
            int iv;
        };
        for (const Hit& h : {Hit{0, 2, 0}, Hit{4, 1.5, 7}, Hit{6, 1, 12}, Hit{7, 1, 7}}) {
            const double f = midiHz(c.root + h.iv), gate = h.len * e * 0.8;
            addVoice(s.buf, s.eighth(bar0 + h.at), long((gate + 0.1) * rate), rate, true,
                     [&](double t) { return 0.26 * bass(f, t) * gateEnv(t, 0.005, gate, 0.07); });
        }
        // Pah: short chord stabs on the off-beats.
        for (double at : {1.0, 3.0, 5.0, 7.0}) {
            for (int iv : {0, c.third, c.fifth}) {
                const double f = midiHz(c.root + 24 + iv), gate = e * 0.55;
                addVoice(s.buf, s.eighth(bar0 + at), long((gate + 0.12) * rate), rate, true,
                         [&](double t) {
                             return 0.045 * pad(f, t) * gateEnv(t, 0.004, gate, 0.1) +
                                    0.02 * bell(f * 2, t) * decayEnv(t, 0.06, gate + 0.12);
                         });
            }
        }
        for (int beat = 0; beat < 4; ++beat) {
            const long at = s.eighth(bar0 + beat * 2);
            if (beat % 2 == 0)
                kick(s.buf, at, rate, 0.34);
            else
                snare(s.buf, at, rate, 0.14, noise);
        }
        for (int i = 0; i < 16; ++i)  // shaker sixteenths, accents on the off-beats
            shaker(s.buf, s.eighth(bar0 + i * 0.5), rate, i % 2 ? 0.05 : 0.025, noise);
    }
    master(s.buf, rate);
    return s.buf;
}

// ---- effects ----------------------------------------------------------------

Buffer silence(int rate, double seconds) { return Buffer(std::size_t(seconds * rate), 0.0f); }

// A light "pop" for every button: a quick upward blip with a soft click.
Buffer buttonUp(int rate) {
    Buffer b = silence(rate, 0.16);
    double phase = 0;
    addVoice(b, 0, long(b.size()), rate, false, [&](double t) {
        const double f = 620 + 900 * (1 - std::exp(-t / 0.025));
        phase += kTau * f / rate;
        return (std::sin(phase) + 0.2 * std::sin(2 * phase)) * decayEnv(t, 0.035, 0.16, 0.002);
    });
    effectLevel(b, rate, 0.93);
    return b;
}

// The title's start button: a rising bell arpeggio ending in a shimmer.
Buffer buttonGo(int rate) {
    Buffer b = silence(rate, 1.0);
    const int notes[5] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
    for (int i = 0; i < 5; ++i) {
        const double f = midiHz(notes[i]);
        const double len = 1.0 - i * 0.07;
        addVoice(b, long(i * 0.07 * rate), long(len * rate), rate, false, [&](double t) {
            return (0.6 * bell(f, t) + 0.4 * std::sin(kTau * f * t)) * decayEnv(t, 0.22, len);
        });
    }
    Noise noise("buttongo.mp3");
    HighPass hp(5000, rate);
    addVoice(b, long(0.25 * rate), long(0.7 * rate), rate, false, [&](double t) {
        const double env = std::sin(M_PI * std::min(1.0, t / 0.7));
        return 0.12 * hp(noise()) * env * env;
    });
    effectLevel(b, rate, 1.0);
    return b;
}

// A cartoon hop: the pitch springs up and settles with a wobble ("boing").
Buffer jump(int rate) {
    Buffer b = silence(rate, 0.32);
    double phase = 0;
    addVoice(b, 0, long(b.size()), rate, false, [&](double t) {
        const double rise = 260 + 520 * (1 - std::exp(-t / 0.03));
        const double f = rise * (1 + 0.06 * std::sin(kTau * 18 * t) * std::exp(-t / 0.12));
        phase += kTau * f / rate;
        const double tri = 2 / M_PI * std::asin(std::sin(phase));
        return (0.7 * tri + 0.3 * std::sin(phase)) * decayEnv(t, 0.09, 0.32, 0.002);
    });
    effectLevel(b, rate, 0.93);
    return b;
}

// Opening a list: a soft wooden "tock" falling in pitch.
Buffer buttonDown(int rate) {
    Buffer b = silence(rate, 0.18);
    double phase = 0;
    addVoice(b, 0, long(b.size()), rate, false, [&](double t) {
        const double f = 380 + 560 * std::exp(-t / 0.02);
        phase += kTau * f / rate;
        return (std::sin(phase) + 0.25 * std::sin(3 * phase) * std::exp(-t / 0.01)) *
               decayEnv(t, 0.04, 0.18, 0.001);
    });
    effectLevel(b, rate, 0.93);
    return b;
}

// Putting on a garment: a twinkling run of high chimes over a light swish,
// matching the sparkles around the girl.
Buffer buttonClothes(int rate) {
    Buffer b = silence(rate, 0.8);
    const int notes[4] = {91, 95, 98, 103};  // G6 B6 D7 G7
    for (int i = 0; i < 4; ++i) {
        const double f = midiHz(notes[i]);
        const double len = 0.8 - i * 0.06;
        addVoice(b, long(i * 0.06 * rate), long(len * rate), rate, false, [&](double t) {
            return (0.5 * bell(f, t) + 0.5 * std::sin(kTau * f * t)) * decayEnv(t, 0.12, len);
        });
    }
    Noise noise("buttonclothes.wav");
    HighPass hp(2500, rate);
    LowPass lp(9000, rate);
    addVoice(b, 0, long(0.35 * rate), rate, false, [&](double t) {
        const double env = std::sin(M_PI * t / 0.35);
        return 0.25 * lp(hp(noise())) * env * env;
    });
    effectLevel(b, rate, 0.93);
    return b;
}

// Powder puff and foundation brush: soft brushing swishes, about three a
// second, long enough to last a drag; the stage stops it on release.
Buffer blush(int rate) {
    const double len = 3.0;
    Buffer b = silence(rate, len);
    Noise noise("blush.wav");
    HighPass hp(1200, rate);
    LowPass lp(5500, rate);
    LowPass lp2(5500, rate);
    addVoice(b, 0, long(b.size()), rate, false, [&](double t) {
        const double stroke = std::fmod(t, 1.0 / 3.0) * 3.0;  // 0..1 within a swish
        const double swish = std::pow(std::sin(M_PI * stroke), 2.0);
        const double edge = std::min({1.0, t / 0.05, (len - t) / 0.15});
        return lp2(lp(hp(noise()))) * (0.25 + 0.75 * swish) * edge;
    });
    effectLevel(b, rate, 0.73);
    return b;
}

// Shower: a steady rush of water with droplets plinking on top, long enough
// to last a drag; the stage stops it on release.
Buffer shower(int rate) {
    const double len = 8.0;
    Buffer b = silence(rate, len);
    Noise noise("shower.mp3");
    HighPass hp(300, rate);
    LowPass lp(3800, rate), lp2(5000, rate);
    LowPass wobble(3, rate);
    Noise slow("shower.mp3/wobble");
    addVoice(b, 0, long(b.size()), rate, false, [&](double t) {
        const double edge = std::min({1.0, t / 0.08, (len - t) / 0.3});
        const double surge = 0.85 + 0.6 * wobble(slow());
        return 0.5 * lp2(lp(hp(noise()))) * surge * edge;
    });
    // Droplets: short rising chirps at fixed pseudo-random times.
    Rng rng("shower.mp3/drops");
    for (double t0 = 0.05; t0 < len - 0.2; t0 += rng.uniform(0.03, 0.12)) {
        const double f0 = rng.uniform(1400, 3200), gain = rng.uniform(0.04, 0.12);
        const double edge = std::min({1.0, t0 / 0.08, (len - t0) / 0.3});
        double phase = 0;
        addVoice(b, long(t0 * rate), long(0.04 * rate), rate, false, [&](double t) {
            phase += kTau * f0 * (1 + 6 * t) / rate;
            return gain * edge * std::sin(phase) * decayEnv(t, 0.008, 0.04, 0.001);
        });
    }
    effectLevel(b, rate, 0.8);
    return b;
}

void add(Registry& r, const char* name, SynthFn fn) {
    Sound s;
    s.name = name;
    s.folder = kFolder;
    s.sampleRate = 44100;
    s.synth = std::move(fn);
    r.add(std::move(s));
}

}  // namespace

void registerSounds(Registry& r) {
    add(r, "buttonup.mp3", buttonUp);
    add(r, "buttongo.mp3", buttonGo);
    add(r, "jump.mp3", jump);
    add(r, "shower.mp3", shower);
    add(r, "blush.wav", blush);
    add(r, "buttonclothes.wav", buttonClothes);
    add(r, "buttondown.wav", buttonDown);
    add(r, "street.mp3", streetTrack);
    add(r, "mianmomake.mp3", mianmomakeTrack);
}

}  // namespace assetgen
