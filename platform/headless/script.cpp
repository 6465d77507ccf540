/*
 * Turns the text of a play script into a list of commands, one line at a time. Each line loses its
 * comment, is split at blanks and is looked up in a table that says which arguments the command
 * takes. Numbers pass a strict decimal check and range limits before they are stored as floats.
 * The first bad line ends the parse with a message that gives its line number.
 */
#include "platform/headless/script.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace headless {

namespace {
// What one command takes: `numbers` numeric arguments, or a file name if `file` is set. `numbers`
// must stay within the five slots of Command::args, because the parser fills them by index.
struct Syntax {
    Command::Kind kind;
    int numbers;
    bool file;
};

const std::map<std::string, Syntax>& syntax() {
    static const std::map<std::string, Syntax> table = {
        {"wait", {Command::Wait, 1, false}},
        {"tap", {Command::Tap, 2, false}},
        {"down", {Command::Down, 2, false}},
        {"move", {Command::Move, 2, false}},
        {"up", {Command::Up, 2, false}},
        {"drag", {Command::Drag, 5, false}},
        {"back", {Command::Back, 0, false}},
        {"background", {Command::Background, 0, false}},
        {"foreground", {Command::Foreground, 0, false}},
        {"shot", {Command::Shot, 0, true}},
        {"state", {Command::State, 0, false}},
    };
    return table;
}

// Decimal only: [-]digits[.digits][(e|E)[+|-]digits], at least one digit
// before the exponent. strtod alone would also take hex floats, "inf",
// "nan" and leading blanks, and stop silently at a NUL.
bool decimal(const std::string& w) {
    std::size_t i = 0, n = w.size(), digits = 0;
    // A leading '+' is refused: no digit has been counted when the scan stops at it.
    if (i < n && w[i] == '-') ++i;
    for (; i < n && w[i] >= '0' && w[i] <= '9'; ++i) ++digits;
    // Digits on one side of the point are enough: "5." and ".5" pass, "." alone does not.
    if (i < n && w[i] == '.')
        for (++i; i < n && w[i] >= '0' && w[i] <= '9'; ++i) ++digits;
    if (digits == 0) return false;
    if (i < n && (w[i] == 'e' || w[i] == 'E')) {
        ++i;
        if (i < n && (w[i] == '+' || w[i] == '-')) ++i;
        std::size_t expDigits = 0;
        for (; i < n && w[i] >= '0' && w[i] <= '9'; ++i) ++expDigits;
        if (expDigits == 0) return false;
    }
    // Leftover characters fail the word: for "1.5x" the scan stops at 3 while n is 4.
    return i == n;
}

bool parseNumber(const std::string& word, double& out) {
    if (!decimal(word)) return false;
    out = std::strtod(word.c_str(), nullptr);
    // "1e999" is well formed, but strtod returns infinity for it, so it is refused here.
    return std::isfinite(out);
}

// At most this much of a bad line goes into the message, with control bytes
// shown as '?': a message is one short line whatever the script holds.
constexpr std::size_t kEchoChars = 60;

std::string echo(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kEchoChars; ++i) {
        // Unsigned, so that bytes from 0x80 up (UTF-8 text) do not compare as negative and turn
        // into '?'.
        unsigned char c = static_cast<unsigned char>(text[i]);
        out += c < 0x20 || c == 0x7f ? '?' : char(c);
    }
    if (text.size() > kEchoChars) out += "...";
    return out;
}

// Counting '\r' as blank lets lines that end in CR LF parse like those that end in LF.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}
}  // namespace

// Appends to `out` without clearing it; after a failure the commands from earlier lines are still
// there.
bool parseScript(const std::string& text, std::vector<Command>& out, std::string& error) {
    // A byte-order mark from an editor is not part of the first line.
    std::size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int lineNo = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        std::string raw = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why + ": '" + echo(raw) + "'";
            return false;
        };
        if (raw.find('\0') != std::string::npos) return fail("NUL byte in the line");
        // A '#' cuts the line even inside a word, so a file name cannot contain one.
        std::string code = raw.substr(0, raw.find('#'));
        std::vector<std::string> w = words(code);
        if (w.empty()) continue;
        auto it = syntax().find(w[0]);
        if (it == syntax().end()) return fail("unknown command '" + echo(w[0]) + "'");
        const Syntax& s = it->second;
        // The command word counts too: "drag" needs 1 + 5 = 6 words, "shot" 1 + 0 + 1 = 2.
        std::size_t expected = 1 + s.numbers + (s.file ? 1 : 0);
        if (w.size() != expected)
            return fail("'" + w[0] + "' takes " + std::to_string(expected - 1) + " argument(s)");
        Command c{s.kind, lineNo, {}, {}};
        for (int i = 0; i < s.numbers; ++i) {
            double v = 0;
            if (!parseNumber(w[1 + i], v)) return fail("not a number: '" + echo(w[1 + i]) + "'");
            const bool duration =
                (s.kind == Command::Wait && i == 0) || (s.kind == Command::Drag && i == 4);
            if (duration && v < 0) return fail("negative duration");
            if (duration && v > kMaxSeconds)
                return fail("duration over " + std::to_string(int(kMaxSeconds)) + " s");
            if (!duration && std::fabs(v) > kMaxCoordinate) return fail("coordinate out of range");
            c.args[i] = float(v);
        }
        // The name is at w[1] because the one command with a file takes no numbers.
        if (s.file) c.file = w[1];
        out.push_back(std::move(c));
    }
    return true;
}

}  // namespace headless
