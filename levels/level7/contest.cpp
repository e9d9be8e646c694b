// Act 1: poles for all, a spot for each, Mirel's five fish, and the count.

#include "levels/level7/step8_camping.h"
#include "stage/stage.h"

namespace pinewood::level7 {
namespace {

/// Where a child's basket stands, from its feet. At the camp it stands a step before the child, below the
/// hand that taps the child, which keeps off the faces of its fish.
constexpr Point kBasketAtSpot{-46, -14};
// Added to the child's home: a home at (200, 300) puts the basket at (200, 384).
constexpr Point kBasketAtCamp{0, 84};

}  // namespace

// Joins the story's events to three rounds of requests: a pole, a spot and a count for each child.
// Every round goes through deal(), whose second argument is the scene that closes it.
void Step8_Camping::listenToContest() {
    on("TeachrSaidHwAbtRoastFish", [this] { cheer("hurray"); });
    on("hurrayDone", [this] {
        poseAll("normal");
        // While the teacher hands out the poles, the row looks at them by the fence.
        poseChildren("look_left");
        deal(&Step8_Camping::askForPole, [this] {
            poseChildren("look_teacher1_pole");
            cast.pose(Who::Teacher, "wl_b_best_fisherman");
        });
    });
    on("TeachrSaidWlBeBestFisherman", [this] { cheer("hurray_pole"); });
    on("hurrayPoleDone", [this] {
        poseChildren("normal_pole");
        cast.pose(Who::Teacher, "normal");
        deal(&Step8_Camping::askForSpot, [this] { cast.pose(Who::Mirel, "wl_u_help_me"); });
    });
    on("MirelAskedForHelpToBeBest", [this] { askToFish(); });

    // Unlike the first two rounds, this one does not go on by itself after a request: calcFish
    // calls for the next child once a count is over.
    on("letsCount", [this] {
        poseAll("normal");
        deal(&Step8_Camping::askForCount, [this] {
            poseChildren("look_teacher1");
            cast.pose(Who::Teacher, "mirel_won");
        });
    });
    on("calcFish", [this] {
        // Clears the looks that lookAt() gave the row, before the next child speaks or the teacher
        // names the winner.
        poseAll("normal");
        showRandomHint();
    });
    on("mirelWonFishingGame", [this] {
        lookAt(children_.front());
        // Comes after lookAt(), which poses everyone but the speaker.
        cast.pose(Who::Mirel, "yes");
    });
    on("mirelSaidYes", [this] {
        poseChildren("clap");
        cast.pose(Who::Mirel, "laugh");
        cast.pose(Who::Teacher, "laugh");
        for (const char* effect : {"laugh", "allClap", "laughTeacher"}) playEffects(effect);
        celebrate([this] { updateData(); });
    });
}

// Expects randomArray to be empty, as a finished round leaves it; a child left over would be asked
// twice. The queue holds pointers into children_, so that container must keep its elements in
// place during a round. The closing scenes only set poses: one that called deal() would replace
// the function while it runs.
void Step8_Camping::deal(void (Step8_Camping::*request)(Child&), std::function<void()> allDealt) {
    for (Child& child : children_) randomArray.push_back(&child);
    stage().random.shuffle(randomArray);
    request_ = request;
    allDealt_ = std::move(allDealt);
    showRandomHint();
}

void Step8_Camping::showRandomHint() {
    // With four children queued, four calls take one each from the back, and the fifth closes the
    // round.
    if (randomArray.empty()) return allDealt_();
    Child& child = *randomArray.back();
    // The child leaves the queue before its request is made, so askForCount() can tell the last
    // child by the empty queue.
    randomArray.pop_back();
    (this->*request_)(child);
}

void Step8_Camping::cheer(std::string_view pose) {
    poseChildren(pose);
    cast.pose(Who::Teacher, "look_baby1");
    playEffects("cheer");
}

void Step8_Camping::askForPole(Child& child) {
    // Any pole that still shows will do, but only this child may receive it; elsewhere the pole
    // flies back.
    requests.ask({.action = child.poleRequest,
                  .asker = Who::Teacher,
                  .take = {"pole1", "pole2", "pole3", "pole4"},
                  .carried = "pole",
                  .to = {child.standing},
                  .fliesBack = true,
                  .gaze = "ask_pole",
                  .done = [this, &child](Clip&) {
                      cast.pose(child.who, "normal_pole");
                      showRandomHint();
                  }});
}

void Step8_Camping::askForSpot(Child& child) {
    requests.ask({.action = child.spotRequest,
                  .asker = child.who,
                  .take = {child.standing},
                  .carried = child.standing,
                  .to = {"hitFishing1", "hitFishing2", "hitFishing3", "hitFishing4"},
                  .taking = Taking::People,
                  .done = [this, &child](Clip& spot) {
                      // A hidden spot no longer counts as a place to go, so the next child cannot
                      // be given the same one. Its position can still be read below.
                      spot.hide();
                      // The child moves before it is posed. Its basket goes by the same spot: one
                      // at (300, 200) puts the basket at (254, 186).
                      place(child, spot.position());
                      cast.pose(child.who, "fishing");
                      (*this)[child.basket].moveTo(spot.position() + kBasketAtSpot);
                      (*this)[child.basket].show();
                      showRandomHint();
                  }});
}

void Step8_Camping::askToFish() {
    cast.pose(Who::Mirel, "normal_pole");
    // Nothing is carried, so tapping Mirel is the whole request.
    requests.ask({.action = "h_baby1", .asker = Who::Mirel, .take = {"baby1"}, .done = [this](Clip&) {
                      cast.pose(Who::Mirel, "fishing");
                      nextAction = "h_Dfish";
                      delays.after(kBeatFrames, "story", [this] { fishing_.fishingZoom(); });
                  }});
}

void Step8_Camping::gatherChildren() {
    // The close-up made its own clip the live one for Mirel. She goes back to baby1 first, so that
    // the poses below reach the clip that is to be taken with the others.
    place(Who::Mirel, "baby1");
    poseAll("normal");
    // The row on the jetties looks at the teacher, who calls them.
    poseChildren("look_teacher1");
    showAll({"pole1", "pole2", "pole3", "pole4"});
    // The label is built from the child's clip name: "jas1" gives "catch_jas1".
    for (const Child& child : children_) (*this)[child.basket].gotoAndStop("catch_" + child.standing);
    requests.ask({.action = "t_kids",
                  .asker = Who::Teacher,
                  .take = {"baby1", "jas1", "liam1", "jack1"},
                  .carried = "kids",
                  .to = {"hitKids"},
                  .taking = Taking::People,
                  .picked =
                      [this] {
                          // Picking up hides all the children at once, so the baskets go with them
                          // and none is left alone on the jetties.
                          showAll({"basket11", "basket21", "basket31", "basket41"}, false);
                      },
                  .done =
                      [this](Clip&) {
                          showCatch();
                          delays.after(kBeatFrames, "story", [this] {
                              poseChildren("look_teacher1");
                              cast.pose(Who::Teacher, "calculate_fish");
                          });
                      }});
}

void Step8_Camping::showCatch() {
    for (const Child& child : children_) {
        // Takes each child home before its basket is set by that home, and builds the catch label
        // again after the move.
        place(child, child.home);
        Clip& basket = (*this)[child.basket];
        basket.moveTo(child.home + kBasketAtCamp);
        basket.gotoAndStop("catch_" + child.standing);
        basket.show();
    }
}

void Step8_Camping::askForCount(Child& child) {
    lookAt(child);
    requests.ask({.action = child.countRequest,
                  .asker = child.who,
                  .take = {child.standing},
                  .done = [this, &child](Clip&) {
                      cast.pose(child.who, "fish_cnt");
                      // Empty here means that the last child has just been counted. The act is
                      // marked now, ahead of the closing scene, and picking is switched off.
                      if (randomArray.empty()) {
                          markAct(kFishingAct);
                          canPick = false;
                      }
                  }});
}

/// The others in the row look at the speaker, whose own pose is left as it is.
void Step8_Camping::lookAt(const Child& speaker) {
    for (const Child& child : children_) {
        // Compares addresses, so the speaker must be the element of children_ itself and not a
        // copy. For a speaker at x 300, a child at 200 looks right and one at 400 looks left.
        if (&child != &speaker)
            cast.pose(child.who, child.home.x < speaker.home.x ? "look_right" : "look_left");
    }
    cast.pose(Who::Teacher, "look_baby1");
}

}  // namespace pinewood::level7
