/*
 * Reads the addresses from a JSON text that is built into the program, and sorts them into pages
 * and rows for each game.
 */
#include "links/link_settings.h"

#include <nlohmann/json.hpp>

namespace pinewood {
namespace {

constexpr const char* kSettings =
#include "addresses.inc"
    ;

Addresses textsOf(const nlohmann::json& object) {
    Addresses addresses;
    for (const auto& [name, value] : object.items()) {
        // Skips whatever is not text, so the nested "games" object does not become a page.
        if (value.is_string()) addresses[name] = value;
    }
    return addresses;
}

}  // namespace

LinkSettings LinkSettings::ofThisBuild() {
    const auto all = nlohmann::json::parse(kSettings);
    LinkSettings settings{.pages = textsOf(all)};
    for (const auto& [game, row] : all.at("games").items()) settings.gameURLS.gamesurls[game] = textsOf(row);
    return settings;
}

}  // namespace pinewood
