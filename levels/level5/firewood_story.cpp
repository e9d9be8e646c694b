// Level 5, act 2: the pairs go to the wood areas and, after the stick close-up, bring their wood home.

#include "levels/level5/step7_camping.h"

namespace pinewood {
namespace {

/// A child's copy at wood area 2 or 3 has that number; the copy with the sticks has one that is so much
/// higher.
constexpr int kWithSticks = 2;

std::string numbered(const char* name, int number) {
    return name + std::to_string(number);
}

}  // namespace

// The first two callbacks lead up to the choice of wood areas; the other three run from the girls'
// cheer to the laugh that ends the act.
void Step7_Camping::offerFirewoodCallbacks() {
    on("letsCollectWood", [this] {
        cast.pose(Who::Teacher, "look_baby1");
        cast.pose({Who::Mirel, Who::Jas}, "hurray1");
        cast.pose({Who::Liam, Who::Jack}, "hurray");
        playEffects("cheer");
    });
    on("hurray1Done", [this] {
        cast.poseAll("normal");
        ask(Who::Teacher, "select_stick_area");
    });
    on("girlsCollectedMore", [this] {
        cast.pose(Who::Mirel, "hurray_stick");
        cast.pose(Who::Jas, "hurray1");
        cast.pose({Who::Liam, Who::Jack, Who::Teacher}, "look_baby1");
        playEffects("hurrayGirls");
    });
    on("hurrayStickDone", [this] {
        cast.pose(Who::Mirel, "v_r_best");
        cast.pose(Who::Jas, "look_baby");
    });
    on("weAreBest", [this] { weAreBest(); });
}

void Step7_Camping::startNextAct() {
    busy = true;
    nextAction = "h_baby4";
    cast.poseAll("look_teacher1");
    cast.pose(Who::Teacher, "lets_collect_wood");
}

// Runs once for each pair, in either order; an area of 0 means that the pair has not been sent
// yet. Girls to 3 first: `girlsArea_` is 3 and `boysArea_` still 0, so the teacher goes on
// waiting. Boys to 2 next: both are set, and the close-up follows.
void Step7_Camping::pairArrives(int area) {
    // The pair looks at the sticks between them: Jas and Jack stand on the left, Mirel and Liam on the right.
    if (carry.uses("Dbaby")) {
        girlsArea_ = area;
        cast.enter(Who::Mirel, numbered("baby", area));
        cast.enter(Who::Jas, numbered("jas", area));
        cast.pose(Who::Jas, "look_pile_right");
        cast.pose(Who::Mirel, "look_pile_left");
    } else {
        boysArea_ = area;
        cast.enter(Who::Liam, numbered("liam", area));
        cast.enter(Who::Jack, numbered("jack", area));
        cast.pose(Who::Jack, "look_pile_right");
        cast.pose(Who::Liam, "look_pile_left");
    }
    // Only now is the carrier emptied, since the branch above goes by it to tell the pairs apart.
    carry.removeDragObject();
    if (girlsArea_ == 0 || boysArea_ == 0) {
        cast.pose(Who::Teacher, "normal");
        cast.beginWaiting(Who::Teacher);
        return updateScoreBar();
    }
    requestAnswered();
    nextAction = "h_baby1";
    delays.after(kStoryDelayFrames, "story", [this] {
        cast[Who::Mirel].hide();
        cast[Who::Jas].hide();
        closeUp_.stickZoom(girlsArea_);
    });
}

void Step7_Camping::stickZoomOut() {
    // The girls were hidden before the close-up, so only the boys' old copies are left to hide,
    // before `enter` brings in the new ones. With the girls at 3 and the boys at 2, those are
    // "baby5", "jas5", "liam4" and "jack4".
    cast[Who::Liam].hide();
    cast[Who::Jack].hide();
    cast.enter(Who::Mirel, numbered("baby", girlsArea_ + kWithSticks));
    cast.enter(Who::Jas, numbered("jas", girlsArea_ + kWithSticks));
    cast.enter(Who::Liam, numbered("liam", boysArea_ + kWithSticks));
    cast.enter(Who::Jack, numbered("jack", boysArea_ + kWithSticks));
    cast.pose({Who::Mirel, Who::Jas, Who::Liam, Who::Jack}, "normal_sticks");
    (*this)["woodAreas"].gotoAndStop("gathered");
    // Two rows bring the girls home, "h_baby3" and "h_baby31", with different pictures of the
    // sticks, so the request is taken from `nextAction`.
    ask(Who::Mirel, nextAction);
}

void Step7_Camping::girlsBackAtCamp() {
    cast.enter(Who::Mirel, "baby1");
    cast.enter(Who::Jas, "jas1");
    cast.pose(Who::Mirel, "normal_sticks");
    (*this)["collected_stick"].show();
    // Area 2 gives "t_liam2" and area 3 "t_liam3"; both rows end in `boysBackAtCamp`. A further
    // area would need a row of its own.
    ask(Who::Teacher, numbered("t_liam", boysArea_));
}

void Step7_Camping::boysBackAtCamp() {
    cast.enter(Who::Liam, "liam1");
    cast.enter(Who::Jack, "jack1");
    (*this)["collected_stickL"].show();
    busy = true;
    nextAction = "t_out";
    markAct(2);
    delays.after(kStoryDelayFrames, "story", [this] {
        cast.pose(Who::Mirel, "look_teacher11");
        cast.pose({Who::Jas, Who::Liam, Who::Jack}, "look_teacher1");
        cast.pose(Who::Teacher, "look_collected_sticks");
    });
}

void Step7_Camping::weAreBest() {
    cast.pose(Who::Mirel, "end_laugh");
    cast.pose({Who::Jas, Who::Liam, Who::Jack, Who::Teacher}, "laugh");
    playEffects("laughAll");
    // The act was already marked in `boysBackAtCamp`; `updateData` only waits for the laugh to
    // play out.
    delays.after(kLaughFrames, "laugh", [this] { updateData(); });
}

}  // namespace pinewood
