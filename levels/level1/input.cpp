// Level 1's taps: one picks a thing up, the next puts it down.

#include "levels/level1/step1_bramblet.h"
#include "platform/sequences.h"

namespace pinewood {
namespace {

/// What can be picked up whenever it shows; the sleeping bag and the first-aid kit only when they are wanted.
constexpr std::array kLooseThings{"torch", "compass", "bottle", "tiffin", "shoe",  "camping",
                                  "icard", "cap",     "dress1", "dress2", "dress3"};

}  // namespace

void Step1_Bramblet::onTap(const PointerEvent& event) {
    // What the open act wants, and the bag that Mirel asks for at last, are requests of the scene's;
    // everything else lies about the room, and flies back from wherever it is put.
    if (requests.open() != nullptr && requests.onTap()) return;
    if (carry.holding()) {
        setTweenValue();
    } else if (canPick && event.target.name == "cupboard") {
        tapCupboard();
    } else if (canPick && mayPick(event.target.name)) {
        attachDragObject(event.target);
    }
}

bool Step1_Bramblet::mayPick(const std::string& item) const {
    return seq::find(kLooseThings, item) != kLooseThings.end();
}

void Step1_Bramblet::attachDragObject(Clip& item) {
    Clip& dragObj = (*this)["dragObj"];
    dragObj.gotoAndStop(item.name);
    carry.pick(dragObj, &item);
    playEffects("click");
}

void Step1_Bramblet::setTweenValue() {
    cast.sendBack();
}

}  // namespace pinewood
