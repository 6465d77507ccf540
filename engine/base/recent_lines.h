// A history of event lines that keeps only the most recent ones, so a
// session of any length costs the same memory (the calls to the host and
// to the recording audio backend, the headless runner's log). Lines are
// numbered from the first one ever added; a reader that keeps the number
// it stopped at gets the lines since then, as many as are still kept.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace qe {

class RecentLines {
public:
    explicit RecentLines(std::size_t keep) : keep_(keep ? keep : 1) {}

    void push(std::string line) {
        lines_.push_back(std::move(line));
        if (lines_.size() > keep_) {
            lines_.pop_front();
            ++dropped_;
        }
    }
    // Lines ever added.
    std::size_t total() const { return dropped_ + lines_.size(); }
    // The kept lines numbered `from` and later, oldest first.
    std::vector<std::string> since(std::size_t from) const {
        const std::size_t skip = from > dropped_ ? from - dropped_ : 0;
        if (skip >= lines_.size()) return {};
        return {lines_.begin() + long(skip), lines_.end()};
    }
    // Every kept line, oldest first.
    std::vector<std::string> kept() const { return {lines_.begin(), lines_.end()}; }
    const std::string& back() const { return lines_.back(); }
    bool empty() const { return lines_.empty(); }
    void clear() {
        lines_.clear();
        dropped_ = 0;
    }

private:
    std::size_t keep_;
    std::size_t dropped_ = 0;
    std::deque<std::string> lines_;
};

}  // namespace qe
