/*
 * Chooses one move for level 3, either in the tent close-up or in the scene around it. The
 * close-up is tested before the hand, because a thing held there goes to the tent and one held
 * outside goes to the carpet. Inside, the hammer has its own rule: it strikes the first stake with
 * an arrow, or is put on the tent when no arrow shows.
 */
#include "tools/walkers/walkers.h"

namespace pinewood {
namespace {

constexpr Point kSwing{0, -170};

void hammer(Walk& walk) {
    for (const std::string number : {"1", "2", "3"}) {
        if (!walk.shown("zoom_tent.arr" + number)) continue;
        const std::string stake = "zoom_tent.tent.mallet" + number;
        const Point at = walk.shown(stake)->bounds().centre();
        // The void cast gives both arms of the conditional the same type, since tap returns bool
        // and stroke nothing.
        walk.taste(3) == 0 ? walk.stroke({at + kSwing, at}, true, "mallet" + number) : void(walk.tap(stake));
        return;
    }
    walk.dropOn("hitTent");
}

void buildTent(Walk& walk, const std::string& gesture) {
    const std::string asked = walk.labelOf("hintH.hint");
    if (walk.holding()) {
        walk.held() == "hammer" ? hammer(walk) : void(walk.dropOn("hitTent"));
    } else if (gesture == "pick_pattern") {
        walk.tap("zoom_tent.PatternBar.ballBar1.Pattern" + std::to_string(1 + walk.taste(5)));
    } else if (gesture == "click_done") {
        walk.tap("zoom_tent.PatternBar.ballBar1.BtnDone");
    } else if (!asked.empty()) {
        // h_tent loses two characters and becomes tent; other hints lose three.
        walk.tap("zoom_tent." + asked.substr(asked == "h_tent" ? 2 : 3));
    }
}

}  // namespace

void walkLevel3(Walk& walk) {
    const std::string gesture = walk.labelOf("hand");
    if (walk.labelOf("zoom_tent") == "stop1") {
        buildTent(walk, gesture);
    } else if (walk.holding()) {
        walk.dropOn("hitCarpet1");
    } else if (gesture.starts_with("startAct")) {
        walk.tap(gesture == "startAct1" || (gesture == "startAct" && walk.taste(2) == 1) ? "bags1"
                                                                                         : "bags.carpet1");
    } else if (walk.labelOf("hintT") == "canAct") {
        walk.tap("teacher2");
    } else if (walk.labelOf("carpet12") == "carpetDone") {
        std::vector<std::string> loads{"trolly.plate1", "trolly.bottleJ1", "trolly.tiffin1"};
        walk.random().shuffle(loads);
        walk.tapAny(loads);
    }
}

}  // namespace pinewood
