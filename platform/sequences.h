#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

// Searches and sorts over a whole container, each with an optional projection of its elements. The standard
// library's range algorithms are missing from some of the libraries the game is built with, so these stand in
// for the few that are used.
namespace pinewood::seq {

/// The element itself.
struct Itself {
    template <typename T>
    constexpr T&& operator()(T&& element) const noexcept {
        return std::forward<T>(element);
    }
};

template <typename Range, typename Value, typename Projection = Itself>
constexpr auto find(Range&& range, const Value& value, Projection projection = {}) {
    return std::find_if(std::begin(range), std::end(range),
                        [&](const auto& element) { return std::invoke(projection, element) == value; });
}

template <typename Range, typename Predicate>
constexpr auto findIf(Range&& range, Predicate predicate) {
    return std::find_if(std::begin(range), std::end(range), predicate);
}

template <typename Range, typename Value, typename Projection = Itself>
constexpr std::ptrdiff_t count(const Range& range, const Value& value, Projection projection = {}) {
    return std::count_if(std::begin(range), std::end(range),
                         [&](const auto& element) { return std::invoke(projection, element) == value; });
}

template <typename Range, typename Predicate>
constexpr bool anyOf(const Range& range, Predicate predicate) {
    return std::any_of(std::begin(range), std::end(range), predicate);
}

template <typename Range, typename Predicate>
constexpr bool noneOf(const Range& range, Predicate predicate) {
    return std::none_of(std::begin(range), std::end(range), predicate);
}

/// The first element whose projection is not below the value, in a range sorted by that projection.
template <typename Range, typename Value, typename Projection = Itself>
constexpr auto lowerBound(Range&& range, const Value& value, Projection projection = {}) {
    return std::lower_bound(
        std::begin(range), std::end(range), value,
        [&](const auto& element, const Value& v) { return std::invoke(projection, element) < v; });
}

/// The first element whose projection is above the value, in a range sorted by that projection.
template <typename Range, typename Value, typename Projection = Itself>
constexpr auto upperBound(Range&& range, const Value& value, Projection projection = {}) {
    return std::upper_bound(
        std::begin(range), std::end(range), value,
        [&](const Value& v, const auto& element) { return v < std::invoke(projection, element); });
}

/// Sorts by the projection; equal elements keep their order only in stableSort.
template <typename Range, typename Projection = Itself, typename Order = std::less<>>
void sort(Range& range, Projection projection = {}, Order order = {}) {
    std::sort(std::begin(range), std::end(range), [&](const auto& a, const auto& b) {
        return order(std::invoke(projection, a), std::invoke(projection, b));
    });
}

template <typename Range, typename Projection = Itself, typename Order = std::less<>>
void stableSort(Range& range, Projection projection = {}, Order order = {}) {
    std::stable_sort(std::begin(range), std::end(range), [&](const auto& a, const auto& b) {
        return order(std::invoke(projection, a), std::invoke(projection, b));
    });
}

}  // namespace pinewood::seq
