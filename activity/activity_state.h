#pragma once

#include "shell/progress.h"

namespace pinewood {

/// An activity module's blackboard, which its steps and screens read and write. It lasts for the whole run.
/// The inherited fields are the module's copy of the progress: pulled at each start, pushed by each save.
struct ActivityState : Progress {
    bool Paused = false;
    bool isNewTask = false;  ///< The next-task card is up.
    bool musicOff = false;
    bool soundOff = false;

    int taskUpStar = 0;                       ///< How many stars the task-up panel is to show.
    Numbered<int, kLevelCount> totalScore{};  ///< Of this run's latest play; a save keeps the best.
    Numbered<int, kLevelCount> star{};        ///< The same for the acts finished.

    LevelFlags& flags() { return levels[currentLevel]; }
};

/// The loops that have volumes of their own, which are put back after a pause.
struct BrambletLoops {
    int busSound = 90;
    int nightSound = 40;
    bool isBus = false;
    bool isNight = false;
};

struct BrambletState : ActivityState, BrambletLoops {};

struct CampingState : ActivityState {
    // What a level and its close-ups hand to one another.
    int levelTime5 = 0;
    int levelTime6 = 0;
    bool firstAidDone = false;
    bool campfireDone = false;
    bool grillDone = false;

    bool isStickDone = false;  ///< The stick close-up has been closed once in this run.
    bool isFishDone = false;   ///< The same for the fishing close-up.
};

}  // namespace pinewood
