/*
 * Brings a picture list in, takes each ticked item out of `left_` as its tick is shown, and sends
 * the list off only while it rests at "stop2".
 */
#include "levels/level1/checklist.h"

namespace pinewood {

void Checklist::dropIn() {
    step_.playEffects("listAppear");
    step_[list_].show();
    step_[list_].gotoAndPlay(2);
}

void Checklist::tickOff(const std::string& item) {
    std::erase(left_, item);
    step_[list_][page_][item + "1"].gotoAndStop("ticked");
    step_.playEffects("objectFound");
}

void Checklist::leave() {
    if (!isOut()) return;
    step_[list_].gotoAndPlay("play2");
    step_.playEffects("listAppear");
}

}  // namespace pinewood
