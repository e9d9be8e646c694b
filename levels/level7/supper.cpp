// Acts 2 and 3: everyone comes to the fire, and the fish are fetched and eaten.

#include "levels/level7/step8_camping.h"

namespace pinewood::level7 {

// Events and answered requests take turns in moving the story on: letsRoastTheFish leads by way of
// Mirel's seat to the teacher's errand, teacherCameFish to the grill, and after it actionDoneT to
// the plate, then fishAte, yummyFish and thanxMirel to the end.
void Step8_Camping::listenToSupper() {
    on("letsMakeCampFire", [this] { askToSeatFriends(); });
    on("letsRoastTheFish", [this] {
        poseChildren("clap");
        cast.pose(Who::Teacher, "normal");
        playEffects("allClap");
        // The request waits out the clapping, and comes after celebrate has set everyone back to
        // normal.
        celebrate([this] { askToSeatMirel(); });
    });
    on("teacherGoneFish", [this] { poseChildren("gossip"); });
    on("gossipDone", [this] {
        cast.pose(Who::Teacher, "come_fish");
        playEffects("appear");
    });
    on("teacherCameFish", [this] { askToBringFish(); });
    on("actionDoneT", [this] { askForPlate(); });
    on("fishAte", [this] {
        (*this)["plate"].gotoAndStop(1);
        showAll({"plate"});
        // Everyone first, then Mirel, whose own pose has to replace the common one.
        poseAll("look_baby2");
        cast.pose(Who::Mirel, "yummy_fish");
    });
    on("yummyFish", [this] {
        poseChildren("look_teacher3");
        cast.pose(Who::Teacher, "thanx_mirel");
    });
    on("thanxMirel", [this] {
        poseAll("laugh");
        playEffects("laughAll");
        celebrate([this] { updateData(); });
    });
}

// Only shows and hides clips, so a repeated call changes nothing. It comes from setScreen once act
// 2 is done, and from startNextAct when only act 1 is.
void Step8_Camping::setEvening() {
    showAll({"evening", "fireside"});
    showAll({"day", "rack", "pole1", "pole2", "pole3", "pole4"}, false);
}

void Step8_Camping::seatFriends() {
    // Leaves out the first row, Mirel, who stands by the fire until askToSeatMirel.
    for (const Child& child : std::span(children_).subspan(1)) place(child.who, child.seated);
}

// Serves both the walk to the fire and its rebuilding in setScreen, so that the two agree. Each
// basket goes to the clip named after it, basket11 to basket11Place.
void Step8_Camping::gatherAtFire() {
    for (const Child& child : children_)
        (*this)[child.basket].moveTo((*this)[child.basket + "Place"].position());
    // She keeps her standing clip, moved to the fire, so that askToSeatMirel can take baby1 from
    // there.
    place(children_.front(), (*this)["mirelAtFire"].position());
    place(Who::Teacher, "teacher2");
}

void Step8_Camping::askToSeatFriends() {
    poseAll("normal");
    requests.ask({.action = "t_kids1",
                  .asker = Who::Teacher,
                  .take = {"jas1", "liam1", "jack1"},
                  .carried = "friends",
                  .to = {"hitKids1"},
                  .taking = Taking::People,
                  .done = [this](Clip&) {
                      seatFriends();
                      askToComeToFire();
                  }});
}

// Mirel and the teacher are carried as a pair; gatherAtFire then gives each a place, the teacher's
// being teacher2, which the next request takes.
void Step8_Camping::askToComeToFire() {
    requests.ask({.action = "t_teacher2",
                  .asker = Who::Teacher,
                  .take = {"baby1", "teacher1"},
                  .carried = "baby_and_teacher",
                  .to = {"hitCampFire"},
                  .taking = Taking::People,
                  .done = [this](Clip&) {
                      gatherAtFire();
                      askForCloseUp("t_teacher6", kCampfireCloseUp);
                  }});
}

// closeUp is kept by reference until the request is answered, so it must outlive this call, as the
// constants in numbers.h do; a temporary would dangle.
void Step8_Camping::askForCloseUp(std::string action, const CloseUp& closeUp) {
    requests.ask({.action = std::move(action),
                  .asker = Who::Teacher,
                  .take = {"teacher2"},
                  .done = [this, &closeUp](Clip&) { goToCloseUp(closeUp); }});
}

void Step8_Camping::askToSeatMirel() {
    requests.ask({.action = "h_baby2",
                  .asker = Who::Mirel,
                  .take = {"baby1"},
                  .carried = "baby",
                  .to = {"hitChair2"},
                  .taking = Taking::People,
                  .done = [this](Clip&) {
                      place(Who::Mirel, children_.front().seated);
                      askToFetchFish();
                  }});
}

void Step8_Camping::askToFetchFish() {
    requests.ask({.action = "t_teacher3",
                  .asker = Who::Teacher,
                  .take = {"teacher2"},
                  .carried = "teacher",
                  .to = {"hitTeacher3"},
                  .taking = Taking::People,
                  .done = [this](Clip&) {
                      place(Who::Teacher, "teacher3");
                      delays.after(kBeatFrames, "story", [this] {
                          cast.pose(Who::Teacher, "go_fish");
                          playEffects("appear");
                      });
                  }});
}

void Step8_Camping::askToBringFish() {
    // Ends the gossip that teacherGoneFish began.
    poseChildren("normal");
    cast.pose(Who::Teacher, "normal_fish");
    requests.ask({.action = "t_teacher4",
                  .asker = Who::Teacher,
                  .take = {"teacher3"},
                  .carried = "with_fish",
                  .to = {"hitTeacher2"},
                  .taking = Taking::People,
                  .done = [this](Clip&) {
                      place(Who::Teacher, "teacher2");
                      showAll({"plate", "skewer", "st1"});
                      askForCloseUp("t_teacher5", kGrillCloseUp);
                  }});
}

// baby2 is Mirel's seated clip, so she has to be in her seat by now, which setScreen sees to on
// the return from the grill.
void Step8_Camping::askForPlate() {
    poseAll("normal");
    requests.ask({.action = "t_Dplate2",
                  .asker = Who::Teacher,
                  .take = {"plate"},
                  .carried = "plate",
                  .to = {"baby2"},
                  .fliesBack = true,
                  .done = [this](Clip&) {
                      poseAll("eat_fish");
                      // No request stays open while the fish is eaten. The act is marked here
                      // already, before the closing lines and the laughter, and updateData follows
                      // at their end.
                      nextAction.clear();
                      busy = true;
                      markAct(kSupperAct);
                  }});
}

}  // namespace pinewood::level7
