/*
 * Runs the frame shared by levels 2 to 4 and leaves the content to a Story chosen by level number.
 * Input is filtered here and passed on as a tap, drop, move or release. A request starts in ask(),
 * becomes answerable in actHintH() and is settled by accept(), with nextAction telling the story
 * what is wanted.
 */
#include "levels/levels2to4/step3_bramblet.h"

namespace pinewood {
namespace {

constexpr int kClockPreset = 180;
constexpr int kLaughFrames = 20;
constexpr int kFriendsBubbleFrames = 4;
constexpr int kFullMoodBar = 100;
constexpr int kTentAndFood = 3;
constexpr int kDinnerAndBed = 4;

// One who asks for another's share waits looking at them, in "asking_left" or "asking_right".
constexpr Rung kLadder[]{
    {"normal", "tense", "tense"}, {"asking_*", "tense", "tense"}, {"tense", "normal", ""}};
// Has no rung that starts from "tense", unlike kLadder, whose last rung leads back to "normal".
constexpr Rung kAfterWrongDrop[]{{"normal", "tense", "tense"}, {"asking_*", "tense", "tense"}};
constexpr MoodSound kMoodSounds[]{{"tense", SoundController_Bramblet::SOUND_TENSED}};

// Indexed by level - 2, so level 3 takes the second maker; a level outside 2 to 4 makes at()
// throw.
constexpr std::array kStories{makeLevel2, makeLevel3, makeLevel4};

}  // namespace

// The story receives a step whose constructor is still running. The base class is ready by then,
// but a member declared after story_ would not be.
Step3_Bramblet::Step3_Bramblet(LevelHost& module)
    : Step_Bramblet(module, "level" + std::to_string(module.progress().currentLevel) + "/Step3_Bramblet",
                    effects(),
                    module.progress().currentLevel == kTentAndFood ? ActOrder::Any : ActOrder::Fixed),
      cast(*this, {Role{.bubble = "hintH",
                        .temper = {kLadder, Impatience::kUsualFrames, kAfterWrongDrop, kMoodSounds}},
                   Role{.bubble = "hintJ", .bubbleFrames = kFriendsBubbleFrames},
                   Role{.bubble = "hintL", .bubbleFrames = kFriendsBubbleFrames},
                   Role{.bubble = "hintJC", .bubbleFrames = kFriendsBubbleFrames},
                   Role{.bubble = "hintT", .bubbleFrames = kFriendsBubbleFrames}}),
      story_(kStories.at(static_cast<std::size_t>(level - 2))(*this)) {}

void Step3_Bramblet::init() {
    setLevelTime(kClockPreset);
    on("actHintH", [this] { actHintH(); });
    story_->init();
    delays.after(kOpeningFrames, "canShow", [this] { story_->decideFirstAction(); });
}

void Step3_Bramblet::onTap(const PointerEvent& event) {
    // A held item comes first: the tap then counts as a drop, whatever canPick says.
    if (carry.holding()) {
        story_->drop(carry.item(), event.target);
    } else if (canPick) {
        story_->tap(event.target);
    }
}

void Step3_Bramblet::onMove(const PointerEvent& event) {
    if (takesTaps() && !pad.isOpen()) story_->onMove(event);
}

void Step3_Bramblet::onUp(const PointerEvent&) {
    // Passed on without the checks made in onMove(), so a finger lifted while the step is busy
    // still ends its trace.
    story_->onUp();
}

void Step3_Bramblet::onFrame() {
    cast.tick();
    // A mood's sound also ends when the story changes Mirel's pose while she is not waiting.
    if (!cast.copyOf(Who::Mirel).empty()) stopUnfittingSounds(cast[Who::Mirel], kMoodSounds, sounds());
    story_->onFrame();
}

void Step3_Bramblet::onPadOpened() {
    stopSounds();
    story_->onPadOpened();
}

void Step3_Bramblet::beforeLeaving() {
    // The analytics service knows every use of a level's own map button as level 1.
    progress().currentLevel = 1;
}

void Step3_Bramblet::clearLevelState() {
    if (level == kDinnerAndBed) progress().bag1Label = progress().bag2Label = "";
}

void Step3_Bramblet::laughTogether(std::string_view mirelsPose, std::function<void()> afterwards) {
    cast.poseAllBut(Who::Mirel, mirelsPose, "laugh");
    playEffects("laughAll");
    delays.after(kLaughFrames, "isHappy", std::move(afterwards));
}

void Step3_Bramblet::closeWithLaughter(std::string_view mirelsPose) {
    busy = true;
    (*this)["gameBar"].gotoAndStop(kFullMoodBar);
    laughTogether(mirelsPose, [this] { updateData(); });
}

void Step3_Bramblet::ask(Who who, std::string action) {
    // Set before the bubble is requested, because actHintH() reads it to decide whether Mirel
    // starts waiting.
    nextAction = std::move(action);
    cast.bubble(who).request();
}

void Step3_Bramblet::actHintH() {
    busy = false;
    // Mirel's patience runs only for actions beginning with "h_", such as "h_fruit", and for the
    // sanitizer; other "t_" actions leave her calm.
    if (nextAction.starts_with("h_") || nextAction == "t_Dsanitizer") cast.beginWaiting(Who::Mirel);
    story_->onArmed();
}

void Step3_Bramblet::accept(Who asker) {
    cast.bubble(asker).close();
    if (asker == Who::Mirel) cast.stopWaiting(Who::Mirel);
    accept();
}

void Step3_Bramblet::accept() {
    carry.removeDragObject();
    hand.clear();
    updateScoreBar();
}

void Step3_Bramblet::attachDragObject(std::string_view item, Clip* source) {
    pickUp(item, source);
    hand.clear();
}

void Step3_Bramblet::setTweenValue(std::function<void()> landed) {
    hand.clear();
    cast.sendBack(std::move(landed));
}

}  // namespace pinewood
