#pragma once

#include "levels/levels2to4/idle_glow.h"

namespace pinewood {

/// Level 3's picnic: the carpet is spread, and the trolley's three loads are carried onto it.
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

    void tap(const Clip& tapped);
    void drop(const std::string& item);
    void onPadOpened() { glow_.stop(); }
    void remindLater();

private:
    struct Load {
        std::string name;  ///< The carrier's label.
        std::vector<std::string> onTrolley;
        std::vector<std::string> onCarpet;
        Point home;
    };

    std::vector<Clip*> thingsOf(const Load& load);
    void showOnTrolley(const Load& load, bool shown);
    void lay(const Load& load);
    std::vector<Clip*> giveHint();

    Step3_Bramblet& step_;
    std::function<void()> urge_;
    IdleGlow glow_{step_, [this] { return giveHint(); }, [] {}};
    bool canCollectFood = false;
    std::vector<Load> left_{
        {"plates",
         {"plate1", "plate2", "plate3", "plate4", "plate5"},
         {"plateH", "plateL", "plateJ", "plateJC", "plateT"},
         {655, 315}},
        {"bottles",
         {"bottleH1", "bottleL1", "bottleJ1", "bottleJC1"},
         {"bottleH", "bottleL", "bottleJ", "bottleJC"},
         {540, 260}},
        {"tiffin1", {"tiffin1", "sanitizer1"}, {"tiffin", "sanitizer"}, {580, 260}},
    };
};

}  // namespace pinewood
