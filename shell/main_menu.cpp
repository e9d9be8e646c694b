// The main menu and its settings panel.

#include "shell/sound_toggles.h"
#include "shell/vav_class.h"

namespace pinewood {
namespace {

// Music switched on again from the panel comes back at 60, not at the 70 of `kUsualMusic` with
// which a run starts.
constexpr int kSwitchedOnMusic = 60;

}  // namespace

void VAVClass::onDown(const PointerEvent& event) {
    // A module sees to its own input, even the click that has just unloaded it.
    if (loadedObject || !event.target.onStage()) return;
    const std::string& tapped = event.target.name;
    bool answered = false;
    if (tapped == "start2") {
        createWelcome();
        (*this)["mc2"].removeFromParent();
        (*this)["bar"].removeFromParent();
    } else if (GameState == "exitScreen") {
        answered = answerExitScreen(tapped);
    } else if (GameState == "rateUs") {
        answered = answerRateScreen(tapped);
    } else if (GameState == "menu" && (reqAction.empty() || reqAction == "setting")) {
        // A pending request shuts the menu's buttons: after "credit" is asked for, more taps do
        // nothing while the panel closes. "setting" is let through because `callReqAction` leaves
        // it in place once the panel is shut.
        answered = answerMenu(tapped);
    }
    if (answered) soundController.playSound(SoundController_VAVClass::SOUND_SELECTION);
}

/// True if the button answers with a click.
bool VAVClass::answerMenu(const std::string& button) {
    static const std::map<std::string, void (*)(VAVClass&)> kButtons{
        {"BtnPlay", [](VAVClass& shell) { shell.play(); }},
        {"BtnSetting", [](VAVClass& shell) { shell.toggleSettings(); }},
        {"BtnRate", [](VAVClass& shell) { shell.request("rateUs"); }},
        {"BtnCredit", [](VAVClass& shell) { shell.request("credit"); }},
        {"BtnInstruction", [](VAVClass& shell) { shell.request("instruction"); }},
        {"BtnFacebook", [](VAVClass& shell) { shell.closeSettings(); }},
        {"BtnContact",
         [](VAVClass& shell) {
             shell.closeSettings();
             shell.links_.composeFeedback();
         }},
    };
    if (kButtons.contains(button)) {
        kButtons.at(button)(*this);
        return true;
    }
    if (button == "hitAll") closeSettings();
    if (button == "BtnMoreGames") links_.openMakersPage();
    // Every name outside the table gets here, and `flip` turns down those that are no switch. The
    // false result means no click sound.
    flipSwitch(button);
    return false;
}

void VAVClass::play() {
    settingsButton().gotoAndStop("closed");
    progress.showPopupScreen ? callPart1() : callSelection();
}

void VAVClass::toggleSettings() {
    if (settingsButton().isAt("open")) return request("setting");
    settingsButton().gotoAndStop("open");
    SoundToggles::show(settingsButton()["BtnAppear"], pack_.musicOff, pack_.soundOff);
}

/// Also while the panel is still opening: it would otherwise stop open, and a request would wait for ever.
void VAVClass::closeSettings() {
    Clip* panel = settingsButton().find("BtnAppear");
    if (panel && !panel->isAt("closing")) panel->gotoAndPlay("closing");
}

/// The action waits until the panel has closed.
void VAVClass::request(const std::string& action) {
    // Stored before the panel starts to close, since `callReqAction` takes no argument and reads
    // the action from here.
    reqAction = action;
    settingsButton().isAt("open") ? closeSettings() : callReqAction();
}

void VAVClass::callReqAction() {
    settingsButton().gotoAndStop("closed");
    // With no action, or only the toggle's own "setting", showing the button closed is all there
    // is to do.
    if (reqAction.empty() || reqAction == "setting") return;
    // Must come before the rate popup is made: it sets `GameState` to "menu", which would
    // overwrite "rateUs".
    removeExitScreen();
    // For "credit" and "instruction" `reqAction` stays set, where a module can read it through
    // `Host`.
    reqAction == "rateUs" ? createRateScreen() : callPart1();
}

void VAVClass::flipSwitch(const std::string& tapped) {
    // The old value tells which switch was flipped. Music off and on again gives `musicVol` 0,
    // then 60; if `musicOff` is unchanged it was the effects, which go to 0 or 100.
    const bool musicWasOff = pack_.musicOff;
    if (!SoundToggles::flip(tapped, pack_.musicOff, pack_.soundOff)) return;
    if (pack_.musicOff != musicWasOff) {
        pack_.musicVol = pack_.musicOff ? 0 : kSwitchedOnMusic;
    } else {
        pack_.soundVol = pack_.soundOff ? 0 : SoundSettings::kUsualEffects;
    }
    applyVolumes();
    SoundToggles::show(settingsButton()["BtnAppear"], pack_.musicOff, pack_.soundOff);
}

}  // namespace pinewood
