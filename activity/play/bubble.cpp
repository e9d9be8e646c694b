#include "activity/play/bubble.h"

namespace pinewood {
namespace {

void keepPictureUpright(Clip& bubble) {
    Clip& hint = bubble["hint"];
    hint.scaleX = std::copysign(hint.scaleX, bubble.scaleX);
    hint.scaleY = std::copysign(hint.scaleY, bubble.scaleY);
}

}  // namespace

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
    bubble["hint"].gotoAndStop(request);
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

std::optional<Rect> bubbleRoom(const PlayStep& step, std::string_view path) {
    const Bubble* bubble = step.bubbleAt(path);
    return bubble ? bubble->room() : std::nullopt;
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
    if (!isClosed()) keepPictureUpright(bubble);
}

}  // namespace pinewood
