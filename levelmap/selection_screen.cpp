#include "levelmap/selection_screen.h"

namespace pinewood {
namespace {

constexpr int kLastBrambletLevel = 4;

class SelectionScreenClass : public ModuleClass {
    std::shared_ptr<Module> instantiate(Host& host) override {
        return std::make_shared<SelectionScreen>(host, handArray_);
    }

    std::shared_ptr<HandList> handArray_ = std::make_shared<HandList>();
};

}  // namespace

SelectionScreen::SelectionScreen(Host& host, std::shared_ptr<HandList>& lastHandArray)
    : Module(host), soundController(stage(), host.soundOutput()), lastHandArray_(lastHandArray) {}

void SelectionScreen::Main() {
    if (lastHandArray_->empty()) {
        host().progress.isPart1 = !host().progress.isPart1;
        host().setHandArray();
    }
    record = host().progress;
    lastHandArray_ = record.handArray;
    soundController.setMusicVolume(host().soundSettings.musicVol);
    soundController.setSoundVolume(host().soundSettings.soundVol);

    levelSelection = std::make_shared<LevelSelection_SelectionScreen>(*this);
    addChild(levelSelection);
    levelSelection->init();
    soundController.playMusic(SoundController_SelectionScreen::MUSIC_SELECTIONBG);
}

std::string SelectionScreen::gameState() const {
    return levelSelection->isExploring() ? "explorePatch" : "levelSelection";
}

void SelectionScreen::updateSharedObject() {
    host().progress = record;
    host().updateSharedObject();
}

void SelectionScreen::createTutorial() {
    record.currentLevel <= kLastBrambletLevel ? host().callPart1() : host().callPart2();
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
    if (!host().soundSettings.musicOff) soundController.setMusicVolume(SoundSettings::kUsualMusic);
    if (!host().soundSettings.soundOff) soundController.setSoundVolume(SoundSettings::kUsualEffects);
}

void SelectionScreen::clearGraphics() {
    soundController.stopAllSoundEffects();
    soundController.stopMusic();
}

}  // namespace pinewood

extern "C" pinewood::ModuleClass* pinewoodModuleClass() {
    return new pinewood::SelectionScreenClass;
}
