/*
 * Runs the clip tree: tick() moves the story on by one frame, draw() pictures a moment within a
 * frame, and the pointer calls become events that travel from the target clip up to the root.
 * Handlers may remove clips at any point, so removed ones stay in memory until sweep(), and plain
 * pointers hold until then. The cached pictures in frameEnds_ are dropped by placePointer() and
 * sweep().
 */
#include "stage/stage.h"

#include <utility>

#include "platform/sequences.h"

namespace pinewood {

Stage::Stage(Library& library, std::uint32_t seed, double framesPerSecond)
    : library(library),
      random(seed),
      framesPerSecond_(framesPerSecond),
      root_(std::make_shared<Clip>(*this)) {}

Stage::~Stage() = default;

void Stage::tick() {
    ++frame_;
    tweens.advance(1 / framesPerSecond_);

    // Removed clips are kept until the sweep, so these pointers stay good.
    std::vector<Clip*> clips;
    root_->collect(clips);
    // The list is taken once, so a clip that a listener adds is not reached by these loops until
    // the next frame.
    for (Clip* clip : clips) {
        if (!clip->frameListener_ || !clip->onStage()) continue;
        const auto listener = clip->frameListener_;  // It may take itself away.
        listener();
    }
    for (Clip* clip : clips) clip->advance();
    sweep();
}

DrawList Stage::draw(float fraction) {
    if (fraction <= 0) return drawAt(fraction);
    if (!frameEnds_) frameEnds_.emplace(FrameEnds{{drawAt(0), drawAt(1), kGlidingUnits}});
    const SlowParts& slow = frameEnds_->slow;
    // Where every part keeps to the frames, every picture between them is the first, and is not walked again.
    frameEnds_->still = slow.areAll();
    if (frameEnds_->still) return slow.start();
    DrawList list = drawAt(fraction);
    // A part that moves 0.5 units in this frame is put back to where it began; one that moves 3
    // glides.
    slow.hold(list);
    return list;
}

DrawList Stage::drawAt(float fraction) {
    DrawList list;
    // At 12.5 frames a second, a fraction of 0.5 shows the tweens 0.04 seconds on.
    tweens.preview(fraction / framesPerSecond_, [&] {
        // What a still picture hides, such as the level under a pause, may move on unseen and is not walked.
        root_->draw(list, {.fraction = fraction, .cover = coverAt(fraction)});
    });
    return list;
}

const Clip* Stage::coverAt(float fraction) {
    std::erase_if(covers_, [](const std::weak_ptr<const Clip>& cover) { return cover.expired(); });
    const Clip* top = nullptr;
    for (const std::weak_ptr<const Clip>& weak : covers_) {
        const std::shared_ptr<const Clip> cover = weak.lock();
        if (cover->hidesStage(fraction) && (!top || cover->isDrawnOver(*top))) top = cover.get();
    }
    return top;
}

Clip* Stage::targetAt(Point at) {
    return root_->targetAt(at, {});
}

void Stage::pointerDown(Point at) {
    placePointer(at);
    // Set after placePointer(), so an Out event sent from there still reports the pointer as not
    // held.
    held_ = true;
    Clip* const target = targetAt(at);
    pressed_ = target ? target->handle() : nullptr;
    send(Pointer::Down, target);
}

void Stage::pointerMove(Point at) {
    placePointer(at);
    send(Pointer::Move, targetAt(at));
}

void Stage::pointerUp(Point at) {
    placePointer(at);
    held_ = false;
    const ClipHandle pressed = std::exchange(pressed_, {}).lock();
    Clip* const target = targetAt(at);
    send(Pointer::Up, target);
    // A click needs press and release on the same clip. If the pressed one has been freed, its
    // handle is null here and matches no target; a null target is dropped by send().
    if (target == pressed.get()) send(Pointer::Click, target);
}

void Stage::placePointer(Point at) {
    pointer_ = at;
    frameEnds_.reset();
    std::erase_if(dragged_, [](const auto& clip) { return clip.expired(); });
    for (const auto& clip : dragged_) follow(*clip.lock());

    const ClipHandle former = hovered_.lock();
    Clip* const target = targetAt(at);
    if (target == former.get()) return;
    hovered_ = target ? target->handle() : nullptr;
    send(Pointer::Out, former.get());
}

void Stage::send(Pointer kind, Clip* target) {
    if (!target || !target->onStage()) return;
    const PointerEvent event{*target, pointer_, held_};
    std::vector<Clip*> route;
    for (Clip* clip = target; clip; clip = clip->parent()) route.push_back(clip);
    // The route is fixed before any listener runs, since one may move or remove clips. Those off
    // the stage by their turn are skipped.
    for (Clip* clip : route) {
        const auto listener = clip->pointerListeners_.at(static_cast<std::size_t>(kind));
        if (listener && clip->onStage()) listener(event);
    }
}

void Stage::startDrag(Clip& clip) {
    stopDrag(clip);
    dragged_.push_back(clip.handle());
    follow(clip);
}

void Stage::stopDrag(const Clip& clip) {
    std::erase_if(dragged_, [&](const auto& dragged) { return dragged.lock().get() == &clip; });
}

void Stage::follow(Clip& clip) const {
    // With an unscaled, unturned parent at (100, 50), a pointer at (130, 60) puts the clip at (30,
    // 10).
    clip.moveTo(clip.parent() ? clip.parent()->toStage().inverse()(pointer_) : pointer_);
}

void Stage::reportMissing(const std::string& what) {
    if (seq::find(missing_, what) == missing_.end()) missing_.push_back(what);
}

std::vector<std::string> Stage::takeMissing() {
    return std::exchange(missing_, {});
}

// Each round takes the list away before clearing it, so clips removed meanwhile land in a fresh
// list and are freed in the next round.
void Stage::sweep() {
    // Freeing a clip may remove further ones.
    while (!removed_.empty()) std::exchange(removed_, {}).clear();
    // Whatever happened since may have changed the picture.
    frameEnds_.reset();
}

}  // namespace pinewood
