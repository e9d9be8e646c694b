// The shell's start, its modules, and the device's events.

#include "shell/vav_class.h"

#include <system_error>
#include <utility>

namespace pinewood {

// The handle taken on `btn_Games` keeps the menu's buttons alive while a module has the screen:
// `completeHandler` takes them out of the tree and `createWelcome` puts the same clip back.
VAVClass::VAVClass(Stage& stage, const Platform& platform, ModuleLoader& loader, LinkSettings links)
    : Clip(stage, "shell/VAVClass"),
      platform_(platform),
      loader_(loader),
      store_(platform.store, platform.device),
      links_(platform.device, std::move(links)),
      soundController(stage, platform.sound),
      btn_Games((*this)["btn_Games"].handle()) {
    listen(Pointer::Click, [this](const PointerEvent& event) { onDown(event); });
    on("callReqAction", [this] { callReqAction(); });
    on("removeRateScreen", [this] { removeRateScreen(); });
    if (platform_.analytics) platform_.analytics->screenView(kProductKey);
    applyVolumes();
    // Both copies start equal, so the first `forgetUnsaved` goes back to the loaded record and not
    // to a blank one.
    asked_ = progress = store_.load();
    store_.save(progress);
    showNotice();
}

void VAVClass::showNotice() {
    Clip& notice = (*this)["notice"];
    notice.setText(std::string(store_.notice()));
    if (store_.notice().empty()) {
        notice.hide();
    } else {
        notice.show();
    }
}

// Later changes to `progress` stay out of the copy until this is called again. Several calls
// before `saveIfDue` end in one write of the latest copy.
void VAVClass::updateSharedObject() {
    asked_ = progress;
    due_ = true;
}

// Writes `asked_` and not `progress`, which may hold a level half played. The flag is cleared
// before the write, so one request leads to one attempt.
void VAVClass::saveIfDue() {
    if (!std::exchange(due_, false)) return;
    store_.save(asked_);
    showNotice();
}

void VAVClass::setHandArray() {
    progress.handArray = levelsToSuggest(progress);
    updateSharedObject();
}

void VAVClass::trackScreen(std::string_view screentype) {
    if (platform_.analytics) platform_.analytics->screenView("Pinewood" + std::string(screentype));
}

// `removeGame` comes first, as it settles the progress and the sound settings of the module that
// is leaving. The notice is raised last, or the buttons just added would cover it.
void VAVClass::createWelcome() {
    removeGame();
    GameState = "menu";
    reqAction.clear();
    soundController.playMusic(SoundController_VAVClass::MUSIC_WELCOME);
    addChild(btn_Games);
    (*this)["notice"].raise();
}

// `GameState` keeps its old value until the module has loaded; the new one waits in `classState_`.
void VAVClass::switchTo(const std::string& name, const std::string& state) {
    removeGame();
    if (reqAction != "credit" && reqAction != "instruction") soundController.stopMusic();
    soundSettings = pack_;
    // A load under way ends with the module it was begun for.
    if (!classname.empty()) return;
    classname = name;
    classState_ = state;
    completeHandler();
}

void VAVClass::completeHandler() {
    if (classname.empty()) return;
    // Whatever goes wrong with a module's files, the child is back in the menu.
    try {
        if (!loader_.isAtHand(classname, progress.currentLevel)) return;
        // The name is cleared before the module runs, so a `switchTo` from within `Main` is not
        // turned away as a second load.
        const std::string name = std::exchange(classname, {});
        loadedObject = loader_.load(name).instantiate(*this);
        GameState = classState_;
        addChild(loadedObject);
        btn_Games->removeFromParent();
        loadedObject->setPortal(kPortal);
        loadedObject->Main();
    } catch (const std::exception& error) {
        // If `isAtHand` threw, the name is still set, and `switchTo` would refuse every later
        // module.
        classname.clear();
        // The module is dropped here without `resetAll`, since it may be only half started;
        // `removeGame` then finds none and only takes the progress back.
        if (loadedObject) loadedObject->removeFromParent();
        loadedObject = nullptr;
        reportFailedLoad(error);
        createWelcome();
    }
}

void VAVClass::reportFailedLoad(const std::exception& error) {
    const auto* refusal = dynamic_cast<const std::system_error*>(&error);
    const bool refused = refusal && refusal->code() == std::errc::permission_denied;
    (*this)["gtext"].setText(refused ? "secrity load failed" : "load failed");
    platform_.device.report(std::string("Cannot load the specified file. (") + error.what() + ")");
}

// The module's sound switches are carried back to the menu's copy before it goes.
void VAVClass::removeGame() {
    if (loadedObject) {
        pack_ = soundSettings;
        loadedObject->clearGraphics();
        loadedObject->resetAll();
        loadedObject->removeFromParent();
        loadedObject = nullptr;
    }
    forgetUnsaved();
}

void VAVClass::forgetUnsaved() {
    // A level left half way, or the map left without a choice, changes nothing that outlasts it. The map's
    // hand takes a level out of its list as it shows it, and the list keeps that until any next save.
    HandList shown = std::move(progress.handArray);
    // The list is moved out first because this assignment overwrites the whole record. `asked_`
    // keeps its older list until the next `updateSharedObject`.
    progress = asked_;
    progress.handArray = std::move(shown);
}

// The caller sets the two switches first; the volumes follow from them. `pack_` must be copied
// before `applyVolumes`, which reads only that.
void VAVClass::updateSoundCondition() {
    soundSettings.musicVol = soundSettings.musicOff ? 0 : SoundSettings::kUsualMusic;
    soundSettings.soundVol = soundSettings.soundOff ? 0 : SoundSettings::kUsualEffects;
    pack_ = soundSettings;
    applyVolumes();
}

void VAVClass::applyVolumes() {
    soundController.setMusicVolume(pack_.musicVol);
    soundController.setSoundVolume(pack_.soundVol);
}

void VAVClass::onBackPressed() {
    // The local copy keeps the module alive during its own handler, which may lead to `removeGame`
    // and clear `loadedObject`.
    if (const auto module = loadedObject) {
        module->onBackPressed_Game();
    } else if (GameState == "rateUs") {
        removeRateScreen();
    } else if (GameState == "menu1") {
        closeGame();
    } else if (GameState == "menu") {
        callExitScreen();
    }
}

void VAVClass::closeGame(bool force) {
    if (force || platform_.device.ask({"Do you realy want to exit?", "Yes or no?", "YES!", "NO!"}))
        platform_.device.exit();
}

// Undoes `handleDeactive`. The switches survived the pause, so a sound that the player turned off
// stays at 0.
void VAVClass::handleActive() {
    platform_.device.keepAwake();
    if (!pack_.musicOff) soundSettings.musicVol = pack_.musicVol = SoundSettings::kUsualMusic;
    if (!pack_.soundOff) soundSettings.soundVol = pack_.soundVol = SoundSettings::kUsualEffects;
    applyVolumes();
    if (loadedObject) loadedObject->handleActive();
}

void VAVClass::handleDeactive() {
    if (loadedObject) loadedObject->pauseGame();
    // Both copies are silenced, since `removeGame` copies one over the other. Only volumes change,
    // never the switches.
    soundSettings.musicVol = soundSettings.soundVol = pack_.musicVol = pack_.soundVol = 0;
    applyVolumes();
}

}  // namespace pinewood
