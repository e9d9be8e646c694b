/*
 * Plays the exchange that leads to the apple: the squirrel begs, the basket's jigsaw yields an
 * apricot, and the fed squirrel climbs for the fruit. Taps arrive through answer and drop, and the
 * callbacks of finished animations carry the story between them. No variable holds the stage
 * reached. What the hand shows and what Jas's bubble asks decide which tap counts, so each step
 * has to set them for the next.
 */
#include "levels/level6/squirrel.h"

#include "levels/level6/step2_bramblet_zoom.h"

namespace pinewood {
namespace {

constexpr Point kSquirrelBubble{241, 340};

}  // namespace

Squirrel::Squirrel(Step2_Bramblet_Zoom& step)
    : step_(step), jigsaw_(step, "jigsaw.o2", "jigsaw.o2.o3", "11", {"p5", "p1", "p2", "p3", "p4", "p6"}) {
    // Registers callbacks only: the step's hand is declared after the squirrel and does not exist
    // yet.
    offerCallbacks();
}

Clip& Squirrel::onGround() const {
    // This is also the reveal clip of the search's obj2, whose find obj21 lies in it.
    // Search::rightSelection thus starts the clip that is posed here.
    return step_["obj211"];
}

void Squirrel::offerCallbacks() {
    step_.on("squirrel1Came", [this] { squirrel1Came(); });
    // The squirrel begs whenever it stands at rest, also after it has been fed.
    step_.on("giveMeApricot", [this] {
        if (step_.cast.bubble(Who::Jas).asks("s_Dbasket")) step_.hand.show("apricot_basket");
    });
    step_.on("arrangeJigsaw", [this] { jigsaw_.open(); });
    step_.on("jigsawDone", [this] {
        step_["jigsaw"].gotoAndPlay("play2");
        step_.dim(false);
    });
    step_.on("jigsawGone", [this] {
        step_["jigsaw"].hide();
        step_["apricot"].gotoAndStop(2);
        // Ends the busy spell that began when the last piece was fitted.
        step_.busy = false;
    });
    step_.on("apricotReady", [this] { step_.hand.show("apricot"); });
    step_.on("lookSquirrelDone",
             [this] { step_.celebrate("laugh_squirrle", "laugh", [this] { ateApricot(); }); });
    step_.on("squirrelInTree", [this] { squirrelInTree(); });
    step_.on("squirrelOutOfTree", [this] { squirrelOutOfTree(); });
    step_.on("squirrelBack", [this] {
        onGround().gotoAndStop("normal_fruit");
        step_.cast.pose(Who::Mirel, "thanx_sq");
    });
    step_.on("thanxSquirrle", [this] {
        step_.cast.pose(Who::Mirel, "normal");
        // Only now can the apple be tapped; this also ends the busy spell that climb began.
        step_.search.objectAppeared();
    });
}

bool Squirrel::answer(Clip& tapped) {
    if (tapped.name == "basket" && step_.cast.bubble(Who::Jas).asks("s_Dbasket")) {
        openBasket();
    } else if (tapped.name == "apricot" && step_.hand.shows("apricot")) {
        step_.resetAll();
        step_.attachDragObject(tapped);
        // "squirrel" marks the feeding and "squirrel1" the climb, so a tap on the squirrel cannot
        // start the climb before it has eaten.
        step_.hand.show("squirrel");
    } else if (tapped.name == "obj211" && step_.hand.shows("squirrel1")) {
        climb();
    } else {
        // A tap that the puzzle refuses as well gives false, which leaves it to the caller.
        return jigsaw_.pick(tapped);
    }
    return true;
}

void Squirrel::squirrel1Came() {
    step_.busy = false;
    // Mirel, unless she is saying something, watches the squirrel that begs.
    const Clip& mirel = step_.cast[Who::Mirel];
    if (mirel.isAt("look_tree") || mirel.isAt("normal")) step_.cast.pose(Who::Mirel, "look_squirrle");
    onGround().gotoAndStop("normal");
    step_.cast.bubble(Who::Jas).setHintPosition(kSquirrelBubble, -1);
    // Has to match the request that answer and the begging callback test for.
    step_.nextAction = "s_Dbasket";
    step_.cast.bubble(Who::Jas).request();
}

void Squirrel::openBasket() {
    // Holds until the jigsaw has come in and Puzzle::open releases it.
    step_.busy = true;
    step_.updateScoreBar();
    step_.resetAll();
    step_.requestAnswered();
    // Stays off until squirrelOutOfTree gives the basket its input back.
    step_["basket"].setInput(Input::None);
    step_["jigsaw"].show();
    step_["jigsaw"].gotoAndPlay(2);
    step_.dim(true);
}

void Squirrel::drop() {
    if (step_.carry.item() != "apricot") return dropPiece();
    // Off the squirrel, the apricot simply stays in the hand, whereas a misplaced jigsaw piece
    // flies back.
    if (step_.pointerOn(onGround())) feed();
}

void Squirrel::dropPiece() {
    const Puzzle::Drop drop = jigsaw_.drop();
    if (drop == Puzzle::Drop::Missed) {
        // The hand is away during the flight and points at a loose piece again once this one is
        // back.
        step_.hand.clear();
        step_.carry.flyBack([this] { jigsaw_.pointAtLoosePiece(); });
        step_.playEffects("drop");
    } else if (drop == Puzzle::Drop::Solved) {
        step_.busy = true;
        step_["jigsaw.star"].gotoAndPlay(2);
        step_.playEffects("appearInBox");
    }
}

void Squirrel::feed() {
    // Lasts through the meal and Mirel's laugh, until ateApricot.
    step_.busy = true;
    step_.carry.removeDragObject();
    step_.updateScoreBar();
    step_.hand.clear();
    step_.cast.pose(Who::Mirel, "look_squirrel1");
    onGround().gotoAndStop("eat");
}

void Squirrel::ateApricot() {
    step_.busy = false;
    step_.cast.pose(Who::Mirel, "look_squirrle");
    onGround().gotoAndStop("normal");
    step_.hand.show("squirrel1");
}

void Squirrel::climb() {
    step_.busy = true;
    step_.resetAll();
    step_.updateScoreBar();
    step_.hand.clear();
    onGround().gotoAndStop("go_top");
    step_.cast.pose(Who::Mirel, "look_squirrle");
}

void Squirrel::squirrelInTree() {
    // The squirrel in the tree is a separate clip, so one of the two is blanked whenever the other
    // takes over.
    onGround().gotoAndStop("blank");
    step_["squirrel2"].gotoAndStop("on_tree");
    step_.cast.pose(Who::Mirel, "look_tree");
}

void Squirrel::squirrelOutOfTree() {
    step_["squirrel2"].gotoAndStop("blank");
    onGround().gotoAndStop("on_ground");
    step_.cast.pose(Who::Mirel, "look_squirrle");
    step_["basket"].setInput(Input::Whole);
}

void Squirrel::leave() {
    // Called once the apple is in the box; the squirrelGone callback then closes the search.
    onGround().gotoAndStop("go_out");
}

}  // namespace pinewood
