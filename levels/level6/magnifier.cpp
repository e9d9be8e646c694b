/*
 * Hides a star piece at a random spot under the carpet and lets the player look for it through a
 * lens. The setStarPosition event lays the piece, then puts the lens in the hand or at rest,
 * depending on where the pointer is. From there the pointer's moves decide: leaving the carpet
 * drops the lens, and reaching the piece ends the hunt and passes on to Search::objectAppeared.
 */
#include "levels/level6/magnifier.h"

#include "levels/level6/step2_bramblet_zoom.h"

namespace pinewood {
namespace {

/// In the close-up. It lies on the carpet, or the first move after picking it up would let it go again.
constexpr Point kRest{0, 135};
/// In the ground's own units.
constexpr Rect kHidingGround{-50, -28, 97, 53};

// The edges themselves are off the carpet: x = 253 fails, x = 254 passes.
bool isOnCarpet(Point pointer) {
    constexpr Point kTopLeft{253, 167};
    constexpr Point kBottomRight{545, 341};
    return pointer.x > kTopLeft.x && pointer.x < kBottomRight.x && pointer.y > kTopLeft.y &&
           pointer.y < kBottomRight.y;
}

}  // namespace

Magnifier::Magnifier(Step2_Bramblet_Zoom& step) : step_(step) {
    step.on("setStarPosition", [this] { setStarPosition(); });
}

Clip& Magnifier::closeUp() const {
    return step_["obj311.o1"];
}

void Magnifier::setStarPosition() {
    Random& random = step_.stage().random;
    Clip& ground = closeUp()["actualBG"];
    Clip& piece = ground["obj31"];
    // trunc rounds towards zero: a draw of 0.5 gives -50 + 48.5 = -1.5, hence x = -1.
    piece.x = std::trunc(kHidingGround.x + static_cast<float>(random.unit()) * kHidingGround.w);
    piece.y = std::trunc(kHidingGround.y + static_cast<float>(random.unit()) * kHidingGround.h);
    ground.setMask(closeUp()["magnifier.mask1"]);
    ground.show();

    // The piece lies in the ground's units but obj31 and the glint in the close-up's, so its
    // origin goes by way of the stage. obj31 can then replace it without a jump.
    const Point spot = closeUp().toStage().inverse()(piece.toStage()(Point{}));
    closeUp()["obj31"].moveTo(spot);
    closeUp()["glint"].moveTo(spot);
    closeUp()["glint"].show();

    step_.busy = false;
    isOnCarpet(step_.stage().pointer()) ? pick() : letGo();
}

void Magnifier::pick() {
    step_.carry.pick(closeUp()["magnifier"], nullptr);
    step_.hand.tap(closeUp()["glint"]);
}

void Magnifier::letGo() {
    step_.carry.removeDragObject();
    Clip& magnifier = closeUp()["magnifier"];
    magnifier.moveTo(kRest);
    magnifier.setInput(Input::Whole);
    magnifier.show();
    // Search::answer lets the magnifier be picked up again only while the hand shows this.
    step_.hand.show("mask1");
}

void Magnifier::moveMousePointer() {
    if (!step_.carry.uses("magnifier")) return;
    if (!isOnCarpet(step_.stage().pointer())) return letGo();
    if (!step_.pointerOn(closeUp()["actualBG.obj31.hit"])) return;

    step_.carry.removeDragObject();
    closeUp()["actualBG"].hide();
    closeUp()["glint"].hide();
    closeUp()["obj31"].show();
    step_.playEffects("starAppear");
    step_.search.objectAppeared();
}

}  // namespace pinewood
