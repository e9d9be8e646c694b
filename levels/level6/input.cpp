// Level 6's taps: one picks a child or thing up, the next puts it down.

#include "levels/level6/step2_bramblet_zoom.h"

namespace pinewood {
namespace {

/// While one asks to be carried, the others look at that one: Jas, taken along, up at the gate.
constexpr Gaze kBystanders[]{
    {"h_baby5", {Who::Jas}, "look_up_left"},           {"h_baby5", {Who::Liam}, "look_right"},
    {"j_jas2", {Who::Mirel, Who::Liam}, "look_right"}, {"l_liam1", {Who::Mirel, Who::Jas}, "look_left"},
    {"h_baby4", {Who::Jack}, "look_up_right"},         {"h_baby4", {Who::Liam, Who::Jas}, "look_up_left"},
};

}  // namespace

void Step2_Bramblet_Zoom::offerRows() {
    requests.byName(rows(), [this] { actHint(); });
    requests.watchedBy(kBystanders);
}

/// The requests to carry somebody somewhere, which are named as the carrier's picture and the hand's drawing
/// of them. Who is carried stays in the hand until put down there, and looks at where they are to go while
/// the request waits.
std::vector<Request> Step2_Bramblet_Zoom::rows() {
    using enum Who;
    using enum Taking;
    using Self = Step2_Bramblet_Zoom;
    const auto arrives = [this](Who who, std::string_view as, void (Self::*then)()) {
        return [this, who, as, then](Clip&) {
            cast.enter(who, as);
            (this->*then)();
        };
    };
    // clang-format off
    return {
        {.action = "h_baby5", .take = {Mirel, Jas}, .carried = "h_baby5", .carrier = "Dbaby",
         .to = {"hitBaby2"}, .taking = People, .gesture = "h_baby5", .dropGesture = "drop_baby2",
         .gaze = "ask_gate", .done = arrives(Mirel, "baby2", &Self::girlsAtGate)},
        {.action = "j_jas2", .asker = Jas, .take = {Jas}, .carried = "j_jas2", .carrier = "Djas",
         .to = {"hitJas1"}, .taking = People, .gesture = "j_jas2", .dropGesture = "drop_jas1",
         .gaze = "ask_group", .done = arrives(Jas, "jas1", &Self::jasWithGroup)},
        {.action = "l_liam1", .asker = Liam, .take = {Liam}, .carried = "l_liam1", .carrier = "Dliam",
         .to = {"hitJas1"}, .taking = People, .gesture = "l_liam1", .dropGesture = "drop_liam2",
         .gaze = "ask_group", .done = arrives(Liam, "liam1", &Self::liamWithGroup)},
        {.action = "h_baby2", .take = {Mirel}, .carried = "h_baby2", .carrier = "Dbaby", .to = {"hitBaby3"},
         .taking = People, .gesture = "h_baby2", .dropGesture = "drop_baby3", .gaze = "ask_search",
         .done = arrives(Mirel, "baby3", &Self::mirelAtSearchSpot)},
        {.action = "h_baby3", .take = {Mirel}, .carried = "h_baby3", .carrier = "Dbaby", .to = {"hitBaby2"},
         .taking = People, .gesture = "h_baby3", .dropGesture = "drop_baby2", .gaze = "ask_gate_key",
         .done = arrives(Mirel, "baby2", &Self::mirelAtGateWithKey)},
        {.action = "h_baby4", .take = {Mirel}, .carried = "h_baby4", .carrier = "Dbaby", .to = {"hitBaby3"},
         .taking = People, .gesture = "h_baby4", .dropGesture = "drop_baby3", .gaze = "ask_search",
         .done = arrives(Mirel, "baby3", &Self::endLastAct)},
    };
    // clang-format on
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
    if (requests.onTap() || key.answer(event.target) || squirrel.answer(event.target)) return;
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
        requests.onTap();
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
