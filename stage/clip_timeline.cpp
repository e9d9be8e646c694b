// A clip's frames, and the children that they show.

#include "platform/sequences.h"
#include "stage/clip.h"
#include "stage/puppet.h"
#include "stage/stage.h"

namespace pinewood {

// With labels at frames 1 and 10, frame 7 has the first one. Before the first label an empty
// string is returned, static because the caller gets a reference.
const std::string& Clip::currentLabel() const {
    static const std::string kNone;
    const auto& labels = description().labels;
    const auto after = seq::upperBound(labels, frame_, &Label::frame);
    return after == labels.begin() ? kNone : std::prev(after)->name;
}

std::optional<int> Clip::labelled(std::string_view label) const {
    const std::optional<int> frame = description().frameOf(label);
    if (!frame) reportMissing("label", label);
    return frame;
}

void Clip::gotoAndStop(int frame) {
    goTo(frame, false);
}

void Clip::gotoAndStop(std::string_view label) {
    if (const auto frame = labelled(label)) goTo(*frame, false);
}

void Clip::gotoAndPlay(int frame) {
    goTo(frame, true);
}

void Clip::gotoAndPlay(std::string_view label) {
    if (const auto frame = labelled(label)) goTo(*frame, true);
}

void Clip::stopAll() {
    stop();
    for (const ClipHandle& child : children_) child->stopAll();
}

// Starting from frame 0, before the timeline, makes the step to 1 count as a change, so the first
// frame's children are made.
void Clip::enterFirstFrame() {
    frame_ = 0;
    goTo(1, !description().startsStopped);
}

void Clip::advance() {
    // A clip that was sent somewhere in this very frame shows that frame before it moves on.
    if (!playing_ || totalFrames() == 1 || arrivedIn_ == stage_.frame() || !onStage()) return;
    // Of 10 frames, 9 leads to 10 and 10 back to 1.
    goTo(frame_ % totalFrames() + 1, true);
}

// The frame is set before the children are arranged, as that reads it, and the cues run last, so
// they find the new children. Going to the frame already shown keeps the children but runs its
// cues again.
void Clip::goTo(int frame, bool playing) {
    const int formerFrame = frame_;
    const int reached = std::clamp(frame, 1, totalFrames());
    frame_ = reached;
    playing_ = playing;
    arrivedIn_ = stage_.frame();
    if (reached != formerFrame) arrangeChildren(formerFrame);
    // A new child's own cues may already have sent this clip on.
    if (frame_ == reached) runCues();
}

void Clip::arrangeChildren(int formerFrame) {
    const std::vector<Placement>& placements = description().children;
    std::vector<ClipHandle> newcomers;
    for (const Placement& placement : placements) {
        if (!placement.showsIn(frame_) || placement.showsIn(formerFrame)) continue;
        const auto depth = static_cast<int>(&placement - placements.data());
        if (const ClipHandle staying = childThatBecomes(placement)) {
            // The pose is replaced only where the old placement and the new one differ. If they
            // agree, a pose that was set from outside survives the change.
            if (staying->placement_->poseAt(static_cast<float>(formerFrame)) != placement.pose) {
                static_cast<Pose&>(*staying) = placement.pose;
            }
            staying->placement_ = &placement;
            if (static_cast<std::size_t>(staying->depth_) < placements.size()) insert(staying, depth);
        } else if (const ClipHandle child = makeChild(placement)) {
            insert(child, depth);
            newcomers.push_back(child);
        }
    }

    // Going backwards, a removal shifts only children already seen. Those without a placement
    // don't belong to the timeline and are passed over.
    for (std::size_t i = children_.size(); i-- > 0;) {
        Clip& child = *children_[i];
        if (!child.placement_) continue;
        if (!child.placement_->showsIn(frame_)) {
            child.removeFromParent();
        } else if (!child.placement_->keys.empty()) {
            static_cast<Pose&>(child) = child.placement_->poseAt(static_cast<float>(frame_));
        }
    }

    // Newcomers start once all children are in place, since their cues may look for siblings. Such
    // a cue may also remove a later newcomer, whose handle in this list keeps it alive for the
    // check.
    for (const ClipHandle& child : newcomers) {
        if (child->parent_ != this) continue;
        if (!child->name.empty() && child->name == description().mask) setMask(*child);
        child->arrive();
        child->enterFirstFrame();
    }
}

// Looks for a child whose placement no longer shows and whose name and symbol the new one takes
// up. A hat placed in frames 1 to 5 and again in 6 to 10 so stays one clip, with its state.
ClipHandle Clip::childThatBecomes(const Placement& placement) const {
    if (placement.name.empty()) return nullptr;
    const auto found = seq::findIf(children_, [&](const ClipHandle& child) {
        const Placement* old = child->placement_;
        return old && old->name == placement.name && old->symbol == placement.symbol && !old->showsIn(frame_);
    });
    return found == children_.end() ? nullptr : *found;
}

ClipHandle Clip::makeChild(const Placement& placement) const {
    const Symbol* const symbol = stage_.library.symbol(placement.symbol);
    if (!symbol) {
        reportMissing("clip or drawing", placement.symbol);
        return nullptr;
    }
    ClipHandle child = symbol->description.figure ? std::make_shared<Puppet>(stage_, *symbol)
                                                  : ClipHandle(new Clip(stage_, *symbol));
    static_cast<Pose&>(*child) = placement.pose;
    // Points into the description, which must outlive the child.
    child->placement_ = &placement;
    child->name = placement.name;
    child->visible = !placement.hidden;
    child->tint = placement.tint;
    child->glow = placement.glow;
    child->input_ = placement.input.value_or(child->input_);
    return child;
}

}  // namespace pinewood
