#pragma once

#include "tools/player/player.h"

namespace pinewood {

/// Plays as the wildest toddler would: taps, drags, waits, presses back and puts the device away, at random.
class Monkey {
public:
    Monkey(Player& player, std::uint32_t seed) : player_(player), random_(seed) {}

    /// Whether it also presses back and the buttons that leave a level.
    bool wanders = true;

    /// Goes on until it has sent at least that many input events.
    void play(int events);

private:
    void act();
    void send(InputEvent::Kind kind, Point at = {});
    Point anywhere();
    Point onSomething();
    void tap(Point at);
    void drag();

    Player& player_;
    Random random_;
    int sent_ = 0;
};

}  // namespace pinewood
