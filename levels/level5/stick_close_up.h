#pragma once

#include "activity/play/line_pool.h"
#include "stage/clip.h"

namespace pinewood {

class Step7_Camping;

/// The girls' wood area from close by: seven good sticks lie among logs and leaves, and make a bundle.
class StickCloseUp {
public:
    explicit StickCloseUp(Step7_Camping& step) : step_(step) {}

    void offerCallbacks();
    /// Opens the view of wood area 2 or 3, whose girls become the live ones.
    void stickZoom(int area);

    void mirelAtPile();
    void jasAtPile();
    /// With that the view closes.
    void jasBesideMirel();

    /// The carrier's label for that thing; empty if it is nothing that can be picked up here now.
    std::string labelOf(const Clip& thing) const;
    /// Mirel is handed what the carrier showed under that label.
    void giveMirel(const std::string& item);
    /// The stick that her bubble asks for, if it does.
    Clip* wanted() const;
    /// Mirel has the whole bundle, and Jas takes it from her.
    void takeBundle();

private:
    static constexpr int kGoodSticks = 7;
    static constexpr int kSticksPerPraise = 3;

    Clip& view() const;
    void takeStick();
    void tossAside(std::string_view picture);
    void stickDropped();
    void expDone();

    Step7_Camping& step_;
    int area_ = 0;
    int dropCnt_ = 0;
    LinePool rightExp_{"nice", "good", "genius"};
};

}  // namespace pinewood
