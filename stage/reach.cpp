#include "stage/reach.h"

#include <cmath>

#include "platform/sequences.h"

namespace pinewood {
namespace {

/// A clip is searched for a reachable point on a grid of at most so many lines each way.
constexpr int kGridLines = 15;
/// A clip that covers this much of the stage is its ground.
constexpr float kGroundArea = kStageWidth * kStageHeight / 4;

bool canBeTarget(const Clip& clip) {
    if (clip.input() == Input::None || clip.input() == Input::Children) return false;
    for (const Clip* above = clip.parent(); above; above = above->parent()) {
        if (above->input() == Input::None || above->input() == Input::Whole) return false;
    }
    return clip.isShowing();
}

/// Places within a unit square around the origin, the nearest first.
std::vector<Point> searchOrder() {
    std::vector<Point> places;
    for (int row = -kGridLines / 2; row <= kGridLines / 2; ++row) {
        for (int column = -kGridLines / 2; column <= kGridLines / 2; ++column) {
            places.push_back(Point{static_cast<float>(column), static_cast<float>(row)} *
                             (1.0F / kGridLines));
        }
    }
    seq::stableSort(places, [](Point p) { return p.x * p.x + p.y * p.y; });
    return places;
}

}  // namespace

bool anyShowing(Clip& clip, const std::function<bool(Clip&)>& visit) {
    if (!clip.visible) return false;
    const auto& children = clip.children();
    return std::any_of(children.rbegin(), children.rend(),
                       [&](const ClipHandle& child) { return anyShowing(*child, visit); }) ||
           (!clip.name.empty() && visit(clip));
}

std::optional<Point> reachablePoint(Stage& stage, Clip& clip) {
    static const std::vector<Point> kPlaces = searchOrder();
    if (!canBeTarget(clip)) return std::nullopt;
    const Rect box = clip.bounds().intersected(kStageRect);
    if (box.empty()) return std::nullopt;
    for (const Point place : kPlaces) {
        const Point at{std::floor(box.centre().x + place.x * box.w),
                       std::floor(box.centre().y + place.y * box.h)};
        if (stage.targetAt(at) == &clip) return at;
    }
    return std::nullopt;
}

bool isGround(const Clip& clip) {
    const Rect box = clip.bounds().intersected(kStageRect);
    return box.w * box.h >= kGroundArea;
}

}  // namespace pinewood
