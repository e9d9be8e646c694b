/*
 * Runs the hidden-object search from the tap on a place to its find in the collection box. answer
 * sorts the taps, rightSelection makes a place the one under way, objectAppeared makes its find
 * takeable, and starZoom sends it to the box. rightActDone and coinsStarsDone then record it and
 * free the search for the next place. cObj is set throughout this path and takeable_ only in its
 * middle, while the callbacks from animations carry it from one stage to the next.
 */
#include "levels/level6/search.h"

#include "levels/level6/step2_bramblet_zoom.h"
#include "platform/sequences.h"

namespace pinewood {
namespace {

constexpr int kNumberAct = 1;
constexpr int kStarAct = 2;
constexpr int kAppleAct = 3;

/// In the order in which the hints show them.
const std::array<HidingPlace, 5> kPlaces{{
    {"obj1", kNumberAct, "look_tree", "open", "obj111.obj11", "objBox.obj1"},
    {"obj3", kStarAct, "look_carpet", "close", "obj311.o1.obj31", "objBox.obj3.obj3", true},
    {"obj4", kStarAct, "look_box", "open", "obj411.o1.o2.obj41", "objBox.obj3.obj4", true},
    {"obj5", kStarAct, "look_water", "open", "obj511.obj51", "objBox.obj3.obj5"},
    {"obj2", kAppleAct, "look_tree", "open", "obj211.obj21", "objBox.obj2"},
}};

constexpr Point kCollectionBox{365.05F, 450.9F};
constexpr double kStarFlightSeconds = 0.4;
constexpr int kFramesOfSecondLook = 8;

}  // namespace

Search::Search(Step2_Bramblet_Zoom& step) : magnifier(step), step_(step) {
    // The step is still being constructed, and its hand is declared after the search. Callbacks
    // may be registered here, but the hand may be used only inside them.
    offerCallbacks();
}

void Search::offerCallbacks() {
    step_.on("objectAppeared", [this] { objectAppeared(); });
    step_.on("pieceUncovered", [this] { step_.hand.tap(step_[cObj->find]); });
    step_.on("appearInBox", [this] {
        step_[cObj->name].gotoAndStop(cObj->found);
        // The name plus "11" is the reveal clip: obj1 has obj111.
        step_[cObj->name + "11"].gotoAndStop("blank");
    });
    step_.on("rightActDone", [this] { rightActDone(); });
    step_.on("coinsStarsDone", [this] { coinsStarsDone(); });
    step_.on("squirrelGone", [this] { close(); });
    // Ends a remark and frees the scene again after a wrong choice, for which tapPlace had set
    // busy.
    step_.on("expDone", [this] {
        step_.resetAll();
        step_.busy = false;
    });
    step_.on("objectsFound", [this] {
        step_.celebrate("laugh", "laugh", [this] {
            step_.cast.pose(Who::Mirel, "normal");
            step_.mirelAsks("h_Dkey1");
        });
    });
}

// With no act done this is 1. It moves on as soon as the flags do, even while cObj still belongs
// to the act just finished.
int Search::act() const {
    return step_.flags().actsDone() + 1;
}

// Keeps the order of kPlaces, so front() is the place that the hints show next. The list is empty
// once the act's last find is recorded, so front() needs a place still open. The pointers stay
// valid because the table is static.
std::vector<const HidingPlace*> Search::wanted() const {
    std::vector<const HidingPlace*> places;
    for (const HidingPlace& place : kPlaces) {
        if (place.act == act() && !found_.contains(place.name)) places.push_back(&place);
    }
    return places;
}

void Search::layOut() {
    for (const HidingPlace& place : kPlaces) {
        // With one act done, act() is 2 and only obj1 is laid out as found.
        if (place.act >= act()) continue;
        found_.insert(place.name);
        step_[place.name].gotoAndStop(place.found);
        step_[place.slot].show();
    }
    if (act() > kStarAct) step_["objBox.star"].show();
    // A visit that begins at the apple first says that it is not here.
    if (act() == kAppleAct) wrongExp.at(kAppleAct - 1).startWith("no_its_not_here");
    showHintsLeft();
}

void Search::open() {
    canCollect = true;
    step_["btnHint"].show();
    showGlints();
}

void Search::answer(Clip& tapped) {
    // Also swallows the taps on decoys and on the hint button before open and after close.
    if (!canCollect) return;
    const std::string& name = tapped.name;
    const auto place = seq::find(kPlaces, name, &HidingPlace::name);
    if (place != kPlaces.end()) {
        // Compared as a clip and not by name, because the carpet's find and the piece in the
        // magnifier's ground are both called obj31. takeable_ is set only while a place is under
        // way, so cObj is not null here.
        tapPlace(*place);
    } else if (takeable_ && &tapped == step_.find(cObj->find)) {
        starZoom();
    } else if (name.starts_with("wrong")) {
        tapped.gotoAndPlay(2);
        tapDecoy();
    } else if (name == "basket") {
        cObj ? completeAct() : wrongSelection();
    } else if (name == "btnHint" && !cObj) {
        showHint();
    } else if (name == "magnifier" && step_.hand.shows("mask1")) {
        magnifier.pick();
    } else if (name.starts_with("box") && takeable_) {
        step_.resetAll();
        step_.playEffects("click");
        tapped.gotoAndPlay(2);
    }
}

void Search::tapPlace(const HidingPlace& place) {
    // The order of the tests matters. A place enters found_ only when its find has landed, so
    // tapping the place under way a second time counts as unfinished business and not as a second
    // look.
    if (found_.contains(place.name)) return showExtraAct(place);
    if (cObj) return completeAct();
    step_.busy = true;
    if (place.act != act()) return wrongSelection();
    rightSelection(place);
    // Comes after rightSelection, whose resetAll would put her back to "normal".
    step_.cast.pose(Who::Mirel, place.look);
}

void Search::tapDecoy() {
    if (cObj) return completeAct();
    // The apple hangs out of reach, so any rummaging brings the squirrel.
    act() == kAppleAct ? rightSelection(*wanted().front()) : wrongSelection();
}

void Search::rightSelection(const HidingPlace& place) {
    step_.resetAll();
    step_.hand.clear();
    step_.updateScoreBar();
    // showHint had switched the button off until the hinted place was chosen; the glow cleared
    // next is the hint's as well.
    step_["btnHint"].setInput(Input::Whole);
    for (const HidingPlace& each : kPlaces) step_[each.name].glow = {};
    // Set before showGlints, which hides every glint while a place is under way.
    cObj = &place;
    prompts_ = 0;
    showGlints();
    step_[place.name].gotoAndStop(2);
    // The carpet opens its close-up itself, once it has lifted.
    if (place.name != "obj3") step_[place.name + "11"].gotoAndStop(place.name);
}

void Search::showExtraAct(const HidingPlace& place) {
    step_.resetAll();
    step_.cast.pose(Who::Mirel, place.look);
    // The reference outlives this call because the places are elements of the static table. The
    // pose is checked again since another tap may have changed it in the meantime.
    step_.delays.after(kFramesOfSecondLook, "secondLook", [this, &place] {
        if (!step_.busy && step_.cast[Who::Mirel].isAt(place.look)) step_.cast.pose(Who::Mirel, "normal");
    });
    Clip& clip = step_[place.name];
    clip.gotoAndStop(clip.isAt("open") ? "close" : "open");
}

// Reached from an animation's callback, from the magnifier and from the squirrel. Zeroing the
// frames makes the find's glow wait its full time again.
void Search::objectAppeared() {
    takeable_ = true;
    takeableFrames_ = 0;
    step_.busy = false;
    // Which box hides the piece is for the player to find out.
    if (cObj->name != "obj4") step_.hand.tap(step_[cObj->find]);
}

void Search::starZoom() {
    // Cleared first, so a second tap cannot take the same find twice.
    takeable_ = false;
    step_.busy = true;
    step_.resetAll();
    step_.hand.clear();
    step_.playEffects("stopHighLight");
    // The piece among the boxes has not chimed yet: it was there all along.
    if (cObj->name == "obj4") step_.playEffects("starAppear");
    step_.playEffects("obj_appeared");
    step_[cObj->find].hide();
    // Star pieces fly as a tween to the box; the number and the apple instead play an animation in
    // their slot.
    if (cObj->act == kStarAct) return flyStarPiece();

    step_[cObj->slot].show();
    step_[cObj->slot].gotoAndPlay(2);
    if (cObj->act == kNumberAct) step_.markAct(kNumberAct);
}

void Search::flyStarPiece() {
    Clip& tweenStar = step_["tweenStar"];
    tweenStar.gotoAndStop(cObj->name);
    // Read while the close-up still stands, because the find lies inside it and "play2" is started
    // below.
    tweenStar.moveTo(step_[cObj->find].toStage()(Point{}));
    step_.stage().tweens.start(tweenStar, {.x = kCollectionBox.x,
                                           .y = kCollectionBox.y,
                                           .seconds = kStarFlightSeconds,
                                           .ignoresPause = true,
                                           .done = [this] { rightActDone(); }});
    step_.playEffects("drop");
    if (!cObj->closeUp) return;
    step_[cObj->name + "11.o1"].gotoAndPlay("play2");
    step_.dim(false);
}

/// The find has landed in the collection box.
void Search::rightActDone() {
    step_.updateScoreBar();
    step_["tweenStar"].gotoAndStop("blank");
    step_[cObj->slot].show();
    step_["objBox.star" + cObj->name].gotoAndPlay(2);
    step_.playEffects("sparkle");
    step_[cObj->name].gotoAndStop(cObj->found);
    // Must precede the wanted() test, or the last star piece would still count as wanted and the
    // star act would never be marked.
    found_.insert(cObj->name);

    if (cObj->act == kStarAct && wanted().empty()) {
        step_["objBox.star"].show();
        step_.markAct(kStarAct);
    } else if (cObj->act == kAppleAct) {
        step_.squirrel.leave();
    }
}

/// The sparkle of the number or of a star piece has faded.
void Search::coinsStarsDone() {
    // Worked out before cObj is cleared. After the last star piece, with two acts done, this
    // compares 2 with 3 and the step moves on; after an earlier piece it compares 2 with 2 and the
    // search continues.
    const bool actDone = cObj->act < act();
    cObj = nullptr;
    if (actDone) return step_.updateData();
    say(rightExp);
    showGlints();
}

void Search::close() {
    cObj = nullptr;
    canCollect = false;
    step_["btnHint"].hide();
    step_.cast.pose(Who::Mirel, "yeee");
}

void Search::showGlints() {
    // Hides the glints of all acts first, so that those of places found since the last call go
    // too.
    for (const HidingPlace& place : kPlaces) step_["glints"][place.name + "Glint"].hide();
    if (cObj) return;
    for (const HidingPlace* place : wanted()) step_["glints"][place->name + "Glint"].show();
}

}  // namespace pinewood
