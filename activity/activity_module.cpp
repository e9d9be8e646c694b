/*
 * Runs one visit to an activity module, from its first screen until control goes back to the host.
 * Main copies the sound switches into the shared state and shows a screen; the intro card's start
 * button then builds a container for the current level, and the next-task card and the pause
 * overlay are laid over it. Which of these handles are set, together with the screen's label,
 * decides what gameState reports and what the back button does. On the way out the switches return
 * to the host before it is asked for the map or the menu.
 */
#include "activity/activity_module.h"

#include "platform/sequences.h"

namespace pinewood {
namespace {

/// Takes a screen down, if it is up.
template <typename Screen>
void drop(std::shared_ptr<Screen>& screen) {
    if (screen) screen->removeFromParent();
    screen = nullptr;
}

}  // namespace

ActivityModule::ActivityModule(Host& host, const ModuleProfile& profile, ActivityState& state,
                               std::span<const LevelRow> levels, std::unique_ptr<SoundController> sounds)
    : LevelHost(host),
      profile_(profile),
      state_(state),
      levels_(levels),
      soundController_(std::move(sounds)) {}

void ActivityModule::Main() {
    initSharedObject();
    showFirstScreen();
}

void ActivityModule::initSharedObject() {
    const SoundSettings& settings = host().soundSettings;
    state_.musicOff = settings.musicOff;
    state_.soundOff = settings.soundOff;
    soundController().setMusicVolume(settings.musicVol);
    soundController().setSoundVolume(settings.soundVol);
}

void ActivityModule::updateSharedObject() {
    Progress& record = progress();
    // Scores are merged only for a level that has a slot, but the save below happens either way.
    // The larger figure wins: with 300 on record, a replay worth 250 leaves 300.
    if (const int level = record.currentLevel; level >= 1 && level <= kLevelCount) {
        record.levelInfo[level] = std::max(record.levelInfo[level], state_.totalScore[level]);
        record.starInfo[level] = std::max(record.starInfo[level], state_.star[level]);
    }
    host().updateSharedObject();
}

std::string ActivityModule::gameState() const {
    // The topmost layer answers first, as a paused level can have a card and a container beneath.
    // The container must come before screenState_, which keeps its last label, such as "play",
    // after the level has replaced the screen.
    if (pauseScreen) return "pause";
    if (newTaskScreen) return newTaskScreen->showsMessage() ? "playLevelsMsg" : "newTaskScreen";
    return container ? "game" : screenState_;
}

void ActivityModule::showScreen(const ClipHandle& screen, std::string state) {
    drop(screen_);
    screen_ = screen;
    screenState_ = std::move(state);
    addChild(screen);
}

void ActivityModule::createTutorial() {
    // Slots count from 0 and frames from 1. With firstLevel 1, level 3 gives index 2, so frame 3
    // and the third tune; a level outside the module's range gets the nearest end.
    const int index = std::clamp(progress().currentLevel - profile_.firstLevel, 0,
                                 static_cast<int>(profile_.levelMusic.size()) - 1);
    const ClipHandle tutorial = stage().make(profile_.introCard);
    tutorial->gotoAndStop(index + 1);
    tutorial->listen(profile_.introAnswersTo, [this](const PointerEvent& event) {
        if (event.target.name != "btnStart" && event.target.name != "BtnSelection") return;
        event.target.name == "btnStart" ? startLevel() : endLevel();
        playClick();
    });
    showScreen(tutorial, "play");
    soundController().playMusic(profile_.levelMusic.at(static_cast<std::size_t>(index)));
}

void ActivityModule::startLevel() {
    const auto row = seq::find(levels_, progress().currentLevel, &LevelRow::number);
    if (row == levels_.end()) return leaveForMap();
    // The level's music goes on, also into a close-up and back.
    if (container) soundController().stopAllSoundEffects();
    drop(screen_);
    drop(container);
    // Resumes the tweens that the overlay had stopped. The volumes it sets are replaced below by
    // those for play.
    if (pauseScreen) unpauseGame();

    container = std::make_shared<Container>(*this, *row);
    addChildBehind(container);
    setVolumesUnlessMuted(profile_.inLevel);
    // Comes last, so that step() already returns this step and the volumes are set when it starts.
    container->step->init();
}

void ActivityModule::createNewTaskScreen() {
    if (!container || newTaskScreen) return;
    newTaskScreen = std::make_shared<NewTaskScreen>(*this);
    container->step->onCovered();
    newTaskScreen->addChildBehind(pictureBehindCover(*container));
    addChild(newTaskScreen);
    // The card has just been added on top, but a pause overlay must stay above it.
    if (pauseScreen) pauseScreen->raise();
    newTaskScreen->init();
    state_.isNewTask = true;
}

/// What a screen that covers the level keeps in sight behind it, still: without pointing hands, as the
/// screen has its own, and the child should see one.
ClipHandle ActivityModule::pictureBehindCover(const Clip& covered) const {
    const Drawing* hand = stage().library.drawing("shared/pointing_hand");
    return covered.snapshot(hand ? &hand->picture : nullptr);
}

void ActivityModule::removeNewTask() {
    drop(newTaskScreen);
    // Both the handle and the flag are cleared before the step goes on, so that it can ask for
    // another card at once; createNewTaskScreen ignores a request while one is up.
    state_.isNewTask = false;
    container->step->actFinished();
}

void ActivityModule::pauseGame() {
    // The bonus popup counts as paused although it gets no overlay, because it counts frames
    // towards leaving. Other screens are only muted.
    state_.Paused = container || screenState_ == "bonusPopup";
    soundController().setMusicVolume(0);
    soundController().setSoundVolume(0);
    if (!container || pauseScreen) return;
    stage().tweens.pauseAll();
    pauseScreen = std::make_shared<PauseScreen>(*this);
    container->step->onCovered();
    // A card already has the level's picture behind it, so a picture of the card is enough.
    pauseScreen->addChildBehind(newTaskScreen ? pictureBehindCover(*newTaskScreen)
                                              : pictureBehindCover(*container));
    addChild(pauseScreen);
}

void ActivityModule::unpauseGame() {
    drop(pauseScreen);
    state_.Paused = false;
    stage().tweens.resumeAll();
    setVolumesUnlessMuted(profile_.afterPause);
    // Played after the volumes are back, since pausing had set the effects to 0.
    playClick();
}

void ActivityModule::handleActive() {
    // Coming back to the foreground does not end a pause that has an overlay; that stays muted
    // until unpauseGame.
    if (pauseScreen) return;
    state_.Paused = false;
    setVolumesUnlessMuted(profile_.afterActivation);
}

void ActivityModule::setVolumesUnlessMuted(Volumes volumes) {
    soundController().setMusicVolume(state_.musicOff ? 0 : volumes.music);
    soundController().setSoundVolume(state_.soundOff ? 0 : volumes.effects);
    // Runs after the general volume is set, and not at all with the effects switched off, so a
    // loop cannot bring sound back.
    if (!state_.soundOff) restoreLoops();
}

void ActivityModule::onBackPressed_Game() {
    const std::string showing = gameState();
    if (showing == "pause") {
        unpauseGame();
    } else if (showing == "playLevelsMsg") {
        newTaskScreen->removePlayLevelMsg();
    } else if (container || showing == "play") {
        // Goes to the map directly, not through endLevel, so what a derived module adds there does
        // not run.
        leaveForMap();
    } else {
        leaveForMenu();
    }
}

void ActivityModule::leaveForMap() {
    handBackSwitches();
    host().callSelection();
}

void ActivityModule::leaveForMenu() {
    handBackSwitches();
    host().createWelcome();
}

void ActivityModule::handBackSwitches() {
    host().soundSettings.musicOff = state_.musicOff;
    host().soundSettings.soundOff = state_.soundOff;
    host().updateSoundCondition();
}

void ActivityModule::clearGraphics() {
    soundController().stopAllSoundEffects();
    soundController().stopAllMusics();
    drop(pauseScreen);
    drop(newTaskScreen);
    drop(container);
    drop(screen_);
}

void ActivityModule::resetAll() {
    // Scores, stars and the sound switches are kept.
    state_.Paused = state_.isNewTask = false;
    state_.trip = {};
}

}  // namespace pinewood
