#include "base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace qe {

namespace {

// Texture workers may log while the engine thread does, so the sink is
// guarded; it is called outside the lock so a sink may log in turn.
std::mutex& sinkMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}

LogSink& currentSink() {
    static LogSink* sink = new LogSink;
    return *sink;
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

void log(LogLevel level, const std::string& line) {
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        sink = currentSink();
    }
    if (sink) {
        sink(level, line);
        return;
    }
    std::lock_guard<std::mutex> lock(sinkMutex());
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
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

void logWarningf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    log(LogLevel::Warning, line);
}

void logWarning(const std::string& line) { log(LogLevel::Warning, line); }

void logError(const std::string& line) { log(LogLevel::Error, line); }

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace qe
