/*
 * Plays the task-up panel as a clip whose cues call back into the code. A call to show fixes the
 * star count and starts the timeline; the clip's cues then land the new star, halt the growing bar
 * and refresh the hud's count. A tap on a button sends it out, and its last cue runs the caller's
 * callback.
 */
#include "activity/play/task_up_panel.h"

namespace pinewood {
namespace {

constexpr float kStarSpacing = 92;

/// By the level's acts, then by the stars.
constexpr std::array<std::array<int, kMostActs + 1>, kMostActs + 1> kBarFrames{
    {{}, {}, {1, 5, 9}, {1, 3, 7, 9}, {1, 3, 5, 7, 9}}};

}  // namespace

TaskUpPanel::TaskUpPanel(PlayStep& step, std::string_view symbol, int acts, std::function<void()> done)
    : taskUp_(step.stage().make(symbol)), acts_(acts) {
    taskUp_->name = "taskUp";
    step.addChild(taskUp_);
    taskUp_->on("addStar", [this] { addStar(); });
    taskUp_->on("barGrew", [this] {
        Clip& bar = scoreBox()["starFilling"];
        if (bar.currentFrame() >= barFrame(stars_)) bar.stop();
    });
    taskUp_->on("countStars", [&step] { step.hud.showStars(step.progress().starsCnt); });
    taskUp_->on("taskDone", std::move(done));
}

void TaskUpPanel::show(int stars) {
    // Keeps the lookups in kBarFrames within the row: layOutStars asks for one star fewer, which
    // must not fall below 0.
    stars_ = std::clamp(stars, 1, acts_);
    taskUp_->raise();
    taskUp_->gotoAndStop(1);
    taskUp_->gotoAndPlay(2);
    layOutStars();
}

void TaskUpPanel::layOutStars() {
    for (int number = 1; number <= kMostActs; ++number) {
        star(number).visible = number <= acts_;
        // Centres the row on 0: three acts give -92, 0 and 92, two give -46 and 46.
        star(number).x = kStarSpacing * (static_cast<float>(number) - static_cast<float>(acts_ + 1) / 2);
        star(number).gotoAndStop(number < stars_ ? "earned" : "empty");
    }
    // The bar starts one star short and grows until the barGrew cue stops it. For the second star
    // of three acts it runs from frame 3 to frame 7.
    scoreBox()["starFilling"].gotoAndStop(barFrame(stars_ - 1));
}

void TaskUpPanel::addStar() {
    Clip& starAnim = scoreBox()["starAnim"];
    starAnim.moveTo(star(stars_).position());
    starAnim.gotoAndPlay(2);
    scoreBox()["starFilling"].play();
}

int TaskUpPanel::barFrame(int stars) const {
    return kBarFrames.at(static_cast<std::size_t>(acts_)).at(static_cast<std::size_t>(stars));
}

void TaskUpPanel::answer(std::string_view button) {
    // Taps count only while the panel rests at this label, so one during its entry or exit changes
    // nothing.
    if (!taskUp_->isAt("taskupStop2") || (button != "BtnTaskupDone" && button != "btnNextTS")) return;
    scoreBox().gotoAndPlay("scoreBoxPlay2");
    taskUp_->gotoAndPlay("taskupPlay2");
}

}  // namespace pinewood
