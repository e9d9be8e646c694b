// Level 1 from Mirel's greeting to her farewell.

#include "levels/level1/step1_bramblet.h"

namespace pinewood {
namespace {

constexpr int kFramesBeforeOffer = 20;
constexpr int kFramesBeforePackingListLeaves = 6;

}  // namespace

Step1_Bramblet::Step1_Bramblet(LevelHost& module)
    : Step_Bramblet(module, "level1/Step1_Bramblet", effects(), ActOrder::Any) {}

void Step1_Bramblet::init() {
    offerCallbacks();
    setScreen();
    delays.after(kOpeningFrames, "canShow", [this] { decideFirstAction(); });
}

void Step1_Bramblet::offerCallbacks() {
    on("hiFriends", [this] { actFinished(); });
    on("dressMirel", [this] { offerActsAfterAMoment(); });
    on("helpMeToPackMyBag", [this] { offerActsAfterAMoment(); });
    // The act opens only once its list has dropped in; until then `actIsOpen()` does not count it
    // and its items are not requested.
    on("listDropped", [this] {
        canCollectStuff = true;
        offerList(packing_);
    });
    on("dressingListDropped", [this] {
        canCollectStuff1 = true;
        // The flag above has to be set first: `restingPose()` gives "normal_dressing" only while
        // it is true.
        mirel().gotoAndStop(restingPose());
        offerList(dressing_);
    });
    on("expDone", [this] { expDone(); });
    on("listGone", [this] { listGone(); });
    on("thankYou", [this] { coinsStarsDone(); });
    on("actHintH", [this] { actHintH(); });
    on("babyReady", [this] { babyReady(); });
}

// Rebuilds the room from the saved acts. An act already done has its list emptied, so that nothing
// in it is wanted again.
void Step1_Bramblet::setScreen() {
    cast.setLive(Who::Mirel, "baby1");
    if (flags().act[kPacking]) {
        packing_.skip();
        for (const char* packed : {"bag1", "torch", "compass", "bottle", "tiffin"}) (*this)[packed].hide();
        bag_.putInPlace();
    }
    if (flags().act[kDressing]) {
        dressing_.skip();
        (*this)["shoe"].hide();
        outfit_ = Outfit::dressed();
    }
    mirel().gotoAndStop(flags().actsDone() == 0 ? "normal_pad" : "normal");
    changeDress();
}

void Step1_Bramblet::decideFirstAction() {
    if (flags().actsDone() == 0) return mirel().gotoAndStop("hi");
    // Once packing is done it counts as the act to resume after, whether or not dressing is done
    // too.
    resumeAfter(flags().act[kPacking] ? kPacking : kDressing);
}

// After one act Mirel asks for the other, and "dressMirel" or "helpMeToPackMyBag" leads on to the
// offer; with none done, both acts are offered at once.
void Step1_Bramblet::startNextAct() {
    if (flags().actsDone() != 0)
        return mirel().gotoAndStop(flags().act[kPacking] ? "help_pick_up_dress" : "help_pack_my_bag");
    mirel().gotoAndStop("normal");
    offerActs();
}

void Step1_Bramblet::offerActsAfterAMoment() {
    mirel().gotoAndStop("normal");
    delays.after(kFramesBeforeOffer, "offer", [this] { offerActs(); });
}

/// The wardrobe is tapped to begin the dressing, and the bag carried to its place to begin the packing.
void Step1_Bramblet::offerActs() {
    canPick = showWaiting = true;
    if (carry.item() == "bag1") return;
    const std::string either = choiceGesture();
    // With the bag packed only the wardrobe is left, and `onTap` sees to that without a request,
    // so showing the hand is enough.
    if (flags().act[kPacking]) return hand.show(either);
    requests.offerAll({{.asker = std::nullopt,
                        .take = {"bag1"},
                        .carried = "bag1",
                        .to = {"hitBag2"},
                        .fliesBack = true,
                        .gesture = either,
                        .dropGesture = "drop_bag2",
                        .done = [this](Clip&) {
                            idleFrames_ = 0;
                            startPacking();
                        }}});
    requests.remind();
}

/// The act that ends first has its star at once; the other has it when Mirel gets her bag.
void Step1_Bramblet::finishAct(int act) {
    busy = true;
    canCollectStuff = canCollectStuff1 = false;
    currentTick = act;
    shutCupboard();
    // A second act stays unrecorded until `handOverBag`, and `coinsStarsDone` goes by that.
    // Packing first: act 1 is recorded, so `updateData` follows. Dressing next: `actsDone()` is 1,
    // act 2 stays unset, and Mirel asks for her bag.
    if (flags().actsDone() == 0) recordAct(act, 1);
    // Dressing's list waits for Mirel's line to end and leaves from `expDone`.
    if (act == kPacking)
        delays.after(kFramesBeforePackingListLeaves, "listLeaves", [this] { packing_.leave(); });
}

// Both lists end here, and `currentTick` tells whose it was. After packing Mirel dances first, and
// `coinsStarsDone` follows through the "thankYou" callback.
void Step1_Bramblet::listGone() {
    if (currentTick == kDressing) return coinsStarsDone();
    mirel().gotoAndStop("dance");
    playEffects("cunningLaugh");
}

void Step1_Bramblet::coinsStarsDone() {
    mirel().gotoAndStop("normal");
    if (flags().act[currentTick]) return updateData();
    nextAction = "h_Dbag2";
    cast.bubble(Who::Mirel).request();
}

void Step1_Bramblet::beforeNextTaskCard() {
    // The time bonus counts the second act only.
    clock.levelTime = 0;
}

/// Mirel asks for her bag, which is shut and full by now.
void Step1_Bramblet::actHintH() {
    // Ends the busy spell that began in `finishAct`, now that the player is to act again.
    busy = false;
    cast.beginWaiting(Who::Mirel);
    requests.offer({.action = "h_Dbag2",
                    .take = {"bag2"},
                    .carried = "bag2",
                    .to = {"baby1"},
                    .fliesBack = true,
                    .gesture = "give_bag2",
                    .dropGesture = "drop_baby",
                    .picked = [this] { (*this)["sBag1"].hide(); },
                    .done = [this](Clip&) { handOverBag(); }});
}

void Step1_Bramblet::handOverBag() {
    canPick = false;
    idleFrames_ = 0;
    mirel().gotoAndStop("say_bye");
    // The bag was the level's last deed: her goodbye only celebrates it.
    recordAct(currentTick, 1);
    state().taskUpStar = state().star[level] = actCount(level);
    markPlayed();
}

// `updateData` waits for this callback, so that the goodbye is not cut short.
void Step1_Bramblet::babyReady() {
    mirel().gotoAndStop("normal1_bag");
    updateData();
}

}  // namespace pinewood
