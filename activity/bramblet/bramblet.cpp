/*
 * Supplies what is particular to this module: its profile, its choice of first screen, its plain
 * pages and its bus and night loops. ActivityModule runs the visit and calls back through
 * showFirstScreen, restoreLoops and endLevel. The loops' settings live in the state, which
 * outlasts the module, until resetAll restores their defaults.
 */
#include "activity/bramblet/bramblet.h"

#include <utility>

#include "activity/bramblet/bonus_popup.h"

namespace pinewood {
namespace {

using S = SoundController_Bramblet;

constexpr int kBusLevel = 2;
constexpr int kDistantBus = 15;

constexpr ModuleProfile kProfile{
    .firstLevel = 1,
    .levelMusic = {S::MUSIC_INGAME1, S::MUSIC_INGAME2, S::MUSIC_INGAME3, S::MUSIC_INGAME3},
    .introCard = "intro/Tutorial_Bramblet",
    .introAnswersTo = Pointer::Click,
    .inLevel = {80, 100},
    .afterPause = {60, 100},
    .afterActivation = {80, 80},
    .sounds = {S::SOUND_SELECTION, S::SOUND_LISTAPPEAR, S::SOUND_CLICK, S::SOUND_DROP, S::SOUND_COINS_ADDED,
               S::SOUND_NOTEPAD_POPUP, S::SOUND_TASKUP_POPUP, S::SOUND_REDEEM_BTN, S::SOUND_LEVELUP},
};

}  // namespace

Bramblet::Bramblet(Host& host, BrambletState& state, std::span<const LevelRow> levels)
    : ActivityModule(host, kProfile, state, levels,
                     std::make_unique<S>(host.hostStage(), host.soundOutput())),
      state_(state) {}

void Bramblet::showFirstScreen() {
    // Taking the request also empties it, so the next visit does not open the same page again. A
    // requested page goes before the bonus, and the bonus before the intro card.
    const std::string request = std::exchange(host().reqAction, "");
    if (request == "instruction") return createPage("bramblet/Instruction_Bramblet", "inst");
    if (request == "credit") return createPage("bramblet/CreditScreen_Bramblet", "credit");
    if (progress().showPopupScreen) return createBonusPopup();
    // Replaces the default of 90, so restoreLoops plays the bus more softly on this level.
    if (progress().currentLevel == kBusLevel) state_.busSound = kDistantBus;
    createTutorial();
}

void Bramblet::createPage(std::string_view symbol, std::string state) {
    const ClipHandle page = stage().make(symbol);
    page->listen(Pointer::Click, [this](const PointerEvent& event) {
        if (event.target.name != "BtnBack") return;
        leaveForMenu();
        playClick();
    });
    showScreen(page, std::move(state));
}

void Bramblet::createBonusPopup() {
    // Collecting leads straight to the map, without the tracking in endLevel, as no level has been
    // played.
    const auto popup = std::make_shared<BonusPopup_Bramblet>(*this, [this] { leaveForMap(); });
    showScreen(popup, "bonusPopup");
    popup->init();
    soundController().playMusic(S::MUSIC_SELECTIONBG);
}

void Bramblet::endLevel() {
    host().trackScreen(std::to_string(progress().currentLevel));
    ActivityModule::endLevel();
}

void Bramblet::restoreLoops() {
    SoundController& sounds = soundController();
    if (state_.isBus) {
        sounds.playSound(S::SOUND_BUS);
        sounds.setVolume(S::SOUND_BUS, state_.busSound);
    }
    // Unlike the bus, the night loop is not started here; it only gets its volume, or 0 when it is
    // not night.
    sounds.setVolume(S::SOUND_NIGHT, state_.isNight ? state_.nightSound : 0);
}

void Bramblet::resetAll() {
    ActivityModule::resetAll();
    // Assigns only the loops' part of the state, so the scores and switches in the other base
    // survive.
    static_cast<BrambletLoops&>(state_) = {};
}

}  // namespace pinewood
