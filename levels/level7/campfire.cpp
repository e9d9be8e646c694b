/*
 * Leads the player through the campfire as a chain in which each finished request, or a named
 * event, starts the next: the teacher's stick, the pit, two sticks, two stones, the rubbing and
 * the lighting. Carrying goes through `requests`, while digging and rubbing are counted from
 * pointer strokes. The item in the hand decides which of the two a tap belongs to, so a tool has
 * to be in the hand before its work starts and out of it before the next request.
 */
#include "levels/level7/campfire.h"

#include "stage/stage.h"

namespace pinewood::level7 {
namespace {

constexpr int kMirelMoodFrames = 55;
// Strokes add up across moves until they reach this; a single tap with the shovel brings all five.
constexpr int kStrokesPerDig = 5;
/// Of the sticks, and then of the stones.
constexpr int kOfEach = 2;

}  // namespace

Step9_Camping_Zoom::Step9_Camping_Zoom(LevelHost& module)
    : Fireside(module, "level7/Step9_Camping_Zoom", kCampfireCloseUp, kMirelMoodFrames) {}

void Step9_Camping_Zoom::init() {
    cast.moveTo(Who::Mirel, "baby");
    on("diggingDone", [this] { diggingDone(); });
    on("expDone", [this] {
        cast.pose(Who::Mirel, "normal");
        // Reached after each pair. With laid_ at 2 the sticks are in and the stones follow; at 4
        // both pairs are in and the fire stick is next.
        laid_ == kOfEach ? requests.ask(layingInPit()) : askToLayFireStick();
    });
    on("wowDone", [this] { wowDone(); });
    setScreen([this] { askForFireStick(); }, 1);
}

void Step9_Camping_Zoom::onFrame() {
    cast.tick();
}

void Step9_Camping_Zoom::onTap(const PointerEvent& event) {
    const Clip* area = workArea();
    if (!area) {
        requests.onTap();
        return;
    }
    // Starts a fresh stroke at the touched point. The count that moveTo() returns is dropped here,
    // since the tap is paid for by the work() call below.
    strokes_.lift();
    strokes_.moveTo(event.at, area->bounds());
    // A child who only taps gets there too: a tap is a whole dig, or one rub.
    if (pointerOn(*area)) work(carry.item() == "shovel" ? kStrokesPerDig : 1);
}

void Step9_Camping_Zoom::onMove(const PointerEvent& event) {
    const Clip* area = workArea();
    // While paused the pointer is not even followed, so moves made then add no strokes.
    if (area && !state().Paused) work(strokes_.moveTo(event.at, area->bounds()));
}

Clip* Step9_Camping_Zoom::workArea() {
    const std::string tool = carry.item();
    return tool == "shovel" ? find("hitFire") : tool == "Rstick" ? find("hitFstick") : nullptr;
}

void Step9_Camping_Zoom::startWork(std::string_view tool) {
    // Has to come first: workArea() goes by the item in the hand, and its result is dereferenced
    // on the next line. Only "shovel" and "Rstick" have an area.
    requests.hold(tool);
    hand.rub(*workArea());
    strokes_.lift();
}

void Step9_Camping_Zoom::endWork() {
    // With the hand empty workArea() is null, so moves do nothing and taps go back to `requests`.
    carry.removeDragObject();
    hand.clear();
    updateScoreBar();
}

void Step9_Camping_Zoom::work(int strokes) {
    // A move too small to count must not calm Mirel.
    if (strokes == 0) return;
    cast.calm(Who::Mirel);
    if (carry.item() == "Rstick") {
        (*this)["fireBar"].step(strokes);
        (*this)["smoke"].show();
        if ((*this)["fireBar"].isAt("fireDone")) askToLight();
    } else if ((moveCnt += strokes) >= kStrokesPerDig) {
        // Strokes beyond the fifth are not carried over: 4 and then 3 make 7, which is one dig,
        // and the next starts from 0. The shovel leaves the hand while the dig plays, and
        // diggingDone() gives it back.
        moveCnt = 0;
        endWork();
        (*this)["shovel_anim"].gotoAndPlay(2);
        (*this)["digging_anim"].gotoAndPlay((*this)["digging_anim"].currentFrame() + 1);
    }
}

void Step9_Camping_Zoom::askForFireStick() {
    requests.ask({.action = "t_DFstick",
                  .asker = Who::Teacher,
                  .take = {"Fstick"},
                  .carried = "Fstick",
                  .to = {"teacher"},
                  .taking = Taking::FromPile,
                  .done = [this](Clip&) {
                      cast.pose(Who::Teacher, "rub_stick");
                      askForShovel();
                  }});
}

void Step9_Camping_Zoom::askForShovel() {
    // There is no place to bring the shovel to, so no `done` either: picking it up starts the
    // digging, and Mirel's request stays open until diggingDone() settles it.
    requests.ask({.action = "h_Dshovel",
                  .asker = Who::Mirel,
                  .take = {"shovel"},
                  .carried = "shovel",
                  .picked = [this] {
                      (*this)["hintH.hint"].gotoAndStop("move_shovel");
                      startWork("shovel");
                  }});
}

void Step9_Camping_Zoom::diggingDone() {
    playEffects("stopDigging");
    // Each dig moves the pit on by one stretch; short of "stop3" the shovel returns to the hand
    // for another.
    if (!(*this)["digging_anim"].isAt("stop3")) return startWork("shovel");
    (*this)["shovel"].show();
    cast.settle(Who::Mirel);
    requests.ask(layingInPit());
}

/// The errand for the next stick or stone.
Request Step9_Camping_Zoom::layingInPit() {
    // laid_ of 0 and 1 gives sticks, 2 and 3 gives stones. The name is copied into `done`, which
    // runs after this local is gone.
    const std::string pile = laid_ < kOfEach ? "stickCF" : "stone";
    return {.action = "h_D" + pile,
            .take = {pile},
            .carried = pile,
            .to = {"hitFire"},
            .taking = Taking::FromPile,
            .fliesBack = true,
            .moreToCome = laid_ % kOfEach == 0,
            .done = [this, pile](Clip&) {
                (*this)["fire"].step(1);
                // After the first of a pair the second is offered without a new bubble, which
                // moreToCome has kept open. After the second, expDone picks what follows.
                if (++laid_ % kOfEach != 0) return requests.offer(layingInPit());
                // A spent pile draws nothing, and so offers nothing to tap.
                (*this)[pile].hide();
                cast.pose(Who::Mirel, rightExp.draw(stage().random));
            }};
}

void Step9_Camping_Zoom::askToLayFireStick() {
    // Puts the stick in the teacher's hand, where it is to be taken from. Taking::FromHand changes
    // no clip, so `picked` empties the hand.
    cast.pose(Who::Teacher, "normal_Fstick");
    requests.ask({.action = "h_DFstick",
                  .asker = Who::Mirel,
                  .take = {"teacher.heldStick", "teacher"},
                  .carried = "Fstick",
                  .to = {"hitFstick"},
                  .taking = Taking::FromHand,
                  .picked = [this] { cast.pose(Who::Teacher, "normal"); },
                  .done = [this](Clip&) { askToRub(); }});
}

void Step9_Camping_Zoom::askToRub() {
    (*this)["stick2"].show();
    // The stick that she rubs with comes off the ground into her hand.
    (*this)["Fstick"].hide();
    (*this)["fireBar"].show();
    nextAction = "rub_sticks";
    cast.bubble(Who::Mirel).request();
    // Rubbing has no errand behind it, so the bubble is opened and the waiting begun by hand.
    cast.beginWaiting(Who::Mirel);
    startWork("Rstick");
}

void Step9_Camping_Zoom::askToLight() {
    // Takes the rubbing stick away first, so that taps reach the request for stick2 below.
    endWork();
    cast.settle(Who::Mirel);
    playEffects("berFilled");
    playEffects("fire");
    (*this)["fireBar"].hide();
    (*this)["smoke"].hide();
    (*this)["Fstick"].gotoAndStop(3);
    (*this)["Fstick"].show();
    (*this)["stick2.fire1"].show();
    requests.ask({.action = "t_Dstick2",
                  .asker = Who::Teacher,
                  .take = {"stick2"},
                  .carried = "stick2",
                  .to = {"hitFire"},
                  .picked = [this] { playEffects("stopFire"); },
                  .done =
                      [this](Clip&) {
                          (*this)["fire"].step(1);
                          (*this)["fire_glow"].show();
                          playEffects("campFire");
                          cast.pose(Who::Mirel, "look_fire");
                          // Set before the pause for the story, and the act is saved at once too,
                          // not after the wow.
                          busy = true;
                          markFireLit();
                          delays.after(kBeatFrames, "story", [this] { cast.pose(Who::Mirel, "wow"); });
                      }});
}

/// The act is saved together with its star, so that leaving before the camp celebrates it loses neither.
void Step9_Camping_Zoom::markFireLit() {
    recordStars(kLevel, kCampfireAct, kCampfireAct);
    saveProgress();
}

void Step9_Camping_Zoom::wowDone() {
    cast.pose(Who::Mirel, "laugh1");
    cast.pose(Who::Teacher, "laugh");
    playEffects("laugh");
    playEffects("laughTeacher");
    delays.after(kCelebrationFrames, "story", [this] { returnToLevel(); });
}

}  // namespace pinewood::level7
