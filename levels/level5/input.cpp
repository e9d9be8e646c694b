// Level 5's taps: one picks a child or thing up, the next puts it down. Its requests are rows that the
// scene's `Requests` plays; the choice of wood areas and the sorting of sticks are games of their own.

#include "levels/level5/step7_camping.h"
#include "platform/sequences.h"

namespace pinewood {
namespace {

constexpr std::string_view kChooseArea = "select_stick_area";
constexpr int kWoodAreas[]{3, 2};

/// A pair that the teacher sends to a wood area of the player's choice. They stay in the hand until put
/// there.
struct WoodPair {
    Who who;
    Who partner;
    std::string_view carrier;
};
constexpr WoodPair kPairs[]{{Who::Mirel, Who::Jas, "Dbaby"}, {Who::Liam, Who::Jack, "Dliam"}};

}  // namespace

/// A request to carry a child, or two, somewhere. Who is carried stays in the hand until put down there.
struct Step7_Camping::Move {
    std::string_view request;
    Who asker;
    Who who;
    Who partner;  ///< The same as `who` for a child who goes alone.
    std::string_view carrier;
    std::string_view carrierLabel;
    std::string_view place;
    void (*arrive)(Step7_Camping&);
    std::string_view gaze{};  ///< The asker's pose while it waits. None: as they are.
};

/// A request to tap a thing or a child, or to bring a thing to somebody.
struct Step7_Camping::Handing {
    std::string_view request;
    Who asker;
    std::string_view tapped;
    void (*then)(Step7_Camping&);
    std::string_view carried{};  ///< None: the tap is all.
    Who to = Who::Mirel;
    bool fliesBack = true;                     ///< Otherwise it stays in the hand.
    void (*picked)(Step7_Camping&) = nullptr;  ///< Once it is held.
    std::string_view gaze{};                   ///< The asker's pose while it waits. None: as they are.
};

std::optional<Request> Step7_Camping::requestOf(std::string_view action) {
    using enum Who;
    using S = Step7_Camping;
    constexpr auto kMirelAtPile = [](S& step) { step.closeUp_.mirelAtPile(); };
    constexpr auto kJasAtPile = [](S& step) { step.closeUp_.jasAtPile(); };
    constexpr auto kJasJoins = [](S& step) { step.closeUp_.jasBesideMirel(); };
    constexpr auto kGirlsBack = [](S& step) { step.girlsBackAtCamp(); };
    constexpr auto kBoysBack = [](S& step) { step.boysBackAtCamp(); };
    static constexpr Move kMoves[]{
        {"h_baby1", Mirel, Mirel, Mirel, "Dbaby", "alone", "stick_zoom.s1.hitBaby", kMirelAtPile, "ask_pile"},
        {"j_jas1", Jas, Jas, Jas, "Djas", "alone", "stick_zoom.s1.hitJas", kJasAtPile, "ask_pile"},
        {"j_jas2", Jas, Jas, Jas, "Djas", "sticks", "stick_zoom.s1.hitJas1", kJasJoins, "ask_left_sticks"},
        {"j_jas21", Jas, Jas, Jas, "Djas", "sticks", "stick_zoom.s1.hitJas1", kJasJoins, "ask_right_sticks"},
        {"h_baby3", Mirel, Mirel, Jas, "Dbaby", "sticks", "hitBaby1", kGirlsBack, "ask_camp_sticks"},
        {"h_baby31", Mirel, Mirel, Jas, "Dbaby", "sticks_right", "hitBaby1", kGirlsBack, "ask_camp_sticks"},
        {"t_liam2", Teacher, Liam, Jack, "Dliam", "sticks", "hitLiam1", kBoysBack, "ask_boys"},
        {"t_liam3", Teacher, Liam, Jack, "Dliam", "sticks", "hitLiam1", kBoysBack, "ask_boys"},
    };
    static constexpr Handing kHandings[]{
        {"t_DfirstAid", Teacher, "firstAid", [](S& step) { step.kitGivenToTeacher(); }, "firstAid", Teacher},
        // The teacher lets go of her kit, so it has no home to fly to; she waits until Mirel has it.
        {"t_DfirstAid1", Teacher, "hitFirstAid1", [](S& step) { step.kitGivenToMirel(); }, "hitFirstAid1",
         Mirel, false,
         [](S& step) {
             step.cast.pose(Teacher, "normal");
             step.cast.beginWaiting(Teacher);
         }},
        {"h_firstAid", Mirel, "hitFirstAid", [](S& step) { step.openFirstAid(); }},
        {"t_jas", Teacher, "jas0", [](S& step) { step.changePlaces(); }},
        {"h_Dsticks", Mirel, "stick_zoom.s1.sticks", [](S& step) { step.closeUp_.takeBundle(); }, "sticks",
         Mirel, true, nullptr, "ask_bundle"},
    };
    if (const Move* move = seq::find(kMoves, action, &Move::request); move != std::end(kMoves)) {
        Request request{.action = std::string(action),
                        .asker = move->asker,
                        .take = {cast.copyOf(move->who)},
                        .carried = std::string(move->carrierLabel),
                        .carrier = std::string(move->carrier),
                        .to = {std::string(move->place)},
                        .taking = Taking::People,
                        .gaze = std::string(move->gaze),
                        .done = [this, move](Clip&) {
                            quieten();
                            move->arrive(*this);
                        }};
        if (move->partner != move->who) request.take.push_back(cast.copyOf(move->partner));
        return request;
    }
    const Handing* handing = seq::find(kHandings, action, &Handing::request);
    if (handing == std::end(kHandings)) return std::nullopt;
    Request request{.action = std::string(action),
                    .asker = handing->asker,
                    .take = {std::string(handing->tapped)},
                    .carried = std::string(handing->carried),
                    .fliesBack = handing->fliesBack,
                    .gaze = std::string(handing->gaze),
                    .done = [this, handing](Clip&) { handing->then(*this); }};
    if (!handing->carried.empty()) request.to = {cast.copyOf(handing->to)};
    if (handing->picked) request.picked = [this, handing] { handing->picked(*this); };
    return request;
}

void Step7_Camping::onTap(const PointerEvent& event) {
    if (!carry.holding()) holdAtSize(1, 1);
    // While a row's request is open, the rows alone answer.
    if (!requests_.onTap() && !requests_.open()) {
        Clip& tapped = event.target;
        if (carry.uses("dragObj")) {
            dropObject();
        } else if (carry.holding()) {
            dropPair();
        } else if (!pickPair(tapped)) {
            pickObject(tapped);
        }
    }
    showHint();
}

/// The free wood area that the hand taps while a pair is sent.
int Step7_Camping::offeredArea() const {
    return isFree(kWoodAreas[0]) ? kWoodAreas[0] : kWoodAreas[1];
}

/// Whether the pair of that child is yet to be sent to a wood area.
bool Step7_Camping::choosesArea(Who who) {
    return cast.bubble(Who::Teacher).asks(kChooseArea) && (who == Who::Mirel ? girlsArea_ : boysArea_) == 0;
}

/// Of the close-up's sticks, leaves and logs. Each is held as large as it lay, for two in the pile are drawn
/// smaller than the carrier's pictures, and facing the way it lay, for two logs are turned round. The next
/// tap with empty hands sets the carrier back to its own size.
void Step7_Camping::pickObject(Clip& tapped) {
    const std::string label = closeUp_.labelOf(tapped);
    if (label.empty()) return;
    pickUp(label, &tapped);
    holdAtSize(tapped.scaleX, tapped.scaleY);
}

void Step7_Camping::holdAtSize(float scaleX, float scaleY) {
    Clip& carrier = (*this)["dragObj"];
    carrier.scaleX = scaleX;
    carrier.scaleY = scaleY;
}

bool Step7_Camping::pickPair(const Clip& tapped) {
    for (const WoodPair& pair : kPairs) {
        if (!choosesArea(pair.who)) continue;
        Clip& first = cast[pair.who];
        Clip& partner = cast[pair.partner];
        if (&tapped != &first && &tapped != &partner) continue;
        // The child tapped hangs under the finger, so that neither jumps, and the pair looks at the area that
        // the hand offers.
        Clip& held = &tapped == &first ? first : partner;
        (&held == &first ? partner : first).hide();
        requests_.holdPeople("pair" + std::to_string(offeredArea()), pair.carrier, &first, held, &held);
        return true;
    }
    return false;
}

/// Mirel takes whatever she is handed in the close-up, and sorts it herself.
void Step7_Camping::dropObject() {
    if (!pointerOn(cast[Who::Mirel])) {
        return cast.sendBack();
    }
    const std::string item = carry.item();
    carry.removeDragObject();
    closeUp_.giveMirel(item);
}

void Step7_Camping::dropPair() {
    for (const int area : kWoodAreas) {
        if (isFree(area) && pointerOn((*this)["hitStick" + std::to_string(area)])) return pairArrives(area);
    }
}

/// What is to be tapped for a request that is not a row, if there is one.
Clip* Step7_Camping::wanted() {
    for (const WoodPair& pair : kPairs) {
        if (choosesArea(pair.who)) return &cast[pair.who];
    }
    return closeUp_.wanted();
}

/// The hand of the two games that are not rows, and the rings of the free wood areas.
void Step7_Camping::showHint() {
    const bool choosingArea =
        cast.bubble(Who::Teacher).asks(kChooseArea) &&
        seq::anyOf(kPairs, [this](const WoodPair& pair) { return carry.uses(pair.carrier); });
    for (const int area : kWoodAreas) {
        (*this)["stick" + std::to_string(area)].visible = choosingArea && isFree(area);
    }
    if (requests_.open()) return;
    if (!takesTaps()) return hand_.tap(nullptr);
    // Either free area will do: the hand taps the first, and the other is marked too.
    if (choosingArea) return hand_.tap((*this)["stick" + std::to_string(offeredArea())]);
    if (!carry.holding()) return hand_.tap(wanted());
    // What Mirel sorts is handed to her; anything else is to be put back.
    Clip* home = carry.targetObject();
    hand_.tap(home && !closeUp_.labelOf(*home).empty() ? &cast[Who::Mirel] : home);
}

}  // namespace pinewood
