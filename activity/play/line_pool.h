#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "stage/random.h"

namespace pinewood {

/// Lines of which none comes again before all have been said.
class LinePool {
public:
    LinePool(std::initializer_list<const char*> lines) : all_(lines.begin(), lines.end()), left_(all_) {}

    std::string next() { return take(0); }
    std::string draw(Random& random) { return take(random.index(left_.size())); }
    /// The next line is this one, and then the whole list again.
    void startWith(std::string line) { left_ = {std::move(line)}; }

private:
    std::string take(std::size_t index) {
        std::string line = left_.at(index);
        left_.erase(left_.begin() + static_cast<std::ptrdiff_t>(index));
        if (left_.empty()) left_ = all_;
        return line;
    }

    std::vector<std::string> all_;
    std::vector<std::string> left_;
};

}  // namespace pinewood
