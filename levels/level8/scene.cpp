// How level 8 is entered and its acts follow one another, and the means that they share.

#include "levels/level8/step11_camping.h"

namespace pinewood {
namespace {

constexpr int kFirstActionFrames = 10;
constexpr int kLaughFrames = 15;

/// The children's copies, by `Who` and `Spot`.
constexpr std::string_view kCopies[][4]{
    {"chair2.baby2", "baby5", "baby3", "baby4"},
    {"chair3.jas2", "jas4", "jas3"},
    {"chair1.liam2", "liam5", "liam3", "liam4"},
    {"chair4.jack2", "jack4", "jack3"},
};

}  // namespace

Step11_Camping::Step11_Camping(LevelHost& module) : Step_Camping(module, "level8/Step11_Camping", effects()) {
    busy = true;
    canPick = true;
    // The sky's hint to swipe points into the scene too.
    pointsAlsoWith("telescope_zoom.swipeHand");
}

void Step11_Camping::init() {
    offerRequests();
    offerMusicCallbacks();
    offerOpeningCallbacks();
    offerTurnCallbacks();
    setScreen();
    after(kFirstActionFrames, [this] { decideFirstAction(); });
}

void Step11_Camping::onDown(const PointerEvent& event) {
    if (transTime && event.target.name == "btnPause") return;
    sky_.press(event.at);
    Step_Camping::onDown(event);
}

void Step11_Camping::setScreen() {
    for (const Who who : kChildren) cast.enter(who, kCopies[static_cast<std::size_t>(who)][0]);
    cast.enter(Who::Teacher, "teacher1");
    playEffects("campFire");
    if (!flags().act[1]) return playEffects("evening");

    showNight();
    playEffects("night");
    cast.pose(kChildren, "playing");
    cast.pose(Who::Teacher, "look_chair");
}

void Step11_Camping::decideFirstAction() {
    if (flags().act[1]) return resumeAfter(1);
    busy = false;
    nextAction = "h_baby3";
    teacherSays("lets_hv_some_music");
}

void Step11_Camping::startNextAct() {
    // Without a request, the level has been entered after the dance, and the children are seated already.
    if (nextAction.empty()) return meteoriteFalls();
    cast.poseAll("normal");
    ask(nextAction);
}

void Step11_Camping::onFrame() {
    cast.tick();
    sky_.tick(/*covered=*/pad.isOpen());
}

void Step11_Camping::showNight() {
    (*this)["BGnight"].gotoAndStop("night");
    (*this)["night_patch"].gotoAndStop("night");
}

void Step11_Camping::place(Who who, Spot spot) {
    cast.pose(who, "normal");
    cast[who].hide();
    cast.enter(who, kCopies[static_cast<std::size_t>(who)][static_cast<std::size_t>(spot)]);
}

void Step11_Camping::teacherSays(std::string_view line) {
    cast.pose(kChildren, "look_teacher1");
    cast.pose(Who::Teacher, line);
}

void Step11_Camping::after(int frames, Action beat) {
    delays.after(frames, "story", std::move(beat));
}

void Step11_Camping::laugh(std::initializer_list<std::string_view> voices, Action then) {
    for (const std::string_view voice : voices) playEffects(voice);
    after(kLaughFrames, [this, then = std::move(then)] {
        playEffects("stopLaugh");
        then();
    });
}

}  // namespace pinewood
