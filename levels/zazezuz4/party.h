#pragma once

#include "activity/play/cast.h"

namespace pinewood {

const Temper& temperOf(Who who);

/// A part in a camping scene: the bubble, what it calls when it opens, and the temper, at a pace of `frames`
/// a mood where that is given.
Role camper(Who who, std::string_view bubble, std::string_view opened, int frames = 0);

/// The five characters. The scene has a copy of each for every spot it stands on; one copy is the live one.
class Party {
public:
    explicit Party(PlayStep& step);
    /// For a step in which Mirel changes her mood after that many frames, and not her usual number.
    Party(PlayStep& step, int mirelsPatience);

    /// That copy shows, and is the live one from now on.
    void enter(Who who, std::string_view copy);
    Clip& operator[](Who who) const { return *live_.at(static_cast<std::size_t>(who)); }

    void pose(Who who, std::string_view label) const { (*this)[who].gotoAndStop(label); }
    void pose(std::initializer_list<Who> some, std::string_view label) const;
    void poseAll(std::string_view label) const;

    /// That one waits for the player, and grows impatient.
    void beginWaiting(Who who);
    /// Whoever waited is at rest again, and silent.
    void endWaiting();
    /// A wrong drop: whoever waits grows more impatient at once.
    void disappoint();
    void tick();

private:
    static constexpr std::size_t kSize = 5;

    void stopMoodSounds(std::size_t index) const;

    PlayStep& step_;
    std::array<ClipHandle, kSize> live_;
    std::vector<Impatience> impatience_;
};

}  // namespace pinewood
