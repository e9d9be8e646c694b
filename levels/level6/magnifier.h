#pragma once

#include "stage/clip.h"

namespace pinewood {

class Step2_Bramblet_Zoom;

/// The magnifier of the carpet's close-up. Its lens shows the ground under the carpet, where a star piece
/// lies.
class Magnifier {
public:
    explicit Magnifier(Step2_Bramblet_Zoom& step);

    void pick();
    /// While it is held: finds the piece if the lens is on it, and lets go if the pointer has left the
    /// carpet.
    void moveMousePointer();

private:
    void setStarPosition();
    void letGo();
    Clip& closeUp() const;

    Step2_Bramblet_Zoom& step_;
};

}  // namespace pinewood
