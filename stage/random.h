#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>

namespace pinewood {

/// The story's only source of chance. The same seed gives the same numbers with any standard library.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    /// From 0 up to, but not including, 1.
    double unit() { return static_cast<double>(engine_()) / (static_cast<double>(std::mt19937::max()) + 1); }
    std::size_t index(std::size_t size) {
        return static_cast<std::size_t>(unit() * static_cast<double>(size));
    }
    /// Both ends included.
    int between(int least, int most) { return least + static_cast<int>(unit() * (most - least + 1)); }

    template <typename List>
    void shuffle(List& list) {
        for (std::size_t left = list.size(); left > 1; --left) std::swap(list[left - 1], list[index(left)]);
    }

private:
    std::mt19937 engine_;
};

}  // namespace pinewood
