// Level 8's requests: one tap picks a child or thing up, and the next puts it down.

#include "levels/level8/step11_camping.h"
#include "platform/sequences.h"

namespace pinewood {
namespace {

constexpr std::pair<std::string_view, Who> kAskers[]{
    {"j_", Who::Jas}, {"l_", Who::Liam}, {"jc_", Who::Jack}, {"t_", Who::Teacher}};

constexpr std::array kThings{"guitar", "drum", "telescope1"};

template <typename Table>
auto* rowFor(const Table& table, std::string_view request) {
    const auto row = seq::findIf(table, [&](const auto& r) { return r.request == request; });
    return row == std::end(table) ? nullptr : &*row;
}

}  // namespace

Who askerOf(std::string_view request) {
    for (const auto& [prefix, who] : kAskers) {
        if (request.starts_with(prefix)) return who;
    }
    return Who::Mirel;
}

/// A request to carry children somewhere. They stay in the hand until they are put down there.
struct Step11_Camping::Move {
    std::string_view request;  ///< Also the carrier's label.
    std::vector<Who> children;
    std::string_view carrier;
    std::string_view gesture;  ///< While they are carried.
    std::string_view dropArea;
    Spot to;
    void (Step11_Camping::*then)();
};

/// A request for a thing, which flies back from anywhere else.
struct Step11_Camping::Delivery {
    std::string_view request;
    std::string_view thing;
    std::string_view gesture;  ///< While it is carried.
    std::string_view dropArea;
    bool touchIsEnough;  ///< The thing need only touch the area; otherwise the pointer must be on it.
    void (Step11_Camping::*then)();
};

const Step11_Camping::Move* Step11_Camping::requestedMove() const {
    using enum Who;
    using enum Spot;
    using Self = Step11_Camping;
    static const Move kMoves[]{
        {"h_baby3", kChildren, "Dbaby", "drop_kids", "hitKids", Fire, &Self::groupAtFire},
        {"h_baby4", kChildren, "Dbaby", "drop_kids1", "hitKids1", Chair, &Self::groupOnChairs},
        {"h_baby1", {Mirel}, "Dbaby", "drop_telescope", "hitTelescope", Telescope, &Self::childAtTelescope},
        {"j_jas1", {Jas}, "Djas", "drop_telescope", "hitTelescope", Telescope, &Self::childAtTelescope},
        {"l_liam1", {Liam}, "Dliam", "drop_telescope", "hitTelescope", Telescope, &Self::childAtTelescope},
        {"jc_jack1", {Jack}, "Djack", "drop_telescope", "hitTelescope", Telescope, &Self::childAtTelescope},
        {"h_baby2", {Mirel, Liam}, "Dbaby", "drop_baby2", "hitBaby2", Chair, &Self::randomHint},
        {"j_jas2", {Jas}, "Djas", "drop_jas2", "hitJas2", Chair, &Self::randomHint},
        {"jc_jack2", {Jack}, "Djack", "drop_jack2", "hitJack2", Chair, &Self::randomHint},
    };
    return rowFor(kMoves, nextAction);
}

const Step11_Camping::Delivery* Step11_Camping::requestedDelivery() const {
    using Self = Step11_Camping;
    static constexpr Delivery kDeliveries[]{
        {"l_Dguitar", "guitar", "drop_guitar", "liam5", true, &Self::liamHasGuitar},
        {"jc_Ddrum", "drum", "drop_drum", "jack4", false, &Self::jackHasDrum},
        {"t_Dtelescope1", "telescope1", "drop_telescope1", "hitTelescope1", false, &Self::telescopeSetUp},
    };
    return rowFor(kDeliveries, nextAction);
}

void Step11_Camping::ask(std::string_view request) {
    nextAction = std::string(request);
    bubbleOf(askerOf(nextAction)).request();
}

bool Step11_Camping::requestIsOpen() {
    return bubbleOf(askerOf(nextAction)).canAct();
}

/// A bubble has opened.
void Step11_Camping::actHint() {
    party_.beginWaiting(askerOf(nextAction));
    showGesture();
}

/// The hand shows the whole of the open request or, once the right thing is held, only where it goes.
void Step11_Camping::showGesture() {
    if (!requestIsOpen()) return;
    const Delivery* delivery = requestedDelivery();
    const bool onItsWay = delivery && carry.item() == delivery->thing;
    (*this)["hand"].gotoAndStop(onItsWay ? delivery->gesture : std::string_view(nextAction));
}

void Step11_Camping::closeRequest() {
    bubbleOf(askerOf(nextAction)).close();
    (*this)["hand"].gotoAndStop("rest");
    party_.endWaiting();
}

void Step11_Camping::onTap(const PointerEvent& event) {
    if (carry.uses("dragObj")) return dropThing();
    if (carry.holding()) return dropChildren(*requestedMove());
    if (seq::count(kThings, event.target.name) > 0) return pickThing(event.target);
    if (requestIsOpen()) answerRequest(event.target.name);
}

void Step11_Camping::answerRequest(const std::string& tapped) {
    const auto isTapped = [&](Who who) { return party_[who].name == tapped; };
    if (const Move* move = requestedMove()) {
        if (seq::anyOf(move->children, isTapped)) pickChildren(*move);
        return;
    }
    const bool music = nextAction == "h_liam1" && isTapped(Who::Liam);
    const bool look = tapped == "telescope" && askerOf(nextAction) != Who::Teacher;
    if (!music && !look) return;
    closeRequest();
    updateScoreBar();
    busy = true;
    music ? startMusic() : lookInTelescope();
}

void Step11_Camping::pickChildren(const Move& move) {
    closeRequest();
    for (const Who who : move.children) party_[who].hide();
    Clip& carrier = (*this)[move.carrier];
    carrier.gotoAndStop(move.request);
    carry.pick(carrier, nullptr);
    (*this)["hand"].gotoAndStop(move.gesture);
}

void Step11_Camping::dropChildren(const Move& move) {
    if (!pointerOn((*this)[move.dropArea])) return;
    carry.removeDragObject();
    closeRequest();
    updateScoreBar();
    for (const Who who : move.children) place(who, move.to);
    if (move.to != Spot::Telescope) party_.poseAll("normal");
    (this->*move.then)();
}

void Step11_Camping::pickThing(Clip& thing) {
    pickUp(thing.name, &thing);
    showGesture();
}

void Step11_Camping::dropThing() {
    const Delivery* delivery = requestedDelivery();
    if (delivery && requestIsOpen() && carry.item() == delivery->thing) {
        const Clip& area = (*this)[delivery->dropArea];
        if (delivery->touchIsEnough ? carry.dragObject()->overlaps(area) : pointerOn(area)) {
            carry.removeDragObject();
            closeRequest();
            updateScoreBar();
            return (this->*delivery->then)();
        }
    }
    carry.flyBack([this] { showGesture(); });
    playEffects("drop");
    party_.disappoint();
}

}  // namespace pinewood
