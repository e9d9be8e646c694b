#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/input.h"

namespace pinewood {

/// Makes one pointer of many fingers. The finger that came down last is the pointer, so one that rests on the
/// screen never blocks the other hand.
class Fingers {
public:
    /// What the game is to hear of a finger's Down, Move or Up.
    std::vector<InputEvent> translate(std::int64_t finger, InputEvent event) {
        std::vector<InputEvent> events;
        events.reserve(2);  // At most a lifted finger and this one.
        if (event.kind == InputEvent::Kind::Down) {
            // The resting finger is lifted off the stage, where it clicks nothing.
            if (leading_)
                events.push_back({InputEvent::Kind::Up, {-kStageWidth, -kStageHeight}, event.finger});
            leading_ = finger;
        }
        if (leading_ != finger) return events;
        if (event.kind == InputEvent::Kind::Up) leading_.reset();
        events.push_back(event);
        return events;
    }

private:
    std::optional<std::int64_t> leading_;
};

}  // namespace pinewood
