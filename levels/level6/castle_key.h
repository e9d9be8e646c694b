#pragma once

#include "levels/level6/puzzle.h"

namespace pinewood {

/// The key and its two close-ups: before the search it shows what it lacks, after it the finds are fitted in.
class CastleKey {
public:
    explicit CastleKey(Step2_Bramblet_Zoom& step);

    /// False if the tap is not for the key.
    bool answer(Clip& tapped);
    /// A tap with one of its parts in the hand, which stays there until it is on its socket.
    void drop();

private:
    void zoomIn(std::string_view view);
    void zoomOut();
    void keyZoomIn();
    void keeyZoomOut();
    void keyDone();
    void keyInHand();

    Step2_Bramblet_Zoom& step_;
    Puzzle parts_;
};

}  // namespace pinewood
