/*
 * Joins a character's live clip, bubble and mood. calm() ends the impatience but keeps the
 * request, while settle() cancels the bubble as well.
 */
#include "levels/level7/asker.h"

namespace pinewood::level7 {
namespace {

/// In the order of `Who`.
constexpr const char* kBubbles[]{"hintH", "hintJ", "hintL", "hintJC", "hintT"};

}  // namespace

Asker::Asker(PlayStep& step, Who who, int frames)
    : person(who),
      bubble(step, kBubbles[static_cast<std::size_t>(who)]),
      step_(step),
      impatience_(step, temperOf(who).ladder, frames) {}

void Asker::enter(std::string_view path) {
    // Nothing is live before the first enter(), so there is nothing to hide; pose(), tick() and
    // disappoint() all need that first call.
    if (live_) live_->hide();
    live_ = step_[path].handle();
    live_->show();
    pose("normal");
}

void Asker::calm() {
    impatience_.end();
    pose("normal");
}

void Asker::settle() {
    bubble.cancel();
    calm();
}

void Asker::disappoint() {
    impatience_.disappoint(*live_, temperOf(person).upset);
}

void Asker::tick() {
    impatience_.tick(*live_);
    stopUnfittingSounds(*live_, temperOf(person).sounds, step_.sounds());
}

}  // namespace pinewood::level7
