// How the search helps the player along: Mirel's remarks, the glow of a find, and the hint button.

#include "levels/level6/step2_bramblet_zoom.h"

namespace pinewood {
namespace {

constexpr int kFramesBeforePrompt = 30;
/// A child who has heard so many prompts, and has perhaps no hint left, is shown where to look.
constexpr int kPromptsBeforeHand = 3;

constexpr int kFramesBeforeGlow = 20;
constexpr int kPulseFrames = 10;
constexpr Colour kFindGlow{255, 255, 255, 255};
constexpr Colour kHintGlow{0, 255, 0, 255};

}  // namespace

void Search::tick() {
    if (takeable_ && cObj->closeUp) setGlow();
    const bool idle =
        canCollect && !cObj && !step_.busy && !step_.pad.isOpen() && step_.cast[Who::Mirel].isAt("normal");
    idleFrames_ = idle ? idleFrames_ + 1 : 0;
    if (idleFrames_ >= kFramesBeforePrompt) waitingExp();
}

void Search::say(LinePool& lines) {
    step_.resetAll();
    step_.cast.pose(Who::Mirel, lines.draw(step_.stage().random));
}

void Search::wrongSelection() {
    step_.playEffects("wrong_select");
    say(wrongExp.at(static_cast<std::size_t>(act() - 1)));
}

/// Another place is under way, and comes first.
void Search::completeAct() {
    say(completeExp.at(static_cast<std::size_t>(act() - 1)));
}

void Search::waitingExp() {
    say(waitingExpArr);
    if (++prompts_ >= kPromptsBeforeHand) step_.hand.tap(step_[wanted().front()->name]);
}

void Search::showHint() {
    step_.resetAll();
    int& hintsLeft = step_.progress().level6HintCnt;
    if (hintsLeft <= 0) return;
    --hintsLeft;
    step_.module().updateSharedObject();
    showHintsLeft();
    step_.playEffects("hint");
    // Until the hinted place has been searched, a second hint would only say the same.
    step_["btnHint"].setInput(Input::None);

    Clip& place = step_[wanted().front()->name];
    place.glow = kHintGlow;
    step_["hintStar"].moveTo(place.bounds().centre());
    step_["hintStar"].gotoAndPlay(2);
    step_.hand.tap(place);
}

void Search::showHintsLeft() {
    step_["btnHint.hint"].setText(std::to_string(step_.progress().level6HintCnt));
}

void Search::setGlow() {
    const int glowCnt = ++takeableFrames_ - kFramesBeforeGlow;
    if (glowCnt < 0) return;
    step_[cObj->find].glow = kFindGlow;
    if (glowCnt % kPulseFrames == kPulseFrames / 2) step_.playEffects("highLight");
}

}  // namespace pinewood
