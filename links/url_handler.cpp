/*
 * Chooses which outside page a button opens, by portal, game or category, and passes it to the
 * device. setPortal fills the stored pages that several of the openers read later; before it is
 * called those are empty, and opening them does nothing.
 */
#include "links/url_handler.h"

#include <array>

#include "platform/sequences.h"

namespace pinewood {
namespace {

/// The settings that a portal code selects; null leaves a page as it is.
struct Portal {
    std::string_view code;
    const char* moreGames;
    const char* addGames;
    const char* home;
    const char* social;
};

// The second web portal's more-games page belongs to a category, and this game has none, so it is the
// portal's home.
constexpr std::array<Portal, 5> kPortals{{
    {"PWA", "PWAMore", "PWAAddGames", "PWALogo", "PWAFBLogo"},
    {"PWC", "PWCLogo", "PWCAddGames", "PWCLogo", "PWCFBLogo"},
    {"GP", "GPMore", nullptr, "PWCLogo", nullptr},
    {"APPS", "APPSMore", nullptr, "PWCLogo", nullptr},
    {"AZS", "AZSMore", nullptr, "PWCLogo", nullptr},
}};

constexpr std::array<std::string_view, 9> kCategories{
    "doctor", "pet", "baby-care", "grooming", "learning", "preschool", "kids", "party", "adventure"};

}  // namespace

URLHandler::URLHandler(Device& device, LinkSettings settings)
    : device_(device), settings_(std::move(settings)) {}

void URLHandler::setPortal(std::string_view portalName) {
    PORTAL = portalName;
    const auto* portal = seq::find(kPortals, portalName, &Portal::code);
    // An unknown code stays in PORTAL and is used for looking up games, while the four pages keep
    // their values.
    if (portal == kPortals.end()) return;
    const auto select = [this](std::string& page, const char* setting) {
        // Null leaves the page alone, but a name that the settings lack empties it.
        if (setting) page = settings_.pages(setting);
    };
    select(playmoregamesURL, portal->moreGames);
    select(addgamesURL, portal->addGames);
    select(mainsiteURL, portal->home);
    select(FBURL, portal->social);
}

bool URLHandler::getGameLink(std::string_view gamename) const {
    return openEither(settings_.gameURLS.cell(gamename, PORTAL), playmoregamesURL);
}

bool URLHandler::openPlayMoreGames(std::string_view categoryName) const {
    std::string page = PORTAL == "PWA" && categoryName == "mirel" ? settings_.pages("PWAMore") : "";
    if (PORTAL == "PWC" && !mainsiteURL.empty() &&
        seq::find(kCategories, categoryName) != kCategories.end()) {
        // On PWC, "pet" leads to the home page followed by "/pet-games". A category outside the
        // list leaves `page` empty, so the main site opens.
        page = mainsiteURL + "/" + std::string(categoryName) + "-games";
    }
    return openEither(page, mainsiteURL);
}

bool URLHandler::openGooglePlayBtn(std::string_view gamename) const {
    // The second page is tried when the device refuses the first.
    return open(settings_.gameURLS.cell(gamename, "GP")) || open(settings_.pages("GPMore"));
}

bool URLHandler::openApplePlayBtn(std::string_view gamename) const {
    return openEither(settings_.gameURLS.cell(gamename, "APPS"), settings_.pages("APPSMore"));
}

void URLHandler::openPictureAuthorURL(std::string_view url) const {
    // Six characters give substr(1, 3), the middle three. With fewer than three, the unsigned
    // subtraction would wrap round, hence the check.
    if (url.size() > 3) open(std::string(url.substr(1, url.size() - 3)));
}

void URLHandler::composeFeedback() const {
    const std::string recipient = settings_.pages("feedback");
    // The recipient is checked before "mailto:" is added, as the joined text is never empty.
    if (!recipient.empty()) open("mailto:" + recipient + "?subject=Feedback%20-%20Mirel%20Pinewood");
}

}  // namespace pinewood
