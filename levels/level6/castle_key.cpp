/*
 * Takes the key through two close-ups, both played in the clip key1. When Mirel asks h_Dkey, a tap
 * opens the view in which the parts spring out, and keeyZoomOut puts the key back into the scene.
 * When she asks h_Dkey1, the tap opens the puzzle view; drop fits the parts, and the solved puzzle
 * leads through keyDone and keyInHand to her request h_baby3.
 */
#include "levels/level6/castle_key.h"

#include "levels/level6/step2_bramblet_zoom.h"

namespace pinewood {
namespace {

constexpr int kParts = 3;
constexpr int kFramesPerMissingPart = 4;
constexpr int kFramesBeforeSparkle = 2;
constexpr int kFramesBeforeMendedKeyLeaves = 6;

}  // namespace

CastleKey::CastleKey(Step2_Bramblet_Zoom& step)
    : step_(step), parts_(step, "key1.k1.k3.k4", "key1.k1.k2", "", {"obj12", "obj32", "obj22"}) {
    step.on("keyZoomIn", [this] { keyZoomIn(); });
    step.on("keeyZoomOut", [this] { keeyZoomOut(); });
    step.on("arrangeKey", [this] { parts_.open(); });
    step.on("keyDone", [this] { keyDone(); });
    step.on("keyInHand", [this] { keyInHand(); });
}

bool CastleKey::answer(Clip& tapped) {
    if (tapped.name != "key") return parts_.pick(tapped);
    if (step_.cast.bubble(Who::Mirel).asks("h_Dkey")) {
        step_.nextAction = "h_baby2";
        zoomIn("zoom");
    } else if (step_.cast.bubble(Who::Mirel).asks("h_Dkey1")) {
        step_.nextAction = "h_baby3";
        zoomIn("arrange");
    }
    // A tap on the key counts as used even when Mirel asks for neither, so onTap does not pass it
    // on to the squirrel or the search.
    return true;
}

void CastleKey::zoomIn(std::string_view view) {
    step_.busy = true;
    step_.updateScoreBar();
    step_.requestAnswered();
    step_["key"].hide();
    step_["key1"].gotoAndStop(view);
    step_["key1.k1"].gotoAndPlay(2);
    step_.dim(true);
}

void CastleKey::zoomOut() {
    step_["key1.k1"].gotoAndPlay("play2");
    step_.dim(false);
}

/// One after another, the parts spring out of their sockets.
void CastleKey::keyZoomIn() {
    // At four frames a part they go at frames 4, 8 and 12, and the view leaves at 16. For the
    // first, obj12 is hidden in k2 and obj1 shown in k1.
    for (int number = 1; number <= kParts; ++number) {
        const std::string part = "obj" + std::to_string(number);
        step_.delays.after(number * kFramesPerMissingPart, part, [this, part] {
            step_["key1.k1.k2"][part + "2"].hide();
            step_["key1.k1"][part].show();
            step_.playEffects("partsAppear");
        });
    }
    step_.delays.after((kParts + 1) * kFramesPerMissingPart, "keyLeaves", [this] { zoomOut(); });
}

void CastleKey::keeyZoomOut() {
    step_["key1"].gotoAndStop("blank");
    step_["key"].gotoAndStop(2);
    step_["key"].show();
    step_["objBox"].gotoAndPlay(2);
    step_.playEffects("swish");
}

void CastleKey::drop() {
    if (parts_.drop() != Puzzle::Drop::Solved) return;
    step_.busy = true;
    step_.delays.after(kFramesBeforeSparkle, "keySparkles", [this] {
        step_["key1.k1.star"].gotoAndPlay(2);
        step_.playEffects("sparkle");
    });
    // Counted from the solving drop, as the sparkle is, so the star has four frames before the key
    // leaves.
    step_.delays.after(kFramesBeforeMendedKeyLeaves, "keyLeaves", [this] { zoomOut(); });
}

void CastleKey::keyDone() {
    step_["key1"].gotoAndStop("blank");
    step_.cast.pose(Who::Mirel, "appear_key");
}

void CastleKey::keyInHand() {
    step_.celebrate("laugh_key", "laugh", [this] {
        step_.cast.pose(Who::Mirel, "normal_key");
        step_.mirelAsks("h_baby3");
    });
}

}  // namespace pinewood
