/*
 * Lets a URLHandler open its links on a headless device and reads back the addresses the device
 * was asked for. The settings come from namedPages, whose addresses tell which setting was used;
 * pagesAfter applies a sequence of portal codes and turns the opened addresses back into those
 * names.
 */
#include "links/url_handler.h"

#include <gmock/gmock.h>

#include "platform/headless/headless_platform.h"

namespace pinewood {
namespace {

using testing::ElementsAre;

constexpr std::string_view kSite = "https://example.org/";

/// Each page's address ends in the name of its setting.
LinkSettings namedPages() {
    LinkSettings settings;
    for (const char* name : {"PWAMore", "PWAAddGames", "PWALogo", "PWAFBLogo", "PWCAddGames", "PWCLogo",
                             "PWCFBLogo", "GPMore", "APPSMore", "AZSMore"})
        settings.pages[name] = std::string(kSite) + name;
    settings.pages["feedback"] = "maker@example.org";
    // GP has a page of the game's own, while the empty entry for APPS must count as none, so that
    // APPS falls back to APPSMore.
    settings.gameURLS.gamesurls["MRPinewood"] = {{"GP", std::string(kSite) + "own"}, {"APPS", ""}};
    return settings;
}

/// The settings behind the game's page, the site home, the add-games page and the social page, if they open.
std::string pagesAfter(const std::vector<const char*>& portals, LinkSettings settings = namedPages()) {
    HeadlessDevice device;
    URLHandler links(device, std::move(settings));
    for (const char* portal : portals) links.setPortal(portal);
    EXPECT_TRUE(links.getGameLink(kProductKey));
    links.openMainSiteURL();
    links.openAddMoreGames();
    links.openFBURL();
    std::string names;
    for (const std::string& address : device.opened)
        names += (names.empty() ? "" : " ") + address.substr(kSite.size());
    return names;
}

TEST(Links, APortalCodeSelectsItsPagesAndLeavesTheOthers) {
    // Codes apply in turn. After PWA, GP changes the game's page and the home, but PWA's add-games
    // and social pages stay.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{}, ""},
        {{"GP"}, "own PWCLogo"},
        {{"APPS"}, "APPSMore PWCLogo"},
        {{"AZS"}, "AZSMore PWCLogo"},
        {{"PWA"}, "PWAMore PWALogo PWAAddGames PWAFBLogo"},
        {{"PWC"}, "PWCLogo PWCLogo PWCAddGames PWCFBLogo"},
        {{"PWA", "GP"}, "own PWCLogo PWAAddGames PWAFBLogo"},
        {{"GP", "gp"}, "GPMore PWCLogo"},
    };
    for (const auto& [portals, pages] : cases)
        EXPECT_EQ(pagesAfter(portals), pages) << testing::PrintToString(portals);
}

TEST(Links, AnEmptyAddressOpensNothingAndIsNoRefusal) {
    // With no settings the links still report success, which pagesAfter itself expects of
    // getGameLink.
    EXPECT_EQ(pagesAfter({"PWA", "GP"}, {}), "");
}

TEST(Links, ARefusalIsToldToTheCaller) {
    HeadlessDevice device;
    device.refusesLinks = true;
    URLHandler links(device, namedPages());
    links.setPortal(kPortal);
    EXPECT_FALSE(links.getGameLink(kProductKey));
}

TEST(Links, FeedbackIsAMailWithItsSubjectIfThereIsARecipient) {
    HeadlessDevice device;
    // Empty settings name no recipient, so this call must add nothing to the single address
    // expected below.
    URLHandler(device, {}).composeFeedback();
    URLHandler(device, namedPages()).composeFeedback();
    EXPECT_THAT(device.opened,
                ElementsAre("mailto:maker@example.org?subject=Feedback%20-%20Mirel%20Pinewood"));
}

}  // namespace
}  // namespace pinewood
