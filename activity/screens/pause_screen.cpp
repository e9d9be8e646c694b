/*
 * Lays the pause menu over a level, with a hand that follows the pointer, and turns each tap into
 * a call on the module or a change of its sound switches. The switches live in the module's state,
 * so a change outlasts this screen.
 */
#include "activity/screens/pause_screen.h"

#include "activity/activity_module.h"
#include "shell/sound_toggles.h"

namespace pinewood {

PauseScreen::PauseScreen(ActivityModule& module)
    : Clip(module.stage(), "activity/PauseScreen"), module_(module) {
    listen(Pointer::Click, [this](const PointerEvent& event) { handleClick(event.target.name); });
    SoundToggles::show(*this, module.state().musicOff, module.state().soundOff);
    stage().startDrag((*this)["bigHand"]);
    showHand();
    // Checked every frame, as the player may change between mouse and finger during the pause.
    listenToFrames([this] { showHand(); });
}

void PauseScreen::showHand() {
    (*this)["bigHand"].visible = !stage().pointerIsFinger();
}

void PauseScreen::handleClick(const std::string& tapped) {
    ActivityState& state = module_.state();
    if (tapped == "btnPlay") {
        module_.unpauseGame();
    } else if (tapped == "BtnHome") {
        // The pause ends before the module leaves, and the click comes last, as nothing is heard
        // while paused.
        module_.unpauseGame();
        module_.leaveForMenu();
        module_.playClick();
    } else if (tapped == "button_FB") {
        module_.host().links().openFBURL();
    } else if (tapped == "quartoplay") {
        module_.host().links().openMainSiteURL();
    } else if (SoundToggles::flip(tapped, state.musicOff, state.soundOff)) {
        // All is silent during the pause, so the switches are heard only when it ends.
        SoundToggles::show(*this, state.musicOff, state.soundOff);
    }
}

}  // namespace pinewood
