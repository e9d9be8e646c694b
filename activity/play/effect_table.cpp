/*
 * Turns a sound bank's text entries into label rows, and plays or stops sounds by them.
 * `effectsIn` parses the bank for one scope, and `applyEffect` looks a label up in such a table. A
 * separate check stops mood sounds whose word is not in a character's pose label.
 */
#include "activity/play/effect_table.h"

namespace pinewood {

std::vector<EffectRow> effectsIn(std::span<const SoundRow> bank, std::string_view scope) {
    constexpr std::string_view kStopMark = "stop:";
    std::vector<EffectRow> own;
    std::vector<EffectRow> shared;
    for (const SoundRow& row : bank) {
        // Spaces part the entries; `stop:` comes before a label and `@` before its scopes. So
        // `stop:hum@a,b` gives a Stop row `hum` to scopes `a` and `b`, while plain `hum` gives a
        // Play row to all.
        for (std::string_view rest = row.effects; !rest.empty();) {
            const std::size_t end = std::min(rest.find(' '), rest.size());
            std::string_view entry = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
            if (entry.empty()) continue;
            const bool stops = entry.starts_with(kStopMark);
            if (stops) entry.remove_prefix(kStopMark.size());
            const std::size_t at = entry.find('@');
            // The label is a view into the bank's text, which must outlive the rows.
            const EffectRow effect{entry.substr(0, at), SoundId{row.number},
                                   stops ? kStop : EffectRow::Action::Play};
            if (at == std::string_view::npos) {
                shared.push_back(effect);
                continue;
            }
            for (std::string_view scopes = entry.substr(at + 1); !scopes.empty();) {
                const std::size_t comma = std::min(scopes.find(','), scopes.size());
                if (scopes.substr(0, comma) == scope) own.push_back(effect);
                scopes.remove_prefix(std::min(comma + 1, scopes.size()));
            }
        }
    }
    own.insert(own.end(), shared.begin(), shared.end());
    return own;
}

bool applyEffect(std::span<const EffectRow> table, std::string_view label, SoundController& sounds,
                 bool muted) {
    bool known = false;
    for (const EffectRow& row : table) {
        if (row.label != label) continue;
        // Set even when muting keeps the row silent, so the caller does not take the label for
        // unknown.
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
