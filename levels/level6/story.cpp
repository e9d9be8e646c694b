// Level 6 before and after the search: the locked gate, and its opening.

#include "levels/level6/step2_bramblet_zoom.h"

namespace pinewood {
namespace {

using enum Who;

// Shared by girlsAtGate() and mirelAtGateWithKey(), which both pass -1 along with it; the other
// bubble positions go without that argument.
constexpr Point kMirelBubbleAtGate{323, 195};
constexpr Point kMirelBubbleAtSearchSpot{441, 217};
constexpr Point kJasBubble{484, 156};
constexpr Point kLiamBubble{223, 217};

constexpr int kFramesBeforeLeaving = 3;
// Used twice: before Mirel thinks at the search spot, and before the praise once all have come in.
constexpr int kFramesBeforeSpeaking = 2;

}  // namespace

// Binds each event name to the poses or the method that answers it. No handler calls the next one,
// so the story moves on only when the next name is raised, and a misspelt name would stall it
// there.
void Step2_Bramblet_Zoom::offerStoryCallbacks() {
    // Copied into two handlers. It leaves nextAction alone, so the request is whatever the step
    // before had set.
    const auto mirelAsksAgain = [this] {
        cast.poseAll("normal");
        cast.bubble(Who::Mirel).request();
    };

    on("welcomeToCastle", [this] {
        cast.pose({Mirel, Jas}, "whr_is_pond");
        cast.pose({Liam, Jack}, "look_jas1");
        cast.pose(Teacher, "look_baby1");
    });
    on("girlsAskingWhrIsPond", [this] {
        cast.pose({Mirel, Jas, Liam, Jack}, "look_teacher1");
        cast.pose(Teacher, "its_inside_castle");
    });
    on("TSaidItsInsideCastle", mirelAsksAgain);

    on("lookAtGateDone", [this] {
        // The handles are out of sight while the girls pull at the gate; tryToOpenGate brings them
        // back.
        showHandles(false);
        cast.pose({Mirel, Jas}, "try_open_gate");
    });
    on("tryToOpenGate", [this] {
        showHandles(true);
        cast.pose(Mirel, "it_wl_need_key_to_open");
        cast.pose(Jas, "look_baby2");
    });
    on("needKey", [this] {
        cast.pose({Mirel, Jas}, "look_teacher11");
        cast.pose({Liam, Jack}, "look_teacher1");
        cast.pose(Teacher, "mirel_u_find_key");
    });
    on("TSaidmirelUFindKey", [this] {
        cast.poseAll("normal");
        cast.bubble(Who::Jas).request();
    });
    on("goneToBus", [this] { cast.pose(Mirel, "look_key"); });
    on("actionDone", [this] {
        cast.pose(Mirel, "normal");
        mirelAsks("h_Dkey");
    });
    on("readyToSearch", [this] {
        // With one act or more done this does nothing, so Mirel asks for h_baby2 only at the first
        // search.
        if (flags().actsDone() == 0) mirelAsks("h_baby2");
    });
    on("actFinished", [this] { startNextAct(); });

    on("unlockGate", [this] {
        (*this)["gate"].step(1);
        (*this)["light"].show();
        (*this)["light.star"].gotoAndPlay(2);
        showHandles(false);
    });
    // The event and the method share a name: the event starts the celebration, and the method is
    // what celebrate() is given to run afterwards.
    on("gateOpened", [this] { celebrate("clap", "clap", [this] { gateOpened(); }); });
    on("allCameIn", [this] { allCameIn(); });
    on("brilliantChild", mirelAsksAgain);
}

void Step2_Bramblet_Zoom::showHandles(bool shown) {
    (*this)["h1"].visible = (*this)["h2"].visible = shown;
}

void Step2_Bramblet_Zoom::girlsAtGate() {
    cast.enter(Jas, "jas2");
    cast.bubble(Who::Mirel).setHintPosition(kMirelBubbleAtGate, -1);
    cast.bubble(Who::Jas).setHintPosition(kJasBubble);
    cast.poseAll("look_gate");
    nextAction = "j_jas2";
}

void Step2_Bramblet_Zoom::jasWithGroup() {
    cast.poseAll("normal");
    nextAction = "l_liam1";
    // Jas's own bubble is moved to Liam's place, because the request it now carries is l_liam1.
    // Place and action are both set before request().
    cast.bubble(Who::Jas).setHintPosition(kLiamBubble);
    cast.bubble(Who::Jas).request();
}

void Step2_Bramblet_Zoom::liamWithGroup() {
    cast.pose(Liam, "normal_1");
    // Set at once and not inside the delay, so the action is already right while the others are
    // still leaving. Mirel is not among those who go.
    nextAction = "h_Dkey";
    delays.after(kFramesBeforeLeaving, "goOut", [this] {
        cast.pose({Jas, Liam, Jack, Teacher}, "go_out");
        playEffects("appear");
    });
}

void Step2_Bramblet_Zoom::mirelAtSearchSpot() {
    cast.bubble(Who::Mirel).setHintPosition(kMirelBubbleAtSearchSpot);
    delays.after(kFramesBeforeSpeaking, "think", [this] { cast.pose(Mirel, "think1"); });
}

void Step2_Bramblet_Zoom::mirelAtGateWithKey() {
    cast.bubble(Who::Mirel).setHintPosition(kMirelBubbleAtGate, -1);
    cast.pose(Mirel, "open_door");
    nextAction = "h_baby4";
}

void Step2_Bramblet_Zoom::gateOpened() {
    cast.pose(Mirel, "normal");
    // The four change to their new clips first, so that come_in is given to those and not to the
    // clips they left with.
    cast.enter(Jas, "jas3");
    cast.enter(Liam, "liam2");
    cast.enter(Jack, "jack2");
    cast.enter(Teacher, "teacher2");
    cast.pose({Jas, Liam, Jack, Teacher}, "come_in");
    playEffects("appear");
}

void Step2_Bramblet_Zoom::allCameIn() {
    cast.poseAll("normal");
    // Must follow poseAll(), which would otherwise put Mirel back to normal.
    cast.pose(Mirel, "look_teacher1");
    delays.after(kFramesBeforeSpeaking, "praise", [this] {
        cast.pose({Jas, Liam, Jack}, "look_gate");
        cast.pose(Teacher, "brilliant_child");
    });
}

void Step2_Bramblet_Zoom::endLastAct() {
    markAct(3);
    busy = true;
    (*this)["btnPause"].setInput(Input::None);
    Clip& gameBar = (*this)["gameBar"];
    // The last frame is the full bar, whatever its length: with 12 frames it stops at 12.
    gameBar.gotoAndStop(gameBar.totalFrames());
    cast.pose({Jas, Liam, Jack}, "clap");
    cast.pose(Teacher, "laugh");
    playEffects("allClap");
    playEffects("laughTeacher");
    celebrate("end_laugh", "laugh", [this] { updateData(); });
}

}  // namespace pinewood
