// Level 6's taps: one picks a child or thing up, the next puts it down.

#include "levels/level6/step2_bramblet_zoom.h"
#include "platform/sequences.h"

namespace pinewood {
namespace {

/// While one asks to be carried, the others look at that one: Jas, taken along, up at the gate.
constexpr Gaze kBystanders[]{
    {"h_baby5", {Who::Jas}, "look_up_left"},           {"h_baby5", {Who::Liam}, "look_right"},
    {"j_jas2", {Who::Mirel, Who::Liam}, "look_right"}, {"l_liam1", {Who::Mirel, Who::Jas}, "look_left"},
    {"h_baby4", {Who::Jack}, "look_up_right"},         {"h_baby4", {Who::Liam, Who::Jas}, "look_up_left"},
};

}  // namespace

/// A request to carry somebody somewhere. Who is carried stays in the hand until put down there.
struct Step2_Bramblet_Zoom::Move {
    std::string_view request;  ///< Also the label of the carrier, and of the gesture that shows the move.
    Who who;
    std::string_view carrier;
    std::string_view gesture;  ///< While carried.
    std::string_view dropArea;
    std::string_view arrivesAs;
    void (Step2_Bramblet_Zoom::*then)();
    std::string_view gaze{};  ///< While the request waits, the one carried looks at where they are to go.
    bool withJas = false;
};

std::optional<Request> Step2_Bramblet_Zoom::requestOf(std::string_view action) {
    using Self = Step2_Bramblet_Zoom;
    static constexpr Move kMoves[]{
        {"h_baby5", Who::Mirel, "Dbaby", "drop_baby2", "hitBaby2", "baby2", &Self::girlsAtGate, "ask_gate",
         true},
        {"j_jas2", Who::Jas, "Djas", "drop_jas1", "hitJas1", "jas1", &Self::jasWithGroup, "ask_group"},
        {"l_liam1", Who::Liam, "Dliam", "drop_liam2", "hitJas1", "liam1", &Self::liamWithGroup, "ask_group"},
        {"h_baby2", Who::Mirel, "Dbaby", "drop_baby3", "hitBaby3", "baby3", &Self::mirelAtSearchSpot,
         "ask_search"},
        {"h_baby3", Who::Mirel, "Dbaby", "drop_baby2", "hitBaby2", "baby2", &Self::mirelAtGateWithKey,
         "ask_gate_key"},
        {"h_baby4", Who::Mirel, "Dbaby", "drop_baby3", "hitBaby3", "baby3", &Self::endLastAct, "ask_search"},
    };
    const Move* move = seq::find(kMoves, action, &Move::request);
    if (move == std::end(kMoves)) return std::nullopt;
    cast.gaze(kBystanders, action);
    Request request{.action = std::string(action),
                    .asker = move->who,
                    .take = {cast.copyOf(move->who)},
                    .carried = std::string(action),
                    .carrier = std::string(move->carrier),
                    .to = {std::string(move->dropArea)},
                    .taking = Taking::People,
                    .gesture = std::string(action),
                    .dropGesture = std::string(move->gesture),
                    .gaze = std::string(move->gaze),
                    .done = [this, move](Clip&) {
                        cast.enter(move->who, move->arrivesAs);
                        (this->*move->then)();
                    }};
    if (move->withJas) request.take.push_back(cast.copyOf(Who::Jas));
    return request;
}

/// A bubble has opened with a request that is not a move.
void Step2_Bramblet_Zoom::actHint() {
    if (!nextAction.starts_with("h_Dkey")) return;
    cast.pose(Who::Mirel, "ask_key");
    cast.beginWaiting(Who::Mirel);
    hand.show("click_key");
}

void Step2_Bramblet_Zoom::onTap(const PointerEvent& event) {
    // A tap that puts something down does nothing else, whatever lies beneath it.
    if (carry.holding()) return drop();
    if (requests_.onTap() || key.answer(event.target) || squirrel.answer(event.target)) return;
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
        requests_.onTap();
    } else if (search.isOpen()) {
        squirrel.drop();
    } else {
        key.drop();
    }
}

void Step2_Bramblet_Zoom::attachDragObject(Clip& thing) {
    pickUp(thing.name, &thing);
}

}  // namespace pinewood
