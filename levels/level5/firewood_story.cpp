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

void Step7_Camping::offerFirewoodCallbacks() {
    on("letsCollectWood", [this] {
        party.pose(Who::Teacher, "look_baby1");
        party.pose({Who::Mirel, Who::Jas}, "hurray1");
        party.pose({Who::Liam, Who::Jack}, "hurray");
        playEffects("cheer");
    });
    on("hurray1Done", [this] {
        party.poseAll("normal");
        ask(Who::Teacher, "select_stick_area");
    });
    on("girlsCollectedMore", [this] {
        party.pose(Who::Mirel, "hurray_stick");
        party.pose(Who::Jas, "hurray1");
        party.pose({Who::Liam, Who::Jack, Who::Teacher}, "look_baby1");
        playEffects("hurrayGirls");
    });
    on("hurrayStickDone", [this] {
        party.pose(Who::Mirel, "v_r_best");
        party.pose(Who::Jas, "look_baby");
    });
    on("weAreBest", [this] { weAreBest(); });
}

void Step7_Camping::startNextAct() {
    busy = true;
    nextAction = "h_baby4";
    party.poseAll("look_teacher1");
    party.pose(Who::Teacher, "lets_collect_wood");
}

void Step7_Camping::pairArrives(int area) {
    if (carry.uses("Dbaby")) {
        girlsArea_ = area;
        party.enter(Who::Mirel, numbered("baby", area));
        party.enter(Who::Jas, numbered("jas", area));
    } else {
        boysArea_ = area;
        party.enter(Who::Liam, numbered("liam", area));
        party.enter(Who::Jack, numbered("jack", area));
    }
    carry.removeDragObject();
    if (girlsArea_ == 0 || boysArea_ == 0) {
        party.pose(Who::Teacher, "normal");
        party.beginWaiting(Who::Teacher);
        return updateScoreBar();
    }
    requestAnswered();
    nextAction = "h_baby1";
    delays.after(kStoryDelayFrames, "story", [this] {
        party[Who::Mirel].hide();
        party[Who::Jas].hide();
        closeUp_.stickZoom(girlsArea_);
    });
}

void Step7_Camping::stickZoomOut() {
    party[Who::Liam].hide();
    party[Who::Jack].hide();
    party.enter(Who::Mirel, numbered("baby", girlsArea_ + kWithSticks));
    party.enter(Who::Jas, numbered("jas", girlsArea_ + kWithSticks));
    party.enter(Who::Liam, numbered("liam", boysArea_ + kWithSticks));
    party.enter(Who::Jack, numbered("jack", boysArea_ + kWithSticks));
    party.pose({Who::Mirel, Who::Jas, Who::Liam, Who::Jack}, "normal_sticks");
    (*this)["woodAreas"].gotoAndStop("gathered");
    ask(Who::Mirel, nextAction);
}

void Step7_Camping::girlsBackAtCamp() {
    party.enter(Who::Mirel, "baby1");
    party.enter(Who::Jas, "jas1");
    party.pose(Who::Mirel, "normal_sticks");
    (*this)["collected_stick"].show();
    ask(Who::Teacher, numbered("t_liam", boysArea_));
}

void Step7_Camping::boysBackAtCamp() {
    party.enter(Who::Liam, "liam1");
    party.enter(Who::Jack, "jack1");
    (*this)["collected_stickL"].show();
    busy = true;
    nextAction = "t_out";
    markAct(2);
    delays.after(kStoryDelayFrames, "story", [this] {
        party.pose(Who::Mirel, "look_teacher11");
        party.pose({Who::Jas, Who::Liam, Who::Jack}, "look_teacher1");
        party.pose(Who::Teacher, "look_collected_sticks");
    });
}

void Step7_Camping::weAreBest() {
    party.pose(Who::Mirel, "end_laugh");
    party.pose({Who::Jas, Who::Liam, Who::Jack, Who::Teacher}, "laugh");
    playEffects("laughAll");
    delays.after(kLaughFrames, "laugh", [this] { updateData(); });
}

}  // namespace pinewood
