// The camp's five ways in, and what all its acts share.

#include "levels/level7/sounds.h"
#include "levels/level7/step8_camping.h"

namespace pinewood::level7 {
namespace {

constexpr int kMoodFrames = 70;
// Counted from init, which has set the stage before the first action is decided.
constexpr int kFirstActionFrames = 4;
/// From a character's feet to the tail of its bubble, which opens to the left where the stage ends.
constexpr Point kAboveChild{26, -116};
constexpr Point kBesideTeacher{42, -126};
// Feet beyond this x get their bubble mirrored: a child at 700 has the tail at 700 - 26 = 674, one
// at 600 has it at 626.
constexpr float kNoRoomToTheRight = 620;

}  // namespace

// Mirel must stay the first row of children_, as seatFriends skips that row and front() is taken
// to be her. Each home is zero until setScreen reads it.
Step8_Camping::Step8_Camping(LevelHost& module)
    : Step_Camping(module, "level7/Step8_Camping", campEffects()),
      cast(*this, {camper(Who::Mirel, "hintH", "actHint", kMoodFrames),
                   camper(Who::Jas, "hintJ", "actHint", kMoodFrames),
                   camper(Who::Liam, "hintL", "actHint", kMoodFrames),
                   camper(Who::Jack, "hintJC", "actHint", kMoodFrames),
                   camper(Who::Teacher, "hintT", "actHint", kMoodFrames)}),
      children_{{{Who::Mirel, "baby1", "baby2", "basket11", "t_DpoleH", "h_baby4", "h_baby5"},
                 {Who::Jas, "jas1", "jas2", "basket21", "t_DpoleJ", "j_jas3", "j_jas4"},
                 {Who::Liam, "liam1", "liam2", "basket31", "t_DpoleL", "l_liam1", "l_liam2"},
                 {Who::Jack, "jack1", "jack2", "basket41", "t_DpoleJC", "jc_jack1", "jc_jack2"}}},
      fishing_(*this, requests, cast, [this] { gatherChildren(); }) {
    // The hand on the fish in the river, while a throw is taken.
    pointsAlsoWith("fishing_zoom.fish.f1.arr1", [this] { return fishing_.takesThrow(); });
}

void Step8_Camping::init() {
    listenToContest();
    listenToSupper();
    setScreen();
    playEffects("river");
    delays.after(kFirstActionFrames, "story", [this] { decideFirstAction(); });
}

// Rebuilds the stage from the acts already done, each stage resting on the one before: with none
// done everyone just stands, act 1 adds the catch, act 2 the evening and the fire, and a return
// from the grill the plate of fish.
void Step8_Camping::setScreen() {
    for (Child& child : children_) {
        // Read before anyone is moved, since gatherAtFire and place(child, at) shift the standing
        // clip itself.
        child.home = (*this)[child.standing].position();
        place(child.who, child.standing);
    }
    place(Who::Teacher, "teacher1");
    if (!flags().act[kFishingAct]) return;
    showCatch();
    if (!flags().act[kCampfireAct]) return;

    setEvening();
    seatFriends();
    gatherAtFire();
    (*this)["fire"].gotoAndStop("fire");
    showAll({"fire_glow"});
    playEffects("fire");
    if (backFrom != kGrillCloseUp.number) return;

    // Mirel moves again, from the standing place that gatherAtFire has just given her to her seat.
    place(Who::Mirel, children_.front().seated);
    showAll({"plate", "st1"});
    (*this)["plate"].gotoAndStop("fish_done");
    (*this)["basket11"].gotoAndStop(1);
}

// A return from a close-up is looked at before the number of acts done, which would otherwise send
// it to resumeAfter.
void Step8_Camping::decideFirstAction() {
    if (backFrom == kGrillCloseUp.number) {
        canPick = true;
        poseChildren("look_teacher3");
        cast.pose(Who::Teacher, "come_kids");
    } else if (backFrom == kCampfireCloseUp.number) {
        updateData();
    } else if (const int done = flags().actsDone(); done > 0) {
        resumeAfter(done);
    } else {
        actFinished();
    }
}

void Step8_Camping::startNextAct() {
    canPick = true;
    if (flags().act[kCampfireAct]) {
        poseChildren("look_teacher3");
        cast.pose(Who::Mirel, "look_teacher4");
        cast.pose(Who::Teacher, "lets_roast_fish");
        return;
    }
    const bool caught = flags().act[kFishingAct];
    // With only act 1 done, setScreen has stopped short of the evening, so it falls here.
    if (caught) setEvening();
    poseChildren("look_teacher1");
    cast.pose(Who::Teacher, caught ? "mirel_lets_make_camp_fire" : "how_abt_yummy_roast_fish");
}

void Step8_Camping::onTap(const PointerEvent&) {
    // A throw takes the whole tap, so that the same tap cannot also answer a request.
    if (fishing_.takesThrow()) return fishing_.onTap();
    requests.onTap();
}

void Step8_Camping::onFrame() {
    if (fishing_.takesThrow()) fishing_.aim();
    cast.tick();
}

// The character is moved first, because the bubble is placed from where the feet then are.
void Step8_Camping::place(Who who, std::string_view path) {
    cast.moveTo(who, path);
    const Point feet = cast[who].position();
    const Point tail = who == Who::Teacher ? kBesideTeacher : kAboveChild;
    const float side = feet.x > kNoRoomToTheRight ? -1 : 1;
    cast.bubble(who).setHintPosition(feet + Point{tail.x * side, tail.y}, side);
}

void Step8_Camping::place(const Child& child, Point at) {
    (*this)[child.standing].moveTo(at);
    place(child.who, child.standing);
}

void Step8_Camping::showAll(std::initializer_list<std::string_view> paths, bool shown) {
    for (const std::string_view path : paths) shown ? (*this)[path].show() : (*this)[path].hide();
}

void Step8_Camping::poseChildren(std::string_view label) {
    for (const Child& child : children_) cast.pose(child.who, label);
}

void Step8_Camping::poseAll(std::string_view label) {
    poseChildren(label);
    cast.pose(Who::Teacher, label);
}

/// Lets the laughing or clapping that has just begun run its course.
void Step8_Camping::celebrate(std::function<void()> then) {
    // Both sounds are stopped, whichever was started, and everyone is back to normal before then
    // runs, so that the poses it sets are not overwritten.
    delays.after(kCelebrationFrames, "story", [this, then = std::move(then)] {
        playEffects("stopLaugh");
        playEffects("stopClap");
        poseAll("normal");
        then();
    });
}

}  // namespace pinewood::level7
