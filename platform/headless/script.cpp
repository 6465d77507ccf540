#include "platform/headless/script.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace headless {

namespace {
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

bool parseNumber(const std::string& word, float& out) {
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0' || !std::isfinite(v)) return false;
    out = float(v);
    return true;
}
}  // namespace

bool parseScript(const std::string& text, std::vector<Command>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why + ": '" + raw + "'";
            return false;
        };
        auto it = syntax().find(w[0]);
        if (it == syntax().end()) return fail("unknown command '" + w[0] + "'");
        const Syntax& s = it->second;
        std::size_t expected = 1 + s.numbers + (s.file ? 1 : 0);
        if (w.size() != expected)
            return fail("'" + w[0] + "' takes " + std::to_string(expected - 1) + " argument(s)");
        Command c{s.kind, lineNo, {}, {}};
        for (int i = 0; i < s.numbers; ++i)
            if (!parseNumber(w[1 + i], c.args[i])) return fail("not a number: '" + w[1 + i] + "'");
        if ((s.kind == Command::Wait && c.args[0] < 0) ||
            (s.kind == Command::Drag && c.args[4] < 0))
            return fail("negative duration");
        if (s.file) c.file = w[1];
        out.push_back(std::move(c));
    }
    return true;
}

}  // namespace headless
