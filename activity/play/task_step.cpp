#include "activity/play/task_step.h"

#include <cassert>
#include <utility>

namespace pinewood {
namespace {

constexpr int kFramesAfterPanel = 5;
constexpr int kLastBrambletLevel = 4;
/// Points for each second of the clock, by level.
constexpr Numbered<int, kLevelCount> kBonusFactor{{0, 10, 8, 4, 8, 5, 5, 5, 5}};

bool clearIfUnplayable(LevelFlags& flags, int acts, ActOrder order) {
    bool playable = flags.actsDone() < acts;
    for (int act = 2; act <= acts && order == ActOrder::Fixed; ++act) {
        if (flags.act[act] && !flags.act[act - 1]) playable = false;
    }
    if (!playable) flags.clearActs();
    return !playable;
}

int cameBackFrom(CloseUpTrip& trip, bool startedAfresh) {
    const int closeUp = std::exchange(trip.backFrom, 0);
    return startedAfresh ? 0 : closeUp;
}

}  // namespace

TaskStep::TaskStep(LevelHost& module, std::string_view symbol, std::span<const EffectRow> effects,
                   ActOrder order)
    : PlayStep(module, symbol, effects),
      level(module.progress().currentLevel),
      startedAfresh(clearIfUnplayable(flags(), actCount(level), order)),
      backFrom(cameBackFrom(module.state().trip, startedAfresh)),
      pad(*this, level, [this] { onPadClosed(); }),
      panel(*this, level <= kLastBrambletLevel ? "activity/blkpachh_310" : "activity/blkpachh_602",
            actCount(level), [this] {
                phase_ = ActPhase::Closing;
                delays.after(kFramesAfterPanel, "taskDone", [this] { checkCompletion(); });
            }) {
    if (backFrom) setLevelTime(module.state().trip.clock);
}

void TaskStep::onDown(const PointerEvent& event) {
    const std::string& tapped = event.target.name;
    if (phase_ == ActPhase::Panel) return panel.answer(tapped);
    if (pad.isOpen()) return pad.answer(tapped);
    if (phase_ == ActPhase::Closing) return;
    if (tapped == "writingPad" && canPick && takesTaps() && !carry.holding()) {
        pad.open();
        return onPadOpened();
    }
    PlayStep::onDown(event);
}

bool TaskStep::covered() const {
    return PlayStep::covered() || pad.isOpen() || phase_ == ActPhase::Panel;
}

std::vector<Rect> TaskStep::buttons() const {
    std::vector<Rect> found = PlayStep::buttons();
    if (!pad.isOpen() && pad.clip().isShowing()) found.push_back(pad.clip().bounds());
    return found;
}

void TaskStep::actFinished() {
    phase_ = ActPhase::Playing;
    gameScore = progress().coinsCnt;
    hud.showCoins(gameScore);
    busy = false;
    clock.canTimeRun = true;
    startNextAct();
}

void TaskStep::resumeAfter(int act) {
    flags().redeem[act] ? actFinished() : showCard();
}

void TaskStep::markAct(int act) {
    if (flags().act[act]) return;
    recordAct(act, flags().actsDone() + 1);
    if (allActsDone()) markPlayed();
}

void TaskStep::recordAct(int act, int stars) {
    // An act ends only while one is open, never under the panel or the card.
    assert(phase_ == ActPhase::Playing || phase_ == ActPhase::Recorded);
    recordStars(level, act, stars);
    keepProgress();
    phase_ = ActPhase::Recorded;
}

void TaskStep::afterReward() {
    if (phase_ == ActPhase::Recorded) keepProgress();
}

void TaskStep::keepProgress() {
    // A level left before its end starts afresh, so its score must be kept as soon as its last act is done.
    if (allActsDone()) scoreLevel();
    saveProgress();
}

void TaskStep::scoreLevel() {
    module().state().totalScore[level] =
        gameScore + timeBonus(clock.levelTime, kBonusFactor[level], gameScore);
}

void TaskStep::markPlayed() {
    flags().isPlayed = true;
    module().updateSharedObject();
    module().host().setHandArray();
}

void TaskStep::updateData() {
    // The clock stops here for good after the last act, so this is the score that the level ends with.
    keepProgress();
    phase_ = ActPhase::Panel;
    clock.canTimeRun = false;
    pad.shutAtOnce();
    // The panel takes all taps, so nothing could be put down any more.
    if (Clip* held = carry.targetObject()) held->reappear();
    carry.removeDragObject();
    panel.show(module().state().taskUpStar);
    playEffects("taskupPopup");
}

void TaskStep::checkCompletion() {
    if (allActsDone()) return finishLevel();
    beforeNextTaskCard();
    hud.showHand(false);
    showCard();
}

void TaskStep::showCard() {
    phase_ = ActPhase::Card;
    module().createNewTaskScreen();
}

void TaskStep::finishLevel() {
    phase_ = ActPhase::Ended;
    scoreLevel();
    flags().isPlayed = true;
    flags().clearActs();
    clearLevelState();
    saveProgress();

    // The fanfare is cut short at once, when leaving silences the module.
    sounds().playSound(level == 1 ? module().commonSounds().selection : module().commonSounds().levelUp);
    module().endLevel();
}

}  // namespace pinewood
