/*
 * Runs the shared part of a playable step. Each `onEnter` advances the clock, the delays and the
 * step's own frame work unless paused or ended, and then refreshes the display; `onDown` lets the
 * display's buttons answer before a press counts as a tap. Rewards raise `gameScore` and burst out
 * as coins, which `sendCoins` sends off at the end of a press or frame. The score reaches the
 * record in `saveProgress` or `handOverTo`.
 */
#include "activity/play/play_step.h"

#include <algorithm>

#include "activity/play/bubble.h"
#include "platform/sequences.h"

namespace pinewood {
namespace {

std::vector<EffectRow> commonEffects(const CommonSounds& sounds) {
    return {{"click", sounds.click},
            {"drop", sounds.drop},
            {"swish", sounds.swish},
            {"coinsAdded", sounds.coinsAdded},
            {"notepadPopup", sounds.notepadPopup},
            {"taskupPopup", sounds.taskupPopup}};
}

}  // namespace

PlayStep::PlayStep(LevelHost& module, std::string_view symbol, std::span<const EffectRow> effects)
    : Step(module, symbol),
      gameScore(module.progress().coinsCnt),
      hud(*this),
      effects_(effects),
      commonEffects_(commonEffects(module.commonSounds())) {
    stop();
    hud.showCoins(gameScore);
    hud.showStars(module.progress().starsCnt);
    hud.showTime(0);
    on("playEffects", [this](const std::string& label) { playEffects(label); });
}

void PlayStep::onDown(const PointerEvent& event) {
    // A press that a button answers is not also a tap. While something is carried `answerButton`
    // refuses, so a press over a button can still reach `onTap`.
    if (!answerButton(event.target.name) && takesTaps()) {
        onTap(event);
        hud.showHand(!carry.holding());
    }
    showPointing();
    sendCoins();
}

bool PlayStep::covered() const {
    return module().state().Paused || module().state().isNewTask;
}

// Hides the pointers at once, without waiting for the next `showPointing`, which shows the wanted
// ones again when nothing covers the step.
void PlayStep::onCovered() {
    for (const Pointer& pointer : pointers_) {
        if (Clip* pointing = find(pointer.path)) pointing->visible = false;
    }
}

void PlayStep::showPointing() {
    for (const Pointer& pointer : pointers_) {
        if (Clip* pointing = find(pointer.path))
            pointing->visible = !covered() && (!pointer.wanted || pointer.wanted());
    }
}

bool PlayStep::answerButton(std::string_view button) {
    if (carry.holding() || ended() || module().state().Paused) return false;
    if (button == "btnPause") {
        hud.showHand(false);
        hud.showPaused(true);
        module().pauseGame();
        return true;
    }
    if (button == "BtnSelection") {
        beforeLeaving();
        module().endLevel();
        sounds().playSound(module().commonSounds().selection);
        return true;
    }
    return false;
}

void PlayStep::onEnter() {
    const bool paused = module().state().Paused;
    if (!paused && !ended()) {
        // Set on every running frame, so the button turns back after a pause without a call on
        // resuming.
        hud.showPaused(false);
        if (clock.tick()) hud.showTime(clock.levelTime);
        delays.tick();
        // A delayed action may have discarded this step, and then its frame work and display
        // updates must not go on.
        if (isDiscarded()) return;
        onFrame();
    }
    hud.showCoins(gameScore);
    hud.showHand(!paused && !carry.holding());
    showPointing();
    sendCoins();
}

// Keeps the bubble's address, so the bubble must stay in place, and be taken out with
// `removeBubble` before it is destroyed.
void PlayStep::addBubble(const Bubble& bubble) {
    bubbles_.push_back(&bubble);
}

void PlayStep::removeBubble(const Bubble& bubble) {
    std::erase(bubbles_, &bubble);
}

const Bubble* PlayStep::bubbleAt(std::string_view path) const {
    const auto found = seq::find(bubbles_, path, &Bubble::path);
    return found == bubbles_.end() ? nullptr : *found;
}

void PlayStep::sendCoins() {
    if (!hud.coinsWaiting()) return;
    std::vector<Rect> pictures;
    for (const Bubble* bubble : bubbles_) {
        if (const std::optional<Rect> room = bubble->room()) pictures.push_back(*room);
    }
    hud.sendCoins(heads(), pictures);
}

void PlayStep::playEffects(std::string_view label) {
    const bool muted = ended() || module().state().isNewTask || isDiscarded();
    // The step's own rows win: a label found there, even one that only stops a sound, does not
    // reach the common table.
    if (applyEffect(effects_, label, sounds(), muted) || applyEffect(commonEffects_, label, sounds(), muted))
        return;
    stage().reportMissing(name + " has no effect " + std::string(label));
}

void PlayStep::pickUp(std::string_view label, Clip* source) {
    Clip& dragObj = (*this)["dragObj"];
    dragObj.gotoAndStop(label);
    carry.pick(dragObj, source);
    playEffects("click");
}

void PlayStep::updateScoreBar() {
    gameScore += kCoinsPerAction;
    ++rewardedActions;
    hud.showCoins(gameScore);
    hud.reward();
    afterReward();
}

void PlayStep::setLevelTime(int seconds) {
    clock.levelTime = seconds;
    hud.showTime(seconds);
}

void PlayStep::saveProgress() {
    progress().coinsCnt = gameScore;
    module().updateSharedObject();
}

void PlayStep::recordStars(int level, int act, int stars) {
    ActivityState& state = module().state();
    Progress& record = progress();
    record.levels[level].act[act] = true;
    state.taskUpStar = state.star[level] = stars;
    // With a best of 3, a new result of 2 sets `star` to 2 but leaves `starInfo` at 3.
    record.starInfo[level] = std::max(record.starInfo[level], stars);
    ++record.starsCnt;
}

void PlayStep::handOverTo(int levelNumber, bool save) {
    // Clock and coins are stored before `startLevel`, because a step takes its score from
    // `coinsCnt` as it is built, and a `CloseUpStep` its clock from the trip.
    module().state().trip.clock = clock.levelTime;
    progress().coinsCnt = gameScore;
    // Saved before `currentLevel` changes, the record holds the number of the step that saved.
    if (save) module().updateSharedObject();
    progress().currentLevel = levelNumber;
    // Also stops every effect, and lets the level's music go on.
    module().startLevel();
}

}  // namespace pinewood
