// How level 6 is entered and its acts follow one another, and the means that its stories share.

#include "levels/level6/step2_bramblet_zoom.h"

namespace pinewood {
namespace {

constexpr int kCelebrationFrames = 15;
constexpr Point kMirelBubbleAtStart{322, 288};

}  // namespace

Step2_Bramblet_Zoom::Step2_Bramblet_Zoom(LevelHost& module)
    : Step_Camping(module, "level6/Step2_Bramblet_Zoom", effects()) {
    busy = true;
    canPick = true;
}

// The constructor's busy holds through the opening frames, until decideFirstAction runs.
void Step2_Bramblet_Zoom::init() {
    offerStoryCallbacks();
    offerRows();
    setScreen();
    delays.after(kOpeningFrames, "firstAction", [this] { decideFirstAction(); });
    playEffects("jungle");
}

void Step2_Bramblet_Zoom::setScreen() {
    // On a first visit all five characters stand at the gate. Later visits start with Mirel alone,
    // and with the key and the collection box already in view.
    if (flags().actsDone() == 0) {
        cast.enter(Who::Mirel, "baby1");
        cast.enter(Who::Jas, "jas1");
        cast.enter(Who::Liam, "liam1");
        cast.enter(Who::Jack, "jack1");
        cast.enter(Who::Teacher, "teacher1");
        cast.bubble(Who::Mirel).setHintPosition(kMirelBubbleAtStart, -1);
    } else {
        cast.enter(Who::Mirel, "baby3");
        (*this)["key"].gotoAndStop(2);
        (*this)["objBox"].gotoAndStop("stop1");
    }
    // Reads the finished acts itself: with none done it marks no place as found and only writes
    // the hint count.
    search.layOut();
}

void Step2_Bramblet_Zoom::decideFirstAction() {
    if (flags().actsDone() > 0) return resumeAfter(flags().actsDone());
    busy = false;
    nextAction = "h_baby5";
    cast.pose({Who::Mirel, Who::Jas, Who::Liam, Who::Jack}, "look_teacher1");
    cast.pose(Who::Teacher, "lets_goto_pond");
    module().updateSharedObject();
}

void Step2_Bramblet_Zoom::startNextAct() {
    // Search::tick counts idle frames only while Mirel is at "normal", so her prompts depend on
    // this pose.
    cast.pose(Who::Mirel, "normal");
    search.open();
}

void Step2_Bramblet_Zoom::clearLevelState() {
    // Taken from a fresh Progress, so the starting number of hints is defined in one place.
    progress().level6HintCnt = Progress{}.level6HintCnt;
}

void Step2_Bramblet_Zoom::onFrame() {
    cast.tick();
    search.tick();
}

void Step2_Bramblet_Zoom::onPadOpened() {
    // Outside the search, Mirel's pose belongs to the story and is left alone.
    if (search.isOpen()) resetAll();
}

void Step2_Bramblet_Zoom::dim(bool dimmed) {
    (*this)["black_patch"].gotoAndPlay(dimmed ? "play1" : "play2");
}

void Step2_Bramblet_Zoom::celebrate(std::string_view pose, const std::string& effect,
                                    std::function<void()> then) {
    // Nothing here takes her out of this pose again; `then` has to do it, as both the search and
    // the squirrel do.
    cast.pose(Who::Mirel, pose);
    playEffects(effect);
    // `then` is moved into the callback because it runs 15 frames later, long after this call has
    // returned.
    delays.after(kCelebrationFrames, "celebration", [this, then = std::move(then)] {
        playEffects("stopCelebration");
        then();
    });
}

void Step2_Bramblet_Zoom::mirelAsks(std::string request) {
    nextAction = std::move(request);
    cast.bubble(Who::Mirel).request();
    // Released last, since the player has to tap to answer the request.
    busy = false;
}

// Closes Mirel's bubble and the one that the others share, so the caller need not know who asked.
void Step2_Bramblet_Zoom::requestAnswered() {
    cast.bubble(Who::Mirel).close();
    cast.bubble(Who::Jas).close();
    hand.clear();
    cast.endWaiting();
}

// The hand and the bubbles stay as they are; callers that want the hand gone clear it themselves.
void Step2_Bramblet_Zoom::resetAll() {
    playEffects("stopRemarks");
    cast.pose(Who::Mirel, "normal");
}

}  // namespace pinewood
