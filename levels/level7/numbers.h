#pragma once

namespace pinewood::level7 {

/// The level and its close-ups, as the module numbers them.
constexpr int kLevel = 7;
constexpr int kCampfireCloseUp = 10;
constexpr int kGrillCloseUp = 11;

constexpr int kFishingAct = 1;
constexpr int kCampfireAct = 2;
constexpr int kSupperAct = 3;

/// So many fish are caught, and grilled.
constexpr int kFish = 5;

/// Frames of a laugh or a round of applause, and of the breath between one happening and the next.
constexpr int kCelebrationFrames = 15;
constexpr int kBeatFrames = 3;

}  // namespace pinewood::level7
