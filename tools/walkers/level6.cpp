#include "tools/walkers/walkers.h"

namespace pinewood {
namespace {

/// What each gesture of the hint hand shows, to tap or to put something down on.
const std::map<std::string, std::string> kShownBy{
    {"h_baby5", "baby1"},         {"j_jas2", "jas2"},         {"l_liam1", "liam1"},
    {"h_baby2", "baby2"},         {"h_baby3", "baby3"},       {"h_baby4", "baby2"},
    {"click_key", "key"},         {"drop_baby2", "hitBaby2"}, {"drop_baby3", "hitBaby3"},
    {"drop_jas1", "hitJas1"},     {"drop_liam2", "hitJas1"},  {"mask1", "obj311.o1.magnifier"},
    {"apricot_basket", "basket"}, {"apricot", "apricot"},     {"squirrel", "obj211"},
    {"squirrel1", "obj211"},
};

/// Opens a box by chance, until the hand shows the piece.
void openABox(Walk& walk) {
    constexpr int kBoxes = 14;
    std::vector<std::string> boxes;
    for (int box = 1; box <= kBoxes; ++box) boxes.push_back("obj411.o1.o2.box" + std::to_string(box));
    walk.random().shuffle(boxes);
    walk.tapAny(boxes);
}

/// Tries a place that glints; the star's pieces in the order of this child's taste.
void search(Walk& walk) {
    constexpr int kOrders = 6;
    std::vector<std::string> places{"obj3", "obj4", "obj5"};
    for (int order = walk.taste(kOrders); order > 0; --order)
        std::next_permutation(places.begin(), places.end());
    places.insert(places.end(), {"obj1", "obj2"});
    std::erase_if(places, [&](const std::string& place) { return !walk.shown("glints." + place + "Glint"); });
    walk.tapAny(places);
}

}  // namespace

void walkLevel6(Walk& walk) {
    const auto gesture = kShownBy.find(walk.labelOf("hand"));
    const Clip* pointer = walk.shown("pointer");
    if (gesture != kShownBy.end()) {
        if (walk.holding()) {
            walk.dropOn(gesture->second);
        } else if (walk.hasWatched("hand")) {
            walk.tap(gesture->second);
        }
    } else if (pointer && walk.step().carry.uses("magnifier")) {
        walk.stroke({walk.step().stage().pointer(), pointer->position()}, false, "lens");
    } else if (pointer) {
        walk.tapAt(pointer->position(), walk.holding() ? walk.held() + "_place" : "find");
    } else if (walk.labelOf("obj411.o1") == "stop1") {
        openABox(walk);
    } else if (walk.labelOf("hintJ") == "canAct") {
        walk.tap("basket");
    } else {
        search(walk);
    }
}

}  // namespace pinewood
