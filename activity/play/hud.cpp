#include "activity/play/hud.h"

#include <utility>

#include "activity/play/keep_clear.h"
#include "activity/play/level_clock.h"
#include "platform/sequences.h"
#include "stage/stage.h"

namespace pinewood {
namespace {

constexpr int kBarReward = 4;
constexpr int kBarPenalty = 2;
constexpr double kCoinFlightSeconds = 0.7;
constexpr Ease kCoinFlight = Ease::In;
/// The flight is looked at so often, evenly in time, and not in the burst at its start: often enough that its
/// last frames, the fastest, do not leap over a face unseen, as over one just below the counter.
constexpr int kFlightSamples = 96;
constexpr int kBurstSamples = 9;
/// The coins burst out from the point that flies, as far as this above (or below) and to its sides, at this
/// share of the flight, and close up again by its end. Each is this wide.
constexpr Point kCoinBurst{30, 50};
constexpr float kWidestAt = 0.35F;
constexpr float kCoinRadius = 16;
/// The points of the stage towards which a flight may bend lie this far apart.
constexpr Point kBendMesh{100, 80};

/// Where the coins are at that share of the way, bent towards `through`.
Point onTheWay(Point from, Point through, Point to, float share) {
    const float rest = 1 - share;
    return {rest * rest * from.x + 2 * rest * share * through.x + share * share * to.x,
            rest * rest * from.y + 2 * rest * share * through.y + share * share * to.y};
}

/// Where the coins are, at that share of their widest, about the point that flies: above it, or below.
Rect coinsAbout(Point at, float open, bool burstDown) {
    const float aside = kCoinBurst.x * open + kCoinRadius;
    const float rise = kCoinBurst.y * open;
    const float top = burstDown ? at.y - kCoinRadius : at.y - rise - kCoinRadius;
    return {at.x - aside, top, 2 * aside, rise + 2 * kCoinRadius};
}

/// What the coins should leave in sight: faces above all, and then pictures.
constexpr float kFaceWeight = 2;
constexpr float kPictureWeight = 1;

/// How long coins that bend so spend over what must stay in sight, or off the stage, in samples weighed by
/// the heaviest that they hide.
int timeHiding(Point from, Point through, Point to, const KeepClear& inSight, bool burstDown) {
    int hiding = 0;
    for (int sample = kBurstSamples; sample <= kFlightSamples; ++sample) {
        const float share = static_cast<float>(sample) / kFlightSamples;
        const Point at = onTheWay(from, through, to, eased(kCoinFlight, share));
        const float open = share < kWidestAt ? share / kWidestAt : (1 - share) / (1 - kWidestAt);
        if (!kStageRect.contains(at)) hiding += 2 * kFlightSamples;
        hiding += static_cast<int>(inSight.heaviestHidden(coinsAbout(at, open, burstDown)));
    }
    return hiding;
}

/// The coins burst upwards, unless they would hide more there of what must stay in sight, or be cut off by
/// the edge of the stage, than below: a face just above the finger.
bool burstsDown(Point from, const KeepClear& inSight) {
    return inSight.areaHidden(coinsAbout(from, 1, true)) < inSight.areaHidden(coinsAbout(from, 1, false));
}

/// The point towards which the coins bend to spend the least time over what must stay in sight: the straight
/// way if it is as good as any, and otherwise the mesh point that is best, and of those the nearest to the
/// straight way.
Point bestBend(Point from, Point to, const KeepClear& inSight, bool burstDown) {
    const Point middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    Point best = middle;
    int least = timeHiding(from, middle, to, inSight, burstDown);
    float bent = 0;
    for (float x = 0; x <= kStageRect.w && least > 0; x += kBendMesh.x) {
        for (float y = 0; y <= kStageRect.h; y += kBendMesh.y) {
            const int hiding = timeHiding(from, {x, y}, to, inSight, burstDown);
            const float bend = std::hypot(x - middle.x, y - middle.y);
            if (hiding < least || (hiding == least && bend < bent))
                std::tie(best, least, bent) = std::tuple{Point{x, y}, hiding, bend};
        }
    }
    return best;
}

}  // namespace

std::vector<Rect> Hud::buttons() const {
    std::vector<Rect> found;
    for (const char* button : {"BtnSelection", "btnPause"}) {
        const Clip* clip = display_->find(button);
        if (clip && clip->isShowing()) found.push_back(clip->bounds());
    }
    return found;
}

Rect Hud::moodBar() const {
    const Clip* bar = display_->find("gameBar");
    return bar && bar->isShowing() ? bar->bounds() : Rect{};
}

ClipHandle addLayer(Clip& scene, std::string_view symbol) {
    ClipHandle layer = scene.stage().make(symbol);
    layer->name.clear();
    scene.addChild(layer);
    return layer;
}

Hud::Hud(Clip& scene)
    : display_(addLayer(scene, "activity/hud")), bigHand_(scene.stage().make("activity/bigHand")) {
    scene.addChild(bigHand_);
    scene.stage().startDrag(*bigHand_);
}

void Hud::showCoins(int coins) {
    clip()["txtCoin"].setText(std::to_string(coins));
}

void Hud::showStars(int stars) {
    clip()["starText"].setText(std::to_string(stars));
}

void Hud::showTime(int seconds) {
    clip()["txtTime"].setText(getGameTime(seconds));
}

void Hud::showPaused(bool paused) {
    clip()["btnPause"].gotoAndStop(paused ? 2 : 1);
}

void Hud::showHand(bool shown) {
    bigHand_->visible = shown && !clip().stage().pointerIsFinger();
    if (bigHand_->parent() && bigHand_->parent()->children().back() != bigHand_) bigHand_->raise();
}

void Hud::reward() {
    Clip& coins = clip()["coinAdd2"];
    coinsFrom_ = clip().stage().pointer();
    // Coins that are still on their way start again from here, and wait here until they are sent.
    clip().stage().tweens.kill(coins);
    coins.moveTo(*coinsFrom_);
    coins.gotoAndPlay(2);
    clip()["coinAdd3"].gotoAndPlay(2);
    clip()["gameBar"].step(kBarReward);
}

void Hud::sendCoins(const std::vector<Rect>& faces, const std::vector<Rect>& pictures) {
    if (!coinsFrom_) return;
    const Point from = *std::exchange(coinsFrom_, std::nullopt);
    const Clip& counter = clip()["coinAdd3"];
    Clip& coins = clip()["coinAdd2"];
    const KeepClear inSight{.kinds = {{faces, kFaceWeight}, {pictures, kPictureWeight}}};
    const bool down = burstsDown(from, inSight);
    if (down) coins.gotoAndPlay("down");
    clip().stage().tweens.start(coins, {.x = counter.x,
                                        .y = counter.y,
                                        .via = bestBend(from, {counter.x, counter.y}, inSight, down),
                                        .seconds = kCoinFlightSeconds,
                                        .ease = kCoinFlight,
                                        .ignoresPause = true});
}

void Hud::penalize() {
    clip()["gameBar"].step(-kBarPenalty);
}

}  // namespace pinewood
