// Act 1, "Music and dance": from the chairs to the fire, and after nightfall back again.

#include "levels/level8/step11_camping.h"

namespace pinewood {

void Step11_Camping::offerMusicCallbacks() {
    on("letsHaveSomeMusic", [this] { actFinished(); });
    on("danceDone", [this] { danceDone(); });
    on("itsNight", [this] {
        (*this)["night_patch"].gotoAndStop("nightfall");
        playEffects("night");
    });
}

void Step11_Camping::groupAtFire() {
    cast.bubble(Who::Mirel).setHintPosition({368, 203});
    cast.bubble(Who::Liam).setHintPosition({278, 213});
    cast.bubble(Who::Jack).setHintPosition({556, 257});
    ask("l_Dguitar");
}

void Step11_Camping::liamHasGuitar() {
    cast.pose(Who::Liam, "normal_guitar");
    ask("jc_Ddrum");
}

void Step11_Camping::jackHasDrum() {
    cast.pose(Who::Jack, "normal_drum");
    ask("h_liam1");
}

void Step11_Camping::startMusic() {
    cast.pose({Who::Mirel, Who::Jas}, "dance");
    cast.pose(Who::Liam, "play_guitar");
    cast.pose(Who::Jack, "play_drum");
    cast.pose(Who::Teacher, "look_dance");
    playEffects("guitar");
    nextAction = "h_baby4";
    // The tap was the act's last deed: the dance and the nightfall only celebrate it.
    markAct(1);
}

void Step11_Camping::danceDone() {
    playEffects("stopGuitar");
    (*this)["BGnight"].gotoAndPlay(2);
    putInstrumentsAway();
    cast.pose(Who::Mirel, "laugh3");
    cast.pose({Who::Jas, Who::Liam, Who::Jack}, "laugh");
    cast.pose(Who::Teacher, "clap");
    laugh({"laughKids", "clap"}, [this] {
        cast.poseAll("normal");
        updateData();
    });
}

/// The bubbles go back to their places in the scene: each hangs over its own child's head, clear of the face.
void Step11_Camping::groupOnChairs() {
    cast.bubble(Who::Mirel).setHintPosition({352, 158});
    cast.bubble(Who::Liam).setHintPosition({276, 148});
    cast.bubble(Who::Jack).setHintPosition({586, 172});
    meteoriteFalls();
}

/// They lie in their places again, and can no longer be picked up.
void Step11_Camping::putInstrumentsAway() {
    for (const char* instrument : {"guitar", "drum"}) {
        (*this)[instrument].show();
        (*this)[instrument].setInput(Input::None);
    }
}

}  // namespace pinewood
