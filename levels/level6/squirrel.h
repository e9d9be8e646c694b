#pragma once

#include "levels/level6/puzzle.h"

namespace pinewood {

/// The squirrel of act 3. It asks for the basket, whose jigsaw yields an apricot; fed, it fetches the apple.
class Squirrel {
public:
    explicit Squirrel(Step2_Bramblet_Zoom& step);

    /// False if the tap is none of those that its story waits for.
    bool answer(Clip& tapped);
    /// A tap with a jigsaw piece or the apricot in the hand.
    void drop();
    /// The apple has been taken from it.
    void leave();

private:
    void offerCallbacks();
    void squirrel1Came();
    void openBasket();
    void dropPiece();
    void feed();
    void ateApricot();
    void climb();
    void squirrelInTree();
    void squirrelOutOfTree();
    Clip& onGround() const;

    Step2_Bramblet_Zoom& step_;
    Puzzle jigsaw_;
};

}  // namespace pinewood
