// Level 6 before and after the search: the locked gate, and its opening.

#include "levels/level6/step2_bramblet_zoom.h"

namespace pinewood {
namespace {

using enum Who;

constexpr Point kMirelBubbleAtGate{323, 195};
constexpr Point kMirelBubbleAtSearchSpot{441, 217};
constexpr Point kJasBubble{484, 156};
constexpr Point kLiamBubble{223, 217};

constexpr int kFramesBeforeLeaving = 3;
constexpr int kFramesBeforeSpeaking = 2;

}  // namespace

void Step2_Bramblet_Zoom::offerStoryCallbacks() {
    const auto mirelAsksAgain = [this] {
        party.poseAll("normal");
        hintH.request();
    };

    on("welcomeToCastle", [this] {
        party.pose({Mirel, Jas}, "whr_is_pond");
        party.pose({Liam, Jack}, "look_jas1");
        party.pose(Teacher, "look_baby1");
    });
    on("girlsAskingWhrIsPond", [this] {
        party.pose({Mirel, Jas, Liam, Jack}, "look_teacher1");
        party.pose(Teacher, "its_inside_castle");
    });
    on("TSaidItsInsideCastle", mirelAsksAgain);

    on("lookAtGateDone", [this] {
        showHandles(false);
        party.pose({Mirel, Jas}, "try_open_gate");
    });
    on("tryToOpenGate", [this] {
        showHandles(true);
        party.pose(Mirel, "it_wl_need_key_to_open");
        party.pose(Jas, "look_baby2");
    });
    on("needKey", [this] {
        party.pose({Mirel, Jas}, "look_teacher11");
        party.pose({Liam, Jack}, "look_teacher1");
        party.pose(Teacher, "mirel_u_find_key");
    });
    on("TSaidmirelUFindKey", [this] {
        party.poseAll("normal");
        hintJ.request();
    });
    on("goneToBus", [this] { party.pose(Mirel, "look_key"); });
    on("actionDone", [this] {
        party.pose(Mirel, "normal");
        mirelAsks("h_Dkey");
    });
    on("readyToSearch", [this] {
        if (flags().actsDone() == 0) mirelAsks("h_baby2");
    });
    on("actFinished", [this] { startNextAct(); });

    on("unlockGate", [this] {
        (*this)["gate"].step(1);
        (*this)["light"].show();
        (*this)["light.star"].gotoAndPlay(2);
        showHandles(false);
    });
    on("gateOpened", [this] { celebrate("clap", "clap", [this] { gateOpened(); }); });
    on("allCameIn", [this] { allCameIn(); });
    on("brilliantChild", mirelAsksAgain);
}

void Step2_Bramblet_Zoom::showHandles(bool shown) {
    (*this)["h1"].visible = (*this)["h2"].visible = shown;
}

void Step2_Bramblet_Zoom::girlsAtGate() {
    party.enter(Jas, "jas2");
    hintH.setHintPosition(kMirelBubbleAtGate, -1);
    hintJ.setHintPosition(kJasBubble);
    party.poseAll("look_gate");
    nextAction = "j_jas2";
}

void Step2_Bramblet_Zoom::jasWithGroup() {
    party.poseAll("normal");
    nextAction = "l_liam1";
    hintJ.setHintPosition(kLiamBubble);
    hintJ.request();
}

void Step2_Bramblet_Zoom::liamWithGroup() {
    party.pose(Liam, "normal_1");
    nextAction = "h_Dkey";
    delays.after(kFramesBeforeLeaving, "goOut", [this] {
        party.pose({Jas, Liam, Jack, Teacher}, "go_out");
        playEffects("appear");
    });
}

void Step2_Bramblet_Zoom::mirelAtSearchSpot() {
    hintH.setHintPosition(kMirelBubbleAtSearchSpot);
    delays.after(kFramesBeforeSpeaking, "think", [this] { party.pose(Mirel, "think1"); });
}

void Step2_Bramblet_Zoom::mirelAtGateWithKey() {
    hintH.setHintPosition(kMirelBubbleAtGate, -1);
    party.pose(Mirel, "open_door");
    nextAction = "h_baby4";
}

void Step2_Bramblet_Zoom::gateOpened() {
    party.pose(Mirel, "normal");
    party.enter(Jas, "jas3");
    party.enter(Liam, "liam2");
    party.enter(Jack, "jack2");
    party.enter(Teacher, "teacher2");
    party.pose({Jas, Liam, Jack, Teacher}, "come_in");
    playEffects("appear");
}

void Step2_Bramblet_Zoom::allCameIn() {
    party.poseAll("normal");
    party.pose(Mirel, "look_teacher1");
    delays.after(kFramesBeforeSpeaking, "praise", [this] {
        party.pose({Jas, Liam, Jack}, "look_gate");
        party.pose(Teacher, "brilliant_child");
    });
}

void Step2_Bramblet_Zoom::endLastAct() {
    markAct(3);
    busy = true;
    (*this)["btnPause"].setInput(Input::None);
    Clip& gameBar = (*this)["gameBar"];
    gameBar.gotoAndStop(gameBar.totalFrames());
    party.pose({Jas, Liam, Jack}, "clap");
    party.pose(Teacher, "laugh");
    playEffects("allClap");
    playEffects("laughTeacher");
    celebrate("end_laugh", "laugh", [this] { updateData(); });
}

}  // namespace pinewood
