#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace pinewood {

/// The number, if the whole text is one.
template <typename Number, typename... Base>
std::optional<Number> readNumber(std::string_view text, Base... base) {
    Number number{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number, base...);
    return error == std::errc{} && stop == end ? std::optional(number) : std::nullopt;
}

}  // namespace pinewood
