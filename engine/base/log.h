// The engine's one log. Lines go to stderr by default; tests and the
// headless runner install a sink to read them.
#pragma once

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

using LogSink = std::function<void(LogLevel, const std::string&)>;
// Replaces the sink (an empty one restores stderr). Returns the previous one.
// Any thread may log (texture decoders only report to the engine thread,
// but tools and front ends have threads of their own), so a sink must be
// thread-safe.
LogSink setLogSink(LogSink sink);

}  // namespace qe
