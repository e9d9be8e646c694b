/*
 * Shows the price and picture of the next act and takes the payment for it. The card ignores taps
 * until its arrived cue; paying locks it again, and the coinsDeducted cue at the end of the
 * money's animation has the module remove it. The act on offer is looked up once, at construction,
 * so it stays the same after the flags change.
 */
#include "activity/screens/new_task_screen.h"

#include "activity/activity_module.h"

namespace pinewood {

NewTaskScreen::NewTaskScreen(ActivityModule& module)
    : Clip(module.stage(), "activity/NewTaskScreen"),
      module_(module),
      task_(nextTaskOf(module.progress().currentLevel, module.progress().currentFlags())) {}

void NewTaskScreen::init() {
    listen(Pointer::Click, [this](const PointerEvent& event) { onDown(event.target.name); });
    on("arrived", [this] { busy = false; });
    on("coinsDeducted", [this] { module_.removeNewTask(); });
    on("playEffects", [this](const std::string& label) {
        const CommonSounds& sounds = module_.commonSounds();
        module_.soundController().playSound(label == "swish" ? sounds.swish : sounds.coinsAdded);
    });

    if (task_) {
        Clip& box = (*this)["newTaskBox"];
        box["newTaskBox1.newTaskText"].setText(std::string(task_->title));
        box["coinsText"].setText(std::to_string(task_->price));
        box["picture"].addChild(
            stage().make("level" + std::to_string(task_->level) + "/task" + std::to_string(task_->act)));
    }
    showTotals();
    gotoAndPlay(2);
}

void NewTaskScreen::showTotals() {
    (*this)["txtCoin"].setText(std::to_string(module_.progress().coinsCnt));
    (*this)["starText"].setText(std::to_string(module_.progress().starsCnt));
}

void NewTaskScreen::onDown(const std::string& tapped) {
    if (busy) return;
    if (tapped == "BtnContinue") {
        pay();
    } else if (tapped == "btnMsgOK") {
        removePlayLevelMsg();
        module_.playClick();
    } else if (tapped == "BtnSelection" || tapped == "btnPlayLevels") {
        module_.endLevel();
        module_.playClick();
    }
}

void NewTaskScreen::pay() {
    // With no act to offer, the button simply closes the card and costs nothing.
    if (!task_) return module_.removeNewTask();
    Progress& progress = module_.progress();
    module_.soundController().playSound(module_.commonSounds().redeem);
    // Coins equal to the price are enough: 180 buy an act at 180, 179 bring up the message.
    // Nothing has been changed by then, and busy stays false so that the message can be dismissed.
    if (progress.coinsCnt < task_->price) return (*this)["msgMC"].gotoAndStop("shown");

    // Stays set until the card goes, so a second tap cannot pay twice.
    busy = true;
    progress.coinsCnt -= task_->price;
    // Set under the act just finished, not the one bought, since resumeAfter checks it there to
    // pass over a card already paid for.
    progress.currentFlags().redeem[task_->afterAct] = true;
    module_.updateSharedObject();
    showTotals();
    (*this)["hint"].hide();
    (*this)["money"].gotoAndPlay(2);
}

}  // namespace pinewood
