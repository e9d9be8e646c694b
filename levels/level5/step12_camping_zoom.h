#pragma once

#include "activity/play/bubble.h"
#include "activity/play/pointing_hand.h"
#include "activity/play/steps.h"
#include "levels/zazezuz4/tempers.h"

namespace pinewood {

/// Level 5's first-aid close-up: Mirel treats Jack's grazed knee with six things in a fixed order, and the
/// player takes the bandage off again. The way back keeps the coins earned in it, the way in saves nothing.
class Step12_Camping_Zoom : public CloseUp_Camping {
public:
    static constexpr CloseUp kFirstAid{.number = 9, .level = 5, .saved = SavedOn::WayBack};

    explicit Step12_Camping_Zoom(LevelHost& module);

    void init() override;

    // The scene's parts.
    Cast cast{*this,
              {Role{.bubble = "hintH",
                    .bubbleFrames = kBubbleFrames,
                    .temper = camper(Who::Mirel, "", "", kPatienceFrames).temper}}};
    PointingHand hand{*this};

private:
    static constexpr int kBubbleFrames = 4;
    static constexpr int kPatienceFrames = 50;

    void onTap(const PointerEvent& event) override;
    void onFrame() override;

    /// What is to be tapped for the present treatment, and where that is to go.
    Clip& item();
    Clip& place();
    /// What the hand taps now: nothing while Mirel does not ask, where the thing in hand goes, or the thing.
    Clip* shownByHand();
    void attachDragObject();
    void wrongDrop();
    void treat();
    void lotionDone();
    void finishTreatment();
    void askForTreatment();

    std::optional<ClipHandle> shown_;  ///< What the hand taps; none before the first frame.
    std::size_t treatment_ = 0;
};

}  // namespace pinewood
