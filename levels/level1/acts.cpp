// Level 1's two acts, and the wardrobe that both need.

#include "levels/level1/step1_bramblet.h"
#include "platform/sequences.h"
#include "stage/puppet.h"

namespace pinewood {
namespace {

constexpr std::size_t kThingsToPack = 6;
constexpr std::array kInCupboard{"sBag", "firstAid", "icard", "cap", "camping"};
constexpr std::array kInRoom{"torch", "compass", "bottle", "tiffin", "shoe"};
constexpr Colour kGlow{255, 232, 60, 255};

}  // namespace

void Step1_Bramblet::beginAct(Checklist& list) {
    delays.cancel("offer");
    // Nothing is asked for while the list comes in.
    requests.withdraw();
    showWaiting = false;
    wrongCnt = idleFrames_ = 0;
    stopSounds();
    mirel().gotoAndStop("normal");
    list.dropIn();
}

void Step1_Bramblet::startPacking() {
    bag_.putInPlace();
    beginAct(packing_);
}

void Step1_Bramblet::offerList(const Checklist& list) {
    std::vector<Request> rows;
    for (const std::string& item : list.left()) rows.push_back(wanted(item));
    requests.offerAll(std::move(rows));
}

/// A thing on the open act's list: packed into its place in the bag, or put on Mirel.
Request Step1_Bramblet::wanted(const std::string& item) {
    const bool packs = packing_.wants(item);
    const bool inCupboard = seq::find(kInCupboard, item) != kInCupboard.end();
    return {.asker = std::nullopt,
            .take = {inCupboard ? "cupboard." + item : item},
            .carried = item,
            .to = {packs ? std::string(CampingBag::placeFor(item)) : "baby1"},
            .fliesBack = true,
            .dropGesture = packs ? item : "drop_baby",
            .picked =
                [this, item, packs] {
                    if (packs) bag_.offerPlaceFor(item);
                },
            .missed = [this] { missed(); },
            .done =
                [this, item, packs](Clip&) {
                    idleFrames_ = 0;
                    packs ? pack(item) : putOn(item);
                }};
}

void Step1_Bramblet::missed() {
    if (canCollectStuff) bag_.settle();
    ++wrongCnt;
}

void Step1_Bramblet::pack(const std::string& item) {
    packing_.tickOff(item);
    bag_.settle();
    if (packing_.left().empty()) return finishAct(kPacking);
    rightExp();
}

void Step1_Bramblet::tapCupboard() {
    if (dressing_.left().empty() && !canCollectStuff) return;
    if (!hand.shows("startAct1")) hand.clear();
    if (cupboard().isAt("open")) return shutCupboard();

    cupboard().gotoAndStop("open");
    playEffects("doorOpen");
    for (const char* item : kInCupboard)
        cupboard()[item].visible = packing_.wants(item) || dressing_.wants(item);
    pointAtSleepingBag();
    if (dressing_.isUnseen() && !dressing_.left().empty() && !packing_.isOut()) startDressing();
}

void Step1_Bramblet::shutCupboard() {
    if (!cupboard().isAt("open")) return;
    cupboard().gotoAndStop("shut");
    playEffects("doorClose");
}

/// Until the first thing is packed, the open wardrobe comes with a suggestion.
void Step1_Bramblet::pointAtSleepingBag() {
    if (canCollectStuff && packing_.left().size() == kThingsToPack && cupboard().isAt("open"))
        hand.show("pick_sBag0");
}

void Step1_Bramblet::startDressing() {
    updateScoreBar();
    beginAct(dressing_);
}

void Step1_Bramblet::putOn(const std::string& item) {
    outfit_.putOn(item);
    changeDress();
    dressing_.tickOff(item);
    if (dressing_.left().empty()) finishAct(kDressing);
    rightExp();
}

void Step1_Bramblet::changeDress() {
    dress(mirel(), "head", outfit_.cHead);
    dress(mirel(), "arms", outfit_.cArms);
    dress(mirel(), "body", outfit_.cBody);
    dress(mirel(), "leg", outfit_.cLeg);
}

/// A child who cannot match the list with the room still sees what to tap: it shines, or the wardrobe that
/// hides it.
void Step1_Bramblet::glowWhatIsWanted() {
    const auto wanted = [this](const char* item) {
        return !carry.holding() &&
               ((canCollectStuff && packing_.wants(item)) || (canCollectStuff1 && dressing_.wants(item)));
    };
    const auto shine = [](Clip& clip, bool shines) { clip.glow = shines ? kGlow : Colour{}; };
    const bool open = cupboard().isAt("open");
    for (const char* item : kInRoom) shine((*this)[item], wanted(item));
    for (const char* item : kInCupboard) {
        if (open) shine(cupboard()[item], wanted(item));
    }
    // While the acts are offered, what the hand taps to begin one shines too.
    const bool offered = showWaiting && !actIsOpen() && !carry.holding();
    shine(cupboard(), !open && (seq::anyOf(kInCupboard, wanted) || (offered && !flags().act[kDressing])));
    if (Clip* bag = find("bag1"); bag && bag->isShowing()) shine(*bag, offered && !flags().act[kPacking]);
}

}  // namespace pinewood
