#pragma once

#include "stage/clip.h"

namespace pinewood {

/// The music and effects switches, as the menu and the pause overlay both show them.
class SoundToggles {
public:
    /// `panel` holds `soundBn` and `soundBnEffects`.
    static void show(Clip& panel, bool musicOff, bool soundOff) {
        panel["soundBn"].gotoAndStop(musicOff ? "off" : "on");
        panel["soundBnEffects"].gotoAndStop(soundOff ? "off" : "on");
    }

    /// Flips the switch that was tapped; false if none was.
    static bool flip(std::string_view tapped, bool& musicOff, bool& soundOff) {
        const bool music = tapped == "s1" || tapped == "s2";
        if (!music && tapped != "s3" && tapped != "s4") return false;
        (music ? musicOff : soundOff) = tapped == "s1" || tapped == "s3";
        return true;
    }
};

}  // namespace pinewood
