#pragma once

#include "activity/play/play_step.h"

namespace pinewood {

/// Where a hand points at the clip: at its child `spot` if it has one, a person below the face, and anything
/// else in its middle. In stage units.
Point spotOf(const Clip& clip);

/// The scene's one pointing hand, the clip `hand`, which shows the child what to do now: it taps the thing to
/// take, then marks where it goes. What it points at glows. It points at one thing at a time.
class PointingHand {
public:
    explicit PointingHand(PlayStep& step) : step_(step) {}

    /// Taps the thing, which glows.
    void tap(Clip& thing) { point(thing, "tap"); }
    /// The same; with nothing to tap, the hand rests.
    void tap(Clip* thing) { thing ? tap(*thing) : clear(); }
    /// Marks the place where the held thing is to go. Bare ground does not glow.
    void markPlace(Clip& place) { point(place, "drop"); }
    /// Shows that the area is to be rubbed.
    void rub(Clip& area) { point(area, "rub"); }
    /// One of the gestures that the scene's hand has drawn in place, for a thing that the hand cannot find.
    void show(std::string_view gesture);
    void clear() { show("rest"); }
    /// Lights again what the hand points at, when another glow over it has ended.
    void relight();
    bool shows(std::string_view gesture) const;

private:
    void point(Clip& at, std::string_view gesture);

    PlayStep& step_;
    ClipHandle glowing_;
};

}  // namespace pinewood
