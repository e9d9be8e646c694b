#include "activity/play/hud.h"

#include "activity/play/level_clock.h"
#include "stage/stage.h"

namespace pinewood {
namespace {

constexpr int kBarReward = 4;
constexpr int kBarPenalty = 2;
constexpr double kCoinFlightSeconds = 0.7;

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

void Hud::reward() {
    Clip& coins = clip()["coinAdd2"];
    Clip& counter = clip()["coinAdd3"];
    coins.moveTo(clip().stage().pointer());
    coins.gotoAndPlay(2);
    counter.gotoAndPlay(2);
    clip().stage().tweens.start(coins, {.x = counter.x,
                                        .y = counter.y,
                                        .seconds = kCoinFlightSeconds,
                                        .ease = Ease::In,
                                        .ignoresPause = true});
    clip()["gameBar"].step(kBarReward);
}

void Hud::penalize() {
    clip()["gameBar"].step(-kBarPenalty);
}

}  // namespace pinewood
