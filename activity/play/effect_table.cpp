#include "activity/play/effect_table.h"

namespace pinewood {

bool applyEffect(std::span<const EffectRow> table, std::string_view label, SoundController& sounds,
                 bool muted) {
    bool known = false;
    for (const EffectRow& row : table) {
        if (row.label != label) continue;
        known = true;
        if (row.action == kStop) {
            sounds.stopSound(row.sound);
        } else if (!muted) {
            sounds.playSound(row.sound);
        }
    }
    return known;
}

void stopUnfittingSounds(const Clip& character, std::span<const MoodSound> moods, SoundController& sounds) {
    for (const MoodSound& mood : moods) {
        if (!contains(character.currentLabel(), mood.word)) sounds.stopSound(mood.sound);
    }
}

}  // namespace pinewood
