// Where a clip is, and what a tap reaches.

#include "platform/sequences.h"
#include "stage/clip.h"
#include "stage/stage.h"

namespace pinewood {
namespace {

/// What a small finger finds.
constexpr float kLeastTarget = 64;

// A box of 20 by 100 becomes 64 by 100 about the same centre. An empty one stays empty, so a clip
// that shows nothing gains no area.
Rect grownForFingers(const Rect& box) {
    if (box.empty()) return box;
    const float w = std::max(box.w, kLeastTarget);
    const float h = std::max(box.h, kLeastTarget);
    return {box.centre().x - w / 2, box.centre().y - h / 2, w, h};
}

}  // namespace

std::string_view Clip::joint() const {
    return placement_ ? placement_->joint : std::string_view{};
}

Transform Clip::mount(float fraction) const {
    return parent_ && !joint().empty() ? parent_->jointAt(joint(), fraction) : Transform{};
}

Transform Clip::toStage() const {
    return parent_ ? parent_->toStage() * toParent() : transform();
}

Rect Clip::contentBounds() const {
    if (symbol_.drawing) return symbol_.drawing->picture.box;
    return description().fillBox;
}

std::optional<Rect> Clip::contentHead() const {
    return symbol_.drawing ? symbol_.drawing->face : std::nullopt;
}

bool Clip::contentCovers(Point point) const {
    if (symbol_.drawing) return symbol_.drawing->covers(point);
    return description().fillBox.contains(point);
}

// The placement's own area goes before the one in the description.
const std::optional<HitArea>& Clip::hitArea() const {
    return placement_ && placement_->hit ? placement_->hit : description().hit;
}

// Gathers the clip and its children, hidden ones too, in the units that the given transform leads
// to. The generous box is grown after that, so for stage bounds its least size holds however small
// the clip is scaled.
Rect Clip::boundsUnder(const Transform& placed) const {
    Rect box = placed(contentBounds());
    for (const ClipHandle& child : children_)
        box = box.united(child->boundsUnder(placed * child->toParent()));
    const auto& hit = hitArea();
    if (!hit) return box;
    return hit->generousBox ? grownForFingers(box) : box.united(placed(hit->rect));
}

Rect Clip::bounds() const {
    return boundsUnder(toStage());
}

std::vector<Rect> Clip::heads() const {
    std::vector<Rect> found;
    collectHeads(found, toStage());
    return found;
}

// A hidden or fully transparent clip ends the search for its whole branch.
void Clip::collectHeads(std::vector<Rect>& heads, const Transform& placed) const {
    if (!visible || alpha <= 0) return;
    if (const std::optional<Rect> head = contentHead()) heads.push_back(placed(*head));
    for (const ClipHandle& child : children_) child->collectHeads(heads, placed * child->toParent());
}

bool Clip::shapeContains(Point point) const {
    return covers(point, toStage());
}

bool Clip::maskLetsThrough(Point point) const {
    const ClipHandle mask = mask_.lock();
    return !mask || mask->shapeContains(point);
}

// A clip scaled to nothing has no inverse and covers nothing. The generous box is compared in
// outer units, where it was grown; a plain area is compared in the clip's own.
bool Clip::coversItself(Point point, const Transform& placed) const {
    if (!placed.invertible()) return false;
    const Point own = placed.inverse()(point);
    if (contentCovers(own)) return true;
    const auto& hit = hitArea();
    return hit && (hit->generousBox ? boundsUnder(placed).contains(point) : hit->rect.contains(own));
}

// Children must be reachable to count, but the clip itself is not asked. That lets a mask, which
// isReachable turns down, still be tested for its shape.
bool Clip::covers(Point point, const Transform& placed) const {
    return coversItself(point, placed) || seq::anyOf(children_, [&](const ClipHandle& child) {
               return child->isReachable(point) && child->covers(point, placed * child->toParent());
           });
}

bool Clip::isReachable(Point point) const {
    return visible && !isMask_ && input_ != Input::None && maskLetsThrough(point);
}

// An unnamed result stands for "part of my parent's picture".
Clip* Clip::targetAt(Point point, const Transform& outer) {
    if (!isReachable(point)) return nullptr;
    const Transform placed = outer * toParent();
    if (input_ == Input::Whole) return covers(point, placed) ? this : nullptr;

    // The last child is drawn on top, so it is asked first. A named hit is final. An unnamed one
    // becomes this clip under Input::All; under Input::Children it is dropped and the child below
    // gets its turn.
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
        Clip* const hit = (*child)->targetAt(point, placed);
        if (hit && !hit->name.empty()) return hit;
        if (hit && input_ == Input::All) return this;
    }
    return input_ == Input::All && coversItself(point, placed) ? this : nullptr;
}

}  // namespace pinewood
