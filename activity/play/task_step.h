#pragma once

#include "activity/play/close_up.h"
#include "activity/play/task_up_panel.h"
#include "activity/play/to_do_pad.h"

namespace pinewood {

enum class ActOrder { Fixed, Any };

/// Where a level stands between one act and the next. docs/architecture.md draws the moves between them.
enum class ActPhase {
    Playing,   ///< An act is open, or about to open: its requests play.
    Recorded,  ///< The act's last action has been taken and kept; its panel is still to come.
    Panel,     ///< The task-up panel is up, and takes every tap. The clock stands from here on.
    Closing,   ///< The panel has gone; the card, or the level's end, follows in a few frames.
    Card,      ///< The next-task card lies over the level.
    Ended,     ///< The level has been played to its end.
};

/// The step of a level with acts. Every act ends the same way: `markAct`, perhaps a closing scene,
/// `updateData` and its panel; then by itself the next-task card, whose payment calls `startNextAct`, or the
/// level's end.
class TaskStep : public PlayStep {
public:
    /// Stored acts that are all done, or that could not have been done in that order, are cleared first.
    TaskStep(LevelHost& module, std::string_view symbol, std::span<const EffectRow> effects,
             ActOrder order = ActOrder::Fixed);

    const int level;
    /// The stored acts were cleared; whatever else the level remembers of them should go too.
    const bool startedAfresh;
    /// The close-up that this entry comes back from, whose clock it goes on with; 0 for none. A level that
    /// starts afresh has come back from none.
    const int backFrom;
    ToDoPad pad;
    TaskUpPanel panel;

    LevelFlags& flags() const { return progress().levels[level]; }
    bool allActsDone() const { return flags().actsDone() == actCount(level); }
    /// Of a level whose two acts come in either order, the hand's drawing of the choice: both acts, or the
    /// one that is left.
    std::string choiceGesture() const {
        return flags().act[1] ? "startAct2" : flags().act[2] ? "startAct1" : "startAct";
    }

    ActPhase phase() const { return phase_; }
    bool ended() const override { return phase_ == ActPhase::Ended; }

    void onDown(const PointerEvent& event) override;
    /// Also the pad and the task-up panel.
    bool covered() const override;
    /// Also the closed pad in the corner.
    std::vector<Rect> buttons() const override;
    /// Takes the module's coins, lets the clock run, clears `busy` and calls `startNextAct`.
    void actFinished() final;

    /// On entering a level with `act` done: the card that follows it or, if that has been paid,
    /// `actFinished`.
    void resumeAfter(int act);

    /// Records the act with its star and the coins, and saves: as its last action is done, so that it is kept
    /// if the level is left before its panel. After the last act also `markPlayed`. An act that is already
    /// recorded is left as it is.
    void markAct(int act);
    /// The same for a step that counts its stars and ends its level in its own way.
    void recordAct(int act, int stars);
    /// The level has been played to its end: saves that, and has the map's hand choose anew.
    void markPlayed();

    /// Goes into that close-up of the level with the coins and the clock. This step has been removed on
    /// return.
    void goToCloseUp(const CloseUp& closeUp) { handOverTo(closeUp.number, closeUp.saved == SavedOn::WayIn); }

    /// Saves with the coins, stops the clock and brings up the task-up panel with the module's `taskUpStar`.
    void updateData();

protected:
    /// Opens the act that the flags say comes next.
    virtual void startNextAct() = 0;
    /// After the panel of an act that is not the last, before the card.
    virtual void beforeNextTaskCard() {}
    /// At the level's end, before the save: forget what the level keeps in the module beside its acts.
    virtual void clearLevelState() {}
    virtual void onPadOpened() {}
    virtual void onPadClosed() {}

    /// Coins earned after the act was recorded, before its panel, are kept too.
    void afterReward() override;

private:
    /// The level's score as it would be if it ended now: the coins and the time bonus.
    void scoreLevel();
    /// Saves the record, with the level's score as it stands once every act is done.
    void keepProgress();
    void checkCompletion();
    void showCard();
    void finishLevel();

    ActPhase phase_ = ActPhase::Playing;
};

}  // namespace pinewood
