#pragma once

#include "links/link_settings.h"
#include "platform/platform.h"

namespace pinewood {

/// The one place that knows the outside pages and opens them. An empty address opens nothing.
/// What returns a result is false only if the device refused the page.
class URLHandler {
public:
    URLHandler(Device& device, LinkSettings settings);

    /// Selects the pages of a portal code. A page that the code does not set stays as it was.
    void setPortal(std::string_view portalName);

    /// The game's page on the current portal, or else that portal's more-games page.
    bool getGameLink(std::string_view gamename) const;
    bool openPlayMoreGames(std::string_view categoryName) const;
    bool openGooglePlayBtn(std::string_view gamename) const;
    bool openApplePlayBtn(std::string_view gamename) const;
    void openAPKMoreGames() const { open(playmoregamesURL); }
    void openSiteURL() const { open(PORTAL.empty() ? "" : settings_.pages("siteURL")); }
    void openAddMoreGames() const { open(addgamesURL); }
    void openMainSiteURL() const { open(mainsiteURL); }
    void openFBURL() const { open(FBURL); }
    /// `url` comes with one character before the address and two after it.
    void openPictureAuthorURL(std::string_view url) const;

    /// The page of the menu's more-games button, whatever the portal.
    void openMakersPage() const { open(settings_.pages("GPMore")); }
    /// An empty mail to the maker.
    void composeFeedback() const;

private:
    bool open(const std::string& address) const { return address.empty() || device_.open(address); }
    bool openEither(const std::string& address, const std::string& otherwise) const {
        return open(address.empty() ? otherwise : address);
    }

    Device& device_;
    LinkSettings settings_;
    std::string PORTAL;
    std::string playmoregamesURL;
    std::string addgamesURL;
    std::string mainsiteURL;
    std::string FBURL;
};

}  // namespace pinewood
