#include "activity/play/bubble.h"

#include "platform/sequences.h"

namespace pinewood {
namespace {

/// A bubble moves no further than this aside, lest its tail point past its speaker.
constexpr float kFarthestAside = 40;

void keepPictureUpright(Clip& bubble) {
    Clip& hint = bubble["hint"];
    hint.scaleX = std::copysign(hint.scaleX, bubble.scaleX);
    hint.scaleY = std::copysign(hint.scaleY, bubble.scaleY);
}

}  // namespace

void Bubble::keepClearOfHud(Clip& bubble) const {
    const Rect room = bubble["room"].bounds();
    const std::vector<Rect> buttons = step_.buttons();
    const auto movedBy = [&room](Point by) { return Rect{room.x + by.x, room.y + by.y, room.w, room.h}; };
    // It can hang lower, below the buttons, or further left, beside them.
    Point down{};
    Point left{};
    for (const Rect& button : buttons) {
        if (room.intersected(button).empty()) continue;
        down.y = std::max(down.y, button.bottom() - room.y);
        left.x = std::min(left.x, button.x - room.right());
    }
    // Beside the mood bar it would lie under the clock or the heart.
    const Rect bar = step_.hud.moodBar();
    const bool underBar = !room.intersected(bar).empty();
    if (underBar) down.y = std::max(down.y, bar.bottom() - room.y);
    if (down.y <= 0 || !bubble.parent()) return;
    // Of the two, the one that hides less of the faces about it, and else the shorter way; but never so far
    // aside that its tail would point at somebody else.
    const bool leftIsClear =
        !underBar && -left.x <= kFarthestAside &&
        seq::noneOf(buttons, [&](const Rect& button) { return !movedBy(left).intersected(button).empty(); });
    std::vector<Rect> faces = step_.heads();
    for (const Rect& own : bubble.heads()) std::erase(faces, own);
    const auto hidden = [&](Point by) {
        return std::pair{areaOver(movedBy(by), faces), std::abs(by.x) + by.y};
    };
    const Point by = leftIsClear && hidden(left) < hidden(down) ? left : down;
    const Transform toParent = bubble.parent()->toStage().inverse();
    bubble.moveTo(toParent(bubble.toStage()(Point{}) + by));
}

void Bubble::request() {
    if (requested()) return;
    step_.delays.after(
        frames_, path_, [this] { open(); }, [this] { return !step_.nextAction.empty() && isClosed(); });
}

void Bubble::open() {
    Clip& bubble = step_[path_];
    const std::string request = step_.nextAction;
    // The step hears of the open bubble at once, and may close it again.
    bubble.gotoAndPlay(2);
    if (bubble.currentFrame() == 1) return;
    keepClearOfHud(bubble);
    bubble["hint"].gotoAndStop(request);
    if (dress_) dress_(bubble["hint"], request);
    keepPictureUpright(bubble);
}

void Bubble::close() {
    if (Clip* bubble = step_.find(path_)) bubble->gotoAndStop(1);
}

void Bubble::cancel() {
    step_.delays.cancel(path_);
    close();
}

bool Bubble::canAct() const {
    const Clip* bubble = step_.find(path_);
    return bubble && bubble->isAt("canAct");
}

std::optional<Rect> Bubble::room() const {
    Clip* bubble = step_.find(path_);
    if (!bubble || !bubble->isShowing() || (isClosed() && !requested())) return std::nullopt;
    return (*bubble)["room"].bounds();
}

bool Bubble::isClosed() const {
    const Clip* bubble = step_.find(path_);
    return bubble && bubble->currentFrame() == 1;
}

void Bubble::setHintPosition(Point at, float scaleX, float scaleY) {
    Clip& bubble = step_[path_];
    bubble.moveTo(at);
    bubble.scaleX = scaleX;
    bubble.scaleY = scaleY;
    keepClearOfHud(bubble);
    if (!isClosed()) keepPictureUpright(bubble);
}

}  // namespace pinewood
