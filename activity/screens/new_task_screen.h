#pragma once

#include "activity/screens/next_task.h"
#include "stage/clip.h"

namespace pinewood {

class ActivityModule;

/// The card between two acts: it pictures the act to come, which the player buys with coins.
class NewTaskScreen : public Clip {
public:
    explicit NewTaskScreen(ActivityModule& module);

    void init();

    /// It says that the coins are not enough.
    bool showsMessage() { return (*this)["msgMC"].isAt("shown"); }
    void removePlayLevelMsg() { (*this)["msgMC"].gotoAndStop("hidden"); }

private:
    void onDown(const std::string& tapped);
    void pay();
    void showTotals();

    ActivityModule& module_;
    const NextTask* task_;
    bool busy = true;
};

}  // namespace pinewood
