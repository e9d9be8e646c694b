#pragma once

#include "activity/play/close_up.h"

namespace pinewood::level7 {

/// The level and its close-ups, as the module numbers them. The level saves as it goes into either; neither
/// saves as it returns, though the campfire's saves as the fire catches.
constexpr int kLevel = 7;
constexpr CloseUp kCampfireCloseUp{.number = 10, .level = kLevel, .saved = SavedOn::WayIn};
constexpr CloseUp kGrillCloseUp{.number = 11, .level = kLevel, .saved = SavedOn::WayIn};

constexpr int kFishingAct = 1;
constexpr int kCampfireAct = 2;
constexpr int kSupperAct = 3;

/// So many fish are caught, and grilled.
constexpr int kFish = 5;

/// Frames of a laugh or a round of applause, and of the breath between one happening and the next.
constexpr int kCelebrationFrames = 15;
constexpr int kBeatFrames = 3;

}  // namespace pinewood::level7
