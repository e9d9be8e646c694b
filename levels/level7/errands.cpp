/*
 * Carries an errand from its request to its reward. ask() waits for the bubble, offer() does not,
 * and both end in showTheWay(), which lets taps count. A tap then picks, finishes or misses,
 * depending on whether the hand holds something. errand_ is emptied before any callback that may
 * start the next errand.
 */
#include "levels/level7/errands.h"

#include <utility>

#include "platform/sequences.h"

namespace pinewood::level7 {
namespace {

constexpr Colour kGlow{255, 240, 60, 255};

/// Where the hand points: at the clip's origin, unless it marks a better place.
Point spotOf(const Clip& clip) {
    // A child clip named "spot" lends its own origin, converted to stage coordinates.
    const Clip* spot = clip.find("spot");
    return (spot ? *spot : clip).toStage()(Point{});
}

}  // namespace

Errands::Errands(PlayStep& step) : step_(step) {
    step.on("actHint", [this] {
        // A bubble can open with no errand behind it, as in FishingGame::askForFish().
        if (!errand_) return;
        asker_->beginWaiting();
        showTheWay();
    });
}

void Errands::ask(Asker& asker, Errand errand) {
    asker_ = &asker;
    errand_ = std::move(errand);
    open_ = errand_->beforeBubble;
    step_.nextAction = errand_->action;
    asker.bubble.request();
}

void Errands::offer(Asker& asker, Errand errand) {
    asker_ = &asker;
    errand_ = std::move(errand);
    step_.nextAction = errand_->action;
    // Filling the hand first makes showTheWay() point at the destination.
    if (errand_->take.empty()) hold(errand_->carried);
    showTheWay();
}

void Errands::showTheWay() {
    open_ = true;
    const bool holding = step_.carry.holding();
    const std::vector<Clip*> choices = showing(holding ? errand_->to : errand_->take);
    if (choices.empty()) return;
    // Only bare ground is marked with a landing place; things and people glow.
    const bool ground = holding && choices.front()->name.starts_with("hit");
    pointAt(*choices.front(), ground ? "drop" : "tap");
}

void Errands::onTap() {
    if (!errand_ || !open_) return;
    if (step_.carry.holding()) {
        Clip* place = underPointer(errand_->to);
        return place ? finish(*place) : miss();
    }
    if (Clip* source = underPointer(errand_->take))
        errand_->carried.empty() ? finish(*source) : pick(*source);
}

void Errands::pick(Clip& source) {
    clearHand();
    source_ = source.handle();
    // Only Taking::One passes the source on; the other kinds deal with their clips below or in
    // `picked`.
    hold(errand_->carried, errand_->taking == Taking::One ? &source : nullptr);
    if (errand_->taking == Taking::FromPile) source.step(1);
    if (errand_->taking == Taking::People) {
        asker_->settle();
        for (Clip* person : showing(errand_->take)) person->hide();
    } else if (errand_->clicks) {
        step_.playEffects("click");
    }
    // Copied because the errand may be reset on the next line, and because the callback may itself
    // start another errand.
    const auto picked = errand_->picked;
    errand_->to.empty() ? errand_.reset() : showTheWay();
    if (picked) picked();
}

void Errands::miss() {
    if (!errand_->fliesBack) return;
    clearHand();
    step_.playEffects("drop");
    asker_->disappoint();
    step_.carry.flyBack(spotOf(*source_), [this] {
        // Undoes the step(1) of the pick, once the thing has landed back on its pile.
        if (errand_->taking == Taking::FromPile) source_->step(-1);
        showTheWay();
    });
}

void Errands::finish(Clip& where) {
    // Moved out and cleared first: done() often asks for the next errand, which must not be wiped,
    // and the local copy keeps the running callback alive.
    const Errand errand = *std::exchange(errand_, std::nullopt);
    clearHand();
    step_.carry.removeDragObject();
    if (errand.moreToCome) {
        asker_->calm();
        asker_->beginWaiting();
    } else {
        asker_->settle();
    }
    step_.updateScoreBar();
    errand.done(where);
}

void Errands::hold(std::string_view carried, Clip* from) {
    Clip& carrier = step_["dragObj"];
    carrier.gotoAndStop(carried);
    step_.carry.pick(carrier, from);
}

void Errands::pointAt(Clip& clip, std::string_view gesture) {
    clearHand();
    glowing_ = clip.handle();
    clip.glow = kGlow;
    step_["hand"].moveTo(spotOf(clip));
    step_["hand"].gotoAndStop(gesture);
}

void Errands::clearHand() {
    // Puts out the last glow, so that one clip at most is lit.
    if (glowing_) std::exchange(glowing_, nullptr)->glow = {};
    step_["hand"].gotoAndStop("rest");
}

std::vector<Clip*> Errands::showing(const std::vector<std::string>& paths) const {
    std::vector<Clip*> clips;
    for (const std::string& path : paths) {
        if (Clip& clip = step_[path]; clip.isShowing()) clips.push_back(&clip);
    }
    return clips;
}

Clip* Errands::underPointer(const std::vector<std::string>& paths) const {
    const std::vector<Clip*> clips = showing(paths);
    const auto found = seq::findIf(clips, [this](const Clip* clip) { return step_.pointerOn(*clip); });
    return found == clips.end() ? nullptr : *found;
}

}  // namespace pinewood::level7
