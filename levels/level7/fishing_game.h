#pragma once

#include "activity/play/line_pool.h"
#include "activity/play/requests.h"

namespace pinewood::level7 {

/// The close-up of the river, in which the player hooks five fish for Mirel and puts each into her basket.
class FishingGame {
public:
    /// `closed` is called when the close-up has gone again.
    FishingGame(PlayStep& step, Requests& requests, Cast& cast, std::function<void()> closed);

    void fishingZoom();
    /// A fish is out, and a tap throws the line.
    bool takesThrow() const { return takesThrow_; }
    void onTap();
    /// While `takesThrow`, in place of her impatience: Mirel follows the fish.
    void aim();

private:
    void laugh(std::string_view pose, std::function<void()> then);
    void releaseFish();
    void allowThrow(bool allowed);
    void askForFish();
    bool isMiss() const;
    void throwPole(bool hit);
    void setValues();
    void caughtFish();
    void landFish();
    void fishAtEnd();
    void tryAgainIfReady();
    Clip& operator[](std::string_view path) const { return step_["fishing_zoom"][path]; }

    PlayStep& step_;
    Requests& requests_;
    Cast& cast_;
    LinePool rightExp{"nice", "very_good", "good"};
    LinePool wrongExp{"oh_no", "oh_dear"};
    int fishCnt = 0;
    bool wrongShot = false;
    bool takesThrow_ = false;
};

}  // namespace pinewood::level7
