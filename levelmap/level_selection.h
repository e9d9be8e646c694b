#pragma once

#include "levelmap/map_pan.h"
#include "stage/clip.h"

namespace pinewood {

class SelectionScreen;

/// The map of the trip, wider than the stage, with the eight levels and their stars.
class LevelSelection_SelectionScreen : public Clip {
public:
    explicit LevelSelection_SelectionScreen(SelectionScreen& module);

    void init();

    /// The popup that says that all levels are explored is open.
    bool isExploring() { return (*this)["exploreMC"].isAt("open"); }
    void removeExplorePatch();

private:
    void setCurrentLevel();
    void setStepStar();
    void showLevelStat();
    void showScreenPan();
    void Pan2Done();
    void showHand();
    void showHeadUp(bool shown);

    void onMove(const PointerEvent& event);
    void onUp(const PointerEvent& event);
    /// A finger that has once strayed is dragging, even if it comes back to where it began.
    void forgetPressIfSlid(Point pointer);
    void onClick(const std::string& tapped);
    void playClick();

    /// All that moves with the pan.
    Clip& country() { return (*this)["country"]; }

    SelectionScreen& module_;
    bool busy = true;
    MapPan pan_;
    std::string pressed_;  ///< What a release would tap now; empty if nothing.
    Point pressedAt_;
};

}  // namespace pinewood
