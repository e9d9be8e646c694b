// Level 5, act 1: Jack stumbles, the kit goes from hand to hand, and after the close-up Mirel is praised.

#include "levels/level5/step12_camping_zoom.h"
#include "levels/level5/step7_camping.h"

namespace pinewood {

// The callbacks carry the act from one pose to the next and pause at each `ask`, where the player
// has to do something; the `done` functions of the rows then take the story up again.
void Step7_Camping::offerFirstAidCallbacks() {
    on("hiFriends", [this] {
        cast.pose(Who::Teacher, "look_liam1");
        cast.pose({Who::Jas, Who::Liam}, "hurray");
        playEffects("kidsHurray");
    });
    on("hurrayDone", [this] { hurrayDone(); });
    on("mirelJackCameInJungle", [this] { mirelJackCameInJungle(); });
    on("shockDone", [this] {
        cast.pose(Who::Mirel, "jack_stumbled");
        cast.pose({Who::Teacher, Who::Jas, Who::Liam}, "look_baby0");
    });
    on("jackGotHurt", [this] { listenToTeacher("dnt_cry"); });
    on("dntCryLetMeGive1stAid", [this] {
        cast.pose({Who::Mirel, Who::Teacher}, "normal");
        waitWithJack();
        ask(Who::Teacher, "t_DfirstAid");
    });
    on("mirelAskedCanIGiveFirstAid", [this] { listenToTeacher("yes_mirel"); });
    on("plzHelpMirel", [this] {
        cast.pose(Who::Mirel, "normal");
        cast.pose(Who::Teacher, "normal_firstAid");
        waitWithJack();
        (*this)["hitFirstAid1"].show();
        // The row "t_DfirstAid1" takes the clip "hitFirstAid1", so that is shown before the
        // request is made.
        ask(Who::Teacher, "t_DfirstAid1");
    });
    on("goodJobMirel", [this] { goodJobMirel(); });
    on("placeChanged", [this] { placeChanged(); });
}

// Mirel and Jack have no part in the greeting: they enter only now, as the copies "baby0" and
// "jack0".
void Step7_Camping::hurrayDone() {
    cast.pose({Who::Jas, Who::Liam, Who::Teacher}, "normal");
    cast.enter(Who::Mirel, "baby0");
    cast.enter(Who::Jack, "jack0");
    cast.pose({Who::Mirel, Who::Jack}, "come_in_jungle");
    playEffects("appear");
}

void Step7_Camping::mirelJackCameInJungle() {
    cast.pose(Who::Mirel, "look_jack");
    cast.pose(Who::Jack, "tense_injury");
    cast.pose({Who::Teacher, Who::Jas, Who::Liam}, "shock");
    for (const char* gasp : {"shock_teacher", "shock_liam", "shock_jas"}) playEffects(gasp);
}

/// Jack sits hurt until Mirel has seen to him, and his friends are sorry for him meanwhile.
void Step7_Camping::waitWithJack() {
    cast.pose(Who::Jack, "tense_injury");
    cast.pose({Who::Jas, Who::Liam}, "worried");
}

// Serves both of the teacher's answers, "dnt_cry" and "yes_mirel". Jack has a pose of his own, so
// that he stays hurt while he listens.
void Step7_Camping::listenToTeacher(std::string_view line) {
    cast.pose({Who::Mirel, Who::Jas, Who::Liam}, "look_teacher1");
    cast.pose(Who::Jack, "look_teacher1_injury");
    cast.pose(Who::Teacher, line);
}

void Step7_Camping::kitGivenToTeacher() {
    quieten();
    requests.setLoose({});
    // Named ahead of time: the request itself is made in "plzHelpMirel", after Mirel has asked and
    // the teacher has answered.
    nextAction = "t_DfirstAid1";
    cast.pose(Who::Teacher, "look_baby0_firstAid");
    cast.pose({Who::Jas, Who::Liam}, "look_baby0");
    cast.pose(Who::Jack, "look_baby0_injury");
    cast.pose(Who::Mirel, "can_i_gv_firstAid");
}

void Step7_Camping::kitGivenToMirel() {
    quieten();
    cast.pose(Who::Mirel, "normal_firstAid");
    (*this)["hitFirstAid"].show();
    // The row for this request has no place to carry the kit to: taking "hitFirstAid" is the whole
    // deed and leads to `openFirstAid`.
    ask(Who::Mirel, "h_firstAid");
}

void Step7_Camping::openFirstAid() {
    goToCloseUp(Step12_Camping_Zoom::kFirstAid);
}

void Step7_Camping::goodJobMirel() {
    cast.pose({Who::Mirel, Who::Teacher}, "laugh");
    cast.pose({Who::Jas, Who::Liam, Who::Jack}, "clap");
    for (const char* applause : {"laugh", "laughTeacher", "allClap"}) playEffects(applause);
    delays.after(kLaughFrames, "laugh", [this] {
        // The laughter and the clapping are ended by effects of their own, before the teacher
        // makes her next request.
        playEffects("stopLaugh");
        playEffects("stopAllClap");
        cast.poseAll("normal");
        ask(Who::Teacher, "t_jas");
    });
}

void Step7_Camping::changePlaces() {
    quieten();
    cast.pose({Who::Jas, Who::Jack}, "change_place");
    playEffects("appear");
}

// Jas and Jack are hidden first, because after `enter` the cast refers to their new copies and the
// old ones would stay in view.
void Step7_Camping::placeChanged() {
    cast[Who::Jas].hide();
    cast[Who::Jack].hide();
    cast.enter(Who::Jas, "jas1");
    cast.enter(Who::Jack, "jack1");
    cast.poseAll("normal");
    busy = true;
    markAct(1);
    updateData();
}

}  // namespace pinewood
