#pragma once

#include <gmock/gmock.h>

#include "tests/support/test_game.h"

namespace pinewood {

using Kind = InputEvent::Kind;

/// Longer than any screen takes to come in.
constexpr int kSettle = 30;

inline void openIntroCard(TestGame& game, int level) {
    game.walkUntil(level, [&] { return game.moduleState() == "play" && game.level() == level; });
}

/// Enters level 1 of a store in which one of its acts is done and unpaid.
inline void openTaskCard(TestGame& game) {
    game.enter(1);
    game.tickUntil([&] { return game.moduleState() == "newTaskScreen"; });
}

inline void openMenu(TestGame& game) {
    game.walkUntil(1, [&] { return game.game.shellState() == "menu"; });
}

/// -1 if the sound is not playing.
inline float volumeOf(TestGame& game, std::string_view id) {
    return game.headless.sound.volumeOf(id).value_or(-1);
}

}  // namespace pinewood
