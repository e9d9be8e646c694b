#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "shell/sound_controller.h"

namespace pinewood {

/// What an effect label does. A label may have several rows, which act in their order.
struct EffectRow {
    enum class Action { Play, Stop };

    std::string_view label;
    SoundId sound;
    Action action = Action::Play;
};

constexpr auto kStop = EffectRow::Action::Stop;

/// The effect labels that a sound bank gives the steps of that scope, followed by those it gives all steps,
/// each in the order of the bank.
std::vector<EffectRow> effectsIn(std::span<const SoundRow> bank, std::string_view scope);

/// Does all that the table has for the label; false if it has nothing. While `muted`, sounds are only
/// stopped.
bool applyEffect(std::span<const EffectRow> table, std::string_view label, SoundController& sounds,
                 bool muted);

/// A sound that belongs to the poses with `word` in their label.
struct MoodSound {
    std::string_view word;
    SoundId sound;
};

/// Stops those of a character's mood sounds that do not fit its pose.
void stopUnfittingSounds(const Clip& character, std::span<const MoodSound> moods, SoundController& sounds);

inline bool contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

}  // namespace pinewood
