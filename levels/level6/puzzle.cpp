/*
 * Lets loose pieces be carried one at a time to their places until none is left. open allows
 * picking, pick hands a piece to the carrier, and drop fits it or reports a miss. left_ holds the
 * unfitted pieces and settles what may be picked, what the hand points at and when the puzzle is
 * solved.
 */
#include "levels/level6/puzzle.h"

#include "levels/level6/step2_bramblet_zoom.h"
#include "platform/sequences.h"

namespace pinewood {

Puzzle::Puzzle(Step2_Bramblet_Zoom& step, std::string loose, std::string placed, std::string placedSuffix,
               std::vector<std::string> pieces)
    : step_(step),
      loose_(std::move(loose)),
      placed_(std::move(placed)),
      placedSuffix_(std::move(placedSuffix)),
      left_(std::move(pieces)) {}

void Puzzle::open() {
    open_ = true;
    step_.busy = false;
    pointAtLoosePiece();
}

bool Puzzle::pick(Clip& tapped) {
    // The parent is compared too, so a clip that merely shares a piece's name elsewhere is
    // refused.
    if (!open_ || seq::count(left_, tapped.name) == 0 || tapped.parent() != step_.find(loose_)) return false;
    step_.attachDragObject(tapped);
    step_.hand.tap(step_[tapped.name + "1"]);
    return true;
}

Puzzle::Drop Puzzle::drop() {
    // Copied, because the name is needed after the carrier has been emptied. For the jigsaw's p5,
    // the drop area is p51 and the picture p511.
    const std::string piece = step_.carry.item();
    if (!step_.pointerOn(step_[piece + "1"])) return Drop::Missed;
    step_.carry.removeDragObject();
    step_[placed_][piece + placedSuffix_].alpha = 1;
    step_.playEffects("puzzleDrop");
    step_.updateScoreBar();
    std::erase(left_, piece);
    pointAtLoosePiece();
    return left_.empty() ? Drop::Solved : Drop::Fitted;
}

void Puzzle::pointAtLoosePiece() {
    if (left_.empty()) return step_.hand.clear();
    step_.hand.tap(step_[loose_][left_.front()]);
}

}  // namespace pinewood
