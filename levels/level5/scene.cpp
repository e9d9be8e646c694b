// How level 5 is entered, and how its characters make their requests.

#include "levels/level5/sounds.h"
#include "levels/level5/step7_camping.h"

namespace pinewood {
namespace {

/// Where a child's bubble has its tail, in the child's own units.
constexpr Point kBesideHead{48, -160};
/// Further right than this, a bubble has to open to the left.
constexpr float kLastRoomForBubble = 690;

}  // namespace

Step7_Camping::Step7_Camping(LevelHost& module)
    : Step_Camping(module, "level5/Step7_Camping", level5Effects()) {
    canPick = true;
    if (startedAfresh) state().firstAidDone = false;
}

void Step7_Camping::init() {
    offerFirstAidCallbacks();
    offerFirewoodCallbacks();
    closeUp_.offerCallbacks();
    on("actHintH", [this] { party.beginWaiting(Who::Mirel); });
    on("actHintJ", [this] { party.beginWaiting(Who::Jas); });
    on("actHintT", [this] { party.beginWaiting(Who::Teacher); });
    setScreen();
    playEffects("jungle");
    delays.after(kOpeningFrames, "firstAction", [this] { decideFirstAction(); });
}

void Step7_Camping::setScreen() {
    const bool atCamp = flags().act[1];
    party.enter(Who::Teacher, "teacher1");
    party.enter(Who::Liam, "liam1");
    party.enter(Who::Jas, atCamp ? "jas1" : "jas0");
    if (!atCamp && !state().firstAidDone) return;

    party.enter(Who::Mirel, "baby1");
    party.enter(Who::Jack, atCamp ? "jack1" : "jack0");
    (*this)["firstAid"].setInput(Input::None);
    if (!atCamp) setLevelTime(state().levelTime5);
}

void Step7_Camping::decideFirstAction() {
    const bool firstAidDone = std::exchange(state().firstAidDone, false);
    if (flags().act[1]) return resumeAfter(1);
    if (firstAidDone) {
        nextAction = "t_jas";
        party.poseAll("look_teacher1");
        party.pose(Who::Teacher, "good_job_mirel");
    } else {
        nextAction = "t_DfirstAid";
        party.pose({Who::Jas, Who::Liam}, "look_teacher1");
        party.pose(Who::Teacher, "hi_friends");
    }
}

void Step7_Camping::clearLevelState() {
    state().firstAidDone = false;
}

void Step7_Camping::onFrame() {
    party.tick();
    showHint();
}

Bubble& Step7_Camping::bubbleOf(Who who) {
    if (who == Who::Teacher) return hintT;
    return who == Who::Jas ? hintJ : hintH;
}

void Step7_Camping::ask(Who who, std::string request) {
    nextAction = std::move(request);
    busy = false;
    Bubble& bubble = bubbleOf(who);
    // The teacher and her bubble never move.
    if (who != Who::Teacher) {
        const Transform child = party[who].toStage();
        const float side = child(kBesideHead).x > kLastRoomForBubble ? -1 : 1;
        bubble.setHintPosition(child(Point{side * kBesideHead.x, kBesideHead.y}), side);
    }
    if (!bubble.canAct()) bubble.request();
}

void Step7_Camping::requestAnswered() {
    for (Bubble* bubble : {&hintH, &hintJ, &hintT}) bubble->cancel();
    party.endWaiting();
    updateScoreBar();
}

}  // namespace pinewood
