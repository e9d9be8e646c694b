/*
 * Turns a trolley of food into a laid carpet. Spreading the carpet sets `busy`; when it lies flat,
 * each load becomes a request of its own and goes into `left_`. A load that is put down changes
 * from its trolley clips to its carpet clips and leaves `left_`, and when that is empty Mirel
 * speaks, after which the owner is expected to call `close`.
 */
#include "levels/levels2to4/level3/food_layout.h"

#include "platform/sequences.h"

namespace pinewood {

/// One load of the trolley, carried at once, and what it becomes on the carpet.
struct FoodLayout::Load {
    const char* carried;  ///< The carrier's label.
    std::vector<std::string> onTrolley;
    std::vector<std::string> onCarpet;
};

namespace {

constexpr int kFramesBeforeFirstHint = 4;
constexpr Colour kGlow{255, 240, 60, 255};

}  // namespace

FoodLayout::FoodLayout(Step3_Bramblet& step, std::function<void()> urge)
    : step_(step), urge_(std::move(urge)) {
    step.on("carpetDone", [this] {
        step_.busy = false;
        offerLoads();
        glow_.pause(kFramesBeforeFirstHint);
    });
}

// Leaves `left_` and `canCollectFood` alone, so no load is offered and no reminder starts.
void FoodLayout::showDone() {
    step_["bags.carpet1"].hide();
    step_["carpet12"].gotoAndStop("carpetDone");
    for (const Load& load : loads()) lay(load);
}

void FoodLayout::spreadCarpet() {
    canCollectFood = step_.busy = true;
    step_.nextAction = "t_Dfood";
    step_["carpet12"].gotoAndPlay(2);
}

void FoodLayout::offerLoads() {
    std::vector<Request> rows;
    for (const Load& load : loads()) {
        // The pointer, and the reference caught by `done` below, stay good because `loads()` holds
        // a static table that does not change.
        left_.push_back(&load);
        std::vector<Thing> onTrolley;
        for (const std::string& name : load.onTrolley) onTrolley.push_back("trolly." + name);
        rows.push_back({.asker = std::nullopt,
                        .take = std::move(onTrolley),
                        .carried = load.carried,
                        .to = {"hitCarpet1"},
                        .taking = Taking::All,
                        .fliesBack = true,
                        .touching = true,
                        .dropGesture = "drop_carpet1",
                        .picked = [this] { glow_.stop(); },
                        .missed = [this] { glow_.pause(); },
                        .done = [this, &load](Clip&) { laid(load); }});
    }
    step_.requests.offerAll(std::move(rows));
}

std::vector<Clip*> FoodLayout::thingsOf(const Load& load) {
    std::vector<Clip*> things;
    for (const std::string& name : load.onTrolley) things.push_back(&step_["trolly"][name]);
    return things;
}

// The two lists are separate clips under different names, so nothing is moved: one set is hidden
// and the other shown.
void FoodLayout::lay(const Load& load) {
    for (Clip* thing : thingsOf(load)) thing->hide();
    for (const std::string& name : load.onCarpet) step_[name].show();
}

void FoodLayout::laid(const Load& load) {
    step_.playEffects("right_select");
    lay(load);
    // Must come before `isComplete`, which looks at `left_`: the first load takes it from 3 to 2
    // and brings a reminder, the third empties it and ends the work.
    std::erase(left_, &load);
    if (!isComplete()) return remindLater();
    step_.busy = true;
    step_.stopSounds();
    step_.cast.pose(Who::Mirel, "superb");
}

void FoodLayout::remindLater() {
    if (!canCollectFood || isComplete()) return;
    glow_.pause();
    // The hand shows at once what is to be taken next, rather than where the last thing went.
    if (!step_.carry.holding()) step_.requests.remind();
}

/// Between the reminder's pulses the whole load that the hand taps keeps shining, so that the hand never
/// points at a trolley where nothing glows.
void FoodLayout::onFrame() {
    const bool pointing = canCollectFood && !step_.carry.holding() && step_.hand.shows("tap");
    const Clip& hand = step_["hand"];
    for (const Load* load : left_) {
        const std::vector<Clip*> things = thingsOf(*load);
        // The hand is matched to a load by the spot of that load's first thing, so a load must
        // have at least one.
        const bool pointed = pointing && spotOf(*things.front()) == Point{hand.x, hand.y};
        for (Clip* thing : things) {
            if (pointed && thing->glow.a == 0) thing->glow = kGlow;
            // Takes away just the colour set above; a glow of another colour belongs to the
            // reminder's pulse and is left to it.
            if (!pointed && thing->glow == kGlow) thing->glow = {};
        }
    }
}

std::vector<Clip*> FoodLayout::giveHint() {
    urge_();
    // Needs a load in `left_`; `remindLater` starts no reminder once it is empty.
    return thingsOf(*left_[step_.stage().random.index(left_.size())]);
}

// The last load is two different things under one label, so the sanitizer travels with the tiffin.
const std::vector<FoodLayout::Load>& FoodLayout::loads() {
    static const std::vector<FoodLayout::Load> all{
        {"plates",
         {"plate1", "plate2", "plate3", "plate4", "plate5"},
         {"plateH", "plateL", "plateJ", "plateJC", "plateT"}},
        {"bottles",
         {"bottleH1", "bottleL1", "bottleJ1", "bottleJC1"},
         {"bottleH", "bottleL", "bottleJ", "bottleJC"}},
        {"tiffin1", {"tiffin1", "sanitizer1"}, {"tiffin", "sanitizer"}},
    };
    return all;
}

}  // namespace pinewood
