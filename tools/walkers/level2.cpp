/*
 * Chooses one move for level 2 by testing the scene in a fixed order: something held, the door or
 * bus, a hint, the broom, and last the cleaning. Cleaning takes sticks first, then stones, then g
 * pieces, and turns to the leaves once no litter can be tapped. Each call reads the clips' labels
 * afresh and may end without a move.
 */
#include "platform/sequences.h"
#include "tools/walkers/walkers.h"

namespace pinewood {
namespace {

constexpr int kMostOfAKind = 11;
constexpr float kRubReach = 40;

/// Where the pointing hand says that the thing in the hand goes; what belongs nowhere is given to the
/// teacher, who sends it back.
std::string placeShown(Walk& walk) {
    static const std::map<std::string, std::string> kPlaces{
        {"drop_all", "hitAll"},     {"drop_dustbin", "baby1"},    {"drop_stick", "hitStick"},
        {"drop_stone", "hitStone"}, {"drop_leaves", "hitLeaves"}, {"drop_liam1", "hitLiam1"}};
    const std::string gesture = walk.labelOf("hand");
    if (kPlaces.contains(gesture)) return kPlaces.at(gesture);
    for (const std::string spot : {"2", "3", "4"}) {
        if (walk.shown("hand.clean" + spot)) return "hitClean" + spot;
    }
    return walk.held() == "broom" ? "liam1" : "teacher1";
}

/// Liam has had his broom, and the teacher has finished speaking.
bool cleaningHasBegun(const Walk& walk) {
    return walk.labelOf("teacher1") == "normal" && (!walk.shown("broom") || walk.shown("dustbin2"));
}

// Tries the names of one kind, 1 to 11, in random order. False means that none could be tapped,
// which sends the caller on to the next kind.
bool takeLitter(Walk& walk, const std::string& kind) {
    std::vector<std::string> things;
    for (int number = 1; number <= kMostOfAKind; ++number)
        things.push_back("litter." + kind + std::to_string(number));
    walk.random().shuffle(things);
    return walk.tapAny(things);
}

void sweepLeaves(Walk& walk) {
    for (const std::string number : {"1", "2", "3"}) {
        if (const Clip* arrow = walk.shown("arr" + number)) {
            const Point middle = arrow->position();
            const Point reach{kRubReach, 0};
            // An arrow at x = 200 gives the points 160, 240 and 160, so the rub ends where it
            // began. Even seeds rub with the finger down, odd ones without.
            return walk.stroke({middle - reach, middle + reach, middle - reach}, walk.taste(2) == 0,
                               "leaves" + number);
        }
    }
    std::vector<std::string> choices{"liam1", "liam2", "liam3", "liam4"};
    // While one of them is labelled broom, no move is made; the walker is asked again later.
    if (seq::anyOf(choices, [&](const std::string& liam) { return walk.labelOf(liam) == "broom"; })) return;
    if (walk.labelOf("liam1") == "normal") choices.clear();
    for (const std::string pile : {"leaves1", "leaves2", "leaves3"}) {
        // One child bins each heap at once, and another has Liam finish first.
        if (walk.labelOf(pile) == "stop2")
            choices.insert(walk.taste(3) == 0 ? choices.end() : choices.begin(), pile);
    }
    // Heaps put in front go in one by one, so leaves3 is tried before leaves2 and leaves1.
    walk.tapAny(choices);
}

}  // namespace

void walkLevel2(Walk& walk) {
    static const std::map<std::string, std::string> kAsked{
        {"t_teacher6", "teacher1"}, {"t_bagT", "bagT"}, {"t_Ddustbin", "bagT"}};
    const std::string gesture = walk.labelOf("hand");
    if (walk.holding()) {
        walk.dropOn(placeShown(walk));
    } else if (gesture == "open_door" || gesture == "pick_all") {
        walk.tap(gesture == "open_door" ? "door" : "bus");
    } else if (kAsked.contains(walk.labelOf("hintT.hint"))) {
        walk.tap(kAsked.at(walk.request()));
    } else if (walk.labelOf("hintL.hint") == "l_Dbroom") {
        walk.tap("broom");
    } else if (cleaningHasBegun(walk)) {
        if (!takeLitter(walk, "stick") && !takeLitter(walk, "stone") && !takeLitter(walk, "g"))
            sweepLeaves(walk);
    }
}

}  // namespace pinewood
