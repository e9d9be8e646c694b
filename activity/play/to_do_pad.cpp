/*
 * Runs the notepad clip, whose first frame is the closed pad and whose later frames are the open
 * one. Opening plays it from frame 2, its setTicks cue fills in the page from the level's stored
 * flags, and a closing button plays it out until padClosed runs the caller's callback.
 */
#include "activity/play/to_do_pad.h"

namespace pinewood {

ToDoPad::ToDoPad(PlayStep& step, int level, std::function<void()> closed)
    : step_(step), level_(level), writingPad_(step.stage().make("activity/writingPad")) {
    step.addChild(writingPad_);
    writingPad_->on("setTicks", [this] { setTicks(); });
    writingPad_->on("padClosed", std::move(closed));
}

void ToDoPad::open() {
    clip().raise();
    clip().gotoAndPlay(2);
    step_.playEffects("notepadPopup");
}

void ToDoPad::answer(std::string_view button) {
    // Only the resting pad can be closed; taps while it is still moving are dropped.
    if (!clip().isAt("wpStop2") || (button != "padClose" && button != "BtnContinue")) return;
    clip().gotoAndPlay("playPad2");
    step_.playEffects("click");
    step_.playEffects("notepadPopup");
}

void ToDoPad::setTicks() {
    const std::string level = std::to_string(level_);
    Clip& page = clip()["pad"];
    page.gotoAndStop("Level" + level);
    for (int act = 1; act <= actCount(level_); ++act) {
        Clip& line = page["levelAct" + std::to_string(act)];
        line["picture"].addChild(step_.stage().make("level" + level + "/task" + std::to_string(act)));
        // Only done acts are moved to their tick.
        if (step_.progress().levels[level_].act[act]) line.gotoAndStop("tickEnd1");
    }
}

}  // namespace pinewood
