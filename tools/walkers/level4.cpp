#include "tools/walkers/walkers.h"

namespace pinewood {
namespace {

constexpr Point kNowhere{400, 110};

/// Traces the tiles that glow, which lie on the board in the order of their run or against it.
void traceHint(Walk& walk) {
    std::vector<Point> glowing;
    for (const ClipHandle& tile : walk.shown("puzzle_solve.puzzle")->children()) {
        if (tile->visible && tile->glow.a != 0) glowing.push_back(tile->bounds().centre());
    }
    if (!glowing.empty()) walk.stroke(glowing, true, "line");
}

}  // namespace

void walkLevel4(Walk& walk) {
    const std::string gesture = walk.labelOf("hand");
    if (walk.labelOf("puzzle_solve") == "stop1") {
        traceHint(walk);
    } else if (gesture == "tap" || gesture == "drop") {
        walk.tapAt(walk.shown("hand")->position(), walk.holding() ? walk.held() : walk.request());
    } else if (gesture == "pick_girl") {
        walk.tap(walk.taste(2) == 0 ? "baby7" : "jas7");
    } else if (gesture == "pick_card") {
        walk.tap("puzzle_selection.puzzle" + std::to_string(1 + walk.taste(4)));
    } else if (walk.holding()) {
        walk.tapAt(kNowhere, "nowhere");
    }
}

}  // namespace pinewood
