/*
 * Plays the fishing close-up, from Mirel's request through the throw to the landed fish, until
 * enough are caught. A throw fixes wrongShot and the place of the splash, and the later steps read
 * both. A hit goes on through an errand that brings the fish to the basket; a miss waits for the
 * fish and for Mirel before she asks again. The steps are joined by named events and delays, so
 * each leaves the pose and frame that the next one checks.
 */
#include "levels/level7/fishing_game.h"

#include <numbers>

#include "levels/level7/numbers.h"
#include "platform/sequences.h"
#include "stage/stage.h"

namespace pinewood::level7 {
namespace {

constexpr float kLineLength = 103;
constexpr int kHitFrames = 6;
constexpr int kMissFrames = 3;
constexpr double kHaulSeconds = 0.4;
constexpr Point kBubbleAt{318, 182};
/// Nearer than this to Mirel, the fish is straight below her.
constexpr float kBelow = 70;

/// The frames of the swim in which a tap on that stretch of water, beside the fish, is a miss.
struct HitWindow {
    const char* zone;
    int first;
    int last;
};

// Both ends count. At frame 11 only hitFish2 can be missed, and at frame 20 no stretch can, so a
// tap beside the fish is ignored then.
constexpr HitWindow kWindows[]{{"hitFish1", 8, 9},   {"hitFish2", 10, 12}, {"hitFish3", 13, 15},
                               {"hitFish4", 25, 27}, {"hitFish5", 28, 30}, {"hitFish6", 31, 34}};

/// The effects of a throw, in the order that they start.
constexpr std::array<std::string_view, 2> kHitSounds{"throwPole", "fishFound"};
constexpr std::array<std::string_view, 2> kMissSounds{"fishMissed", "throwPole"};

}  // namespace

FishingGame::FishingGame(PlayStep& step, Errands& errands, Asker& mirel, std::function<void()> closed)
    : step_(step), errands_(errands), mirel_(mirel) {
    step.on("letsCatchFish", [this] { laugh("laugh_pole", [this] { releaseFish(); }); });
    step.on("showFishTutorial", [this] {
        // Only the first fish is halted for the tutorial, and it is here that its throw is
        // allowed; releaseFish() leaves that out while the count is 0.
        if (fishCnt > 0) return;
        (*this)["fish"].stop();
        allowThrow(true);
    });
    step.on("canCatch", [this] { step_.delays.after(1, "aim", [this] { setValues(); }); });
    step.on("expDone", [this] { askForFish(); });
    step.on("missedFish", [this] {
        mirel_.pose("normal_pole");
        tryAgainIfReady();
    });
    step.on("fishAtEnd", [this] { fishAtEnd(); });
    step.on("fishingZoomOut", [this, closed = std::move(closed)] {
        step_["fishing_zoom"].hide();
        step_.playEffects("river");
        closed();
    });
}

void FishingGame::fishingZoom() {
    step_["fishing_zoom"].show();
    step_.playEffects("swish");
    step_.playEffects("river1");
    // Makes the close-up's Mirel the live clip before the bubble and the pose are set.
    mirel_.enter("fishing_zoom.baby");
    mirel_.bubble.setHintPosition(kBubbleAt, -1);
    step_.delays.after(kBeatFrames, "story", [this] { mirel_.pose("catch_fish"); });
}

void FishingGame::laugh(std::string_view pose, std::function<void()> then) {
    mirel_.pose(pose);
    step_.playEffects("laugh");
    step_.delays.after(kCelebrationFrames, "story", [this, then = std::move(then)] {
        step_.playEffects("stopLaugh");
        mirel_.pose("normal_pole");
        then();
    });
}

void FishingGame::releaseFish() {
    (*this)["fish_cnt"].show();
    (*this)["fish"].gotoAndPlay(2);
    if (fishCnt == 0) return;
    step_.playEffects("fish");
    allowThrow(true);
}

void FishingGame::allowThrow(bool allowed) {
    takesThrow_ = allowed;
    (*this)["fish.f1.arr1"].visible = allowed;
}

void FishingGame::askForFish() {
    // Forgets the last miss, so that fishAtEnd() lets the new fish swim again and again until a
    // throw.
    wrongShot = false;
    mirel_.pose("normal_pole");
    step_.nextAction = "h_Dfish";
    mirel_.bubble.request();
    step_.delays.after(
        1, "story", [this] { releaseFish(); }, [this] { return mirel_.bubble.canAct(); });
}

void FishingGame::aim() {
    const float across = (*this)["fish.f1"].x - mirel_.clip().x;
    // 85 to the right gives right_pole and -30 gives down_pole; exactly 70 either way is still
    // straight down.
    mirel_.pose(across > kBelow ? "right_pole" : across < -kBelow ? "left_pole" : "down_pole");
}

void FishingGame::onTap() {
    const bool hit = step_.pointerOn((*this)["fish.f1.body"]);
    // The fish's body is tested first, so a tap on both fish and water is a hit. Any other tap
    // throws nothing.
    if (hit || isMiss()) throwPole(hit);
}

bool FishingGame::isMiss() const {
    const int frame = (*this)["fish"].currentFrame();
    return seq::anyOf(kWindows, [&](const HitWindow& window) {
        return frame >= window.first && frame <= window.last && step_.pointerOn((*this)[window.zone]);
    });
}

void FishingGame::throwPole(bool hit) {
    // Closed before anything else, since a throw is to be answered before another is allowed.
    allowThrow(false);
    wrongShot = !hit;
    mirel_.settle();
    mirel_.pose(hit ? "throw_pole" : "throw_wrong_pole");
    // A miss is regretted first, and the line is thrown after it.
    for (const std::string_view effect : hit ? kHitSounds : kMissSounds) step_.playEffects(effect);
    (*this)["splash"].moveTo(hit ? (*this)["fish.f1"].position() : step_.stage().pointer());
    // After a miss the fish swims on, and fishAtEnd() deals with it when it is gone.
    if (!hit) return;
    (*this)["fish"].stop();
    step_.updateScoreBar();
}

/// Stretches the line from the rod's tip to where it lands.
void FishingGame::setValues() {
    Clip& line = (*this)["pole"];
    Clip& splash = (*this)["splash"];
    line.moveTo(mirel_.clip()["tip"].toStage()(Point{}));
    // Measured after the line has moved to the tip, since it starts from the line's own position.
    const Point way = splash.position() - line.position();
    // The line hangs straight down at rotation 0. A way of (0, 206) gives 0 degrees and a scale of
    // 2; (103, 0) gives -90 degrees and a scale of 1.
    line.rotation = std::atan2(-way.x, way.y) * 180 / std::numbers::pi_v<float>;
    line.scaleY = std::hypot(way.x, way.y) / kLineLength;
    line.show();
    splash.gotoAndPlay(2);
    step_.delays.after(wrongShot ? kMissFrames : kHitFrames, "story", [this] { caughtFish(); });
}

void FishingGame::caughtFish() {
    (*this)["pole"].hide();
    step_.playEffects("stopFish");
    // Both kinds of throw end here, but a miss only gets a remark; missedFish then takes over.
    if (wrongShot) return mirel_.pose(wrongExp.draw(step_.stage().random));

    Clip& hooked = (*this)["fish11"];
    const Point hook = (*this)["hook"].position();
    // A second clip takes the fish's place: it starts at the splash and is hauled to the hook,
    // while the swimming one goes back to frame 1.
    hooked.moveTo((*this)["splash"].position());
    hooked.show();
    step_.stage().tweens.start(hooked,
                               {.x = hook.x, .y = hook.y, .seconds = kHaulSeconds, .ignoresPause = true});
    (*this)["fish"].gotoAndStop(1);
    mirel_.pose("normal_fish");
    const Errand landing{.action = "h_Dfish1",
                         .take = {"fishing_zoom.fish11"},
                         .carried = "fish11",
                         .to = {"fishing_zoom.basket"},
                         .picked = [this] { mirel_.pose("normal_pole"); },
                         .done = [this](Clip&) { landFish(); }};
    // The errand is copied into the delay, as the local is gone by the time it is asked.
    step_.delays.after(kBeatFrames, "story", [this, landing] { errands_.ask(mirel_, landing); });
}

void FishingGame::landFish() {
    (*this)["basket"].step(1);
    (*this)["fish_cnt.fish" + std::to_string(++fishCnt)].alpha = 1;
    step_.playEffects("fishCnt");
    // The count has already gone up above, where the first fish lights fish_cnt.fish1. Below kFish
    // a word of praise follows and expDone asks for the next; the last fish brings the laugh and
    // the way out.
    if (fishCnt < kFish) return mirel_.pose(rightExp.draw(step_.stage().random));
    laugh("laugh_fish", [this] {
        step_.delays.after(kBeatFrames, "story", [this] {
            step_.playEffects("swish");
            step_["fishing_zoom"].gotoAndPlay("play2");
        });
    });
}

void FishingGame::fishAtEnd() {
    // With no miss the fish starts another round from frame 2.
    if (!wrongShot) return (*this)["fish"].gotoAndPlay(2);
    (*this)["fish"].gotoAndStop(1);
    tryAgainIfReady();
}

/// After a miss, the next fish comes when the last has gone and Mirel has had her say.
void FishingGame::tryAgainIfReady() {
    // Both missedFish and fishAtEnd come here, in either order. The first finds the other's
    // condition unmet and does nothing; the second asks.
    if ((*this)["fish"].currentFrame() == 1 && mirel_.clip().isAt("normal_pole")) askForFish();
}

}  // namespace pinewood::level7
