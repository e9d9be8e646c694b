#pragma once

#include <optional>

#include "activity/play/play_step.h"
#include "levels/level8/sky_pan.h"

namespace pinewood {

/// The view through the telescope, on the step's frame "screen2". The player swipes the sky until the
/// looker's planet or stars show at an edge and come to the middle. When it has closed, its clip calls
/// `telescopeZoomOut`.
class SkyView {
public:
    explicit SkyView(PlayStep& step);

    /// `currentChar` is the looker: "jas", "jack", "baby", "liam" or, for his second look, "liam1".
    void open(std::string_view currentChar);
    void press(Point at);
    /// While the view is `covered`, the pointer is meant for something else.
    void tick(bool covered);

private:
    /// What lasts from the moment the sky can be moved until it stands still again.
    struct Search {
        SkyPan pan;
        int swipes = 0;
        std::map<std::string_view, int> framesAtEdge{};
        ClipHandle currentPlanet{};  ///< What has shown up.
    };

    Clip& zoom() const { return step_["telescope_zoom"]; }
    void telescopeZoomIn();
    void showSwipeHint();
    void swipe();
    void checkHit();
    void checkPlanetPosition();
    void presentStars();
    void moveLips() const;
    void planetDialogEnd();

    PlayStep& step_;
    std::string currentChar_;
    std::optional<Search> search_;
    ClipHandle talking_;
};

}  // namespace pinewood
