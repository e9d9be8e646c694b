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

/// The requests of the level that are rows. A child, or two, carried somewhere stays in the hand until put
/// down there, and everybody is quiet once they arrive; a thing brought to somebody flies back from anywhere
/// else.
std::vector<Request> Step7_Camping::rows() {
    using enum Who;
    using enum Taking;
    const auto arrives = [this](std::function<void()> then) {
        return [this, then = std::move(then)](Clip&) {
            quieten();
            then();
        };
    };
    // The teacher lets go of her kit, so it has no home to fly to; she waits until Mirel has it.
    const auto letGo = [this] {
        cast.pose(Who::Teacher, "normal");
        cast.beginWaiting(Who::Teacher);
    };
    // clang-format off
    return {
        {.action = "h_baby1", .take = {Mirel}, .carried = "alone", .carrier = "Dbaby",
         .to = {"stick_zoom.s1.hitBaby"}, .taking = People, .gaze = "ask_pile",
         .done = arrives([this] { closeUp_.mirelAtPile(); })},
        {.action = "j_jas1", .asker = Jas, .take = {Jas}, .carried = "alone", .carrier = "Djas",
         .to = {"stick_zoom.s1.hitJas"}, .taking = People, .gaze = "ask_pile",
         .done = arrives([this] { closeUp_.jasAtPile(); })},
        {.action = "j_jas2", .asker = Jas, .take = {Jas}, .carried = "sticks", .carrier = "Djas",
         .to = {"stick_zoom.s1.hitJas1"}, .taking = People, .gaze = "ask_left_sticks",
         .done = arrives([this] { closeUp_.jasBesideMirel(); })},
        {.action = "j_jas21", .asker = Jas, .take = {Jas}, .carried = "sticks", .carrier = "Djas",
         .to = {"stick_zoom.s1.hitJas1"}, .taking = People, .gaze = "ask_right_sticks",
         .done = arrives([this] { closeUp_.jasBesideMirel(); })},
        {.action = "h_baby3", .take = {Mirel, Jas}, .carried = "sticks", .carrier = "Dbaby",
         .to = {"hitBaby1"}, .taking = People, .gaze = "ask_camp_sticks",
         .done = arrives([this] { girlsBackAtCamp(); })},
        {.action = "h_baby31", .take = {Mirel, Jas}, .carried = "sticks_right", .carrier = "Dbaby",
         .to = {"hitBaby1"}, .taking = People, .gaze = "ask_camp_sticks",
         .done = arrives([this] { girlsBackAtCamp(); })},
        {.action = "t_liam2", .asker = Teacher, .take = {Liam, Jack}, .carried = "sticks", .carrier = "Dliam",
         .to = {"hitLiam1"}, .taking = People, .gaze = "ask_boys",
         .done = arrives([this] { boysBackAtCamp(); })},
        {.action = "t_liam3", .asker = Teacher, .take = {Liam, Jack}, .carried = "sticks", .carrier = "Dliam",
         .to = {"hitLiam1"}, .taking = People, .gaze = "ask_boys",
         .done = arrives([this] { boysBackAtCamp(); })},
        {.action = "t_DfirstAid", .asker = Teacher, .take = {"firstAid"}, .carried = "firstAid",
         .to = {Teacher}, .fliesBack = true, .done = [this](Clip&) { kitGivenToTeacher(); }},
        {.action = "t_DfirstAid1", .asker = Teacher, .take = {"hitFirstAid1"}, .carried = "hitFirstAid1",
         .to = {Mirel}, .picked = letGo, .done = [this](Clip&) { kitGivenToMirel(); }},
        {.action = "h_firstAid", .take = {"hitFirstAid"}, .fliesBack = true,
         .done = [this](Clip&) { openFirstAid(); }},
        {.action = "t_jas", .asker = Teacher, .take = {"jas0"}, .fliesBack = true,
         .done = [this](Clip&) { changePlaces(); }},
        {.action = "h_Dsticks", .take = {"stick_zoom.s1.sticks"}, .carried = "sticks", .to = {Mirel},
         .fliesBack = true, .gaze = "ask_bundle", .done = [this](Clip&) { closeUp_.takeBundle(); }},
    };
    // clang-format on
}

void Step7_Camping::onTap(const PointerEvent& event) {
    if (!carry.holding()) holdAtSize(1, 1);
    // While a row's request is open, the rows alone answer.
    if (!requests.onTap() && !requests.open()) {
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
        requests.holdPeople("pair" + std::to_string(offeredArea()), pair.carrier, &first, held, &held);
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
    if (requests.open()) return;
    if (!takesTaps()) return hand.tap(nullptr);
    // Either free area will do: the hand taps the first, and the other is marked too.
    if (choosingArea) return hand.tap((*this)["stick" + std::to_string(offeredArea())]);
    if (!carry.holding()) return hand.tap(wanted());
    // What Mirel sorts is handed to her; anything else is to be put back.
    Clip* home = carry.targetObject();
    hand.tap(home && !closeUp_.labelOf(*home).empty() ? &cast[Who::Mirel] : home);
}

}  // namespace pinewood
