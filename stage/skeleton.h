#pragma once

#include "stage/figure.h"

namespace pinewood {

/// Where the parts of a puppet lie in one posture. Each transform takes a part's drawing to the puppet's
/// units.
struct Skeleton {
    /// The bones are drawn downwards from their joint, and are stretched or foreshortened to fit.
    struct Limb {
        Transform upper;
        Transform lower;
        Transform end;  ///< The hand or the shoe.
    };

    Skeleton(const Rig& rig, const Posture& posture);

    /// The place of what is held or worn at a joint: right, left, both, head, body, back or knee.
    Transform joint(std::string_view name) const;

    Transform body;            ///< The body is drawn where it is on the standing figure.
    Transform head;            ///< Its origin is in the middle of the face.
    std::array<Limb, 2> arms;  ///< Right, then left, as the player sees them.
    std::array<Limb, 2> legs;
    Transform chest;
    std::array<Transform, 2> grips;
};

}  // namespace pinewood
