#pragma once

#include "shell/progress.h"

namespace pinewood {

/// What a level and its close-ups hand to one another, besides the coins. It is never saved.
struct CloseUpTrip {
    int clock = 0;     ///< The level's clock, in seconds, on the way in and on the way back.
    int backFrom = 0;  ///< The close-up that has just handed back, until its level has been built again.
};

/// An activity module's blackboard, which its steps and screens read and write. It lasts for the whole run.
/// The progress is not on it but in the shell's record (`LevelHost::progress`).
struct ActivityState {
    bool Paused = false;
    bool isNewTask = false;  ///< The next-task card is up.
    bool musicOff = false;
    bool soundOff = false;

    int taskUpStar = 0;                       ///< How many stars the task-up panel is to show.
    Numbered<int, kLevelCount> totalScore{};  ///< Of this run's latest play; a save keeps the best.
    Numbered<int, kLevelCount> star{};        ///< The same for the acts finished.

    CloseUpTrip trip;
};

/// The loops that have volumes of their own, which are put back after a pause.
struct BrambletLoops {
    int busSound = 90;
    int nightSound = 40;
    bool isBus = false;
    bool isNight = false;
};

struct BrambletState : ActivityState, BrambletLoops {};

/// Levels 5 to 8 need nothing beyond what both modules share.
struct CampingState : ActivityState {};

}  // namespace pinewood
