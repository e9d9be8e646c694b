#pragma once

#include <map>
#include <string>
#include <string_view>

namespace pinewood {

constexpr std::string_view kProductKey = "MRPinewood";
/// The portal code of this build's flavour.
constexpr std::string_view kPortal = "GP";

/// Addresses by name. What is not there reads as empty.
struct Addresses : std::map<std::string, std::string, std::less<>> {
    using map::map;

    std::string operator()(std::string_view name) const {
        const auto found = find(name);
        return found == end() ? "" : found->second;
    }
};

/// Where each of the maker's games is found, by game key and then by portal code.
struct GameURL {
    std::map<std::string, Addresses, std::less<>> gamesurls;

    std::string cell(std::string_view game, std::string_view portal) const {
        const auto row = gamesurls.find(game);
        return row == gamesurls.end() ? "" : row->second(portal);
    }
};

struct LinkSettings {
    Addresses pages;
    GameURL gameURLS;

    /// Those of the file that the CMake option PINEWOOD_ADDRESSES names.
    static LinkSettings ofThisBuild();
};

}  // namespace pinewood
