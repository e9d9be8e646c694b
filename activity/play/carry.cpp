/*
 * Moves the one held clip between the pointer, a resting place and its way home. pick starts a
 * drag; rest and flyBack swap the drag for a tween, and followPointer swaps a rest back for a
 * drag. removeDragObject ends every hold and clears the handles and flags.
 */
#include "activity/play/carry.h"

#include "stage/stage.h"

namespace pinewood {
namespace {

constexpr double kFlightSeconds = 0.4;
constexpr float kParkedX = -300;

}  // namespace

void Carry::pick(Clip& carrier, Clip* target) {
    // Whatever was held before is put away first; its target stays hidden.
    removeDragObject();
    dragObject_ = carrier.handle();
    targetObject_ = target ? target->handle() : nullptr;
    if (target) target->hide();
    carrier.setInput(Input::None);
    carrier.raise();
    carrier.show();
    carrier.stage().startDrag(carrier);
}

void Carry::removeDragObject() {
    if (!holding()) return;
    // Fetched first, because the handle that leads to it is cleared below.
    Stage& stage = dragObject_->stage();
    stage.stopDrag(*dragObject_);
    stage.tweens.kill(*dragObject_);
    dragObject_->hide();
    dragObject_->x = kParkedX;
    dragObject_ = targetObject_ = nullptr;
    flying_ = resting_ = false;
}

void Carry::flyBack(Point home, std::function<void()> landed) {
    // During a flight a second call is dropped, and its callback with it.
    if (!holding() || flying_) return;
    flying_ = true;
    // The target must reappear before removeDragObject forgets it. The callback comes last, so it
    // finds the hand empty and may pick something up.
    const auto onMotionFinish = [this, landed = std::move(landed)] {
        if (targetObject_) targetObject_->reappear();
        removeDragObject();
        if (landed) landed();
    };
    // A carrier that has left the stage with its part of the scene cannot fly, but must not stay in the hand.
    if (!dragObject_->onStage()) return onMotionFinish();
    Stage& stage = dragObject_->stage();
    stage.stopDrag(*dragObject_);
    stage.tweens.start(
        *dragObject_,
        {.x = home.x, .y = home.y, .seconds = kFlightSeconds, .ignoresPause = true, .done = onMotionFinish});
}

void Carry::flyBack(std::function<void()> landed) {
    // Checked here as well, since home() needs a held carrier.
    if (!holding()) return;
    flyBack(home(), std::move(landed));
}

void Carry::rest() {
    if (holding()) rest(home());
}

void Carry::rest(Point at) {
    if (!holding() || flying_ || !dragObject_->onStage()) return;
    resting_ = true;
    Stage& stage = dragObject_->stage();
    stage.stopDrag(*dragObject_);
    stage.tweens.start(*dragObject_, {.x = at.x, .y = at.y, .seconds = kFlightSeconds, .ignoresPause = true});
}

void Carry::followPointer() {
    if (!resting_) return;
    resting_ = false;
    Stage& stage = dragObject_->stage();
    // Otherwise the glide and the drag would both move the clip.
    stage.tweens.kill(*dragObject_);
    stage.startDrag(*dragObject_);
}

Point Carry::home() const {
    // Without a target the carrier's own place serves, so it stays put. The point goes through
    // stage units: a target at (200, 100) under a carrier's parent shifted by (50, 20), unscaled,
    // gives (150, 80).
    const Clip& home = targetObject_ ? *targetObject_ : *dragObject_;
    const Transform toCarrier =
        dragObject_->parent() ? dragObject_->parent()->toStage().inverse() : Transform{};
    return toCarrier(home.toStage()(Point{}));
}

}  // namespace pinewood
