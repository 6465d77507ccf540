// Log lines and their levels, captured for the life of the object from the
// engine context current where it is made (its pool's threads log too,
// hence the lock).
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "base/engine_context.h"
#include "base/log.h"

namespace unittest {

class LogCapture {
public:
    LogCapture() {
        old_ = context_.setLogSink([this](qe::LogLevel level, const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
            levels_.push_back(level);
        });
    }
    ~LogCapture() { context_.setLogSink(old_); }
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::vector<qe::LogLevel> levels() const {
        std::lock_guard lock(mutex_);
        return levels_;
    }
    int count(const std::string& part) const {
        int n = 0;
        for (auto& l : lines())
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

private:
    qe::EngineContext& context_ = qe::EngineContext::current();
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<qe::LogLevel> levels_;
    qe::LogSink old_;
};

}  // namespace unittest
