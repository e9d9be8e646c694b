/*
 * Moves a character's mood along a ladder of rungs, either when enough frames have been counted in
 * `tick` or at once in `disappoint`. Both go through `climb`, which takes the first rung that fits
 * the pose, and both start the count again.
 */
#include "activity/play/impatience.h"

#include "platform/sequences.h"

namespace pinewood {
namespace {

bool fits(std::string_view from, std::string_view pose) {
    return from.ends_with('*') ? contains(pose, from.substr(0, from.size() - 1)) : pose == from;
}

}  // namespace

bool climb(PlayStep& step, Clip& character, Ladder ladder, std::string_view restingAs) {
    const std::string& label = character.currentLabel();
    // Reading the pose as "normal" only affects which rung is chosen; a relative move still starts
    // from the character's actual frame.
    const std::string_view pose =
        !restingAs.empty() && label == restingAs ? "normal" : std::string_view(label);
    const auto rung = seq::findIf(ladder, [&](const Rung& r) { return fits(r.from, pose); });
    if (rung == ladder.end()) return false;
    if (rung->to.starts_with('+') || rung->to.starts_with('-')) {
        character.step(std::stoi(std::string(rung->to)));
    } else {
        character.gotoAndStop(rung->to);
    }
    if (!rung->effect.empty()) step.playEffects(rung->effect);
    return true;
}

void Impatience::begin(std::string_view restingAs) {
    active_ = true;
    restingAs_ = restingAs;
    restart();
    // A bubble opens in the step's own frame work, before the frame's count.
    begunIn_ = step_.stage().frame();
}

void Impatience::end() {
    active_ = false;
    restart();
}

void Impatience::tick(Clip& character) {
    if (!active_ || begunIn_ == step_.stage().frame()) return;
    // With 50 frames, the 51st counted tick climbs; the count then goes from 0 to 1 in that same
    // tick, so the next climbs come at 101 and 151.
    if (responseTime_ >= frames_) {
        climb(step_, character, ladder_, restingAs_);
        restart();
    }
    ++responseTime_;
}

void Impatience::disappoint(Clip& character, Ladder ladder) {
    if (!active_) return;
    restart();
    step_.hud.penalize();
    climb(step_, character, ladder, restingAs_);
}

}  // namespace pinewood
