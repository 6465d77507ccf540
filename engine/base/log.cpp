#include "base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "base/engine_context.h"

namespace qe {

namespace {

// stderr is the process's, whichever context writes: one line at a time.
// Never destroyed, so a line logged from a static's destructor still goes.
std::mutex& stderrMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "log";
}

}  // namespace

void logToStderr(LogLevel level, const std::string& line) {
    std::lock_guard<std::mutex> lock(stderrMutex());
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}

void log(LogLevel level, const std::string& line) {
    if (EngineContext* context = EngineContext::currentOrNull())
        context->log(level, line);
    else
        logToStderr(level, line);
}

namespace {
std::string vformat(const char* fmt, va_list args) {
    char small[256];
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(small, sizeof small, fmt, args);
    std::string line;
    if (n < 0) {
        line = fmt;  // a broken format still leaves a trace of what was meant
    } else if (std::size_t(n) < sizeof small) {
        line.assign(small, std::size_t(n));
    } else {
        line.resize(std::size_t(n) + 1);
        std::vsnprintf(line.data(), line.size(), fmt, again);
        line.resize(std::size_t(n));
    }
    va_end(again);
    // A line is a line: a trailing newline of a printf habit is dropped.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}
}  // namespace

void logf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    log(LogLevel::Debug, line);
}

std::string shownPath(const std::string& text) {
    // Cut first, on character boundaries (never inside a UTF-8 sequence),
    // then escape, so an escape is never cut in half.
    std::string kept = text;
    if (text.size() > kShownChars) {
        auto continuation = [&](std::size_t i) { return (text[i] & 0xC0) == 0x80; };
        std::size_t head = kShownChars / 3, tail = text.size() - (kShownChars - head - 3);
        while (head > 0 && continuation(head)) --head;
        while (tail < text.size() && continuation(tail)) ++tail;
        kept = text.substr(0, head) + "..." + text.substr(tail);
    }
    std::string out;
    out.reserve(kept.size());
    for (char ch : kept) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7f) {
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

void logWarningf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    log(LogLevel::Warning, line);
}

void logWarning(const std::string& line) { log(LogLevel::Warning, line); }

void logError(const std::string& line) { log(LogLevel::Error, line); }

}  // namespace qe
