#pragma once

#include "stage/clip.h"

namespace pinewood {

/// The hand that shows a child who cannot read what to do next. Its clip is the scene's `hand`.
class HintHand {
public:
    explicit HintHand(Clip& scene) : scene_(scene) {}

    /// Taps a thing in its middle and a person below the face. With nothing to point at, the hand goes away.
    void pointAt(const Clip* thing) const;
    /// Marks the place on the ground where somebody is to stand.
    void markPlace(const Clip& place) const;

private:
    void show(std::string_view gesture, Point at) const;

    Clip& scene_;
};

}  // namespace pinewood
