/*
 * Chooses one move for level 1 from what the scene shows at that moment: the hint hand's label,
 * the hints and the two lists. A held item is always dealt with first, so the later branches start
 * with an empty hand. Nothing is kept between calls.
 */
#include "tools/walkers/walkers.h"

namespace pinewood {
namespace {

/// Where the hint hand says that the thing in the hand goes.
std::string placeShownBy(const std::string& gesture) {
    if (gesture == "drop_bag2") return "hitBag2";
    if (gesture == "drop_baby") return "baby1";
    return gesture == "sBag" ? "hitsBag" : "bag2";
}

/// Takes something that is on the list and not yet ticked.
void takeFromList(Walk& walk, const std::string& page, std::vector<std::string> items) {
    // labelOf gives an empty string for a row that does not show, so hidden rows drop out along
    // with ticked ones; cap is looked up as list2.l2.cap1.
    std::erase_if(items,
                  [&](const std::string& item) { return walk.labelOf(page + "." + item + "1") != "wanted"; });
    if (items.empty()) return;
    const std::string& item = items[walk.random().index(items.size())];
    walk.tapAny({item, "cupboard." + item, "cupboard"});
}

}  // namespace

void walkLevel1(Walk& walk) {
    const std::string gesture = walk.labelOf("hand");
    if (walk.holding()) {
        walk.dropOn(placeShownBy(gesture));
    } else if (walk.labelOf("hintH") == "canAct") {
        walk.tap("bag2");
    } else if (walk.labelOf("list1") == "stop2") {
        takeFromList(walk, "list1.l1", {"torch", "compass", "bottle", "tiffin", "sBag", "firstAid"});
    } else if (walk.labelOf("list2") == "stop2") {
        takeFromList(walk, "list2.l2", {"icard", "cap", "shoe", "camping"});
    } else if (gesture.starts_with("startAct")) {
        const bool packs = gesture == "startAct1" || (gesture == "startAct" && walk.taste(2) == 1);
        walk.tap(packs ? "bag1" : "cupboard");
    }
}

}  // namespace pinewood
