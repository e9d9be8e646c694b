// Level 5, act 1: Jack stumbles, the kit goes from hand to hand, and after the close-up Mirel is praised.

#include "levels/level5/step12_camping_zoom.h"
#include "levels/level5/step7_camping.h"

namespace pinewood {

void Step7_Camping::offerFirstAidCallbacks() {
    on("hiFriends", [this] {
        party.pose(Who::Teacher, "look_liam1");
        party.pose({Who::Jas, Who::Liam}, "hurray");
        playEffects("kidsHurray");
    });
    on("hurrayDone", [this] { hurrayDone(); });
    on("mirelJackCameInJungle", [this] { mirelJackCameInJungle(); });
    on("shockDone", [this] {
        party.pose(Who::Mirel, "jack_stumbled");
        party.pose({Who::Teacher, Who::Jas, Who::Liam}, "look_baby0");
    });
    on("jackGotHurt", [this] { listenToTeacher("dnt_cry"); });
    on("dntCryLetMeGive1stAid", [this] {
        party.pose({Who::Mirel, Who::Jas, Who::Liam, Who::Teacher}, "normal");
        party.pose(Who::Jack, "tense_injury");
        ask(Who::Teacher, "t_DfirstAid");
    });
    on("mirelAskedCanIGiveFirstAid", [this] { listenToTeacher("yes_mirel"); });
    on("plzHelpMirel", [this] {
        party.pose({Who::Mirel, Who::Jas, Who::Liam}, "normal");
        party.pose(Who::Jack, "tense_injury");
        party.pose(Who::Teacher, "normal_firstAid");
        (*this)["hitFirstAid1"].show();
        ask(Who::Teacher, "t_DfirstAid1");
    });
    on("goodJobMirel", [this] { goodJobMirel(); });
    on("placeChanged", [this] { placeChanged(); });
}

void Step7_Camping::hurrayDone() {
    party.pose({Who::Jas, Who::Liam, Who::Teacher}, "normal");
    party.enter(Who::Mirel, "baby0");
    party.enter(Who::Jack, "jack0");
    party.pose({Who::Mirel, Who::Jack}, "come_in_jungle");
    playEffects("appear");
}

void Step7_Camping::mirelJackCameInJungle() {
    party.pose(Who::Mirel, "look_jack");
    party.pose(Who::Jack, "tense_injury");
    party.pose({Who::Teacher, Who::Jas, Who::Liam}, "shock");
    for (const char* gasp : {"shock_teacher", "shock_liam", "shock_jas"}) playEffects(gasp);
}

void Step7_Camping::listenToTeacher(std::string_view line) {
    party.pose({Who::Mirel, Who::Jas, Who::Liam}, "look_teacher1");
    party.pose(Who::Jack, "look_teacher1_injury");
    party.pose(Who::Teacher, line);
}

void Step7_Camping::kitGivenToTeacher() {
    requestAnswered();
    nextAction = "t_DfirstAid1";
    party.pose(Who::Teacher, "look_baby0_firstAid");
    party.pose({Who::Jas, Who::Liam}, "look_baby0");
    party.pose(Who::Jack, "look_baby0_injury");
    party.pose(Who::Mirel, "can_i_gv_firstAid");
}

void Step7_Camping::kitGivenToMirel() {
    requestAnswered();
    party.pose(Who::Mirel, "normal_firstAid");
    (*this)["hitFirstAid"].show();
    ask(Who::Mirel, "h_firstAid");
}

void Step7_Camping::openFirstAid() {
    updateScoreBar();
    sounds().stopAllSoundEffects();
    state().levelTime5 = clock.levelTime;
    handOverTo(Step12_Camping_Zoom::kLevel);
}

void Step7_Camping::goodJobMirel() {
    party.pose({Who::Mirel, Who::Teacher}, "laugh");
    party.pose({Who::Jas, Who::Liam, Who::Jack}, "clap");
    for (const char* applause : {"laugh", "laughTeacher", "allClap"}) playEffects(applause);
    delays.after(kLaughFrames, "laugh", [this] {
        playEffects("stopLaugh");
        playEffects("stopAllClap");
        party.poseAll("normal");
        ask(Who::Teacher, "t_jas");
    });
}

void Step7_Camping::changePlaces() {
    requestAnswered();
    party.pose({Who::Jas, Who::Jack}, "change_place");
    playEffects("appear");
}

void Step7_Camping::placeChanged() {
    party[Who::Jas].hide();
    party[Who::Jack].hide();
    party.enter(Who::Jas, "jas1");
    party.enter(Who::Jack, "jack1");
    party.poseAll("normal");
    busy = true;
    markAct(1);
    updateData();
}

}  // namespace pinewood
