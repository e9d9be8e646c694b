#pragma once

// What the baker makes of a pose's puppet keys (see docs/cast.md). Stance, motion, look and the person's
// proportions are already folded together, so a figure is a pure function of its age.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace pinewood {

/// The numbers that make a posture. Left limbs are mirrored: x and turns count outwards on either side.
struct Axis {
    // clang-format off
    enum : std::size_t {
        ShiftX, ShiftY, Roll,      ///< Of the whole figure.
        BodyX, BodyY, Lean,        ///< Of the hips and all above them.
        Squash, HeadTilt, HeadDrop, LookX, LookY,
        Jaw,                       ///< How much taller the mouth is than drawn.
        Toes,                      ///< 1: both feet point right; -1: left; 0: outwards.
        Lap,                       ///< How far below the hips the legs begin.
        Fold,                      ///< 1: the knees point out of the picture, not sideways.
        Shadow,                    ///< How much wider than usual; -1 for none.
        RightX, RightY, RightGrip, ///< Where the hand is on the upright figure, and the turn of what it holds.
        LeftX, LeftY, LeftGrip,
        RightFootX, RightFootY, RightFootTurn,
        LeftFootX, LeftFootY, LeftFootTurn,
        Count
    };
    // clang-format on
};

using Posture = std::array<float, Axis::Count>;

/// One person's proportions, standing, with the origin between the feet.
struct Rig {
    std::string name;
    Point hip;  ///< The right one, as is the shoulder.
    Point shoulder;
    float neck = 0;      ///< Its y.
    float headSize = 1;  ///< Of the head's drawings.
    float armBone = 0;   ///< The length of upper arm and of forearm.
    Point tail;          ///< Where the right pigtail or bun hangs on the head; if x is 0, there is only one.
    float beat = 0;      ///< Frames from blink to blink.
};

/// The endings of the drawings that make an expression.
struct Face {
    int frame = 1;  ///< From which it shows.
    std::string eyes;
    std::string mouth;
    std::string talk;  ///< The mouth while speaking.
    float browLift = 0;
    float browTilt = 0;
    std::string extra;  ///< Tears and the like, which fade as they drift, again and again.
    Point drift;
};

/// An axis over time; x is the frame and y the value. Never empty.
using Track = std::vector<Point>;

/// Which puppet a clip shows, and what that puppet does.
struct Figure {
    enum class Layout { Upright, LegsInFront, Kneeling, HeadOnly };

    Rig rig;
    Layout layout = Layout::Upright;
    int frames = 1;
    bool once = false;  ///< It stays at its last frame instead of looping.
    float speed = 1;
    std::array<Track, Axis::Count> tracks;
    std::vector<Face> faces;             ///< Never empty.
    std::array<std::string, 2> fingers;  ///< The drawings of the right and the left hand.
    std::vector<std::string> wear;       ///< Pieces that replace the usual clothes.

    /// `age` is in frames, from 0.
    Posture postureAt(float age) const;
    const Face& faceAt(float age) const;
};

}  // namespace pinewood
