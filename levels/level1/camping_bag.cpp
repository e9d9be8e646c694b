/*
 * Shows the bag as it is packed. The frame of bag2 says which pocket is open, and the step's list
 * says what is already in. offerPlaceFor opens the pocket for a thing that is picked up, and
 * settle tidies up after a drop or a miss.
 */
#include "levels/level1/camping_bag.h"

#include "platform/sequences.h"

namespace pinewood {
namespace {

constexpr int kOutside = 0;
constexpr int kMainCompartment = 2;
constexpr int kFrontPocket = 3;
constexpr int kShut = 4;
constexpr float kPreviewAlpha = 0.5F;

struct Place {
    const char* item;
    const char* slot;
    const char* dropTarget;
    int pocket;  ///< The frame of the bag that shows the slot.
};

constexpr std::array<Place, 6> kPlaces{{
    {"torch", "bag2.torch1", "bag2", kMainCompartment},
    {"compass", "bag2.compass1", "bag2", kMainCompartment},
    {"firstAid", "bag2.firstAid1", "bag2", kMainCompartment},
    {"tiffin", "bag2.tiffin1", "bag2", kFrontPocket},
    {"bottle", "bag2.bottle1", "bag2", kOutside},
    {"sBag", "sBag1", "hitsBag", kOutside},
}};

const Place& placeOf(const std::string& item) {
    // The item must be one of the six above, since the entry found is dereferenced directly.
    return *seq::find(kPlaces, item, &Place::item);
}

}  // namespace

void CampingBag::putInPlace() {
    step_["bag2"].show();
    step_["bag2"].gotoAndStop(kShut);
    showSlots("");
}

void CampingBag::offerPlaceFor(const std::string& item) {
    Clip& bag = step_["bag2"];
    // The bottle and the sleeping bag go outside and leave the frame as it is; a torch picked up
    // while the front pocket is open switches the bag to frame 2.
    if (const int pocket = placeOf(item).pocket; pocket != kOutside && pocket != bag.currentFrame()) {
        step_.playEffects("zip");
        bag.gotoAndStop(pocket);
    }
    showSlots(item);
}

void CampingBag::settle() {
    Clip& bag = step_["bag2"];
    const auto stillToGoIn = [&](const Place& place) {
        return place.pocket == bag.currentFrame() && list_.wants(place.item);
    };
    // The pocket stays open while the list wants more for it. The caller ticks a packed item off
    // first, or that item would hold it open.
    if (seq::noneOf(kPlaces, stillToGoIn)) bag.gotoAndStop(kShut);
    showSlots("");
}

std::string_view CampingBag::placeFor(const std::string& item) {
    return placeOf(item).dropTarget;
}

void CampingBag::showSlots(const std::string& previewed) {
    for (const Place& place : kPlaces) {
        if (place.pocket != kOutside && place.pocket != step_["bag2"].currentFrame()) continue;
        Clip& slot = step_[place.slot];
        slot.visible = !list_.wants(place.item) || place.item == previewed;
        slot.alpha = place.item == previewed ? kPreviewAlpha : 1;
    }
}

}  // namespace pinewood
