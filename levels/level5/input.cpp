// Level 5's taps: one picks a child or thing up, the next puts it down. The hint hand shows both.

#include "levels/level5/step7_camping.h"

namespace pinewood {
namespace {

constexpr std::string_view kChooseArea = "select_stick_area";
constexpr int kWoodAreas[]{3, 2};

}  // namespace

/// A request to carry a child, or two, somewhere. Who is carried stays in the hand until put down there.
struct Step7_Camping::Move {
    std::string_view request;
    Who asker;
    Who who;
    Who partner;  ///< The same as `who` for a child who goes alone.
    std::string_view carrier;
    std::string_view carrierLabel;
    std::string_view place{};  ///< None: any free wood area.
    void (*arrive)(Step7_Camping&) = nullptr;

    static std::span<const Move> all();
};

std::span<const Step7_Camping::Move> Step7_Camping::Move::all() {
    using enum Who;
    constexpr auto kMirelAtPile = [](Step7_Camping& step) { step.closeUp_.mirelAtPile(); };
    constexpr auto kJasAtPile = [](Step7_Camping& step) { step.closeUp_.jasAtPile(); };
    constexpr auto kJasJoins = [](Step7_Camping& step) { step.closeUp_.jasBesideMirel(); };
    constexpr auto kGirlsBack = [](Step7_Camping& step) { step.girlsBackAtCamp(); };
    constexpr auto kBoysBack = [](Step7_Camping& step) { step.boysBackAtCamp(); };
    static constexpr Move kMoves[]{
        {kChooseArea, Teacher, Mirel, Jas, "Dbaby", "pair"},
        {kChooseArea, Teacher, Liam, Jack, "Dliam", "pair"},
        {"h_baby1", Mirel, Mirel, Mirel, "Dbaby", "alone", "stick_zoom.s1.hitBaby", kMirelAtPile},
        {"j_jas1", Jas, Jas, Jas, "Djas", "alone", "stick_zoom.s1.hitJas", kJasAtPile},
        {"j_jas2", Jas, Jas, Jas, "Djas", "sticks", "stick_zoom.s1.hitJas1", kJasJoins},
        {"j_jas21", Jas, Jas, Jas, "Djas", "sticks", "stick_zoom.s1.hitJas1", kJasJoins},
        {"h_baby3", Mirel, Mirel, Jas, "Dbaby", "sticks", "hitBaby1", kGirlsBack},
        {"h_baby31", Mirel, Mirel, Jas, "Dbaby", "sticks", "hitBaby1", kGirlsBack},
        {"t_liam2", Teacher, Liam, Jack, "Dliam", "sticks", "hitLiam1", kBoysBack},
        {"t_liam3", Teacher, Liam, Jack, "Dliam", "sticks", "hitLiam1", kBoysBack},
    };
    return kMoves;
}

/// Whether the child can be picked up for that move now.
bool Step7_Camping::isOpen(const Move& move) {
    if (!cast.bubble(move.asker).asks(move.request)) return false;
    return move.request != kChooseArea || (move.who == Who::Mirel ? girlsArea_ : boysArea_) == 0;
}

void Step7_Camping::onTap(const PointerEvent& event) {
    Clip& tapped = event.target;
    if (carry.uses("dragObj")) {
        dropObject();
    } else if (carry.holding()) {
        dropCharacter();
    } else if (tapped.name == "hitFirstAid" && cast.bubble(Who::Mirel).asks("h_firstAid")) {
        return openFirstAid();
    } else if (tapped.name == "jas0" && cast.bubble(Who::Teacher).asks("t_jas")) {
        changePlaces();
    } else if (!pickCharacter(tapped)) {
        pickObject(tapped);
    }
    showHint();
}

void Step7_Camping::pickObject(Clip& tapped) {
    const bool fromTeacher = tapped.name == "hitFirstAid1" && cast.bubble(Who::Teacher).asks("t_DfirstAid1");
    const std::string label =
        fromTeacher || tapped.name == "firstAid" ? tapped.name : closeUp_.labelOf(tapped);
    if (label.empty()) return;
    if (fromTeacher) {
        cast.pose(Who::Teacher, "normal");
        cast.beginWaiting(Who::Teacher);
    }
    pickUp(label, &tapped);
}

bool Step7_Camping::pickCharacter(const Clip& tapped) {
    for (const Move& move : Move::all()) {
        if (!isOpen(move) || (&tapped != &cast[move.who] && &tapped != &cast[move.partner])) continue;
        if (move.asker != Who::Teacher) {
            cast.bubble(move.asker).close();
            cast.endWaiting();
        }
        cast[move.partner].hide();
        Clip& carrier = (*this)[move.carrier];
        carrier.gotoAndStop(move.carrierLabel);
        carry.pick(carrier, &cast[move.who]);
        move_ = &move;
        return true;
    }
    return false;
}

/// Who would take the object that is held, if anybody.
Clip* Step7_Camping::receiver() {
    if (carry.item() == "firstAid")
        return cast.bubble(Who::Teacher).asks("t_DfirstAid") ? &cast[Who::Teacher] : nullptr;
    return carry.item() != "sticks" || cast.bubble(Who::Mirel).asks("h_Dsticks") ? &cast[Who::Mirel]
                                                                                 : nullptr;
}

void Step7_Camping::dropObject() {
    const std::string item = carry.item();
    if (const Clip* taker = receiver(); !taker || !pointerOn(*taker)) {
        // The teacher has let go of her kit, so it has no home to fly to.
        if (item == "hitFirstAid1") return;
        carry.flyBack();
        playEffects("drop");
        return cast.disappoint();
    }
    carry.removeDragObject();
    if (item == "firstAid") return kitGivenToTeacher();
    if (item == "hitFirstAid1") return kitGivenToMirel();
    closeUp_.giveMirel(item);
}

void Step7_Camping::dropCharacter() {
    if (move_->place.empty()) {
        for (const int area : kWoodAreas) {
            if (isFree(area) && pointerOn((*this)["hitStick" + std::to_string(area)]))
                return pairArrives(area);
        }
    } else if (pointerOn((*this)[move_->place])) {
        carry.removeDragObject();
        requestAnswered();
        move_->arrive(*this);
    }
}

/// What the open request wants tapped, if there is one.
Clip* Step7_Camping::wanted() {
    for (const Move& move : Move::all()) {
        if (isOpen(move)) return &cast[move.who];
    }
    if (cast.bubble(Who::Teacher).asks("t_DfirstAid")) return find("firstAid");
    if (cast.bubble(Who::Teacher).asks("t_DfirstAid1")) return find("hitFirstAid1");
    if (cast.bubble(Who::Mirel).asks("h_firstAid")) return find("hitFirstAid");
    if (cast.bubble(Who::Teacher).asks("t_jas")) return find("jas0");
    return closeUp_.wanted();
}

void Step7_Camping::showHint() {
    const bool carryingChild = carry.holding() && !carry.uses("dragObj");
    const bool choosingArea = carryingChild && move_->place.empty();
    for (const int area : kWoodAreas) {
        (*this)["stick" + std::to_string(area)].visible = choosingArea && isFree(area);
    }
    if (!takesTaps()) return hand_.tap(nullptr);
    // Either free area will do: the hand taps the first, and the other is marked too.
    if (choosingArea) {
        const int area = isFree(kWoodAreas[0]) ? kWoodAreas[0] : kWoodAreas[1];
        return hand_.tap((*this)["stick" + std::to_string(area)]);
    }
    if (carryingChild) return hand_.markPlace((*this)[move_->place]);
    if (!carry.holding()) return hand_.tap(wanted());
    // What nobody wants yet is to be put back.
    hand_.tap(receiver() ? receiver() : carry.targetObject());
}

}  // namespace pinewood
