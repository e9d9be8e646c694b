#include "activity/play/hud.h"

#include "activity/play/level_clock.h"
#include "platform/sequences.h"
#include "stage/stage.h"

namespace pinewood {
namespace {

constexpr int kBarReward = 4;
constexpr int kBarPenalty = 2;
constexpr double kCoinFlightSeconds = 0.7;
/// How far the flight may bend to either side, as shares of its length: the straight way is tried first.
constexpr std::array<float, 9> kBends{0, 0.2F, -0.2F, 0.4F, -0.4F, 0.6F, -0.6F, 0.8F, -0.8F};
constexpr Ease kCoinFlight = Ease::In;
/// The flight is looked at so often, evenly in time, and not in the burst at its start.
constexpr int kFlightSamples = 32;
constexpr int kBurstSamples = 3;
/// Where the coins spread about the point that flies, as they burst out and close up again.
constexpr Rect kCoinSpread{-46, -66, 92, 82};

bool near(const Rect& head, Point at) {
    return !head.intersected({at.x + kCoinSpread.x, at.y + kCoinSpread.y, kCoinSpread.w, kCoinSpread.h})
                .empty();
}

/// The point towards which the coins bend to spend the least time over heads on their way, within the stage.
Point bestBend(Point from, Point to, const std::vector<Rect>& heads) {
    const Point middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    const Point across{from.y - to.y, to.x - from.x};
    const auto via = [&](float bend) {
        return Point{middle.x + across.x * bend, middle.y + across.y * bend};
    };
    const auto crossings = [&](Point through) {
        int crossed = 0;
        for (int sample = kBurstSamples; sample <= kFlightSamples; ++sample) {
            const float share = eased(kCoinFlight, static_cast<float>(sample) / kFlightSamples);
            const float rest = 1 - share;
            const Point at{rest * rest * from.x + 2 * rest * share * through.x + share * share * to.x,
                           rest * rest * from.y + 2 * rest * share * through.y + share * share * to.y};
            if (!kStageRect.contains(at)) crossed += kFlightSamples;
            if (seq::anyOf(heads, [&](const Rect& head) { return near(head, at); })) ++crossed;
        }
        return crossed;
    };
    Point best = via(kBends.front());
    int fewest = crossings(best);
    for (const float bend : kBends) {
        const int crossed = crossings(via(bend));
        if (crossed < fewest) std::tie(best, fewest) = std::pair{via(bend), crossed};
    }
    return best;
}

}  // namespace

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

void Hud::reward(const std::vector<Rect>& heads) {
    Clip& coins = clip()["coinAdd2"];
    Clip& counter = clip()["coinAdd3"];
    const Point from = clip().stage().pointer();
    coins.moveTo(from);
    coins.gotoAndPlay(2);
    counter.gotoAndPlay(2);
    clip().stage().tweens.start(coins, {.x = counter.x,
                                        .y = counter.y,
                                        .via = bestBend(from, {counter.x, counter.y}, heads),
                                        .seconds = kCoinFlightSeconds,
                                        .ease = kCoinFlight,
                                        .ignoresPause = true});
    clip()["gameBar"].step(kBarReward);
}

void Hud::penalize() {
    clip()["gameBar"].step(-kBarPenalty);
}

}  // namespace pinewood
