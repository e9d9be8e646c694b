/*
 * Runs a visit to the map and sends the chosen level to one of two parts. The module class
 * outlives the screens it makes and lends each a reference to its handsRanOut_: resetAll stores
 * there whether the hand's list is empty, and the next screen's Main reads it.
 */
#include "levelmap/selection_screen.h"

namespace pinewood {
namespace {

constexpr int kLastBrambletLevel = 4;

class SelectionScreenClass : public ModuleClass {
    std::shared_ptr<Module> instantiate(Host& host) override {
        return std::make_shared<SelectionScreen>(host, handsRanOut_);
    }

    // Starts true so that the first visit also fills the hand's list.
    bool handsRanOut_ = true;
};

}  // namespace

SelectionScreen::SelectionScreen(Host& host, bool& handsRanOut)
    : Module(host), soundController(stage(), host.soundOutput()), handsRanOut_(handsRanOut) {}

void SelectionScreen::Main() {
    // Whether the last visit left the hand anything to suggest counts, not the record's list as it is now: a
    // level finished since then has renewed that one.
    if (handsRanOut_) {
        progress().isPart1 = !progress().isPart1;
        host().setHandArray();
    }
    // The volumes are set before the map's init, which already plays a sound.
    soundController.setMusicVolume(host().soundSettings.musicVol);
    soundController.setSoundVolume(host().soundSettings.soundVol);

    levelSelection = std::make_shared<LevelSelection_SelectionScreen>(*this);
    addChild(levelSelection);
    levelSelection->init();
    soundController.playMusic(SoundController_SelectionScreen::MUSIC_SELECTIONBG);
}

// Needs Main to have run, as levelSelection is null until then.
std::string SelectionScreen::gameState() const {
    return levelSelection->isExploring() ? "explorePatch" : "levelSelection";
}

void SelectionScreen::createTutorial() {
    progress().currentLevel <= kLastBrambletLevel ? host().callPart1() : host().callPart2();
}

void SelectionScreen::onBackPressed_Game() {
    levelSelection->isExploring() ? levelSelection->removeExplorePatch() : host().createWelcome();
}

void SelectionScreen::pauseGame() {
    stage().tweens.pauseAll();
    soundController.setMusicVolume(0);
    soundController.setSoundVolume(0);
}

void SelectionScreen::unpauseGame() {
    stage().tweens.resumeAll();
    // pauseGame does not keep the volumes it sets to 0, so the usual ones come back, unless the
    // sound is switched off.
    if (!host().soundSettings.musicOff) soundController.setMusicVolume(SoundSettings::kUsualMusic);
    if (!host().soundSettings.soundOff) soundController.setSoundVolume(SoundSettings::kUsualEffects);
}

void SelectionScreen::clearGraphics() {
    soundController.stopAllSoundEffects();
    soundController.stopMusic();
}

void SelectionScreen::resetAll() {
    handsRanOut_ = progress().handArray.empty();
}

}  // namespace pinewood

extern "C" pinewood::ModuleClass* pinewoodModuleClass() {
    return new pinewood::SelectionScreenClass;
}
