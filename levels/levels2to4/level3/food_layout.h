#pragma once

#include "levels/levels2to4/idle_glow.h"

namespace pinewood {

/// Level 3's picnic: the carpet is spread, and the trolley's three loads are carried onto it, in any order.
class FoodLayout {
public:
    /// `urge` lets Mirel say that she is waiting.
    FoodLayout(Step3_Bramblet& step, std::function<void()> urge);

    /// Shows it all laid out, as on an earlier visit.
    void showDone();
    void spreadCarpet();
    bool isOpen() const { return canCollectFood; }
    bool isComplete() const { return left_.empty(); }
    void close() { canCollectFood = false; }

    void onFrame();
    void onPadOpened() { glow_.stop(); }
    void remindLater();

private:
    struct Load;
    static const std::vector<Load>& loads();

    void offerLoads();
    std::vector<Clip*> thingsOf(const Load& load);
    void lay(const Load& load);
    void laid(const Load& load);
    std::vector<Clip*> giveHint();

    Step3_Bramblet& step_;
    std::function<void()> urge_;
    IdleGlow glow_{step_, [this] { return giveHint(); }, [] {}};
    bool canCollectFood = false;
    std::vector<const Load*> left_;
};

}  // namespace pinewood
