#pragma once

#include "activity/level_host.h"
#include "activity/play/carry.h"
#include "activity/play/delays.h"
#include "activity/play/effect_table.h"
#include "activity/play/hud.h"
#include "activity/play/level_clock.h"
#include "activity/step.h"

namespace pinewood {

class Bubble;

/// What every level and close-up is played on: a scene under the head-up display, with its coins, clock,
/// delays, effect table and the thing in the player's hand. It answers the pause and map buttons itself.
///
/// A step fills in `init`, `onTap` and `onFrame`, and offers its clips their callbacks with `on`.
class PlayStep : public Step {
public:
    static constexpr int kCoinsPerAction = 20;
    /// Frames from `init` to a step's first action.
    static constexpr int kOpeningFrames = 5;

    /// `effects` must outlive the step. The labels that the shared clips ask for need no row in it.
    PlayStep(LevelHost& module, std::string_view symbol, std::span<const EffectRow> effects);

    int gameScore;            ///< The coins as the level shows them.
    int rewardedActions = 0;  ///< How often `updateScoreBar` has been called.
    bool canPick = false;     ///< Things may be picked up, and the pad opened.
    LevelClock clock;
    Delays delays;
    Carry carry;
    Hud hud;

    void onDown(const PointerEvent& event) override;
    void onEnter() override;
    void onCovered() override;

    /// Whether something lies over the scene: the pause screen or the next task's card.
    virtual bool covered() const;
    /// The level has ended: nothing is heard or taken any more, and the clock and the delays stand.
    virtual bool ended() const { return false; }
    /// Where the head-up display's buttons lie, which the scene's bubbles keep clear of.
    virtual std::vector<Rect> buttons() const { return hud.buttons(); }
    /// Whether a tap would get through to `onTap`.
    bool takesTaps() const { return !ended() && !busy && !carry.flying(); }
    /// Whether the pointer is within the clip's box: the test of every drop.
    bool pointerOn(const Clip& clip) const { return clip.boxContains(stage().pointer()); }
    SoundController& sounds() const { return module().soundController(); }

    /// Plays or stops what the label stands for. Nothing starts once the level is over, or under the
    /// next-task card.
    void playEffects(std::string_view label);
    /// Takes a thing into the hand with a click, as that label of the carrier `dragObj`. `source` may be
    /// null.
    void pickUp(std::string_view label, Clip* source);
    /// The reward of an accepted action.
    void updateScoreBar();
    /// Sets the clock, and shows it.
    void setLevelTime(int seconds);
    /// Puts the coins into the module's record, and has it saved.
    void saveProgress();
    /// Records that act of the level as done, with the stars that it brings; `saveProgress` keeps it.
    void recordStars(int level, int act, int stars);
    /// A bubble of the scene, which it keeps until it goes. Flying coins keep clear of it while it stands
    /// open or is about to.
    void addBubble(const Bubble& bubble);
    void removeBubble(const Bubble& bubble);
    /// The scene's bubble at that path, if there is one.
    const Bubble* bubbleAt(std::string_view path) const;
    const std::vector<const Bubble*>& bubbles() const { return bubbles_; }

protected:
    /// Hands the coins and the clock to the module, with the record saved first if `save`, and has it build
    /// the step of that level or close-up. This one has been removed on return.
    void handOverTo(int levelNumber, bool save);
    /// Another clip that points into the scene, besides its hand `hand`, by path. It shows while `wanted`, if
    /// given, and nothing lies over the scene.
    void pointsAlsoWith(std::string path, std::function<bool()> wanted = {}) {
        pointers_.push_back({std::move(path), std::move(wanted)});
    }
    /// A pointer-down that is not for a button, while `takesTaps`.
    virtual void onTap(const PointerEvent& event) = 0;
    /// The step's own work in each frame that is not paused, after the clock and the delays.
    virtual void onFrame() {}
    /// The map button has been tapped.
    virtual void beforeLeaving() {}
    /// `updateScoreBar` has added the coins.
    virtual void afterReward() {}

private:
    bool answerButton(std::string_view button);
    /// The scene's pointing hand shows only while nothing lies over the scene, which has hands of its own.
    void showPointing();
    /// Coins earned in the event or frame that has just been handled set off, once what it has opened or
    /// asked for is known: faces, and the bubbles that stand open or are about to.
    void sendCoins();

    struct Pointer {
        std::string path;
        std::function<bool()> wanted;
    };
    std::vector<Pointer> pointers_{{"hand", {}}};
    std::vector<const Bubble*> bubbles_;
    std::span<const EffectRow> effects_;
    std::vector<EffectRow> commonEffects_;
};

}  // namespace pinewood
