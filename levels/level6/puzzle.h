#pragma once

#include "stage/clip.h"

namespace pinewood {

class Step2_Bramblet_Zoom;

/// Loose pieces that are carried onto their faint pictures, in any order: the jigsaw, and the parts of the
/// key. A piece's drop area is the scene's child with the piece's name and "1". The hint hand shows each
/// move.
class Puzzle {
public:
    enum class Drop { Missed, Fitted, Solved };

    /// The pieces lie in the clip at `loose`; their pictures, in that at `placed`, have `placedSuffix` to
    /// their names.
    Puzzle(Step2_Bramblet_Zoom& step, std::string loose, std::string placed, std::string placedSuffix,
           std::vector<std::string> pieces);

    void open();
    /// Picks the clip up if it is a piece that may be taken now.
    bool pick(Clip& tapped);
    /// Fits the piece in the hand if the pointer is on its place; otherwise it is still held.
    Drop drop();
    void pointAtLoosePiece();

private:
    Step2_Bramblet_Zoom& step_;
    std::string loose_;
    std::string placed_;
    std::string placedSuffix_;
    std::vector<std::string> left_;
    bool open_ = false;
};

}  // namespace pinewood
