/*
 * Presents the bonus coins and pays them out. After init, the clip's named events drive the
 * sounds, the payment and the bonusDone flag, while a tap on the collect button starts the money
 * animation. The frame handler then waits a little and calls the owner's callback.
 */
#include "activity/bramblet/bonus_popup.h"

#include "activity/bramblet/sounds.h"

namespace pinewood {
namespace {

using S = SoundController_Bramblet;

constexpr int kBonus = 200;
constexpr int kFramesBeforeLeaving = 10;

}  // namespace

BonusPopup_Bramblet::BonusPopup_Bramblet(ActivityModule& module, std::function<void()> collected)
    : Clip(module.stage(), "bramblet/BonusPopup_Bramblet"),
      module_(module),
      collected_(std::move(collected)) {}

void BonusPopup_Bramblet::init() {
    listen(Pointer::Click, [this](const PointerEvent& event) { handleClick(event.target.name); });
    listenToFrames([this] { onEnter(); });
    on("bonusCollected", [this] { bonusCollected(); });
    on("bonusDone", [this] { bonusDone = true; });
    on("playEffects", [this](const std::string& label) {
        module_.soundController().playSound(label == "popupAppear" ? S::SOUND_BONUSPOPUP
                                                                   : S::SOUND_COINS_ADDED);
    });
    (*this)["popup"].gotoAndPlay(2);
}

void BonusPopup_Bramblet::handleClick(const std::string& tapped) {
    Clip& money = (*this)["money"];
    // Frame 1 means that nothing has been collected yet. Once the money plays, further taps are
    // ignored, so the coins cannot be started twice and the back button no longer leaves.
    if (money.currentFrame() != 1) return;
    if (tapped == "BtnCollect") {
        money.gotoAndPlay(2);
        module_.soundController().playSound(S::SOUND_BTN_COLLECT);
    } else if (tapped == "BtnBack") {
        module_.leaveForMenu();
        module_.playClick();
    }
}

void BonusPopup_Bramblet::bonusCollected() {
    Progress& progress = module_.progress();
    // The flag and the coins change before the one save, so the record never holds the payment
    // with the popup still due.
    progress.showPopupScreen = false;
    progress.coinsCnt += kBonus;
    (*this)["txtCoin"].setText(std::to_string(progress.coinsCnt));
    module_.updateSharedObject();
}

void BonusPopup_Bramblet::onEnter() {
    // Paused frames do not count: a pause after four leaves six to go. The test for equality makes
    // the callback run once, though the counter may go on.
    if (bonusDone && !module_.state().Paused && ++loopCnt == kFramesBeforeLeaving) collected_();
}

}  // namespace pinewood
