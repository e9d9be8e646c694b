#pragma once

#include "activity/activity_module.h"

namespace pinewood {

/// The present of coins with which the first run begins.
class BonusPopup_Bramblet : public Clip {
public:
    /// `collected` is called a moment after the coins have been counted.
    BonusPopup_Bramblet(ActivityModule& module, std::function<void()> collected);

    void init();

private:
    void handleClick(const std::string& tapped);
    void bonusCollected();
    void onEnter();

    ActivityModule& module_;
    std::function<void()> collected_;
    bool bonusDone = false;
    int loopCnt = 0;
};

}  // namespace pinewood
