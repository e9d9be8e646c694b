// Level 1's taps: one picks a thing up, the next puts it down.

#include "levels/level1/step1_bramblet.h"
#include "platform/sequences.h"

namespace pinewood {
namespace {

/// What can be picked up whenever it shows.
constexpr std::array kLooseThings{"torch", "compass", "bottle", "tiffin", "shoe",  "camping",
                                  "icard", "cap",     "dress1", "dress2", "dress3"};

}  // namespace

void Step1_Bramblet::onTap(const PointerEvent& event) {
    // The bag that Mirel asks for is a request of the scene's; everything else lies about the room.
    if (carry.holding() ? carry.item() == "bag2" : requests_.open() != nullptr) {
        if (requests_.onTap()) return;
    }
    if (carry.holding()) {
        const std::string item = carry.item();
        if (!dropAccepted(item)) setTweenValue(item);
    } else if (canPick && event.target.name == "cupboard") {
        tapCupboard();
    } else if (canPick && mayPick(event.target.name)) {
        attachDragObject(event.target);
    }
}

bool Step1_Bramblet::mayPick(const std::string& item) const {
    if (item == "bag1") return packing_.isUnseen() && !dressing_.isOut();
    if (item == "sBag" || item == "firstAid") return canCollectStuff;
    return seq::find(kLooseThings, item) != kLooseThings.end();
}

void Step1_Bramblet::attachDragObject(Clip& item) {
    Clip& dragObj = (*this)["dragObj"];
    dragObj.gotoAndStop(item.name);
    carry.pick(dragObj, &item);
    playEffects("click");
    actProp(item.name);
}

/// Shows where the thing in the hand goes.
void Step1_Bramblet::actProp(const std::string& item) {
    if (item == "bag1") {
        hand_.show("drop_bag2");
    } else if (canCollectStuff && packing_.wants(item)) {
        bag_.offerPlaceFor(item);
        hand_.show(item);
    } else if (canCollectStuff1 && dressing_.wants(item)) {
        hand_.show("drop_baby");
    }
}

bool Step1_Bramblet::dropAccepted(const std::string& item) {
    const bool putsBagDown = item == "bag1" && pointerOn((*this)["hitBag2"]);
    const bool packs = canCollectStuff && bag_.takesAtPointer(item);
    const bool dresses = canCollectStuff1 && dressing_.wants(item) && pointerOn(mirel());
    if (!putsBagDown && !packs && !dresses) return false;

    carry.removeDragObject();
    updateScoreBar();
    hand_.clear();
    idleFrames_ = 0;
    if (putsBagDown) startPacking();
    if (packs) pack(item);
    if (dresses) putOn(item);
    return true;
}

void Step1_Bramblet::setTweenValue(const std::string& item) {
    if (actIsOpen() || item.starts_with("bag")) hand_.clear();
    if (canCollectStuff) bag_.settle();
    carry.flyBack([this, item] { onMotionFinish(item); });
    playEffects("drop");
    if (actIsOpen()) ++wrongCnt;
    cast_.disappoint();
}

void Step1_Bramblet::onMotionFinish(const std::string& item) {
    if (item == "bag1") offerActs();
    pointAtSleepingBag();
}

}  // namespace pinewood
