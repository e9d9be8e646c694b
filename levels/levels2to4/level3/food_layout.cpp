#include "levels/levels2to4/level3/food_layout.h"

#include "platform/sequences.h"

namespace pinewood {
namespace {

constexpr int kFramesBeforeFirstHint = 4;

}  // namespace

FoodLayout::FoodLayout(Step3_Bramblet& step, std::function<void()> urge)
    : step_(step), urge_(std::move(urge)) {
    step.on("carpetDone", [this] {
        step_.busy = false;
        glow_.pause(kFramesBeforeFirstHint);
    });
}

void FoodLayout::showDone() {
    step_["bags.carpet1"].hide();
    step_["carpet12"].gotoAndStop("carpetDone");
    for (const Load& load : left_) lay(load);
    left_.clear();
}

void FoodLayout::spreadCarpet() {
    canCollectFood = step_.busy = true;
    step_.nextAction = "t_Dfood";
    step_["carpet12"].gotoAndPlay(2);
}

std::vector<Clip*> FoodLayout::thingsOf(const Load& load) {
    std::vector<Clip*> things;
    for (const std::string& name : load.onTrolley) things.push_back(&step_["trolly"][name]);
    return things;
}

void FoodLayout::showOnTrolley(const Load& load, bool shown) {
    for (Clip* thing : thingsOf(load)) thing->visible = shown;
}

void FoodLayout::lay(const Load& load) {
    showOnTrolley(load, false);
    for (const std::string& name : load.onCarpet) step_[name].show();
}

void FoodLayout::tap(const Clip& tapped) {
    const auto load =
        seq::findIf(left_, [&](const Load& l) { return seq::count(l.onTrolley, tapped.name) != 0; });
    if (load == left_.end()) return;
    glow_.stop();
    step_.attachDragObject(load->name, nullptr);
    showOnTrolley(*load, false);
    step_.hand.show("drop_carpet1");
}

void FoodLayout::drop(const std::string& item) {
    const auto load = seq::find(left_, item, &Load::name);
    if (!step_.carry.dragObject()->overlaps(step_["hitCarpet1"])) {
        const auto putBack = [this, load] {
            showOnTrolley(*load, true);
            remindLater();
        };
        return step_.setTweenValue(putBack, load->home);
    }
    step_.accept();
    step_.playEffects("right_select");
    lay(*load);
    left_.erase(load);
    if (!isComplete()) return remindLater();
    step_.busy = true;
    step_.stopSounds();
    step_.cast.pose(Who::Mirel, "superb");
}

void FoodLayout::remindLater() {
    if (!canCollectFood || isComplete()) return;
    glow_.pause();
    // The hand shows at once what is to be taken next, rather than where the last thing went.
    if (!step_.carry.holding()) step_.hand.tap(*thingsOf(left_.front()).front());
}

std::vector<Clip*> FoodLayout::giveHint() {
    urge_();
    return thingsOf(left_[step_.stage().random.index(left_.size())]);
}

}  // namespace pinewood
