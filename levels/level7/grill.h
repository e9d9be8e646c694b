#pragma once

#include "levels/level7/fireside.h"

namespace pinewood::level7 {

/// The grill close-up: five times over, a fish goes onto the skewer, over the fire and onto the plate.
class Step10_Camping_Zoom : public Fireside {
public:
    explicit Step10_Camping_Zoom(LevelHost& module)
        : Fireside(module, "level7/Step10_Camping_Zoom", kGrillCloseUp) {}

    void init() override;

private:
    void onTap(const PointerEvent&) override { requests.onTap(); }
    void onMove(const PointerEvent&) override { carry.followPointer(); }
    void onFrame() override;

    void offerBucket();
    void fishOnSkewer();
    void cook();
    void offerPlate();
    /// The request for that stage of the current fish.
    std::string request(const std::string& stage) const { return stage + std::to_string(fishCnt + 1); }

    int fishCnt = 0;  ///< On the plate.
};

}  // namespace pinewood::level7
