// The two popups of the main menu: rating the game, and leaving it.

#include "shell/vav_class.h"

namespace pinewood {
namespace {

constexpr float kExitPanelY = 265;
constexpr double kSlideSeconds = 0.6;
constexpr float kDimmerAlpha = 0.9F;
constexpr double kDimSeconds = 0.2;

}  // namespace

void VAVClass::createRateScreen() {
    GameState = "rateUs";
    rateScreen = stage().make("shell/RateScreen");
    rateScreen->moveTo(kStageRect.centre());
    addChild(rateScreen);
    rateScreen->gotoAndPlay(2);
}

bool VAVClass::answerRateScreen(const std::string& button) {
    if (button == "BtnYes") {
        links_.setPortal(kPortal);
        // If the link is refused the popup stays up, with no click, and can be tapped again.
        if (!links_.getGameLink(kProductKey)) return false;
    } else if (button != "BtnNo" && button != "BtnBack") {
        return false;
    }
    rateScreen->gotoAndPlay("ratePlay2");
    return true;
}

// Needs a rate popup on show. The request that opened it is still in `reqAction`, and unless that
// is cleared `onDown` ignores the menu's buttons.
void VAVClass::removeRateScreen() {
    rateScreen->removeFromParent();
    rateScreen = nullptr;
    reqAction.clear();
    GameState = "menu";
}

void VAVClass::callExitScreen() {
    GameState = "exitScreen";
    exitScreen = stage().make("shell/ExitScreen_VAVClass");
    addChild(exitScreen);
    // Answers count only once the panel has finished its slide of 0.6 seconds; the dimmer, done
    // after 0.2, has no say.
    const auto exitComplete = [this] { canClick = true; };
    stage().tweens.start(
        (*exitScreen)["exitpopup"],
        {.y = kExitPanelY, .seconds = kSlideSeconds, .ease = Ease::Back, .done = exitComplete});
    stage().tweens.start((*exitScreen)["blackPatch"],
                         {.alpha = kDimmerAlpha, .seconds = kDimSeconds, .ease = Ease::Back});
}

bool VAVClass::answerExitScreen(const std::string& button) {
    if (!canClick || (button != "btnYes" && button != "btnNo")) return false;
    button == "btnYes" ? closeGame(true) : removeExitScreen();
    return true;
}

void VAVClass::removeExitScreen() {
    // `callReqAction` may come here with no exit popup open, hence the test.
    if (exitScreen) exitScreen->removeFromParent();
    exitScreen = nullptr;
    // Shut again so that the next popup also waits for its slide.
    canClick = false;
    GameState = "menu";
}

}  // namespace pinewood
