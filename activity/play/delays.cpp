/*
 * Counts named waits down once per `tick` and runs those that fall due; `after` first drops a wait
 * of the same name, so names stay unique.
 */
#include "activity/play/delays.h"

#include <algorithm>

#include "platform/sequences.h"

namespace pinewood {

void Delays::after(int frames, std::string name, std::function<void()> action, std::function<bool()> counts) {
    cancel(name);
    waits_.push_back({std::move(name), frames, std::move(action), std::move(counts)});
}

void Delays::cancel(std::string_view name) {
    std::erase_if(waits_, [name](const Wait& wait) { return wait.name == name; });
}

bool Delays::pending(std::string_view name) const {
    return seq::find(waits_, name, &Wait::name) != waits_.end();
}

void Delays::tick() {
    // Due marks are set before any action runs, so a delay that an action starts waits for the
    // next tick.
    for (Wait& wait : waits_) wait.due = (!wait.counts || wait.counts()) && --wait.framesLeft <= 0;
    // An action may start or cancel other delays, so the list is searched afresh each time.
    for (auto due = waits_.begin(); (due = seq::find(waits_, true, &Wait::due)) != waits_.end();) {
        // Moved out first, since `erase` destroys the wait that owns it.
        const auto action = std::move(due->action);
        waits_.erase(due);
        action();
    }
}

}  // namespace pinewood
