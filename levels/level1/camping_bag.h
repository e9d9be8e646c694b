#pragma once

#include "levels/level1/checklist.h"

namespace pinewood {

/// The bag at its place: which of its pockets is open, and what shows in them.
class CampingBag {
public:
    /// Whatever `list` no longer wants is in the bag.
    CampingBag(PlayStep& step, const Checklist& list) : step_(step), list_(list) {}

    void putInPlace();
    /// Opens the pocket of an item that has been picked up, and shows its shadow there.
    void offerPlaceFor(const std::string& item);
    /// Shows just what is packed, and shuts a pocket that is full.
    void settle();
    /// Where the item is put down to go into the bag.
    static std::string_view placeFor(const std::string& item);

private:
    void showSlots(const std::string& previewed);

    PlayStep& step_;
    const Checklist& list_;
};

}  // namespace pinewood
