// How level 5 is entered, and how its characters make their requests.

#include "levels/level5/sounds.h"
#include "levels/level5/step12_camping_zoom.h"
#include "levels/level5/step7_camping.h"

namespace pinewood {
namespace {

/// Where a child's bubble has its tail, in the child's own units: clear of her hair, pigtails and buns.
constexpr Point kBesideHead{76, -160};
/// Further right than this, a bubble has to open to the left.
constexpr float kLastRoomForBubble = 660;
/// The room that a bubble opening to the right takes above its tail, and its tail, in stage units from the
/// tail.
constexpr Rect kBubbleRoom{0, -110, 150, 110};
/// How far down from the top of her picture a friend's head reaches.
constexpr float kHeadHeight = 40;

}  // namespace

Step7_Camping::Step7_Camping(LevelHost& module)
    : Step_Camping(module, "level5/Step7_Camping", level5Effects()) {
    canPick = true;
}

void Step7_Camping::init() {
    offerFirstAidCallbacks();
    offerFirewoodCallbacks();
    closeUp_.offerCallbacks();
    // The two requests that are not rows: the teacher's choice of wood areas, and Mirel's sticks.
    requests.byName(
        rows(), [this] { cast.beginWaiting(nextAction == "select_stick_area" ? Who::Teacher : Who::Mirel); });
    setScreen();
    playEffects("jungle");
    delays.after(kOpeningFrames, "firstAction", [this] { decideFirstAction(); });
}

void Step7_Camping::setScreen() {
    const bool atCamp = flags().act[1];
    cast.enter(Who::Teacher, "teacher1");
    cast.enter(Who::Liam, "liam1");
    cast.enter(Who::Jas, atCamp ? "jas1" : "jas0");
    if (!atCamp && !backFrom) return;

    cast.enter(Who::Mirel, "baby1");
    cast.enter(Who::Jack, atCamp ? "jack1" : "jack0");
    (*this)["firstAid"].setInput(Input::None);
}

void Step7_Camping::decideFirstAction() {
    if (flags().act[1]) return resumeAfter(1);
    if (backFrom == Step12_Camping_Zoom::kFirstAid.number) {
        nextAction = "t_jas";
        cast.poseAll("look_teacher1");
        cast.pose(Who::Teacher, "good_job_mirel");
    } else {
        nextAction = "t_DfirstAid";
        // The kit can be picked up before the teacher asks for it, and flies back from anywhere else.
        requests.setLoose({"firstAid"});
        cast.pose({Who::Jas, Who::Liam}, "look_teacher1");
        cast.pose(Who::Teacher, "hi_friends");
    }
}

void Step7_Camping::onFrame() {
    cast.tick();
    showHint();
}

void Step7_Camping::ask(Who who, std::string request) {
    nextAction = std::move(request);
    busy = false;
    Bubble& bubble = cast.bubble(who);
    // The teacher and her bubble never move. A child's opens to the right unless there is no room there, or
    // it would lie on the head of a friend who stands beside her.
    if (who != Who::Teacher) {
        const Transform child = cast[who].toStage();
        const Point right = child(kBesideHead);
        const float side = right.x > kLastRoomForBubble || coversFriend(who, right) ? -1 : 1;
        bubble.setHintPosition(child(Point{side * kBesideHead.x, kBesideHead.y}), side);
    }
    if (!bubble.canAct()) bubble.request();
}

/// Whether a bubble opening to the right of that tail lies on the head of someone drawn beside `who`, in the
/// same picture: those in the clearing do not show through a close-up.
bool Step7_Camping::coversFriend(Who who, Point tail) const {
    const Rect room{tail.x + kBubbleRoom.x, tail.y + kBubbleRoom.y, kBubbleRoom.w, kBubbleRoom.h};
    for (const Who other : kEveryone) {
        if (other == who || !cast.onStage(other) || cast[other].parent() != cast[who].parent()) continue;
        const Rect drawn = cast[other].bounds();
        const float middle = drawn.x + drawn.w / 2;
        if (middle > room.x && middle < room.right() && drawn.y < room.bottom() &&
            drawn.y + kHeadHeight > room.y)
            return true;
    }
    return false;
}

void Step7_Camping::quieten() {
    for (const Who who : {Who::Mirel, Who::Jas, Who::Teacher}) cast.bubble(who).cancel();
    cast.endWaiting();
}

void Step7_Camping::requestAnswered() {
    quieten();
    updateScoreBar();
}

}  // namespace pinewood
