// Level 6's taps: one picks a child or thing up, the next puts it down.

#include "levels/level6/step2_bramblet_zoom.h"
#include "platform/sequences.h"

namespace pinewood {

/// A request to carry somebody somewhere. Who is carried stays in the hand until put down there.
struct Step2_Bramblet_Zoom::Move {
    std::string_view request;  ///< Also the label of the carrier, and of the gesture that shows the move.
    Who who;
    std::string_view carrier;
    std::string_view gesture;  ///< While carried.
    std::string_view dropArea;
    std::string_view arrivesAs;
    void (Step2_Bramblet_Zoom::*then)();
    bool withJas = false;
};

const Step2_Bramblet_Zoom::Move* Step2_Bramblet_Zoom::requestedMove() const {
    using Self = Step2_Bramblet_Zoom;
    static constexpr Move kMoves[]{
        {"h_baby5", Who::Mirel, "Dbaby", "drop_baby2", "hitBaby2", "baby2", &Self::girlsAtGate, true},
        {"j_jas2", Who::Jas, "Djas", "drop_jas1", "hitJas1", "jas1", &Self::jasWithGroup},
        {"l_liam1", Who::Liam, "Dliam", "drop_liam2", "hitJas1", "liam1", &Self::liamWithGroup},
        {"h_baby2", Who::Mirel, "Dbaby", "drop_baby3", "hitBaby3", "baby3", &Self::mirelAtSearchSpot},
        {"h_baby3", Who::Mirel, "Dbaby", "drop_baby2", "hitBaby2", "baby2", &Self::mirelAtGateWithKey},
        {"h_baby4", Who::Mirel, "Dbaby", "drop_baby3", "hitBaby3", "baby3", &Self::endLastAct},
    };
    const auto move = seq::find(kMoves, nextAction, &Move::request);
    return move == std::end(kMoves) ? nullptr : move;
}

/// A bubble has opened.
void Step2_Bramblet_Zoom::actHint() {
    if (const Move* move = requestedMove()) {
        party.beginWaiting(move->who);
        showGesture(move->request);
    } else if (nextAction.starts_with("h_Dkey")) {
        party.beginWaiting(Who::Mirel);
        showGesture("click_key");
    }
}

void Step2_Bramblet_Zoom::onTap(const PointerEvent& event) {
    // A tap that puts something down does nothing else, whatever lies beneath it.
    if (carry.holding()) return drop();
    if (pickCharacter(event.target.name) || key.answer(event.target) || squirrel.answer(event.target)) return;
    search.answer(event.target);
}

void Step2_Bramblet_Zoom::onMove(const PointerEvent&) {
    if (!state().Paused) search.magnifier.moveMousePointer();
}

void Step2_Bramblet_Zoom::drop() {
    if (carry.uses("magnifier")) {
        // A finger can arrive somewhere without having moved there.
        search.magnifier.moveMousePointer();
    } else if (!carry.uses("dragObj")) {
        dropCharacter();
    } else if (search.isOpen()) {
        squirrel.drop();
    } else {
        key.drop();
    }
}

void Step2_Bramblet_Zoom::attachDragObject(Clip& thing) {
    pickUp(thing.name, &thing);
}

bool Step2_Bramblet_Zoom::pickCharacter(const std::string& tapped) {
    const Move* move = requestedMove();
    if (!move || !(move->who == Who::Mirel ? hintH : hintJ).canAct()) return false;
    if (tapped != party[move->who].name && !(move->withJas && tapped == party[Who::Jas].name)) return false;

    requestAnswered();
    if (move->withJas) party[Who::Jas].hide();
    Clip& carrier = (*this)[move->carrier];
    carrier.gotoAndStop(move->request);
    carry.pick(carrier, &party[move->who]);
    showGesture(move->gesture);
    return true;
}

void Step2_Bramblet_Zoom::dropCharacter() {
    const Move& move = *requestedMove();
    if (!pointerOn((*this)[move.dropArea])) return;
    carry.removeDragObject();
    updateScoreBar();
    hideHand();
    party.enter(move.who, move.arrivesAs);
    (this->*move.then)();
}

}  // namespace pinewood
