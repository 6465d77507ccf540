// The engine's log. A line goes to the sink of the engine context current
// on the logging thread (base/engine_context.h), stderr by default; tests
// and the headless runner install a sink there to read them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace qe {

enum class LogLevel { Debug, Info, Warning, Error };

void log(LogLevel level, const std::string& line);
// printf-style debug line, as the game writes them ("touched on %d").
void logf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const std::string& line);
// printf-style warning. Its format stays one string in the binary, where a
// sentence built by appending literals is stored in word fragments.
void logWarningf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logError(const std::string& line);

// A path (or any outside text) as it goes into a message: at most
// kShownChars bytes of it, the middle cut out ("...") so that the start
// and the file name stay, and control characters escaped (\n, \t, \xNN),
// so a message is one readable line whatever the name holds.
constexpr std::size_t kShownChars = 120;
std::string shownPath(const std::string& text);

// Receives the lines of one engine context (EngineContext::setLogSink).
// Any thread may log (texture decoders only report to the engine thread,
// but tools and front ends have threads of their own), so a sink must be
// thread-safe.
using LogSink = std::function<void(LogLevel, const std::string&)>;
// Where a line goes without a sink: "[level] line" on stderr, whole lines
// whichever threads write at once.
void logToStderr(LogLevel level, const std::string& line);

}  // namespace qe
