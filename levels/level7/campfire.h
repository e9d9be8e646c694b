#pragma once

#include "activity/play/line_pool.h"
#include "levels/level7/fireside.h"
#include "levels/level7/strokes.h"

namespace pinewood::level7 {

/// The campfire close-up: dig a pit, lay sticks and stones, rub up a flame and light the fire.
class Step9_Camping_Zoom : public Fireside {
public:
    explicit Step9_Camping_Zoom(LevelHost& module);

    void init() override;
    void onMove(const PointerEvent& event) override;

private:
    void onTap(const PointerEvent& event) override;
    void onFrame() override;

    /// Where the tool in the hand does its work; null if no tool is held.
    Clip* workArea();
    void startWork(std::string_view tool);
    void endWork();
    void work(int strokes);

    void askForFireStick();
    void askForShovel();
    void diggingDone();
    Request layingInPit();
    void askToLayFireStick();
    void askToRub();
    void askToLight();
    void markFireLit();
    void wowDone();

    Strokes strokes_;
    LinePool rightExp{"nice", "good", "genius"};
    int moveCnt = 0;  ///< Strokes of the current dig.
    int laid_ = 0;    ///< Sticks and stones in the pit.
};

}  // namespace pinewood::level7
