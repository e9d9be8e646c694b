#pragma once

#include "levels/levels2to4/step3_bramblet.h"

namespace pinewood {

/// Liam and the three patches of leaves: he is carried to each, sweeps it into a heap as the player rubs it,
/// and is carried home at last.
class Sweeping {
public:
    explicit Sweeping(Step3_Bramblet& step) : step_(step) {}

    /// Takes Liam into the hand, if that is he and he is not in the middle of a patch.
    bool pickLiam(Clip& tapped);
    /// Puts him on a free spot, or at home when none is left; false if the pointer is on neither.
    bool dropLiam();
    bool liamIsHome() const { return place_ == 0; }

    /// Counts a move, if the pointer is on Liam's leaves; true if it has started a stroke of the broom.
    bool rub();
    /// A patch has come to rest.
    void leavesCleaned();

    /// Liam stands at leaves that are not yet a heap.
    bool isAtWork();
    /// The heaps that lie ready for the bin.
    std::vector<Clip*> heaps();

private:
    Clip& pile(int number) { return step_["leaves" + std::to_string(number)]; }
    void placeLiam(int place);

    Step3_Bramblet& step_;
    std::vector<int> cleanHit1{1, 2, 3};  ///< The patches at which Liam has not yet stood.
    int place_ = 0;                       ///< His patch; 0 is his own place.
    int moveCnt = 0;
};

}  // namespace pinewood
