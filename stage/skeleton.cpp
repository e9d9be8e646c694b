/*
 * Works out where the parts of a puppet are drawn, all in the constructor; joint() then looks the
 * results up. Transforms build on one another: the whole figure, then the hips, then the body,
 * head, chest and arms upon them. Legs start at the hips but aim at feet placed on the ground, so
 * the body can sway while the shoes stay put. Left limbs are solved like right ones, in a mirrored
 * frame. Up is negative y.
 */
#include "stage/skeleton.h"

#include <numeric>

namespace pinewood {
namespace {

constexpr float kNeckToFace = 45;
constexpr float kShoulderToChest = 14;
constexpr float kAnkleHeight = 9;
constexpr float kMostStretch = 1.7F;
constexpr float kTiltOfLook = 4;
// Hands and feet are read as three neighbouring axes, the left ones this far after the right, so
// the order of the Axis values must keep that spacing.
constexpr std::size_t kLimbAxes = Axis::LeftX - Axis::RightX;

// Where elbows and knees like to point. They also point out of the picture, by kBendDepth, so a limb passes
// smoothly from bending one way to bending the other.
constexpr Point kElbowBend{0.6F, 0.8F};
constexpr Point kKneeBend{0.8F, -0.3F};
constexpr float kBendDepth = 0.7F;

// Never below 0.01, so a goal that lies on its root causes no division by zero.
float lengthOf(Point way) {
    return std::max(std::hypot(way.x, way.y), 0.01F);
}

/// Lays a drawing that hangs `drawnLength` down from its origin along the way between two points.
Transform spanning(Point from, Point to, float drawnLength) {
    const Point way = to - from;
    const float length = lengthOf(way);
    // Only the length stretches, not the width: from (0, 0) to (0, 20) with a drawnLength of 10
    // doubles y and leaves x alone.
    return {way.y / length, -way.x / length, way.x / drawnLength, way.y / drawnLength, from.x, from.y};
}

// With bone 10 and a goal 12 away, half is 6 and slack 8, the furthest the joint can stand off the
// line. Past 20 the limb is straight and stretched; past 34 it stops short of the goal. Where
// liking is 0 the joint lies on the line and both bones are foreshortened.
Skeleton::Limb reaching(const Transform& side, Point root, Point goal, float bone, Point bend) {
    const Point along = (goal - root) * (1 / lengthOf(goal - root));
    const float half = std::min(lengthOf(goal - root) / 2, bone * kMostStretch);
    const Point across{along.y, -along.x};
    const float liking = across.x * bend.x + across.y * bend.y;
    const float slack = std::sqrt(std::max(0.0F, bone * bone - half * half));
    const Point middle = root + along * half + across * (slack * liking / std::hypot(liking, kBendDepth));
    const Point end = root + along * (2 * half);
    return {side * spanning(root, middle, bone), side * spanning(middle, end, bone),
            side * spanning(end, end + end - middle, lengthOf(end - middle))};
}

Transform mirrored(std::size_t side) {
    return Transform::placing({}, 0, side == 0 ? 1.0F : -1.0F);
}

Skeleton::Limb legOf(const Rig& rig, const Posture& posture, std::size_t side, const Transform& whole,
                     const Transform& hips) {
    const float* foot = &posture[Axis::RightFootX + side * kLimbAxes];
    const Transform ground = whole * mirrored(side);
    const Point root = (ground.inverse() * hips * mirrored(side))(Point{rig.hip.x, posture[Axis::Lap]});
    const Point ankle{rig.hip.x + foot[0], foot[1] - kAnkleHeight};
    // Toes of 1 points both shoes the same way in the picture, by flipping the mirrored left one
    // back. Near 0 each keeps its own side's direction.
    const float facing = posture[Axis::Toes] * mirrored(side).a < -0.5F ? -1 : 1;
    const float bone = (-rig.hip.y - kAnkleHeight) / 2;
    Skeleton::Limb leg = reaching(ground, root, ankle, bone,
                                  Point{kKneeBend.x * facing, kKneeBend.y} * (1 - posture[Axis::Fold]));
    // The shoe's angle is measured from the ground, not from the shin.
    leg.end = ground * Transform::placing(ground.inverse()(leg.end(Point{})), foot[2], facing);
    return leg;
}

}  // namespace

Skeleton::Skeleton(const Rig& rig, const Posture& posture) {
    const Transform whole =
        Transform::placing({posture[Axis::ShiftX], posture[Axis::ShiftY]}, posture[Axis::Roll]);
    const Transform hips =
        whole *
        Transform::placing({posture[Axis::BodyX], rig.hip.y + posture[Axis::BodyY]}, posture[Axis::Lean]);
    const float squash = posture[Axis::Squash];
    // A squash of 0.2 makes the body 1.1 wide and 0.8 tall about the hip, which stays in place.
    body = hips * Transform::placing({}, 0, 1 + squash / 2, 1 - squash) * Transform::placing({0, -rig.hip.y});

    // Head and arms ride on the squashed body, but keep their own shape.
    const Transform upper = hips * Transform::placing({0, squash * (rig.hip.y - rig.shoulder.y) - rig.hip.y});
    const float tilt = posture[Axis::HeadTilt] + posture[Axis::LookX] * kTiltOfLook;
    head = upper *
           Transform::placing({0, rig.neck + posture[Axis::HeadDrop]}, tilt, rig.headSize, rig.headSize) *
           Transform::placing({0, -kNeckToFace});
    chest = upper * Transform::placing({0, rig.shoulder.y + kShoulderToChest});

    for (const std::size_t side : {0U, 1U}) {
        const float* hand = &posture[Axis::RightX + side * kLimbAxes];
        arms[side] =
            reaching(upper * mirrored(side), rig.shoulder, {hand[0], hand[1]}, rig.armBone, kElbowBend);
        // For the left hand only the angle changes sign; the grip itself is not mirrored, so a
        // held thing is not drawn flipped.
        grips[side] =
            upper * Transform::placing(upper.inverse()(arms[side].end(Point{})), hand[2] * mirrored(side).a);
        legs[side] = legOf(rig, posture, side, whole, hips);
    }
}

Transform Skeleton::joint(std::string_view name) const {
    if (name == "right") return grips[0];
    if (name == "left") return grips[1];
    if (name == "head") return head;
    if (name == "knee") return legs[0].lower;
    // Body, back and any unknown name end up at the chest.
    if (name != "both") return chest;
    Transform between = grips[0];
    between.tx = std::midpoint(grips[0].tx, grips[1].tx);
    between.ty = std::midpoint(grips[0].ty, grips[1].ty);
    return between;
}

}  // namespace pinewood
